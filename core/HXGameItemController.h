// The base of every item controller. One controller is selected at a time: the item
// loader makes the class its description names ("ControllerClass") with
// initWithDictionary, selects it on the game layer and adds it as a child. The layer
// hands it the touches it does not use for dragging; the loader asks it to leave with
// removeRequested, and it answers through its remove delegate when it may go.
//
// Description keys read here: "InfoDictionary" (definition name or names),
// "BackgroundColor", "BackgroundBrightness", "PhysicParticlesCacheSize".
#pragma once

#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "core/HXSoundsAndFlagsHolder.h"
#include "engine/QKNode.h"
#include "engine/QKTouch.h"
#include "platform/Value.h"

class ControllerRemoveDelegate;
class JQLoopedSoundsPlayerPad;
class JQSource;
class HXFlagsHandler;
class NSBackRandomizer;
class Notification;

class HXGameItemController : public QKNode, public HXSoundsAndFlagsHolder {
public:
    HXGameItemController();
    ~HXGameItemController() override;

    virtual bool init();
    virtual bool initWithDictionary(const Dictionary* dict);

    // ---- hooks --------------------------------------------------------------
    virtual void touchesBegin(const QKTouchSet& touches) {}
    virtual void touchesMoved(const QKTouchSet& touches) {}
    virtual void touchesEnded(const QKTouchSet& touches) {}
    virtual void gameWillResetObjects() {}
    virtual void gameDidResetObjects() {}
    // The id of the newly chosen item; null when the selection is cleared.
    virtual void controllerWillChangedTo(const std::string* itemID) {}
    virtual void objectDidSuicide(Notification* n) {}
    virtual void gameObjectDidDealloc(Notification* n) {}
    // Tells the remove delegate it may go; subclasses finish first, then call this.
    virtual void removeRequested();
    virtual bool canCreateNewObjectInPosition(const b2Vec2& point) { return true; }

    // The definition name (a random one of several, never the same twice running);
    // "" when the description gave none.
    std::string itemName();
    const Value& itemNames() const { return itemName_; }

    bool isInterceptTouches() const { return isInterceptTouches_; }
    void setIsInterceptTouches(bool on) { isInterceptTouches_ = on; }
    ControllerRemoveDelegate* removeDelegate() const { return removeDelegate_; }
    void setRemoveDelegate(ControllerRemoveDelegate* d) { removeDelegate_ = d; }
    qkColor3B bgrColor() const { return bgrColor_; }

private:
    Value itemName_;
    bool isInterceptTouches_ = false;
    qkColor3B bgrColor_{255, 255, 255};
    ControllerRemoveDelegate* removeDelegate_ = nullptr;  // the loader, which outlives it
    Ptr<NSBackRandomizer> numberElementRandom_;
    bool observing_ = false;
};
