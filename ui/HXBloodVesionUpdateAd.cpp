/*
 * Lays out a picture alert in which nearly the whole picture acts as the OK button, with a small
 * close button in a corner. The base init makes the parts; this code moves the picture first,
 * since the button positions are computed from it, then sizes the touch areas around the cross and
 * adds a pulsing badge.
 */
#include "ui/HXBloodVesionUpdateAd.h"

#include "engine/QKAction.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXWindow.h"

GRUMBO_REGISTER_CLASS(HXBloodVesionUpdateAd, HXAlertView);

bool HXBloodVesionUpdateAd::initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) {
    if (!HXAlertView::initWithAlertNameAndDefinition(name, definition)) return false;
    if (!alertBackground_) return true;  // logged: nothing to lay out
    const Point c = hxWinCenter();
    const float s = qkContentScaleFactor();
    const bool tablet = QKDevice::currentDevice()->isIPad();
    // 1. The picture sits a little low.
    alertBackground_->setPosition(Point(c.x, c.y - (tablet ? 15 : 20) * s));
    const Size bs = alertBackground_->contentSize();
    // Positions in the menu's space: the menu stands at the window centre of the layer.
    auto menuPoint = [&](Point inBackground) {
        // Converts a point measured from the picture's lower left corner, first to the layer and
        // then to the menu. It assumes the picture is anchored at its centre.
        const Point onLayer(alertBackground_->position().x - bs.width / 2 + inBackground.x,
                            alertBackground_->position().y - bs.height / 2 + inBackground.y);
        return Point(onLayer.x - menu_->position().x, onLayer.y - menu_->position().y);
    };
    // 2. The close cross near the top-left corner.
    float crossBottom = bs.height, crossRight = 0, crossHeight = 0;
    // Without a cross the starting values stand, and the OK button covers the full height of the
    // picture.
    if (cancelButton_) {
        cancelButton_->setPosition(menuPoint(Point(12 * s, bs.height - 14 * s)));
        const Size cs = cancelButton_->contentSize();
        crossBottom = bs.height - 14 * s - cs.height / 2;
        crossRight = 12 * s + cs.width / 2;
        crossHeight = cs.height;
    }
    // 3. The picture below the cross is the OK button.
    if (okButton_) {
        // With a picture of 300 by 200, a cross of 40 by 40 and scale 1, crossBottom is 200 - 14 -
        // 20 = 166 and crossRight is 12 + 20 = 32. The OK area is then 300 by 166, and the strip
        // beside the cross 268 by 40.
        okButton_->setContentSize(Size(bs.width, crossBottom));
        okButton_->setAnchorPoint(Point(0.5f, 0.5f));
        okButton_->setPosition(menuPoint(Point(bs.width / 2, crossBottom / 2)));
    }
    // 4. So is the strip beside the cross.
    if (cancelButton_) {
        sideOkButton_ = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
            nullptr, nullptr, this, callfuncO_selector(HXAlertView::okButtonTapped));
        sideOkButton_->setContentSize(Size(bs.width - crossRight, crossHeight));
        sideOkButton_->setAnchorPoint(Point(0.5f, 0.5f));
        sideOkButton_->setPosition(
            menuPoint(Point(crossRight + (bs.width - crossRight) / 2, crossBottom + crossHeight / 2)));
        menu_->addChild(sideOkButton_.get());
    }
    // 5. The sibling edition's download badge pulses on the picture.
    const std::string badge =
        definition ? definition->stringValueForKeyDefaultValue(kDownloadBadgeKey, "") : std::string();
    if (!badge.empty() && (downloadBadge_ = QKSprite::spriteWithSpriteFrameName(badge))) {
        downloadBadge_->setAnchorPoint(Point(1, 0));
        downloadBadge_->setPosition(Point(bs.width - 35 * s, 54 * s));
        alertBackground_->addChildZ(downloadBadge_.get(), 1);
        // The badge is placed by its lower right corner, then anchored at its centre so that the
        // pulse grows evenly around its middle.
        downloadBadge_->changeAnchorPoint(Point(0.5f, 0.5f));
        Ptr<QKFiniteTimeAction> pulse = QKSequence::actions(
            {QKEaseSineInOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.25f, 1.05f).get()).get(),
             QKEaseSineInOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.25f, 1.0f).get()).get()});
        downloadBadge_->runAction(
            QKRepeatForever::actionWithAction(dynamic_cast<QKActionInterval*>(pulse.get())).get());
    } else if (badge.empty()) {
        QKLog("alert %s: no \"%s\" frame named", name.c_str(), kDownloadBadgeKey);
    }
    // 6.
    const Size win = hxWinSize();
    // Replaces the height set by the base, which was computed for a centred picture. On a phone at
    // scale 1, with a window of 320 and a picture of 200, it is 260 + 140 = 400.
    setInitialAlertHeight(win.height - (win.height - bs.height) / 2 + alertBackground_->position().y);
    return true;
}
