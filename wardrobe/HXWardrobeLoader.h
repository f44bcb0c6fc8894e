// The wardrobe: costume pieces worn on the character's parts, drawn into the parts'
// placeholders. This much keeps the list of worn costumes ("currentGrumboWardrobe"),
// dresses and undresses the character and answers the costume catalogue.
#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Value.h"

class HXWardrobeLoader : public Object {
public:
    static constexpr const char* kCurrentWardrobeKey = "currentGrumboWardrobe";
    static constexpr const char* kWardrobeFile = "Wardrobe.plist";

    static HXWardrobeLoader* sharedLoader();
    static void purgeLoader();
    // The costume records of this version ("itemID", "price", "priceInCoins", "avaliableInMenu").
    static Ptr<Array> wardrobeItemsForCurrentVersion();

    HXWardrobeLoader() = default;
    ~HXWardrobeLoader() override = default;

    // Makes sure each part sprite of the character has its placeholder child.
    void initPartStubs();
    void clearWardrobeWithSaving(bool save);
    void addWardrobeToGrumbo();
    unsigned avaliableInMenuItemsCount() const;
    bool isWardobeOpen() const { return isWardobeOpen_; }
    void setIsWardobeOpen(bool open) { isWardobeOpen_ = open; }
    // The notepad has closed: the place to offer a random costume (none is offered yet).
    void notepadeColsed() {}
    // The sparkle on the character when it is put back on the stage.
    void startWardrobeEffect();
    unsigned wardrobeEffectsCount() const { return wardrobeEffectsCount_; }
    void clearWardrobeForFrameName(const std::string& placeholderFrame);
    // The costume item ids worn now.
    Ptr<Array> currentWardrobe() const;
    // The costume pieces worn now, one dictionary each with its "itemID".
    Ptr<Array> applyedWardrobeItems() const;

private:
    bool isWardobeOpen_ = false;
    unsigned wardrobeEffectsCount_ = 0;
    Ptr<Array> worn_;
};
