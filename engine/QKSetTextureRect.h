// Uncovers a sprite's picture by growing its texture rectangle from the size it has at
// the start to an end size, keeping the side at the sprite's anchor point in place: with
// anchor x 0 the picture grows to the right, with anchor x 1 to the left; with anchor y 1
// downwards, with anchor y 0 upwards. A frame stored turned a quarter in its texture is
// grown along the texture's other axes. Only sprites are grown; other targets are left.
//
//   stroke->setTextureRect(Rect(origin, Size(0, full.height)));
//   stroke->runAction(QKSetTextureRect::actionWithDurationWithSize(0.3f, full));
#pragma once

#include "engine/QKActionInterval.h"

class QKSetTextureRect : public QKActionInterval {
public:
    static Ptr<QKSetTextureRect> actionWithDurationWithSize(float d, Size size) {
        return make<QKSetTextureRect>(d, size);
    }
    QKSetTextureRect(float d, Size size) : QKActionInterval(d), endSize_(size) {}
    bool initWithDurationWithSize(float d, Size size);
    QK_PLAIN_ACTION_COPY(QKSetTextureRect)

    void startWithTarget(Object* target) override;
    void update(float t) override;

    Size endSize() const { return endSize_; }
    Size startSize() const { return startSize_; }
    Point originalPoint() const { return originalPoint_; }
    Point delta() const { return delta_; }

private:
    // How far the rectangle's origin moves over the whole action.
    Point originTravel() const;

    Size endSize_;
    Size startSize_;
    Point originalPoint_;
    Point delta_;
    Point targetanchorPoint_;
    bool isTextureRectRotaded_ = false;
};
