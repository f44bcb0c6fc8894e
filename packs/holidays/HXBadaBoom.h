// The bada-boom: a big firework bomb that stands at the centre of the stage. Any new touch
// offered to the draggable objects lights it (it is never dragged): it shakes harder and
// harder for 1.5 s to a whistle, swells, explodes in grenade fire and smoke (harmless) and
// launches four rockets, spread across the width, that burst red and green in turn with a
// real explosion each. Definition keys besides the simple object's: "RocketsEmitted"
// (rocket frame name -> emission thrown out at its burst) and "EmittedOnExplosionObjects"
// (thrown out when the bomb explodes); both may be absent.
#pragma once

#include <vector>

#include "engine/QKSprite.h"
#include "items/framework/HXEmissionComponent.h"
#include "items/framework/HXSimpleObject.h"
#include "platform/Geometry.h"

extern const qkColor4F HXBadaBoomRocketColors[2];

class HXBadaBoomFireWorkRocket : public QKSprite {
public:
    static constexpr int kFlightTag = 42;
    static constexpr float kFlightTime = 0.4f;
    static constexpr const char* kTailFile = "SparklerTail.plist";
    ~HXBadaBoomFireWorkRocket() override;
    void shoot();
    void explode();

    Point explosivePosition() const { return explosivePosition_; }
    void setExplosivePosition(Point p) { explosivePosition_ = p; }
    int numberOfColor() const { return numberOfColor_; }
    void setNumberOfColor(int c) { numberOfColor_ = c; }
    unsigned gradeLevel() const { return gradeLevel_; }
    void setGradeLevel(unsigned l) { gradeLevel_ = l; }
    HXEmissionComponent* emittedObjectsComponent() const { return emittedObjectsComponent_.get(); }
    void setEmittedObjectsComponent(Ptr<HXEmissionComponent> c) { emittedObjectsComponent_ = std::move(c); }
    QKParticleSystem* sparkleSystem() const { return sparkleSystem_.get(); }
    const std::string& frameName() const { return frameName_; }
    void setFrameName(std::string n) { frameName_ = std::move(n); }
    bool hasBurst() const { return burst_; }
    // The explosions that rockets' bursts made so far (the dump and tests).
    static unsigned burstsSoFar();

private:
    Point explosivePosition_;
    int numberOfColor_ = 0;
    unsigned gradeLevel_ = 0;
    Ptr<QKParticleSystem> sparkleSystem_;
    Ptr<HXEmissionComponent> emittedObjectsComponent_;
    std::string frameName_;
    bool burst_ = false;
};

class HXBadaBoom : public HXSimpleObject {
public:
    static constexpr int kRocketCount = 4;
    static constexpr int kRocketZ = 400;
    static constexpr float kFuseTime = 1.5f;
    static constexpr float kShakeGrowth = 0.35f;
    static constexpr const char* kWhistleLoop = "firework_whistle_loop_1.wav";
    static constexpr const char* kBombSound = "Classic_bomb.wav";
    static const std::vector<std::string>& rocketFrameNames();

    ~HXBadaBoom() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void objectWillRemoveFromCache() override;
    void touchBegan();
    void startShow();
    void startShaking();
    void shakeSelector(float dt);
    void stopShaking();
    void explode();
    void explosionAction();
    void loadRocket();

    bool isRocketStart() const { return isRocketStart_; }
    bool isShowRunnig() const { return isShowRunnig_; }
    float shakeAmplitude() const { return shakeAmplitude_; }
    const std::vector<Ptr<HXBadaBoomFireWorkRocket>>& rockets() const { return rockets_; }
    HXEmissionComponent* emittedOnExplosionObjectsComponent() const { return emittedOnExplosionObjectsComponent_.get(); }
    QKSprite* container() const { return container_.get(); }
    std::string phase() const;

    std::string className() const override { return "HXBadaBoom"; }

private:
    bool isRocketStart_ = false;
    bool isShowRunnig_ = false;
    float shakeAmplitude_ = 0;
    std::vector<Ptr<HXBadaBoomFireWorkRocket>> rockets_;
    Ptr<Dictionary> components_;
    Ptr<HXEmissionComponent> emittedOnExplosionObjectsComponent_;
    Ptr<QKSprite> container_;
};

// Stops the node's running action tagged 42 and runs this one with that tag: a node runs at
// most one such action at a time.
void QKNodeRunInAction(QKNode* node, QKAction* action);
