/*
 * Shows the pause row and passes its buttons on to the delegate. A button only sets a flag and
 * starts the way out; hideAnimationEnded() reads the flags once the row has sunk, and either tells
 * the delegate that play goes on or takes the menu down and ends the game. A row sunk with neither
 * flag set, as when a game is over, leads to nothing more.
 */
#include "minigames/HXMushroomMenu.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/VornixAppDelegate.h"
#include "engine/HXWorldGlobals.h"
#include "minigames/HXGameMenuButtonLeaderboard.h"
#include "minigames/HXGameMenuButtonPlay.h"
#include "minigames/HXGameMenuButtonQuit.h"
#include "minigames/HXMushroomMenuDelegate.h"

namespace {
void click() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSystemSound("button_click.wav");
}
}  // namespace

Ptr<HXMushroomMenu> HXMushroomMenu::menuWithDelegate(HXMushroomMenuDelegate* delegate) {
    auto m = make<HXMushroomMenu>();
    m->delegate_ = delegate;
    if (!m->init()) return nullptr;
    return m;
}

HXMushroomMenu::~HXMushroomMenu() { removeAllChildrenWithCleanup(true); }

bool HXMushroomMenu::init() {
    const float ptm = HXPTMRatio;
    auto quit = buttonFromFrames<HXGameMenuButtonQuit>("Game_Over_Button_Closed.png", "Game_Over_Button_Closed_Press.png",
                                                       this, callfuncO_selector(HXMushroomMenu::quit));
    auto play = buttonFromFrames<HXGameMenuButtonPlay>("Game_Over_Button_Play.png", "Game_Over_Button_Play_Press.png", this,
                                                       callfuncO_selector(HXMushroomMenu::resume));
    quit->setPosition(Point(5 * ptm, 0));
    play->setPosition(Point(-5 * ptm, 0));
    // board_ stays null without the game service, which is why the menu is put together in two
    // ways below.
    if (HXIsGameCenterAvailable()) {
        board_ = buttonFromFrames<HXGameMenuButtonLeaderboard>("Game_Over_Button_GC.png", "Game_Over_Button_GC_Press.png",
                                                               this, callfuncO_selector(HXMushroomMenu::showLeaderboard));
        board_->setPosition(Point(-7.8f * ptm, 0));
        board_->setVisible(false);
    }
    menu_ = board_ ? QKMenu::menuWithItems({quit.get(), play.get(), board_.get()}) : QKMenu::menuWithItems({quit.get(), play.get()});
    menu_->setPosition(pauseRowHiddenPosition());
    addChildZ(menu_.get(), 1);
    return true;
}

void HXMushroomMenu::runShowAnimation() { risePauseRow(menu_.get(), 0.5f); }

void HXMushroomMenu::runHideAnimation() {
    menu_->stopAllActions();
    sinkPauseRow(menu_.get());
}

void HXMushroomMenu::resume(Object*) {
    // A second tap while the row still moves is dropped, so the game isn't resumed twice.
    if (isMoving(menu_.get())) return;
    isResume_ = true;
    // The sinking is started first; it then runs on as the delegate sets the engine going again.
    sinkPauseRow(menu_.get());
    if (delegate_) delegate_->resumeGame();
    click();
}

void HXMushroomMenu::quit(Object*) {
    if (isMoving(menu_.get())) return;
    // Must be set before closeGame(): the delegate answers by sinking this row, and the end of
    // that motion looks at the flag.
    isQuit_ = true;
    if (delegate_) delegate_->closeGame();
    click();
}

void HXMushroomMenu::showAnimationEnded(QKNode* node) {
    if (node == menu_.get() && delegate_) delegate_->menuShowActionStopped();
}

void HXMushroomMenu::hideAnimationEnded(QKNode*) {
    if (isQuit_) {
        // Leaving the parent may drop the last reference to the menu, while the lines below still
        // run in it.
        Ptr<HXMushroomMenu> keep(this);
        delegate_ = nullptr;
        isResume_ = false;
        removeFromParentWithCleanup();
        if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
            if (NewGrumbo* grumbo = statistic->grumbo())
                if (HXGrumboFace* face = grumbo->face()) {
                    face->setMood(2);
                    face->setCrazyEyesWithAnimation(false, false);
                }
        // Comes last, after the face has been put right, because it ends the game and the
        // controller with it.
        removeController(HXGameLayer::sharedLayer());
        return;
    }
    // Only a resume is reported. The flag is cleared after it, so a later sinking for another
    // reason isn't taken for a resume.
    if (isResume_ && delegate_) delegate_->menuHideActionStopped();
    isResume_ = false;
}
