/*
 * Builds on the base alert's init and then hangs the title sprite from its top edge, slightly left
 * of the centre.
 */
#include "ui/HXAlertWarning.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAlertWarning, HXAlertView);

float HXAlertWarning::buttonsY() const { return -1.25f * HXPTMRatio; }

bool HXAlertWarning::initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) {
    if (!HXAlertView::initWithAlertNameAndDefinition(name, definition)) return false;
    const Point c(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio);
    const float P = HXPTMRatio;
    // Null when the entry's title is plain text, which the base has already placed. Anchored at
    // its top, a taller title grows downwards.
    if (backTitle_) {
        backTitle_->setAnchorPoint(Point(0.5f, 1));
        backTitle_->setPosition(
            Point(c.x - 0.07f * P, c.y + (QKDevice::currentDevice()->isIPad() ? 3.4f : 3.6f) * P));
    }
    return true;
}
