/*
 * Plays the banner that drops from the top edge for a reached achievement or a completed mission,
 * with sound, confetti and splashes. Both kinds share one background sprite, whose child sprites
 * are made on first use and later hidden or switched to another frame. A start method fills the
 * banner, and dropBanner moves it while a second action sequence on the view itself times the
 * effects and the finish. entry_ holds the queue entry being shown until finishAchievement or
 * finishMission hands it to HXAnimationManager for removal, so a null entry_ means that no entry
 * is being played.
 */
#include "economy/HXAchievementView.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/HXAnimationManager.h"
#include "economy/progression/HXExperienceBar.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelBMMulticolorFont.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "ui/HXConfettiSystem.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXWindow.h"

namespace {
Ptr<HXAchievementView> gView;
constexpr const char* kAchievementBar = "Achievement_bar.png";
constexpr const char* kMissionBar = "GUI_CompleteMission_bg.png";
constexpr const char* kConfettiFile = "ConfettiSystemAchievements.plist";
constexpr const char* kSplashFile = "achievSplash.plist";
constexpr const char* kSound = "achievment2.wav";
constexpr const char* kMissionFont = "QLM_Font-0.fnt";
constexpr const char* kAwardBurstFile = "GUI_xp-award_EXPLODE.plist";
constexpr float kMissionTextWidth = 295;  // points
constexpr float kMissionBeforeBurst = 0.5f;
constexpr float kMissionAfterBurst = 0.6f;
constexpr float kMove = 0.5f;
constexpr float kAchievementStay = 2.0f;
constexpr float kBannerOffset = 80;  // points above and below the top edge
constexpr float kGap = 12;
constexpr float kTitleRowShare = 0.56f;

}  // namespace

HXAchievementView* HXAchievementView::sharedView() {
    if (!gView) gView = make<HXAchievementView>();
    return gView.get();
}

HXAchievementView* HXAchievementView::existingView() { return gView.get(); }

void HXAchievementView::purgeSharedView() {
    if (gView) {
        // The timing sequence calls methods of this view, so it is stopped before the view is let
        // go. The banner hangs on the menu layer and has to be taken off separately.
        NSObjectScheduling::stopAllActions(gView.get());
        if (gView->backGroundSprite_) gView->backGroundSprite_->removeFromParentAndCleanup(true);
    }
    gView = nullptr;
}

// The visible flag alone is not enough, since the banner is also visible while it waits above the
// edge. Its lower edge decides: in a window 320 high, a banner 60 high centred at 400 reaches down
// to 370 and is not shown, while at 240 it reaches 210 and is.
bool HXAchievementView::bannerShown() {
    QKSprite* banner = gView ? gView->backGroundSprite_.get() : nullptr;
    if (!banner || !banner->visible() || !banner->parent()) return false;
    const Point at = banner->parent()->convertToWorldSpace(banner->position());
    return at.y - banner->contentSize().height / 2 < hxWinSize().height;
}

// Centres icon, gap and title as one group. With a banner 400 wide, an icon of 50, a title of 200
// and scale 1, the margin is (400 - 50 - 200 - 12) / 2 = 69, so the icon's centre is at 94 and the
// title's at 231, leaving 69 on the right as well.
HXAchievementView::Layout HXAchievementView::layoutIconAndTitle(Size banner, float iconWidth, float titleWidth,
                                                                float scale) {
    const float gap = kGap * scale;
    const float g = (banner.width - iconWidth - titleWidth - gap) / 2;
    const float y = kTitleRowShare * banner.height;
    return {Point(g + iconWidth / 2, y), Point(g + iconWidth + gap + titleWidth / 2, y)};
}

// An empty result means that the type has no award picture; the caller then shows the banner
// without one.
std::string HXAchievementView::awardFrameForExperienceType(const std::string& type) {
    if (type == "100" || type == "200" || type == "300") return "GUI_LVL-SCREEN_xp-award_" + type + ".png";
    return "";
}

// Every other type, "100" and an empty one included, gets 4.
unsigned HXAchievementView::experienceParticlesForType(const std::string& type) {
    if (type == "200") return 6;
    if (type == "300") return 8;
    return 4;
}

// The banner, made the first time on the menu layer above the top edge, or switched to the frame.
bool HXAchievementView::prepareBanner(const char* frame) {
    const Size win = hxWinSize();
    const float s = qkContentScaleFactor();
    if (!backGroundSprite_) {
        backGroundSprite_ = QKSprite::spriteWithSpriteFrameName(frame);
        if (!backGroundSprite_) {
            QKLog("achievement banner: no frame %s", frame);
            return false;
        }
        // Stays hidden until dropBanner, so a half-filled banner is not seen.
        backGroundSprite_->setVisible(false);
    } else {
        backGroundSprite_->setDisplayFrameByName(frame);
    }
    // Put back above the edge on each use, because an earlier drop may have been cut short on its
    // way.
    backGroundSprite_->setPosition(Point(win.width / 2, win.height + kBannerOffset * s));
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    // The current menu layer may not be the one the banner was last attached to, so it is moved
    // over. With no menu layer the banner keeps its old parent, and the result is still true.
    if (menu && backGroundSprite_->parent() != menu) {
        backGroundSprite_->removeFromParentAndCleanup(true);
        menu->addChildZ(backGroundSprite_.get(), kBannerZ);
    }
    return true;
}

// The sprite is passed by reference because the first call creates it and attaches it to the
// banner. If the frame cannot be made the reference stays null and the next call tries again, so
// callers have to test it.
void HXAchievementView::setChildFrame(Ptr<QKSprite>& sprite, const std::string& frame) {
    if (!sprite) {
        sprite = QKSprite::spriteWithSpriteFrameName(frame);
        if (sprite && backGroundSprite_) backGroundSprite_->addChild(sprite.get());
    } else {
        sprite->setDisplayFrameByName(frame);
    }
}

void HXAchievementView::dropBanner(float stay) {
    if (!backGroundSprite_) return;
    const Size win = hxWinSize();
    const float s = qkContentScaleFactor();
    backGroundSprite_->setVisible(true);
    // A mission banner may still be rising when the next entry starts; its old moves would pull
    // against the new ones.
    backGroundSprite_->stopAllActions();
    backGroundSprite_->runAction(QKSequence::actionsWithArray({
        QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(kMove, Point(win.width / 2, win.height - kBannerOffset * s)).get()),
        QKDelayTime::actionWithDuration(stay),
        QKEaseBackIn::actionWithAction(QKMoveTo::actionWithDurationPosition(kMove, Point(win.width / 2, win.height + kBannerOffset * s)).get())}).get());
}

void HXAchievementView::startReachAchievementAnimationWithDictionary(Dictionary* entry) {
    entry_ = entry;
    Dictionary* achievement = entry ? entry->objectForKey("ReachedAchievement").dictionary() : nullptr;
    const std::string icon = achievement ? achievement->stringValueForKeyDefaultValue("iconName", "") : "";
    const std::string title = achievement ? achievement->stringValueForKeyDefaultValue("iconText", "") : "";
    if (icon.empty() || title.empty())
        QKLog("achievement banner: %s has no %s; the banner goes without it",
              achievement ? achievement->stringValueForKeyDefaultValue("id", "?").c_str() : "an entry",
              icon.empty() ? "\"iconName\"" : "\"iconText\"");
    shownTitle_ = title;
    ++bannersShown_;
    // Only the drawing depends on the banner. The sequence at the end runs in either case, so a
    // missing frame does not stop the entry from being finished.
    if (prepareBanner(kAchievementBar)) {
        // The last banner may have been a mission's, and its text and award hang on the same
        // background.
        setMissionPartsVisible(false);
        if (!icon.empty()) setChildFrame(iconSprite_, icon);
        if (!title.empty()) setChildFrame(achievementText_, title);
        // The child sprite may be left over from an earlier achievement, so its width counts only
        // when this entry names an icon. A missing part has width 0 and is hidden below.
        const float iconWidth = iconSprite_ && !icon.empty() ? iconSprite_->contentSize().width : 0;
        const float titleWidth = achievementText_ && !title.empty() ? achievementText_->contentSize().width : 0;
        const Layout l = layoutIconAndTitle(backGroundSprite_->contentSize(), iconWidth, titleWidth, qkContentScaleFactor());
        if (iconSprite_) {
            iconSprite_->setPosition(l.icon);
            iconSprite_->setVisible(!icon.empty());
        }
        if (achievementText_) {
            achievementText_->setPosition(l.title);
            achievementText_->setVisible(!title.empty());
        }
        // Half a second down, two seconds of rest and half a second up make 3 seconds, the same as
        // the 0.5 and 2.5 of the sequence below. If one is changed without the other, the banner
        // is hidden too early or too late.
        dropBanner(kAchievementStay);
    }
    // The queue's pace: down, the celebration, two seconds, up, then the next one.
    NSObjectScheduling::runAction(this, QKSequence::actionsWithArray({
        QKDelayTime::actionWithDuration(kMove),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXAchievementView::startEmiters)),
        QKDelayTime::actionWithDuration(kAchievementStay + kMove),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXAchievementView::finishAchievement))}).get());
}

void HXAchievementView::startMissionCompletedAnimationWithDictionary(Dictionary* entry) {
    entry_ = entry;
    ++bannersShown_;
    ++missionBannersShown_;
    Object* mission = entry ? entry->objectForKey("Mission").object() : nullptr;
    HXMissionsSlot& missions = HXGlobalStatistic::sharedStatistic()->missionsManager();
    const float s = qkContentScaleFactor();
    shownTitle_.clear();
    const bool shown = prepareBanner(kMissionBar);
    // The mission's text, top left, broken to the width of its own label's font.
    if (shown && !missionText_) {
        // Made empty and before the text is fetched, because the text is broken into lines using
        // this label.
        missionText_ = QKLabelBMMulticolorFont::labelWithColoredStringFntFile("", kMissionFont);
        if (missionText_) {
            // With the anchor at the top left corner, the text grows downwards from its position
            // however many lines it has.
            missionText_->setAnchorPoint(Point(0, 1));
            backGroundSprite_->addChild(missionText_.get());
        } else {
            QKLog("mission banner: no font %s; the banner goes without its text", kMissionFont);
        }
    }
    // Fetched even when there is no banner, then with a null label, so that dumpJson can still
    // report the text.
    shownMissionText_ =
        missions.userDescriptionForLabelAndWidthOfMission(mission, shown ? missionText_.get() : nullptr, kMissionTextWidth * s);
    missionExperienceType_ = missions.experienceTypeOfMission(mission);
    if (shown) {
        if (iconSprite_) iconSprite_->setVisible(false);
        if (achievementText_) achievementText_->setVisible(false);
        if (missionText_) {
            // At scale 1 this is (20, 59), at scale 2 it is (40, 110); the extra 4 points apply at
            // scale 1 only.
            missionText_->setPosition(Point(20 * s, 55 * s + (s == 1 ? 4 : 0)));
            missionText_->setStringWithColorTags(shownMissionText_);
        }
        // The award of its experience class, bottom right.
        const std::string award = awardFrameForExperienceType(missionExperienceType_);
        // The frame is looked up first, so that a missing one hides the award instead of leaving
        // an earlier mission's picture in view.
        const bool hasAward = !award.empty() && QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(award);
        if (hasAward) {
            setChildFrame(experienceType_, award);
            if (experienceType_) {
                experienceType_->setPosition(Point(backGroundSprite_->contentSize().width - 45 * s, 28 * s));
                // The burst of an earlier mission faded this sprite out, so it has to be made
                // opaque again.
                experienceType_->setOpacity(255);
            }
        } else if (!award.empty()) {
            QKLog("mission banner: no award frame %s; the banner goes without it", award.c_str());
        }
        if (missionText_) missionText_->setVisible(true);
        if (experienceType_) experienceType_->setVisible(hasAward);
        // The stay is 0.5 + 0.6 = 1.1 seconds, so the whole drop takes 2.1. The sequence below
        // takes as long: the burst and finishMission come at 1.0, and the hiding follows 1.1
        // later.
        dropBanner(kMissionBeforeBurst + kMissionAfterBurst);
    }
    // Down, the celebration, half a second, the award bursts and its experience flies to
    // the bar (the queue moves on here), then the banner goes up.
    NSObjectScheduling::runAction(this, QKSequence::actionsWithArray({
        QKDelayTime::actionWithDuration(kMove),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXAchievementView::startEmiters)),
        QKDelayTime::actionWithDuration(kMissionBeforeBurst),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXAchievementView::starExperienceExplodeAnimation)),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXAchievementView::finishMission)),
        QKDelayTime::actionWithDuration(kMissionAfterBurst + kMove),
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXAchievementView::hideMissionBanner))}).get());
}

// finishMission has emptied entry_ by now, so a value here can only come from a start method
// called since then.
void HXAchievementView::hideMissionBanner() {
    // The queue moved on while the banner went up: a banner that has begun since keeps it.
    if (!entry_) hideBanner();
}

void HXAchievementView::startEmiters() {
    ++confettiShot_;
    HXAudioPlayer::sharedPlayer()->playSystemSound(kSound);
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    if (!menu || !backGroundSprite_) return;
    // The banner is a child of the menu layer, so its position can be used directly for the
    // effects added to that layer.
    const Point at = backGroundSprite_->position();
    const float w = backGroundSprite_->contentSize().width;
    // One burst on each side, aimed up and outwards. For a banner 300 wide they start 99 points
    // left and right of its centre; the splashes below sit at its two ends, 150 points out.
    for (const auto& [dx, angle] : {std::pair{-0.33f, 135.0f}, std::pair{0.33f, 45.0f}}) {
        Ptr<HXConfettiSystem> confetti = HXConfettiSystem::confettiWithFile(kConfettiFile);
        if (!confetti) continue;
        confetti->setNeedDampingReset(true);
        confetti->setDontCollideGround(true);
        confetti->setAutoRemoveOnFinish(true);
        confetti->setBlendType(qkBlendTypeFromName("normal"));
        confetti->setPosition(Point(at.x + dx * w, at.y));
        confetti->setAngle(angle);
        menu->addChildZ(confetti.get(), kConfettiZ);
        confetti->resetSystem();
    }
    for (float dx : {-0.5f, 0.5f}) {
        Ptr<QKParticleSystem> splash = HXParticleSystemsCache::systemWithFileZOrder(kSplashFile, kSplashZ);
        if (!splash) continue;
        // A system from the cache may already have a parent, and a node can hang on only one, so
        // it is detached before it is added here.
        splash->removeFromParentAndCleanup(false);
        splash->setAutoRemoveOnFinish(true);
        splash->setPosition(Point(at.x + dx * w, at.y));
        menu->addChildZ(splash.get(), kSplashZ);
        splash->resetSystem();
    }
}

void HXAchievementView::starExperienceExplodeAnimation() {
    // A mission without an award has this sprite missing or hidden, and then there is no burst and
    // nothing is counted.
    if (!experienceType_ || !experienceType_->visible()) return;
    ++awardBursts_;
    if (Ptr<QKParticleSystem> burst = HXParticleSystemsCache::systemWithFileZOrder(kAwardBurstFile, 1)) {
        burst->removeFromParentAndCleanup(false);
        burst->setAutoRemoveOnFinish(true);
        // The burst is a child of the award sprite, so this point is in the sprite's own space,
        // where its anchor lies.
        burst->setPosition(experienceType_->anchorPointInPixels());
        experienceType_->addChild(burst.get());
        burst->resetSystem();
    }
    // The fade leaves the sprite visible but transparent; the next mission banner with an award
    // restores the opacity.
    experienceType_->runAction(QKFadeOut::actionWithDuration(0.1f).get());
}

// Has to run while entry_ is still set, since the following animation is looked up from it. If
// nothing follows, or there is no experience bar, no sparks are sent.
void HXAchievementView::flyExperienceParticles() {
    HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
    Dictionary* next = HXAnimationManager::sharedManager()->nextAnimationAfterCurrent(entry_.get());
    HXExperienceBar* bar = menu ? menu->experienceBar() : nullptr;
    if (!next || !bar) return;
    // Sparks leave from the award's place in world space, or from the origin when there is no
    // award sprite on a banner.
    const Point start = experienceType_ && experienceType_->parent()
                            ? experienceType_->parent()->convertToWorldSpace(experienceType_->position())
                            : Point(0, 0);
    experienceParticles_ += bar->sendSparksForIncrease(
        start, experienceParticlesForType(missionExperienceType_),
        HXExperienceBar::getIncreaseAnimationDurationForExperienceType(missionExperienceType_), next);
}

void HXAchievementView::setMissionPartsVisible(bool visible) {
    if (missionText_) missionText_->setVisible(visible);
    if (experienceType_) experienceType_->setVisible(visible);
}

// The parts are hidden, not removed, so the next banner can use them again.
void HXAchievementView::hideBanner() {
    if (iconSprite_) iconSprite_->setVisible(false);
    if (achievementText_) achievementText_->setVisible(false);
    setMissionPartsVisible(false);
    if (backGroundSprite_) backGroundSprite_->setVisible(false);
}

void HXAchievementView::finishAchievement() {
    // Hidden before the entry is removed, so that a banner started as a result of the removal is
    // not hidden again.
    hideBanner();
    // entry_ is emptied before the call, so a new entry set during the removal is not wiped
    // afterwards; the local reference keeps the old dictionary alive until the call is over.
    Ptr<Dictionary> done = std::move(entry_);
    HXAnimationManager::sharedManager()->removeAnimation(done.get());
}

void HXAchievementView::finishMission() {
    // Comes first because it needs entry_, which the next line empties.
    flyExperienceParticles();
    Ptr<Dictionary> done = std::move(entry_);
    HXAnimationManager::sharedManager()->removeAnimation(done.get());
}

nlohmann::json HXAchievementView::dumpJson() const {
    nlohmann::json j;
    j["bannersShown"] = bannersShown_;
    j["confettiShot"] = confettiShot_;
    // This is just the visible flag, so it can be true while the banner is still above the edge,
    // unlike bannerShown.
    j["showing"] = backGroundSprite_ && backGroundSprite_->visible();
    j["title"] = shownTitle_;
    j["missionBanners"] = missionBannersShown_;
    j["missionText"] = shownMissionText_;
    j["awardType"] = missionExperienceType_;
    j["awardShown"] = experienceType_ && experienceType_->visible();
    j["awardBursts"] = awardBursts_;
    j["experienceParticles"] = experienceParticles_;
    // The positions appear only for sprites that have been made, so a reader has to expect these
    // keys to be absent.
    if (backGroundSprite_) j["bannerPosition"] = {backGroundSprite_->position().x, backGroundSprite_->position().y};
    if (iconSprite_) j["iconPosition"] = {iconSprite_->position().x, iconSprite_->position().y};
    if (achievementText_) j["titlePosition"] = {achievementText_->position().x, achievementText_->position().y};
    return j;
}
