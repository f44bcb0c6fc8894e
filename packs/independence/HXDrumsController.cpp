/*
 * Counts taps on the drums this controller has made and turns enough of them into a dance of the
 * doll. Each drum reports back through its delegate, and one repeating timer both clears the count
 * and ends the dance. A tap does not start the window, so a dance won 2 s into it lasts about 1 s.
 */
#include "packs/independence/HXDrumsController.h"

#include "character/HXGrumboActionDance.h"
#include "character/HXGrumboActionManager.h"
#include "character/NewGrumbo.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDrumsController, HXDragableObjectController);

HXDrumsController::~HXDrumsController() {
    unschedule(schedule_selector(HXDrumsController::updateTapTimer));
    // Drums can outlive the controller, hence the weak pointers; one that reports to another
    // delegate by now is left alone.
    for (auto& d : drums_)
        if (Ptr<HXDrum> drum = d.lock(); drum && drum->delegate() == this) drum->setDelegate(nullptr);
}

Ptr<HXGameObject> HXDrumsController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> made = HXDragableObjectController::createObjectAtPos(point);
    if (auto* drum = dynamic_cast<HXDrum*>(made.get())) {
        drum->setDelegate(this);
        drums_.emplace_back(Ptr<HXDrum>(drum));
    }
    scheduleInterval(schedule_selector(HXDrumsController::updateTapTimer), kTapWindow);
    HXPublishTreatsSections();
    return made;
}

void HXDrumsController::drumDidTap() {
    if (++drumTapCount_ < kDanceTaps) return;
    // Cleared before the checks below, so four taps without a doll are used up.
    drumTapCount_ = 0;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXGrumboActionManager* manager = g ? g->actionManager() : nullptr;
    if (!manager) return;
    auto dance = make<HXGrumboActionDance>();
    if (!dance->initDefaultWithGrumbo(g)) return;
    danceAction_ = dance;
    manager->replaceCurrentAction(dance.get());
    ++dances_;
}

void HXDrumsController::updateTapTimer(float) {
    drumTapCount_ = 0;
    if (danceAction_) {
        danceAction_->suicide();
        danceAction_ = nullptr;
    }
}
