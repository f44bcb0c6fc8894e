/*
 * Turns finger drags into thrown objects. Each accepted finger gets an entry in touchMap_, which
 * ties its starting place, its borrowed preview and its object name together until release. Moves
 * write the direction and speed into the preview, and the release reads them back from there, so
 * the preview holds the throw's working state. The limits on count, delay and multi-touch are
 * tested as a finger goes down; the release tests only the place.
 */
#include "items/framework/HXTrajectoryObjectController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXSimpleObject.h"
#include "items/framework/HXTrajectoryCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXTrajectoryObjectController, HXGameItemController);

HXTrajectoryObjectController::HXTrajectoryObjectController() = default;

HXTrajectoryObjectController::~HXTrajectoryObjectController() {
    // Previews still showing end with the controller.
    struct Stop : HXObjcToCppMap<QKTouch, _sHXTrajectoryTouchInfo>::IEnumerator {
        void visit(QKTouch*, _sHXTrajectoryTouchInfo* info) override {
            if (info->drawer) info->drawer->stopDrawing();
        }
    } stop;
    touchMap_.enumerate(stop);
    touchMap_.clear();
}

bool HXTrajectoryObjectController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    // Without a dictionary the members keep their initial values, which match the defaults read
    // below.
    if (!dict) return true;
    multiTouchEnabled_ = dict->boolValueForKeyDefaultValue("MultiTouchEnabled", true);
    initialSpeed_ = dict->floatValueForKeyDefaultValue("Speed", 6.0f);
    shotSoundName_ = dict->stringValueForKeyDefaultValue("shotSound", "");
    touchDelay_ = dict->floatValueForKeyDefaultValue("touchDelay", 0);
    rotateToNearestGroundSide_ = dict->boolValueForKeyDefaultValue("rotateToNearestGroundSide", false);
    const Point size = dict->cgPointValueForKeyDefaultValue("LinearParameters", Point(0, 0));
    objectSizeParameters_.Set(size.x, size.y);
    return true;
}

HXTrajectoryDrawer* HXTrajectoryObjectController::drawerForTouch(QKTouch* touch) const {
    _sHXTrajectoryTouchInfo* info = touchMap_.get(touch);
    return info ? info->drawer.get() : nullptr;
}

void HXTrajectoryObjectController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        const Point at = HXGameLayer::touchLocation(touch.get());
        // Asked once a throw: a list of names moves its pick on each time it is asked.
        const std::string name = itemName();
        // Throws still being aimed are passed as reserved, so that several fingers down at once
        // are counted before their objects exist.
        if (!HXObjectFactory::sharedFactory()->canAddNewObjectWithReserved(name, static_cast<unsigned>(touchMap_.count())))
            continue;
        // The time runs from the last release and must be exceeded: with a delay of 0.5 s, a touch
        // 0.4 s after it is skipped. The flag lets the first throw through, when there is no
        // release to measure from.
        if (touchDelay_ != 0 && hasLastTouchDate_ && !(Clock::sharedNow() - lastTouchDate_ > touchDelay_)) continue;
        if (!canAddNewTrajectoryInPosition(at) || (!multiTouchEnabled_ && touchMap_.count() != 0)) continue;
        HXTrajectoryDrawer* drawer = HXTrajectoryCache::sharedCache()->getTrajectoryDrawer();
        if (!drawer) continue;  // every preview is in use: this finger throws nothing
        // The values go in before startDrawing, which moves existing dots to the start point.
        drawer->setStartPoint(at);
        drawer->setStartSpeed(0);
        drawer->setSinA(1);
        drawer->setCosA(0);
        // Metres per second squared times points per metre, since the drawer works in points.
        drawer->setGravityFactor(kWorldGravity * HXPTMRatio);
        drawer->setDensity(kPreviewDensity);
        drawer->startDrawing();
        touchMap_.set(touch.get(), new _sHXTrajectoryTouchInfo{at, Ptr<HXTrajectoryDrawer>(drawer), name});
    }
}

void HXTrajectoryObjectController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        _sHXTrajectoryTouchInfo* info = touchMap_.get(touch.get());
        if (!info || !info->drawer) continue;
        const Point at = HXGameLayer::touchLocation(touch.get());
        HXTrajectoryDrawer* drawer = info->drawer.get();
        drawer->setStartPoint(at);
        // A finger that went down at (100, 100) and is now at (130, 140) gives d = (30, 40) and
        // length 50: sine 0.8, cosine 0.6 and, at Speed 6, 300 points per second.
        const Point d = at - info->begin;
        const float length = d.length();
        // Guards the division: a finger back at its starting place has no direction, and the throw
        // gets speed 0.
        if (length >= b2_epsilon) {
            drawer->setSinA(d.y / length);
            drawer->setCosA(d.x / length);
            drawer->setStartSpeed(length * initialSpeed_);
        } else {
            drawer->setSinA(d.y);
            drawer->setCosA(d.x);
            drawer->setStartSpeed(0);
        }
    }
}

// The ceiling is tested first, then the left and right walls, each moved inward by the object's
// extent. The angles turn the object's underside to the surface: half a turn for the ceiling, a
// quarter clockwise for the left wall, a quarter counterclockwise for the right. The height is the
// one found by the drawer's last refresh, while the end point is worked out now.
float HXTrajectoryObjectController::angleForThrow(const HXTrajectoryDrawer* drawer) const {
    if (!rotateToNearestGroundSide_ || !drawer) return 0;
    const b2Vec2 s = objectSizeParameters_;
    if (drawer->maxY() >= (HXWorldSize.y - s.y) * HXPTMRatio) return b2_pi;
    const float endX = drawer->getEndPoint().x;
    if (endX <= s.x * HXPTMRatio) return -b2_pi / 2;
    if (endX >= (HXWorldSize.x - s.x) * HXPTMRatio) return b2_pi / 2;
    return 0;
}

void HXTrajectoryObjectController::touchesEnded(const QKTouchSet& touches) {
    Ptr<HXTrajectoryObjectController> keep(this);
    for (const auto& touch : touches) {
        _sHXTrajectoryTouchInfo* info = touchMap_.get(touch.get());
        if (!info) continue;
        Ptr<HXTrajectoryDrawer> drawer = info->drawer;
        const Point end = HXGameLayer::touchLocation(touch.get());
        Point velocity(0, 0);
        // Undoes the scaling of touchesMoved to get the drag vector back: 300 / 6 = 50, times
        // (0.6, 0.8), is (30, 40). It reflects the last move handled, while the object starts
        // where the finger lifts.
        if (initialSpeed_ != 0)
            velocity = Point(drawer->cosA() * drawer->startSpeed() / initialSpeed_,
                             drawer->sinA() * drawer->startSpeed() / initialSpeed_);
        // Must come before stopDrawing, which resets the gravity factor and so would shift the end
        // point.
        const float angle = angleForThrow(drawer.get());
        const b2Vec2 at(end.x / HXPTMRatio, end.y / HXPTMRatio);
        if (!HXWorldContainsPoint(at.x, at.y))
            QKLog("a throw released outside the world (%.1f, %.1f m) throws nothing", at.x, at.y);
        else if (canCreateNewObjectInPosition(at)) {
            // Hands the name to the virtual creation method, whose parameters have no place for
            // it. It is cleared afterwards so that a direct call asks itemName for its own.
            throwName_ = info->name;
            createObjectAtPosAngleWithVelocity(end, angle, velocity);
            throwName_.clear();
        }
        // From here on the steps run whether or not an object was made, so a refused release also
        // plays the sound and starts the delay.
        drawer->stopDrawing();
        if (!shotSoundName_.empty()) HXAudioPlayer::sharedPlayer()->playSingleSoundWithDelay(shotSoundName_, kShotSoundWindow);
        touchMap_.remove(touch.get());
        if (touchDelay_ > 0) {
            lastTouchDate_ = Clock::sharedNow();
            hasLastTouchDate_ = true;
        }
    }
}

Ptr<HXGameObject> HXTrajectoryObjectController::createObjectAtPosAngleWithVelocity(Point pos, float angle,
                                                                                   Point velocity) {
    // Applies Speed again and converts to metres: with 30 points per metre, a drag of 50 points at
    // Speed 6 gives 10 m/s.
    const float toMetres = initialSpeed_ / HXPTMRatio;
    const std::string name = throwName_.empty() ? itemName() : throwName_;  // once: see touchesBegin
    return HXSimpleObject::withGradeLevelOfDefinition(
        HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
            name, b2Vec2(pos.x / HXPTMRatio, pos.y / HXPTMRatio),
            b2Vec2(velocity.x * toMetres, velocity.y * toMetres), angle, Random::between(-10, 10)),
        name);
}
