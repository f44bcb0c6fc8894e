#include "economy/HXBankScrollableItem.h"

#include "engine/QKDirector.h"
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

Ptr<HXStarsBlickAnimation> HXBankScrollableItem::twinkleOverPicture(QKNode* picture, const std::vector<Point>& pixels) {
    if (!picture) return nullptr;
    // The stars take points of the scale-1 picture and multiply them by the content scale:
    // h is the height of the scale-2 art in its own pixels, whatever the device draws.
    const float h = picture->contentSize().height * 2 / qkContentScaleFactor();
    cppArray<Point> points;
    for (Point p : pixels) points.append(Point(p.x / 2, (h - p.y) / 2));
    return HXStarsBlickAnimation::animationWithParentNodePositionsArray(picture, points);
}

void HXBankScrollableItem::setBlickPoints(const std::vector<Point>& pixels) {
    if (blickAnimation_) return;
    blickAnimation_ = twinkleOverPicture(this, pixels);
}
