// The ice block in which the character is frozen: a data-driven object (kind 45) that
// heat wears down. Every heat hit (flames, hot liquids, the laser, the toaster) calls
// meltBlock; the 50th starts the melting, a one-second fade after which the block goes.
#pragma once

#include "items/framework/HXSimpleObject.h"

struct GameObjectData;

class HXFreezerBlock : public HXSimpleObject {
public:
    static constexpr int kGameObjectDataKindFreezerBlock = 45;
    static constexpr int kMeltHitsToMelt = 50;
    static constexpr float kMeltDuration = 1.0f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;

    // One heat hit; the 50th starts the melting (later ones change nothing).
    void meltBlock();
    // A heat hit on the body of the data, when it is an ice block (kind 45); false otherwise.
    static bool meltBlockOfData(const GameObjectData* data);
    // Starts the melting now: the block fades for a second and then asks to go.
    void forceMeltBlock();

    int meltBlockCount() const { return meltBlockCount_; }
    bool isMelting() const { return isMelting_; }

    std::string className() const override { return "HXFreezerBlock"; }

private:
    int meltBlockCount_ = 0;
    bool isMelting_ = false;
};
