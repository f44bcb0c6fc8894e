// The bow under one finger: the bent bow (HXBowSprite of "Bowgame.png", turned 180°), the
// arrow ("Arrowgame.png") on the string's middle and the two string halves; the pull
// kOffSet (at most 50, 120 on a double-scale screen) bends the bow by kOffSet ÷ (5 × scale).
#pragma once

#include "items/weapons/HXBowSprite.h"
#include "items/weapons/HXLauncherNode.h"

class HXBow : public HXLauncherNode {
public:
    ~HXBow() override;
    bool initWithPositionSprite(Point position) override;
    void setKOffSet(float k) override;
    std::string className() const override { return "HXBow"; }
    HXBowSprite* bow() const { return bow_.get(); }

private:
    // The arrow on the string's middle and the strings from it, as the bow's last draw has them.
    void placeArrowAndStrings();
    Ptr<HXBowSprite> bow_;
};
