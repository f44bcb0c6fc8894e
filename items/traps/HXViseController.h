// The vise: the controller is the whole machine. Two screen-high jaws stand at the field's
// left and right edges; a crank rises from the bottom edge and every degree it is turned
// moves both jaws 0.003 m toward (or away from) the middle. The doll's trunk and head are
// squeezed flatter along the screen's x as the gap closes (the trunk below 3.364 m, the head
// below 3.08125 m, or 4.31375 m with the big head), its mood follows the gap, and below
// 2.28125 m it bursts: 8 bucks, knocked out for 15 s, hidden below the stage, six bones flying
// apart. Opening past 8 m, or clearing the screen, brings it back.
//
// The squeeze: each of the two sprites is carried by an invisible sprite that the body moves
// and turns; under it an upright node is scaled along x, and the doll's sprite under that is
// turned with the body again.
#pragma once

#include <vector>

#include "core/HXGameItemController.h"
#include "character/HXGrumboActionRunning.h"
#include "economy/progression/HXPowerUpImmortalityFlag.h"
#include "engine/QKSprite.h"
#include "platform/StateDump.h"

class HXBonesVise;
class HXViseHandler;
class NewGrumbo;

class HXViseController : public HXGameItemController {
public:
    static constexpr float kShiftPerDegree = 0.003f;    // m of each jaw per crank degree
    static constexpr float kBurstGap = 2.28125f;        // m: below it the doll bursts
    static constexpr float kRestoreGap = 8.0f;          // m: above it a burst doll comes back
    static constexpr float kClampGap = 0.1f;            // m: below it the jaws overlap and stay
    static constexpr float kBodySqueezeGap = 3.364f;
    static constexpr float kHeadSqueezeGap = 3.08125f;
    static constexpr float kBigHeadSqueezeGap = 4.31375f;
    static constexpr float kSadGap = 5.046f, kCalmGap = 15.138f;
    static constexpr float kKnockOut = 15.0f;
    static constexpr float kMoney = 8.0f;
    static constexpr float kExperience = 2.0f;
    static constexpr float kCrankReach = 5.0f;          // m (in points: times the ratio)
    static constexpr float kSoundHold = 0.1f;           // s the crank sound lasts past a move

    ~HXViseController() override;
    bool init() override;
    void update(float dt) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;

    // Degrees of a point (points) around the crank's handle; folds every 180 degrees.
    float calculateRelativeAngleForPos(Point p) const;
    // The crank turned by delta degrees: the jaws move, the doll bursts or comes back.
    void turnCrank(float delta);
    void explodeGrumbo();
    void initSkelet();
    void reset(float dt = 0);

    // The gap between the jaws' inner faces (m).
    float gap() const;
    bool isGrumboExploded() const { return isGrumboExploded_; }
    const std::vector<Ptr<HXBonesVise>>& bones() const { return bones_; }
    b2Body* leftVisePart() const { return leftVisePart_; }
    b2Body* rightVisePart() const { return rightVisePart_; }
    QKSprite* testNode() const { return testNode_.get(); }
    QKSprite* headTestNode() const { return headTestNode_.get(); }
    HXViseHandler* handler() const { return handler_.get(); }
    // The jaws' pictures; each carries its screw's seven segments.
    QKSprite* leftSprite() const { return leftSprite_.get(); }
    QKSprite* rightSprite() const { return rightSprite_.get(); }
    unsigned bursts() const { return bursts_; }
    // The face mood of a gap (m): 0 below 5.046, 1 below 15.138, else 2.
    static int moodForGap(float g);
    // The squeeze along x of a gap (m) under a threshold: g / threshold, 1 from it up.
    static float squeezeForGap(float g, float threshold) { return g < threshold ? g / threshold : 1.0f; }

private:
    b2Body* makeJaw(bool left);
    void setJawsX(float leftX, float rightX);
    void borrowSprite(b2Body* part, QKSprite* sprite, const char* frameName, Ptr<QKSprite>& carrier,
                      Ptr<QKSprite>& squeeze);
    void giveBackSprite(b2Body* part, QKSprite* sprite, Ptr<QKSprite>& carrier, Ptr<QKSprite>& squeeze, float scale);
    void removeBones();
    nlohmann::json dumpJson() const;

    b2Body* leftVisePart_ = nullptr;
    b2Body* rightVisePart_ = nullptr;
    Ptr<QKSprite> preTestNode_, testNode_, headPreTestNode_, headTestNode_;
    Ptr<QKSprite> rightSprite_, leftSprite_;
    Ptr<QKSprite> bodySprite_, headSprite_;
    Ptr<HXViseHandler> handler_;
    Ptr<QKTouch> handleTouch_;
    Point previosLocation_;
    bool isGrumboExploded_ = false;
    bool resetScheduled_ = false;
    float moveSoundTimer_ = kSoundHold;
    bool soundPlaying_ = false;
    unsigned bursts_ = 0;
    std::vector<Ptr<HXBonesVise>> bones_;
    Ptr<HXGrumboActionRunning> runningAction_;
    HXPowerUpImmortalityFlag immortalityFlag_;
    StateDumpEntry dumpEntry_;
};
