// The Christmas antlers: a simple object that puts itself on the doll's head. Near the
// head (within 2 m of a point 0.25 m below its centre) and upright to it (their up
// directions less than 90 degrees apart), two strong springs pull two points of the
// antlers onto two of the head; each spring that closes to 0.8 m becomes a pin, and with
// both pinned they become welds. Worn, they weigh 0.1 and collide with nothing. A grab
// (from up to 8 m) takes them off, and they will not snap back on until they have been 2 m
// or more from the head once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/HXDestructionListenerProtocol.h"
#include "items/framework/HXSimpleObject.h"
#include "packs/holidays/HXWearJoint.h"

class HXAntlers : public HXSimpleObject, public HXDestructionListenerProtocol {
public:
    static constexpr float kPinDistance = 0.8f;
    static constexpr float kRearmDistance = 2.0f;
    static constexpr float kGrabDistance = 8.0f;
    static constexpr float kWornMass = 0.1f;

    HXAntlers();
    ~HXAntlers() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void attachToPoint(const b2Vec2& point) override;
    void setIsObjectTaken(bool taken) override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void objectWillRemoveFromCache() override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    void createWearJoints(b2Body* head);
    void destroyWearJoints();
    void setIsWeared(bool weared);
    void setSmallMass();
    // A link whose joint went with the head (the doll taken away) forgets it.
    void sayGoodByeToJoint(b2Joint* joint) override;

    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool isWeared() const { return isWeared_; }
    bool isWearQuering() const { return isWearQuering_; }
    const std::vector<std::unique_ptr<HXWearJoint>>& wearing() const { return wearing_; }
    std::string className() const override { return "HXAntlers"; }

private:
    b2Body* headOfACharacter() const;
    WeakPtr<HXPhysicsWorld> listenedWorld_;
    bool isWeared_ = false;
    bool isWearQuering_ = true;
    std::vector<std::unique_ptr<HXWearJoint>> wearing_;
};
