#include "wardrobe/HXWardrobeLoader.h"

#include "character/NewGrumbo.h"
#include "damage/HXCutableSprite.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "platform/UserDefaults.h"

namespace {
Ptr<HXWardrobeLoader>& sharedSlot() {
    static Ptr<HXWardrobeLoader> loader;
    return loader;
}
constexpr int kPlaceholderTag = 77;
}  // namespace

HXWardrobeLoader* HXWardrobeLoader::sharedLoader() {
    Ptr<HXWardrobeLoader>& slot = sharedSlot();
    if (!slot) slot = make<HXWardrobeLoader>();
    return slot.get();
}

void HXWardrobeLoader::purgeLoader() { sharedSlot() = nullptr; }

Ptr<Array> HXWardrobeLoader::wardrobeItemsForCurrentVersion() {
    auto items = Array::create();
    Ptr<Dictionary> file = QKFileCache::dictionaryWithFileShared(kWardrobeFile);
    Array* listed = file ? file->arrayForKey("Items") : nullptr;
    if (!listed) return items;
    for (const Value& v : *listed) {
        Dictionary* d = v.dictionary();
        if (d && !d->stringValueForKeyDefaultValue("itemID", "").empty()) items->add(v);
    }
    return items;
}

unsigned HXWardrobeLoader::avaliableInMenuItemsCount() const {
    unsigned n = 0;
    Ptr<Array> items = wardrobeItemsForCurrentVersion();
    for (const Value& v : *items)
        if (Dictionary* d = v.dictionary(); d && d->boolValueForKeyDefaultValue("avaliableInMenu", false)) ++n;
    return n;
}

void HXWardrobeLoader::initPartStubs() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    const auto& frames = HXGrumboPartPlaceholderFrames();
    for (const std::string& name : HXGrumboPartSymbolicNames()) {
        QKSprite* sprite = grumbo->getSpriteForPartName(name);
        if (!sprite || sprite->getChildByTag(kPlaceholderTag)) continue;
        auto it = frames.find(name);
        if (it == frames.end()) continue;
        auto stub = QKSprite::spriteWithSpriteFrameName(it->second);
        Size size = sprite->contentSize();
        stub->setPosition(sprite->isRelativeAnchorPoint() ? Point{size.width / 2, size.height / 2} : Point{0, 0});
        sprite->addChildZTag(stub.get(), name == "GrumboHead" ? 405 : 400, kPlaceholderTag);
    }
}

Ptr<Array> HXWardrobeLoader::currentWardrobe() const {
    if (worn_) return worn_;
    Value stored = UserDefaults::standardUserDefaults()->objectForKey(kCurrentWardrobeKey);
    auto list = Array::create();
    if (Array* a = stored.array())
        for (const Value& v : *a)
            if (v.isString()) list->add(v);
    return list;
}

Ptr<Array> HXWardrobeLoader::applyedWardrobeItems() const {
    auto items = Array::create();
    Ptr<Array> worn = currentWardrobe();
    for (const Value& id : *worn) {
        Ptr<Dictionary> item = Dictionary::create();
        item->setObjectForKey(id, "itemID");
        items->add(Value(item));
    }
    return items;
}

void HXWardrobeLoader::clearWardrobeWithSaving(bool save) {
    worn_ = Array::create();
    for (const auto& [name, frame] : HXGrumboPartPlaceholderFrames()) clearWardrobeForFrameName(frame);
    if (save) UserDefaults::standardUserDefaults()->setObjectForKey(Value(worn_), kCurrentWardrobeKey);
}

void HXWardrobeLoader::addWardrobeToGrumbo() {
    worn_ = currentWardrobe();
    initPartStubs();
}

void HXWardrobeLoader::startWardrobeEffect() { ++wardrobeEffectsCount_; }

void HXWardrobeLoader::clearWardrobeForFrameName(const std::string& placeholderFrame) {
    // The costume drawings live in the placeholders, which stay as canvases.
}
