/*
 * Carries a firework from touch to weld or throw through touchMap_, whose records hold the
 * firework weakly along with the point where the drag began. Moves only place the sprite until
 * snap() finds a free part; then the firework gets its physics and its weld and the record goes,
 * so the end of that touch does nothing more. A touch that ends with its record still there sets
 * up the physics itself and throws. The two notification handlers drop records whose firework
 * vanished in between.
 */
#include "packs/independence/HXINDSuperFireworkController.h"

#include <cmath>
#include <numbers>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXINDSuperFireworkController, HXGameItemController);

bool HXINDSuperFireworkController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
        // The cast gives null for a child of another class under this tag, and then a new button
        // is made.
        button_ = dynamic_cast<HXINDSuperFireworksButton*>(layer->getChildByTag(HXINDSuperFireworksButton::kTag));
        if (!button_) button_ = HXINDSuperFireworksButton::button();
    }
    return true;
}

// The angle is clockwise, as sprites turn: a point right of the torso gives 0, one straight above
// gives 3π/2 (270 degrees). A body turns the other way, so touchesEnded() negates it.
float HXINDSuperFireworkController::getAngleFromPoint(const b2Vec2& p) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    const b2Vec2 torso = g && g->body() ? g->body()->GetPosition() : b2Vec2(0, 0);
    return std::numbers::pi_v<float> - std::atan2(torso.y - p.y, torso.x - p.x);
}

float HXINDSuperFireworkController::getAngleForPartFromPoint(const b2Body* part, const b2Vec2& p) {
    return part ? std::atan2(p.y - part->GetPosition().y, p.x - part->GetPosition().x) : 0;
}

// The order of the list decides, not the distance: with a free left leg 2.9 m away and the head
// 0.5 m away, the left leg is returned.
b2Body* HXINDSuperFireworkController::getNearestGrumboPartFromPositionInRadius(const b2Vec2& p, float radius) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return nullptr;
    for (b2Body* part : {g->leftLeg(), g->leftArm(), g->rightArm(), g->rightLeg(), g->head()})
        if (part && (part->GetPosition() - p).Length() <= radius && !HXINDSuperFirework::doesExistFireworkOnBody(part))
            return part;
    return nullptr;
}

Ptr<HXINDSuperFirework> HXINDSuperFireworkController::newFirework(const b2Vec2& at) {
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    return factory ? ptr_cast<HXINDSuperFirework>(factory->createNewObjectInPosition(itemName(), at)) : nullptr;
}

// On false the firework is untouched, so the caller may still throw it. The physics comes before
// the weld, which needs a body on both sides.
bool HXINDSuperFireworkController::snap(HXINDSuperFirework* firework, const b2Vec2& m) {
    b2Body* part = getNearestGrumboPartFromPositionInRadius(m, kSnapRadius);
    if (!part || !firework) return false;
    firework->initPhysicsWithPositionAngle(m, getAngleForPartFromPoint(part, m));
    firework->makeJointWithBody(part);
    return true;
}

void HXINDSuperFireworkController::touchesGrumboWithPos(b2Body*, const b2Vec2& p) {
    // Checked before anything is created, so that no firework is left over without a part to sit
    // on.
    if (!getNearestGrumboPartFromPositionInRadius(p, kSnapRadius)) return;
    if (Ptr<HXINDSuperFirework> f = newFirework(p)) snap(f.get(), p);
}

void HXINDSuperFireworkController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        const Point p = HXGameLayer::touchLocation(touch.get());
        const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
        Ptr<HXINDSuperFirework> f = newFirework(m);
        if (f && f->sprite()) {
            f->sprite()->setRotation(getAngleFromPoint(m) * 57.29578f);
            f->sprite()->setPosition(p);
        }
        touchMap_[touch.get()] = Record{f, m};
        // The map's keys are raw pointers; holding the touch keeps its address from being reused
        // while the record exists.
        heldTouches_.push_back(touch);
    }
}

void HXINDSuperFireworkController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        auto it = touchMap_.find(touch.get());
        if (it == touchMap_.end()) continue;
        Ptr<HXINDSuperFirework> f = it->second.firework.lock();
        if (!f) continue;
        const Point p = HXGameLayer::touchLocation(touch.get());
        const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
        if (f->sprite()) {
            f->sprite()->setRotation(getAngleFromPoint(m) * 57.29578f);
            f->sprite()->setPosition(p);
        }
        // The iterator is dead after the erase, so this must stay the last use of it in the pass.
        if (snap(f.get(), m)) touchMap_.erase(it);
    }
}

void HXINDSuperFireworkController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        auto it = touchMap_.find(touch.get());
        if (it == touchMap_.end()) continue;
        if (Ptr<HXINDSuperFirework> f = it->second.firework.lock()) {
            const Point p = HXGameLayer::touchLocation(touch.get());
            const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
            if (!snap(f.get(), m)) {
                f->initPhysicsWithPositionAngle(m, -getAngleFromPoint(m));
                if (b2Body* body = f->objBody()) {
                    // The whole drag counts, not its last move: from (2, 1) to (6, 1) gives 12 m/s
                    // to the right.
                    body->SetLinearVelocity(3 * (m - it->second.start));
                    body->SetAwake(true);
                }
                f->setCurrentState(2);
            }
        }
        touchMap_.erase(it);
    }
    // Also lets go of touches whose firework had already snapped on during a move.
    std::erase_if(heldTouches_, [&](const Ptr<QKTouch>& t) { return !touchMap_.count(t.get()); });
}

void HXINDSuperFireworkController::objectDidSuicide(Notification* n) {
    Object* gone = n ? n->object().object() : nullptr;
    for (auto it = touchMap_.begin(); it != touchMap_.end(); ++it)
        if (it->second.firework.lock().get() == gone) {
            touchMap_.erase(it);
            return;
        }
}

void HXINDSuperFireworkController::gameObjectDidDealloc(Notification*) {
    // Takes out one expired record per call; the erase ends the loop because it invalidates the
    // iterator.
    for (auto it = touchMap_.begin(); it != touchMap_.end(); ++it)
        if (!it->second.firework.lock()) {
            touchMap_.erase(it);
            return;
        }
}
