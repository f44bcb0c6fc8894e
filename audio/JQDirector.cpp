/*
 * Brings up the OpenAL device and context, ties them to the audio session and passes purges on to
 * the registered players and caches. An interruption runs through setInterrupted, which
 * deactivates the session and detaches the context, then undoes both in the opposite order. If the
 * session refuses to come back, a scheduler block calls retryActivation until it succeeds or the
 * tries run out. While that block is scheduled, retriesLeft_ is above 0; this is how the other
 * methods know that there is something to cancel.
 */
#include "audio/JQDirector.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "audio/JQAudioFile.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScheduler.h"
#include "platform/Log.h"

namespace {
#if defined(__clang__)
// Clang defines __GNUC__ as well, so it has to be tested before gcc.
const char* const kCompiler = "clang " __clang_version__;
#elif defined(__GNUC__)
const char* const kCompiler = "gcc " __VERSION__;
#else
const char* const kCompiler = "unknown compiler";
#endif

// The library's greeting, written once when the program loads.
struct Greeting {
    // Runs during static initialisation. kCompiler is a constant set from a literal, so it is
    // ready by then.
    Greeting() {
        QKLogAtLoad("Zelkova SDK version 0.2.0");
        QKLogAtLoad(std::string("Zelkova compiled with ") + kCompiler);
        QKLogAtLoad("Zelkova min required iOS 4.3");
    }
} greeting;

const char* const kRetryKey = "JQDirector.activationRetry";

// Compares addresses only and never calls through p, so a destructor may pass its own object; an
// unknown pointer changes nothing.
void removeFrom(std::vector<JQPurgeable*>& list, JQPurgeable* p) {
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}
// Null and repeated entries are ignored, so one removal always undoes a registration.
void addTo(std::vector<JQPurgeable*>& list, JQPurgeable* p) {
    if (p && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}
}  // namespace

JQDirector* JQDirector::sharedDirector() {
    // Never deleted, so that caches and players destroyed during process exit can still take
    // themselves off its lists. The constructor must not call sharedDirector(), since this static
    // is still being initialised then; the exit handler below runs later and may.
    static JQDirector* shared = new JQDirector();  // lives to the end of the process
    return shared;
}

JQDirector::JQDirector() {
    JQAudioSession* session = JQAudioSession::sharedInstance();
    session->setDelegate(this);
    audioSessionSetCategory(JQAudioSessionCategoryAmbient);

    device_ = alcOpenDevice(nullptr);
    if (device_) {
        context_ = alcCreateContext(device_, nullptr);
        if (context_) setCurrentContext(context_);
    }
    if (!hasDevice()) QKLog("Zelkova: no audio device could be opened; the game runs silent");
    // The device is let go when the process ends, after the statics that hold sounds.
    std::atexit([] {
        JQDirector* d = sharedDirector();
        alcMakeContextCurrent(nullptr);
        if (d->context_) alcDestroyContext(d->context_);
        if (d->device_) alcCloseDevice(d->device_);
        d->context_ = nullptr;
        d->device_ = nullptr;
    });
    // The listener belongs to the current context, so the gain is set only after the context has
    // been made current above.
    setMasterGain(1.0f);
}

float JQDirector::masterGain() const {
    // Starts at 1 so that there is a defined answer even if the call writes nothing.
    ALfloat gain = 1.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void JQDirector::setMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

float JQDirector::volumeForSound(const std::string& fileName) const {
    return volumeSource_ ? volumeSource_->volumeForSound(fileName) : 1.0f;
}

void JQDirector::addPlayer(JQPurgeable* player) { addTo(players_, player); }
void JQDirector::removePlayer(JQPurgeable* player) { removeFrom(players_, player); }
void JQDirector::addBufferCache(JQPurgeable* cache) { addTo(bufferCaches_, cache); }
void JQDirector::removeBufferCache(JQPurgeable* cache) { removeFrom(bufferCaches_, cache); }

void JQDirector::purgeUnusedSounds() {
    for (std::vector<JQPurgeable*>* list : {&players_, &bufferCaches_}) {
        // A purge can destroy objects that remove themselves from the list, so the loop walks a
        // copy and checks the live list before each call. An object registered during the pass
        // waits for the next purge.
        std::vector<JQPurgeable*> copy = *list;
        for (JQPurgeable* p : copy)
            if (std::find(list->begin(), list->end(), p) != list->end()) p->purgeUnusedSounds();
    }
}

void JQDirector::cacheCAFFiles() {
    namespace fs = std::filesystem;
    fs::path dir = QKBundle::resourceDirectory();
    if (!bundleSubDirectory_.empty()) dir /= bundleSubDirectory_;
    std::vector<std::string> stems;
    std::error_code ec;
    // Looks at this one folder without descending, and a folder that can't be opened gives no
    // names. The increment sets ec anew, so a failed file check skips only that entry.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".caf" && it->is_regular_file(ec)) stems.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting makes the order of work the same on each run.
    std::sort(stems.begin(), stems.end());
    // Asks for the "wav" name although the file found is a "caf": "steps.caf" leads to a request
    // for "steps.wav". The result is dropped, as the call is made for its side effect.
    for (const std::string& stem : stems) JQAudioFile::audioFileWithFileName(stem + ".wav");
}

bool JQDirector::isOtherAudioPlaying() const { return JQAudioSession::sharedInstance()->isOtherAudioPlaying(); }

bool JQDirector::audioSessionSetActive(bool active) {
    // When the session refuses, the device stays as it was, so the two don't drift apart.
    if (!JQAudioSession::sharedInstance()->setActive(active)) return false;
    pauseDevice(!active);
    return true;
}

bool JQDirector::audioSessionSetCategory(const std::string& category) {
    return JQAudioSession::sharedInstance()->setCategory(category);
}

void JQDirector::pauseDevice(bool paused) {
    // An inactive session makes no sound: the device stops mixing until it is active.
    if (!device_ || !alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    // These are extension functions, so their addresses are fetched at run time, and each is
    // tested before it is called.
    auto pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    auto resume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    if (paused && pause) pause(device_);
    if (!paused && resume) resume(device_);
}

void JQDirector::setCurrentContext(ALCcontext* context) {
    if (alcGetCurrentContext() == context) return;
    alcMakeContextCurrent(context);
    if (context) alcProcessContext(context);
}

void JQDirector::setInterrupted(bool interrupted) {
    // Repeated notices stop here. A second end notice during the retries therefore doesn't start
    // another series or refill the count.
    if (interrupted_ == interrupted) return;
    interrupted_ = interrupted;
    QKScheduler* scheduler = QKScheduler::sharedScheduler();
    if (interrupted) {
        if (retriesLeft_ > 0) scheduler->unscheduleBlockForKeyTarget(kRetryKey, this);
        retriesLeft_ = 0;
        audioSessionSetActive(false);
        setCurrentContext(nullptr);
        return;
    }
    // The context comes back at once, so that sounds made while the session is still
    // refused get real OpenAL names; the session itself may need a few tries, which
    // run from the engine's timer rather than holding up the frame loop.
    setCurrentContext(context_);
    if (audioSessionSetActive(true)) return;
    retriesLeft_ = kActivationRetries;
    // The block may capture a bare this because the director is never deleted. Key and target
    // together name the block, so cancelling must use the same pair.
    scheduler->scheduleBlockForKeyTargetIntervalPaused(kRetryKey, this, kActivationRetryInterval, false,
                                                       [this](float) { retryActivation(); });
}

void JQDirector::retryActivation() {
    if (retriesLeft_ <= 0) return;
    // Counted before the attempt: the count goes from 10 to 0 over ten ticks, and the tenth
    // failure logs once and cancels the block. With the immediate try in setInterrupted that makes
    // eleven attempts within about five seconds.
    --retriesLeft_;
    bool active = audioSessionSetActive(true);
    if (active || retriesLeft_ == 0) {
        if (!active) QKLog("Zelkova: the audio session could not be activated again; sounds stay silent");
        retriesLeft_ = 0;
        QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kRetryKey, this);
    }
}

void JQDirector::beginInterruption() { setInterrupted(true); }

void JQDirector::endInterruption() { setInterrupted(false); }

void JQDirector::endInterruptionWithFlags(unsigned flags) {
    // An exact match is needed; with other flags the interruption stays in force until a later end
    // notice lifts it.
    if (flags == JQAudioSession::kInterruptionFlagShouldResume) setInterrupted(false);
}
