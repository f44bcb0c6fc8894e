/*
 * Turns one finger's drag into a chain of dots and hands that chain to a newly made missile as its
 * user data. The state runs from kReady through kDrawing to kEnded and comes back to kReady by a
 * delayed changeState. Moves feed addNewDot, which may lock the target through placeTarget;
 * lifting the finger schedules fireTomahawk, which polls until the crosshair is ready. The
 * missile's end comes back through objectDidSuicide, which clears crosshair and dots, while
 * gameDidResetObjects winds everything back at whatever stage it is called.
 */
#include "items/weapons/HXTomahawkController.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/CNodeBinder.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXMenuNotifications.h"
#include "core/HXObjectFactory.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "items/framework/HXBindableAim.h"
#include "items/weapons/HXTomahawk.h"
#include "items/weapons/HXWeaponTrajectory.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXTomahawkController, HXGameItemController);

namespace {
constexpr unsigned kMaxStretch = 1000;  // dots; a path never needs as many to leave the world
}

HXTomahawkController::HXTomahawkController() = default;

HXTomahawkController::~HXTomahawkController() {
    if (aim_) {
        aim_->removeBinder();
        aim_->removeFromParentWithCleanup();
    }
    // The layer holds the trajectory as a child as well, so releasing the pointer alone would
    // leave the dots on the stage.
    if (weaponTrajectory_) weaponTrajectory_->removeFromParentWithCleanup();
    tomahawksArray_.clear();
}

bool HXTomahawkController::init() {
    if (!HXGameItemController::init()) return false;
    HXTomahawk::publishDumpSection();
    HXShowHelpMessage(kHelpKey);
    currentTrajectoryState_ = kReady;
    // The spacing follows the content scale, 15 at scale 1 and 30 at scale 2; the cast drops a
    // fraction.
    dotDistance_ = static_cast<unsigned>(15 * qkContentScaleFactor());
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // A trajectory already on the layer under this tag is taken over, so a second controller does
    // not add a second set of dots.
    if (layer)
        if (auto* existing = dynamic_cast<HXWeaponTrajectory*>(layer->getChildByTag(kTrajectoryTag)))
            weaponTrajectory_ = existing;
    if (!weaponTrajectory_) {
        weaponTrajectory_ = HXWeaponTrajectory::node();
        if (layer) layer->addChildZTag(weaponTrajectory_.get(), kTrajectoryZ, kTrajectoryTag);
    }
    tomahawksArray_.clear();
    return true;
}

// ---- drawing -------------------------------------------------------------------------------

void HXTomahawkController::touchesBegin(const QKTouchSet& touches) {
    if (touches.empty() || currentTouch_ || currentTrajectoryState_ != kReady) return;
    // The cache is asked rather than tomahawksArray_, which knows only the missiles this
    // controller launched.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (!registry->getObjectsKindOf<HXTomahawk>().empty()) return;
    // Old and new paths share one trajectory node, so a new path must not start among dots that
    // are still fading.
    if (weaponTrajectory_->isFading()) return;
    QKTouch* touch = touches.front().get();
    currentTouch_ = touch;
    currentTrajectoryState_ = kDrawing;
    lastPointPosition_ = HXGameLayer::touchLocation(touch);
    addNewDot();
}

void HXTomahawkController::touchesMoved(const QKTouchSet& touches) {
    QKTouch* held = currentTouch_.get();
    if (!held || currentTrajectoryState_ != kDrawing) return;
    if (std::find_if(touches.begin(), touches.end(), [&](const Ptr<QKTouch>& t) { return t.get() == held; }) ==
        touches.end())
        return;
    const Point finger = HXGameLayer::touchLocation(held);
    const Point d = finger - lastPointPosition_;
    const float length = d.length();
    // One move adds at most one dot, set at the exact spacing towards the finger and not under it.
    // With spacing 15, the last dot at (0, 0) and the finger at (30, 40), the length is 50 and the
    // dot lands at (9, 12); later moves catch up the rest.
    if (length >= static_cast<float>(dotDistance_) && length > 0) {
        lastPointPosition_ = lastPointPosition_ + d * (static_cast<float>(dotDistance_) / length);
        addNewDot();
    }
    // Done once per drawing: the stretch puts new dots at the front, so a second run would start
    // from those instead of the two the finger drew.
    if (weaponTrajectory_->getArrayCount() >= 3 && !trajectoryStretched_) {
        stretchTrajectory();
        trajectoryStretched_ = true;
    }
}

void HXTomahawkController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* held = currentTouch_.get();
    if (!held) return;
    if (std::find_if(touches.begin(), touches.end(), [&](const Ptr<QKTouch>& t) { return t.get() == held; }) ==
        touches.end())
        return;
    // The state is not tested here, so a path that already ended at the dot limit is still
    // launched when the finger lifts.
    currentTouch_ = nullptr;
    currentTrajectoryState_ = kEnded;
    runSelectorAfterDelay(this, callfunc_selector(HXTomahawkController::changeState), 1.0f);
    schedule(schedule_selector(HXTomahawkController::fireTomahawk));
    trajectoryStretched_ = false;
}

void HXTomahawkController::addNewDot() {
    if (grumboWasTargeted_) return;
    weaponTrajectory_->addNewDotAtPosition(lastPointPosition_);
    const unsigned count = weaponTrajectory_->getArrayCount();
    // The first two dots cannot lock the target; from the third on, each new dot is tested.
    if (count > 2 && isDotNearGrumboBody(weaponTrajectory_->getLastSprite())) placeTarget();
    // A count of 79 lets the drawing go on and 80 ends it; touchesMoved then ignores the finger.
    if (count > kMaxDots) currentTrajectoryState_ = kEnded;
}

bool HXTomahawkController::isDotNearGrumboBody(QKSprite* dot) const {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    b2Body* trunk = grumbo ? grumbo->body() : nullptr;
    if (!dot || !trunk) return false;
    // Dots are placed in points and bodies in metres, so the dot is converted before the distance
    // is taken.
    const b2Vec2 at(dot->position().x / HXPTMRatio, dot->position().y / HXPTMRatio);
    return b2Distance(at, trunk->GetPosition()) <= kTargetDistance;
}

void HXTomahawkController::placeTarget() {
    if (grumboWasTargeted_) return;
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    b2Body* trunk = grumbo ? grumbo->body() : nullptr;
    if (!trunk) return;
    aim_ = HXBindableAim::aim();
    if (aim_) aim_->setBinder(new CBodyNodeBinder(aim_.get(), trunk, true, true, 0, b2Vec2(0, 0)));
    // Set even if no crosshair could be made; fireTomahawk waits for the animation only when aim_
    // exists. From here on addNewDot adds nothing.
    grumboWasTargeted_ = true;
}

// Walks from p0 away from p1 in steps of one dot spacing. With p0 at x = 1 m, a step of 0.5 m to
// the right and a margin of 4 m, the points run 0.5, 0, -0.5 and so on; -4 is still inside, so the
// eleventh point, -4.5, is the last.
std::vector<b2Vec2> HXTomahawkController::stretchPointsFor(Point p0, Point p1, float dotDistance, Point world) {
    std::vector<b2Vec2> out;
    const float a = std::atan2(p1.y - p0.y, p1.x - p0.x);
    const b2Vec2 step = (dotDistance / HXPTMRatio) * b2Vec2(std::cos(a), std::sin(a));
    // A zero step would never leave the world and would only fill the list with copies of p0.
    if (step.LengthSquared() == 0) return out;
    b2Vec2 p(p0.x / HXPTMRatio, p0.y / HXPTMRatio);
    while (out.size() < kMaxStretch) {
        p -= step;
        out.push_back(p);
        if (p.x < -kStretchMargin || p.x > world.x + kStretchMargin || p.y < -kStretchMargin ||
            p.y > world.y + kStretchMargin)
            break;
    }
    return out;
}

void HXTomahawkController::stretchTrajectory() {
    QKSprite* first = weaponTrajectory_->getSpriteAtIndex(0);
    QKSprite* second = weaponTrajectory_->getSpriteAtIndex(1);
    if (!first || !second) return;
    const std::vector<b2Vec2> points =
        stretchPointsFor(first->position(), second->position(), static_cast<float>(dotDistance_), HXWorldSize);
    // Each point goes in at index 0, which reverses the list: a, b, c end up as c, b, a ahead of
    // the finger's first dot. The farthest point thus becomes the start of the path.
    for (const b2Vec2& p : points) weaponTrajectory_->addNewDotAtPositionAndIndex(Point(p.x * HXPTMRatio, p.y * HXPTMRatio), 0);
    // The index passed is that of the stretched dot nearest the drawn path. The empty check keeps
    // the unsigned subtraction from wrapping.
    if (!points.empty()) weaponTrajectory_->appearStretchedDots(static_cast<unsigned>(points.size() - 1));
}

// ---- the launch -----------------------------------------------------------------------------

void HXTomahawkController::fireTomahawk(float) {
    // Holds the controller until the method returns, should its last outside reference go during
    // the unschedule or the launch.
    Ptr<HXTomahawkController> keep(this);
    // Leaving before the unschedule keeps the poll alive for the next tick.
    if (grumboWasTargeted_ && aim_ && !aim_->aimAnimationCompleted()) return;
    unschedule(schedule_selector(HXTomahawkController::fireTomahawk));
    // A tap or a very short drag launches nothing. No target can have been locked at this point,
    // since that takes more than two dots.
    if (weaponTrajectory_->getArrayCount() <= 2) {
        weaponTrajectory_->cleanTrajectory();
        return;
    }
    // On a stretched path index 0 is the outermost dot, so the missile starts beyond the edge.
    const Point start = weaponTrajectory_->getSpriteAtIndex(0)->position();
    weaponTrajectory_->canselStretch();
    const std::string name = itemName().empty() ? std::string(kDefinition) : itemName();
    Ptr<HXGameObject> object = HXObjectFactory::sharedFactory()->createNewObjectInPositionWithUserData(
        name, b2Vec2(start.x / HXPTMRatio, start.y / HXPTMRatio), weaponTrajectory_.get());
    // The cast gives null both when nothing was created and when the definition made another kind
    // of object.
    auto* missile = dynamic_cast<HXTomahawk*>(object.get());
    if (!missile) {
        QKLogLine("HXTomahawkController: no missile of \"" + name + "\"; the path is cleaned");
        weaponTrajectory_->cleanTrajectory();
        fadeAim();
        grumboWasTargeted_ = false;
        return;
    }
    missile->setGrumboInTarget(grumboWasTargeted_);
    if (grumboWasTargeted_) HXPostMissionMessageWithValue("Tomahawk_Targeted", 1);
    tomahawksArray_.emplace_back(missile);
    if (grumboWasTargeted_)
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->reachAchievementForKey(kAchievement);
    weaponTrajectory_->fadeOneByOne();
    // Only the flag is cleared, ready for the next path; the crosshair stays until the missile is
    // gone.
    grumboWasTargeted_ = false;
}

void HXTomahawkController::changeState() { currentTrajectoryState_ = kReady; }

void HXTomahawkController::fadeAim() {
    if (!aim_) return;
    aim_->fade();
    aim_ = nullptr;
}

void HXTomahawkController::objectDidSuicide(Notification* n) {
    auto* object = n ? dynamic_cast<HXTomahawk*>(n->object().object()) : nullptr;
    if (!object) return;
    auto it = std::find_if(tomahawksArray_.begin(), tomahawksArray_.end(),
                           [&](const Ptr<HXTomahawk>& t) { return t.get() == object; });
    // Missiles launched elsewhere are ignored, as are those gameDidResetObjects has already taken
    // out of the array.
    if (it == tomahawksArray_.end()) return;
    Ptr<HXTomahawkController> keep(this);
    fadeAim();
    weaponTrajectory_->cleanTrajectory();
    // Erased last, because this may drop the final reference to the missile.
    tomahawksArray_.erase(it);
}

void HXTomahawkController::gameDidResetObjects() {
    Ptr<HXTomahawkController> keep(this);
    unscheduleAllSelectors();
    currentTouch_ = nullptr;
    weaponTrajectory_->cleanTrajectory();
    fadeAim();
    grumboWasTargeted_ = false;
    trajectoryStretched_ = false;
    std::vector<Ptr<HXTomahawk>> missiles;
    // Swapped into a local list first, so an objectDidSuicide set off by explodeRequest cannot
    // erase from the vector being walked.
    missiles.swap(tomahawksArray_);
    for (auto& m : missiles) m->explodeRequest();
    runSelectorAfterDelay(this, callfunc_selector(HXTomahawkController::changeState), 1.0f);
}

void HXTomahawkController::controllerWillChangedTo(const std::string*) { unscheduleAllSelectors(); }
