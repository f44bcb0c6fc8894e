/*
 * Turns a tap into a board registered with the objects cache, and takes that board away again when
 * the controller is destroyed.
 */
#include "items/gadgets/HXScateController.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXScateController, HXGameItemController);

HXScateController::~HXScateController() { destroyScate(); }

bool HXScateController::init() {
    if (!HXGameItemController::init()) return false;
    currentScate_ = nullptr;
    return true;
}

void HXScateController::touchesBegin(const QKTouchSet& touches) {
    // The weak pointer reads null once the board is gone, so a later tap can place a new one.
    if (touches.empty() || currentScate_.get()) return;
    const Point p = QKDirector::sharedDirector()->convertToGL(touches.front()->locationInView());
    auto board = make<HXScate>();
    if (!board->initAtPosition(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio))) return;
    currentScate_ = board.get();
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(board.get());
}

void HXScateController::destroyScate() {
    // A strong reference keeps the board alive through its removal, although currentScate_ is
    // already cleared.
    Ptr<HXScate> board(currentScate_.get());
    currentScate_ = nullptr;
    if (!board) return;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        if (registry->isRegistered(board.get())) registry->removeObjectAnimated(board.get(), true);
}
