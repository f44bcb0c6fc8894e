// The sniper rifle: a scope over the play field that shows the scene under it two times
// larger, aimed by tilting the device (or by a finger, the crosshair staying a little
// above it), and a fire button in the top right corner that fires at most twice a
// second. A shot flies up into the crosshair and, 0.17 s later, acts where it arrives:
// 200 damage and 15 bucks and a hole on a part of the character, an explosion of an
// explosive, or a hole in the background.
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "engine/QKMenu.h"
#include "items/weapons/HXBulletSprite.h"
#include "items/weapons/HXLensDrawer.h"

class HXBarrettController : public HXGameItemController {
public:
    static constexpr int kBulletZ = 840;
    static constexpr int kAimZ = 870;
    static constexpr int kMenuZ = 880;
    static constexpr int kDrawerZ = 1000;
    static constexpr int kMenuTag = 188;
    static constexpr int kLeavingMenuTag = 199;
    static constexpr float kFireInterval = 0.5f;
    static constexpr float kDamage = 200.0f;
    static constexpr float kMoney = 15.0f;

    HXBarrettController();
    ~HXBarrettController() override;

    bool init() override;
    void initAim();
    void initFireButton();
    void setAimPosition(Point p);
    void fire(Object* sender = nullptr);
    void createHole(HXBulletSprite* bullet);
    void hilzDrop();
    void update(float dt) override;
    void moveToTarget(float dt);

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override {}
    void controllerWillChangedTo(const std::string* itemID) override;

    // One step of the tilt filter: the smoothed (x, y) from a sample and the last value.
    static b2Vec2 filteredTilt(b2Vec2 previous, b2Vec2 sample, int groundSide);
    // The crosshair's place for a smoothed tilt (points), clamped to the stage.
    static Point aimPointForTilt(b2Vec2 tilt);

    QKNode* aim() const { return aim_.get(); }
    QKMenu* menu() const { return menu_.get(); }
    HXLensDrawer* lensDrawer() const { return lensDrawer_.get(); }
    const std::vector<Ptr<HXBulletSprite>>& bullets() const { return bullets_; }
    Point target() const { return target_; }
    bool isMoveByTouch() const { return isMoveByTouch_; }
    bool isHoldingByTouch() const { return isHoldingByTouch_; }
    bool isAnimating() const { return isAnimating_; }
    Rect untouchRect() const { return untouchRect_; }
    b2Vec2 tilt() const { return prevAcceleration_; }
    unsigned shotsFired() const { return shotsFired_; }
    unsigned holesOnGround() const { return holesOnGround_; }
    unsigned holesOnBody() const { return holesOnBody_; }

private:
    Ptr<HXLensDrawer> lensDrawer_;
    WeakPtr<QKTouch> currentTouch_;
    bool isMoveByTouch_ = false;
    bool isHoldingByTouch_ = false;
    WeakPtr<QKMenu> menu_;
    Rect untouchRect_;
    Ptr<QKNode> aim_;
    Point target_;
    Ptr<QKSprite> aimPart1_, aimPart2_;
    float damage_ = kDamage;
    float money_ = kMoney;
    double lastShootTime_ = 0;
    double now_ = 0;
    std::vector<Ptr<HXBulletSprite>> bullets_;
    b2Vec2 prevAcceleration_{0, 0};
    b2Vec2 newAcceleration_{0, 0};
    bool isAnimating_ = false;
    Point accelOffset_;
    unsigned shotsFired_ = 0;
    unsigned holesOnGround_ = 0;
    unsigned holesOnBody_ = 0;
};
