// The shared audio settings of the process, as the platform keeps them: the
// category, whether the session is active, and the interruption notices (another
// program taking the audio, the game going to the background). On this platform
// nothing interrupts by itself: the application layer calls beginInterruption and
// endInterruption when the game is sent to the background and brought back (the
// headless script verbs "background" and "foreground").
#pragma once

#include <string>
#include <vector>

// The session's delegate: the sound library's director.
class JQAudioSessionDelegate {
public:
    virtual ~JQAudioSessionDelegate() = default;
    virtual void beginInterruption() = 0;
    virtual void endInterruption() = 0;
    virtual void endInterruptionWithFlags(unsigned flags) = 0;
};

// Anything else that plays audio of its own (the music players) and must hear of
// interruptions: told after the delegate when one ends, before it when one begins.
class JQAudioSessionObserver {
public:
    virtual ~JQAudioSessionObserver() = default;
    virtual void sessionBeginInterruption() = 0;
    virtual void sessionEndInterruption() = 0;
};

extern const char* const JQAudioSessionCategoryAmbient;
extern const char* const JQAudioSessionCategorySoloAmbient;
extern const char* const JQAudioSessionCategoryPlayback;

class JQAudioSession {
public:
    // The flag of endInterruptionWithFlags: the interrupted audio may resume.
    static constexpr unsigned kInterruptionFlagShouldResume = 1;

    static JQAudioSession* sharedInstance();

    JQAudioSessionDelegate* delegate() const { return delegate_; }
    void setDelegate(JQAudioSessionDelegate* d) { delegate_ = d; }  // not owned
    void addObserver(JQAudioSessionObserver* o);                     // not owned
    void removeObserver(JQAudioSessionObserver* o);

    // Answers false when the platform refuses (see refuseActivations).
    bool setActive(bool active);
    bool isActive() const { return active_; }
    // A known category name; anything else is refused.
    bool setCategory(const std::string& category);
    const std::string& category() const { return category_; }
    // Whether another program's audio is playing; nothing else plays here.
    bool isOtherAudioPlaying() const { return false; }

    // The platform's notices.
    void beginInterruption();
    void endInterruption();
    void endInterruptionWithFlags(unsigned flags);
    bool isInterrupted() const { return interrupted_; }

    // The next n activations fail, as while a call still holds the audio (tests,
    // fault drills). Answers how many refusals are still pending.
    void refuseActivations(int n) { refusals_ = n; }
    int pendingRefusals() const { return refusals_; }
    int activationAttempts() const { return attempts_; }

private:
    JQAudioSession() = default;
    void tellObservers(bool begin);
    JQAudioSessionDelegate* delegate_ = nullptr;
    std::vector<JQAudioSessionObserver*> observers_;
    std::string category_ = "AVAudioSessionCategorySoloAmbient";
    bool active_ = false;
    bool interrupted_ = false;
    int refusals_ = 0;
    int attempts_ = 0;
};
