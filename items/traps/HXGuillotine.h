// The guillotine: a tall frame slides in from the left, pulls the character's six parts
// into place (head in the lunette, arms and legs spread), drops the upper lunette on the
// neck and waits. The player drags or flicks the blade down; past the mark it cuts the
// head off, pays, throws head and trunk and knocks the character out. The blade is then
// winched up, the lunette opens, and once the character wakes it is caught again.
//
// The flick's speed is measured on the game's clock, the time the finger actually took.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/HXNodeDrawer.h"
#include "engine/QKSprite.h"
#include "items/framework/HXVerletNode.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXGuillotine : public HXGameObject,
                     public HXGameObjectProtocolDefault,
                     public HXDecorItemProtocol,
                     public HXDragableItemProtocol {
public:
    enum State { kCreated = 0, kArriving, kCatching, kLocking, kArmed, kCut, kRestoring, kReloaded, kLeaving };
    static constexpr float kBladeTop = 0.75f;     // of the base's height
    static constexpr float kBladeBottom = 0.366f;
    static constexpr float kCutMark = 0.375f;
    static constexpr float kFlickWindow = 0.1f;   // seconds between the last move and the release
    static constexpr float kPay = 42;

    HXGuillotine();
    ~HXGuillotine() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initGraphics();
    void appear();
    void appearFinished();
    void hide();
    void hideFinished();
    void initGrumboPos();
    void update(float dt) override;

    void attractGrumbo();
    bool attractGrumboPartToPointWithPowerInRadius(b2Body* part, const b2Vec2& target, float power, float radius);
    void checkForJoint();
    void closeHeadUp();
    void closed();
    void openHeadUp();
    void openBlade();
    void setRestoredState();
    void reload();
    void behead();
    void setGrumboHeadRestitutionTo(float r);
    void setRotationFixedForPart(bool fixed, b2Body* part);
    void unfixParts();
    void startCryingPeriodicly();
    void cryTick(float dt);
    void startOrStopCrying();
    void saidBadChoise();
    void playDropSound() { playDropSoundWithVolume(1.0f); }
    void playDropSoundHalf() { playDropSoundWithVolume(0.5f); }
    void playDropSoundWithVolume(float volume);
    void removeJoints();

    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;

    void objectWillRemoveFromCache() override;
    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    // The blade's speed (points per second) a release gives after a last move of dy
    // points that took `elapsed` seconds, released `sinceMove` seconds after it.
    static float releaseSpeed(float dy, float elapsed, float sinceMove);

    int state() const { return cState_; }
    QKSprite* mainSprite() const { return mainSprite_.get(); }
    QKSprite* blade() const { return blade_.get(); }
    float bladeSpeed() const { return bladeSpeed_; }
    // The blade's height as a share of the base's height.
    float bladeShare() const;
    int holdJointsCount() const;

private:
    float h() const;
    float w() const;
    static double gameNow();
    void clampBlade(float y);
    nlohmann::json dumpState() const;

    std::string itemID_;
    int cState_ = kCreated;
    Ptr<QKSprite> mainSprite_, blade_, headUp_, wheel_;
    QKSprite* headSprite_ = nullptr;
    WeakPtr<NewGrumbo> grumbo_;
    std::array<b2Body*, 6> grumboParts_{};
    std::array<b2Joint*, 6> holdJoints_{};
    std::array<b2Vec2, 6> grumboPartPos_{};
    bool skipFirstTouch_ = false;
    Point lastPos_, currentPos_;
    double startTime_ = 0;   // game-clock seconds of the last move
    float elapsed_ = 1;
    float bladeSpeed_ = 0;
    Ptr<HXVerletNode> verletRope_;
    std::vector<Ptr<QKNode>> drawers_;
    float bladePosY_ = 0;
    bool taken_ = false;
    bool idleRaised_ = false;
    bool scheduled_ = false;
    int cuts_ = 0;
    StateDumpEntry dump_;
};
