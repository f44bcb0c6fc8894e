// The drums' item: a touch on the free field makes a drum under the finger. Grabbing a drum is a
// tap; four taps within one of the controller's fixed 3-second windows make the doll dance until
// the window ends.
#pragma once

#include <vector>

#include "items/framework/HXDragableObjectController.h"
#include "packs/independence/HXDrum.h"

class HXGrumboAction;

class HXDrumsController : public HXDragableObjectController, public DrumTapProtocol {
public:
    static constexpr unsigned kDanceTaps = 4;
    static constexpr float kTapWindow = 3.0f;

    ~HXDrumsController() override;
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    void drumDidTap() override;
    void updateTapTimer(float dt);

    unsigned drumTapCount() const { return drumTapCount_; }
    HXGrumboAction* danceAction() const { return danceAction_.get(); }
    unsigned dances() const { return dances_; }

    std::string className() const override { return "HXDrumsController"; }

private:
    unsigned drumTapCount_ = 0;
    Ptr<HXGrumboAction> danceAction_;
    std::vector<WeakPtr<HXDrum>> drums_;
    unsigned dances_ = 0;
};
