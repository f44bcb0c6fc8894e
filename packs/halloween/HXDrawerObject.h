// The light that follows the tracing finger of the ghost storm: a pulsing, doubled glow
// drawn additively in its own batch on the game layer, dragged by the finger; it touches
// nothing.
#pragma once

#include "engine/QKSpriteBatchNode.h"
#include "items/framework/HXSimpleObject.h"

class HXDrawerObject : public HXSimpleObject {
public:
    static constexpr int kBatchZ = 800;

    ~HXDrawerObject() override;
    std::string className() const override { return "HXDrawerObject"; }
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    QKSpriteBatchNode* batch() const { return batch_.get(); }

private:
    Ptr<QKSpriteBatchNode> batch_;
};
