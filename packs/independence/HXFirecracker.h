// The firecracker string of the Independence Day pack: a pin where the finger touched, a
// string of links hanging from it on ropes with a pair of firecrackers (HXPetard) hinged to
// each link but the last, and a fuse drawn along the string. The string unrolls from a curl
// above the pin; 3 s later the fuse is lit at the bottom, burns 1.6 s, and the firecrackers
// explode one every 0.2 s from the bottom up, each pair's spent link dropped. Then the pin
// fades and the string goes. Nothing of it collides: only the explosions act. The
// firecrackers are the string's own (not in the registry, whose limits count objects).
//
// Definition keys besides the object's: "Petard0", "Petard1" (explosive definitions of the
// two kinds of firecracker, picked at even odds; a missing one falls back to the other).
#pragma once

#include <string>
#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "core/HXSparklerParticleSystem.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/framework/HXStrokeNode.h"
#include "packs/independence/HXPetard.h"

class HXFirecracker : public HXGameObject, public HXDecorItemProtocol, public HXGameObjectProtocolDefault {
public:
    static constexpr int kKind = 114;
    static constexpr unsigned kMaxElements = 14;
    static constexpr int kWickLength = 20;            // ticks of 0.08 s
    static constexpr float kWickTick = 0.08f;
    static constexpr float kExplodeTick = 0.2f;
    static constexpr float kLightDelay = 3.0f;

    HXFirecracker();
    ~HXFirecracker() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initPhysics(const b2Vec2& position);
    void update(float dt) override;
    void startExplotions();
    void flameWick(float dt);
    void explode(float dt);
    void setObjectDefinitionName(const std::string& name) override;
    void gradeLevelDidSet();
    void setGradeLevel(unsigned level) {
        gradeLevel_ = level;
        gradeLevelDidSet();
    }
    std::string getItemID() const override { return "Firecracker"; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    void objectWillRemoveFromCache() override;

    // The number of firecrackers a string hung at this height gets (even, at most 14).
    static unsigned elementsCountForHeight(float y);

    unsigned elementsCount() const { return elementsCount_; }
    const std::vector<Ptr<HXPetard>>& petards() const { return petards_; }
    const std::vector<b2Body*>& proxyBodies() const { return proxyBodies_; }
    size_t liveLinksCount() const;
    bool isFitilStartBurning() const { return isFitilStartBurning_; }
    int wickLength() const { return wickLength_; }
    float flameWickVelocity() const { return flameWickVelocity_; }
    unsigned explosions() const { return explosions_; }
    HXStrokeNode* fitil() const { return fitil_.get(); }
    QKParticleSystem* flameWickSystem() const { return flameWick_.get(); }
    std::string className() const override { return "HXFirecracker"; }

private:
    b2Body* makeLink(const b2Vec2& at, bool last);
    Ptr<QKSprite> pinSprite_;
    Ptr<QKParticleSystem> flameWick_;
    Ptr<HXStrokeNode> fitil_;
    Ptr<HXSparklerParticleSystem> sparklerSystem_;
    std::vector<Ptr<HXPetard>> petards_;
    std::vector<Ptr<HXPetard>> spent_;  // exploding: their blast is still to run
    std::vector<b2Body*> proxyBodies_;
    unsigned elementsCount_ = 0;
    int wickLength_ = kWickLength;
    float time_ = 0;
    bool isFitilStartBurning_ = false;
    float flameWickVelocity_ = 1.5f;
    unsigned gradeLevel_ = 0;
    unsigned explosions_ = 0;
};
