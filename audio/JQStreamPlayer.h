// The music player: streams one sound file through an OpenAL source of its own in
// chunks decoded as it goes, so that a long file never sits whole in memory. It
// offers what the game asks of a platform audio player: play, pause, stop (halts
// where it is), the position, a loop count, a volume, and a delegate that hears of
// the end and of audio interruptions. The owner calls service() every frame to keep
// the source's queue filled (about a second of sound is queued ahead).
#pragma once

#include <AL/al.h>
#include <sndfile.h>

#include <deque>
#include <string>
#include <vector>

#include "audio/JQAudioSession.h"
#include "platform/Object.h"

class JQStreamPlayer;

class JQStreamPlayerDelegate {
public:
    virtual ~JQStreamPlayerDelegate() = default;
    virtual void audioPlayerDidFinishPlayingSuccessfully(JQStreamPlayer* player, bool flag) {}
    virtual void audioPlayerBeginInterruption(JQStreamPlayer* player) {}
    virtual void audioPlayerEndInterruption(JQStreamPlayer* player) {}
};

class JQStreamPlayer : public Object, public JQAudioSessionObserver {
public:
    // Null (and a log line) when the file cannot be opened or is not mono or stereo.
    static Ptr<JQStreamPlayer> playerWithContentsOfFile(const std::string& path);
    ~JQStreamPlayer() override;

    bool prepareToPlay();  // fills the queue ahead of play
    bool play();
    void pause();
    void stop();  // halts where it is; a later play continues from there
    bool isPlaying() const { return playing_; }

    float volume() const { return volume_; }
    void setVolume(float v);
    // 0 plays once, n plays n + 1 times, a negative count repeats without end.
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int n);
    double currentTime() const;
    void setCurrentTime(double seconds);
    double duration() const;
    const std::string& path() const { return path_; }

    JQStreamPlayerDelegate* delegate() const { return delegate_; }
    void setDelegate(JQStreamPlayerDelegate* d) { delegate_ = d; }  // not owned

    // Refills the queue, restarts a source that ran dry between two frames, and
    // reports the end of the file.
    void service();

    // Sound frames now waiting in the source's queue (what is decoded ahead).
    long queuedFrames() const;

    static constexpr int kChunkFrames = 8192;
    static constexpr int kQueueLength = 6;

    void sessionBeginInterruption() override;
    void sessionEndInterruption() override;

private:
    JQStreamPlayer(std::string path, SNDFILE* file, const SF_INFO& info);
    bool fillBuffer(ALuint buffer);
    void fillQueue();
    void unqueueProcessed();
    void applyGain();
    void seekToFrame(sf_count_t frame);

    std::string path_;
    SNDFILE* file_;
    SF_INFO info_;
    ALenum format_;
    ALuint source_ = 0;
    std::vector<ALuint> buffers_;
    std::vector<ALuint> freeBuffers_;
    struct Queued {
        ALuint buffer;
        sf_count_t startFrame;
        sf_count_t frames;
    };
    std::deque<Queued> queue_;
    std::vector<short> chunk_;
    sf_count_t decodeFrame_ = 0;  // the file frame the decoder reads next
    JQStreamPlayerDelegate* delegate_ = nullptr;
    float volume_ = 1.0f;
    int numberOfLoops_ = 0;
    int loopsDone_ = 0;
    bool decoderEnded_ = false;
    bool playing_ = false;
};
