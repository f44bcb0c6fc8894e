// A semtex charge: stuck where it was placed (static), dressed with one of its
// definition's "AdditionalSprites" at random, and wired to where its wires start (the
// previous charge, or a screen edge for the first) by a red and a blue HXSemtexRope.
// Its blast takes the wires with it. "SetupMineSound" plays when it is placed.
#pragma once

#include "items/framework/HXExplosiveObject.h"
#include "items/weapons/HXSemtexRope.h"

class HXSemtex : public HXExplosiveObject {
public:
    static constexpr const char* kRedWireImage = "SemtexRed.png";
    static constexpr const char* kBlueWireImage = "SemtexBlue.png";

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initRopesWithStartPosition(Point p);
    void explode() override;
    QKSprite* semtexSprite() const { return sprite_.get(); }
    HXSemtexRope* redRope() const { return redRope_.get(); }
    HXSemtexRope* blueRope() const { return blueRope_.get(); }
    Point ropeStartPosition() const { return ropeStartPosition_; }
    QKSprite* additionalSprite() const { return additionalSprite_.get(); }

private:
    Ptr<HXSemtexRope> wire(const char* image, Point start);
    void removeRopes();

    Ptr<HXSemtexRope> blueRope_, redRope_;
    Point ropeStartPosition_;
    Ptr<QKSprite> additionalSprite_;
};
