// A living mushroom of the mushrooms game: a stem with a bobbing cap, carried by a mouse
// joint that drifts it to and fro just above the ground and bobs it between 1.3 and 2.3 m.
// Its contacts are all disabled (it pushes nothing); a contact of the doll's still attached
// parts counts as a trample, which the controller may accept. The four kinds differ in
// their pictures, price, vertical rate and whether they turn at the edges.
#pragma once

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "engine/QKSprite.h"
#include "platform/Geometry.h"

class HXMushroomDelegate;


class HXMushroom : public HXGameObject {
public:
    static constexpr int kKind = 33;

    // The pictures and places of a kind (positions in metres; the cap's times the size factor).
    struct Look {
        const char* stem;
        const char* cap;
        Point capAt;
        bool eyes;
        Point leftEye, rightEye;
    };

    // The landing rule shared with the floor: the contact's character part, still attached
    // after `fallCount` misses (arms up to 1, trunk up to 2, head up to 3; legs never).
    static bool isLandingContact(b2Contact* contact, int fallCount);
    static bool isLandingPart(int partIndex, int fallCount);

    HXMushroom();
    ~HXMushroom() override;
    bool init() override;
    virtual void initializePhysics() {}
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    virtual void mushroomTrampled();
    void mushroomWillRemove();

    HXMushroomDelegate* delegate() const { return delegate_; }
    void setDelegate(HXMushroomDelegate* d) { delegate_ = d; }
    int price() const { return price_; }
    void setPrice(int p) { price_ = p; }
    Point mushroomSpeed() const { return mushroomSpeed_; }
    void setMushroomSpeed(Point s) { mushroomSpeed_ = s; }
    bool shouldLeaveScreen() const { return shouldLeaveScreen_; }
    void setShouldLeaveScreen(bool on) { shouldLeaveScreen_ = on; }
    b2MouseJoint* mushroomJoint() const { return mushroomJoint_; }
    QKSprite* stipeSprite() const { return stipeSprite_.get(); }
    QKSprite* mushroomHeadSprite() const { return mushroomHeadSprite_.get(); }
    float sizeFactor() const { return sizeFactor_; }
    // The speed-up while entering: 3 until 2 m inside the screen, else 1.
    static float entryFactor(float x, float step);

    std::string className() const override { return "HXMushroom"; }

protected:
    // The template of the kinds' bodies and sprites.
    void buildWithLook(const Look& look);
    void aimEyes();

    b2MouseJoint* mushroomJoint_ = nullptr;
    Point mushroomSpeed_;
    HXMushroomDelegate* delegate_ = nullptr;  // the controller, which outlives its mushrooms
    Ptr<QKSprite> mushroomHeadSprite_;
    Ptr<QKSprite> stipeSprite_;
    Ptr<QKSprite> leftEyeSprite_, rightEyeSprite_;
    Point leftEyeAt_, rightEyeAt_;
    int price_ = 0;
    bool shouldLeaveScreen_ = false;
    float minX_ = 1, maxX_ = 31, minY_ = 1.3f, maxY_ = 2.3f, jumpHeight_ = 2.5f;
    float sizeFactor_ = 1;
};
