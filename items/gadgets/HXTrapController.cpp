/*
 * Turns a finger on the field into a trap being aimed and throws that trap when the finger lifts.
 * A record keyed by the touch links the three handlers: the start makes it, a move feeds the drag
 * to the trap's trajectory drawer, and the end throws the trap and drops the record. The drag runs
 * from the start point to the finger, and both the preview and the throw take their direction from
 * it.
 */
#include "items/gadgets/HXTrapController.h"

#include <cmath>

#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTrapController, HXGameItemController);

namespace {
}

// Traps still being aimed go with their records, and each stops its preview as it goes.
HXTrapController::~HXTrapController() { touchMap_.clear(); }

bool HXTrapController::init() {
    if (!HXGameItemController::init()) return false;
    if (EAGLView* view = QKDirector::sharedDirector()->openGLView()) view->setMultipleTouchEnabled(true);
    return true;
}

// The ceiling is tested first, so a flight that rises above it gives pi wherever it lands. The
// heights are metres and are scaled to points to match maxY. A landing at x = -1 still gives 0,
// because the left edge counts only below -2.
float HXTrapController::flightAngleFor(float maxY, float endX, bool tablet) {
    const float ceiling = (tablet ? kCeilingHeightTablet : kCeilingHeightPhone) * HXPTMRatio;
    if (maxY > ceiling) return b2_pi;
    if (endX < kLeftEdgeLanding) return -b2_pi / 2;
    if (endX > HXPTMRatio * HXWorldSize.x) return b2_pi / 2;
    return 0;
}

void HXTrapController::touchesBegin(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        // A touch that already has a record keeps its first start point and its trap.
        if (touchMap_.get(touch.get())) continue;
        const Point p = HXGameLayer::touchLocation(touch.get());
        if (p.y / HXPTMRatio < kMinTouchHeight) continue;
        Ptr<HXTrap> trap = make<HXTrap>();
        if (!trap->init()) continue;
        if (HXTrajectoryDrawer* drawer = trap->trajectoryDrawer()) {
            drawer->setStartPoint(p);
            // There is no drag yet, so the preview has no speed; sine 1 and cosine 0 aim it along
            // +y until a move gives a direction.
            drawer->setStartSpeed(0);
            drawer->setSinA(1);
            drawer->setCosA(0);
            drawer->setGravityFactor(1);
            drawer->startDrawing();
        }
        touchMap_.set(touch.get(), new _sHXTrapTouchInfo{p, trap});
    }
}

void HXTrapController::touchesMoved(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        _sHXTrapTouchInfo* info = touchMap_.get(touch.get());
        if (!info || !info->trap) continue;
        HXTrajectoryDrawer* drawer = info->trap->trajectoryDrawer();
        if (!drawer) continue;
        const Point q = HXGameLayer::touchLocation(touch.get());
        const Point d = q - info->start;
        // This length is a divisor below. The test on it is written negated so that a NaN is
        // skipped along with a tiny drag.
        const float L = d.length();
        // A finger back on its start point has no direction: the last preview stays.
        if (!(L >= b2_epsilon)) continue;
        drawer->setStartPoint(q);
        // The drag length stands in for the throw's impulse, hence the division by the mass. For a
        // drag of (3, 4) L is 5, the sine 0.8 and the cosine 0.6.
        drawer->setStartSpeed(L / info->trap->trapMass() / kPreviewSpeedDivisor);
        drawer->setSinA(d.y / L);
        drawer->setCosA(d.x / L);
    }
}

void HXTrapController::touchesEnded(const QKTouchSet& touches) {
    // Holds the controller for the whole loop, in case a call made here drops the last outside
    // reference to it.
    Ptr<HXTrapController> keep(this);
    for (const auto& touch : touches) {
        _sHXTrapTouchInfo* info = touchMap_.get(touch.get());
        if (!info) continue;  // begun before this item was chosen, or too low
        Ptr<HXTrap> trap = info->trap;
        const Point q = HXGameLayer::touchLocation(touch.get());
        const Point d = q - info->start;
        // A trap that fails here is not thrown, but its preview is still stopped and its record
        // removed.
        if (trap && trap->initWithTrapBodyPosition(q)) {
            b2Body* body = trap->objBody();
            // At content scale 1 the factor is 3, so a drag of (10, 20) gives an impulse of (30,
            // 60); at other scales it is 4.
            const float k = impulseFactorFor(qkContentScaleFactor());
            body->ApplyLinearImpulse(b2Vec2(k * d.x, k * d.y), body->GetWorldCenter(), true);
            // Turned before it flies, for the edge its preview heads for.
            if (HXTrajectoryDrawer* drawer = trap->trajectoryDrawer()) {
                drawer->update(0);  // the preview of the last aim
                const float angle = flightAngleFor(drawer->maxY(), drawer->getEndPoint().x,
                                                   QKDevice::currentDevice()->isIPad());
                if (angle != 0) body->SetTransform(body->GetPosition(), angle);
            }
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(trap.get());
            ++thrown_;
        }
        if (trap) trap->stopAiming();
        // A record left behind would make touchesBegin skip this touch object if it came again.
        touchMap_.remove(touch.get());
    }
}
