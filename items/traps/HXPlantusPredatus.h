// The carnivorous plant: leaves pop out of the ground by the right edge, a stem grows up
// and a head with two jaws unfolds at its tip. The head bobs and turns its jaws toward
// the doll, opening them when he comes near; a part within reach is seized, the doll is
// shaken with kicks and spits and swallowed part by part (the head last kills him). With
// nothing left the plant dozes while the doll is held off screen; a few seconds later he
// is restored and walks away, and the plant wakes. The head can be dragged by touch.
#pragma once

#include <array>
#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "platform/StateDump.h"

class HXStrokeNode;
class NewGrumbo;
class Notification;
class QKNode;
class QKParticleSystem;
class QKSprite;

// The user data of a bite weld: how the plant knows its joints among a part's joints.
struct HXEatingJointTag {
    const char* tag;
    int zero;
};
extern const HXEatingJointTag kHXEatingJointTag;

class HXPlantusPredatus : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 87;
    static constexpr int kStemSamples = 30;
    static constexpr float kSeizeReach = 5;
    static constexpr float kBiteReach = 2.5f;
    static constexpr float kOpenReach = 12;

    HXPlantusPredatus();
    ~HXPlantusPredatus() override;

    bool init() override;
    void setState(int s) { cState_ = s; }
    void startGrowing();
    void growing(float dt);
    void update(float dt) override;
    void openJaws();
    void closeJaws();
    void reversePlantus();
    b2Body* getNearestGrumboPart() const;
    void eatGrumbo();
    void killGrumbo();
    void applyForcesToGrumbo(float dt);
    void moveGrumboOutOfScreen();
    void reanimateGrumbo();
    void immortalResetGrumbo(Notification* n = nullptr);
    void startJawAnimation();
    void jawsAnimationStopped();
    void moveGrumboToLeftCorner();
    void moveGrumbo(float dt);
    void destroyEatingJointForPart(b2Body* part);
    void playRandomSound(float dt);
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;

    std::string getItemID() const override { return "PlantusPredatus"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    b2Body* headBody() const { return headBody_; }
    bool isSleeping() const { return isSleeping_; }
    void setIsSleeping(bool s) { isSleeping_ = s; }
    int cState() const { return cState_; }
    int growIndex() const { return growIndex_; }
    float growScale() const { return growScale_; }
    bool isStartEating() const { return isStartEating_; }
    bool isEating() const { return isEating_; }
    bool jawsIsOpened() const { return jawsIsOpened_; }
    bool isReverse() const { return isReverse_; }
    bool isIdleAnimationRunning() const { return isIdleAnimationRunning_; }
    bool isJawAnimated() const { return isJawAnimated_; }
    const std::array<bool, 6>& eatenParts() const { return eatenParts_; }
    b2Body* eatingBody() const { return eatingBody_; }
    b2Body* stemBody(int i) const { return bodies_[i]; }
    QKNode* jaws() const;
    HXStrokeNode* caulis() const { return caulis_.get(); }
    unsigned kills() const { return kills_; }
    // "appearing", "growing", "idle", "seizing", "chewing", "asleep", "dragged".
    std::string phase() const;
    void setDragged(bool d) { dragged_ = d; }
    // Marks a part type swallowed (what a bite does; for a doll met part-eaten).
    void setEatenPart(int type, bool eaten) {
        if (type >= 0 && type < 6) eatenParts_[type] = eaten;
    }
    // The number of bite welds on the part.
    static int eatingJoints(b2Body* part);

    std::string className() const override { return "HXPlantusPredatus"; }

private:
    b2Body* makeStemBody(const b2Vec2& at);
    void addDistance(b2Body* a, b2Body* b, const b2Vec2& anchorA, const b2Vec2& anchorB, float hz);
    void addWeld(b2Body* a, b2Body* b, const b2Vec2& anchor);
    void unscheduleSeizure();
    static b2Vec2 home();
    static b2Vec2 sleepPoint();
    NewGrumbo* grumbo() const;

    int cState_ = 0;
    b2Body* headBody_ = nullptr;
    b2Body* eatingBody_ = nullptr;
    Ptr<QKSprite> backBaseLeafs_, frontBaseLeafs_, jawDawnSprite_, jawUpSprite_, headLeafsSprite_;
    Ptr<QKNode> jaws_;
    Ptr<HXStrokeNode> caulis_;
    bool jawsIsOpened_ = false;
    bool isReverse_ = false;
    bool isStartEating_ = false;
    bool isEating_ = false;
    std::array<bool, 6> eatenParts_{};
    bool isJawAnimated_ = false;
    bool isSleeping_ = false;
    bool isIdleAnimationRunning_ = false;
    float idleTime_ = 0;
    b2Vec2 idleVelocity_{0, 1};
    b2Vec2 reverseDir_{0, 0};
    Ptr<QKParticleSystem> zEffect_;
    Ptr<QKParticleSystem> sipSystem_;
    std::array<b2Body*, 5> bodies_{};
    int growIndex_ = 1;
    b2Vec2 kPos_{0, 0};
    float growScale_ = 0.1f;
    b2Body* upJawBody_ = nullptr;
    b2Body* lowJawBody_ = nullptr;
    bool observing_ = false;
    bool dragged_ = false;
    unsigned kills_ = 0;
    StateDumpEntry dump_;
};
