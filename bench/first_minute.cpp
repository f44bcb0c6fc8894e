// The worst frame of a new player's first minute after the loading screen, in the whole program:
// the headless game on a fresh data folder (a first launch) plays the road a player takes, by
// touches (tests/app/support/first_minute.txt): the notepad opened by its tab, "Stuff", the first
// category, the first item (the pistol) fired at the doll; the notepad again for a second item;
// then the first buzzsaw, grenade and missile of the run, until a minute after the stage showed.
// The program reports its slowest frame of play and the frame of play that took the most CPU time
// of all its threads (--max-frame-ms); the counters are the worst over the runs and the median of
// the runs' worst, in real time and in CPU time (which a busy machine stretches less). Frames of
// play should stay under 50 ms on a quiet machine.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// The road of the first minute, a script the app run of the first notepad pages plays too.
const char* const kFirstMinute = GRUMBO_FIRST_MINUTE_SCRIPT;

struct WorstFrames {
    double realMs = -1;  // the slowest frame of play
    double cpuMs = -1;   // the frame of play with the most CPU time
};

// One run of the program: its worst frames of play, or -1 for what it did not say.
WorstFrames worstFramesOfARun(const std::filesystem::path& work) {
    std::filesystem::remove_all(work / "data");
    const std::string command = std::string(GRUMBO_PROGRAM) + " --headless --skip-logo --data-dir " +
                                (work / "data").string() + " --script " + kFirstMinute +
                                " --max-frame-ms 1000000 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return {};
    WorstFrames worst;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        long frame = 0;
        double ms = 0;
        if (std::sscanf(line, "grumbo: the slowest frame of play was frame %ld, %lf ms", &frame, &ms) == 2)
            worst.realMs = ms;
        if (std::sscanf(line, "grumbo: the frame of play with the most CPU time was frame %ld, %lf ms", &frame, &ms) ==
            2)
            worst.cpuMs = ms;
    }
    return ::pclose(out) == 0 ? worst : WorstFrames{};
}

// The worst and the median of the runs' figures.
void report(benchmark::State& state, std::vector<double> figures, const std::string& name) {
    std::sort(figures.begin(), figures.end());
    state.counters["worst_" + name] = figures.back();
    state.counters["median_worst_" + name] = figures[figures.size() / 2];
}

void BM_FirstMinuteWorstFrame(benchmark::State& state) {
    if (!std::filesystem::is_regular_file(kFirstMinute)) {
        state.SkipWithError((std::string("no script of the first minute at ") + kFirstMinute).c_str());
        return;
    }
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("grumbo-first-minute-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    std::vector<double> real, cpu;
    for (auto _ : state) {
        const WorstFrames run = worstFramesOfARun(work);
        if (run.realMs < 0 || run.cpuMs < 0) {
            state.SkipWithError("the program did not run its first minute to the end");
            break;
        }
        real.push_back(run.realMs);
        cpu.push_back(run.cpuMs);
    }
    std::filesystem::remove_all(work);
    if (real.empty()) return;
    report(state, real, "frame_ms");
    report(state, cpu, "frame_cpu_ms");
}
}  // namespace

BENCHMARK(BM_FirstMinuteWorstFrame)->Iterations(3)->Unit(benchmark::kSecond);
