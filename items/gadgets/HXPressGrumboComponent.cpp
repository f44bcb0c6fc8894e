/*
 * Runs one block action per pressed part on that part's fake sprite, moving it by the delegate's
 * clock and speed. Starting a press stores the first distance and rotation in a shared PressState.
 * Each step turns the distance left into scale and rotation, and the step that gets below the
 * press point hands the sprite on to be pinned. A press moves only while the delegate's owner
 * lives, so setPressDelegate has to come first.
 */
#include "items/gadgets/HXPressGrumboComponent.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "damage/HXPressEffect.h"
#include "engine/HXNodeDrawer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionIntervalAdded.h"

// Gives whole degrees from 0 to 179. For -30.5 the cast leaves -30, adding 360 makes 330, and the
// result is 150; the matching base rotation is then -180.5, a multiple of 180 plus the lost
// fraction.
int HXPressGrumboComponent::rotModForRotation(float rotation) {
    int r = static_cast<int>(rotation) % 360;
    if (r < 0) r += 360;
    return r % 180;
}

Point HXPressGrumboComponent::pressPointOfNode(QKNode* tankNode) {
    if (!tankNode) return Point(0, 0);
    return tankNode->convertToWorldSpace(Point(kPressPointX * HXPTMRatio, kPressPointY * HXPTMRatio));
}

HXPressGrumboComponent::~HXPressGrumboComponent() { delegate_ = nullptr; }

// The delegate is a raw pointer that pressDelegate() hands out only while the owner is alive, so
// the owner must not die later than the delegate does.
void HXPressGrumboComponent::setPressDelegate(HXGrumboPressDelegate* delegate, Object* owner) {
    delegate_ = delegate;
    owner_ = owner;
}

namespace {
// One press: what its action keeps from step to step.
struct PressState {
    WeakPtr<QKNode> tankNode;
    // Values of the previous step; the differences from the current ones give the travel of a
    // step.
    float prevTime = 0, prevTankX = 0;
    float baseRotation = 0;
    int rotMod = 0;
    float startDistance = 0;
    // The action can go on stepping after the sprite has arrived; this flag keeps it from being
    // pinned twice.
    bool done = false;
};
}  // namespace

// Does nothing without a doll, a fake sprite for the part or a tank. The damage is dealt as soon
// as the press starts, not when the part is pinned.
void HXPressGrumboComponent::startPressGrumboPartWithTankNode(b2Body* part, QKNode* tankNode) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    HXPressEffect* press = grumbo ? grumbo->pressEffect() : nullptr;
    HXNodeDrawer* fake = press ? press->getSpriteToPressPart(part) : nullptr;
    if (!fake || !tankNode) return;
    auto state = std::make_shared<PressState>();
    state->tankNode = tankNode;
    state->rotMod = rotModForRotation(fake->rotation());
    state->baseRotation = fake->rotation() - static_cast<float>(state->rotMod);
    const Point P = pressPointOfNode(tankNode);
    state->startDistance = (fake->position() - P).length() / HXPTMRatio;
    HXGrumboPressDelegate* d = pressDelegate();
    state->prevTime = d ? d->time() : 0;
    state->prevTankX = tankNode->position().x;
    ++running_;
    // A weak reference, so that a running action does not keep the component alive.
    WeakPtr<HXPressGrumboComponent> weak(this);
    auto step = [weak, state](Object* target, float) {
        HXPressGrumboComponent* self = weak.get();
        auto* f = dynamic_cast<HXNodeDrawer*>(target);
        QKNode* tank = state->tankNode.get();
        HXGrumboPressDelegate* delegate = self ? self->pressDelegate() : nullptr;
        if (state->done || !f || !tank || !delegate) return;  // the tank has gone: the press stands still
        const float tankX = tank->position().x;
        const float now = delegate->time();
        const Point P = pressPointOfNode(tank);
        Point dir = P - f->position();
        const float len = dir.length();
        // A sprite exactly on the point has no direction; this avoids dividing by zero.
        dir = len > 0 ? dir * (1 / len) : Point(0, 0);
        const float travelled = std::fabs(delegate->speed()) * HXPTMRatio * (now - state->prevTime);
        Point at = f->position() + dir * travelled;
        // The tank's shift since the last step moves the sprite to the left whichever way the tank
        // went.
        at.x -= std::fabs(tankX - state->prevTankX);
        f->setPosition(at);
        const float ratio = state->startDistance > 0 ? (at - P).length() / HXPTMRatio / state->startDistance : 0;
        // Arrival is judged by height alone; the sprite is then snapped onto the point.
        if (at.y < P.y) {
            f->setPosition(P);
            f->setScaleY(kFlatScale);
            f->setRotation(state->baseRotation);
            state->done = true;
            // Both are held because pinning calls the delegate, which could otherwise release them
            // in the middle of the step.
            Ptr<HXNodeDrawer> held(f);
            Ptr<HXPressGrumboComponent> keep(self);
            if (self->running_ > 0) --self->running_;
            NewGrumbo* g = NewGrumbo::mainCharacter();
            self->pressedGrumboPartWithJointNode(f, g ? g->pressEffect()->getJointNodeForFakeSprite(f) : nullptr);
            return;
        }
        // Halfway in, the ratio is 0.5 and the scale 0.15 + 0.5 × 0.85 = 0.575.
        f->setScaleY(kFlatScale + ratio * (kFullScale - kFlatScale));
        f->setRotation(state->baseRotation + static_cast<float>(state->rotMod) * ratio);
        state->prevTankX = tankX;
        state->prevTime = now;
    };
    fake->runAction(QKBlockAction::actionWithDurationUpdateActionStartAction(kPressDuration, step, [](Object*, float&) {}).get());
    grumbo->applyDamageFromElementCategory(kPressDamage, "");
}

void HXPressGrumboComponent::pressedGrumboPartWithJointNode(HXNodeDrawer* fake, HXMouseJointNode* jointNode) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo || !jointNode || !jointNode->joint()) return;
    b2Body* part = jointNode->joint()->GetBodyB();
    HXPressEffect* press = grumbo->pressEffect();
    press->pressedGrumboPartWithJointNode(fake, jointNode);
    HXGrumboPressDelegate* d = pressDelegate();
    QKSprite* sprite = grumbo->getSpriteForPart(part);
    if (!d || !sprite) return;
    // Read after the press effect has handled this part, so that the part can be included.
    const unsigned count = press->getPressedPartsCount();
    if (count == 1) d->pressedStartedAtPosition(sprite->position());
    if (count == 6) d->pressedFinishedAtPosition(sprite->position());
}

void HXPressGrumboComponent::reset() {
    NSObjectScheduling::stopAllActions(this);
    NSObjectScheduling::unscheduleAllSelectors(this);
}
