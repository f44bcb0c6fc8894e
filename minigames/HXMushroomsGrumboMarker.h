// The marker of the mushrooms game: a glowing tab with a bobbing arrow at the top edge of the
// screen over the doll while its head is above the screen, fading in over the first 3 m.
#pragma once

#include "core/HXGameObject.h"
#include "engine/QKSprite.h"
#include "platform/Geometry.h"

class NewGrumbo;


class HXMushroomsGrumboMarker : public HXGameObject {
public:
    static Ptr<HXMushroomsGrumboMarker> markerWithGrumbo(NewGrumbo* grumbo);
    ~HXMushroomsGrumboMarker() override;
    bool initWithGrumbo(NewGrumbo* grumbo);
    void update(float dt) override;
    void objectWillRemoveFromCache() override;
    // The strength (0 to 1) for the head's height (metres) over a screen H high.
    static float strengthFor(float headY, float screenHeight);

    QKSprite* markerSprite() const { return markerSprite_.get(); }
    QKSprite* markerArrow() const { return markerArrow_.get(); }
    QKSprite* markerPulse() const { return markerSprite2_.get(); }
    std::string className() const override { return "HXMushroomsGrumboMarker"; }

private:
    Ptr<NewGrumbo> targetGrumbo_;
    Ptr<QKSprite> markerSprite_, markerSprite2_, markerArrow_;
};
