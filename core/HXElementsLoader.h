// The item catalogue and the selection of an item. Reads "ItemCategories.plist",
// "items.plist", "ControllersDescription.plist" and "ElementsMorality.plist" once,
// answers lookups by item id, and selects an item: asks the current controller to
// leave, installs the chosen item's controller ("ControllerClass") on the game layer,
// tells the objects ("ControllerWillChange"), the character and the player state, and
// lets the character comment on the choice. Entries with "reference" are links.
#pragma once

#include <map>
#include <set>
#include <string>

#include "core/ControllerRemoveDelegate.h"
#include "platform/Value.h"

class HXGameItemController;

// Whether the loader holds the user-interaction lock while controllers change.
struct HXTouchBlocker {
    bool isRaised = false;
};

class HXElementsLoader : public Object, public ControllerRemoveDelegate {
public:
    static HXElementsLoader* sharedLoader();
    // Forgets the shared loader (tests, and a change of resource folder).
    static void purgeSharedLoader();

    HXElementsLoader();
    ~HXElementsLoader() override;
    bool init();

    Array* itemCategories() const { return itemCategories_.get(); }
    void setItemCategories(Array* a) { itemCategories_ = a; }
    Dictionary* itemSubcategories() const { return itemSubcategories_.get(); }
    void setItemSubcategories(Dictionary* d);
    // The installed item's id; "" when none.
    const std::string& loadedItemID() const { return loadedItemID_; }
    bool hasLoadedItem() const { return hasLoadedItem_; }

    // "" for an id no category holds.
    std::string categoryNameForItemID(const std::string& itemID) const;
    Array* getItemsForCurrentCategoryByItemID(const std::string& itemID) const;
    // The record; an empty dictionary when none has the id.
    Ptr<Dictionary> itemDefForItemID(const std::string& itemID) const;
    const Dictionary* controllersDescription() const { return controllersDescription_.get(); }
    bool isFriendly(const std::string& itemID) const { return friendlyElements_.count(itemID) != 0; }

    // Selects the item; null clears the selection.
    void loadElementWithItemID(const std::string* itemID);
    void loadElementWithItemID(const std::string& itemID) { loadElementWithItemID(&itemID); }
    void loadNewElement(Dictionary* record);
    void pushItemToLoad(Dictionary* record) { itemToLoad_ = record; }
    Dictionary* itemToLoad() const { return itemToLoad_.get(); }
    void controllerShouldRemove(HXGameItemController* controller) override;
    const HXTouchBlocker& touchBlocker() const { return touchBlocker_; }
    // Whether a controller was asked to leave and has not answered yet.
    bool isControllerLeaving() const { return isControllerLeaving_; }
    // The game scene went under another scene (the bank, the photo screen, the slot machine)
    // or came back. A leaving controller finishes on the stage's clock, which stands still
    // while the stage is covered: the lock is held only while the stage shows, so that the
    // cover's buttons answer and the player can go back to the stage.
    void stageVisibilityDidChange() { holdTouchLock(isControllerLeaving_ && isStageShown()); }

private:
    static bool isStageShown();
    // Raises or lowers this loader's share of the user-interaction lock.
    void holdTouchLock(bool hold);

    Ptr<Array> itemCategories_;
    Ptr<Dictionary> itemSubcategories_;
    std::map<std::string, std::string> categoryNames_;
    Ptr<Dictionary> controllersDescription_;
    Ptr<Dictionary> itemToLoad_;
    std::set<std::string> friendlyElements_;
    std::string loadedItemID_;
    bool hasLoadedItem_ = false;
    bool isControllerLeaving_ = false;
    HXTouchBlocker touchBlocker_;
};
