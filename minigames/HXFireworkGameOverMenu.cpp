/*
 * Shows the final score on a star that drops from above, with a row of buttons that rises from
 * below and a caption that flashes in between. The controller builds the menu once, then calls
 * setScore and runShowAnimation at the end of each round. Restart hides the menu but keeps it for
 * the next round. Quit marks it first, so the end of the hide animation removes the menu and the
 * controller.
 */
#include "minigames/HXFireworkGameOverMenu.h"

#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "core/VornixAppDelegate.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelAtlas.h"
#include "minigames/HXFireworkGameOverMenuDelegate.h"
#include "minigames/HXGameMenuButtonLeaderboard.h"
#include "minigames/HXGameMenuButtonQuit.h"
#include "minigames/HXGameMenuButtonRestart.h"

namespace {
bool tablet() {
    const QKDevice* device = QKDevice::currentDevice();
    return device && device->isIPad();
}
Point interval() { return Point(0, -0.5f * HXPTMRatio); }
}  // namespace

Ptr<HXFireworkGameOverMenu> HXFireworkGameOverMenu::menuWithScore(int score) {
    auto m = make<HXFireworkGameOverMenu>();
    if (!m->initWithScore(score)) return nullptr;
    return m;
}

HXFireworkGameOverMenu::~HXFireworkGameOverMenu() { removeAllChildrenWithCleanup(true); }

Point HXFireworkGameOverMenu::starShownPosition() { return Point(0.5f * HXWorldSize.x * HXPTMRatio, 13.4f * HXPTMRatio); }
// The star waits with its centre 8 units above the top edge.
Point HXFireworkGameOverMenu::starHiddenPosition() {
    return Point(0.5f * HXWorldSize.x * HXPTMRatio, (HXWorldSize.y + 8) * HXPTMRatio);
}
Point HXFireworkGameOverMenu::buttonsShownPosition() {
    return Point(0.5f * HXWorldSize.x * HXPTMRatio, 13.1f * HXPTMRatio);
}
// The buttons hang 9.3 units below the row's origin, so this height still hides them: on a stage
// 24 units high the origin is at about 5.6 and the buttons at -3.7. In the shown place they are at
// 13.1 - 9.3 = 3.8 units.
Point HXFireworkGameOverMenu::buttonsHiddenPosition() {
    return Point(0.5f * HXWorldSize.x * HXPTMRatio, 0.234f * HXWorldSize.y * HXPTMRatio);
}

bool HXFireworkGameOverMenu::initWithScore(int score) {
    const float ptm = HXPTMRatio;
    const float w = HXWorldSize.x, h = HXWorldSize.y;
    const bool pad = tablet();
    fon_ = QKSprite::spriteWithSpriteFrameName("Game_Over_BigStar.png");
    fon_->setPosition(starHiddenPosition());
    addChild(fon_.get());
    Ptr<QKSprite> title = QKSprite::spriteWithSpriteFrameName("Game_Over_TXT_Score.png");
    title->setPosition(Point((pad ? 7.2f : 7.3f) * ptm, 8 * ptm));
    fon_->addChild(title.get());
    scoreLabel_ = numberLabel(score, "FinalScore_23x23.png", 23, 23, "FinalScore_45x46.png", 45, 46);
    // The label may be null, so it is tested here and in setScore.
    if (scoreLabel_) {
        scoreLabel_->setPosition(Point((pad ? 7.2f : 7.0f) * ptm, 5.7f * ptm));
        scoreLabel_->setAnchorPoint(Point(0.5f, 0.5f));
        fon_->addChildZ(scoreLabel_.get(), 1);
    }
    // A share of the stage width, so the buttons spread with the screen: 32 units of width give
    // about 7.8 units to each side.
    const float side = 0.244141f * w * ptm;
    auto quit = buttonFromFrames<HXGameMenuButtonQuit>("Game_Over_Button_Closed.png", "Game_Over_Button_Closed_Press.png",
                                                       this, callfuncO_selector(HXFireworkGameOverMenu::quit));
    auto restart = buttonFromFrames<HXGameMenuButtonRestart>("Game_Over_Button_Retry.png", "Game_Over_Button_Retry_Press.png",
                                                             this, callfuncO_selector(HXFireworkGameOverMenu::restart));
    quit->setPosition(Point(side, -9.3f * ptm));
    restart->setPosition(Point(-side, -9.3f * ptm));
    Ptr<QKMenuItemSprite> board;
    // With a leaderboard button the row holds three, so restart gives up its place on the left and
    // moves to the middle. Without one, restart and quit stand on either side of the centre.
    if (HXIsGameCenterAvailable()) {
        board = buttonFromFrames<HXGameMenuButtonLeaderboard>("Game_Over_Button_GC.png", "Game_Over_Button_GC_Press.png",
                                                              this, callfuncO_selector(HXFireworkGameOverMenu::showLeaderboard));
        board->setPosition(Point(-side, -9.3f * ptm));
        restart->setPosition(Point(0, -9.3f * ptm));
    }
    hasLeaderboardButton_ = board != nullptr;
    menu_ = board ? QKMenu::menuWithItems({quit.get(), restart.get(), board.get()})
                  : QKMenu::menuWithItems({quit.get(), restart.get()});
    menu_->setPosition(buttonsHiddenPosition());
    addChildZ(menu_.get(), 1);
    gameOverSprite_ = QKSprite::spriteWithSpriteFrameName("Game_Over_TXT.png");
    // The caption starts clear and slightly small, ready for the flash in runShowAnimation.
    gameOverSprite_->setOpacity(0);
    gameOverSprite_->setScale(0.7f);
    gameOverSprite_->setPosition(Point(0.5f * w * ptm, 0.375f * h * ptm));
    addChild(gameOverSprite_.get());
    leaderbordID_ = "QLMWXFireworks";
    return true;
}

void HXFireworkGameOverMenu::setScore(int score) {
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score));
}

void HXFireworkGameOverMenu::runShowAnimation() {
    // Ends a flash left from an earlier round, so two sets of fades and scales cannot run at once.
    gameOverSprite_->stopAllActions();
    gameOverSprite_->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.2f, 255).get(),
                                                    QKDelayTime::actionWithDuration(0.7f).get(),
                                                    QKFadeTo::actionWithDurationOpacity(0.2f, 0).get()})
                                   .get());
    // Runs alongside the fade, and both last 1.1 s: 0.2 + 0.7 + 0.2 for the fade, and 0.2 + 0.1 +
    // 0.1 + 0.4 + 0.1 + 0.2 for the scale. It ends at scale 0, so in later rounds the caption
    // grows from nothing instead of from 0.7.
    gameOverSprite_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get(),
                                                    QKScaleTo::actionWithDurationScale(0.1f, 0.7f).get(),
                                                    QKScaleTo::actionWithDurationScale(0.1f, 0.9f).get(),
                                                    QKDelayTime::actionWithDuration(0.4f).get(),
                                                    QKScaleTo::actionWithDurationScale(0.1f, 1.2f).get(),
                                                    QKScaleTo::actionWithDurationScale(0.2f, 0).get()})
                                   .get());
    // The 0.8 s delay gives the caption the stage first, and the row and the star then arrive
    // together as it goes.
    runShowAnimationForSpriteFromFloorPositionAnimTimeAnimIntervalAfterDelay(menu_.get(), true, buttonsShownPosition(), 0.25f,
                                                                             interval(), 0.8f);
    runShowAnimationForSpriteFromFloorPositionAnimTimeAnimIntervalAfterDelay(fon_.get(), false, starShownPosition(), 0.25f,
                                                                             interval(), 0.8f);
}

void HXFireworkGameOverMenu::runHideAnimation() {
    runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(fon_.get(), false, starHiddenPosition(), 0.3f, interval());
    runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(menu_.get(), true, buttonsHiddenPosition(), 0.3f, interval());
}

void HXFireworkGameOverMenu::restart(Object*) {
    // Taps are ignored while the row moves, so a quick second tap cannot restart twice.
    if (isMoving(menu_.get())) return;
    runHideAnimation();
    if (delegate_) delegate_->restartGame();
}

void HXFireworkGameOverMenu::quit(Object*) {
    if (isMoving(menu_.get())) return;
    // Set before the hide starts, because hideAnimationEnded removes the menu only when it finds
    // this flag.
    isQuit_ = true;
    runHideAnimation();
    if (delegate_) delegate_->closeGame();
}

void HXFireworkGameOverMenu::hideAnimationEnded(QKNode*) {
    // Star and row are hidden by separate animations, so this can run more than once. After a
    // restart the flag is false and the menu stays. After a quit the first call detaches the menu,
    // and a later one finds no parent and stops.
    if (!isQuit_ || !parent()) return;
    // Detaching may release a reference, and the menu is still needed for removeController at the
    // end.
    Ptr<HXFireworkGameOverMenu> keep(this);
    delegate_ = nullptr;
    removeFromParentWithCleanup();
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* grumbo = statistic->grumbo())
            if (HXGrumboFace* face = grumbo->face()) {
                face->setMood(2);
                face->setCrazyEyesWithAnimation(false, false);
            }
    removeController(nullptr);
}
