// The jack-o-lantern of the Halloween pack: an explosive pumpkin (every key of the
// explosive's definition) with its back half drawn behind the doll's layer and a fire
// burning inside it (HXJackOLanternFireSystem from "FX_fire_JackOLatern.plist", kept on
// the body 0.3 m below its centre). The fire goes out at once when the pumpkin explodes.
#pragma once

#include "items/framework/HXExplosiveObject.h"
#include "packs/halloween/HXJackOLanternFireSystem.h"

class HXJackOLantern : public HXExplosiveObject {
public:
    static constexpr const char* kBackFrame = "Jack`o`Lantern_back.png";
    static constexpr const char* kFireFile = "FX_fire_JackOLatern.plist";
    static constexpr int kLayerZ = 400;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void explode() override;

    HXJackOLanternFireSystem* fireEmitter() const { return fireEmitter_.get(); }
    QKSprite* backSprite() const { return back_.get(); }
    std::string className() const override { return "HXJackOLantern"; }

private:
    Ptr<HXJackOLanternFireSystem> fireEmitter_;
    Ptr<QKSprite> back_;
};
