// A writer process killed with SIGKILL in the middle of a burst of purchases:
// after every kill the saved coins and school are those of the last completed
// purchase (or of the one the kill interrupted, had it already committed), and
// the price and the purchase are never saved one without the other.
#include "testing/TempFolder.h"
#include "../../framework/FrameworkTestSupport.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "framework/FrameworkHost.h"
#include "game/data/DRRecruit.h"
#include "game/flow/GameController.h"
#include "game/entry/GameEntry.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "game/save/SettingHelper.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Korvath;

namespace {

constexpr double StartCoins = 1000000;

// The save layer and the controller over a preference file, without a window,
// assets or sound: what a purchase touches and nothing more.
class SaveOnlyGame {
public:
    explicit SaveOnlyGame(const std::filesystem::path& dir)
        : m_App(Engine::ApplicationOptions{}), m_Host(m_Loop, m_Assets, m_Audio),
          m_Store(Engine::SqlitePreferenceStore::Open(dir)), m_Settings(*m_Store) {
        m_Host.Setting().SetBackend(&m_Settings);
        GameEntry::Initialize(m_App, m_Host);
        // Recruiting at one coin a level, more levels than any burst buys.
        std::string rows = "#\tId\tLevel\tPara\tCost\n";
        for (int level = 1; level <= 1000; ++level) rows += fmt::format("\t{0}\t{0}\t10\t1\n", level);
        std::string error;
        if (!m_Host.DataTable().CreateDataTable<DRRecruit>().ParseText(rows, "Recruit", error)) throw std::runtime_error(error);
    }
    ~SaveOnlyGame() { GameEntry::Clear(); }

private:
    Engine::Application m_App;
    Engine::FrameLoop m_Loop;
    Framework::Testing::MemoryAssetLoader m_Assets;
    Framework::Testing::RecordingAudioPlayer m_Audio;
    Framework::FrameworkHost m_Host;
    std::unique_ptr<Engine::SqlitePreferenceStore> m_Store;
    SettingHelper m_Settings;
};

// Buys recruiting levels at one coin each until killed, reporting each level saved
// and waiting for the go-ahead before the next purchase, so that the parent knows
// exactly which purchases had completed when it kills.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& dir, int reportFd, int goFd) {
    try {
        SaveOnlyGame game(dir);
        GameController controller;
        for (;;) {
            if (controller.Execute(SchoolCommand::Recruit()) != CommandResult::Done) _exit(3);
            const int level = controller.School().Recruit->Level;
            if (write(reportFd, &level, sizeof level) != sizeof level) _exit(4);
            char go = 0;
            if (read(goFd, &go, 1) != 1) _exit(5);
        }
    } catch (...) {
        _exit(2);
    }
}

}  // namespace

TEST(PurchaseKill, AKillMidPurchaseKeepsTheCoinsAndTheSchoolTogether) {
    const Testing::TempFolder folder("korvath-kill");
    const std::filesystem::path& dir = folder.Path();
    {
        SaveOnlyGame game(dir);
        GameController first;  // a first start, then a purse big enough for every burst
        SettingExtension::SetCoinCount(GameEntry::Setting(), StartCoins);
    }
    for (int run = 0; run < 24; ++run) {
        int pipeFds[2];
        int goFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        ASSERT_EQ(pipe(goFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            close(goFds[1]);
            BuyUntilKilled(dir, pipeFds[1], goFds[0]);
        }
        close(pipeFds[1]);
        close(goFds[0]);
        int lastReported = 0;
        for (int reports = 1 + run % 7; reports > 0; --reports) {
            ASSERT_EQ(read(pipeFds[0], &lastReported, sizeof lastReported), static_cast<ssize_t>(sizeof lastReported));
            ASSERT_EQ(write(goFds[1], "g", 1), 1);
        }
        // Land the kill at a different point of the next purchase each run.
        std::this_thread::sleep_for(std::chrono::microseconds((run * 7919) % 400));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        close(goFds[1]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        const auto store = Engine::SqlitePreferenceStore::Open(dir);
        const auto read = SchoolInfoJson::Read(store->GetString("SchoolInfo_1"));
        ASSERT_EQ(read.index(), 0u) << "run " << run << ": " << std::get<std::string>(read);
        const int level = std::get<SchoolInfo>(read).Recruit->Level;
        const double coins = std::stod(store->GetString("CoinCount"));
        EXPECT_TRUE(level == lastReported || level == lastReported + 1)
            << "run " << run << ": saved level " << level << ", last completed " << lastReported;
        EXPECT_EQ(coins + level, StartCoins + 1) << "run " << run << ": the price and the purchase were saved apart";
    }
}
