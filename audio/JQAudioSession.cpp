/*
 * Keeps the session's state and passes interruption notices on to one delegate and a list of
 * observers. An interruption updates the flag first and then makes the calls, so a listener that
 * asks isInterrupted sees the new state. Observers and delegate are held as plain pointers, so
 * they must be removed or replaced before they are destroyed.
 */
#include "audio/JQAudioSession.h"

#include <algorithm>

const char* const JQAudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
const char* const JQAudioSessionCategorySoloAmbient = "AVAudioSessionCategorySoloAmbient";
const char* const JQAudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";

JQAudioSession* JQAudioSession::sharedInstance() {
    static JQAudioSession session;
    return &session;
}

void JQAudioSession::addObserver(JQAudioSessionObserver* o) {
    // Null and repeated entries are dropped, so an observer gets one call per notice.
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void JQAudioSession::removeObserver(JQAudioSessionObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

bool JQAudioSession::setActive(bool active) {
    // Only activations count as attempts or use up a refusal; deactivating succeeds regardless. A
    // refused call leaves active_ as it was.
    if (active) {
        ++attempts_;
        if (refusals_ > 0) {
            --refusals_;
            return false;
        }
    }
    active_ = active;
    return true;
}

bool JQAudioSession::setCategory(const std::string& category) {
    if (category != JQAudioSessionCategoryAmbient && category != JQAudioSessionCategorySoloAmbient &&
        category != JQAudioSessionCategoryPlayback)
        return false;
    category_ = category;
    return true;
}

void JQAudioSession::tellObservers(bool begin) {
    // Observers may remove themselves while told: walk a copy.
    std::vector<JQAudioSessionObserver*> observers = observers_;
    for (JQAudioSessionObserver* o : observers) {
        // Skips an observer that an earlier one removed during this round, as it may be gone by
        // now. One added meanwhile is not in the copy and hears only the next notice.
        if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) continue;
        if (begin)
            o->sessionBeginInterruption();
        else
            o->sessionEndInterruption();
    }
}

void JQAudioSession::beginInterruption() {
    interrupted_ = true;
    tellObservers(true);
    if (delegate_) delegate_->beginInterruption();
}

void JQAudioSession::endInterruption() {
    interrupted_ = false;
    if (delegate_) delegate_->endInterruption();
    tellObservers(false);
}

void JQAudioSession::endInterruptionWithFlags(unsigned flags) {
    interrupted_ = false;
    if (delegate_) delegate_->endInterruptionWithFlags(flags);
    tellObservers(false);
}
