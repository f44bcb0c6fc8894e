/*
 * Maps the progress of an interval action to one frame of an animation and puts that frame on the
 * target sprite. Starting saves the sprite's own frame if it is to be restored, updating picks a
 * frame by progress, and stopping puts the saved one back.
 */
#include "engine/QKAnimate.h"

#include <algorithm>

#include "engine/QKSprite.h"
#include "platform/Log.h"

Ptr<QKAnimate> QKAnimate::actionWithAnimationRestoreOriginalFrame(QKAnimation* animation, bool restore) {
    const float d = animation ? animation->delay() * static_cast<float>(animation->frames().size()) : 0;
    return actionWithDurationAnimationRestoreOriginalFrame(d, animation, restore);
}

Ptr<QKAnimate> QKAnimate::actionWithDurationAnimationRestoreOriginalFrame(float d, QKAnimation* animation,
                                                                          bool restore) {
    if (!animation) {
        QKLog("QKAnimate: no animation");
        return nullptr;
    }
    return make<QKAnimate>(d, animation, restore);
}

Ptr<QKFiniteTimeAction> QKAnimate::reverse() const {
    std::vector<Ptr<QKSpriteFrame>> frames(animation_->frames().rbegin(), animation_->frames().rend());
    // Builds a new animation, so the one this action refers to keeps its order.
    auto reversed = QKAnimation::animationWithNameDelayFrames(animation_->name(), animation_->delay(), frames);
    return make<QKAnimate>(duration_, reversed.get(), restoreOriginalFrame_);
}

void QKAnimate::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<QKSprite*>(target);
    // Null also for a target that is not a sprite, which update() and stop() then leave alone.
    origFrame_ = (sprite && restoreOriginalFrame_) ? sprite->displayedFrame() : nullptr;
}

void QKAnimate::stop() {
    auto* sprite = dynamic_cast<QKSprite*>(target_);
    if (sprite && restoreOriginalFrame_ && origFrame_) sprite->setDisplayFrame(origFrame_);
    origFrame_ = nullptr;
    QKActionInterval::stop();
}

void QKAnimate::update(float t) {
    auto* sprite = dynamic_cast<QKSprite*>(target_);
    const auto& frames = animation_->frames();
    // Turning away an empty list also keeps n - 1 below from wrapping round.
    if (!sprite || frames.empty()) return;
    const auto n = frames.size();
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which min() brings back to 3.
    const size_t i = std::min(n - 1, static_cast<size_t>(t * static_cast<float>(n)));
    QKSpriteFrame* frame = frames[i].get();
    if (!sprite->isFrameDisplayed(frame)) sprite->setDisplayFrame(frame);
}
