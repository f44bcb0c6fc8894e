/*
 * Precomputes three paths at init and then steps one shared index along them, so a frame's work is
 * placing three sprites at the same point number. initPlaneWithTrajectory copies the route,
 * derives the escort paths from it and schedules update, which advances currentPoint_ up to the
 * last point, where it unschedules itself and posts the suicide notification. The three paths have
 * equal counts, which is what lets one index serve them. The looped sound and the dance start in
 * init; update stops the sound shortly before the end, while the destructor ends the dance and
 * stops the sound of a flight cut short.
 */
#include "packs/independence/HXINDPlane.h"

#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXINDPlane, HXGameObject);

namespace {
b2Vec2 rotated(b2Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return b2Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}
// The angle is negated because sprite rotation runs opposite to the world's counterclockwise
// angle: a climb from (0, 0) to (1, 1) gives -45.
float headingDegrees(b2Vec2 from, b2Vec2 to) { return -std::atan2(to.y - from.y, to.x - from.x) * 180.0f / b2_pi; }
// The sprite to a point of its path (m), turned along the segment to the next one.
void place(HXINDPlaner* plane, const cppArray<b2Vec2>& path, unsigned i) {
    QKSprite* s = plane ? plane->sprite() : nullptr;
    // The last point has no next one to turn towards, so it is refused here; update finishes on
    // reaching it.
    if (!s || i + 1 >= path.count) return;
    s->setPosition(Point(path[i].x * HXPTMRatio, path[i].y * HXPTMRatio));
    s->setRotation(headingDegrees(path[i], path[i + 1]));
}
}  // namespace

HXINDPlane::~HXINDPlane() {
    if (danceAction_) danceAction_->suicide();
    danceAction_ = nullptr;
    stopLoopedSound(kSound);
    planeMain_ = planeUp_ = planeDown_ = nullptr;
}

void HXINDPlane::buildEscortPaths(const cppArray<b2Vec2>& route, int style, b2Vec2 positionUp, b2Vec2 positionDown,
                                  unsigned halfTrajectoryCount, cppArray<b2Vec2>& up, cppArray<b2Vec2>& down) {
    up.clear();
    down.clear();
    if (route.count < 2) return;
    // The heading is taken once, from the first segment, so the offsets keep their world direction
    // when the route bends later.
    const float theta = std::atan2(route[1].y - route[0].y, route[1].x - route[0].x);
    // Used by style 2 to start the escorts far out: a route of 90 points has a third of 30, so 15
    // m to either side, of which about 4.4 m are left after 30 points at 0.96 a point.
    b2Vec2 lastHeight = 0.5f * static_cast<float>(halfTrajectoryCount) *
                        b2Vec2(std::cos(theta + b2_pi / 2), std::sin(theta + b2_pi / 2));
    for (uint32_t j = 0; j < route.count; ++j) {
        const b2Vec2 side = style == 2 ? lastHeight : b2Vec2(0, 0);
        up.append(route[j] + side + rotated(positionUp, theta));
        down.append(route[j] - side + rotated(positionDown, theta));
        if (j == 0) continue;
        // Scaling after the append leaves point 0 at its plain offset. The factor touches y alone,
        // so 3 m across the heading becomes about 7.3 m after 60 points while the distance along
        // it stays 4 m.
        if (style == 1) {
            positionUp.y *= kSpreadFactor;
            positionDown.y *= kSpreadFactor;
        } else if (style == 2) {
            lastHeight *= kJoinFactor;
        }
    }
}

bool HXINDPlane::initPlaneWithTrajectory(const cppArray<b2Vec2>& route) {
    if (route.count < 2 || !HXGameObject::init()) return false;
    objBody_ = nullptr;
    setIsObjectTakeable(false);
    trajectoryArray_ = route;
    currentPoint_ = 0;
    halfTrajectoryCount_ = route.count / 3;
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) {
        danceAction_ = make<HXGrumboActionDance>();
        if (danceAction_->initDefaultWithGrumbo(g) && g->actionManager()) g->actionManager()->replaceCurrentAction(danceAction_.get());
        else danceAction_ = nullptr;
    }
    postEffectType_ = static_cast<int>(Random::next32() % 3);
    planeMain_ = make<HXINDPlaner>();
    planeUp_ = make<HXINDPlaner>();
    planeDown_ = make<HXINDPlaner>();
    if (!planeMain_->initWithPrimeEmiterColor(HXINDPlaner::kColorBlue) || !planeUp_->initWithPrimeEmiterColor(HXINDPlaner::kColorRed) ||
        !planeDown_->initWithPrimeEmiterColor(HXINDPlaner::kColorRed))
        return false;
    positionUp_ = b2Vec2(Random::minusOneToOne() > 0 ? 4.0f : -4.0f, 3);
    positionDown_ = b2Vec2(Random::minusOneToOne() > 0 ? 4.0f : -4.0f, -3);
    buildEscortPaths(trajectoryArray_, postEffectType_, positionUp_, positionDown_, halfTrajectoryCount_, trajectoryArrayUp_,
                     trajectoryArrayDown_);
    place(planeMain_.get(), trajectoryArray_, 0);
    // The escorts start with the lead's heading; the first update turns them along their own
    // paths, which in style 2 converge and so point elsewhere.
    const float rotation = planeMain_->sprite() ? planeMain_->sprite()->rotation() : 0;
    for (auto [plane, path] : {std::pair{planeUp_.get(), &trajectoryArrayUp_}, std::pair{planeDown_.get(), &trajectoryArrayDown_}})
        if (QKSprite* s = plane->sprite()) {
            s->setPosition(Point((*path)[0].x * HXPTMRatio, (*path)[0].y * HXPTMRatio));
            s->setRotation(rotation);
        }
    playLoopedSound(kSound);
    soundOn_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXINDPlane::update), 0);
    return true;
}

void HXINDPlane::update(float) {
    if (finished_) return;
    const uint32_t n = trajectoryArray_.count;
    if (n == currentPoint_ + 1) {
        finished_ = true;
        // A listener may drop its reference during the notification, as the parade controller
        // does, so this one keeps the object alive until the method returns.
        Ptr<HXINDPlane> keep(this);
        NSObjectScheduling::unschedule(this, schedule_selector(HXINDPlane::update));
        postSuicideNotification();
        return;
    }
    place(planeMain_.get(), trajectoryArray_, currentPoint_);
    place(planeUp_.get(), trajectoryArrayUp_, currentPoint_);
    place(planeDown_.get(), trajectoryArrayDown_, currentPoint_);
    if (n - currentPoint_ == 4) {
        stopLoopedSound(kSound);
        soundOn_ = false;
    }
    // A route of two points has a third of 0, which the index, already 1 here, never meets, so it
    // gets no remark.
    if (++currentPoint_ == halfTrajectoryCount_) {
        remarked_ = true;
        if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter())
            if (HXGrumboSpeech* voice = g->speech()) voice->playRandomGrumboSoundForKey("AntiBored");
    }
}

void HXINDPlane::objectWillRemoveFromCache() {
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
}
