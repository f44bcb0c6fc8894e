// The level screen: a panel that slides up when the experience bar is tapped. The live bar
// docks into it; it shows the experience as "XP: current/requirement", the three current
// missions with their award badges and a skip button each, a button that resets the item
// upgrades to win back the spent stars (300 gold), and the leaderboard button while the
// game service is usable. While it is open the progress queue plays mission completions,
// new missions and experience gains on it; a tap outside the panel closes it.
#pragma once

#include <array>
#include <nlohmann/json.hpp>

#include "engine/QKLayer.h"
#include "platform/Value.h"
#include "ui/HXAlertViewDelegate.h"

class HXAlertSkipMission;
class HXExperienceBar;
class HXNodeDrawer;
class QKLabelBMFont;
class QKLabelBMMulticolorFont;
class QKMenu;
class QKMenuItemSprite;
class QKSprite;
class QKSpriteBatchNode;

class HXExperienceMenu : public QKLayer, public HXAlertViewDelegate {
public:
    static constexpr int kTouchPriority = 91;
    static constexpr int kAlertZ = 110;
    static constexpr int kResetPrice = 300;  // gold

    static Ptr<HXExperienceMenu> menuWithExperienceBar(HXExperienceBar* bar);
    HXExperienceMenu();
    ~HXExperienceMenu() override;
    bool initWithExperienceBar(HXExperienceBar* bar);

    void show();
    void hide();
    bool isActive() const { return isActive_; }
    void update(float dt) override;
    void setExperienceLabelValueWithNextLevelExperience(float xp, float requirement);
    void setCurrentMission(unsigned slot);
    void initCurrentMissions();

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    bool touchBeganAtPoint(Point point);

    void resetSkillPoints(Object* sender = nullptr);
    void skipMissionButtonPressed(Object* button);
    void gameCenterButtonPressed(Object* sender = nullptr);
    void leaderboardViewControllerDidFinish();
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex, const std::string& key) override;

    // ---- played by the progress queue ----
    void starExperienceLabelAnimationWithDictionaryWithAutoRemove(Dictionary* entry, bool autoRemove);
    void startMissionCompletedAnimationWithDictionary(Dictionary* entry);
    void startNewMisisonAnimationWithDictionary(Dictionary* entry);
    void startSkipAnimationForMissionIndex(unsigned slot);
    void startDescriptionAnimationForLabel(QKLabelBMMulticolorFont* label);

    // The slot of a listed mission, or -1.
    int slotOfMission(Object* mission) const;
    QKNode* panel() const { return experienceMenuNode_.get(); }
    QKSprite* background() const { return experienceMenuBackground_.get(); }
    QKMenuItemSprite* skipButton(unsigned slot) const { return slot < 3 ? skipMissionButtons_[slot].get() : nullptr; }
    QKMenuItemSprite* resetButton() const { return resetButton_.get(); }
    QKMenuItemSprite* leaderboardButton() const { return gameCenterButton_.get(); }
    HXAlertSkipMission* skipMissionAlert() const { return skipMissionAlert_.get(); }
    std::string experienceText() const;
    std::string missionText(unsigned slot) const;
    unsigned long letterGlows() const { return letterGlows_; }

    nlohmann::json dumpJson() const;
    std::string className() const override { return "HXExperienceMenu"; }

private:
    void showDrawer(bool on);
    void setBadge(unsigned slot, Object* mission);
    void sendSparks(unsigned slot, Object* mission, Dictionary* next);
    void noMoney(bool coins, long missing);
    Ptr<QKMenuItemSprite> button(const char* normal, const char* pressed, SEL_CallFuncO action, Point at);

    Ptr<QKNode> experienceMenuNode_;
    Ptr<QKSprite> experienceMenuBackground_;
    Ptr<HXNodeDrawer> experienceBarDrawer_;
    Ptr<QKLabelBMFont> experienceLabel_;
    Ptr<QKMenuItemSprite> resetButton_, gameCenterButton_;
    bool experienceBarShowed_ = false;
    bool isActive_ = false;
    WeakPtr<HXExperienceBar> experienceBar_;
    float experienceValue_ = -1, experienceForNextLevelValue_ = -1;
    std::array<Ptr<Object>, 3> currentMissions_;
    std::array<Ptr<QKLabelBMMulticolorFont>, 3> missionLabels_;
    std::array<Ptr<QKSprite>, 3> experienceTypes_;
    std::array<Ptr<QKMenuItemSprite>, 3> skipMissionButtons_;
    Ptr<QKSpriteBatchNode> experienceMenuBacthNode_;
    WeakPtr<HXAlertSkipMission> skipMissionAlert_;
    Ptr<QKMenu> buttonsMenu_;
    unsigned long shown_ = 0;
    unsigned long skips_ = 0;
    unsigned long resets_ = 0;
    unsigned long letterGlows_ = 0;
    unsigned long sparks_ = 0;
    unsigned long leaderboardShown_ = 0;
    std::string lastExperienceText_;
};
