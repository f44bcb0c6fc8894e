// The sound library's director (named Zelkova in its log): the one OpenAL device
// and context, the listener's master gain, the shared audio session and its
// interruptions, and the registry of players and buffer caches for the purge on
// memory warnings. Without any audio device the director still comes up and every
// sound call is silently a no-op.
#pragma once

#include <AL/alc.h>

#include <string>
#include <vector>

#include "audio/JQAudioSession.h"
#include "audio/JQPurgeable.h"
#include "audio/JQVolumeSource.h"
#include "platform/Object.h"

class JQDirector : public Object, public JQAudioSessionDelegate {
public:
    static JQDirector* sharedDirector();

    // The OpenAL listener gain: scales every source at once.
    float masterGain() const;
    void setMasterGain(float gain);

    // The volume source's factor for a sound, 1 without a volume source.
    float volumeForSound(const std::string& fileName) const;
    JQVolumeSource* volumeSource() const { return volumeSource_; }
    void setVolumeSource(JQVolumeSource* source) { volumeSource_ = source; }  // not owned

    // The sub-folder of the resources in which sounds are looked up ("" = the root).
    const std::string& bundleSubDirectory() const { return bundleSubDirectory_; }
    void setBundleSubDirectory(const std::string& dir) { bundleSubDirectory_ = dir; }

    // Players and caches register themselves while they live (not owned).
    void addPlayer(JQPurgeable* player);
    void removePlayer(JQPurgeable* player);
    void addBufferCache(JQPurgeable* cache);
    void removeBufferCache(JQPurgeable* cache);
    // Players first, so that idle sources let go of their buffers before the caches
    // drop the buffers nobody holds.
    void purgeUnusedSounds();

    // Decodes every "caf" resource that has no "wav" of its base name, among the
    // resources or already in the caches folder, into the caches folder.
    void cacheCAFFiles();

    bool isOtherAudioPlaying() const;
    bool audioSessionSetActive(bool active);
    bool audioSessionSetCategory(const std::string& category);
    // Makes the context current unless it already is (null detaches).
    void setCurrentContext(ALCcontext* context);

    bool interrupted() const { return interrupted_; }
    // Going to YES deactivates the session and detaches the context. Going to NO
    // makes the context current again and activates the session; when activation is
    // refused it is tried again up to 10 times 0.5 s apart from the engine's timer.
    void setInterrupted(bool interrupted);
    void beginInterruption() override;
    void endInterruption() override;
    void endInterruptionWithFlags(unsigned flags) override;
    // Retries of the session's activation still to come (0 when none is pending).
    int pendingActivationRetries() const { return retriesLeft_; }

    ALCdevice* device() const { return device_; }
    ALCcontext* context() const { return context_; }
    bool hasDevice() const { return device_ && context_; }

    static constexpr int kActivationRetries = 10;
    static constexpr float kActivationRetryInterval = 0.5f;

private:
    JQDirector();
    void pauseDevice(bool paused);
    void retryActivation();

    bool interrupted_ = false;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    JQVolumeSource* volumeSource_ = nullptr;
    std::vector<JQPurgeable*> players_;
    std::vector<JQPurgeable*> bufferCaches_;
    std::string bundleSubDirectory_;
    int retriesLeft_ = 0;
};
