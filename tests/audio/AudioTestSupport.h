// Shared pieces of the sound tests: a private folder tree (resources, caches, user
// defaults) for the whole run, sound files made on the spot, a fresh program run for
// the cases that need another OpenAL backend, and a look at what a WAV contains.
#pragma once

#include <sndfile.h>

#include <functional>
#include <string>
#include <vector>

namespace audiotest {

// One frame of the game, the step the tests update the players by.
constexpr float kFrame = 1.0f / 60.0f;

// The run's folders (made by the test environment, shared with fresh runs).
std::string rootDirectory();
std::string resourceDirectory();
std::string cacheDirectory();
std::string resourcePath(const std::string& name);
std::string cachePath(const std::string& name);
bool fileExists(const std::string& path);
void removeFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// A sine tone (amplitude 0.5) into a file of the given libsndfile format.
void writeTone(const std::string& path, double frequency, double seconds, int rate = 22050, int channels = 1,
               int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16);
// The same tone among the resources; answers its name.
std::string makeToneResource(const std::string& name, double frequency = 440, double seconds = 0.2,
                             int rate = 22050, int channels = 1, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16);

// A sound file read back: samples mixed to mono, and its rate.
struct Recording {
    std::vector<float> samples;
    int rate = 0;
    bool ok = false;
};
Recording readRecording(const std::string& path);
// The amplitude of one frequency in [from, to) seconds of the recording (Goertzel).
double toneLevel(const Recording& r, double frequency, double from, double to);
// The separate stretches of sound (with silence of at least `gap` seconds between):
// their lengths and their peaks.
struct Burst {
    double start = 0, length = 0, peak = 0;
};
std::vector<Burst> findBursts(const Recording& r, double threshold, double gap);

// Runs `body` in a fresh copy of this test program whose OpenAL uses `drivers`
// ("wave" writes what is played into `waveFile`). The body answers "" when all went
// well, else what went wrong; the copy closes its audio device before it ends, so a
// WAV written by the wave backend is complete when this returns.
void runInFreshProgram(const std::string& drivers, const std::string& waveFile, const std::function<std::string()>& body);

// Advances the game's frame loop by `frames` steps of `dt` seconds; with `realTime`
// each step also waits dt, so that a backend that plays in real time hears it.
void runFrames(int frames, float dt = 1.0f / 60.0f, bool realTime = false);

}  // namespace audiotest
