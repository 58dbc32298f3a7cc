// Cold start of the real executable, as a player starts it: a fresh process, a
// fresh data folder, to the first drawn frame of the main scene. Headless, and
// windowed on SDL's offscreen driver (a real window and OpenGL renderer, with no
// display). The time is the game's own report of that frame (--startup-report,
// wall clock) minus the moment this program launched it; the peak memory is the
// child's maximum resident set, taken from wait4. A second pass runs ten seconds
// of game time to show the peak once the school is running.
//
// usage: StartupBench [repetitions=9] [korvath executable]
// (pin it with taskset for steadier figures)
#include <fmt/format.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Sample {
    double ms = 0;      // launch to the first main-scene frame; 0 when not reported
    double peakMb = 0;  // maximum resident set of the child
};

long long EpochMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string s_Executable = KORVATH_BINARY_DIR "/korvath";

std::optional<Sample> Launch(bool windowed, const std::vector<std::string>& extra) {
    char folder[] = "/tmp/korvath-startup-XXXXXX";
    if (mkdtemp(folder) == nullptr) return std::nullopt;
    std::vector<std::string> args{s_Executable, "--data-dir", folder, "--lang", "en"};
    if (!windowed) args.emplace_back("--headless");
    args.insert(args.end(), extra.begin(), extra.end());
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const long long launched = EpochMs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (windowed) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::filesystem::remove_all(folder);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    Sample sample{.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0};
    const std::string key = "\"first_frame_epoch_ms\": ";
    if (const auto at = text.find(key); at != std::string::npos)
        sample.ms = static_cast<double>(std::atoll(text.c_str() + at + key.size()) - launched);
    return sample;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    if (argc > 2) s_Executable = argv[2];
    bool failed = false;
    for (const bool windowed : {false, true}) {
        std::vector<double> ms, startPeak, runPeak;
        // Interleaved, so that a change in the machine's load hits both passes alike.
        for (int i = 0; i < repetitions; ++i) {
            // Bounded: a start-up that never reaches the main scene ends after 20 s of game time.
            const auto start = Launch(windowed, {"--startup-report", "--seconds", "20"});
            const auto run = Launch(windowed, {"--seconds", "10"});
            if (!start || !run || start->ms <= 0) {
                failed = true;
                continue;
            }
            ms.push_back(start->ms);
            startPeak.push_back(start->peakMb);
            runPeak.push_back(run->peakMb);
        }
        const char* name = windowed ? "windowed" : "headless";
        fmt::print("{:9} start-up to the first main-scene frame: median {:6.1f} ms (min {:6.1f}, max {:6.1f}, n={})\n",
                   name, Median(ms), ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()),
                   ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()), ms.size());
        fmt::print("{:9} peak memory: {:6.1f} MB to that frame, {:6.1f} MB over 10 s of game time (medians)\n", name,
                   Median(startPeak), Median(runPeak));
    }
    if (failed) std::fputs("some runs failed or did not report their start-up\n", stderr);
    return failed ? 1 : 0;
}
