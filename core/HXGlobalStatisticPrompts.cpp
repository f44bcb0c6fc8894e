// The player prompts of the player state: rate, like, follow, post, gift, the maker's
// other games and the other edition; their answers open the store and social pages.
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "platform/GameSettings.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"
#include "platform/WebPage.h"
#include "ui/HXAlertView.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXMorePage.h"
#include "ui/HXWebController.h"
#include "ui/NSURLLinks.h"

namespace {
// Builds the prompts by name, shows them on the current menu layer and acts on the button pressed.
// Each prompt has this object as its delegate, so the answers arrive in one method, which picks
// the action by the prompt's key: a store link, a web page or the message sheet. What the player
// did is noted in the user defaults.
constexpr int kPromptAlertZ = 500;
// One above the prompts, so the warning lies over a prompt still on the menu.
constexpr int kWarningZ = 501;
constexpr int kWarningTag = 932;
}  // namespace

// Setting the delegate is what brings the button press back here. The result may be null, and
// callers check it.
Ptr<HXAlertView> HXGlobalStatistic::alertNamed(const std::string& name) {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName(name);
    if (alert) alert->setDelegate(this);
    return alert;
}

Ptr<HXAlertView> HXGlobalStatistic::rateMeAlert() { return alertNamed("RateMe"); }
Ptr<HXAlertView> HXGlobalStatistic::facebookAlert() { return alertNamed("Facebook"); }
Ptr<HXAlertView> HXGlobalStatistic::twitterAlert() { return alertNamed("Twitter"); }
Ptr<HXAlertView> HXGlobalStatistic::sendTweetAlert() { return alertNamed("Tweet"); }
Ptr<HXAlertView> HXGlobalStatistic::giftAppAlert() { return alertNamed("Gift"); }
Ptr<HXAlertView> HXGlobalStatistic::collectionAlert() { return alertNamed("Collection"); }
Ptr<HXAlertView> HXGlobalStatistic::bloodVersionUpdateAdAlert() { return alertNamed("BloodUpdateAd"); }

// Takes a plain Object because it is also called through a delayed selector. If no menu layer is
// current by then, the prompt is dropped.
void HXGlobalStatistic::showAlert(Object* alert) {
    auto* view = dynamic_cast<HXAlertView*>(alert);
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    if (!view || !menu) return;
    menu->addChildZ(view, kPromptAlertZ);
}

void HXGlobalStatistic::showWarning() {
    Ptr<HXAlertView> warning = alertNamed("NoInternet");
    // An open "more" page takes the warning itself; the menu layer is used only when there is
    // none.
    if (HXMorePage* page = HXMorePage::shownPage(); page && warning) {
        page->showAlert(warning.get());
        return;
    }
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    if (warning && menu) menu->addChildZTag(warning.get(), kWarningZ, kWarningTag);
}

void HXGlobalStatistic::openWebPage(const std::string& title, const std::string& url, bool pauseDirector) {
    // Pauses only on request, and nothing here resumes the director.
    if (pauseDirector) QKDirector::sharedDirector()->pause();
    Ptr<HXWebController> page = HXWebController::controller();
    page->setTitleString(title);
    page->loadRequest(url);
}

// Every path answers true, unknown keys and other buttons included. Only the OK button leads to an
// action.
bool HXGlobalStatistic::alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int buttonIndex,
                                                                  const std::string& key) {
    if (buttonIndex == HXAlertView::kCancelButtonIndex) {
        // Cancelling at a content scale of exactly 1 also turns the defaults synchronization flag
        // off; at other scales the flag is left alone.
        if (qkContentScaleFactor() == 1.0f) isDefaultsSynchronizationOn_ = false;
        return true;
    }
    if (buttonIndex != HXAlertView::kOkButtonIndex) return true;
    const std::string storeID = GameSettings::shared().appStoreID();
    if (key == "RateMe") {
        Links::openURL(NSURL::reviewsLinkForAppleID(storeID));
        UserDefaults::standardUserDefaults()->increaseIntForKey(kGameRatedCountKey);
    } else if (key == "Facebook" || key == "Twitter") {
        // Without a connection the visited mark is not set, so it stands only for pages that were
        // really requested.
        if (!Reachability::isReachable()) {
            showWarning();
        } else {
            const bool facebook = key == "Facebook";
            UserDefaults::standardUserDefaults()->setBoolForKey(true,
                                                                facebook ? "isFacebookVisited" : "isTwitterVisited");
            openWebPage(facebook ? "Like Us!" : "Follow Us!", facebook ? NSURL::faceBookURL() : NSURL::tweeterURL(),
                        true);
        }
    } else if (key == "Tweet") {
        // With the sheet, "isTweetSent" waits for the player to finish it; without it, the mark is
        // set as the page opens, and the director keeps running.
        if (MessageSheet::isAvailable()) {
            showTweeterLoading();
        } else {
            UserDefaults::standardUserDefaults()->setBoolForKey(true, "isTweetSent");
            openWebPage("Follow Us!", NSURL::tweeterURL(), false);
        }
    } else if (key == "Gift") {
        UserDefaults::standardUserDefaults()->setBoolForKey(true, "isGameGifted");
        Links::openURL(NSURL::giftLinkForAppleID(storeID));
    } else if (key == "Collection") {
        Links::openURL(NSURL::appStoreDeveloperLinkWithID(GameSettings::shared().developerName()));
    } else if (key == "BloodUpdateAd") {
        Links::openURL(NSURL::bloodLink());
    }
    return true;
}

void HXGlobalStatistic::showTweeterLoading() {
    QKDirector::sharedDirector()->addLoadingViewAndDisableTouches();
    showTweeterController();
}

void HXGlobalStatistic::showTweeterController() {
    const std::string handle = GameSettings::shared().stringForKey(GameSettings::kTwitterHandle);
    // An empty handle still gives a whole sentence: "... at Grumbo with us - the game is in the
    // store now!"
    std::string text = "Throw everything you have at Grumbo with " + (handle.empty() ? std::string("us") : handle) +
                       " - the game is in the store now!";
    text += " " + GameSettings::shared().shortLink() + " Get It! #iPhone #games " + currentVersion();
    didDismissTweetController_ = false;
    // The callback holds this reference, so the instance outlives a purge while the sheet is open.
    Ptr<HXGlobalStatistic> self(this);
    MessageSheet::present(text, "", [self](MessageSheet::Result result) {
        if (result == MessageSheet::Result::Done)
            UserDefaults::standardUserDefaults()->setBoolForKey(true, "isTweetSent");
        // The sheet is gone (the platform's sheet closes itself here).
        self->didDismissTweetController_ = false;
    });
    // Follows present directly without looking at the result, so the loading view that blocks
    // touches goes even if nothing is sent.
    endLoadingWithController(nullptr);
}

// The sheet argument is ignored; the call pairs with addLoadingViewAndDisableTouches in
// showTweeterLoading and gives the touches back.
void HXGlobalStatistic::endLoadingWithController(Object*) {
    didDismissTweetController_ = true;
    QKDirector::sharedDirector()->removeLoadingViewAndEnableTouches();
}
