/*
 * Turns touches into the life of one disco ball: the first touch high enough hangs it, a later one
 * grabs its top with a mouse joint, moves drag the joint's target, and lifting the finger destroys
 * the joint and lets the ball fall. One finger is tracked at a time through a weak pointer. The
 * joint pointer is kept in the ball, whose whoosh timer reads it, so it is nulled wherever the
 * joint is destroyed.
 */
#include "items/gadgets/HXDiscoBallController.h"

#include "core/HXGameScene.h"
#include "core/b2Additions.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDiscoBallController, HXGameItemController);

HXDiscoBallController::~HXDiscoBallController() {
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(1.0f, 0.3f);
    removeDiscoBall();
}

bool HXDiscoBallController::init() {
    if (!HXGameItemController::init()) return false;
    currentObject_ = nullptr;
    // The room darkens as soon as the controller starts, before any ball hangs; the destructor
    // brightens it again.
    if (HXGameScene* scene = HXGameScene::sharedGameScene()) scene->changeBackgroundBrightnessToWithDuration(0.6f, 1.2f);
    return true;
}

void HXDiscoBallController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_.get() || touches.empty()) return;
    QKTouch* touch = touches.front().get();
    const Point t = QKDirector::sharedDirector()->convertToGL(touch->locationInView());
    const float ptm = HXPTMRatio;
    if (!currentObject_) {
        if (t.y / ptm < kHangHeight) return;
        auto ball = make<HXDiscoBall>();
        // Only the touch's x is used: the ball hangs from the world's top edge whatever the height
        // of the touch.
        if (!ball->initWithBodyPosition(Point(t.x, ptm * HXWorldSize.y))) return;
        currentObject_ = ball;
        // A static top holds the chain up. This touch is not remembered, so dragging the same
        // finger moves nothing; a new touch must grab the ball.
        ball->firstCircle()->SetType(b2_staticBody);
        return;
    }
    b2Body* top = currentObject_->firstCircle();
    if (!top) return;
    const Point at(top->GetPosition().x * ptm, top->GetPosition().y * ptm);
    if ((t - at).length() < kGrabReach && HXGroundBody && HXWorld && !currentObject_->joint()) {
        // The top must be dynamic before the joint is made: a static body's mass is 0, and
        // maxForce would be 0 with it.
        top->SetType(b2_dynamicBody);
        // Moved under the finger first, because the mouse joint grips the body at the point where
        // the target lies, here its centre.
        top->SetTransform(b2Vec2(t.x / ptm, t.y / ptm), top->GetAngle());
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = top;
        def.target = b2Vec2(t.x / ptm, t.y / ptm);
        def.maxForce = top->GetMass() * 15000;
        b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
        currentObject_->setJoint(static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def)));
    }
    top->SetLinearDamping(10.5f);
    currentObject_->setIsMaceFreed(false);
    currentTouch_ = touch;
}

void HXDiscoBallController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* held = currentTouch_.get();
    if (!held || !currentObject_ || !currentObject_->joint()) return;
    for (const auto& t : touches)
        if (t.get() == held) {
            const Point p = QKDirector::sharedDirector()->convertToGL(held->locationInView());
            currentObject_->joint()->SetTarget(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio));
        }
}

void HXDiscoBallController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* held = currentTouch_.get();
    if (!held) return;
    // Another finger lifting must not drop the ball.
    bool contains = false;
    for (const auto& t : touches) contains = contains || t.get() == held;
    if (!contains) return;
    if (currentObject_) {
        if (b2MouseJoint* j = currentObject_->joint()) {
            if (HXWorld) HXWorld->DestroyJoint(j);
            currentObject_->setJoint(nullptr);
        }
        if (b2Body* top = currentObject_->firstCircle()) top->SetLinearDamping(0);
        currentObject_->setIsMaceFreed(true);
    }
    currentTouch_ = nullptr;
}

// The joint goes first, while its bodies still exist, since Box2D destroys a body's joints with it
// and the pointer would dangle. Without a ball nothing happens, so a reset followed by the
// destructor is fine.
void HXDiscoBallController::removeDiscoBall() {
    if (!currentObject_) return;
    if (b2MouseJoint* j = currentObject_->joint()) {
        if (HXWorld) HXWorld->DestroyJoint(j);
        currentObject_->setJoint(nullptr);
    }
    currentObject_->destroyObj();
    currentObject_ = nullptr;
}
