// What holds the stage for a while, so that nothing else (the help bubble's hints) comes
// over it: a show's pictures in the sky, a swarm over the screen, a panel or an alert over
// the play field. The owner keeps one as a member, holds it while its show runs or while it
// is on stage, and releases it (destruction releases it too).
//
//   hold_.hold();              // the flag lights up
//   ...
//   hold_.release();           // the show is over
//   HXStageHold::stageIsHeld() // asked by the help bubble
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

class HXStageHold {
public:
    // `what` names the holder for a tester ("fireworks show").
    explicit HXStageHold(std::string what) : what_(std::move(what)) {}
    ~HXStageHold() { release(); }
    HXStageHold(const HXStageHold&) = delete;
    HXStageHold& operator=(const HXStageHold&) = delete;

    // Both may be called again: the stage is held once, released once. A name given to
    // hold() replaces the one the hold was made with (a panel names its own class).
    void hold() {
        if (held_) return;
        held_ = true;
        heldNow().push_back(this);
    }
    void hold(const std::string& what) {
        what_ = what;
        hold();
    }
    void release() {
        if (!held_) return;
        held_ = false;
        heldNow().erase(std::remove(heldNow().begin(), heldNow().end(), this), heldNow().end());
    }
    bool isHeld() const { return held_; }
    const std::string& what() const { return what_; }

    // Whether anything holds the stage now, and the names of what does, oldest first.
    static bool stageIsHeld() { return !heldNow().empty(); }
    static std::vector<std::string> holders() {
        std::vector<std::string> names;
        for (const HXStageHold* h : heldNow()) names.push_back(h->what_);
        return names;
    }

private:
    // The holds held now, oldest first; a hold takes itself out before it goes.
    static std::vector<const HXStageHold*>& heldNow() {
        static std::vector<const HXStageHold*> held;
        return held;
    }

    std::string what_;
    bool held_ = false;
};
