/*
 * Turns a swipe into a launched object. A touch gets a record when it begins, its moves add
 * positions with the newest first, and its end works out a direction and launches from the release
 * point. touchMap_ holds the record for that whole time, and moves or ends of a touch without one
 * are ignored.
 */
#include "items/framework/HXMissileObjectController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXSimpleObject.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXMissileObjectController, HXGameItemController);

namespace {
}

bool HXMissileObjectController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    (void)uniqueObjectsClass_;
    // Without a dictionary the settings keep the values they already have.
    if (!dict) return true;
    multiTouchEnabled_ = dict->boolValueForKeyDefaultValue("MultiTouchEnabled", true);
    missileSpeed_ = dict->floatValueForKeyDefaultValue("Speed", 300.0f);
    angularVelocity_ = dict->floatValueForKeyDefaultValue("AngularVelocity", 0);
    angularVelocityVar_ = dict->floatValueForKeyDefaultValue("AngularVelocityVar", 0);
    shotSoundName_ = dict->stringValueForKeyDefaultValue("shotSound", "");
    return true;
}

void HXMissileObjectController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        // With multi-touch off, a second finger gets no record, so its moves and its end do
        // nothing either. The check is made per touch, so it also holds for two fingers landing in
        // the same event.
        if (!multiTouchEnabled_ && touchMap_.count() != 0) continue;
        auto* info = new _sHXMissleTouchInfo;
        info->points.reserve(kKeptPoints);
        // The record starts with one point and never becomes empty, which touchesEnded relies on
        // when it reads the front.
        info->points.push_back(HXGameLayer::touchLocation(touch.get()));
        touchMap_.set(touch.get(), info);
    }
}

void HXMissileObjectController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        _sHXMissleTouchInfo* info = touchMap_.get(touch.get());
        if (!info) continue;
        auto& pts = info->points;
        pts.insert(pts.begin(), HXGameLayer::touchLocation(touch.get()));
        // Drops the oldest positions, so the direction reflects the last part of a long swipe
        // rather than its beginning.
        if (pts.size() > kKeptPoints) pts.resize(kKeptPoints);
    }
}

// Points from the oldest kept position to the newest, scaled to length 1, so a longer swipe is not
// a faster shot: from (0, 0) to (30, 40) gives (0.6, 0.8). A tap has no length and aims at the
// torso instead. If it lies on the torso too, the division is skipped and the direction stays
// practically zero.
b2Vec2 HXMissileObjectController::shotDirection(const std::vector<Point>& points, Point torso) {
    if (points.empty()) return b2Vec2(0, 0);
    Point d = points.front() - points.back();
    if (d.length() < b2_epsilon) d = torso - points.back();
    const float length = d.length();
    if (length >= b2_epsilon) d = d / length;
    return b2Vec2(d.x, d.y);
}

void HXMissileObjectController::touchesEnded(const QKTouchSet& touches) {
    Ptr<HXMissileObjectController> keep(this);
    for (const auto& touch : touches) {
        _sHXMissleTouchInfo* info = touchMap_.get(touch.get());
        if (!info) continue;
        Point torso(0, 0);
        HXGameLayer* layer = HXGameLayer::sharedLayer();
        HXGlobalGameObjectsCache* registry = layer ? layer->gameObjectCache() : nullptr;
        NewGrumbo* grumbo = registry ? registry->getMainCharacter() : nullptr;
        // The layer's cache is asked first, then the global character. With neither, or without a
        // body, a tap aims at the world's origin.
        if (!grumbo) grumbo = NewGrumbo::mainCharacter();
        if (grumbo)
            if (b2Body* body = grumbo->body())
                torso = Point(body->GetPosition().x * HXPTMRatio, body->GetPosition().y * HXPTMRatio);
        const b2Vec2 direction = shotDirection(info->points, torso);
        const Point newest = info->points.front();
        // Touches are kept in pixels, while the world check and the launch work in metres.
        const b2Vec2 position(newest.x / HXPTMRatio, newest.y / HXPTMRatio);
        if (!HXWorldContainsPoint(position.x, position.y)) {
            QKLog("a shot released outside the world (%.1f, %.1f m) launches nothing", position.x, position.y);
        } else if (canCreateNewObjectInPosition(position)) {
            createObjectAtPosWithDirection(position, direction);
            if (!shotSoundName_.empty())
                HXAudioPlayer::sharedPlayer()->playSingleSoundWithDelay(shotSoundName_, kShotSoundWindow);
        }
        // Reached whether or not a shot was launched. A record left behind would block every later
        // touch when multi-touch is off.
        touchMap_.remove(touch.get());
    }
}

Ptr<HXGameObject> HXMissileObjectController::createObjectAtPosWithDirection(const b2Vec2& position,
                                                                            const b2Vec2& direction) {
    // The variation goes both ways: 5 with a variation of 2 gives a spin between 3 and 7.
    const float spin = angularVelocity_ + angularVelocityVar_ * Random::minusOneToOne();
    const std::string name = itemName();  // once: a list of names moves its pick each time
    return HXSimpleObject::withGradeLevelOfDefinition(
        HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
            name, position, missileSpeed_ * direction, std::atan2(direction.y, direction.x), spin),
        name);
}
