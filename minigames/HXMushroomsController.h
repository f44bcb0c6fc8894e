// Mushrooms: the doll hangs by its head from a mouse joint that lifts it to the top and lets
// it fall back, steered left and right by tilt. Landing on a mushroom bounces it up and
// usually pops the mushroom for points; landing on the floor costs the legs, then the arms,
// then the trunk, and the fourth miss (or a death mushroom) ends the game, which pays the
// score in bucks, keeps the best and reports it. A restoring bonus gives a lost level back.
// Until the doll has landed on his first mushroom of a game the floor only bounces him: the
// mushrooms come in from the sides, and his first falls come before any could reach him.
// The message switch is off while the game runs; its earlier value is kept under a key of
// its own until the game goes, so a run that dies mid-game gets it back at the next start.
#pragma once

#include <vector>

#include "minigames/HXFireworkGameOverMenuDelegate.h"
#include "minigames/HXMiniGameController.h"
#include "minigames/HXMushroomBonusDelegate.h"
#include "minigames/HXMushroomDelegate.h"
#include "minigames/HXMushroomFloorDelegate.h"
#include "minigames/HXMushroomMenuDelegate.h"
#include "minigames/HXMushroomMoneyDelegate.h"

class HXFireworkGameOverMenu;
class HXMashroomBonus;
class HXMashroomMoney;
class HXMushroom;
class HXMushroomFactory;
class HXMushroomFloor;
class HXMushroomMenu;
class HXMushroomsGrumboMarker;
class NewGrumbo;
class QKLabelAtlas;
class QKMenu;
class QKSprite;
class b2Body;
class b2MouseJoint;

class HXMushroomsController : public HXMiniGameController,
                              public HXMushroomMenuDelegate,
                              public HXMushroomFloorDelegate,
                              public HXMushroomDelegate,
                              public HXFireworkGameOverMenuDelegate,
                              public HXMushroomBonusDelegate,
                              public HXMushroomMoneyDelegate {
public:
    static constexpr const char* kBoard = "QLMWXShrooms";
    static constexpr const char* kKilledKey = "mushroomsKilled";
    static constexpr const char* kBestKey = "bestMushroomsKilled";
    static constexpr const char* kMessageKey = "messageIsOn";
    // The message switch as it was before a running game; gone once the game goes.
    static constexpr const char* kKeptMessageKey = "mushroomsKeptMessageIsOn";

    HXMushroomsController();
    ~HXMushroomsController() override;
    bool init() override;
    std::string className() const override { return "HXMushroomsController"; }

    // A switch kept by a game that never ended is put back (and the kept value dropped).
    static void restoreKeptMessageSwitch();
    // The height that ends a rise: 24 m on tablets, 21 m elsewhere.
    static int baseJumpHeight();

    void initializeGame(float dt = 0);
    void initMushrooms();
    void addNewMushroom();
    void update(float dt) override;
    bool mushroomTrampled(HXMushroom* mushroom) override;
    void mushroomRemoved(HXMushroom* mushroom) override;
    void showSmokeForMushrooms(HXMushroom* mushroom) override;
    void grumboMissedMusroom() override;
    int getGrumboFallCount() override { return grumboFallCount_; }
    int getGrumboScore() override { return currentScore_; }
    void pause(Object* sender) override;
    void pauseInstant(Object* sender) override;
    void menuShowActionStopped() override;
    void menuHideActionStopped() override;
    void resumeGame() override;
    void restartGame() override;
    void closeGame() override;
    void destroyUnwantedMushrooms();
    void showSmokeAtPosition(Point p);
    void reportScore();
    void gameOver();
    void setSpriteVisibleForGrumboPartWithAnimating(bool visible, b2Body* part, bool animated);
    void touchesBegin(const QKTouchSet&) override {}

    int currentScore() const { return currentScore_; }
    int grumboDirection() const { return grumboDirection_; }
    int currentJumpHeight() const { return currentJumpHeight_; }
    int grumboFallCount() const { return grumboFallCount_; }
    int mushroomsCount() const { return mushroomsCount_; }
    float speedDifficult() const { return speedDifficult_; }
    float playingTime() const { return playingTime_; }
    bool isMessagesTurnedOn() const { return isMessagesTurnedOn_; }
    bool isStarted() const { return started_; }
    const std::vector<Ptr<HXMushroom>>& mushrooms() const { return mushrooms_; }
    HXMushroomFactory* mushroomFactory() const { return mushroomFactory_.get(); }
    HXMushroomFloor* floor() const { return floor_.get(); }
    HXMashroomBonus* bonus() const { return bonus_.get(); }
    HXMashroomMoney* money() const { return money_.get(); }
    HXMushroomMenu* mushroomsMenu() const { return mushroomsMenu_.get(); }
    HXFireworkGameOverMenu* gameOverMenu() const { return gameOverMenu_.get(); }
    HXMushroomsGrumboMarker* grumboMarker() const { return grumboMarker_.get(); }
    QKMenu* pauseMenu() const { return menu_.get(); }
    b2MouseJoint* grumboJoint() const { return grumboJoint_; }
    void addToDump(nlohmann::json& section) const override;

private:
    void shade(float opacity, float duration);
    void hidePartsAtOnce();
    void showPartsAtOnce();
    void flyPartsAway(b2Body* left, b2Body* right);

    Ptr<QKMenu> menu_;
    Ptr<HXMushroomMenu> mushroomsMenu_;
    int currentScore_ = 0;
    std::vector<Ptr<HXMushroom>> mushrooms_;
    Ptr<NewGrumbo> grumbo_;
    b2MouseJoint* grumboJoint_ = nullptr;
    bool isMessagesTurnedOn_ = true;
    int grumboDirection_ = 1;
    int currentJumpHeight_ = 21;
    float grumboSpeedCoef_ = 0.05f;
    Ptr<HXMushroomFloor> floor_;
    int grumboFallCount_ = 0;
    bool grumboFallen_ = false;
    bool landedOnMushroom_ = false;  // since the game began: the floor costs nothing before
    std::vector<Ptr<HXMushroom>> mushroomsForDestroy_;
    Ptr<HXMashroomBonus> bonus_;
    Ptr<HXMashroomMoney> money_;
    Ptr<HXMushroomFactory> mushroomFactory_;
    Ptr<QKLabelAtlas> scoreLabel_;
    Ptr<QKSprite> blueGarbage_;
    Ptr<QKSprite> scoreMashroom_;
    float playingTime_ = 0;
    float speedDifficult_ = 0;
    int mushroomsCount_ = 8;
    float speedChangeDelay_ = 0, countChangeDelay_ = 0;
    float speedDelta_ = 0, countDelta_ = 0;
    float mushCnt_ = 8;
    Ptr<HXFireworkGameOverMenu> gameOverMenu_;
    Ptr<HXMushroomsGrumboMarker> grumboMarker_;
    bool started_ = false;
};
