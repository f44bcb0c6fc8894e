// The banner of a progress event: it drops from the top of the screen with confetti,
// stays 2 s and goes back up; for a reached achievement it shows the achievement's icon
// and title as one centred group. Its nodes live on the in-game menu layer (the banner at
// z 200, made once and reused); its timing runs on the object's own scheduler, so the
// queue moves on at the same pace with or without a screen.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/Geometry.h"
#include "platform/Value.h"

class QKLabelBMMulticolorFont;
class QKSprite;

class HXAchievementView : public Object {
public:
    static constexpr int kBannerZ = 200;
    static constexpr int kConfettiZ = 199;
    static constexpr int kSplashZ = 803;

    static HXAchievementView* sharedView();
    // The banner when it has been made, else null.
    static HXAchievementView* existingView();
    static void purgeSharedView();
    // Whether an achievement or mission banner is down on the screen now.
    static bool bannerShown();

    void startReachAchievementAnimationWithDictionary(Dictionary* entry);
    void startMissionCompletedAnimationWithDictionary(Dictionary* entry);
    void startEmiters();
    void starExperienceExplodeAnimation();

    // The centres of the icon and the title in the banner: a group with a gap of 12 s
    // between them, centred across the banner at 0.56 of its height.
    struct Layout {
        Point icon, title;
    };
    static Layout layoutIconAndTitle(Size banner, float iconWidth, float titleWidth, float scale);
    // The award sprite's frame for a mission's experience type ("" for a type that has none).
    static std::string awardFrameForExperienceType(const std::string& type);
    // How many experience particles fly to the bar for an experience type.
    static unsigned experienceParticlesForType(const std::string& type);

    nlohmann::json dumpJson() const;
    std::string className() const override { return "HXAchievementView"; }

private:
    bool prepareBanner(const char* frame);
    void setChildFrame(Ptr<QKSprite>& sprite, const std::string& frame);
    void dropBanner(float stay);
    void finishAchievement();
    void finishMission();
    void hideBanner();
    void hideMissionBanner();
    void setMissionPartsVisible(bool visible);
    // The experience particles from the award to the bar, for the entry queued after this one.
    void flyExperienceParticles();

    Ptr<QKSprite> backGroundSprite_;
    Ptr<QKSprite> iconSprite_;
    Ptr<QKSprite> achievementText_;
    Ptr<QKLabelBMMulticolorFont> missionText_;
    Ptr<QKSprite> experienceType_;  // the award of the mission banner
    std::string missionExperienceType_;
    std::string shownMissionText_;
    unsigned long missionBannersShown_ = 0;
    unsigned long awardBursts_ = 0;
    unsigned long experienceParticles_ = 0;
    Ptr<Dictionary> entry_;
    std::string shownTitle_;
    unsigned long bannersShown_ = 0;
    unsigned long confettiShot_ = 0;
};
