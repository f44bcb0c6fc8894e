#include "items/gadgets/HXFreezerBlock.h"

#include "core/GameObjectData.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFreezerBlock, HXSimpleObject);

bool HXFreezerBlock::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    if (GameObjectData* data = HXBodyData(objBody_)) data->kind = kGameObjectDataKindFreezerBlock;
    return true;
}

void HXFreezerBlock::meltBlock() {
    ++meltBlockCount_;
    if (!isMelting_ && meltBlockCount_ >= kMeltHitsToMelt) forceMeltBlock();
}

void HXFreezerBlock::forceMeltBlock() {
    if (isMelting_) return;
    isMelting_ = true;
    const float keep = fadeOutDuration_;
    fadeOutDuration_ = kMeltDuration;
    disappear();
    fadeOutDuration_ = keep;
}

bool HXFreezerBlock::meltBlockOfData(const GameObjectData* data) {
    if (!data || data->kind != kGameObjectDataKindFreezerBlock) return false;
    auto* block = dynamic_cast<HXFreezerBlock*>(data->handler);
    if (!block) return false;
    block->meltBlock();
    return true;
}
