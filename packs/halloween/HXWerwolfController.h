// The werewolf item: a tap raises a full moon with two light cones; the doll walks to the
// middle of the stage, wolves howl, mouse joints lift him into a fixed pose where he
// convulses, and his legs, then his arms and trunk, then his head change to the
// "Werewolf" look, each with a white flash or thunder; a large flare ends the show and he
// falls back as a werewolf. Then taps do nothing until the game resets or the item is
// picked again. A knocked-out doll, or one already a werewolf, is left alone. Another
// item or a reset ends the show at once; a show cut off before the head changed puts the
// doll's own look back.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "platform/StateDump.h"

class HXMouseJointNode;
class NewGrumbo;
class QKParticleSystem;
class QKSprite;

class HXWerwolfController : public HXGameItemController {
public:
    enum State { kReady = 0, kRising = 1, kLifting = 2, kConverting = 3, kEnded = 4 };
    struct Pose {
        b2Vec2 offset;
        float angle;
    };
    static const Pose kPose[6];
    static constexpr const char* kLookKey = "Werewolf";

    HXWerwolfController();
    ~HXWerwolfController() override;

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;

    void start();
    void initConversionSystems();
    void showMoon();
    void startFrontLightAddAnimation();
    void moveGrumboToCenter(float dt);
    void startAnimationFinished();
    void startWolvesHowl();
    void createGrumboMouseJoints();
    void startGrumboConversion();
    void updateConvulsions(float dt);
    void correctAnglesForGrumboParts(float dt);
    void switchLegs();
    void switchBodyAndArms();
    void switchHead();
    void removeLegsEmitters();
    void removeArmsAndBodyEmitters();
    void meltGrumboPartWithGrumbo(b2Body* part, NewGrumbo* grumbo);
    void playFlareEffect();
    void endConversion();
    void destroyGrumboJoints();
    void reset();

    // Whether a doll whose trunk is at x has arrived in the middle (0.45 W to 0.55 W).
    static bool isArrivedAt(float x);

    int currentState() const { return currentState_; }
    bool isStartAnimationFinished() const { return isStartAnimationFinished_; }
    bool isGrumboMovedToScrenCenter() const { return isGrumboMovedToScrenCenter_; }
    bool isConversionCompleted() const { return isConversionCompleted_; }
    QKSprite* moon() const { return moon_.get(); }
    size_t liftJointsCount() const { return liftJoints_.size(); }
    const std::vector<Ptr<QKParticleSystem>>& conversionSystems() const { return conversionSystems_; }
    QKNode* driftNode() const { return driftNode_.get(); }
    const std::vector<Ptr<HXMouseJointNode>>& jointNodes() const { return grumboLiftJointsNodes_; }
    unsigned howls() const { return howls_; }
    std::string className() const override { return "HXWerwolfController"; }

private:
    NewGrumbo* grumbo() const { return grumbo_.get(); }
    void switchPart(const char* symbolicName);
    void pulsePart(b2Body* part);
    void jerkNode(size_t index, float dx0, float dx1, float dy0, float dy1);
    void howl(int n);

    WeakPtr<NewGrumbo> grumbo_;
    int currentState_ = kReady;
    std::vector<b2Body*> grumboParts_;
    std::vector<Ptr<QKParticleSystem>> conversionSystems_;
    std::vector<b2MouseJoint*> liftJoints_;
    std::vector<Ptr<HXMouseJointNode>> grumboLiftJointsNodes_;
    Ptr<QKNode> driftNode_;
    Ptr<QKSprite> moon_, backLight_, frontLight_, frontLightAdd_;
    bool isStartAnimationFinished_ = false;
    bool isGrumboMovedToScrenCenter_ = false;
    bool isConversionCompleted_ = false;
    unsigned howls_ = 0;
    StateDumpEntry dump_;
};
