// The fishing rod: an invisible handle under the finger and a hook hanging 6 m below it on
// a line. A hook striking a part at 50 m/s or more hooks it ("FishingRodJoint") and the doll
// is hauled about; a handle that touches a static body, or is let go near an edge, is planted
// (static) and the hooked doll hangs from it until the hook tears out (pull in (15000, 25000)).
#pragma once

#include "items/gadgets/HXFingerLine.h"

class QKSprite;
class HXFishingRod;

class HXFishRodDestroyDelegate {
public:
    virtual ~HXFishRodDestroyDelegate() = default;
    virtual void destroyCurrentRod(HXFishingRod* rod) = 0;
};

class HXFishingRod : public HXFingerLine {
public:
    static constexpr float kHookDrop = 6, kHookSpeed = 50;
    static constexpr float kPullLow = 15000, kPullHigh = 25000;
    static constexpr float kLowestHook = 1;  // m: a hook below it removes the rod
    static constexpr int kKind = 25, kSpriteZ = 300, kLineZ = 200;

    HXFishingRod() : HXFingerLine("FishingRodJoint") {}
    ~HXFishingRod() override;
    bool initWithPos(const b2Vec2& p);

    void handleBeginContact(b2Contact* contact) override;
    void update(float dt) override;
    void destroyJoint();
    void checkRodRemoving();
    void objectWillRemoveFromCache() override;

    b2Body* rodBody() const { return objBody_; }
    b2Body* hookBody() const { return flungBody(); }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    void setMouseJoint(b2MouseJoint* j) { mouseJoint_ = j; }
    bool isPlanted() const { return objBody_ && objBody_->GetType() == b2_staticBody; }
    bool needToSetRodStatic() const { return needToSetRodStatic_; }
    b2Body* collidedGrumboPart() const { return collidedGrumboPart_; }
    void setDelegate(HXFishRodDestroyDelegate* d, Object* owner) {
        delegate_ = d;
        delegateOwner_ = owner;
    }
    // True when a handle centred at p (metres) lies near an edge of the world.
    static bool isNearEdge(const b2Vec2& p);
    void dumpInto(nlohmann::json& j) const override;
    std::string getItemID() const override { return "FishingRod"; }
    std::string className() const override { return "HXFishingRod"; }

private:
    b2MouseJoint* mouseJoint_ = nullptr;
    b2Body* collidedGrumboPart_ = nullptr;
    b2Body* stretched_ = nullptr;     // the hooked part with our stretch source
    WeakPtr<NewGrumbo> hooked_;
    bool needToSetRodStatic_ = false;
    HXFishRodDestroyDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateOwner_;
    Ptr<QKSprite> hookSprite_;
};
