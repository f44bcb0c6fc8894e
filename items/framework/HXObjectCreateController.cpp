/*
 * Makes factory objects from touches, or one object during initialisation, and in delayed release
 * outlives the objects it made. Both creation paths pass canCreateNewObjectInPosition first and
 * then createObjectAtPos, which records the result in a weak list. That list is the shared state
 * behind the creation limit, the removal request and the two notices about vanished objects. A
 * removal request raises a waiting flag, and pruning the list to empty finishes the request.
 */
#include "items/framework/HXObjectCreateController.h"

#include <algorithm>

#include "core/ControllerRemoveDelegate.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXSimpleObject.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXObjectCreateController, HXGameItemController);

bool HXObjectCreateController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    delayedObjectsRelease_ = dict && dict->boolValueForKeyDefaultValue("DelayedObjectsRelease", false);
    createObjectOnInit_ = dict && dict->boolValueForKeyDefaultValue("CreateObjectOnInit", false);
    dragableObjects_ = dict && dict->boolValueForKeyDefaultValue("DragableObjects", false);
    // Must come before the creation below, which may append to the list: clearing afterwards would
    // forget the initial object. The options are read earlier for the same reason, since
    // createObjectAtPos tests delayedObjectsRelease_. A refused creation does not make
    // initialisation fail.
    createdObjects_.clear();
    if (createObjectOnInit_ && canCreateNewObjectInPosition(b2Vec2(0, 0))) createObjectAtPos(b2Vec2(0, 0));
    return true;
}

Ptr<HXGameObject> HXObjectCreateController::createObjectAtPos(const b2Vec2& point) {
    const std::string name = itemName();  // once: a list of names moves its pick each time
    Ptr<HXGameObject> made = HXSimpleObject::withGradeLevelOfDefinition(
        HXObjectFactory::sharedFactory()->createNewObjectInPosition(name, point), name);
    if (made && delayedObjectsRelease_) createdObjects_.emplace_back(made);
    return made;
}

// Skips expired entries without erasing them, so the result can be smaller than the list until the
// next prune.
size_t HXObjectCreateController::liveCreatedObjectsCount() {
    return static_cast<size_t>(std::count_if(createdObjects_.begin(), createdObjects_.end(),
                                             [](const WeakPtr<HXGameObject>& o) { return o.get() != nullptr; }));
}

bool HXObjectCreateController::canCreateNewObjectInPosition(const b2Vec2& point) {
    if (!HXGameItemController::canCreateNewObjectInPosition(point)) return false;
    if (!delayedObjectsRelease_) return true;
    const Value& names = itemNames();
    const std::string name = names.isString() ? names.str() : itemName();
    // The comparison is strict: with a maximum of 3, two live objects allow another and three
    // refuse it.
    return liveCreatedObjectsCount() < HXObjectFactory::sharedFactory()->getMaxObjectsForName(name);
}

void HXObjectCreateController::touchesBegin(const QKTouchSet& touches) {
    if (createObjectOnInit_) return;
    for (const auto& touch : touches) {
        const Point at = HXGameLayer::touchLocation(touch.get());
        const b2Vec2 p(at.x / HXPTMRatio, at.y / HXPTMRatio);
        // Asked again for each touch, so objects made for earlier touches of the same set already
        // count toward the maximum. A refusal skips that touch alone.
        if (!canCreateNewObjectInPosition(p)) continue;
        Ptr<HXGameObject> made = createObjectAtPos(p);
        if (!made || !dragableObjects_) continue;
        auto* dragable = dynamic_cast<HXDragableItemProtocol*>(made.get());
        if (!dragable) continue;
        dragable->attachToPoint(p);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->attachObjectToTouch(made.get(), touch.get());
    }
}

void HXObjectCreateController::removeRequested() {
    if (delayedObjectsRelease_ && liveCreatedObjectsCount() > 0) {
        waitingForObjects_ = true;
        // Strong copies are taken first because removing an object can bring notices that erase
        // from createdObjects_, which would invalidate a loop running over it.
        std::vector<Ptr<HXGameObject>> live;
        for (const auto& o : createdObjects_)
            if (Ptr<HXGameObject> held = o.lock()) live.push_back(held);
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
            for (const auto& o : live) registry->removeObjectAnimated(o.get(), false);
        live.clear();  // our own holds go; whatever nobody else holds is destroyed now
        // Zero matches no live object, so this drops just the expired entries. If none remain the
        // controller leaves at once; otherwise a later notice completes the removal.
        pruneCreatedObjects(0);
        return;
    }
    HXGameItemController::removeRequested();
}

void HXObjectCreateController::objectDidSuicide(Notification* n) {
    if (!delayedObjectsRelease_) return;
    Object* gone = n ? n->object().object() : nullptr;
    createdObjects_.erase(std::remove_if(createdObjects_.begin(), createdObjects_.end(),
                                         [gone](const WeakPtr<HXGameObject>& o) {
                                             return !o.get() || static_cast<Object*>(o.get()) == gone;
                                         }),
                          createdObjects_.end());
    if (createdObjects_.empty()) {
        waitingForObjects_ = false;
        Ptr<HXObjectCreateController> keep(this);  // the delegate may let the controller go
        HXGameItemController::removeRequested();
    }
}

// The notice carries the object's address as a number because the object is already being
// destroyed. The address is compared and not dereferenced.
void HXObjectCreateController::gameObjectDidDealloc(Notification* n) {
    if (!delayedObjectsRelease_) return;
    pruneCreatedObjects(n ? static_cast<uintptr_t>(n->object().asUnsigned()) : 0);
}

void HXObjectCreateController::pruneCreatedObjects(uintptr_t going) {
    createdObjects_.erase(std::remove_if(createdObjects_.begin(), createdObjects_.end(),
                                         [going](const WeakPtr<HXGameObject>& o) {
                                             HXGameObject* p = o.get();
                                             return !p || reinterpret_cast<uintptr_t>(p) == going;
                                         }),
                          createdObjects_.end());
    if (waitingForObjects_ && createdObjects_.empty()) {
        // Lowered before the base call, so a notice arriving during the removal does not request
        // it a second time.
        waitingForObjects_ = false;
        Ptr<HXObjectCreateController> keep(this);  // the delegate may let the controller go
        HXGameItemController::removeRequested();
    }
}
