/*
 * Carries one touch through its life: queryTouchPoint decides whether the part may be taken,
 * attachToPoint makes the joint, moveAttachPointTo shifts its target and deattach takes it away.
 * Being held and having a joint are kept as separate states, because the physics world may deliver
 * the joint later than the attach. The delegate hears of the start and the end of each hold.
 */
#include "character/HXGrumboDragablePart.h"

#include <algorithm>
#include <cmath>

#include "character/HXGrumboDragProtocol.h"
#include "character/NewGrumbo.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGrumboTouchesProtocol.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "platform/Log.h"

namespace {
// A drag target kept within reach: a finger far outside the world pulls towards the
// nearest point a little beyond the world's edges.
b2Vec2 clampToWorld(const b2Vec2& p) {
    const float margin = 5.0f;
    // The minimum of 1 keeps the upper bound above the lower one, as std::clamp requires. In a
    // world 20 m wide, a finger at x = 40 pulls towards 25 and one at x = -9 towards -5.
    float w = std::max(HXWorldSize.x, 1.0f), h = std::max(HXWorldSize.y, 1.0f);
    return b2Vec2(std::clamp(p.x, -margin, w + margin), std::clamp(p.y, -margin, h + margin));
}
}  // namespace

Ptr<HXGrumboDragablePart> HXGrumboDragablePart::dragablePartWithPartAndDelegate(b2Body* part,
                                                                                HXGrumboDragProtocol* delegate) {
    auto handle = make<HXGrumboDragablePart>();
    return handle->initWithPartAndDelegate(part, delegate) ? handle : nullptr;
}

HXGrumboDragablePart::~HXGrumboDragablePart() {
    // The joint belongs to the physics world and would go on pulling the part after its handle is
    // gone.
    if (dragJoint_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(dragJoint_);
}

bool HXGrumboDragablePart::initWithPartAndDelegate(b2Body* part, HXGrumboDragProtocol* delegate) {
    part_ = part;
    delegate_ = delegate;
    attached_ = false;
    stretchSources_ = 0;
    return part != nullptr;
}

bool HXGrumboDragablePart::queryTouchPoint(const b2Vec2& point) {
    if (attached_ || !part_ || !point.IsValid()) return false;
    if (!b2BodyTestPoint(part_, point)) return false;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The selected item's controller hears of the touch even when the doll then turns out not to
    // be takeable.
    if (auto* controller = layer ? dynamic_cast<HXGrumboTouchesProtocol*>(layer->selectedItemController()) : nullptr)
        controller->touchesGrumboWithPos(part_, point);
    NewGrumbo* grumbo = NewGrumbo::grumboForPart(part_);
    return grumbo && grumbo->isTakeable();
}

bool HXGrumboDragablePart::removeStretchSource() {
    // The count is unsigned, so taking one from zero would wrap round to a huge number.
    if (stretchSources_ == 0) {
        QKLog("HXGrumboDragablePart: a pull removed that was never added");
        return false;
    }
    --stretchSources_;
    return true;
}

void HXGrumboDragablePart::attachToPoint(const b2Vec2& point) {
    if (dragJoint_ || attached_ || !part_ || !point.IsValid()) return;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!world || !HXGroundBody) return;
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = part_;
    def.collideConnected = false;
    def.target = clampToWorld(point);
    // Scaled by mass, so light and heavy parts follow the finger alike: a part of 2 kg may be
    // pulled with up to 60000.
    def.maxForce = part_->GetMass() * kForcePerMass;
    b2SetFrequencyAndDampingRatio(def, kFrequency, kDampingRatio);
    // Held from now on; the joint arrives at once, or right after the step when the
    // world is busy (and goes again if the finger has let go meanwhile).
    attached_ = true;
    ++stretchSources_;
    // The callback may run after this handle has been deleted, so it holds a weak pointer instead
    // of this.
    WeakPtr<HXGrumboDragablePart> weak(this);
    world->createJoint(def, [weak](b2Joint* made) {
        HXGrumboDragablePart* self = weak.get();
        // Letting go and taking hold again while the world is busy can bring two joints; the first
        // is kept and the second destroyed.
        if (self && self->attached_ && !self->dragJoint_) {
            self->dragJoint_ = static_cast<b2MouseJoint*>(made);
        } else if (made) {
            if (HXPhysicsWorld* w = HXPhysicsWorld::owning(HXWorld)) w->destroyJoint(made);
        }
    });
    part_->SetAwake(true);
    if (delegate_) delegate_->partAttached(this);
}

void HXGrumboDragablePart::moveAttachPointTo(const b2Vec2& point) {
    // Moves made before the joint has arrived are dropped; it starts from the point given to
    // attachToPoint.
    if (!dragJoint_ || !point.IsValid()) return;
    dragJoint_->SetTarget(clampToWorld(point));
}

void HXGrumboDragablePart::deattach() {
    if (attached_ || dragJoint_) {
        if (dragJoint_)
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(dragJoint_);
        dragJoint_ = nullptr;
        // The pull is given back only if the part was still held. attached_ is cleared before the
        // delegate is told, so a nested deattach does nothing.
        bool hadPull = attached_;
        attached_ = false;
        if (hadPull) {
            removeStretchSource();
            if (delegate_) delegate_->partDetached(this);
        }
        return;
    }
    attached_ = false;
}
