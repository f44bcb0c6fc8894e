/*
 * Shows the achievement cards in a page view on top of the common page layer. The layer owns both
 * the data source and the view, and is the view's delegate, which is how a page change comes to
 * play its sound. While the page is drawn, the font texture of the card texts is switched to
 * linear filtering.
 */
#include "ui/HXAchievementLayer.h"

#include "audio/HXAudioPlayer.h"
#include "core/VornixAppDelegate.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKTexture2D.h"
#include "platform/GameService.h"
#include "platform/Log.h"
#include "ui/HXAchievementDataSource.h"
#include "ui/HXPageMenus.h"

bool HXAchievementLayer::init() {
    if (!HXPageLayer::init()) return false;
    // The view is given a bare pointer, so source_ keeps the data source alive along with the
    // layer.
    source_ = HXAchievementDataSource::dataSource();
    pageView_ = make<QKPageView>();
    pageView_->initWithDataSource(source_.get());
    pageView_->setDelegate(this);
    addChildZ(pageView_.get(), 2);
    return true;
}

void HXAchievementLayer::addMenu() {
    HXPageLayer::addMenu();
    const float s = qkContentScaleFactor();
    const Size win = QKDirector::sharedDirector()->winSize();
    // Without the service an empty menu takes the button's place, so the code below has a node to
    // add in both cases.
    if (HXIsGameCenterAvailable())
        serviceMenu_ = HXPageMenus::menuWithButton("Achievements_GC.png", "Achievements_GC_Press.png",
                                                   Point(45 * s, win.height - 39 * s), this,
                                                   callfuncO_selector(HXAchievementLayer::showAchievements));
    else
        serviceMenu_ = QKMenu::menuWithItems({});
    addChildZ(serviceMenu_.get(), 3);
}

void HXAchievementLayer::showAchievements(Object*) {
    // No achievements screen of the service exists here: it is logged and closes at once.
    QKLog("game service: achievements screen shown");
    achievementViewControllerDidFinish();
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
}

void HXAchievementLayer::achievementViewControllerDidFinish() { QKLog("game service: achievements screen closed"); }

void HXAchievementLayer::playPageChangeSound() { HXAudioPlayer::sharedPlayer()->playSystemSound("win_appear.wav"); }

void HXAchievementLayer::visit() {
    QKTexture2D* texture = source_ ? source_->fontTexture() : nullptr;
    if (!texture) {
        HXPageLayer::visit();
        return;
    }
    // The filters belong to the texture, not to this page, so they are saved first and put back
    // after drawing; anything else that draws with the texture then finds its own setting.
    const qkTexParams previous = texture->texParams();
    texture->setTexFilter(GL_LINEAR, GL_LINEAR);
    HXPageLayer::visit();
    texture->setTexFilter(previous.minFilter, previous.magFilter);
}
