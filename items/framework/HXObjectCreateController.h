// The controller of items that appear where the player touches: each new touch on the
// play field makes one object of the selected item through the object factory.
//
// Controller keys: "DelayedObjectsRelease" (the controller keeps track of the objects
// it made, holds them to the item's maximum and, asked to leave, takes them away and
// goes only once none of them is alive), "CreateObjectOnInit" (one object at (0, 0)
// while the controller is built; touches then make nothing), "DragableObjects" (the
// finger that made an object holds it).
#pragma once

#include <vector>

#include <box2d/box2d.h>

#include "core/HXGameItemController.h"
#include "core/HXGameObject.h"

class HXObjectCreateController : public HXGameItemController {
public:
    bool initWithDictionary(const Dictionary* dict) override;

    // The new object (metres), or null when the factory refuses.
    virtual Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point);
    bool canCreateNewObjectInPosition(const b2Vec2& point) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void removeRequested() override;
    void objectDidSuicide(Notification* n) override;
    void gameObjectDidDealloc(Notification* n) override;

    bool delayedObjectsRelease() const { return delayedObjectsRelease_; }
    bool createObjectOnInit() const { return createObjectOnInit_; }
    bool dragableObjects() const { return dragableObjects_; }
    // The created objects still alive (delayed release only).
    size_t liveCreatedObjectsCount();
    bool isWaitingForObjects() const { return waitingForObjects_; }

protected:
    bool delayedObjectsRelease_ = false;
    bool createObjectOnInit_ = false;
    bool dragableObjects_ = false;

private:
    // Forgets objects that are gone (and the one at `going`, which is being destroyed);
    // when a removal waits and nothing is left, lets the controller go.
    void pruneCreatedObjects(uintptr_t going);
    // Held weakly: an object the registry lets go without its notice ends here as soon
    // as it is destroyed, so a waiting removal never waits for it forever.
    std::vector<WeakPtr<HXGameObject>> createdObjects_;
    bool waitingForObjects_ = false;
};
