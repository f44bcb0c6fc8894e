/*
 * Draws a tinted quad over the window and moves its strength towards a target in a straight line.
 * The update only adds up time while strength and target differ; the strength itself is worked out
 * in draw, so both have to run for a fade to advance. The fade methods all end in
 * fadeToWithDurationIsFinish, which restarts the clock.
 */
#include "items/framework/HXShading.h"

#include <algorithm>

#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXShading, QKNode);

Ptr<HXShading> HXShading::node() {
    Ptr<HXShading> s = make<HXShading>();
    if (!s->init()) return nullptr;
    return s;
}

HXShading::HXShading() = default;

bool HXShading::init() { return true; }

void HXShading::onEnter() {
    QKNode::onEnter();
    scheduleUpdate();
}

void HXShading::onExit() {
    unscheduleUpdate();
    QKNode::onExit();
}

void HXShading::fadeToWithDurationIsFinish(float target, float duration, bool isFinish) {
    fadeTime_ = duration > 0 ? duration : 0;
    targetFade_ = target;
    timeElapsed_ = 0;
    // Starting from the present strength lets a new fade take over a running one without a jump.
    startFade_ = currentFade_;
    isStopOnFinish_ = isFinish;
}

void HXShading::fadeToWithDurationIsFinishZColor(float target, float duration, bool isFinish, int z, qkColor3B color) {
    reorder(z);
    setColor(color);
    fadeToWithDurationIsFinish(target, duration, isFinish);
}

void HXShading::fadeToColorOpacityDuration(qkColor3B color, uint8_t opacity, float duration) {
    setColor(color);
    fadeToWithDurationIsFinish(opacity, duration, false);
}

void HXShading::reorder(int z) {
    if (static_cast<float>(z) == currentOrder_) return;
    currentOrder_ = static_cast<float>(z);
    if (parent()) parent()->reorderChildZ(this, z);
}

void HXShading::setFade(float fade) { targetFade_ = currentFade_ = fade; }

void HXShading::update(float dt) {
    if (currentFade_ != targetFade_) timeElapsed_ += dt;
}

void HXShading::updateShading() {
    if (currentFade_ == targetFade_) return;
    if (fadeTime_ > timeElapsed_ && fadeTime_ != 0) {
        // From 0 to 200 over 2 s, 0.5 s gives 0 + 0.5 * 200 / 2 = 50.
        currentFade_ = startFade_ + timeElapsed_ * (targetFade_ - startFade_) / fadeTime_;
    } else {
        currentFade_ = targetFade_;
    }
    currentFade_ = std::clamp(currentFade_, 0.0f, 255.0f);
}

void HXShading::draw() {
    // Tested before the strength moves, so the frame that reaches the target is still drawn and
    // only the next one is skipped.
    if (isStopOnFinish_ && currentFade_ == targetFade_) return;
    updateShading();
    const Size win = QKDirector::sharedDirector()->winSize();
    const float c = currentFade_;
    const GLfloat quad[] = {0, 0, 0, win.height, win.width, win.height, win.width, 0};
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    qkApplyBlendType(QKBlendNormal, true);
    // The strength scales the colour as well as the alpha: red 255 at strength 51 gives 0.2 for
    // both.
    glColor4f(color_.r * c / (255.0f * 255.0f), color_.g * c / (255.0f * 255.0f), color_.b * c / (255.0f * 255.0f),
              c / 255.0f);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    qkDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glColor4f(1, 1, 1, 1);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}
