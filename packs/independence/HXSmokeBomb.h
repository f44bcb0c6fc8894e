// The Independence Day smoke bomb: two seconds after it is made it bursts with a bang and pours
// out coloured smoke that follows it as it rolls; when the smoke has run out the bomb fades in
// 1 s and goes. Every colour shares "SmokeBombBLACK.plist"; the definition's
// "particleSystemTexture" names the smoke's image (a missing image keeps the file's own
// texture, with one log line). Bombs of different colours have different texture names.
#pragma once

#include <string>

#include "items/framework/HXSimpleObject.h"

class QKParticleSystem;

class HXSmokeBomb : public HXSimpleObject {
public:
    static constexpr const char* kSmokeFile = "SmokeBombBLACK.plist";
    static constexpr float kFuse = 2.0f;
    static constexpr int kSmokeZ = 1000;

    ~HXSmokeBomb() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void startSmoke(float dt);
    void updatePosition(float dt);
    void removeBomb(float dt);
    void objectWillRemoveFromCache() override;

    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    const std::string& smokeTextureName() const { return smokeTextureName_; }
    void setSmokeTextureName(std::string v) { smokeTextureName_ = std::move(v); }
    QKParticleSystem* smokeBombSystem() const { return smokeBombSystem_.get(); }
    bool smokeStarted() const { return smokeStarted_; }
    bool smokeEnded() const { return smokeEnded_; }

    std::string className() const override { return "HXSmokeBomb"; }

private:
    std::string smokeTextureName_;
    Ptr<QKParticleSystem> smokeBombSystem_;
    bool smokeStarted_ = false, smokeEnded_ = false;
};
