/*
 * Rearranges the parts that HXAlertView's init has made, so that init must succeed first. Each
 * part is moved only if it exists, which lets a definition leave out the title, picture or text.
 */
#include "ui/HXAlertAd.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAlertAd, HXAlertView);

bool HXAlertAd::initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) {
    if (!HXAlertView::initWithAlertNameAndDefinition(name, definition)) return false;
    const Point c(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio);
    const float P = HXPTMRatio;
    if (backTitle_) {
        backTitle_->setAnchorPoint(Point(0.5f, 1));
        backTitle_->setPosition(Point(c.x, c.y + 7.733f * P));
    }
    // With the anchor at the top middle, the height given is that of the top edge: 0.3 * P below
    // the title's, however tall the picture is.
    if (art_) {
        art_->setAnchorPoint(Point(0.5f, 1));
        art_->setPosition(Point(c.x, c.y + 7.433f * P));
    }
    if (textSprite_) textSprite_->setPosition(Point(c.x, c.y - 1.23f * P));
    return true;
}
