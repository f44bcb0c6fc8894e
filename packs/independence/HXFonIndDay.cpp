#include "packs/independence/HXFonIndDay.h"

#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFonIndDay, HXFon);

HXFonIndDay::HXFonIndDay() {
    // The holiday picture comes with the pack's art; until then the room stands in.
    Ptr<QKSprite> picture = QKSprite::spriteWithSpriteFrameName("Box.png");
    if (picture) picture_ = picture;
    else picture_ = QKNode::node();  // no picture: an empty node still carries the holes
    picture_->setAnchorPoint(Point(0.5f, 0.5f));
    if (QKDirector::hasDirector()) picture_->setPosition(QKDirector::sharedDirector()->winCenter());
    addChild(picture_.get());
}

QKNode* HXFonIndDay::getSpriteForBulletPos(Point) { return picture_.get(); }
