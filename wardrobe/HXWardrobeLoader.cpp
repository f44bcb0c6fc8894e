/*
 * Dresses the character by painting costume pieces into the part frames of its texture, and plays
 * the short animations around each change. A tap on a menu cell goes through
 * loadWardrobeItemForCell to applyAnimationForItemDef, which puts sprites on nodes bound to the
 * character's bodies. When a dress node ends, animationDidFinishedForNode removes it and only then
 * is its piece recorded, painted and saved. The list applyed_ is the shared state: painting reads
 * it, so it must be changed before a redraw. addWardrobeToGrumbo rebuilds the same state from the
 * stored ids without animations.
 */
#include "wardrobe/HXWardrobeLoader.h"

#include <GLES/gl.h>

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXGrumboPartsCopiesCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXMaskedSprite.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"
#include "ui/HXMenuItemCell.h"

namespace {
// The one slot for the shared loader. It starts empty, so existingLoader can report that there is
// none without creating one.
Ptr<HXWardrobeLoader>& sharedWardrobeLoader() {
    static Ptr<HXWardrobeLoader> loader;
    return loader;
}

// Ties together three names of one body part: the key used in a definition's "BodyPart", the frame
// painted in the texture, and the name the part copies are refreshed by.
struct PartInfo {
    const char* key;
    const char* frame;
    const char* name;
};
// In the order the frames are cleared.
constexpr PartInfo kPartInfo[] = {
    {"Head", "Grumbo_Head_Placeholder.png", "GrumboHead"},
    {"Body", "Grumbo_Body_Placeholder.png", "GrumboBody"},
    {"LeftArm", "Grumbo_L_Arm_Placeholder.png", "GrumboLArm"},
    {"RightArm", "Grumbo_R_Arm_Placeholder.png", "GrumboRArm"},
    {"LeftLeg", "Grumbo_L_Leg_Placeholder.png", "GrumboLLeg"},
    {"RightLeg", "Grumbo_R_Leg_Placeholder.png", "GrumboRLeg"},
};
// The order a piece's parts are redrawn in.
constexpr const char* kRedrawOrder[] = {"Head", "Body", "LeftLeg", "RightLeg", "LeftArm", "RightArm"};

std::string idOf(const Dictionary* def) { return def ? def->stringValueForKeyDefaultValue("itemID", "") : ""; }

int zOrderOf(const Dictionary* def) { return def ? def->intValueForKeyDefaultValue("zOrder", 0) : 0; }

// An empty result means that the piece does not cover this part; getElementsForPartName and the
// search for higher pieces both rely on that.
std::string imageFor(const Dictionary* def, const std::string& partKey) {
    Dictionary* parts = def ? def->dictionaryForKey("BodyPart") : nullptr;
    return parts ? parts->stringValueForKeyDefaultValue(partKey, "") : "";
}

bool listsString(const Array* list, const std::string& s) {
    // An empty string never matches, so a worn piece without an id or a category is not displaced
    // by a list that holds an empty entry.
    if (!list || s.empty()) return false;
    for (const Value& v : *list)
        if (v.isString() && v.asString() == s) return true;
    return false;
}

Point anchorOf(const Dictionary* def) {
    // Both branches give a temporary Value, whose life the const reference extends to the end of
    // the function. A missing anchor counts as (0, 0), the lower left corner.
    const Value& v = def ? def->objectForKey("anchorPointForScale") : Value();
    return v.isString() ? pointFromString(v.asString()) : Point(0, 0);
}

// The piece's sprite for one part: null (logged once) when its image does not load.
Ptr<QKSprite> pieceSprite(const Dictionary* def, const std::string& partKey) {
    // A part the piece does not cover returns null without a log line; only an image that is named
    // but fails to load is logged.
    const std::string file = imageFor(def, partKey);
    if (file.empty()) return nullptr;
    Ptr<QKSprite> sprite = QKSprite::spriteWithFile(file);
    if (!sprite) QKLogOnce("wardrobe: the image " + file + " of " + idOf(def) + " does not load; drawn without it");
    return sprite;
}

// Scale animations grow about the piece's anchor while the picture stays centred on the node.
void placeAtAnchor(QKSprite* sprite, const Dictionary* def) {
    const Point a = anchorOf(def);
    const Size s = sprite->contentSize();
    sprite->setAnchorPoint(a);
    // Moving the sprite by the anchor's distance from the middle cancels the shift the anchor
    // causes. For a 100x80 picture, anchor (0, 0) gives position (-50, -40) and anchor (0.5, 0)
    // gives (0, -40); in both cases the middle of the picture lies on the node's origin.
    sprite->setPosition(Point((a.x - 0.5f) * s.width, (a.y - 0.5f) * s.height));
}

}  // namespace

// ---- singleton ---------------------------------------------------------------------------

namespace {
nlohmann::json idsJson(const Array* ids) {
    nlohmann::json j = nlohmann::json::array();
    if (ids)
        for (const Value& v : *ids) j.push_back(v.asString());
    return j;
}

nlohmann::json wardrobeDump() {
    nlohmann::json j = nlohmann::json::object();
    // The dump asks for the existing loader, so that taking a dump never creates one; after
    // purgeLoader the section is an empty object.
    HXWardrobeLoader* loader = HXWardrobeLoader::existingLoader();
    if (!loader) return j;
    j["worn"] = idsJson(loader->currentWardrobe().get());
    Value stored = UserDefaults::standardUserDefaults()->objectForKey(HXWardrobeLoader::kCurrentWardrobeKey);
    // Null means that nothing was ever stored, while an empty list is a stored undressed
    // character. addWardrobeToGrumbo treats the two differently too.
    j["stored"] = stored.isNull() ? nlohmann::json(nullptr) : idsJson(stored.array());
    j["everWorn"] = idsJson(loader->everWearedUpClothes());
    j["lastItemID"] = loader->lastItemID();
    j["catalogue"] = loader->wardrobeItems()->count();
    j["inMenu"] = loader->avaliableInMenuItemsCount();
    nlohmann::json nodes = nlohmann::json::array();
    for (const Ptr<HXWardrobeAnimationNode>& n : loader->animationNodes()) {
        nlohmann::json node = {{"piece", n->itemDef() ? n->itemDef()->stringValueForKeyDefaultValue("itemID", "") : ""},
                               {"kind", n->kind()},
                               {"part", n->partKey()},
                               {"z", n->zOrder()},
                               {"carriesPiece", n->itemDef() != nullptr},
                               {"bound", n->binder() != nullptr},
                               {"masked", n->maskedSprite() != nullptr}};
        nodes.push_back(node);
    }
    j["nodes"] = nodes;
    nlohmann::json stubs = nlohmann::json::object();
    for (const char* key : {"Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
        if (QKNode* stub = loader->partStub(key)) stubs[key] = {{"visible", stub->visible()}, {"z", stub->zOrder()}};
    j["stubs"] = stubs;
    QKParticleSystem* sparkle = loader->systemWardrobe();
    j["sparkle"] = {{"exists", sparkle != nullptr},
                    {"active", sparkle && sparkle->active()},
                    {"bound", loader->effectIsBound()},
                    {"starts", loader->wardrobeEffectsCount()}};
    j["pageOpen"] = loader->isWardobeOpen();
    j["pieceDraws"] = loader->pieceDrawsCount();
    j["frameClears"] = loader->frameClearsCount();
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) j["bumpAllowed"] = g->shiskaAvaliable();
    return j;
}
}  // namespace

HXWardrobeLoader* HXWardrobeLoader::sharedLoader() {
    Ptr<HXWardrobeLoader>& slot = sharedWardrobeLoader();
    if (!slot) {
        // The slot is filled before the section is added, and the dump looks the loader up afresh
        // each time, so it keeps no pointer to a purged one.
        slot = make<HXWardrobeLoader>();
        StateDump::addSection("wardrobe", wardrobeDump);
    }
    return slot.get();
}

HXWardrobeLoader* HXWardrobeLoader::existingLoader() { return sharedWardrobeLoader().get(); }

// Lets go of the slot's reference; the next sharedLoader call builds a new loader, which reads the
// catalogue and the ever-worn list again.
void HXWardrobeLoader::purgeLoader() { sharedWardrobeLoader() = nullptr; }

const std::vector<std::string>& HXWardrobeLoader::partKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const PartInfo& p : kPartInfo) k.push_back(p.key);
        return k;
    }();
    return keys;
}

std::string HXWardrobeLoader::placeholderFrameForPartKey(const std::string& key) {
    for (const PartInfo& p : kPartInfo)
        if (key == p.key) return p.frame;
    return "";
}

std::string HXWardrobeLoader::grumboPartNameForPartKey(const std::string& key) {
    for (const PartInfo& p : kPartInfo)
        if (key == p.key) return p.name;
    return "";
}

std::string HXWardrobeLoader::grumboPartNameForPlaceHolderName(const std::string& frame) {
    for (const PartInfo& p : kPartInfo)
        if (frame == p.frame) return p.name;
    // The photo frame is not in the table but belongs to the head, so clearing it refreshes the
    // head's copies as well.
    if (frame == kPhotoPlaceholder) return "GrumboHead";
    return "";
}

// Joins two files: one defines all pieces, the other lists the ids on offer. The result follows
// the order of the offered ids, not that of the definitions, and is empty when either list is
// missing.
Ptr<Array> HXWardrobeLoader::wardrobeItemsForCurrentVersion() {
    auto items = Array::create();
    Ptr<Dictionary> all = QKFileCache::dictionaryWithFileShared(kAllWardrobeFile);
    Ptr<Dictionary> offered = QKFileCache::dictionaryWithFileShared(kWardrobeFile);
    Array* defs = all ? all->arrayForKey("WardrobeItems") : nullptr;
    Array* ids = offered ? offered->arrayForKey("WardrobeItems") : nullptr;
    if (!defs || !ids) {
        QKLogOnce(std::string("wardrobe: no \"WardrobeItems\" list in ") + (!defs ? kAllWardrobeFile : kWardrobeFile) +
                  "; the wardrobe is empty");
        return items;
    }
    std::map<std::string, Value> byID;
    // Definitions without an id are left out, and of two with the same id the later one replaces
    // the earlier.
    for (const Value& v : *defs)
        if (Dictionary* d = v.dictionary(); d && !idOf(d).empty()) byID[idOf(d)] = v;
    for (const Value& id : *ids) {
        auto it = id.isString() ? byID.find(id.asString()) : byID.end();
        if (it == byID.end()) {
            QKLogOnce("wardrobe: " + std::string(kWardrobeFile) + " lists \"" + id.asString() +
                      "\", which has no definition; left out");
            continue;
        }
        items->add(it->second);
    }
    return items;
}

// ---- life --------------------------------------------------------------------------------

HXWardrobeLoader::HXWardrobeLoader() {
    // 1. The render target over the character's texture.
    // (the character has loaded its texture; without a character there is nothing to draw on)
    if (NewGrumbo::mainCharacter()) grumboRenderTexture_ = QKRenderTexture::renderTextureWithTextureNamed(kGrumboTexture);
    // 2.-3. The catalogue and its categories (the helper file is read afresh each time).
    wardrobeItems_ = wardrobeItemsForCurrentVersion();
    // A missing helper file and a file without categories end the same way: categories is null and
    // one line is logged.
    const std::string helperPath = QKBundle::pathForResource(kHelperFile);
    Value helper = helperPath.empty() ? Value() : plist::readFile(helperPath);
    Dictionary* categories = helper.dictionary() ? helper.dictionary()->dictionaryForKey("WardrobeCategories") : nullptr;
    if (!categories) QKLogOnce(std::string("wardrobe: no \"WardrobeCategories\" in ") + kHelperFile + "; no category rules");
    setWardrobeCategories(categories);
    // 4. The ever-worn list.
    everWeared_ = Array::create();
    if (Ptr<Array> stored = UserDefaults::standardUserDefaults()->arrayForKey(kEverWearedKey))
        for (const Value& v : *stored)
            if (v.isString()) everWeared_->add(v);
    // 5. The sparkle.
    if (HXGameLayer::sharedLayer()) systemWardrobe_ = HXParticleSystemsCache::systemWithFileZOrder(kEffectFile, kEffectZ);
    if (systemWardrobe_) {
        // A decoration: it must not move the game's seeded random sequence.
        systemWardrobe_->setOwnRandomSeed(0x5a7c1e);
        // The system is stopped at once and stays idle until startWardrobeEffect resets it.
        systemWardrobe_->stopSystem();
    }
    // 6.
    buildIDToIndexDict();
    resetLastItemID();
    // Clears the photo frame. This comes last because it needs the render texture; without one
    // only the head copies are refreshed, if there is a character.
    loadFace();
}

HXWardrobeLoader::~HXWardrobeLoader() {
    // The sparkle's binder goes first, while the system and the body it ties together are still
    // there. Then each node loses its delegate before its actions are stopped, so no animation can
    // call back into a loader that is being destroyed. The list is walked directly because
    // removeAnimationNode would reorder it during the loop.
    binder_.reset();
    for (const Ptr<HXWardrobeAnimationNode>& n : animationNodes_) {
        n->setDelegate(nullptr);
        n->stopAllActions();
        n->destroyBinder();
        n->releaseMaskedSprite();
        n->removeFromParentAndCleanup(true);
    }
    for (auto& [key, stub] : partStubs_) stub->destroyBinder();
}

void HXWardrobeLoader::setWardrobeItems(Array* items) {
    // A null list becomes an empty one, so wardrobeItems_ can be used without a check. The index
    // below must be rebuilt with every new list, since it stores positions in it.
    wardrobeItems_ = items ? Ptr<Array>(items) : Array::create();
    buildIDToIndexDict();
}

void HXWardrobeLoader::buildIDToIndexDict() {
    idToIndex_.clear();
    // If an id occurs twice in the catalogue, the later position wins.
    for (size_t i = 0; i < wardrobeItems_->count(); ++i)
        if (Dictionary* d = wardrobeItems_->at(i).dictionary()) idToIndex_[idOf(d)] = i;
}

Dictionary* HXWardrobeLoader::getItemDefinitionForItemID(const std::string& itemID) const {
    // The result is a bare pointer to a dictionary held by the catalogue. A caller that needs it
    // past a change of catalogue must hold its own reference, as applyAnimationForItemDef does.
    auto it = idToIndex_.find(itemID);
    return it == idToIndex_.end() ? nullptr : wardrobeItems_->at(it->second).dictionary();
}

unsigned HXWardrobeLoader::avaliableInMenuItemsCount() const {
    unsigned n = 0;
    for (const Value& v : *wardrobeItems_)
        if (Dictionary* d = v.dictionary(); d && d->boolValueForKeyDefaultValue("avaliableInMenu", false)) ++n;
    return n;
}

NewGrumbo* HXWardrobeLoader::grumbo() const { return NewGrumbo::mainCharacter(); }

b2Body* HXWardrobeLoader::grumboPartForKey(const std::string& key) const {
    NewGrumbo* g = grumbo();
    // Without a character, or for an unknown key, the result is null; makeAnimationNode then
    // leaves its node unbound.
    if (!g) return nullptr;
    if (key == "Body") return g->body();
    if (key == "Head") return g->head();
    if (key == "RightLeg") return g->rightLeg();
    if (key == "LeftLeg") return g->leftLeg();
    if (key == "RightArm") return g->rightArm();
    if (key == "LeftArm") return g->leftArm();
    return nullptr;
}

void HXWardrobeLoader::initPartStubs() {
    // The stubs are built once. If the game layer or the character is not there yet, nothing is
    // built and the map stays empty, so a later call can try again. The trunk has no stub.
    if (!partStubs_.empty()) return;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer || !grumbo()) return;
    const struct {
        const char* key;
        std::vector<const char*> frames;
    } stubs[] = {{"Head", {"Grumbo_Head_Placeholder.png"}},
                 {"LeftArm", {"Grumbo_Hand_L.png", "Grumbo_L_Arm_Placeholder.png"}},
                 {"RightArm", {"Grumbo_Hand_R.png", "Grumbo_R_Arm_Placeholder.png"}},
                 {"LeftLeg", {"Grumbo_L_Leg_Placeholder.png"}},
                 {"RightLeg", {"Grumbo_R_Leg_Placeholder.png"}}};
    for (const auto& s : stubs) {
        Ptr<HXWardrobeAnimationNode> stub = HXWardrobeAnimationNode::node();
        auto binder = std::make_unique<CBodyNodeBinder>(stub.get(), grumboPartForKey(s.key));
        // The first update puts the stub on its body right away instead of leaving it at the
        // origin until the binder is next updated.
        binder->update();
        stub->setBinder(std::move(binder));
        layer->addChildZ(stub.get(), std::string(s.key) == "Head" ? kStubHeadZ : kStubZ);
        // Frames are stacked in list order: for an arm the hand gets z 0 and the arm placeholder z
        // 1, so the arm covers the hand. A frame that is not found uses up no z.
        int z = 0;
        for (const char* frame : s.frames)
            if (Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(frame)) stub->addChildZ(sprite.get(), z++);
        stub->setVisible(false);
        partStubs_[s.key] = stub;
    }
}

QKNode* HXWardrobeLoader::partStub(const std::string& key) const {
    auto it = partStubs_.find(key);
    return it == partStubs_.end() ? nullptr : it->second.get();
}

void HXWardrobeLoader::hideStubs() {
    for (auto& [key, stub] : partStubs_) stub->setVisible(false);
}

// ---- the worn list -----------------------------------------------------------------------

Ptr<Array> HXWardrobeLoader::applyedWardrobeItems() const {
    auto items = Array::create();
    for (const Ptr<Dictionary>& d : applyed_) items->add(Value(d));
    return items;
}

Ptr<Array> HXWardrobeLoader::currentWardrobe() const {
    // A new array each time, in the order the pieces were put on. That order matters when the list
    // is stored, because sortByZOrder settles equal z orders by it.
    auto ids = Array::create();
    for (const Ptr<Dictionary>& d : applyed_) ids->add(Value(idOf(d.get())));
    return ids;
}

bool HXWardrobeLoader::doesGrumboContainsWardrobe(const Dictionary* def) const {
    const std::string id = idOf(def);
    // A piece counts as worn if it is the same object or has the same id, so a definition from a
    // reloaded catalogue still matches. An empty id matches by object only.
    return std::any_of(applyed_.begin(), applyed_.end(),
                       [&](const Ptr<Dictionary>& d) { return d.get() == def || (!id.empty() && idOf(d.get()) == id); });
}

void HXWardrobeLoader::eraseWorn(const Dictionary* def) {
    const std::string id = idOf(def);
    std::erase_if(applyed_, [&](const Ptr<Dictionary>& d) { return d.get() == def || idOf(d.get()) == id; });
}

void HXWardrobeLoader::saveWardrobe() {
    // Undressing stores an empty list instead of removing the key, so that the next start knows
    // the character was left undressed.
    UserDefaults::standardUserDefaults()->setObjectForKey(Value(currentWardrobe()), kCurrentWardrobeKey);
}

void HXWardrobeLoader::clearWardrobeWithSaving(bool save) {
    // The nodes go first: a dress animation left running would end later and put its piece back
    // on. Once the frames are clear and the list is empty, the head flag is raised again, as no
    // worn piece forbids it now.
    removeAllAnimationNodes();
    clearSpritesForAllFrames();
    applyed_.clear();
    if (NewGrumbo* g = grumbo()) g->setShiskaAvaliable(true);
    if (save) saveWardrobe();
}

void HXWardrobeLoader::addWardrobeToGrumbo() {
    Value stored = UserDefaults::standardUserDefaults()->objectForKey(kCurrentWardrobeKey);
    // Nothing stored leaves the character as it is; a stored empty list goes on and undresses it.
    if (stored.isNull()) return;
    // Clears without saving, so the stored list is not replaced by an empty one before its pieces
    // are back on.
    clearWardrobeWithSaving(false);
    Array* ids = stored.array();
    if (!ids) {
        QKLog("wardrobe: \"%s\" is no list of ids; the character starts undressed", kCurrentWardrobeKey);
        return;
    }
    for (const Value& id : *ids) {
        Dictionary* def = id.isString() ? getItemDefinitionForItemID(id.asString()) : nullptr;
        if (!def) {
            QKLog("wardrobe: the stored piece \"%s\" is not in the catalogue; skipped", id.asString().c_str());
            continue;
        }
        // The pieces go on in stored order with no check for incompatible ones. Each call also
        // saves, so the stored list is rewritten as the pieces are added.
        addWardrobeItemRedraw(def, true);
    }
}

// Takes off every worn piece that the new one displaces, and returns them so that the caller can
// animate them. Two rules apply: the new piece's category record lists whole categories, and the
// piece itself may list single ids. Both are read from the new piece's side only. The result holds
// references, so the pieces outlive their removal from the worn list. Storage is not written here.
std::vector<Ptr<Dictionary>> HXWardrobeLoader::returnIncompatibleItemsForItem(Dictionary* def) {
    std::vector<Ptr<Dictionary>> result;
    // A piece caught by both rules is returned once, so it gets one undress animation for each
    // part and not two.
    auto has = [&](const Dictionary* d) { return std::find(result.begin(), result.end(), d) != result.end(); };
    const std::string category = def ? def->stringValueForKeyDefaultValue("category", "") : "";
    Dictionary* record = category.empty() ? nullptr : wardrobeCategories_->dictionaryForKey(category);
    if (Array* displaced = record ? record->arrayForKey("IncompatibleCategories") : nullptr)
        for (const Ptr<Dictionary>& worn : applyed_) {
            const Value& c = worn->objectForKey("category");
            if (worn.get() != def && c.isString() && listsString(displaced, c.asString()) && !has(worn.get())) result.push_back(worn);
        }
    if (Array* ids = def ? def->arrayForKey("IncompatibleArray") : nullptr)
        for (const Ptr<Dictionary>& worn : applyed_)
            if (worn.get() != def && listsString(ids, idOf(worn.get())) && !has(worn.get())) result.push_back(worn);
    // All displaced pieces leave the list before the first redraw. If erasing and redrawing took
    // turns, repainting a part for the first piece would paint a second displaced piece there
    // again.
    for (const Ptr<Dictionary>& d : result) eraseWorn(d.get());
    for (const Ptr<Dictionary>& d : result) redrawWardrobeElementsForItem(d.get());
    return result;
}

void HXWardrobeLoader::addWardrobeItemRedraw(Dictionary* def, bool redraw) {
    if (!def) return;
    // One entry a piece: a piece drawn on several parts ends one animation for each.
    if (!doesGrumboContainsWardrobe(def)) applyed_.push_back(Ptr<Dictionary>(def));
    if (redraw) redrawWardrobeElementsForItem(def);
    saveWardrobe();
}

void HXWardrobeLoader::drawWardrobeItemForDef(Dictionary* def) {
    // The check is repeated at the end of the animation, because another piece may have been put
    // on while this one was still growing.
    returnIncompatibleItemsForItem(def);
    addWardrobeItemRedraw(def, true);
}

std::vector<Ptr<Dictionary>> HXWardrobeLoader::getElementsForPartName(const std::string& partKey) const {
    std::vector<Ptr<Dictionary>> list;
    for (const Ptr<Dictionary>& d : applyed_)
        if (!imageFor(d.get(), partKey).empty()) list.push_back(d);
    return list;
}

std::vector<Ptr<Dictionary>> HXWardrobeLoader::sortByZOrder(std::vector<Ptr<Dictionary>> items) {
    // The lowest z order is painted first, so the highest ends on top. The sort must be stable:
    // pieces with orders 2, 1, 2 become 1, 2, 2 with the two equal ones still in wearing order, so
    // the one put on later covers the other.
    std::stable_sort(items.begin(), items.end(),
                     [](const Ptr<Dictionary>& a, const Ptr<Dictionary>& b) { return zOrderOf(a.get()) < zOrderOf(b.get()); });
    return items;
}

// ---- drawing into the texture -------------------------------------------------------------

void HXWardrobeLoader::refreshCopies(const std::string& partName, bool head) {
    NewGrumbo* g = grumbo();
    HXGrumboPartsCopiesCache* copies = g ? g->partCopiesCache() : nullptr;
    // No character, no cache or an unknown part name means there is nothing to refresh.
    if (!copies || partName.empty()) return;
    copies->renderTextureForPartName(partName);
    // The head has a second copy, which must be rendered again as well or it would go on showing
    // the former pieces.
    if (head) copies->renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(partName, false, true);
}

// Repaints one part from nothing: its frame is cleared, then every worn piece that covers it is
// painted in z order. Single pieces cannot be lifted out of the texture, so taking one off uses
// this same path after the piece has left the list.
void HXWardrobeLoader::drawPiecesOfPart(const std::string& partKey) {
    const std::string frameName = placeholderFrameForPartKey(partKey);
    const bool head = partKey == "Head";
    NewGrumbo* g = grumbo();
    clearWardrobeForFrameName(frameName);
    QKSpriteFrame* frame =
        grumboRenderTexture_ ? QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName) : nullptr;
    for (const Ptr<Dictionary>& piece : sortByZOrder(getElementsForPartName(partKey))) {
        // One head piece that does not allow the flag is enough to lower it, and this loop never
        // raises it again. A piece without the key forbids it. The test stands before the texture
        // check, so the flag is right even when nothing can be painted.
        if (head && g && !piece->boolValueForKeyDefaultValue("shiskaAvaliable", false)) g->setShiskaAvaliable(false);
        if (!grumboRenderTexture_ || !frame) continue;
        Ptr<QKSprite> sprite = pieceSprite(piece.get(), partKey);
        if (!sprite) continue;
        grumboRenderTexture_->beginForFrameNamed(frameName);
        sprite->setIsRenderInSubPixel(false);
        // The picture is centred in the frame: a frame of 64x48 puts it at (32, 24).
        sprite->setPosition(Point(frame->rect().size.width / 2, frame->rect().size.height / 2));
        sprite->visitForceAliasFilter();
        grumboRenderTexture_->end();
        ++pieceDraws_;
    }
    // Once all pieces have been looked at, a lowered flag also takes the bump child off the head
    // sprite.
    if (head && g && !g->shiskaAvaliable())
        if (QKSprite* headSprite = g->getSpriteForPartName("GrumboHead"))
            if (QKNode* bump = headSprite->getChildByTag(kHeadBumpTag)) bump->removeFromParentAndCleanup(false);
    // clearWardrobeForFrameName has already refreshed the copies, but from the empty frame; this
    // second refresh brings in the pieces just painted.
    refreshCopies(grumboPartNameForPartKey(partKey), head && g && !g->shiskaAvaliable());
}

void HXWardrobeLoader::redrawWardrobeElementsForItem(const Dictionary* def) {
    Dictionary* parts = def ? def->dictionaryForKey("BodyPart") : nullptr;
    if (!parts) return;
    for (const char* key : kRedrawOrder) {
        if (!parts->has(key)) continue;
        // The flag is raised before the head is repainted, and drawPiecesOfPart lowers it again if
        // a remaining piece forbids it. Without this step, taking off such a hat would leave the
        // flag down. With a forbidding hat and an allowing one worn, removing the first leaves it
        // up.
        if (std::string(key) == "Head")
            if (NewGrumbo* g = grumbo()) g->setShiskaAvaliable(true);
        drawPiecesOfPart(key);
    }
}

void HXWardrobeLoader::clearWardrobeForFrameName(const std::string& frameName) {
    QKSpriteFrame* frame =
        grumboRenderTexture_ ? QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName) : nullptr;
    if (grumboRenderTexture_ && frame) {
        // glClear ignores the viewport but obeys the scissor box. Without the scissor test it
        // would wipe the whole texture, with the frames of all the other parts. The test is
        // switched off again afterwards so that later drawing is not clipped to this frame.
        glEnable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        grumboRenderTexture_->beginForFrame(frame);
        grumboRenderTexture_->setScissorForFrame(frame);
        glClear(GL_COLOR_BUFFER_BIT);
        grumboRenderTexture_->end();
        glDisable(GL_SCISSOR_TEST);
        ++frameClears_;
    }
    // The copies are refreshed even when nothing could be cleared. An unknown frame gives an empty
    // name, which refreshCopies ignores.
    const std::string name = grumboPartNameForPlaceHolderName(frameName);
    refreshCopies(name, name == "GrumboHead");
}

void HXWardrobeLoader::clearSpritesForAllFrames() {
    for (const PartInfo& p : kPartInfo) clearWardrobeForFrameName(p.frame);
}

void HXWardrobeLoader::loadFace() { clearWardrobeForFrameName(kPhotoPlaceholder); }

// ---- animation nodes ----------------------------------------------------------------------

void HXWardrobeLoader::removeAnimationNode(HXWardrobeAnimationNode* node) {
    if (!node) return;
    // The layer and animationNodes_ may hold the only references, and both are dropped below.
    Ptr<HXWardrobeAnimationNode> keep(node);
    node->stopAllActions();
    node->destroyBinder();
    node->releaseMaskedSprite();
    node->removeFromParentAndCleanup(true);
    // The last node takes the place of the removed one: taking A out of A, B, C leaves C, B. The
    // list therefore has no lasting order, and a loop over it must not call this method directly.
    auto it = std::find(animationNodes_.begin(), animationNodes_.end(), node);
    if (it != animationNodes_.end()) {
        *it = animationNodes_.back();
        animationNodes_.pop_back();
    }
}

void HXWardrobeLoader::removeAllAnimationNodes() {
    // Works on a copy, since each removal reorders the real list. The delegate is not told, so a
    // piece that was still being put on is dropped without being recorded or painted.
    const std::vector<Ptr<HXWardrobeAnimationNode>> nodes = animationNodes_;
    for (const Ptr<HXWardrobeAnimationNode>& n : nodes) removeAnimationNode(n.get());
}

// Creates, registers and places the carrier for one animated part. The carried piece decides what
// the end of a dress animation does: with one it is put on, with null the node merely disappears.
// The pointer returned is not owned by the caller, and it is null when there is no game layer.
HXWardrobeAnimationNode* HXWardrobeLoader::makeAnimationNode(const std::string& partKey, QKNode* sprite,
                                                             Dictionary* carried, int z, const std::string& kind) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!layer) return nullptr;
    Ptr<HXWardrobeAnimationNode> node = HXWardrobeAnimationNode::node();
    node->setItemDef(carried);
    node->setDelegate(this);
    node->setKind(kind);
    node->setPartKey(partKey);
    if (sprite) node->addChild(sprite);
    animationNodes_.push_back(node);
    layer->addChildZ(node.get(), z);
    if (b2Body* body = grumboPartForKey(partKey)) {
        auto binder = std::make_unique<CBodyNodeBinder>(node.get(), body);
        // Updated once at once, so the sprite starts on the body even before the binder's next
        // regular update.
        binder->update();
        node->setBinder(std::move(binder));
    }
    return node.get();
}

// ---- dressing from the menu ---------------------------------------------------------------

bool HXWardrobeLoader::loadWardrobeItemForCell(HXMenuItemCell* cell) {
    if (!cell) return false;
    // A tap on a locked cell only asks the cell to unlock; it dresses nothing and returns false.
    // Past this point the result is true, even if the piece turns out to have no definition.
    if (cell->isItemLocked()) {
        cell->unlockItem();
        return false;
    }
    const std::string id = cell->itemID();
    Dictionary* def = getItemDefinitionForItemID(id);
    if (!def) {
        QKLog("wardrobe: the cell's piece \"%s\" is not in the catalogue", id.c_str());
        return true;
    }
    // The list is stored, so the statistic counts each piece once, the first time it is chosen,
    // and not again after a restart.
    if (!listsString(everWeared_.get(), id)) {
        everWeared_->add(Value(id));
        UserDefaults::standardUserDefaults()->setObjectForKey(Value(everWeared_), kEverWearedKey);
        HXGlobalStatistic::sharedStatistic()->wearUpCloth();
    }
    // A costume replaces everything. Clearing first leaves no element of it already worn;
    // otherwise applyAnimationForItemDef would take that element off instead of putting it on.
    if (def->stringValueForKeyDefaultValue("animationName", "") == "CostumeAnimation") clearWardrobeWithSaving(true);
    // Choosing the same piece again while something is worn is not counted. A hat tapped once
    // counts; tapped again once it is on, it comes off without counting. A costume always counts,
    // because the line above has just emptied the list.
    if (id != lastItemID_ || applyed_.empty()) HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey("dressCostumCount");
    Ptr<Dictionary> keep(def);
    applyAnimationForItemDef(def);
    lastItemID_ = id;
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    audio->playSingleSound("button.wav");
    // The piece's own sound follows the button's by 0.1 s. The block holds its own copy of the
    // name, since the local string is gone by then. The delay runs on the game layer, so without
    // one only the button is heard.
    const std::string sound = def->stringValueForKeyDefaultValue("Sound", "");
    if (!sound.empty())
        if (HXGameLayer* layer = HXGameLayer::sharedLayer())
            layer->runAction(QKSequence::actionsWithArray(
                                 {QKDelayTime::actionWithDuration(0.1f), QKCallBlock::actionWithBlock([sound] {
                                      HXAudioPlayer::sharedPlayer()->playSingleSound(sound);
                                  })})
                                 .get());
    return true;
}

// The switch for one piece: a worn piece comes off, any other goes on. Putting on first removes
// what is in the way, both worn and still animating, and then starts the animation that
// "animationName" selects. The piece joins the worn list only when its animation ends.
void HXWardrobeLoader::applyAnimationForItemDef(Dictionary* def) {
    if (!def) return;
    Ptr<Dictionary> keep(def);
    if (doesGrumboContainsWardrobe(def)) {
        // Taking off takes effect at once: the sprites shrink away on their own nodes while the
        // list, the texture and the storage already show the character without the piece. Erasing
        // must come before the redraw, which would otherwise paint the piece again.
        applyRemoveAnimationForItems({keep});
        eraseWorn(def);
        redrawWardrobeElementsForItem(def);
        saveWardrobe();
        return;
    }
    // The inner call has already taken the displaced pieces out of the list and the texture by the
    // time their shrinking sprites are created from its result.
    applyRemoveAnimationForItems(returnIncompatibleItemsForItem(def));
    // Pieces that are still being put on are not in the worn list yet, so the step above cannot
    // find them; this one stops their animations.
    cleanAnimation(def);
    const std::string kind = def->stringValueForKeyDefaultValue("animationName", "");
    if (kind.empty()) startStandardAnimation(def);
    else if (kind == "CostumeAnimation") {
        // A costume is never worn itself: each of its elements goes through this method as a piece
        // of its own, with its own animation and conflict checks. The worn and stored lists
        // therefore hold the elements' ids. One sparkle is started for the whole set.
        if (Array* elements = def->arrayForKey("costumeElements"))
            for (const Value& id : *elements) {
                Dictionary* piece = id.isString() ? getItemDefinitionForItemID(id.asString()) : nullptr;
                if (!piece) {
                    QKLogOnce("wardrobe: the costume " + idOf(def) + " names \"" + id.asString() +
                              "\", which is not in the catalogue; skipped");
                    continue;
                }
                applyAnimationForItemDef(piece);
            }
        startWardrobeEffect();
    } else if (kind == "SneakersAnimation") startSneakersAnimation(def);
    else if (kind == "ShirtAnimation") startShirtAnimation(def);
    else if (kind == "CapAnimation" || kind == "BottomMaskAnimation" || kind == "FullMaskAnimation")
        startHeadAnimation(def, kind);
    else QKLogOnce("wardrobe: " + idOf(def) + " has the unknown \"animationName\" \"" + kind + "\"; not put on");
}

// Each part grows on a node of its own, and each node carries the piece. A piece on three parts
// therefore calls drawWardrobeItemForDef three times, after about 0.21 s; the later calls find it
// in the list and only repaint and save.
void HXWardrobeLoader::startStandardAnimation(Dictionary* def) {
    Dictionary* parts = def->dictionaryForKey("BodyPart");
    if (!parts) return;
    for (const char* key : kRedrawOrder) {
        if (!parts->has(key)) continue;
        Ptr<QKSprite> sprite = pieceSprite(def, key);
        if (!sprite) continue;  // nothing to animate: the part is skipped
        HXWardrobeAnimationNode* node = makeAnimationNode(key, sprite.get(), def, kDressZ, "standard");
        if (!node) return;
        placeAtAnchor(sprite.get(), def);
        // Starts at nothing, grows to 1.1 and settles at 1.0, the size at which the piece is
        // painted into the texture.
        sprite->setScale(0);
        sprite->runAction(
            QKSequence::actionsWithArray({QKScaleTo::actionWithDurationScale(0.104f, 1.1f),
                                          QKScaleTo::actionWithDurationScale(0.104f, 1.0f),
                                          QKCallFunc::actionWithTargetSelector(
                                              node, callfunc_selector(HXWardrobeAnimationNode::animationDidFinished))})
                .get());
    }
}

// The two shoes land one after the other, but only the right node carries the piece, so it is put
// on once. The right shoe ends after 3 x 0.064 = 0.192 s, and both legs are then painted. The left
// one ends after 0.104 + 0.104 + 0.2 = 0.408 s, and its node just goes away over the shoe already
// in the texture.
void HXWardrobeLoader::startSneakersAnimation(Dictionary* def) {
    Ptr<Dictionary> keep(def);
    if (Ptr<QKSprite> left = pieceSprite(def, "LeftLeg")) {
        if (HXWardrobeAnimationNode* node = makeAnimationNode("LeftLeg", left.get(), nullptr, kDressZ, "SneakersAnimation")) {
            addProxieSpritesForItemAnimNodePartName(def, node, "LeftLeg");
            left->setScale(0);
            left->runAction(
                QKSequence::actionsWithArray(
                    {QKScaleTo::actionWithDurationScale(0.104f, 1.3f), QKScaleTo::actionWithDurationScale(0.104f, 1.0f),
                     QKDelayTime::actionWithDuration(0.2f),
                     QKCallFunc::actionWithTargetSelector(
                         node, callfunc_selector(HXWardrobeAnimationNode::animationDidFinished))})
                    .get());
        }
    }
    if (Ptr<QKSprite> right = pieceSprite(def, "RightLeg")) {
        if (HXWardrobeAnimationNode* node = makeAnimationNode("RightLeg", right.get(), def, kDressZ, "SneakersAnimation")) {
            addProxieSpritesForItemAnimNodePartName(def, node, "RightLeg");
            right->setScale(0);
            right->runAction(
                QKSequence::actionsWithArray(
                    {QKDelayTime::actionWithDuration(0.064f), QKScaleTo::actionWithDurationScale(0.064f, 1.15f),
                     QKScaleTo::actionWithDurationScale(0.064f, 1.0f),
                     QKCallFunc::actionWithTargetSelector(
                         node, callfunc_selector(HXWardrobeAnimationNode::animationDidFinished))})
                    .get());
        }
    }
}

// The shirt is one masked sprite on the trunk. Its mask animation takes 0.2 s, the effect strip
// crosses it in 0.3 s, and the end is called at 0.3 s, when both are over. Only the "Body" image
// is animated; other parts of the piece appear with the repaint at the end.
void HXWardrobeLoader::startShirtAnimation(Dictionary* def) {
    const std::string file = imageFor(def, "Body");
    Ptr<HXMaskedSprite> shirt = file.empty() ? nullptr : HXMaskedSprite::spriteWithFile(file);
    if (!shirt) {
        QKLogOnce("wardrobe: the shirt image " + file + " of " + idOf(def) + " does not load; the shirt is not put on");
        return;
    }
    hideStubs();
    std::unique_ptr<CBodyNodeBinder> maskBinder;
    if (Ptr<QKSprite> mask = QKSprite::spriteWithFile("Shirt_mask.png")) {
        maskBinder = std::make_unique<CBodyNodeBinder>(mask.get(), grumboPartForKey("Body"), true, true, 0.0f, b2Vec2(0, 0.5f));
        maskBinder->update();
        // The shirt gets a bare pointer, while ownership stays in the local variable until the
        // node takes it over below.
        shirt->setMaskBinder(maskBinder.get());
        shirt->setMask(mask.get());
        shirt->setAnimationDuration(0.2f);
        // This timer drives the mask animation and is stopped by releaseMaskedSprite when the node
        // is removed.
        shirt->scheduleInterval(schedule_selector(HXMaskedSprite::updateAnimation), 1.0f / 60);
    } else {
        QKLogOnce("wardrobe: Shirt_mask.png does not load; the shirt goes on unmasked");
    }
    if (Ptr<HXMaskedSprite> fx = HXMaskedSprite::spriteWithFile("Shirt_equip_FX.png")) {
        fx->setMask(shirt.get());
        const Size s = shirt->contentSize();
        // The strip starts 0.7 world units above the middle of the shirt and moves down by 1.8, so
        // it ends 1.1 below it. It unfolds from no height during the first 0.2 s.
        fx->setPosition(Point(s.width * 0.5f, s.height * 0.5f + 0.7f * HXPTMRatio));
        fx->setScaleY(0);
        shirt->addChildZ(fx.get(), 5);
        fx->runAction(QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 1, 1).get(),
                                            QKMoveBy::actionWithDurationPosition(0.3f, Point(0, -1.8f * HXPTMRatio)).get())
                          .get());
    }
    HXWardrobeAnimationNode* node = makeAnimationNode("Body", shirt.get(), def, kDressZ, "ShirtAnimation");
    if (!node) return;
    // The node must know the sprite and own the binder so that removeAnimationNode can take both
    // apart in the right order, also when the animation is cut short.
    node->setMaskedSprite(shirt.get());
    node->setMaskBinder(std::move(maskBinder));
    addProxieSpritesForItemAnimNodePartName(def, node, "Body");
    shirt->runAction(
        QKSequence::actionsWithArray({QKDelayTime::actionWithDuration(0.3f),
                                      QKCallFunc::actionWithTargetSelector(
                                          node, callfunc_selector(HXWardrobeAnimationNode::animationDidFinished))})
            .get());
}

// Caps, lower masks and full masks share the setup and the end call; only the motion differs. The
// end call closes the longest sequence of each kind: about 0.28 s for a cap, 0.26 s for a lower
// mask and 0.14 s for a full mask.
void HXWardrobeLoader::startHeadAnimation(Dictionary* def, const std::string& kind) {
    Ptr<QKSprite> sprite = pieceSprite(def, "Head");
    if (!sprite) return;
    HXWardrobeAnimationNode* node = makeAnimationNode("Head", sprite.get(), def, kDressZ, kind);
    if (!node) return;
    addProxieSpritesForItemAnimNodePartName(def, node, "Head");
    const float P = HXPTMRatio;
    auto end = QKCallFunc::actionWithTargetSelector(node, callfunc_selector(HXWardrobeAnimationNode::animationDidFinished));
    sprite->setScale(0);
    if (kind == "CapAnimation") {
        sprite->setPosition(Point(2.55f * P, 0));
        // The scaling runs beside the sequence below and lasts as long as its two moves, 0.12 s,
        // so the cap reaches full size just as it lands.
        sprite->runAction(QKScaleTo::actionWithDurationScale(0.12f, 1.0f).get());
        sprite->runAction(
            QKSequence::actionsWithArray(
                {QKMoveTo::actionWithDurationPosition(0.06f, Point(1.275f * P, 1.275f * P)),
                 QKMoveTo::actionWithDurationPosition(0.06f, Point(0, 0)), QKDelayTime::actionWithDuration(0.04f),
                 QKRotateBy::actionWithDurationAngle(0.04f, -10), QKDelayTime::actionWithDuration(0.04f),
                 QKRotateBy::actionWithDurationAngle(0.04f, 10), end})
                .get());
    } else if (kind == "BottomMaskAnimation") {
        // Comes in from below on the right; the two moves of 0.068 s again match the 0.136 s of
        // scaling. The two turns of 10 degrees cancel out, so the mask ends upright, as it will be
        // painted.
        sprite->setPosition(Point(1.5f * P, -1.5f * P));
        sprite->runAction(QKScaleTo::actionWithDurationScale(0.136f, 1.0f).get());
        sprite->runAction(
            QKSequence::actionsWithArray(
                {QKMoveTo::actionWithDurationPosition(0.068f, Point(0.35f * P, -1.25f * P)),
                 QKMoveTo::actionWithDurationPosition(0.068f, Point(0, 0)), QKDelayTime::actionWithDuration(0.04f),
                 QKRotateBy::actionWithDurationAngle(0.04f, 10), QKRotateBy::actionWithDurationAngle(0.04f, -10), end})
                .get());
    } else {
        sprite->setPosition(Point(0, 0));
        sprite->runAction(QKSequence::actionsWithArray({QKScaleTo::actionWithDurationScale(0.1f, 1.2f),
                                                        QKScaleTo::actionWithDurationScale(0.04f, 1.0f), end})
                              .get());
    }
}

std::vector<Ptr<Dictionary>> HXWardrobeLoader::getItemsWithHigherZOrderForItemForPart(const Dictionary* def,
                                                                                       const std::string& partKey) const {
    std::vector<Ptr<Dictionary>> list;
    for (const Ptr<Dictionary>& worn : applyed_)
        if (!imageFor(worn.get(), partKey).empty() && zOrderOf(worn.get()) > zOrderOf(def)) list.push_back(worn);
    return list;
}

void HXWardrobeLoader::addProxieSpritesForItemAnimNodePartName(const Dictionary* def, HXWardrobeAnimationNode* node,
                                                               const std::string& partKey) {
    if (!node) return;
    // Pieces worn above the new one are already in the texture, beneath the animated sprite.
    // Copies of them on the node keep the right order: while a shirt of order 2 goes on under a
    // jacket of order 5, the jacket's copy is a child at z 5. The copies go with the node, just
    // before the repaint.
    for (const Ptr<Dictionary>& above : getItemsWithHigherZOrderForItemForPart(def, partKey))
        if (Ptr<QKSprite> sprite = pieceSprite(above.get(), partKey)) {
            sprite->setPosition(Point(0, 0));
            node->addChildZ(sprite.get(), zOrderOf(above.get()));
        }
}

// Shows each part of the given pieces growing to 1.2 and then shrinking to nothing, 0.26 s in all.
// This is only a picture: the worn list, the texture and the storage are the caller's work. The
// nodes end in removeAnimationDidFinished, so the piece they carry is not put on again.
void HXWardrobeLoader::applyRemoveAnimationForItems(const std::vector<Ptr<Dictionary>>& items) {
    for (const Ptr<Dictionary>& piece : items) {
        Dictionary* parts = piece->dictionaryForKey("BodyPart");
        if (!parts) continue;
        for (const std::string& key : parts->allKeys()) {
            Ptr<QKSprite> sprite = pieceSprite(piece.get(), key);
            if (!sprite) continue;
            // The node carries the piece although its end ignores it; the kind set here is what
            // lets cleanAnimation tell it from a dress node.
            HXWardrobeAnimationNode* node = makeAnimationNode(key, sprite.get(), piece.get(), kUndressZ, kUndressKind);
            if (!node) return;
            placeAtAnchor(sprite.get(), piece.get());
            sprite->runAction(
                QKSequence::actionsWithArray(
                    {QKScaleTo::actionWithDurationScale(0.13f, 1.2f), QKScaleTo::actionWithDurationScale(0.13f, 0),
                     QKCallFunc::actionWithTargetSelector(
                         node, callfunc_selector(HXWardrobeAnimationNode::removeAnimationDidFinished))})
                    .get());
        }
    }
}

// The moment a piece is really put on. The node is removed and the piece painted within one call,
// so no picture is drawn between the two with the piece missing. A node without a piece, such as
// the left shoe's, is only removed.
void HXWardrobeLoader::animationDidFinishedForNode(HXWardrobeAnimationNode* node) {
    Ptr<HXWardrobeAnimationNode> keep(node);
    // The definition is read and held before the node is taken apart.
    Ptr<Dictionary> piece(node->itemDef());
    removeAnimationNode(node);
    hideStubs();
    if (piece) drawWardrobeItemForDef(piece.get());
}

void HXWardrobeLoader::removeAnimationDidFinishForNode(HXWardrobeAnimationNode* node) { removeAnimationNode(node); }

void HXWardrobeLoader::cleanAnimation(const Dictionary* def) {
    // Collects the ids of everything the new piece rules out: those it lists itself, and all
    // members of the categories its own category displaces. The members come from each category's
    // "ItemIDs", whereas returnIncompatibleItemsForItem compares the "category" of the worn
    // pieces.
    std::vector<std::string> ids;
    if (Array* list = def ? def->arrayForKey("IncompatibleArray") : nullptr)
        for (const Value& v : *list) ids.push_back(v.asString());
    const std::string category = def ? def->stringValueForKeyDefaultValue("category", "") : "";
    if (Dictionary* record = category.empty() ? nullptr : wardrobeCategories_->dictionaryForKey(category))
        if (Array* cats = record->arrayForKey("IncompatibleCategories"))
            for (const Value& c : *cats)
                if (Dictionary* other = wardrobeCategories_->dictionaryForKey(c.asString()))
                    if (Array* members = other->arrayForKey("ItemIDs"))
                        for (const Value& v : *members) ids.push_back(v.asString());
    // Only dress animations: a displaced piece just taken off goes on shrinking away.
    std::vector<Ptr<HXWardrobeAnimationNode>> doomed;
    // The nodes are gathered first and removed afterwards, because a removal reorders
    // animationNodes_. A node that carries no piece is passed over and ends by itself.
    for (const Ptr<HXWardrobeAnimationNode>& n : animationNodes_)
        if (n->itemDef() && n->kind() != kUndressKind && std::find(ids.begin(), ids.end(), idOf(n->itemDef())) != ids.end())
            doomed.push_back(n);
    for (const Ptr<HXWardrobeAnimationNode>& n : doomed) removeAnimationNode(n.get());
}

// Lets the sparkle run on the trunk for 0.7 s. Every request is counted, also when there is no
// particle system or no trunk and nothing is shown.
void HXWardrobeLoader::startWardrobeEffect() {
    ++wardrobeEffectsCount_;
    b2Body* trunk = grumboPartForKey("Body");
    if (!systemWardrobe_ || !trunk) return;
    const b2Vec2 p = trunk->GetWorldPoint(b2Vec2(0, 1));
    // The point one unit above the trunk's origin, in the trunk's own frame, so it turns with the
    // body. It is scaled from world units to points, and set before resetSystem so that the first
    // particles start there.
    systemWardrobe_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    runSelectorAfterDelay(this, callfunc_selector(HXWardrobeLoader::changeEmmiterWardrobeState), 0.7f);
    systemWardrobe_->resetSystem();
    // A binder still there from an earlier start is kept, as it holds the system to the same point
    // of the trunk.
    if (!binder_) {
        binder_ = std::make_unique<CBodyNodeBinder>(systemWardrobe_.get(), trunk, true, true, 0.0f, b2Vec2(0, 1));
        binder_->update();
    }
}

void HXWardrobeLoader::changeEmmiterWardrobeState() {
    if (systemWardrobe_) {
        // A decoration: it must not move the game's seeded random sequence.
        systemWardrobe_->setOwnRandomSeed(0x5a7c1e);
        systemWardrobe_->stopSystem();
    }
    // The binder goes when emission stops, so the next start makes a new one for the trunk of that
    // moment.
    binder_.reset();
}
