/*
 * Sticks a new pin where the doll is touched and then keeps the doll walking until it has gone far
 * enough. touchesGrumboWithPos notes the torso's place and the direction and schedules moveGrumbo,
 * which runs every frame and measures from that mark. A touch too near another pin does neither.
 */
#include "packs/independence/HXFestivePinController.h"

#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "packs/independence/HXFestivePin.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFestivePinController, HXDragableObjectController);

namespace {
constexpr float kStepLength = 2.0f;
constexpr int kSpeed = 2;
}  // namespace

HXFestivePinController::~HXFestivePinController() { unschedule(schedule_selector(HXFestivePinController::moveGrumbo)); }

bool HXFestivePinController::isAvailablePos(const b2Vec2& point) const {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return true;
    // Every pin with a body counts, whether stuck or loose. The distance runs to the body's
    // position, and exactly 1 m is still far enough.
    for (const auto& o : registry->getObjectsKindOfClass("HXFestivePin"))
        if (b2Body* b = o->objBody(); b && (b->GetPosition() - point).Length() < kPinSpacing) return false;
    return true;
}

void HXFestivePinController::touchesGrumboWithPos(b2Body* body, const b2Vec2& point) {
    if (!isAvailablePos(point)) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // A pin the factory refuses is not made; the walk still starts.
    if (auto pin = ptr_cast<HXFestivePin>(createObjectAtPos(point))) {
        pin->clingToPos(body, point);
        pin->hitGrumbo(g);
    }
    if (!g || !g->body()) return;
    grumboPos_ = g->body()->GetPosition();
    // The doll heads for the other half of the screen: right of the centre it goes left,
    // otherwise, the exact centre included, right.
    moveOffset_ = grumboPos_.x > HXWorldCenter.x ? -kWalk : kWalk;
    walking_ = true;
    scheduleInterval(schedule_selector(HXFestivePinController::moveGrumbo), 0);
}

void HXFestivePinController::moveGrumbo(float) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->body()) {
        unschedule(schedule_selector(HXFestivePinController::moveGrumbo));
        walking_ = false;
        return;
    }
    if (g->isKnockedOut() || (g->body()->GetPosition() - grumboPos_).Length() > std::fabs(moveOffset_)) {
        unschedule(schedule_selector(HXFestivePinController::moveGrumbo));
        walking_ = false;
    }
    HXGrumboActionManager* manager = g->actionManager();
    // A move in progress is left to run, since replacing it each frame would start it over; a walk
    // cut short by another action gets a new move here.
    if (!manager || dynamic_cast<HXGrumboActionMove*>(manager->currentAction())) return;
    auto move = make<HXGrumboActionMove>();
    if (move->initWithGrumboOffsetStepLengthSpeed(g, moveOffset_, kStepLength, kSpeed)) manager->replaceCurrentAction(move.get());
}
