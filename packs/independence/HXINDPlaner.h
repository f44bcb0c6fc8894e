// One plane of the parade: the sprite "Plane.png" trailing two stripes of smoke behind its tail,
// white and blue (the lead) or white and red (an escort). No body; not takeable.
#pragma once

#include "core/HXGameObject.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"

class HXINDPlaner : public HXGameObject {
public:
    enum { kColorRed = 0, kColorBlue = 1 };
    ~HXINDPlaner() override;
    std::string className() const override { return "HXINDPlaner"; }
    bool initWithPrimeEmiterColor(int color);

    QKSprite* sprite() const { return sprite_.get(); }
    void setSprite(QKSprite* s) { sprite_ = s; }
    const std::vector<Ptr<QKParticleSystem>>& systemsArray() const { return systemsArray_; }

private:
    Ptr<QKSprite> sprite_;
    std::vector<Ptr<QKParticleSystem>> systemsArray_;
};
