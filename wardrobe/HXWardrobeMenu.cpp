#include "wardrobe/HXWardrobeMenu.h"

#include "engine/QKDirector.h"
#include "wardrobe/HXWardrobeLoader.h"

Ptr<HXWardrobeMenu> HXWardrobeMenu::node() {
    Ptr<HXWardrobeMenu> menu = make<HXWardrobeMenu>();
    if (!menu->init()) return nullptr;
    return menu;
}

bool HXWardrobeMenu::init() {
    const float s = qkContentScaleFactor();
    Ptr<Array> items = HXWardrobeLoader::wardrobeItemsForCurrentVersion();
    if (!items) return true;
    for (size_t i = 0; i < items->count(); ++i) {
        Dictionary* def = items->at(i).dictionary();
        if (!def || !def->boolValueForKeyDefaultValue("avaliableInMenu", false)) continue;
        Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(def, Value(std::string("Wardrobe")));
        if (!cell) continue;
        const size_t n = cells_.size();
        cell->setPosition(Point(static_cast<float>(n % 2) * 95 * s, -static_cast<float>(n / 2) * 120 * s));
        addChild(cell.get());
        cells_.push_back(cell);
    }
    return true;
}
