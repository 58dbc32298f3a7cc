// The duel won from a recording replayed through the korvath executable, the
// way a player's session is: the log tells the win, and the arena bought back
// at the school afterwards is in the save, so the way back works.
#include "../../flow/GameHarness.h"

#include "game/flow/GameController.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvath {
namespace {

std::string ReplayLog(Testing::GameHarness& game, const char* recording, int seconds) {
    const std::string log = (game.DataDir() / "korvath.log").string();
    std::filesystem::create_directories(game.DataDir());
    const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --headless --seconds " + std::to_string(seconds) +
                                " --play " KORVATH_SOURCE_DIR "/tests/game/fixtures/input/" + recording + " --data-dir '" +
                                game.DataDir().string() + "' > '" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RecordedTowerDuel, TapsAloneWinTheDuelRetryStartsAgainAndTheSchoolTakesTapsAfterwards) {
    Testing::GameHarness game("recorded-tower-duel");
    game.Stop();
    const std::string text = ReplayLog(game, "TowerDuel.txt", 90);
    const std::size_t won = text.find("The tower duel is won: 10 of 10 enemies down.");
    ASSERT_NE(won, std::string::npos) << text;
    EXPECT_NE(text.find("The tower duel starts.", won), std::string::npos) << "Retry starts a fresh duel\n" << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;

    game.Start();
    GameController controller;
    ASSERT_TRUE(controller.SchoolState() && controller.School().Arenas);
    EXPECT_EQ(controller.School().Arenas->size(), 1u) << "back at the school, the plot and the build screen took the taps";
}

TEST(RecordedTowerDuel, APlayerWhoNeverThrowsLosesOnThePanelAndRetryStartsAgain) {
    Testing::GameHarness game("recorded-tower-miss");
    game.Stop();
    const std::string text = ReplayLog(game, "TowerMiss.txt", 40);
    EXPECT_NE(text.find("throws first."), std::string::npos) << text;
    const std::size_t lost = text.find("The tower duel is lost after 0 of 10 enemies.");
    ASSERT_NE(lost, std::string::npos) << text;
    EXPECT_NE(text.find("The mini-game pays", lost), std::string::npos) << "the lose panel\n" << text;
    EXPECT_NE(text.find("The tower duel starts.", lost), std::string::npos) << "Retry starts a fresh duel\n" << text;
    EXPECT_EQ(text.find("[error]"), std::string::npos) << text;
}

// Mean colour of the top quarter of a screenshot (the sky over the towers).
std::array<double, 3> SkyColour(const std::filesystem::path& png) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &w, &h, &channels, 4);
    EXPECT_NE(pixels, nullptr) << png;
    std::array<double, 3> sum{};
    if (pixels == nullptr) return sum;
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) sum[c] += pixels[(static_cast<std::size_t>(y) * w + x) * 4 + c];
    stbi_image_free(pixels);
    for (double& c : sum) c /= static_cast<double>(w) * (h / 4);
    return sum;
}

// Closing the screen once rewound the kill's flash to its start: from the second
// visit on, the duel stood under a 30 % cream veil until the first kill. The
// second visit, two seconds in, looks as the first did two seconds in. (Back at
// the school, the frames the school ran meanwhile are played through first, so
// the second visit's frames come well after.)
TEST(RecordedTowerDuel, TheSecondVisitStartsWithoutAVeilOverTheDuel) {
    Testing::GameHarness game("recorded-tower-veil");
    game.Stop();
    std::filesystem::create_directories(game.DataDir());
    const std::filesystem::path input = game.DataDir() / "visits.txt";
    std::ofstream(input) << "# korvath-input 1\n"
                            "F 40 T 1.333333 touch 0 began 740 130\n"
                            "F 41 T 1.366667 touch 0 ended 740 130\n"
                            "F 120 T 4 key back down\n"
                            "F 121 T 4.033333 key back up\n"
                            "F 400 T 13.333333 touch 0 began 740 130\n"
                            "F 401 T 13.366667 touch 0 ended 740 130\n";
    const auto shot = [&](const std::string& name, double at) {
        const std::filesystem::path png = game.DataDir() / (name + ".png");
        const std::filesystem::path data = game.DataDir() / name;
        std::filesystem::create_directories(data);
        const std::string command = std::string(KORVATH_BINARY_DIR) + "/korvath --play '" + input.string() + "' --screenshot '" +
                                    png.string() + "' --at " + std::to_string(at) + " --size 216x384 --data-dir '" + data.string() +
                                    "' > '" + (data / "korvath.log").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return SkyColour(png);
    };
    const auto first = shot("first", 1.366667 + 2);
    const auto second = shot("second", 13.366667 + 2);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(second[c], first[c], 3.0) << "channel " << c << ": a veil over the second visit";
}

}  // namespace
}  // namespace Korvath
