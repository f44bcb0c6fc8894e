// The jointed Uncle Sam of the Independence Day pack: a torso (this object) with five
// pieces hinged to it ("LeftArm", "LeftLeg", "RightArm", "RightLeg", "Head", each a
// simple-object definition with "x", "y", "key" and an optional "JointInfo":
// "bodyA_AchorX", "bodyA_AchorY", "refAngle", "angleDiff" in degrees), the hands tied to
// the head and the legs to each other by ropes. One piece is held at a time: a second
// finger on another piece lets the first go. While any piece is held the figure passes
// through the ground. A limb or the head striking the doll faster than 45 m/s bursts in
// sparks, hurts (6.7) and pays (0.32); the head's pupils follow the doll and its jaw moves
// with the head's motion.
#pragma once

#include <string>
#include <vector>

#include "items/framework/HXSimpleObject.h"
#include "packs/independence/HXINDUncleSamPART.h"

class HXINDUncleSam : public HXSimpleObject {
public:
    ~HXINDUncleSam() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    b2Body* returnPartBodyForKey(const std::string& key) const;
    void setObjectDefinitionName(const std::string& name) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    const std::vector<Ptr<HXINDUncleSamPART>>& partsArray() const { return partsArray_; }
    bool shouldCollide() const { return shouldCollide_; }
    HXGameObject* lastTouchedPart() const { return lastTouchedPart_.get(); }
    std::string className() const override { return "HXINDUncleSam"; }

private:
    void holdOnePiece();
    Ptr<Dictionary> itemDictionary_;
    std::vector<Ptr<HXINDUncleSamPART>> partsArray_;
    bool shouldCollide_ = true;
    WeakPtr<HXSimpleObject> lastTouchedPart_;
};
