/*
 * Builds the page of six picture buttons and turns a finger's position into the choice of one of
 * them. The scale of the button sprites is itself the record of the highlight: touch began and
 * moved set it, touch ended reads it back, shows the matching alert and resets it. The alerts come
 * ready-made from HXGlobalStatistic and are laid above everything else on the page. init must have
 * run before a touch arrives, because the touch code uses the sprites it creates.
 */
#include "ui/HXMorePage.h"

#include <algorithm>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKMenu.h"
#include "engine/QKSprite.h"
#include "ui/HXAlertView.h"
#include "ui/HXPageMenus.h"

namespace {
// Plain pointers that own nothing, the page entered last at the back. A page must take itself out
// before it dies, or shownPage would hand out a dangling pointer.
std::vector<HXMorePage*> gShownMorePages;

struct ButtonInfo {
    const char* frame;
    float dx;  // metres from the world centre
    bool top;
    const char* name;
};
// The rows must stay in the order of the Button enum: the index of a row is also the index into
// buttons_ and rects_ and the case in touchEndedWithEvent.
constexpr ButtonInfo kInfo[HXMorePage::kButtonsCount] = {
    {"More_RateGrumbo.png", 9.5f, true, "rateMe"},     {"More_GiftApp.png", -9.5f, false, "gift"},
    {"More_Collection.png", 9.5f, false, "collection"}, {"More_Facebook.png", -9.5f, true, "facebook"},
    {"More_Twitter.png", 0, true, "twitter"},           {"More_Tweet.png", 0, false, "sendTweet"},
};
}  // namespace

Ptr<QKScene> HXMorePage::scene() {
    Ptr<QKScene> scene = QKScene::node();
    scene->addChild(node().get());
    return scene;
}

Ptr<HXMorePage> HXMorePage::node() {
    Ptr<HXMorePage> page = make<HXMorePage>();
    page->init();
    return page;
}

HXMorePage* HXMorePage::shownPage() { return gShownMorePages.empty() ? nullptr : gShownMorePages.back(); }

// Removes the page again although onExit does so too; for a page already gone from the list this
// changes nothing.
HXMorePage::~HXMorePage() {
    gShownMorePages.erase(std::remove(gShownMorePages.begin(), gShownMorePages.end(), this), gShownMorePages.end());
}

const char* HXMorePage::buttonName(Button b) { return kInfo[b].name; }

bool HXMorePage::init() {
    setIsTouchEnabled(true);
    const float P = HXPTMRatio;
    const Point wc = HXWorldCenter, ws = HXWorldSize;
    const bool tablet = QKDevice::currentDevice()->isIPad();
    if (Ptr<QKSprite> background = QKSprite::spriteWithSpriteFrameName("Achievements_Fon.png")) {
        background->setPosition(Point(wc.x * P, wc.y * P));
        addChildZ(background.get(), 1);
    }
    if (Ptr<QKSprite> title = QKSprite::spriteWithSpriteFrameName("More_Title.png")) {
        title->setPosition(Point((wc.x + 0.2f) * P, (tablet ? 22.4f : 18.8f) * P));
        addChildZ(title.get(), 2);
    }
    menu_ = HXPageMenus::menuWithButton("Achievements_Closed.png", "Achievements_Closed_Press.png",
                                        Point((ws.x - 2.5f) * P, (ws.y - 2.5f) * P), this,
                                        callfuncO_selector(HXMorePage::clickItem), kCloseTag);
    addChildZ(menu_.get(), 1);
    addButtons();
    return true;
}

void HXMorePage::addButtons() {
    const float P = HXPTMRatio;
    const bool tablet = QKDevice::currentDevice()->isIPad();
    const float topY = tablet ? 16.4f : 13.4f, bottomY = tablet ? 7.5f : 5.4f;
    for (int i = 0; i < kButtonsCount; ++i) {
        const float x = HXWorldCenter.x + kInfo[i].dx, y = kInfo[i].top ? topY : bottomY;
        // The touch area is 7.2 by 8.9 metres around the button's centre, whatever the picture's
        // size. Off the tablet the rows overlap: the lower one reaches 5.4 + 4.45 = 9.85, the
        // upper one starts at 13.4 - 4.45 = 8.95.
        rects_[i] = Rect((x - 3.6f) * P, (y - 4.45f) * P, 7.2f * P, 8.9f * P);
        Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(kInfo[i].frame);
        // An empty sprite stands in for a missing picture, since the highlighting code uses each
        // entry of buttons_ without a null check.
        if (!sprite) sprite = make<QKSprite>();
        sprite->setAnchorPoint(Point(0.5f, 0.5f));
        sprite->setPosition(Point(x * P, y * P));
        addChildZ(sprite.get(), 5);
        buttons_[i] = sprite;
    }
}

void HXMorePage::checkHighlightingForPos(Point point) {
    // All buttons shrink back first, so at most one is enlarged afterwards. Where two areas
    // overlap, the first in Button order wins.
    for (const Ptr<QKSprite>& b : buttons_) b->setScale(1.0f);
    for (int i = 0; i < kButtonsCount; ++i) {
        if (rects_[i].containsPoint(point)) {
            buttons_[i]->setScale(1.1f);
            return;
        }
    }
}

int HXMorePage::highlightedButton() const {
    for (int i = 0; i < kButtonsCount; ++i)
        if (buttons_[i]->scale() > 1.0f) return i;
    return -1;
}

void HXMorePage::showAlert(HXAlertView* alert) {
    if (alert) addChildZ(alert, kAlertZ);
}

void HXMorePage::playClickSound() { HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav"); }

void HXMorePage::clickItem(Object* item) {
    // A sender that is null or no node fails the cast and closes nothing, but the click is still
    // heard.
    auto* node = dynamic_cast<QKNode*>(item);
    if (node && node->tag() == kCloseTag) QKDirector::sharedDirector()->popScene();
    playClickSound();
}

void HXMorePage::registerWithTouchDispatcher() {
    // Just after the engine's menus: the alerts shown on the page (modal layers, asked before
    // every menu) and the close button's menu are asked first.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kQKMenuTouchPriority + 1, true);
}

bool HXMorePage::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    checkHighlightingForPos(locationInGL(touch));
    return true;
}

void HXMorePage::touchMovedWithEvent(QKTouch* touch, QKEvent*) { checkHighlightingForPos(locationInGL(touch)); }

void HXMorePage::touchEndedWithEvent(QKTouch*, QKEvent*) {
    // The choice is the button highlighted by the last began or moved event; the position of the
    // lift itself is not looked at.
    const int pressed = highlightedButton();
    if (pressed >= 0) {
        playClickSound();
        HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
        Ptr<HXAlertView> alert;
        switch (pressed) {
            case kRateMe: alert = statistic->rateMeAlert(); break;
            case kGift: alert = statistic->giftAppAlert(); break;
            case kCollection: alert = statistic->collectionAlert(); break;
            case kFacebook: alert = statistic->facebookAlert(); break;
            case kTwitter: alert = statistic->twitterAlert(); break;
            default: alert = statistic->sendTweetAlert(); break;
        }
        showAlert(alert.get());
    }
    // Clears the highlight: the lowest touch area starts at 5.4 - 4.45 = 0.95 metres, so the
    // corner point lies in none of them.
    checkHighlightingForPos(Point(0, 0));
}

void HXMorePage::onEnter() {
    QKLayer::onEnter();
    gShownMorePages.push_back(this);
}

void HXMorePage::onExit() {
    gShownMorePages.erase(std::remove(gShownMorePages.begin(), gShownMorePages.end(), this), gShownMorePages.end());
    QKLayer::onExit();
}
