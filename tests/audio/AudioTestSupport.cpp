/*
 * Gives the sound tests their folders, their input files and a way to check output. A global test
 * environment fixes the root folder before the tests run, and the path helpers build on that root,
 * so they are of use only after its SetUp. Tones are written with libsndfile, and recordings are
 * read back as mono samples for toneLevel and findBursts. runInFreshProgram runs a body in a new
 * process with other OpenAL settings, and that process finds the same root through an environment
 * variable.
 */
#include "AudioTestSupport.h"

#include <AL/alc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "audio/JQAudioFile.h"
#include "audio/JQDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScheduler.h"
#include "platform/UserDefaults.h"

namespace fs = std::filesystem;

namespace audiotest {
namespace {
const char* const kRootVariable = "GRUMBO_AUDIO_TEST_ROOT";

// Empty until the environment's SetUp has run, so paths must not be built during static
// initialisation.
std::string& root() {
    static std::string r;
    return r;
}

// Sets the folders up once per program; a fresh copy of the program takes over the
// folders of the run that started it.
class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        // With this style a death test starts the program again from main instead of going on in a
        // bare fork, so the copy has no audio state from its parent. The copy runs this SetUp too.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        if (const char* inherited = std::getenv(kRootVariable)) {
            root() = inherited;
        } else {
            char pattern[] = "/tmp/grumbo-audio-XXXXXX";
            // mkdtemp writes the name it made into pattern itself, which is why the array is used
            // as the result.
            root() = ::mkdtemp(pattern) ? pattern : "/tmp/grumbo-audio";
            owner_ = true;
            ::setenv(kRootVariable, root().c_str(), 1);
        }
        // Folders that exist already are no error here, which the copy relies on, since its parent
        // made them.
        fs::create_directories(resourceDirectory());
        fs::create_directories(cacheDirectory());
        fs::create_directories(root() + "/data");
        QKBundle::setResourceDirectory(resourceDirectory());
        JQAudioFile::setCacheDirectory(cacheDirectory());
        UserDefaults::setDataDirectory(root() + "/data");
    }
    void TearDown() override {
        // A program that inherited the root leaves the folders alone, as the run that made them
        // still needs them.
        if (!owner_) return;
        std::error_code ec;
        fs::remove_all(root(), ec);
    }

private:
    bool owner_ = false;
};

// Registered during static initialisation, before main runs the tests. GoogleTest takes ownership
// of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new Environment);

// Sets an environment variable for the length of a scope. The name is kept as a pointer and must
// outlive the object; had_ tells a variable that was empty from one that was not set.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv gave.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};
}  // namespace

std::string rootDirectory() { return root(); }
std::string resourceDirectory() { return root() + "/resources"; }
std::string cacheDirectory() { return root() + "/cache"; }
std::string resourcePath(const std::string& name) { return resourceDirectory() + "/" + name; }
std::string cachePath(const std::string& name) { return cacheDirectory() + "/" + name; }

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void removeFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Writes the same sine to each channel; 0.5 seconds at 22050 Hz make 11025 frames. The assertion
// leaves just this function, so a caller goes on after a failed open.
void writeTone(const std::string& path, double frequency, double seconds, int rate, int channels, int format) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
    auto frames = static_cast<size_t>(seconds * rate);
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                static_cast<float>(0.5 * std::sin(2 * M_PI * frequency * static_cast<double>(i) / rate));
    sf_writef_float(f, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(f);
}

std::string makeToneResource(const std::string& name, double frequency, double seconds, int rate, int channels,
                             int format) {
    writeTone(resourcePath(name), frequency, seconds, rate, channels, format);
    return name;
}

// Answers a Recording with ok false if the file cannot be opened. The sample count follows the
// frames actually read, not the number the header gives.
Recording readRecording(const std::string& path) {
    Recording r;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return r;
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t got = sf_readf_float(f, interleaved.data(), info.frames);
    sf_close(f);
    r.rate = info.samplerate;
    r.samples.resize(static_cast<size_t>(std::max<sf_count_t>(got, 0)));
    for (size_t i = 0; i < r.samples.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < info.channels; ++c) sum += interleaved[i * static_cast<size_t>(info.channels) + static_cast<size_t>(c)];
        // Averaging keeps the level of equal channels; 0.5 on the left and 0 on the right give
        // 0.25.
        r.samples[i] = sum / static_cast<float>(info.channels);
    }
    r.ok = true;
    return r;
}

double toneLevel(const Recording& r, double frequency, double from, double to) {
    auto a = static_cast<size_t>(std::max(0.0, from) * r.rate);
    auto b = std::min(r.samples.size(), static_cast<size_t>(std::max(0.0, to) * r.rate));
    // An empty range gives 0. A failed recording ends here as well, before its zero rate is used
    // as a divisor.
    if (b <= a) return 0;
    double w = 2 * M_PI * frequency / r.rate, coeff = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
        double s = r.samples[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // A tone of amplitude 0.5 over N samples, in whole cycles, gives a root of about 0.25 N;
    // doubled and divided by N that is 0.5 again. The max keeps a rounding error below zero out of
    // the root.
    return 2 * std::sqrt(std::max(0.0, power)) / static_cast<double>(b - a);
}

std::vector<Burst> findBursts(const Recording& r, double threshold, double gap) {
    std::vector<Burst> bursts;
    auto gapSamples = static_cast<size_t>(gap * r.rate);
    // Starting at the full gap makes the first loud sample open a burst, so bursts.back() below
    // has an element. The dips of a sine around zero are shorter than a sensible gap and don't
    // split it.
    size_t quiet = gapSamples, last = 0;  // silence counts as long before the start
    for (size_t i = 0; i < r.samples.size(); ++i) {
        double v = std::fabs(r.samples[i]);
        if (v < threshold) {
            ++quiet;
            continue;
        }
        if (quiet >= gapSamples) bursts.push_back({static_cast<double>(i) / r.rate, 0, 0});
        quiet = 0;
        last = i;
        Burst& b = bursts.back();
        // Runs from the first loud sample to the latest: at 22050 Hz, samples 2205 and 6615 give
        // start 0.1 and length 0.2. A single loud sample has length 0.
        b.length = static_cast<double>(last) / r.rate - b.start;
        b.peak = std::max(b.peak, v);
    }
    return bursts;
}

// The copy repeats the calling test from its start up to this point, so whatever stands before the
// call runs in both processes. The process id keeps their configuration files apart.
void runInFreshProgram(const std::string& drivers, const std::string& waveFile,
                       const std::function<std::string()>& body) {
    std::string conf = root() + "/alsoft-" + std::to_string(::getpid()) + ".conf";
    writeFile(conf, "[wave]\nfile=" + waveFile + "\n");
    // Set before EXPECT_EXIT, so the copy starts with both variables in place; the parent gets its
    // old values back on return.
    ScopedVariable d("ALSOFT_DRIVERS", drivers);
    ScopedVariable c("ALSOFT_CONF", conf);
    EXPECT_EXIT(
        {
            std::string problem = body();
            JQDirector* director = JQDirector::sharedDirector();
            if (ALCdevice* device = director->device()) {
                // The order counts: a context must not be current when it is destroyed, and OpenAL
                // refuses to close a device that still has contexts.
                alcMakeContextCurrent(nullptr);
                if (director->context()) alcDestroyContext(director->context());
                alcCloseDevice(device);
            }
            if (!problem.empty()) std::fprintf(stderr, "fresh program: %s\n", problem.c_str());
            std::fflush(stderr);
            std::_Exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

void runFrames(int frames, float dt, bool realTime) {
    for (int i = 0; i < frames; ++i) {
        QKScheduler::sharedScheduler()->tick(dt);
        // The wait follows the tick, so 12 steps of 1/60 s take at least 0.2 s of real time.
        if (realTime) std::this_thread::sleep_for(std::chrono::duration<float>(dt));
    }
}

}  // namespace audiotest
