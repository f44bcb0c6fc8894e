// The blender: a kitchen blender the player puts on the stage and drags. Its button (an
// invisible menu on the game layer, tag 190) starts a run: with all six parts of the doll
// in the jar the loaded run takes him apart and mixes him for 7 s with swirling spray,
// damage and bucks, then throws the parts out and lets him pull himself together and jump
// away; with the jar empty it only rattles for about 2 s. Swung against the doll it hurts.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "platform/StateDump.h"

class NewGrumbo;
class QKMenu;
class QKNode;
class QKParticleSystem;
class QKSprite;

class HXBlender : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 78;
    static constexpr int kButtonTag = 190;
    static constexpr int kButtonZ = 88;
    static constexpr int kZ = 674;
    static constexpr float kLoadedRadius = 5.3f;  // a part beyond it leaves the jar "empty"
    static constexpr float kKeepRadius = 4.2f;    // a part beyond it is put back during the run
    static constexpr float kHitSpeed = 20;
    static constexpr unsigned kEmitters = 8;

    HXBlender();
    ~HXBlender() override;

    bool initAtPosition(const b2Vec2& position);
    void update(float dt) override;
    void objectWillRemoveFromCache() override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    // ---- the button and the runs ----------------------------------------------
    void fire(Object* sender = nullptr);
    bool doesGrumboIsIntoBlender() const;
    void startWork();
    void startEmptyWork();
    void switchOnButton();
    void pressEmptyBlender();
    void switchOffButton();
    void avaliableButton();
    void playEmptySound();
    void startMixingGrumbo(float dt);
    void shakeBlender(float dt);
    void destroyGrumboJoints();
    void finishEffect();
    void grumboJump();
    void jump();
    void createUpperFixture();
    void destroyUpperFixture();
    void enableBlenderContact();
    void disableBlenderContact();
    void createActionsArray();
    void createEmmiterArray();
    void createPair(float dt);
    void removeEmmiterArray();

    std::string getItemID() const override { return "Blender"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }

    b2MouseJoint* blenderJoint() const { return blenderJoint_; }
    void setBlenderJoint(b2MouseJoint* j) { blenderJoint_ = j; }
    bool buttonPressed() const { return buttonPressed_; }
    void setButtonPressed(bool p) { buttonPressed_ = p; }
    bool buttonAvaliable() const { return buttonAvaliable_; }
    bool blenderIsWorking() const { return blenderIsWorking_; }
    bool grumboIsLoaded() const { return grumboIsLoaded_; }
    bool contactEnable() const { return contactEnable_; }
    unsigned mixingPart() const { return mixingPart_; }
    unsigned pairCount() const { return pairCount_; }
    size_t emitterCount() const { return arrayOfEmmiters_.size(); }
    bool hasUpperFixture() const { return upperFixture_ != nullptr; }
    b2Fixture* insideFixture() const { return insideFixture_; }
    QKNode* menuButton() const;
    // "idle", "loaded", "empty" or "release"; and the run's mixing steps.
    std::string run() const;
    unsigned mixingSteps() const { return mixingSteps_; }
    // The emitter paths: start points and the points they move through, in points.
    static std::vector<std::vector<Point>> emitterPaths(float scale);

    std::string className() const override { return "HXBlender"; }

private:
    b2Fixture* boxFixture(float hx, float hy, const b2Vec2& centre, float angle);
    void partImpulse(b2Body* part, const b2Vec2& impulse) const;
    NewGrumbo* doll() const;

    b2MouseJoint* blenderJoint_ = nullptr;
    Ptr<QKSprite> buttonActiveSprite_;
    Ptr<QKSprite> mainSprite_;
    Ptr<QKSprite> etalonSprite_;
    b2Fixture* upperFixture_ = nullptr;
    b2Fixture* insideFixture_ = nullptr;
    b2Fixture* leftFixture_ = nullptr;
    b2Fixture* rightFixture_ = nullptr;
    b2Vec2 startPosition_{0, 0};
    WeakPtr<NewGrumbo> mainGrumbo_;  // the stage's doll at creation
    WeakPtr<QKMenu> menuButton_;
    float soundTime_ = 0;
    float damage_ = 27;
    float money_ = 1.32f;
    float blitzPoints_ = 1.5f;
    bool grumboIsLoaded_ = false;
    bool buttonAvaliable_ = true;
    bool buttonPressed_ = false;
    bool blenderIsWorking_ = false;
    bool menuAdded_ = false;
    bool shakeDirection_ = false;
    bool contactEnable_ = true;
    bool emptyRun_ = false;
    unsigned mixingPart_ = 1;
    unsigned mixingSteps_ = 0;
    std::vector<Ptr<QKParticleSystem>> arrayOfEmmiters_;
    std::vector<std::vector<Point>> actionsArray_;
    unsigned pairCount_ = 0;
    StateDumpEntry dump_;
};
