/*
 * Ties a set of three beams to two held fingers. touchesBegin records up to two touches in
 * touchMap_ and touchOrder_, which must change together, and makes the beams when the second one
 * lands. touchesMoved hands the ordered pair to the live beams, and touchesEnded drops a finger
 * and takes the beams away once fewer than two are left. The controller holds the beams weakly, so
 * they are reached through lasers(), which skips the ones already gone.
 */
#include "items/weapons/HXLaserController.h"

#include <algorithm>

#include "character/NewGrumbo.h"
#include "core/HXObjectFactory.h"
#include "engine/EAGLView.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXLaser.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXLaserController, HXGameItemController);

HXLaserController::HXLaserController() = default;

HXLaserController::~HXLaserController() {
    // The burns stay: picking the laser again keeps them (controllerWillChangedTo cools
    // them down when another item comes).
    forgetTouches();
    // The weak pointers keep no beam alive and end none either, so the beams have to be told to go
    // here.
    removeLaser();
}

bool HXLaserController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(true);
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXLaserEffect* burns = g->laserEffect()) burns->setDelegate(this);
    return true;
}

QKTouchSet HXLaserController::mapTouches() const {
    QKTouchSet out;
    for (QKTouch* t : touchOrder_) out.emplace_back(t);
    return out;
}

std::vector<Ptr<HXLaser>> HXLaserController::lasers() const {
    std::vector<Ptr<HXLaser>> out;
    for (const auto& l : lasersArray_)
        if (Ptr<HXLaser> held = l.lock()) out.push_back(held);
    return out;
}

void HXLaserController::touchesBegin(const QKTouchSet& touches) {
    // While a beam lives, a new finger is ignored and not recorded.
    if (!lasers().empty()) return;
    for (const auto& t : touches) {
        // At most two touches are held, and a known touch is skipped so that touchOrder_ gets no
        // duplicates. If A, B and C land in one call, A is recorded, B completes the pair and
        // makes the beams, and C is passed over.
        if (!t || touchMap_.count() > 1 || touchMap_.get(t.get())) continue;
        touchMap_.set(t.get(), new std::string("laser"));
        touchOrder_.push_back(t.get());
        if (touchMap_.count() != 2) continue;
        Ptr<Array> pair = Array::create();
        for (QKTouch* held : touchOrder_) pair->add(Value(static_cast<Object*>(held)));
        const std::string name = itemName();
        // The position argument carries an offset of 1, 0 or -1 along y; the fingers themselves
        // travel in the user data.
        for (const b2Vec2& offset : {b2Vec2(0, 1), b2Vec2(0, 0), b2Vec2(0, -1)})
            if (Ptr<HXGameObject> made =
                    HXObjectFactory::sharedFactory()->createNewObjectInPositionWithUserData(name, offset, pair.get()))
                if (auto* laser = dynamic_cast<HXLaser*>(made.get())) lasersArray_.emplace_back(laser);
    }
}

void HXLaserController::touchesMoved(const QKTouchSet& touches) {
    if (touchMap_.count() != 2) return;
    const bool ours = std::any_of(touches.begin(), touches.end(), [&](const Ptr<QKTouch>& t) { return t && touchMap_.get(t.get()); });
    if (!ours) return;
    // Both held fingers are passed even when only one of them moved.
    const QKTouchSet held = mapTouches();
    for (const auto& laser : lasers()) laser->updateLaserOrientationWithTouches(held);
}

void HXLaserController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& t : touches) {
        if (!t || !touchMap_.get(t.get())) continue;
        // The raw pointer leaves the list before the map, which holds the touch, lets go of it.
        touchOrder_.erase(std::remove(touchOrder_.begin(), touchOrder_.end(), t.get()), touchOrder_.end());
        touchMap_.remove(t.get());
        // The remaining finger stays recorded, so with A still down a new finger C forms the pair
        // A, C.
        if (touchMap_.count() <= 1) removeLaser();
    }
}

void HXLaserController::removeLaser() {
    for (const auto& laser : lasers()) laser->postSuicideNotification();
    // Clearing makes lasers() empty at once; otherwise beams still on their way out would block
    // the next touchesBegin.
    lasersArray_.clear();
}

void HXLaserController::controllerWillChangedTo(const std::string* itemID) {
    // A null itemID counts as a different item, so the burns are cooled down.
    if (itemID && *itemID == HXLaser::kItemID) return;
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXLaserEffect* burns = g->laserEffect()) burns->resetLaserEffects();
}

void HXLaserController::forgetTouches() {
    touchOrder_.clear();
    touchMap_.clear();
}

void HXLaserController::gameWillResetObjects() {
    // Fingers still down are forgotten too: they must be lifted and put down again to count.
    forgetTouches();
    removeLaser();
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXLaserEffect* burns = g->laserEffect()) burns->resetLaserEffects();
}

void HXLaserController::removeRequested() {
    forgetTouches();
    removeLaser();
    HXGameItemController::removeRequested();
}
