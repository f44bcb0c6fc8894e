// The finger lightning: the player draws the path of a strike. While the finger moves a
// spark trail follows it and the path grows in steps of 2.3 m with a slight jitter, no
// turn sharper than 60 degrees; its first step is extended backwards so that the strike
// comes in from beyond the screen's edge. The strike fires when the finger reaches a part
// of the character, when the path has 41 points, or when the finger lifts. A strike that
// ended on the character pays and hurts, pins the caught part and shakes the doll for
// the length of the flash; thunder follows a quarter of a second later. The scene is
// darkened while the item is selected.
#pragma once

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "engine/cppArray.h"
#include "platform/StateDump.h"

class HXLightning;
class QKParticleSystem;

class HXLightningController : public HXGameItemController {
public:
    static constexpr float kStep = 2.3f;        // metres between path points
    static constexpr uint32_t kMaxPoints = 41;
    static constexpr float kTurnCos = 0.49999997f;  // cos 60°

    HXLightningController();
    ~HXLightningController() override;
    bool init() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    // Grows the path one step towards the target (metres); the first step also lays the
    // backward extension.
    void addPoint(const b2Vec2& target);
    b2Vec2 returnPreviousDirection() const;
    void clean();
    void showLightning();
    void stopLightning();
    void startShakeGrumbo();
    void stopShakeGrumbo();
    void applyShakeEffect(float dt);
    void playThunderSound();

    const cppArray<b2Vec2>& path() const { return lVerts_; }
    void setFirstTouchPos(const b2Vec2& p) { firstTouchPos_ = p; }
    bool isLightningActive() const { return isLightningActive_; }
    bool isGrumboCatch() const { return isGrumboCatch_; }
    HXLightning* currentLightning() const { return currentLightning_.get(); }
    b2Joint* grumboJoint() const { return grumboJoint_; }
    std::string className() const override { return "HXLightningController"; }

private:
    void releaseShock();

    Ptr<QKTouch> currentTouch_;
    Ptr<HXLightning> currentLightning_;
    cppArray<b2Vec2> lVerts_{10};
    b2Vec2 firstTouchPos_{0, 0};
    bool isLightningActive_ = false;
    bool isGrumboCatch_ = false;
    b2Body* catchedPart_ = nullptr;
    float shakingRandomizeTime_ = 0;
    b2Vec2 shakeImpulse_{0, 0};
    b2Joint* grumboJoint_ = nullptr;
    Ptr<QKParticleSystem> sys_;
    bool shockHeld_ = false;  // this controller's switch-on of the shock look
    unsigned strikes_ = 0, catches_ = 0;
    StateDumpEntry dump_;
};
