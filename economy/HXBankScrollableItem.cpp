#include "economy/HXBankScrollableItem.h"

#include "engine/QKSpriteFrameCache.h"
#include "engine/cppArray.h"
#include "platform/ClassRegistry.h"
#include "ui/HXStarsBlickAnimation.h"

GRUMBO_REGISTER_CLASS(HXBankScrollableItem, QKSprite);

Ptr<HXBankScrollableItem> HXBankScrollableItem::itemWithImage(const std::string& frameName) {
    Ptr<HXBankScrollableItem> item = make<HXBankScrollableItem>();
    if (!item->initWithImageName(frameName)) return nullptr;
    return item;
}

bool HXBankScrollableItem::initWithImageName(const std::string& frameName) {
    return initWithSpriteFrameName(frameName);
}

HXBankScrollableItem::~HXBankScrollableItem() {
    if (blickAnimation_) blickAnimation_->stopAllActions();
}

void HXBankScrollableItem::setBlickPoints(const std::vector<Point>& pixels) {
    if (blickAnimation_) return;
    // Pixels of the scale-2 picture, y down, to points on the node.
    const float h = contentSize().height * 2;
    cppArray<Point> points;
    for (Point p : pixels) points.append(Point(p.x / 2, (h - p.y) / 2));
    blickAnimation_ = HXStarsBlickAnimation::animationWithParentNodePositionsArray(this, points);
    if (blickAnimation_) blickAnimation_->runStarsAnimation();
}
