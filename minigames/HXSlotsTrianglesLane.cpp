/*
 * Stacks two batch layers, the triangles and additive lights above them, and flashes the lights
 * from a loop on the lane. The loop starts a round every 3 s, the round queues one delayed call
 * per light, and each call runs a fade on its light. The delays belong to the lane and the fades
 * to the lights, so stopping has to deal with both.
 */
#include "minigames/HXSlotsTrianglesLane.h"

#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"

namespace {
// Gives null when the frame or its texture is absent; init then leaves that layer out.
Ptr<QKSpriteBatchNode> batchFor(const char* frame, unsigned capacity) {
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    return f && f->texture() ? QKSpriteBatchNode::batchNodeWithTextureCapacity(f->texture(), capacity) : nullptr;
}
}  // namespace

Ptr<HXSlotsTrianglesLane> HXSlotsTrianglesLane::node() {
    auto l = make<HXSlotsTrianglesLane>();
    return l->init() ? l : Ptr<HXSlotsTrianglesLane>();
}

bool HXSlotsTrianglesLane::init() {
    const float s = qkContentScaleFactor();
    trianglesBatchNode_ = batchFor("GrumboSlots_LED.png", kLights);
    lightsBatchNode_ = batchFor("GrumboSlots_LED-light.png", kLights);
    if (trianglesBatchNode_) addChildZ(trianglesBatchNode_.get(), 0);
    if (lightsBatchNode_) {
        lightsBatchNode_->setBlendType(QKBlendAdditive);
        addChildZ(lightsBatchNode_.get(), 1);
    }
    // Goes from top to bottom, at 34, 17, 0, -17 and -34 times the scale, so index 0 of
    // trianglesLights_ is the top light and a round runs downwards.
    for (int n = 2; n >= -2; --n) {
        const Point at(0, 17 * s * static_cast<float>(n));
        if (trianglesBatchNode_)
            if (Ptr<QKSprite> t = QKSprite::spriteWithSpriteFrameName("GrumboSlots_LED.png")) {
                t->setPosition(at);
                trianglesBatchNode_->addChild(t.get());
            }
        if (lightsBatchNode_)
            if (Ptr<QKSprite> l = QKSprite::spriteWithSpriteFrameName("GrumboSlots_LED-light.png")) {
                l->setPosition(at);
                l->setOpacity(0);
                lightsBatchNode_->addChild(l.get());
                trianglesLights_.push_back(l);
            }
    }
    startAnimation();
    return true;
}

void HXSlotsTrianglesLane::startAnimation() {
    // Clears an earlier loop and its queued flashes, so starting twice does not double the rounds.
    stopAllActions();
    animating_ = true;
    WeakPtr<HXSlotsTrianglesLane> weak(this);
    Ptr<QKFiniteTimeAction> pass = QKSequence::actions({
        QKCallBlock::actionWithBlock([weak] { if (Ptr<HXSlotsTrianglesLane> l = weak.lock()) l->runCicleAnimationForBulbs(); }).get(),
        QKDelayTime::actionWithDuration(3).get()});
    runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(pass.get())).get());
}

// Light k waits 0.1 * k seconds. The fifth starts at 0.4 s and, with a flash of 0.45 s, is dark at
// 0.85 s, long before the next round.
void HXSlotsTrianglesLane::runCicleAnimationForBulbs() {
    WeakPtr<HXSlotsTrianglesLane> weak(this);
    // The pending flashes are the lane's own actions, so stopping the lane cancels them.
    for (unsigned k = 0; k < trianglesLights_.size(); ++k)
        runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.1f * static_cast<float>(k)).get(),
                                       QKCallBlock::actionWithBlock([weak, k] {
                                           if (Ptr<HXSlotsTrianglesLane> l = weak.lock()) l->runAnimationForBulbWithNumber(k);
                                       }).get()}).get());
}

void HXSlotsTrianglesLane::runAnimationForBulbWithNumber(unsigned index) {
    if (index >= trianglesLights_.size()) return;
    QKSprite* light = trianglesLights_[index].get();
    light->stopAllActions();
    light->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.05f, 255).get(),
                                          QKDelayTime::actionWithDuration(0.05f).get(),
                                          QKFadeTo::actionWithDurationOpacity(0.15f, 110).get(),
                                          QKFadeTo::actionWithDurationOpacity(0.2f, 0).get()}).get());
}

void HXSlotsTrianglesLane::stopAnimation() {
    stopAllActions();
    animating_ = false;
    for (auto& light : trianglesLights_) {
        // A flash that has already begun is the light's own action and outlives the lane's stop
        // above, so it is ended here. The short fade then keeps the light from staying half lit.
        light->stopAllActions();
        light->runAction(QKFadeTo::actionWithDurationOpacity(0.05f, 0).get());
    }
}
