// The korvath executable as a player or a script runs it: saves in a data
// folder, a reset that asks first, and a damaged save that is reported and kept.
#include "testing/TempFolder.h"
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The output holds standard output and standard error together, in the order they reached the
// pipe.
struct ProcessResult {
    int exitCode;
    std::string output;
};

// env: variables to drop or set first, as `env` takes them ("-u DISPLAY").
ProcessResult RunKorvath(const std::string& args, const std::string& input = "", const std::string& env = "") {
    // The shell splits this line, so args must come quoted as a shell needs them. The redirection
    // is needed because popen hands over standard output alone, and the log and error texts may go
    // to the other stream.
    std::string command = (env.empty() ? "" : "env " + env + " ") + std::string(KORVATH_BINARY_DIR) + "/korvath " + args + " 2>&1";
    // The input is a printf format: the tests write "\\n" in C++ so that printf receives a
    // backslash and an n and prints the newline. The game stays last in the pipeline, so the exit
    // status is its own and env applies to it and not to printf.
    if (!input.empty()) command = "printf '" + input + "' | " + command;
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the run to end and returns a wait status, from which the exit code is
    // taken. If the pipe could not be opened, the -1 turns into a nonzero code, so a test that
    // expects 0 fails.
    const int status = pipe ? pclose(pipe) : -1;
    return {WEXITSTATUS(status), output};
}

// Reads the bytes unchanged, so two calls can prove that a file was not touched. A file that
// cannot be opened reads as empty.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(ApplicationProcess, HeadlessRunKeepsItsSavesInTheDataFolder) {
    const Korvath::Testing::TempFolder dir("korvath-app-data");
    const ProcessResult run = RunKorvath("--headless --seconds 0.2 --data-dir " + dir.String());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite"));
}

TEST(ApplicationProcess, PrintsItsVersionAndLogsAtInfoUnlessToldOtherwise) {
    const ProcessResult version = RunKorvath("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(version.output.rfind("korvath ", 0), 0u) << version.output;
    EXPECT_EQ(std::count(version.output.begin(), version.output.end(), '\n'), 1) << version.output;

    const Korvath::Testing::TempFolder dir("korvath-app-log");
    // Counts occurrences of the level tag, going on one character after each hit.
    const auto lines = [](const std::string& output, const char* level) {
        std::size_t count = 0;
        for (std::size_t at = output.find(level); at != std::string::npos; at = output.find(level, at + 1)) ++count;
        return count;
    };
    const ProcessResult normal = RunKorvath("--headless --seconds=0.5 --data-dir=" + dir.String());
    EXPECT_EQ(normal.exitCode, 0) << normal.output;
    EXPECT_GT(lines(normal.output, "[info]"), 0u) << normal.output;
    EXPECT_EQ(lines(normal.output, "[debug]"), 0u) << normal.output;
    const ProcessResult quiet = RunKorvath("--headless --seconds=0.5 -q --data-dir=" + dir.String());
    EXPECT_EQ(lines(quiet.output, "[info]"), 0u) << quiet.output;
    const ProcessResult verbose = RunKorvath("--headless --seconds=0.5 -v --data-dir=" + dir.String());
    EXPECT_GT(lines(verbose.output, "[debug]"), 0u) << verbose.output;
}

TEST(ApplicationProcess, ResetAsksAndDeletesOnlyOnYes) {
    const Korvath::Testing::TempFolder dir("korvath-app-reset");
    // This first run creates the save, so the resets below have something to ask about.
    ASSERT_EQ(RunKorvath("--headless --seconds 0.1 --data-dir " + dir.String()).exitCode, 0);
    const ProcessResult declined = RunKorvath("--headless --seconds 0.1 --reset --data-dir " + dir.String(), "no\\n");
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_NE(declined.output.find("nothing was deleted"), std::string::npos) << declined.output;
    // Uses the folder the declined run has left behind. After a yes the program deletes the save
    // and still ends with 0, while a no ends with 1.
    const ProcessResult confirmed = RunKorvath("--headless --seconds 0.1 --reset --data-dir " + dir.String(), "yes\\n");
    EXPECT_EQ(confirmed.exitCode, 0) << confirmed.output;
    EXPECT_NE(confirmed.output.find("Saved progress deleted."), std::string::npos);
}

TEST(ApplicationProcess, ResetNeedsOnlyTheTerminal) {
    const Korvath::Testing::TempFolder dir("korvath-app-reset-nodisplay");
    ASSERT_EQ(RunKorvath("--headless --seconds 0.1 --data-dir " + dir.String()).exitCode, 0);
    // There is no --headless here, and the display variables are removed, so the reset has to
    // finish without needing a window.
    const ProcessResult run =
        RunKorvath("--reset --data-dir " + dir.String(), "yes\\n", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Saved progress deleted."), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("no display"), std::string::npos) << run.output;
}

TEST(ApplicationProcess, AScreenshotLeavesTheSoundDeviceAlone) {
    const Korvath::Testing::TempFolder dir("korvath-app-shot");
    const std::string png = (dir / "shot.png").string();
    // The disk driver would write this file if the run opened the device.
    const std::string wave = (dir / "sound.raw").string();
    // SDL's disk driver writes sound to a file instead of a device, which turns opening the device
    // into something the test can see. The picture must exist as well, or a run that ended early
    // would pass.
    const ProcessResult run = RunKorvath("--screenshot " + png + " --at 0.1 --size 90x160 --data-dir " + dir.String(), "",
                                         "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + wave);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_FALSE(std::filesystem::exists(wave)) << "the screenshot opened the sound device";
}

TEST(ApplicationProcess, ADamagedSaveIsReportedAndLeftUntouchedWhileANewSchoolPlaysInMemory) {
    const Korvath::Testing::TempFolder dir("korvath-app-damaged");
    {
        // The inner block closes the stream, so the junk is on disk before it is read back and
        // before the game starts.
        std::ofstream junk(dir / "prefs.sqlite", std::ios::binary);
        junk << "this is not a database, but it is somebody's progress";
    }
    const std::string before = ReadFile(dir / "prefs.sqlite");
    // A damaged save does not stop the game: the run ends with 0, and the report names the file.
    const ProcessResult run = RunKorvath("--headless --seconds 0.1 --data-dir " + dir.String());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("left untouched"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("prefs.sqlite"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(dir / "prefs.sqlite"), before);
}

TEST(ApplicationProcess, AFolderThatCannotHoldASaveDoesNotClaimToKeepOne) {
    const Korvath::Testing::TempFolder dir("korvath-app-nosave");
    std::ofstream(dir / "file") << "a file where the data folder should be";
    // A path below a regular file can never become a folder, whatever rights the user has, so this
    // fails even for root. In contrast to the damaged save, the run ends with 1, and it must not
    // speak of a save left untouched, since there is none.
    const ProcessResult run = RunKorvath("--headless --seconds 0.1 --data-dir " + (dir / "file" / "korvath").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("there is no saved progress yet, and none can be kept"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("left untouched"), std::string::npos) << run.output;
}

TEST(ApplicationProcess, AMalformedReplayIsRefusedWithItsLine) {
    const Korvath::Testing::TempFolder dir("korvath-app-replay");
    {
        std::ofstream bad(dir / "bad.rec");
        bad << "# korvath-input 1\nF 3 T 0.1 touch 0 sideways 1 2\n";
    }
    const ProcessResult run = RunKorvath("--headless --seconds 0.1 --data-dir " + dir.String() + " --play " + (dir / "bad.rec").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("bad.rec:2"), std::string::npos) << run.output;
}
