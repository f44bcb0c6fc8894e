/*
 * Loads the item catalogue and carries out the change from one selected item to the next. A choice
 * either follows a link or starts a handover: the record is parked, the current controller is
 * asked to leave, and its answer through the remove delegate installs the parked record. Without a
 * current controller the installation happens directly. User interaction is locked while a
 * controller is leaving and the stage shows. Installation follows a fixed order, in which the old
 * controller is gone before the new one is made.
 */
#include "core/HXElementsLoader.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "core/HXGameObject.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "minigames/HXSlotsGameScene.h"
#include "platform/ClassRegistry.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXMiniHelp.h"
#include "ui/NSURLLinks.h"
#include "wardrobe/HXMakeTheGrumboLayer.h"
#include "character/HXGrumboSpeech.h"

namespace {

Ptr<HXElementsLoader>& sharedElementsLoader() {
    static Ptr<HXElementsLoader> loader;
    return loader;
}

void playClick() {
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer())
        player->playSystemSound(HXAudioPlayer::kButtonClickSound);
}
}  // namespace

HXElementsLoader* HXElementsLoader::sharedLoader() {
    Ptr<HXElementsLoader>& slot = sharedElementsLoader();
    if (!slot) {
        // The slot is filled before init runs, so a call to sharedLoader from inside init gets
        // this same object. After a purge the next call makes a new loader and asks for the files
        // again.
        slot = make<HXElementsLoader>();
        slot->init();
    }
    return slot.get();
}

void HXElementsLoader::purgeSharedLoader() { sharedElementsLoader() = nullptr; }

HXElementsLoader::HXElementsLoader() = default;

// A loader destroyed while a controller is still leaving must give its lock back, or touches would
// stay disabled.
HXElementsLoader::~HXElementsLoader() { holdTouchLock(false); }

bool HXElementsLoader::isStageShown() {
    HXGameLayer* field = HXGameLayer::sharedLayer();
    return field && field->isRunning();
}

void HXElementsLoader::holdTouchLock(bool hold) {
    // Acts only on a change, so each disable is matched by one enable however often the same state
    // is asked for.
    if (hold == touchBlocker_.isRaised) return;
    touchBlocker_.isRaised = hold;
    if (hold) qkDisableUserInteraction();
    else qkEnableUserInteraction();
}

bool HXElementsLoader::init() {
    QKFileCache* files = QKFileCache::sharedFileCache();
    itemCategories_ = files->arrayWithFile("ItemCategories.plist");
    controllersDescription_ = files->dictionaryWithFile("ControllersDescription.plist");
    friendlyElements_.clear();
    if (Array* friendly = files->arrayWithFile("ElementsMorality.plist"))
        for (const Value& id : *friendly)
            if (id.isString()) friendlyElements_.insert(id.str());
    // A missing file leaves an empty container, so the lookups need no null checks.
    if (!itemCategories_) itemCategories_ = make<Array>();
    if (!controllersDescription_) controllersDescription_ = make<Dictionary>();
    // Goes through the setter because that also builds the index from item id to category.
    setItemSubcategories(files->dictionaryWithFile("items.plist"));
    return true;
}

void HXElementsLoader::setItemSubcategories(Dictionary* d) {
    itemSubcategories_ = d ? Ptr<Dictionary>(d) : make<Dictionary>();
    categoryNames_.clear();
    for (const auto& [category, items] : itemSubcategories_->map())
        if (const Array* records = items.array())
            for (const Value& record : *records)
                if (const Dictionary* r = record.dictionary())
                    if (r->objectForKey("itemID").isString()) categoryNames_[r->objectForKey("itemID").str()] = category;
}

std::string HXElementsLoader::categoryNameForItemID(const std::string& itemID) const {
    auto it = categoryNames_.find(itemID);
    return it == categoryNames_.end() ? std::string() : it->second;
}

Array* HXElementsLoader::getItemsForCurrentCategoryByItemID(const std::string& itemID) const {
    const std::string category = categoryNameForItemID(itemID);
    return category.empty() ? nullptr : itemSubcategories_->arrayForKey(category);
}

// Scans the catalogue itself, since the index knows only category names. The empty dictionary for
// an unknown id lets callers read keys without a null check.
Ptr<Dictionary> HXElementsLoader::itemDefForItemID(const std::string& itemID) const {
    for (const auto& [category, items] : itemSubcategories_->map())
        if (const Array* records = items.array())
            for (const Value& record : *records)
                if (Dictionary* r = record.dictionary())
                    if (r->objectForKey("itemID").isString() && r->objectForKey("itemID").str() == itemID)
                        return Ptr<Dictionary>(r);
    return make<Dictionary>();
}

// ---- selection ----------------------------------------------------------------------------------

void HXElementsLoader::loadElementWithItemID(const std::string* itemID) {
    // A null id is looked up as an empty string. With no such record the result is an empty
    // dictionary, which has no "reference" and installs no controller.
    Ptr<Dictionary> record = itemDefForItemID(itemID ? *itemID : std::string());
    const Value& reference = record->objectForKey("reference");
    // A link leaves the current controller, the loaded id and the menu as they are. Three names
    // have a fixed target; any other string is opened as a URL.
    if (reference.isString()) {
        playClick();
        const std::string& ref = reference.str();
        QKDirector* director = QKDirector::sharedDirector();
        if (ref == "MainVersion") {
            Links::openURL(NSURL::fullVersionLink());
        } else if (ref == "SlotsGame") {
            if (director) director->pushScene([] { return Ptr<QKScene>(HXSlotsGameScene::node()); });
        } else if (ref == "MakeTheGrumboScene") {
            if (director) director->pushScene([] { return HXMakeTheGrumboLayer::scene(); });
        } else {
            Links::openURL(ref);
        }
        return;
    }
    HXGameLayer* field = HXGameLayer::sharedLayer();
    if (!field) {
        QKLog("HXElementsLoader :: no play field yet; %s not selected", itemID ? itemID->c_str() : "(none)");
        return;
    }
    const Value& recordID = record->objectForKey("itemID");
    // Choosing the installed item again keeps its controller and only closes the menu with a
    // click. The flag is tested too, because the id string alone does not tell whether an item is
    // loaded.
    const bool alreadyInstalled = recordID.isString() && hasLoadedItem_ && recordID.str() == loadedItemID_;
    if (!alreadyInstalled) {
        HXGameLayer* layer = field;
        if (layer->selectedItemController()) {
            if (isControllerLeaving_)
                QKLog("HXElementsLoader :: %s replaces the choice that waits for the leaving item",
                      itemID ? itemID->c_str() : "(none)");
            // The flag, the lock and the parked record must all be set before removeRequested,
            // because a controller may answer from inside that call, as the base class does. Set
            // afterwards, the answer would find no record to load and the lock would stay raised.
            isControllerLeaving_ = true;
            holdTouchLock(isStageShown());
            pushItemToLoad(record.get());
            // This reference keeps the controller alive while its own method runs, since an
            // immediate answer takes it off the layer before removeRequested returns.
            Ptr<HXGameItemController> leaving(layer->selectedItemController());
            leaving->removeRequested();
        } else {
            loadNewElement(record.get());
        }
    }
    if (itemID) {
        if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) menu->hideMenuWithSound(true);
        playClick();
    }
}

// The leaving controller's answer ends the waiting state first and then installs the parked
// record. With nothing parked, only the flag and the lock are cleared.
void HXElementsLoader::controllerShouldRemove(HXGameItemController*) {
    isControllerLeaving_ = false;
    holdTouchLock(false);
    if (Ptr<Dictionary> record = itemToLoad_) {
        // Cleared before loading, so a further answer during the installation cannot load the same
        // record twice.
        itemToLoad_ = nullptr;
        loadNewElement(record.get());
    }
}

void HXElementsLoader::loadNewElement(Dictionary* record) {
    // Holds the record for the whole installation, whatever happens to the caller's reference.
    Ptr<Dictionary> keep(record);
    const Value& idValue = record ? record->objectForKey("itemID") : Value();
    const std::string itemID = idValue.isString() ? idValue.str() : std::string();
    // The selection is recorded before a controller exists. An item without a description, or
    // whose controller cannot be made, therefore still counts as loaded.
    hasLoadedItem_ = idValue.isString();
    loadedItemID_ = itemID;

    HXGameLayer* layer = HXGameLayer::sharedLayer();
    HXGlobalGameObjectsCache* cache = layer ? layer->gameObjectCache() : nullptr;
    NewGrumbo* grumbo = cache ? cache->getMainCharacter() : nullptr;
    if (grumbo) grumbo->controllerWillChange();

    if (layer && layer->selectedItemController()) {
        // The old controller hears of the change while it is still on the layer. This reference
        // ends with the block, so if it is the last one, the destructor resets the background and
        // the particle pool before the new controller applies its own settings; the other way
        // round, the reset would undo them.
        Ptr<HXGameItemController> old(layer->selectedItemController());
        old->controllerWillChangedTo(hasLoadedItem_ ? &itemID : nullptr);
        old->removeFromParentAndCleanup(true);
        layer->setSelectedItemController(nullptr);
        if (cache) cache->itemControllerDidSwitch();
    }
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    if (statistic && hasLoadedItem_) statistic->useItem(itemID);

    Dictionary* description = hasLoadedItem_ ? controllersDescription_->dictionaryForKey(itemID) : nullptr;
    const Value& classValue = description ? description->objectForKey("ControllerClass") : Value();
    // Posted on every change, after the old controller is off the layer and before the new one is
    // made. The object is an empty value when there is no class name.
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification,
                                                             classValue.isString() ? classValue : Value());
    if (description) {
        // Clearing and resetting come before the new controller is created, so they cannot touch
        // anything it sets up.
        if (description->boolValueForKeyDefaultValue("ClearAllObjects", false) && cache) cache->removeAllObjects();
        if (description->boolValueForKeyDefaultValue("ResetGrumboPosition", false) && grumbo) grumbo->resetPosition();
        if (description->objectForKey("MiniHelpMessage").isString())
            HXMiniHelp::sharedHelp()->showMessage(description->objectForKey("MiniHelpMessage").str());
        const std::string className = classValue.isString() ? classValue.str() : std::string();
        Ptr<HXGameItemController> controller;
        // The name comes from a data file, so its class is checked before an object is made and
        // used as a controller. On a mismatch the layer is left without one.
        if (!ClassRegistry::shared().isKindOf(className, "HXGameItemController"))
            QKLog("HXElementsLoader :: %s names the controller class \"%s\", which is no item controller", itemID.c_str(),
                  className.c_str());
        else
            controller = createObjectOfClass<HXGameItemController>(className);
        if (controller && controller->initWithDictionary(description)) {
            // Set before the layer gets the controller, so a request to leave already has a
            // delegate to answer to.
            controller->setRemoveDelegate(this);
            if (layer) {
                layer->setSelectedItemController(controller.get());
                layer->addChildZTag(controller.get(), 0, kQKNodeTagInvalid);
            }
            QKLog("HXElementsLoader :: %s loaded", itemID.c_str());
            HXPostItemMissionMessage(itemID, "_Select");
        }
    }
    if (statistic) statistic->controllerDidChanged();

    // Friendliness is a lookup in the loaded set, so an id that is not listed counts as evil.
    const bool friendly = isFriendly(itemID);
    if (NewGrumbo* main = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = main->speech()) {
            speech->setIsEvilElementChosen(!friendly);
            const Value& chooseSounds = record ? record->objectForKey("ChooseSounds") : Value();
            // The record's own sounds come first, and their result is not checked. Otherwise the
            // category's sounds are tried, and the general friendly or evil ones are used only if
            // that call returns false.
            if (chooseSounds.isString())
                speech->playWeaponChooseSoundForCategory(chooseSounds.str());
            else if (!speech->playWeaponChooseSoundForCategory(categoryNameForItemID(itemID)))
                speech->playWeaponChooseSoundIsFriendly(friendly);
        }
}
