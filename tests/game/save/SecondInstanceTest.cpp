// Two korvath processes on one data folder: the second refuses with one line
// naming the folder and a non-zero exit, and the first plays on and keeps what
// it bought.
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/save/SchoolInfoJson.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace Korvath {
namespace {

// True once another process holds the folder's lock.
bool Locked(const std::filesystem::path& folder) {
    const int fd = ::open((folder / Engine::DataFolderLock::FileName).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return !free;
}

TEST(SecondInstance, IsRefusedWhileTheFirstPlaysOnAndKeepsItsPurchase) {
    const Testing::TempFolder folder("korvath-two-games");
    const std::string data = (folder / "data").string();
    // The first school's purchase: tap the first plot, buy the dart arena.
    const std::string input = (folder / "buy.txt").string();
    std::ofstream(input) << "# korvath-input 1\n"
                            "F 60 T 2 touch 0 began 270 1240\nF 61 T 2.0333333 touch 0 ended 270 1240\n"
                            "F 90 T 3 touch 0 began 835 1218\nF 91 T 3.0333333 touch 0 ended 835 1218\n";
    // Windowed (offscreen), so it plays at the real frame rate and is still running when the second starts.
    const std::string korvath = KORVATH_BINARY_DIR "/korvath";
    std::vector<std::string> args{korvath, "--seconds", "4.5", "--play", input, "--data-dir", data};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Under the sanitizers, a windowed child's leak check stops the world while the
    // GL driver's threads are still going away, and its tracer can crash: the
    // children's leaks are checked by the tests that run them headless, not here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string savedAsan = asan ? asan : "";
    ::setenv("ASAN_OPTIONS", (savedAsan + (savedAsan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    struct RestoreAsan {
        const std::string& value;
        bool had;
        ~RestoreAsan() {
            if (had) ::setenv("ASAN_OPTIONS", value.c_str(), 1);
            else ::unsetenv("ASAN_OPTIONS");
        }
    } restoreAsan{savedAsan, asan != nullptr};
    pid_t first = 0;
    ASSERT_EQ(::posix_spawn(&first, korvath.c_str(), nullptr, nullptr, argv.data(), environ), 0);

    bool locked = false;
    for (int i = 0; i < 400 && !(locked = Locked(data)); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    EXPECT_TRUE(locked) << "the first game holds its folder";

    const std::string command = korvath + " --headless --seconds 1 --data-dir '" + data + "' 2>&1";
    FILE* second = ::popen(command.c_str(), "r");
    ASSERT_NE(second, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, second) != nullptr) output += buffer;
    const int secondStatus = ::pclose(second);
    EXPECT_NE(WEXITSTATUS(secondStatus), 0);
    EXPECT_EQ(output, "korvath: the data folder " + data + " is in use by another korvath; close that one first\n");

    int firstStatus = 0;
    ASSERT_EQ(::waitpid(first, &firstStatus, 0), first);
    ASSERT_TRUE(WIFEXITED(firstStatus));
    EXPECT_EQ(WEXITSTATUS(firstStatus), 0);
    const auto store = Engine::SqlitePreferenceStore::Open(data);
    const auto school = SchoolInfoJson::Read(store->GetString("SchoolInfo_1"));
    ASSERT_EQ(school.index(), 0u) << std::get<std::string>(school);
    const auto& arenas = std::get<SchoolInfo>(school).Arenas;
    ASSERT_TRUE(arenas && arenas->size() == 1u) << "the first game's purchase is saved";
    EXPECT_EQ(arenas->front().Type, ArenaType::Dart);
}

}  // namespace
}  // namespace Korvath
