// A strip of adhesive tape: it starts where a finger touched down and stretches and turns
// after it; laid when the finger lifts, it welds every part of every doll whose centre lies
// under it (widened by the part's radius) rigidly to the ground where it is. A strip that
// covers no part goes behind the doll and stays as decoration. The registry keeps three
// strips; only a newer strip pops one. Dump section "sticky".
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "items/gadgets/HXAdhesiveSprite.h"
#include "items/gadgets/HXJointDelegate.h"

struct JointUserData;

class HXAdhesiveTape : public HXGameObject,
                       public HXDecorItemProtocol,
                       public HXJointDelegate,
                       public HXDestructionListenerProtocol {
public:
    static constexpr const char* kItemID = "AdhesiveTape";
    static constexpr const char* kImage = "Adhesive_Tape_Atlas.png";
    static constexpr int kPulledZ = 510, kBehindZ = 300;

    // The texture rectangles of the tape and of its end for a content scale.
    static Rect bodyTexRect(float contentScale);
    static Rect edgeTexRect(float contentScale);

    ~HXAdhesiveTape() override;
    bool initWithStartLoaction(Point start);
    void moveLocation(Point p);
    void endLocation(Point p);
    // The length change since the last read (points); the read resets it.
    float passedLength();
    Point curLocation() const { return curLocation_; }
    void jontWillBeDestroyed(b2Joint* joint) override;
    void sayGoodByeToJoint(b2Joint* joint) override;
    void objectWillRemoveFromCache() override;

    std::string getItemID() const override { return kItemID; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool shouldRemoveOnOverload(const std::string& itemID) override { return itemID == kItemID; }
    bool physicsPosition(b2Vec2& out) const override;

    HXAdhesiveSprite* sprite() const { return sprite_.get(); }
    size_t jointsCount() const { return tapeJoints_.size(); }
    bool laid() const { return laid_; }
    std::string className() const override { return "HXAdhesiveTape"; }

private:
    void forgetJointAt(size_t i);
    Ptr<HXAdhesiveSprite> sprite_;
    std::vector<b2Joint*> tapeJoints_;
    std::vector<JointUserData*> records_;  // owned, one per joint, in the same order
    float passedLength_ = 0;
    Point curLocation_;
    bool laid_ = false;
    bool listening_ = false;
};
