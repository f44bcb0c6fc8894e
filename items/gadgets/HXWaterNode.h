// The water inside a bottle: a coloured triangle strip in its parent's space whose alpha is
// taken from a mask sprite on the next texture unit, so the water shows only inside the glass.
#pragma once

#include <cstdint>

#include <box2d/box2d.h>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "engine/cppArray.h"
#include "engine/QKVertex.h"

class HXWaterNode : public QKNode {
public:
    void draw() override;
    cppArray<b2Vec2>& mapVertices() { return poly_; }
    cppArray<qkColor4B>& mapColors() { return colors_; }
    cppArray<uint16_t>& mapIndices() { return indices_; }
    QKSprite* mask() const { return mask_.get(); }
    void setMask(QKSprite* mask) { mask_ = mask; }
    std::string className() const override { return "HXWaterNode"; }

private:
    Ptr<QKSprite> mask_;
    cppArray<b2Vec2> poly_{10};
    cppArray<qkColor4B> colors_{10};
    cppArray<uint16_t> indices_{20};
};
