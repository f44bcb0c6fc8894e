/*
 * Turns a tap into one strike at a time: touchesBegin() notes the spot, strikeAtPosition() has the
 * object factory build the strike after kDelay, and objectDidSuicide() opens the way for the next
 * tap. currentTouch_ covers the delay, when there is no strike yet, and orbitalBeam_ the time
 * after it; while either is set, new taps are ignored.
 */
#include "items/gadgets/HXOrbitalStrikeController.h"

#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXDisastersDump.h"
#include "items/gadgets/HXMainOrbitalStrikeBeam.h"
#include "items/gadgets/HXMinorOrbitalStrikeBeam.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXOrbitalStrikeController, HXGameItemController);

namespace {
HXOrbitalStrikeController*& currentOrbitalStrikeController() {
    static HXOrbitalStrikeController* c = nullptr;
    return c;
}
}  // namespace

HXOrbitalStrikeController* HXOrbitalStrikeController::liveController() { return currentOrbitalStrikeController(); }

HXOrbitalStrikeController::~HXOrbitalStrikeController() {
    // Cleared only if it still points here: a newer controller may have taken the place in its
    // init(), and an older one going later must not wipe that out.
    if (currentOrbitalStrikeController() == this) currentOrbitalStrikeController() = nullptr;
}

bool HXOrbitalStrikeController::init() {
    if (!HXGameItemController::init()) return false;
    currentOrbitalStrikeController() = this;
    // The values are read when the dump is made, not now. Without a strike only "strikes" and
    // "running" are written, and the beam's details need a main beam. The centre is turned back
    // into metres to match the walls.
    dumpEntry_ = HXDisastersDump::entry("strike", [this] {
        nlohmann::json j;
        j["strikes"] = strikes_;
        const HXOrbitalStrike* s = orbitalBeam_.get();
        j["running"] = s != nullptr;
        if (!s) return j;
        j["time"] = s->age();
        j["centre"] = {s->beamsCenter().x / HXPTMRatio, s->beamsCenter().y / HXPTMRatio};
        j["aimingBeams"] = s->minorBeams().size();
        j["spiral"] = s->spiralMoovementIsActive();
        j["beamsDone"] = s->mainBeamAppearCounter();
        j["walls"] = s->walls().count;
        nlohmann::json walls = nlohmann::json::array();
        for (const b2Body* w : s->walls()) walls.push_back(w->GetPosition().x);
        j["wallX"] = walls;
        if (const HXMainOrbitalStrikeBeam* b = s->mainBeam()) {
            j["mainBeam"] = true;
            j["hits"] = b->hits();
            j["shock"] = b->electroshokWasStarted();
            j["cutStep"] = b->numberOfPartToCut();
            j["burns"] = b->burns();
            j["retracting"] = b->retracting();
        } else {
            j["mainBeam"] = false;
        }
        return j;
    });
    return true;
}

void HXOrbitalStrikeController::touchesBegin(const QKTouchSet& touches) {
    if (orbitalBeam_ || currentTouch_ || touches.empty()) return;
    currentTouch_ = touches.front().get();
    // The place is read now and carried in a dictionary, because the finger may have moved or
    // lifted by the time the delayed call comes.
    const Point p = QKDirector::sharedDirector()->convertToGL(currentTouch_->locationInView());
    auto dict = Dictionary::create({{"x", Value(p.x)}, {"y", Value(p.y)}});
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXOrbitalStrikeController::strikeAtPosition), dict.get(),
                                    kDelay);
}

void HXOrbitalStrikeController::strikeAtPosition(Object* o) {
    const auto* d = dynamic_cast<const Dictionary*>(o);
    const float x = d ? d->floatValueForKeyDefaultValue("x", 0) : 0;
    const float y = d ? d->floatValueForKeyDefaultValue("y", 0) : 0;
    Ptr<HXGameObject> made =
        HXObjectFactory::sharedFactory()->createNewObjectInPosition(kDefinition, b2Vec2(x / HXPTMRatio, y / HXPTMRatio));
    // Null both when the factory makes nothing and when it makes an object of another class;
    // neither counts as a strike.
    orbitalBeam_ = dynamic_cast<HXOrbitalStrike*>(made.get());
    if (orbitalBeam_) ++strikes_;
    else currentTouch_ = nullptr;  // refused: the next tap may try again
}

void HXOrbitalStrikeController::objectDidSuicide(Notification* n) {
    // The notice may concern some other object, so only the current strike's own frees the
    // controller.
    if (n && orbitalBeam_ && n->object().object() == orbitalBeam_.get()) {
        orbitalBeam_ = nullptr;
        currentTouch_ = nullptr;
    }
}

// Asks for removal directly instead of through finishOrbitalStrike(), so the main beam's closing
// animation is not waited for. The touch is cleared even when no strike stands, or later taps
// would stay ignored.
void HXOrbitalStrikeController::endStrike() {
    if (HXOrbitalStrike* s = orbitalBeam_.get()) s->postSuicideNotification();
    currentTouch_ = nullptr;
}

void HXOrbitalStrikeController::controllerWillChangedTo(const std::string*) { endStrike(); }

void HXOrbitalStrikeController::gameWillResetObjects() { endStrike(); }
