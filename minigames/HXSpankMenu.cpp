/*
 * Builds the row of pause buttons and turns their taps into calls on the delegate. A tap is
 * ignored while the row is moving. The end of the rise halts the director; the end of the sinking
 * either tells the delegate that play can go on or, after a quit, takes the menu down. The flag
 * set by the quit button chooses between those two endings, so it has to be set before the row has
 * sunk.
 */
#include "minigames/HXSpankMenu.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "core/VornixAppDelegate.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "minigames/HXGameMenuButtonLeaderboard.h"
#include "minigames/HXGameMenuButtonPlay.h"
#include "minigames/HXGameMenuButtonQuit.h"
#include "minigames/HXSpankMenuDelegate.h"

Ptr<HXSpankMenu> HXSpankMenu::menuWithDelegate(HXSpankMenuDelegate* delegate) {
    auto m = make<HXSpankMenu>();
    m->delegate_ = delegate;
    // The delegate is in place before init runs, and a failed init gives the caller null instead
    // of a half-built menu.
    if (!m->init()) return nullptr;
    return m;
}

bool HXSpankMenu::init() {
    const float ptm = HXPTMRatio;
    auto quit = buttonFromFrames<HXGameMenuButtonQuit>("Game_Over_Button_Closed.png", "Game_Over_Button_Closed_Press.png",
                                                       this, callfuncO_selector(HXSpankMenu::quit));
    auto play = buttonFromFrames<HXGameMenuButtonPlay>("Game_Over_Button_Play.png", "Game_Over_Button_Play_Press.png", this,
                                                       callfuncO_selector(HXSpankMenu::resume));
    quit->setPosition(Point(5 * ptm, 0));
    play->setPosition(Point(-5 * ptm, 0));
    Ptr<QKMenuItemSprite> board;
    // With the leaderboard the row is respaced for three: play moves from -5 to the middle and
    // quit from 5 to 7.8, mirroring the leaderboard at -7.8 (all times the points-per-metre
    // ratio).
    if (HXIsGameCenterAvailable()) {
        board = buttonFromFrames<HXGameMenuButtonLeaderboard>("Game_Over_Button_GC.png", "Game_Over_Button_GC_Press.png",
                                                              this, callfuncO_selector(HXSpankMenu::showLeaderboard));
        board->setPosition(Point(-7.8f * ptm, 0));
        play->setPosition(Point(0, 0));
        quit->setPosition(Point(7.8f * ptm, 0));
    }
    menu_ = board ? QKMenu::menuWithItems({quit.get(), play.get(), board.get()}) : QKMenu::menuWithItems({quit.get(), play.get()});
    menu_->setPosition(hiddenPosition());
    addChildZ(menu_.get(), 1);
    return true;
}

void HXSpankMenu::runShowAnimation() {
    risePauseRow(menu_.get());
}

void HXSpankMenu::runHideAnimation() {
    sinkPauseRow(menu_.get());
}

void HXSpankMenu::resume(Object*) {
    // A second tap during the sinking would otherwise call resumeGame again for the same pause.
    if (isMoving(menu_.get())) return;
    runHideAnimation();
    if (delegate_) delegate_->resumeGame();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSystemSound("button_click.wav");
}

void HXSpankMenu::quit(Object*) {
    if (isMoving(menu_.get())) return;
    isQuit_ = true;
    if (delegate_) delegate_->closeGame();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSystemSound("button_click.wav");
}

void HXSpankMenu::showAnimationEnded(QKNode* node) {
    // The director is halted only here, once the row has arrived, and only for the menu's own row.
    if (node == menu_.get())
        if (QKDirector* director = QKDirector::sharedDirector()) director->pause();
}

void HXSpankMenu::hideAnimationEnded(QKNode*) {
    if (!isQuit_) {
        if (delegate_) delegate_->menuHideActionStopped();
        return;
    }
    // The parent may hold the last reference, so this local one keeps the object alive until the
    // function returns.
    Ptr<HXSpankMenu> keep(this);
    // From here on nothing can reach the controller through this menu.
    delegate_ = nullptr;
    removeFromParentWithCleanup();
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* grumbo = statistic->grumbo()) grumbo->resetPosition();
    removeController(nullptr);
}
