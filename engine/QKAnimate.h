// Frame animation: shows the frames of a QKAnimation on a sprite, one after the other,
// over the animation's length (frames × delay) or a given duration; optionally puts the
// sprite's original frame back when it stops.
#pragma once

#include "engine/QKActionInterval.h"
#include "engine/QKAnimation.h"

class QKAnimate : public QKActionInterval {
public:
    static Ptr<QKAnimate> actionWithAnimation(QKAnimation* animation) {
        return actionWithAnimationRestoreOriginalFrame(animation, true);
    }
    static Ptr<QKAnimate> actionWithAnimationRestoreOriginalFrame(QKAnimation* animation, bool restore);
    static Ptr<QKAnimate> actionWithDurationAnimationRestoreOriginalFrame(float d, QKAnimation* animation, bool restore);

    QKAnimate(float d, QKAnimation* animation, bool restore)
        : QKActionInterval(d), animation_(animation), restoreOriginalFrame_(restore) {}
    QK_PLAIN_ACTION_COPY(QKAnimate)
    // The frames backwards, same delay.
    Ptr<QKFiniteTimeAction> reverse() const override;
    void startWithTarget(Object* target) override;
    void stop() override;
    void update(float t) override;
    QKAnimation* animation() const { return animation_.get(); }

private:
    Ptr<QKAnimation> animation_;
    bool restoreOriginalFrame_;
    Ptr<QKSpriteFrame> origFrame_;
};
