// Fish slapping: the character stands welded at the left; the player swings a big fish on
// one finger and slaps it. A slap faster than 1000 breaks the welds and knocks it away
// off the screen; it falls back from above, lands and is welded again. The counter shows
// the last knock-away speed, a gauge the swing; strong slaps (3000 and more) pay. Quitting
// reports the best slap.
#pragma once

#include <array>

#include "engine/QKTouch.h"
#include "minigames/HXMiniGameController.h"
#include "minigames/HXSpankFishDelegate.h"
#include "minigames/HXSpankMenuDelegate.h"

class HXSpankFish;
class HXSpankMenu;
class NewGrumbo;
class QKLabelAtlas;
class QKMenu;
class QKSprite;
class b2Joint;
class b2MouseJoint;

// One sample of the holding touch.
struct FishTimepoint {
    Point location;
    float pathLength = 0;  // horizontal move since the previous sample, signed (points)
    double time = 0;       // seconds on the game's clock
};

class HXSpankGameController : public HXMiniGameController, public HXSpankFishDelegate, public HXSpankMenuDelegate {
public:
    static constexpr float kKnockAwaySpeed = 1000, kPayingSpeed = 3000, kFullGaugeSpeed = 6000;
    static constexpr int kPay = 7;
    static constexpr const char* kBoard = "QLMWXFishSlapping";

    HXSpankGameController();
    ~HXSpankGameController() override;
    bool init() override;
    std::string className() const override { return "HXSpankGameController"; }

    void pause(Object* sender) override;
    void pauseInstant(Object* sender) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void update(float dt) override;
    void updateSpeed(float dt = 0);
    float calculateSpeed() const;
    void grumboLanded(float dt = 0);
    void createLegJoints();
    void destroyLegMoveJoints();
    void grumboSlapedWithSpeed(float speed) override;
    void closeGame() override;
    void resumeGame() override;
    void menuHideActionStopped() override;
    void reportScore();

    // The needle's angle (degrees) for a swing speed, and the time its turn takes from an angle.
    static float needleAngleFor(float speed);
    static float needleTurnTime(float speed, float fromAngle);
    // The landing rule: the torso's angle (radians) stands upright or upside down.
    static bool isLandedAngle(float angle);
    // The swing speed of samples: the fish's turn rate (rad/s) and the samples' path over
    // the oldest one's age.
    static float swingSpeed(const std::array<FishTimepoint, 5>& points, float angularVelocity, double now);

    HXSpankFish* spankFish() const { return spankFish_.get(); }
    HXSpankMenu* spankMenu() const { return spankMenu_.get(); }
    QKSprite* powerArrow() const { return powerArrow_.get(); }
    QKLabelAtlas* speedLabel() const { return speedLabel_.get(); }
    QKMenu* pauseMenu() const { return menu_.get(); }
    float currentSpeed() const { return currentSpeed_; }
    float slapSpeed() const { return slapSpeed_; }
    int bestSpeed() const { return bestSpeed_; }
    int score() const { return score_; }
    bool isWelded() const { return leftMoveJoint_ || rightMoveJoint_; }
    bool isGrumboFlyingToFloor() const { return isGrumboFlyingToFloor_; }
    bool isCollisionWithGrumboEnabled() const { return isCollisionWithGrumboEnabled_; }
    unsigned knockAways() const { return knockAways_; }
    void addToDump(nlohmann::json& section) const override;

private:
    void releaseFish();
    void resetSamples(Point p);
    void moveCharacterToStart();
    bool isLive(b2Joint* joint) const;

    WeakPtr<QKTouch> spankTouch_;
    Point previosFishPoint_;
    Ptr<HXSpankFish> spankFish_;
    Ptr<HXSpankMenu> spankMenu_;
    b2MouseJoint* fishJoint_ = nullptr;
    Ptr<QKLabelAtlas> speedLabel_;
    std::array<FishTimepoint, 5> points_{};
    float currentSpeed_ = 0;
    NewGrumbo* grumbo_ = nullptr;  // the game's character, which outlives the game
    Ptr<QKMenu> menu_;
    Ptr<QKSprite> powerArrow_;
    Ptr<QKSprite> musculeArm_;
    bool needToDestroyGrumboLegJoints_ = false;
    bool isCollisionWithGrumboEnabled_ = false;
    float slapSpeed_ = 0;
    int score_ = 0;
    int bestSpeed_ = 0;
    bool isGrumboFlyingToFloor_ = false;
    b2Joint* leftMoveJoint_ = nullptr;
    b2Joint* rightMoveJoint_ = nullptr;
    unsigned knockAways_ = 0;
};
