// A sequence of traced figures: every point of the tracing finger goes to the current
// one; when it is complete the next one starts its hint; sentPoint answers YES on the
// point that completes the last. A finger that leaves the figure it was following
// screams (at most once a second).
#pragma once

#include <vector>

#include "packs/halloween/HXFigureDrawer.h"

class HXFigureCollector : public Object {
public:
    static constexpr float kBreakOffSoundGap = 1.0f;  // seconds
    static constexpr float kSwitchSoundWindow = 1.0f;

    // Null (logged) without a figure.
    static Ptr<HXFigureCollector> collectorWithFigureDrawersArray(const std::vector<Ptr<HXFigureDrawer>>& drawers);
    bool initWithFigureDrawersArray(const std::vector<Ptr<HXFigureDrawer>>& drawers);

    bool sentPoint(b2Vec2 point);
    // After a completed figure: YES when it was the last.
    bool getNextDrawer();
    void inactivateAll();
    // The finger lifted: the current figure starts again.
    void resetCurrentFigureDrawer();

    HXFigureDrawer* currentDrawer() const { return currentDrawer_.get(); }
    void setCurrentDrawer(HXFigureDrawer* d) { currentDrawer_ = d; }
    unsigned currentDrawerIndex() const { return currentDrawerIndex_; }
    const std::vector<Ptr<HXFigureDrawer>>& drawersArray() const { return drawersArray_; }
    // How many break-off screams were played (the dump reads it).
    unsigned breakOffSounds() const { return breakOffSounds_; }

    std::string className() const override { return "HXFigureCollector"; }

private:
    static double now();

    std::vector<Ptr<HXFigureDrawer>> drawersArray_;
    unsigned currentDrawerIndex_ = 0;
    Ptr<HXFigureDrawer> currentDrawer_;
    double lastSoundDate_ = 0;
    bool lastFigureDrawingState_ = false;
    unsigned breakOffSounds_ = 0;
};
