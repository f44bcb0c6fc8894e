// The deadly skull of the Halloween pack: biting jaws (HXBitingObject, every key of its
// definition) that carry a burning eye, a particle system kept on the top jaw without
// turning with it. When the skull goes the eye stops and leaves once its flames are out.
#pragma once

#include "engine/QKParticleSystem.h"
#include "items/creatures/HXBitingObject.h"

class HXDeadlySkull : public HXBitingObject {
public:
    static constexpr const char* kEyeFile = "FX_DeadlySkull_0.plist";

    HXDeadlySkull() = default;
    ~HXDeadlySkull() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    // Where the eye stands on the top jaw (its own points) for a jaw of that size.
    static Point eyePositionForJawSize(Size jaw);

    QKParticleSystem* eyeSystem() const { return eyeSystem_.get(); }
    std::string className() const override { return "HXDeadlySkull"; }

protected:
    // "eye": where the eye burns and where its socket on the top jaw is (game layer points).
    void addToDump(nlohmann::json& e) const override;

private:
    Ptr<QKParticleSystem> eyeSystem_;
};
