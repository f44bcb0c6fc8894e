/*
 * Gives each finger a launcher node from touch to lift and turns a long enough pull into an arrow.
 * touchMap_ pairs a touch with its start point and node: touchesBegin fills it, touchesMoved reads
 * it to set turn and pull, and touchesEnded erases the entry and calls shoot. Subclasses supply
 * the node, its z, the arrow's name and the speed factor. countArrow_, endTouchCount_ and
 * timeTooTouch_ carry over between calls to decide when a release plays the shot sound.
 */
#include "items/weapons/HXLauncherController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "engine/EAGLView.h"
#include "engine/QKDirector.h"
#include "platform/Clock.h"
#include "items/weapons/HXControllerDump.h"
#include "platform/Log.h"

HXLauncherController::~HXLauncherController() {
    // Launchers still under a finger are also children of the layer, so dropping the map alone
    // would leave them there.
    for (auto& [touch, info] : touchMap_)
        if (info.launcher) info.launcher->removeFromParentWithCleanup();
}

// The selected launcher controller in the state dump: the launchers drawn now (position,
// turn, pull), the arrows shot, the shot sounds and creaks so far.
void HXLauncherController::publishStateDump() {
    HXAddSelectedControllerSection<HXLauncherController>("launchers", [](const HXLauncherController& c) {
        nlohmann::json j = nlohmann::json::object();
        j["controller"] = c.className();
        j["countArrow"] = c.countArrow_;
        j["arrowsShot"] = c.arrowsShot_;
        j["shotSounds"] = c.shotSoundsPlayed_;
        j["creaks"] = c.creaksPlayed_;
        nlohmann::json drawn = nlohmann::json::array();
        for (const auto& [touch, info] : c.touchMap_)
            drawn.push_back({{"position", {info.launcher->position().x, info.launcher->position().y}},
                             {"rotation", info.launcher->rotation()},
                             {"kOffSet", info.launcher->kOffSet()}});
        j["drawn"] = drawn;
        return j;
    });
}

bool HXLauncherController::init() {
    if (!HXGameItemController::init()) return false;
    publishStateDump();
    if (QKDirector* director = QKDirector::sharedDirector())
        if (EAGLView* view = director->openGLView()) view->setMultipleTouchEnabled(true);
    countArrow_ = 0;
    endTouchCount_ = 0;
    return true;
}

// Scans the map because its keys are owning pointers and the argument is a raw one; null means the
// touch has no launcher.
HXLauncherNode* HXLauncherController::launcherForTouch(QKTouch* touch) const {
    for (const auto& [t, info] : touchMap_)
        if (t.get() == touch) return info.launcher.get();
    return nullptr;
}

void HXLauncherController::touchesBegin(const QKTouchSet& touches) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (const auto& touch : touches) {
        if (!touch || touchMap_.count(touch)) continue;
        // The time is taken only when no launcher is out, so it marks the first touch of a
        // gesture.
        if (countArrow_++ == 0) timeTooTouch_ = Clock::sharedNow();
        const Point p = HXGameLayer::touchLocation(touch.get());
        Ptr<HXLauncherNode> launcher = makeLauncherAt(p);
        if (!launcher) {
            // Takes the count back, so that countArrow_ stays equal to the number of map entries.
            --countArrow_;
            continue;
        }
        if (layer) layer->addChildZ(launcher.get(), launcherZ());
        // Only a launcher that was really made gets here, which is why the other methods use the
        // stored pointer without a null test.
        touchMap_[touch] = TouchInfo{p, launcher};
    }
}

void HXLauncherController::touchesMoved(const QKTouchSet& touches) {
    const float threshold = kPullThreshold * HXLauncherNode::contentScale();
    for (const auto& touch : touches) {
        auto it = touchMap_.find(touch);
        if (it == touchMap_.end()) continue;
        HXLauncherNode* launcher = it->second.launcher.get();
        const Point d = HXGameLayer::touchLocation(touch.get()) - it->second.start;
        // The angle is measured from +y, and the added 180 turns the launcher away from the
        // finger. Dragging straight down, d = (0, -10), gives 180 + 180 = 360, which is upright;
        // dragging right gives 90 + 180 = 270.
        launcher->setRotation(std::atan2(d.x, d.y) * 180.0f / b2_pi + 180.0f);
        const float distance = d.length();
        // kOffSet still holds the pull of the previous move, so this test must come before
        // setKOffSet. It is true once per crossing as long as limitOffset is not below the
        // threshold; easing off and pulling again creaks again.
        if (distance > threshold && launcher->kOffSet() < threshold) {
            HXAudioPlayer::sharedPlayer()->playSingleSound(kCreakSound);
            ++creaksPlayed_;
        }
        launcher->setKOffSet(std::min(distance, launcher->limitOffset()));
    }
}

void HXLauncherController::shoot(HXLauncherNode* launcher, Point pull) {
    const float a = std::atan2(pull.x, pull.y);
    const b2Vec2 position(launcher->position().x / HXPTMRatio, launcher->position().y / HXPTMRatio);
    // This is a multiplier for the pull vector, not the final speed. With a factor of 3 and a
    // kOffSet worth 2 m it is 6, so a pull of (0, 40) gives a velocity of (0, 240). Only kOffSet
    // is capped; the pull itself is not.
    const float speed = shotSpeedFactor() * (launcher->kOffSet() / HXPTMRatio);
    // The angle a runs from +y, while the arrow's angle runs from +x, hence pi/2 - a: a pull along
    // +x has a = pi/2 and gives 0, and one along +y gives pi/2.
    Ptr<HXGameObject> arrow = HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
        arrowName(), position, b2Vec2(pull.x * speed, pull.y * speed), b2_pi / 2 - a, 0);
    // A failed creation leaves arrowsShot_ as it was, which is how touchesEnded knows that nothing
    // was shot.
    if (!arrow) return;
    // The factory registers objects whose definition uses the registry; the registry holds each arrow once.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (!registry->isRegistered(arrow.get())) registry->addNewObject(arrow.get());
    ++arrowsShot_;
}

void HXLauncherController::touchesEnded(const QKTouchSet& touches) {
    // Holds the controller to the end of the method, since its members are still used after the
    // calls that shoot and remove launchers.
    Ptr<HXLauncherController> keep(this);
    const float threshold = kPullThreshold * HXLauncherNode::contentScale();
    bool shot = false;
    for (const auto& touch : touches) {
        // Counts every lifted touch, with or without a launcher, and goes back to 0 only after a
        // call that shot.
        ++endTouchCount_;
        auto it = touchMap_.find(touch);
        if (it == touchMap_.end()) continue;
        --countArrow_;
        // Start minus release, so the vector points opposite the drag, the way the arrow flies.
        const Point pull = it->second.start - HXGameLayer::touchLocation(touch.get());
        // The node is held here because erasing the entry drops the map's hold on it before shoot
        // uses it.
        Ptr<HXLauncherNode> launcher = it->second.launcher;
        touchMap_.erase(it);
        if (pull.length() > threshold) {
            const unsigned before = arrowsShot_;
            shoot(launcher.get(), pull);
            shot = shot || arrowsShot_ != before;
        }
        launcher->removeFromParentWithCleanup();
    }
    if (!shot) return;
    // With two launchers out, a first shot 0.8 s after the first touch leaves one and plays the
    // sound; at 0.3 s it stays silent, and the second shot, leaving none, plays it. With three
    // out, the first shot leaves two and is silent.
    const bool sound = countArrow_ == 1 ? endTouchCount_ == 1 && Clock::sharedNow() - timeTooTouch_ > kLoneShotDelay : countArrow_ == 0;
    if (sound) {
        HXAudioPlayer::sharedPlayer()->playSingleSound(kShotSound);
        ++shotSoundsPlayed_;
    }
    endTouchCount_ = 0;
}
