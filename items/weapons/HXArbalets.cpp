/*
 * Builds the crossbow's sprites once and reshapes the string each time the pull changes. Init
 * hangs the bow and bolt on the node and makes the two string halves, while setKOffSet sizes,
 * turns and places both halves so that they meet at the pulled middle. The three string points
 * have to be set before setKOffSet is called, because it reads them.
 */
#include "items/weapons/HXArbalets.h"

#include <cmath>

#include "core/HXBatchNodeCache.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"

namespace {
Ptr<QKSprite> arbaletsSprite(const char* name) {
    if (!QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        QKLog("HXArbalets: no frame %s", name);
        return nullptr;
    }
    return QKSprite::spriteWithSpriteFrameName(name);
}
}  // namespace

HXArbalets::~HXArbalets() { removeAllChildrenWithCleanup(true); }

bool HXArbalets::initWithPositionSprite(Point) {
    const float s = contentScale();
    arbalets_ = arbaletsSprite("Arbalet1.png");
    arrow_ = arbaletsSprite("Arbalet2.png");
    const float height = arbalets_ ? arbalets_->contentSize().height : 0.0f;
    if (arbalets_) {
        arbalets_->setAnchorPoint(Point(0.5f, 0.7f));
        addChildZ(arbalets_.get(), 1);
    }
    if (arrow_) {
        arrow_->setAnchorPoint(Point(0.14f, 0.55f));
        arrow_->setPosition(Point(0, -0.3f * height));
        arrow_->setRotation(-90);
        addChildZ(arrow_.get(), 2);
    }
    kOffSet_ = 1;
    limitOffset_ = s == 1.0f ? 48.0f : 78.0f;
    // HXArbaletsController sets the points only after this call, so this length is provisional
    // until setKOffSet replaces it.
    const float length = (middlePoint_ - beginPoint_).length();
    rope_ = makeStringSprite(length, Point(1, 0.5f), 0);
    rope2_ = makeStringSprite(length, Point(1, 0.5f), 0);
    return true;
}

void HXArbalets::setKOffSet(float k) {
    kOffSet_ = k;
    // The pull lowers the middle along the node's y axis. With an end 48 to the side and k 36, a
    // half spans 60 and is made 60.6 wide.
    const Point m(middlePoint_.x, middlePoint_.y - k);
    const float width = 1.01f * (m - beginPoint_).length();
    if (rope_) {
        setStringLength(rope_.get(), width);
        rope_->setRotation(-degreesOf(m - beginPoint_));
        rope_->setPosition(m);
    }
    if (rope2_) {
        setStringLength(rope2_.get(), width);
        rope2_->setRotation(-degreesOf(m - endPoint_));
        rope2_->setPosition(m);
    }
}
