// What the HUD must animate of the player's experience: a fill of the bar, and a level reached.
#pragma once

class HXExperienceManagerDelegate {
public:
    virtual ~HXExperienceManagerDelegate() = default;
    // The bar fills by xp over seconds; firstPartOfLevelUp marks the fill that completes a level.
    virtual void experienceIncreasedByWithBarAnimationDurationWithDelay(float xp, float seconds,
                                                                       bool firstPartOfLevelUp) = 0;
    // A level was reached; skillPoints is the count after the award, xp how far the bar fills in the new level.
    virtual void obtainedNewLevelWithSkillPointsWithIncreasedExperience(unsigned level, unsigned skillPoints,
                                                                       float xp) = 0;
};
