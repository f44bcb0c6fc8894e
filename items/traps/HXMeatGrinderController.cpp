/*
 * Touch events note where the held finger is, and update turns that into rotation, so several
 * moves between two updates count as one step. The step is the change of angle round the bolt from
 * prevLocation_, the last place applied, to curLocation_; it turns the crank, then goes to the
 * grinder and its screw. Without a crank no finger is taken.
 */
#include "items/traps/HXMeatGrinderController.h"

#include <cmath>

#include "core/HXGlobalGameObjectsCache.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXMeatGrinderController, HXObjectCreateController);

namespace {
constexpr const char* kCrankSound = "vise_move.wav";
}

HXMeatGrinderController::HXMeatGrinderController() = default;
HXMeatGrinderController::~HXMeatGrinderController() = default;

bool HXMeatGrinderController::init() {
    if (!HXObjectCreateController::init()) return false;
    prevLocation_ = Point(0, 0);
    currentHandlerTouch_ = nullptr;
    moveSoundTimer_ = kSoundPause;
    scheduleUpdate();
    return true;
}

// The grinder is held weakly and the crank strongly. If the crank can't be built the grinder is
// still returned, and handler_ stays null so that touches find nothing to take.
Ptr<HXGameObject> HXMeatGrinderController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> made = HXObjectCreateController::createObjectAtPos(point);
    meatGrinder_ = dynamic_cast<HXMeatGrinder*>(made.get());
    handler_ = nullptr;
    auto crank = make<HXMeatGrinderHandler>();
    if (!crank->init()) return made;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(crank.get());
    crank->runAppearAction();
    handler_ = crank;
    return made;
}

Point HXMeatGrinderController::touchPoint(QKTouch* t) const {
    QKDirector* director = QKDirector::sharedDirector();
    return director ? director->convertToGL(t->locationInView()) : t->locationInView();
}

void HXMeatGrinderController::touchesBegin(const QKTouchSet& touches) {
    HXObjectCreateController::touchesBegin(touches);
    if (currentHandlerTouch_ || !handler_ || touches.empty()) return;
    QKTouch* t = touches.front().get();
    const Point p = touchPoint(t);
    const Point grip = handler_->worldPoitOfHandlerGripCenter();
    if (std::hypot(p.x - grip.x, p.y - grip.y) > kGripRadius * qkContentScaleFactor()) return;
    currentHandlerTouch_ = t;
    // The first step starts from the grip's centre, not from the finger, and so closes the gap
    // between them: with the grip at 90 degrees and the finger at 80, the arm turns by 10.
    prevLocation_ = grip;
    curLocation_ = p;
    if (HXMeatGrinder* g = meatGrinder_.get()) g->startGrumboCrying();
    if (moveSoundTimer_ <= 0) playLoopedSound(kCrankSound);
    moveSoundTimer_ = kSoundPause;
}

void HXMeatGrinderController::touchesMoved(const QKTouchSet& touches) {
    if (!currentHandlerTouch_ || !handler_) return;
    for (const auto& t : touches) {
        if (t.get() != currentHandlerTouch_.get()) continue;
        if (moveSoundTimer_ <= 0) playLoopedSound(kCrankSound);
        moveSoundTimer_ = kSoundPause;
        curLocation_ = touchPoint(t.get());
    }
}

void HXMeatGrinderController::touchesEnded(const QKTouchSet& touches) {
    if (!currentHandlerTouch_) return;
    for (const auto& t : touches) {
        if (t.get() != currentHandlerTouch_.get()) continue;
        currentHandlerTouch_ = nullptr;
        prevLocation_ = Point(0, 0);
        stopLoopedSound(kCrankSound);
        if (HXMeatGrinder* g = meatGrinder_.get()) g->stopGrumboCrying();
        return;
    }
}

void HXMeatGrinderController::update(float dt) {
    if (currentHandlerTouch_ && handler_) {
        // Moves refill the timer, so a finger that rests for more than 0.15 s silences the loop;
        // its next move finds the timer run out and starts the sound again.
        if (moveSoundTimer_ < 0) stopLoopedSound(kCrankSound);
        if (curLocation_.x != prevLocation_.x || curLocation_.y != prevLocation_.y) {
            const float delta = calculeHandlerRotationByCurLocation(curLocation_);
            if (HXMeatGrinder* g = meatGrinder_.get()) {
                g->setLenghtHandleAddAngle(delta);
                if (HXRotatingPolyhedron* screw = g->screwBolt()) screw->setRotation(handler_->handlerRotation());
            }
            prevLocation_ = curLocation_;
        }
    }
    moveSoundTimer_ -= dt;
}

float HXMeatGrinderController::wrapDelta(float d) {
    // Both angles lie within one span of 360 degrees, so a single correction is enough. Going from
    // 260 to -80 gives 340, which becomes -20, the short way round.
    if (std::fabs(d) > 180) d += d > 0 ? -360.0f : 360.0f;
    return d;
}

float HXMeatGrinderController::calculeHandlerRotationByCurLocation(Point p) {
    // Old minus new, because these angles grow counter-clockwise and the crank's rotation
    // clockwise: from 90 to 60 degrees is a turn of +30.
    const float d = wrapDelta(relativeAngleForPos(prevLocation_) - relativeAngleForPos(p));
    if (handler_) handler_->addHandlerRotation(d);
    return d;
}

float HXMeatGrinderController::relativeAngle(Point p, Point c) {
    const float dx = p.x - c.x, dy = p.y - c.y;
    // Straight above or below the centre the slope would divide by zero. A point exactly on the
    // centre also ends here and reads 90.
    if (dx == 0) return dy < 0 ? 270.0f : 90.0f;
    if (dy == 0) return dx < 0 ? 180.0f : 0.0f;
    float a = std::atan(dy / dx) * 57.29578f;
    // The arctangent covers just the right half: a point at (-1, 1) from the centre gives -45, and
    // 180 more makes it 135.
    if (dx < 0) a += 180;
    return a;
}

float HXMeatGrinderController::relativeAngleForPos(Point p) const {
    return relativeAngle(p, handler_ ? handler_->worldPoitOfSubstrateBoltCenter() : Point());
}

void HXMeatGrinderController::objectDidSuicide(Notification* n) {
    HXObjectCreateController::objectDidSuicide(n);
    if (n && handler_ && n->object().object() == static_cast<Object*>(handler_.get())) {
        // The held finger is dropped together with the crank; update does nothing without a crank,
        // so the loop has to be stopped here.
        if (currentHandlerTouch_) stopLoopedSound(kCrankSound);
        currentHandlerTouch_ = nullptr;
        handler_ = nullptr;
    }
}
