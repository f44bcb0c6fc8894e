// The queue of achievement banners: each reached achievement shows its banner in turn.
#pragma once

#include <vector>

#include "platform/Value.h"

class HXAnimationManager : public Object {
public:
    static HXAnimationManager* sharedManager();
    static void purgeSharedManager();

    // Queues the banner of the achievement record (from "AchievmentsList.plist").
    void addAnimationForReachedAchievement(Dictionary* achievement);
    const std::vector<Ptr<Dictionary>>& queuedAchievements() const { return queue_; }
    size_t shownCount() const { return shown_; }

    std::string className() const override { return "HXAnimationManager"; }

private:
    void showNext();
    void bannerDone();
    std::vector<Ptr<Dictionary>> queue_;
    size_t shown_ = 0;
    bool showing_ = false;
};
