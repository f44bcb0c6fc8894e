#include "engine/QKSetTextureRect.h"

#include "engine/QKSprite.h"

bool QKSetTextureRect::initWithDurationWithSize(float d, Size size) {
    if (!initWithDuration(d)) return false;
    endSize_ = size;
    return true;
}

Point QKSetTextureRect::originTravel() const {
    const Point a = targetanchorPoint_;
    // A turned frame lies with the picture's x along the texture's y and its y along the
    // texture's x; the texture's y runs down while the picture's runs up.
    if (isTextureRectRotaded_) return Point(a.y * delta_.y, a.x * delta_.x);
    return Point(a.x * delta_.x, (1 - a.y) * delta_.y);
}

void QKSetTextureRect::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<QKSprite*>(target);
    if (!sprite) return;
    const Rect& r = sprite->textureRect();
    startSize_ = r.size;
    delta_ = Point(endSize_.width - startSize_.width, endSize_.height - startSize_.height);
    isTextureRectRotaded_ = sprite->textureRectRotated();
    targetanchorPoint_ = sprite->anchorPoint();
    const Point e = originTravel();
    originalPoint_ = Point(r.origin.x + e.x, r.origin.y + e.y);
}

void QKSetTextureRect::update(float t) {
    auto* sprite = dynamic_cast<QKSprite*>(target_);
    if (!sprite) return;
    const Point e = originTravel();
    sprite->setTextureRect(Rect(originalPoint_.x - t * e.x, originalPoint_.y - t * e.y,
                                startSize_.width + t * delta_.x, startSize_.height + t * delta_.y));
}
