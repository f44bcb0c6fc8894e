#include "items/framework/HXShading.h"

#include <algorithm>

#include "engine/QKColorLayer.h"

Ptr<HXShading> HXShading::node() {
    Ptr<HXShading> s = make<HXShading>();
    if (!s->init()) return nullptr;
    return s;
}

HXShading::HXShading() = default;

bool HXShading::init() {
    layer_ = QKColorLayer::layerWithColor(qkColor4B{0, 0, 0, 0});
    addChild(layer_.get());
    return true;
}

void HXShading::onEnter() {
    QKNode::onEnter();
    scheduleUpdate();
}

void HXShading::onExit() {
    unscheduleUpdate();
    QKNode::onExit();
}

void HXShading::fadeToColorOpacityDuration(qkColor3B color, uint8_t opacity, float duration) {
    fromColor_ = color_;
    fromOpacity_ = opacity_;
    toColor_ = color;
    toOpacity_ = opacity;
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    if (duration_ == 0) update(0);
}

void HXShading::update(float dt) {
    if (elapsed_ >= duration_ && color_ == toColor_ && opacity_ == toOpacity_) return;
    elapsed_ += dt;
    const float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t + 0.5f); };
    color_ = qkColor3B{mix(fromColor_.r, toColor_.r), mix(fromColor_.g, toColor_.g), mix(fromColor_.b, toColor_.b)};
    opacity_ = fromOpacity_ + (toOpacity_ - fromOpacity_) * t;
    layer_->setColor(color_);
    layer_->setOpacity(opacity());
    layer_->setVisible(opacity_ > 0.5f);
}
