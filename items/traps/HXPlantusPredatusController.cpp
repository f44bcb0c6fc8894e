/*
 * Turns touches into a carnivorous plant and a drag on its head. A touch that finds no live plant
 * creates one and hands it to the shared registry; only a weak reference stays here, so each use
 * locks it first. A touch on the head ties it to the finger with a mouse joint, held in touchMap_
 * until the finger lifts, comes too near the foot point or the plant goes.
 */
#include "items/traps/HXPlantusPredatusController.h"

#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXPlantusPredatus.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPlantusPredatusController, HXGameItemController);

const b2Vec2 HXPlantusPredatusController::kFootPoint(25, 3);

HXPlantusPredatusController::HXPlantusPredatusController() = default;

HXPlantusPredatusController::~HXPlantusPredatusController() { removePlantus(); }

bool HXPlantusPredatusController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    touchMap_.clear();
    return true;
}

void HXPlantusPredatusController::removePlantus() {
    Ptr<HXPlantusPredatus> plant = plantusPredatus_.lock();
    // Joints go before the plant, because Box2D frees a body's joints along with the body and the
    // pointers in the map would then dangle.
    for (auto& [touch, joint] : touchMap_)
        if (plant && joint && HXWorld && plant->headBody()) HXWorld->DestroyJoint(joint);
    touchMap_.clear();
    if (plant)
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
            registry->removeObjectAnimated(plant.get(), false);
    plantusPredatus_ = nullptr;
}

void HXPlantusPredatusController::gameDidResetObjects() {
    // The registry has destroyed the plant and, with its head, the joints.
    plantusPredatus_ = nullptr;
    touchMap_.clear();
}

void HXPlantusPredatusController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        const Point at = HXGameLayer::touchLocation(t.get());
        const b2Vec2 p(at.x / HXPTMRatio, at.y / HXPTMRatio);
        Ptr<HXPlantusPredatus> plant = plantusPredatus_.lock();
        if (!plant) {
            plant = make<HXPlantusPredatus>();
            // A plant that fails to init is never registered or remembered, so the next touch
            // tries again.
            if (!plant->init()) continue;
            plant->setObjectDefinitionName(itemName());
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(plant.get());
            plantusPredatus_ = plant;
        }
        b2Body* head = plant->headBody();
        // The map must be empty, so one finger at most holds the head.
        if (!touchMap_.empty() || !head || plant->cState() == 1 || !b2BodyTestPoint(head, p) || !HXWorld || !HXGroundBody) continue;
        // A mouse joint can pull only a dynamic body.
        head->SetType(b2_dynamicBody);
        b2MouseJointDef def;
        def.bodyA = HXGroundBody;
        def.bodyB = head;
        def.target = p;
        // Scaling by mass caps the pull at the same acceleration for any head: mass 2 gives a
        // limit of 10000.
        def.maxForce = 5000 * head->GetMass();
        def.collideConnected = false;
        b2SetFrequencyAndDampingRatio(def, 30, 0.7f);
        touchMap_[t.get()] = static_cast<b2MouseJoint*>(HXWorld->CreateJoint(&def));
        plant->setDragged(true);
        if (plant->isSleeping()) plant->startJawAnimation();
    }
}

void HXPlantusPredatusController::letGo(QKTouch* touch) {
    // Touches that hold nothing stop here, so callers may pass any touch.
    auto it = touchMap_.find(touch);
    if (it == touchMap_.end()) return;
    Ptr<HXPlantusPredatus> plant = plantusPredatus_.lock();
    if (plant && plant->headBody() && HXWorld) HXWorld->DestroyJoint(it->second);
    touchMap_.erase(it);
    if (plant) plant->reversePlantus();
}

void HXPlantusPredatusController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        auto it = touchMap_.find(t.get());
        if (it == touchMap_.end()) continue;
        const Point at = HXGameLayer::touchLocation(t.get());
        const b2Vec2 p(at.x / HXPTMRatio, at.y / HXPTMRatio);
        // A finger at (28, 7) is offset (3, 4) from the foot, a distance of 5. At exactly
        // kFootReach the head is already released, and a new touch is needed to grab it again.
        if ((p - kFootPoint).Length() > kFootReach)
            it->second->SetTarget(p);
        else
            letGo(t.get());
    }
}

void HXPlantusPredatusController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& t : touches) letGo(t.get());
}
