// The audio player's per-frame cost when many objects ask for sounds at once.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "audio/JQAudioFile.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScheduler.h"

namespace {
std::string benchFolder() {
    static std::string dir = [] {
        ::setenv("ALSOFT_DRIVERS", "null", 0);
        std::string d = std::filesystem::temp_directory_path().string() + "/grumbo-audio-bench";
        std::filesystem::create_directories(d + "/cache");
        QKBundle::setResourceDirectory(d);
        JQAudioFile::setCacheDirectory(d + "/cache");
        return d;
    }();
    return dir;
}

std::string tone(const std::string& name, double seconds) {
    std::string path = benchFolder() + "/" + name;
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<short> s(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<short>(8000 * std::sin(i * 0.1));
    sf_write_short(f, s.data(), static_cast<sf_count_t>(s.size()));
    sf_close(f);
    return name;
}

Ptr<HXAudioPlayer> makePlayer() {
    benchFolder();
    HXWorldCenter = Point(16, 10);
    auto p = make<HXAudioPlayer>();
    QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(p.get());
    return p;
}
}  // namespace

// One frame in which `range` objects hit something with the same sound: the window
// lets one play, the rest are dropped.
static void BM_WindowedHitBurst(benchmark::State& state) {
    auto player = makePlayer();
    std::string hit = tone("BenchHit.wav", 0.3);
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i)
            player->playSingleSoundWithDelayAndPos(hit, 0.1f, Point(static_cast<float>(i % 32), 3));
        player->update(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WindowedHitBurst)->Arg(10)->Arg(100);

// A frame of housekeeping with `range` looped sounds held by pads (fire, rain,
// machines on the stage at once).
static void BM_UpdateWithLoopedSounds(benchmark::State& state) {
    auto player = makePlayer();
    std::vector<Ptr<JQLoopedSoundsPlayerPad>> pads;
    for (int64_t i = 0; i < state.range(0); ++i) {
        pads.push_back(player->createLoopedSoundsPlayerPad());
        pads.back()->playLoopedSound(tone("BenchLoop" + std::to_string(i) + ".wav", 0.05));
    }
    for (auto _ : state) player->update(1.0f / 60);
}
BENCHMARK(BM_UpdateWithLoopedSounds)->Arg(8)->Arg(32);
