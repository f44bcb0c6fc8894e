/*
 * Plays one music file and moves its volume toward a target a little on each update. The controls
 * mostly just set the target or the mute flag, so a fade, and the halt at the end of a stop,
 * happen only while update keeps being called. Loop count and target live here rather than in the
 * player, and so outlast a change of file.
 */
#include "audio/JQLongAudioSource.h"

#include <algorithm>

#include "engine/QKFileUtils.h"
#include "platform/Log.h"

JQLongAudioSource::~JQLongAudioSource() {
    if (audioSourcePlayer_) audioSourcePlayer_->setDelegate(nullptr);
}

void JQLongAudioSource::setAudioSourceFilePath(const std::string& path) {
    if (audioSourcePlayer_ && path == audioSourceFilePath_) {
        audioSourcePlayer_->stop();
    } else {
        // Detached first, since the old player may live on in other hands and must not call back
        // here.
        if (audioSourcePlayer_) audioSourcePlayer_->setDelegate(nullptr);
        audioSourcePlayer_ = nullptr;
        audioSourceFilePath_.clear();
        std::string file = !path.empty() && path[0] == '/' ? path : QKBundle::pathForResource(path);
        if (file.empty())
            QKLogOnce("Zelkova: no music file \"" + path + "\"");
        else
            audioSourcePlayer_ = JQStreamPlayer::playerWithContentsOfFile(file);
        if (audioSourcePlayer_) {
            // Stored only once a player exists. After a failure the path stays empty, so the same
            // request tries to load again.
            audioSourceFilePath_ = path;
            audioSourcePlayer_->prepareToPlay();
            audioSourcePlayer_->setDelegate(this);
        }
    }
    if (audioSourcePlayer_) {
        audioSourcePlayer_->setVolume(0);
        audioSourcePlayer_->setNumberOfLoops(numberOfLoops_);
    }
}

void JQLongAudioSource::play() {
    if (audioSourcePlayer_) audioSourcePlayer_->play();
    targetVolume_ = 1.0f;
}

void JQLongAudioSource::stop() { targetVolume_ = 0; }

void JQLongAudioSource::pause() {
    if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

// Leaves the target alone, so a fade under way goes on; play() would turn a fade-out back up.
void JQLongAudioSource::resume() {
    if (audioSourcePlayer_) audioSourcePlayer_->play();
}

bool JQLongAudioSource::isPlaying() const { return audioSourcePlayer_ && audioSourcePlayer_->isPlaying(); }

void JQLongAudioSource::setNumberOfLoops(int n) {
    if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(n);
    numberOfLoops_ = n;
}

void JQLongAudioSource::update(float dt) {
    JQStreamPlayer* p = audioSourcePlayer_.get();
    if (!p) return;
    float step = kFadeSpeed * dt;
    // Mute hides the target without changing it. A stop made while muted therefore halts the
    // player only after mute is lifted.
    float target = mute_ ? 0.0f : targetVolume_;
    float v = p->volume();
    if (target > v) p->setVolume(v + std::min(step, target - v));
    float now = p->volume();
    if (target == 0 && now == 0 && !mute_ && p->isPlaying()) {
        // Stopped before it was ever heard: nothing to fade, but it must still stop.
        p->stop();
        p->setCurrentTime(0);
    } else if (target < now) {
        // With dt 0.1 the step is 0.18: a stop from 0.5 gives 0.32, then 0.14, and then 0, where
        // the player halts and rewinds. A step that lands exactly on 0 takes the other branch, and
        // the next update does the halting.
        if (target > now - step) {
            p->setVolume(target);
            if (target == 0 && !mute_) {
                p->stop();
                p->setCurrentTime(0);
            }
        } else {
            p->setVolume(now - step);
        }
    }
    p->service();
}
