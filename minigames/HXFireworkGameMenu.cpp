/*
 * Builds the pause row and turns its buttons into delegate calls. Resume and restart sink the row
 * themselves, while quit leaves that to the controller's closeGame, which calls runHideAnimation.
 * The callbacks at the end of each movement finish the work: a risen row lets the controller
 * pause, and a sunk one either returns the pause button or, after quit, removes menu and
 * controller.
 */
#include "minigames/HXFireworkGameMenu.h"

#include "engine/HXWorldGlobals.h"
#include "minigames/HXFireworksMenuDelegate.h"
#include "minigames/HXGameMenuButtonPlay.h"
#include "minigames/HXGameMenuButtonQuit.h"
#include "minigames/HXGameMenuButtonRestart.h"

Ptr<HXFireworkGameMenu> HXFireworkGameMenu::menuWithDelegate(HXFireworksMenuDelegate* delegate) {
    auto m = make<HXFireworkGameMenu>();
    m->delegate_ = delegate;
    if (!m->init()) return nullptr;
    return m;
}

bool HXFireworkGameMenu::init() {
    const float ptm = HXPTMRatio;
    auto quit = buttonFromFrames<HXGameMenuButtonQuit>("Game_Over_Button_Closed.png", "Game_Over_Button_Closed_Press.png",
                                                       this, callfuncO_selector(HXFireworkGameMenu::quit));
    auto restart = buttonFromFrames<HXGameMenuButtonRestart>("Game_Over_Button_Retry.png", "Game_Over_Button_Retry_Press.png",
                                                             this, callfuncO_selector(HXFireworkGameMenu::restart));
    auto play = buttonFromFrames<HXGameMenuButtonPlay>("Game_Over_Button_Play.png", "Game_Over_Button_Play_Press.png", this,
                                                       callfuncO_selector(HXFireworkGameMenu::resume));
    quit->setPosition(Point(7.8f * ptm, 0));
    restart->setPosition(Point(0, 0));
    play->setPosition(Point(-7.8f * ptm, 0));
    menu_ = QKMenu::menuWithItems({quit.get(), play.get(), restart.get()});
    menu_->setPosition(hiddenPosition());
    addChildZ(menu_.get(), 1);
    return true;
}

void HXFireworkGameMenu::runShowAnimation() {
    risePauseRow(menu_.get());
}

void HXFireworkGameMenu::sink() {
    sinkPauseRow(menu_.get());
}

void HXFireworkGameMenu::runHideAnimation() {
    // The row may still be rising when the game ends, and the old movement would pull against the
    // new one.
    menu_->stopAllActions();
    sink();
}

void HXFireworkGameMenu::resume(Object*) {
    if (isMoving(menu_.get())) return;
    sink();
    if (delegate_) delegate_->resumeGame();
}

void HXFireworkGameMenu::restart(Object*) {
    if (isMoving(menu_.get())) return;
    sink();
    if (delegate_) delegate_->restartGame();
}

void HXFireworkGameMenu::quit(Object*) {
    if (isMoving(menu_.get())) return;
    // Must be set before closeGame, which starts the hide whose end reads this flag.
    isQuit_ = true;
    if (delegate_) delegate_->closeGame();
}

void HXFireworkGameMenu::showAnimationEnded(QKNode* node) {
    if (node == menu_.get() && delegate_) delegate_->menuShowActionStopped();
}

void HXFireworkGameMenu::hideAnimationEnded(QKNode*) {
    if (!isQuit_) {
        if (delegate_) delegate_->menuHideActionStopped();
        return;
    }
    // Detaching may release the last reference to this menu, so keep holds it until
    // removeController has run.
    Ptr<HXFireworkGameMenu> keep(this);
    delegate_ = nullptr;
    removeFromParentWithCleanup();
    removeController(nullptr);
}
