/*
 * Starts the game on a view set beforehand and then answers the system's life-cycle calls by
 * steering the director, the statistics, the main character and a running mini-game. Launching
 * sets up the director and the device's scale, builds the window and runs the logo scene, which
 * gets this object as its delegate for loading data, switching sound and creating the next scene.
 * Losing focus pauses and saves; going to the background also stops the frame loop, which entering
 * the foreground starts again. Many steps go through shared singletons, and those that may be
 * null, such as the main character, are tested first.
 */
#include "core/VornixAppDelegate.h"

#include "audio/HXAudioPlayer.h"
#include "audio/JQDirector.h"
#include "character/HXGrumboAction.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXLaunchNode.h"
#include "core/HXModHandler.h"
#include "core/HXOrvettiLogo.h"
#include "engine/HXWorldGlobals.h"
#include "economy/InAppPurchaseManager.h"
#include "economy/VQSTapJoyHelper.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAnimationFileCache.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKTextureCache.h"
#include "minigames/HXMiniGameController.h"
#include "platform/Analytics.h"
#include "platform/Bundle.h"
#include "platform/GameService.h"
#include "platform/GameSettings.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

namespace {
// Does not own the delegate; the constructor sets it and the destructor clears it.
VornixAppDelegate* gDelegate = nullptr;

// Null when there is no scene, no game layer, or the selected item's controller is not a
// mini-game; dynamic_cast also passes a null controller through as null.
HXMiniGameController* runningMiniGame() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXGameLayer* layer = scene ? scene->gameLayer() : nullptr;
    return layer ? dynamic_cast<HXMiniGameController*>(layer->selectedItemController()) : nullptr;
}
}  // namespace

bool HXIsGameCenterAvailable() { return GameService::shared().isAuthenticated(); }

void HXLogBuildInformation() {
    QKLog("%s compiled with %s", "QLM WX Full", __VERSION__);
    QKLog("%s min required iOS %u.%u", "QLM WX Full", 4u, 3u);
    QKLog("%s built for %s device families", "QLM WX Full",
          deviceFamilyString(Application::shared().infoDictionary()).c_str());
    QKLog("analytics client enabled");
}

// ---- RootViewController -------------------------------------------------------------

bool RootViewController::shouldAutorotateToInterfaceOrientation(int orientation) const {
    // These are the values 3 and 4, the same two bits that make up kLandscapeMask: 8 + 16 = 24.
    return orientation == kLandscapeRight || orientation == kLandscapeLeft;
}

// Passes on the orientation about to be taken, before the turn happens; the duration is not used.
void RootViewController::willRotateToInterfaceOrientationDuration(int orientation, double) {
    HXModHandler::sharedHandler()->willChangeGroundSideWithInterfaceOrientation(orientation);
}

void RootViewController::setView(EAGLView* view) { view_ = view; }

// ---- VornixAppDelegate --------------------------------------------------------------

VornixAppDelegate* VornixAppDelegate::sharedDelegate() { return gDelegate; }

VornixAppDelegate::VornixAppDelegate() { gDelegate = this; }

VornixAppDelegate::~VornixAppDelegate() {
    // The registered callback holds a plain pointer to this object, so it has to be removed before
    // the object goes.
    NotificationCenter::defaultCenter().removeObserver(this);
    window_ = nullptr;
    viewController_ = nullptr;
    // Cleared only if it still points here: with A made, then B, destroying A leaves B as the
    // shared delegate.
    if (gDelegate == this) gDelegate = nullptr;
}

// The tablet test comes first, so a retina tablet still gets "@HD" with scale 2 and the retina
// flag off. is4Inch matters only for a retina phone; without retina the result is the plain suffix
// and scale 1.
HXDisplaySetup VornixAppDelegate::displaySetupForDevice(bool isTablet, bool isRetina, bool is4Inch) {
    if (isTablet) return {"@HD", 2, false};
    if (isRetina) return {is4Inch ? "@4Inch" : "@ret", 2, true};
    return {"", 1, false};
}

// The order matters: the director type is chosen first, then the view, then the scale and suffix,
// and only then is a scene made, so that it loads its files for the right device. Returns false
// without a view, by which time the badge has been reset and the launch counted.
bool VornixAppDelegate::applicationDidFinishLaunchingWithOptions(Dictionary*) {
    Dictionary* info = Application::shared().infoDictionary();
    // 1.
    QKLog("Bundle ID {%s}", info->stringValueForKeyDefaultValue("CFBundleIdentifier", "").c_str());
    QKLog("Appstore ID {%s}", GameSettings::shared().appStoreID().c_str());
    // 2.-3.
    LocalNotificationCenter::shared().setApplicationIconBadgeNumber(0);
    HXGlobalStatistic::sharedStatistic()->applicationLaunched();
    // 4.
    if (!QKDirector::setDirectorType(QKDirector::kQKDirectorTypeDisplayLink))
        QKDirector::setDirectorType(QKDirector::kQKDirectorTypeNSTimer);
    // Asked for after the type has been chosen, since the type decides which director is made. The
    // cast relies on the shared director being a QKDirectorIOS.
    auto* director = static_cast<QKDirectorIOS*>(QKDirector::sharedDirector());
    // 5. The view is the program's (a window or an off-screen surface), landscape.
    if (!glView_) {
        QKLog("no GL view to start the game on");
        return false;
    }
    glView_->setMultipleTouchEnabled(true);
    director->setOpenGLView(glView_.get());
    // 6.-8.
    QKFileUtils* files = QKFileUtils::sharedFileUtils();
    // Has to list every suffix that displaySetupForDevice can return.
    files->setSuffixArray({"", "@ret", "@4Inch", "@HD"});
    QKDevice* device = QKDevice::currentDevice();
    const HXDisplaySetup setup = displaySetupForDevice(device->isIPad(), device->hasRetinaDisplay(), device->is4Inch());
    // Follows the content scale so that a metre covers the same share of the screen: 15 pixels at
    // scale 1, 30 at scale 2.
    HXPTMRatio = 15.0f * setup.contentScale;
    // 9.
    files->setCurrentSuffix(setup.suffix);
    director->setContentScaleFactor(setup.contentScale);
    director->setIsRetinaEnabled(setup.retina);
    director->setDeviceOrientation(1);
    director->setAnimationInterval(1.0 / 60);
    glView_->layoutIfNeeded();
    // 10.-11.
    Ptr<RootViewController> controller = make<RootViewController>();
    controller->setView(glView_.get());
    // The locals end with this method; the members are what keep the controller and the window
    // alive.
    setViewController(controller.get());
    Ptr<AppWindow> window = make<AppWindow>();
    window->setRootViewController(controller.get());
    window->makeKeyAndVisible();
    setWindow(window.get());
    // 12.
    director->runWithScene(HXOrvettiLogo::sceneWithDelegate(this).get());
    // Draws the first frame at once instead of waiting for the frame timer.
    director->drawScene();
    return true;
}

// ---- the logo's delegate --------------------------------------------------------------

void VornixAppDelegate::loadData() {
    // Sign-in is started first and reports back through its callback and the notification, so the
    // steps below do not depend on its result.
    connectToGameCenter();
    InAppPurchaseManager::sharedManager()->loadStore();
    printNewItems();
    VQSTapJoyHelper::sharedVQSTapJoyHelper()->start();
    Analytics::shared().startSession(GameSettings::shared().analyticsKey());
}

void VornixAppDelegate::enableSounds() {
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    // Read before the setter runs, which overwrites the key. Keeping the raw Value tells a choice
    // never stored (null) from a stored false, so the key can be removed again in the first case.
    const Value stored = ud->objectForKey("soundIsOn");
    HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(true);
    // The switch's setter stores the switch too: the player's choice is put back.
    if (stored.isNull()) ud->removeObjectForKey("soundIsOn");
    else ud->setObjectForKey(stored, "soundIsOn");
}

void VornixAppDelegate::restoreSoundsEnabled() {
    // Works as the counterpart of enableSounds, which leaves the stored switch as it was; the
    // player's own choice is therefore what gets applied here.
    HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(UserDefaults::standardUserDefaults()->boolForKey("soundIsOn"));
}

Ptr<QKScene> VornixAppDelegate::createNextScene() { return HXLaunchNode::node(); }

void VornixAppDelegate::connectToGameCenter() {
    Ptr<VornixAppDelegate> self(this);
    // An empty error string means the sign-in worked. Later changes of the sign-in state come in
    // through the observer registered below.
    GameService::shared().authenticateLocalPlayer([](const std::string& error) {
        if (error.empty()) HXGlobalStatistic::sharedStatistic()->synchronizeAchievements();
    });
    registerForAuthenticationNotification();
}

void VornixAppDelegate::registerForAuthenticationNotification() {
    // connectToGameCenter may be called more than once; the flag keeps a single observer, so that
    // one change does not synchronize the achievements twice.
    if (observingAuthentication_) return;
    observingAuthentication_ = true;
    NotificationCenter::defaultCenter().addObserver(this, kGameServiceAuthenticationDidChangeNotification,
                                                    [this](Notification* n) { authenticationDidChange(n); });
}

void VornixAppDelegate::authenticationDidChange(Notification*) { authenticationChanged(); }

// The notification tells of a change in either direction, so the state is asked for again and a
// sign-out does nothing.
void VornixAppDelegate::authenticationChanged() {
    if (GameService::shared().isAuthenticated()) HXGlobalStatistic::sharedStatistic()->synchronizeAchievements();
}

// Writes to the log only. New items are printed during the walk, while discounted ones are
// collected for a second list, so an item that is both appears in both.
void VornixAppDelegate::printNewItems() {
    QKFileCache* files = QKFileCache::sharedFileCache();
    Dictionary* items = files->dictionaryWithFile("items.plist");
    Dictionary* representation = files->dictionaryWithFile("itemsRepresentation.plist");
    QKLog(" ================= NEW ELEMENTS ====================");
    std::vector<std::pair<std::string, int>> onSale;
    if (items) {
        for (const auto& [category, list] : items->map()) {
            Array* records = list.array();
            if (!records) continue;
            for (const Value& v : records->items()) {
                Dictionary* item = v.dictionary();
                if (!item) continue;
                const std::string id = item->stringValueForKeyDefaultValue("itemID", "");
                if (item->boolValueForKeyDefaultValue("IsNew", false)) {
                    // The readable name comes from the second file; the item's ID stands in when
                    // that file, the record or its name is missing.
                    Dictionary* r = representation ? representation->objectForKey(id).dictionary() : nullptr;
                    QKLog("%s", r ? r->stringValueForKeyDefaultValue("itemName", id).c_str() : id.c_str());
                }
                // Tests for the key and not its value, so an item with a discount of 0 is listed
                // too.
                if (item->has("discount")) onSale.emplace_back(id, item->intValueForKeyDefaultValue("discount", 0));
            }
        }
    }
    QKLog(" ===================================================");
    QKLog(" =============== ELEMENTS ON SALE ==================");
    for (const auto& [id, discount] : onSale) QKLog("%s on sale %d %%", id.c_str(), discount);
    QKLog(" ===================================================");
}

// ---- the life cycle -------------------------------------------------------------------

void VornixAppDelegate::pauseGame() {
    // A mini-game whose menu is already open is left alone, so that it is not paused a second
    // time.
    if (HXMiniGameController* game = runningMiniGame())
        if (!game->isMenuActive()) game->pauseInstant(nullptr);
    HXGlobalStatistic::sharedStatistic()->saveStatistic();
    QKDirector* director = QKDirector::sharedDirector();
    director->pause();
    // One more frame is drawn after the pause so that the screen shows the state just set, as the
    // frame loop no longer moves the game on.
    director->drawScene();
}

void VornixAppDelegate::resumeGame() {
    // Comes before the early return, so play time is counted again even when the director is left
    // paused for a mini-game.
    HXGlobalStatistic::sharedStatistic()->resumeTimeCounting();
    HXMiniGameController* game = runningMiniGame();
    if (game && !game->isGameOver()) return;  // the mini-game resumes itself
    QKDirector::sharedDirector()->resume();
}

void VornixAppDelegate::applicationWillResignActive() {
    // The speech is paused separately, ahead of the game; applicationDidBecomeActive resumes it.
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (grumbo->speech()) grumbo->speech()->pause();
    pauseGame();
}

void VornixAppDelegate::applicationDidBecomeActive() {
    // Runs before the test for the character, since the game has to resume even when there is none
    // yet.
    resumeGame();
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    // The greeting waits one second and is left out while the bank is open.
    if (!grumbo->isBankOpened()) runSelectorAfterDelay(grumbo, callfunc_selector(NewGrumbo::sayHello), 1.0f);
    if (grumbo->speech()) grumbo->speech()->resume();
    // On a return from the background the current action is told twice: false from
    // applicationWillEnterForeground, then true from here, as the system calls the two in that
    // order.
    if (grumbo->actionManager() && grumbo->actionManager()->currentAction())
        grumbo->actionManager()->currentAction()->applicationBecomesActive(true);
}

void VornixAppDelegate::applicationDidEnterBackground() {
    if (Dictionary* speech = QKFileCache::sharedFileCache()->dictionaryWithFile(HXGrumboSpeech::kSpeechFile))
        if (Array* farewell = speech->objectForKey("GameEnd").array(); farewell && !farewell->empty()) {
            // The farewell line is picked at random from the "GameEnd" list; an entry that is not
            // a string plays nothing.
            const Value line = farewell->randomObject();
            if (line.isString()) HXAudioPlayer::sharedPlayer()->playSystemSound(line.asString());
        }
    HXGlobalStatistic::sharedStatistic()->saveStatistic();
    HXGlobalStatistic::sharedStatistic()->missionsManager().synchronize();
    // Comes after the statistics and missions, so that whatever they put into the defaults is
    // written out as well. The system may end a suspended program without another call, which is
    // why the saving happens here.
    UserDefaults::standardUserDefaults()->synchronize();
    QKDirector::sharedDirector()->stopAnimation();
}

void VornixAppDelegate::applicationWillEnterForeground() {
    LocalNotificationCenter::shared().setApplicationIconBadgeNumber(0);
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) {
        // Speech paused on leaving is stopped here, before applicationDidBecomeActive calls
        // resume() on it, and the face is made to stop talking with it.
        if (grumbo->speech()) grumbo->speech()->stop();
        if (grumbo->face()) grumbo->face()->forcedStopTalking();
        if (grumbo->actionManager() && grumbo->actionManager()->currentAction())
            grumbo->actionManager()->currentAction()->applicationBecomesActive(false);
    }
    // Undoes the stopAnimation of applicationDidEnterBackground; without it no frames would be
    // drawn after the return.
    QKDirector::sharedDirector()->startAnimation();
    // A return from the background is reported to the statistics in the same way as a fresh start.
    HXGlobalStatistic::sharedStatistic()->applicationLaunched();
}

void VornixAppDelegate::applicationWillTerminate() {
    HXGlobalStatistic::sharedStatistic()->saveStatistic();
    // Waits for reports still running in the background, so that they finish before the director
    // and window are torn down.
    HXGlobalStatistic::waitForBackgroundReports();
    UserDefaults::standardUserDefaults()->synchronize();
    QKDirector::sharedDirector()->end();
    viewController_ = nullptr;
    window_ = nullptr;
    QKLog("terminate");
}

// The system sends this when the clock jumps, for instance at midnight or a change of time zone. A
// zero delta keeps the jump from being taken as the time passed since the last frame.
void VornixAppDelegate::applicationSignificantTimeChange() { QKDirector::sharedDirector()->setNextDeltaTimeZero(true); }

void VornixAppDelegate::applicationDidReceiveLocalNotification() {
    LocalNotificationCenter::shared().setApplicationIconBadgeNumber(0);
}

void VornixAppDelegate::applicationDidReceiveMemoryWarning() {
    // Batch nodes go before the textures, so that a texture held only by an unused node can be
    // released in the next step. A null cache means there is nothing to purge.
    if (HXBatchNodeCache* batches = HXBatchNodeCache::existingBatchNodeCache()) batches->purgeUnusedNodes();
    QKTextureCache::sharedTextureCache()->removeUnusedTextures();
    QKFileCache::sharedFileCache()->purgeUnusedObjects();
    JQDirector::sharedDirector()->purgeUnusedSounds();
    QKAnimationFileCache::sharedCache()->purgeUnusedFiles();
    QKLog("memory warning");
}
