// The meat grinder: a big hand-cranked mincer rides in from the left and stands with its
// hopper open at the top. When the character's trunk drops into the hopper the grinder
// seizes it: the parts go into the hopper, tied to a column inside, and walls close it at
// both sides. Turning the crank grinds: the column sinks, every full turn pays and hurts,
// seven strands of mince are pushed out and fall, and the character goes part by part.
// After 24 turns the grinder resets and the character comes back 5 s later.
#pragma once

#include <array>
#include <map>
#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/HXNodeDrawer.h"
#include "engine/QKSprite.h"
#include "items/traps/HXMincer.h"
#include "items/traps/HXRotatingPolyhedron.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXMeatGrinder : public HXGameObject, public HXGameObjectProtocolDefault, public HXDecorItemProtocol {
public:
    enum State { kWaiting = 0, kGrinding = 1, kArriving = 2, kLeaving = 3 };
    static constexpr float kFullHalfHeight = 6.2f;
    static constexpr float kPayPerTurn = 2.6f;
    static constexpr float kDamagePerTurn = 5;
    static constexpr float kBodyGone = 2880, kAllGone = 5760, kReset = 8640;
    static constexpr unsigned kStrands = 7;

    HXMeatGrinder();
    ~HXMeatGrinder() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string getItemID() const override { return "MeatGrinder"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override;
    void update(float dt) override;

    void setLenghtHandleAddAngle(float degrees);
    void moveMinceWithAngleShouldCreateNewMince(float degrees, bool create);
    void createMinceByIndex(unsigned i);
    void startGrumboCrying();
    void stopGrumboCrying();
    HXRotatingPolyhedron* screwBolt() const { return screwBolt_.get(); }
    void setScrewBolt(HXRotatingPolyhedron* s) { screwBolt_ = s; }

    void appear();
    void appearFinished();
    void hide();
    void hideFinished();
    void playMoveSound();
    void setBodyPositionAndAnge();
    void setGrumboInMeatGrinder();
    void createCaptureJointByIndexWithPart(unsigned i, b2Body* part);
    void removeCaptureJoints();
    void createBoards();
    void removeBoards();
    void resetSubstrateBody();
    void hideGrumbo();
    void resetGrumboPositionAndScreenState();
    void resetGrumboParams();
    void setOutOfScreenState(bool out);
    void setGrumboPartVisible(b2Body* part, bool visible);
    void playPainSound();
    void setOldHeadScale();
    void forceImmortalityWakeUp();

    int state() const { return currentState_; }
    float turnCount() const { return turnCount_; }
    unsigned turnCountForMoney() const { return turnCountfForMoney_; }
    float turnCountInverse() const { return turnCountInverse_; }
    float substrateShapeHY() const { return substrateShapeHY_; }
    b2Body* substrateBody() const { return substrateBody_; }
    size_t strandCount() const { return minces_.size(); }
    QKSprite* grinderSprite() const { return meatGrinderSprite_.get(); }
    const std::map<unsigned, Ptr<HXMincer>>& strands() const { return minces_; }
    // The column's box half height now (its first vertex).
    float columnHalfHeight() const;
    // The hopper's capture rectangle, in points.
    static Rect captureRect();

private:
    void seize();
    void seizeLate();
    void grindingProgress(float dt);
    nlohmann::json dumpState() const;

    float oldHeadScale_ = 1;
    float grindingTimer_ = 0.15f;
    float substrateShapeHY_ = kFullHalfHeight;
    float turnCount_ = 0;
    unsigned turnCountfForMoney_ = 0;
    float turnCountInverse_ = 0;
    bool needDeatBlood_ = true;
    bool needCreateJointWithBody_ = true;
    int currentState_ = kArriving;
    Ptr<QKSprite> meatGrinderSprite_;
    Ptr<HXNodeDrawer> meatGrinderDrawer_;
    b2Body* substrateBody_ = nullptr;
    WeakPtr<NewGrumbo> grumbo_;
    std::array<b2Body*, 6> grumboParts_{};  // head, body, left arm, right arm, left leg, right leg
    std::array<b2Joint*, 4> captureJoints_{};
    std::map<unsigned, Ptr<HXMincer>> minces_;
    std::vector<Ptr<HXMincer>> fading_;
    b2Body* boardLeft_ = nullptr;
    b2Body* boardRight_ = nullptr;
    Ptr<HXRotatingPolyhedron> screwBolt_;
    bool scheduled_ = false;
    bool outOfScreen_ = false;
    float paid_ = 0;
    float damage_ = 0;
    StateDumpEntry dump_;
};
