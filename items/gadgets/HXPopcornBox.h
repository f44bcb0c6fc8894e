// The popcorn box: a paper parcel of popcorn drawn as a 12 × 8 vertex mesh. Two seconds
// after it is placed it starts popping: with a pop sound a random point of the paper bulges
// out, pulling its neighbours part of the way, and the parcel jumps towards that point (or,
// near a side of the screen, is pushed towards the middle); the first twenty pops also grow
// the picture and the box. When no point is left to pop it bursts like any explosive and
// throws out popped popcorn (`HXPopcorn`) and unpopped seeds (`HXPopcornSeed`).
//
// Definition keys besides the explosive object's: "PopcornComponent" and
// "PopcornSeedComponent" (emission definitions). The picture is always "Popcorn_PARCEL.png".
#pragma once

#include <string>
#include <vector>

#include "engine/QKWiredSprite.h"
#include "engine/cppArray.h"
#include "items/framework/HXExplosiveObject.h"
#include "platform/StateDump.h"

class HXPopcornBox : public HXExplosiveObject {
public:
    static constexpr unsigned kColumns = 12, kRows = 8, kVertices = kColumns * kRows;
    static constexpr int kGrowingPops = 20;
    static constexpr float kQuietTime = 2.0f;
    static constexpr float kPopImpulse = 3000, kEdgePushImpulse = 5000, kBurstImpulse = 5500;
    static constexpr float kEdgeMargin = 5;       // metres from a side of the world
    static constexpr float kMaxSpin = 10;         // rad/s before a pop brakes the spin
    static constexpr float kNeighbourRadius = 25;  // points times the content scale
    static const char* const kFrameName;
    // The pop sounds both the box and the seeds draw from.
    static const std::vector<std::string>& popSounds();
    static const std::string& randomPopSound();

    ~HXPopcornBox() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setObjectDefinitionName(const std::string& name) override;
    std::string className() const override { return "HXPopcornBox"; }

    void changeBoxForm();
    void setRandomExplosion();
    void scaleSpriteAndFixture();
    void applyImpulseToPointOfExplosionByNumberVertex(unsigned j);
    void updateFinishVertex();
    void explode() override;
    void explosionAction() override;

    // ---- state, for the dump and tests ------------------------------------------------
    QKWiredSprite* wiredSprite() const { return wiredSprite_.get(); }
    HXEmissionComponent* popcornComponent() const { return popcornComponent_.get(); }
    HXEmissionComponent* popcornSeedComponent() const { return popcornSeedComponent_.get(); }
    int explosionCount() const { return explosionCount_; }
    const cppArray<int>& chooseWithoutRepit() const { return chooseWithoutRepit_; }
    const std::vector<qkVertex3F>& startVertex() const { return startVertex_; }
    const std::vector<qkVertex3F>& finishVertex() const { return finishVertex_; }
    const std::vector<float>& curScaleForVertex() const { return curScaleForVertex_; }
    const std::string& lastPopSound() const { return lastPopSound_; }
    float scaleStepX() const { return scaleStepX_; }
    float scaleStepY() const { return scaleStepY_; }
    float scaleStepBodyX() const { return scaleStepBodyX_; }
    float scaleStepBodyY() const { return scaleStepBodyY_; }
    // Width and height (m) of the body's first box; (0, 0) without one.
    b2Vec2 boxSize() const;

private:
    void moveVertexToScale(unsigned i, float scale);

    Ptr<QKWiredSprite> wiredSprite_;
    Ptr<HXEmissionComponent> popcornComponent_, popcornSeedComponent_;
    float scaleStepX_ = 1.0320083f, scaleStepY_ = 1.0562512f;
    float scaleStepBodyX_ = 1.0405965f, scaleStepBodyY_ = 1.0650411f;
    int explosionCount_ = 0;
    cppArray<int> chooseWithoutRepit_{kVertices};
    std::vector<qkVertex3F> startVertex_, finishVertex_;
    std::vector<float> curScaleForVertex_;
    std::string lastPopSound_;
    StateDumpEntry dump_;
};
