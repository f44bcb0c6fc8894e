// The queue of progress animations: reached achievements, experience increases, new
// levels, completed and new missions, one entry (a dictionary) at a time. Every frame the
// head is handed to the element that shows it (the achievement banner, the experience
// bar, the level screen), which removes it when its animation is done; then the next one
// starts. Inactive, the queue holds its entries without losing them. An entry nobody can
// show (a type this queue does not know, or an element that is not there) leaves the
// queue at once with a log line, so that it cannot hold up the rest.
#pragma once

#include <deque>
#include <vector>

#include "platform/Value.h"

class HXAnimationManager : public Object {
public:
    static constexpr const char* kTypeKey = "AnimationType";
    static constexpr const char* kExperienceIncrease = "HXExperienceIncreaseAnimation";
    static constexpr const char* kNewLevel = "HXNewLevelAnimation";
    static constexpr const char* kMissionCompleted = "HXMissionCompletedAnimation";
    static constexpr const char* kNewMission = "kHXNewMissionAnimation";
    static constexpr const char* kReachedAchievement = "kHXReachedAchievementAnimation";

    static HXAnimationManager* sharedManager();
    // The queue when it has been made, else null (readers that must not make it: the state dump).
    static HXAnimationManager* existingManager();
    static void purgeSharedManager();
    bool init();

    void addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(float increased, float barDuration,
                                                                             bool delay);
    void addAnimationForNewLevelWithSkillPointsWithIncreasedExperience(unsigned level, unsigned skillPoints,
                                                                       float increased);
    void addAnimationForCompletedMission(Object* mission);
    void addAnimationForNewMisison(Object* mission);
    // The achievement's record of "AchievmentsList.plist".
    void addAnimationForReachedAchievement(Dictionary* achievement);
    void addFinishAnimationAfterAnimation(Dictionary* entry);

    void update(float dt);
    void removeAnimation(Dictionary* entry);
    Dictionary* nextAnimationAfterCurrent(Dictionary* entry) const;
    bool animationIsRunning() const { return !animationsHeap_.empty() || animationIsRunning_; }
    bool isActive() const { return isActive_; }
    void setIsActive(bool active) { isActive_ = active; }

    const std::deque<Ptr<Dictionary>>& animationsHeap() const { return animationsHeap_; }
    // The achievement records of the entries still queued, head first.
    std::vector<Ptr<Dictionary>> queuedAchievements() const;
    // Entries handed out since the start, by type.
    unsigned long handedOutCount() const { return handedOut_; }
    unsigned long droppedCount() const { return dropped_; }

    std::string className() const override { return "HXAnimationManager"; }

private:
    Ptr<Dictionary> entryOfType(const char* type) const;
    void append(Ptr<Dictionary> entry);
    // An entry no element takes: out of the queue, with the reason.
    void dropHead(const std::string& why);

    std::deque<Ptr<Dictionary>> animationsHeap_;
    bool animationIsRunning_ = false;
    bool isActive_ = true;
    unsigned long handedOut_ = 0;
    unsigned long dropped_ = 0;
};
