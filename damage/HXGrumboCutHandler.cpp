/*
 * Cuts the character's six parts by recipe and makes them whole again. Recipes are cleaned once at
 * initialisation, so the cutting code can rely on complete lines. A cut raises the part's counter,
 * finds the "N Hit" entry for that number, narrows the clipping of the part's sprites and sends
 * the removed area off as a physical particle; the entry's flags then decide on stubs, death,
 * camera, face and ropes. Parts to be torn off go into a queue that the next update empties.
 * Counters, cut flags and queue are shared by all items and are cleared together by
 * resetPartsCuts.
 */
#include "damage/HXGrumboCutHandler.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <typeinfo>

#include "character/HXGrumboFace.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXGameObject.h"
#include "core/HXPhysicalParticlesCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXBruise.h"
#include "damage/HXGrumboCutStub.h"
#include "damage/HXGrumboRopes.h"
#include "damage/NSDictionaryCutting.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"

namespace {
constexpr const char* kLaserKey = "HXLaser";
// The part type is the index into this table, as it is for partsCutCount_ and cutInPart_, so the
// order has to follow the values of the kGrumboPart constants.
constexpr const char* kCutPartNames[6] = {"GrumboBody", "GrumboHead", "GrumboRArm", "GrumboLArm", "GrumboRLeg", "GrumboLLeg"};
constexpr int kStubOnPartZ = 500;
constexpr int kStubOnPieceZ = 10;
constexpr int kPieceStubZ = 200;
// Higher than kStubOnPieceZ, because a strip can carry both a stub (10) and a copied eye or mouth
// (299), and the face has to lie in front.
constexpr int kFaceCopyZ = 299;

// The leading whole number of a key ("3 Hit" -> 3; "stubEdge" -> 0).
int leadingInteger(const std::string& key) {
    // A key without a space gives npos, and substr then takes the whole key, so "12" is read as
    // 12.
    const std::string first = key.substr(0, key.find(' '));
    char* end = nullptr;
    const long v = std::strtol(first.c_str(), &end, 10);
    return end == first.c_str() ? 0 : static_cast<int>(v);
}

std::string hitKeyForCut(int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d Hit", n);
    return buf;
}

std::string numberKey(unsigned n) { return std::to_string(n); }

// Collects the frame names for the cut edge. Fewer than three usable names are replaced by the
// default set as a whole, so two good names are dropped rather than filled up.
std::vector<std::string> stubEdgeOf(const Dictionary* partRecipe) {
    std::vector<std::string> frames;
    if (const Array* a = partRecipe ? partRecipe->arrayForKey("stubEdge") : nullptr)
        for (const Value& v : *a)
            if (v.isString()) frames.push_back(v.str());
    if (frames.size() < 3) frames = HXGrumboCutStub::defaultStubEdge();
    return frames;
}

// The cross products add up to twice the signed area, and fabs makes the result independent of the
// winding. For the unit square (0,0), (1,0), (1,1), (0,1) they are 0, 1, 1 and 0, so the area is
// 1.
float shoelaceArea(Point a, Point b, Point c, Point d) {
    const Point p[4] = {a, b, c, d};
    float s = 0;
    for (int i = 0; i < 4; ++i) s += p[i].cross(p[(i + 1) % 4]);
    return std::fabs(s) / 2;
}

Point degreesToVector(float deg) {
    const float r = deg * static_cast<float>(M_PI) / 180.0f;
    return Point(std::cos(r), std::sin(r));
}

// A line that leaves every corner of the part on its kept side cuts nothing: it lies
// outside the part. (One with every corner removed is a recipe's way to cut off all that
// an earlier cut left.)
bool lineMissesRect(const b2Line& line, Size size) {
    // Cut lines are given relative to the middle of the part: a 40 by 60 part has its corners at
    // 20 and 30 to either side.
    const float w = size.width / 2, h = size.height / 2;
    const Point corners[4] = {{-w, -h}, {-w, h}, {w, h}, {w, -h}};
    // A corner that lies exactly on the line gives 0 and already counts as reached, so a line
    // through a corner is kept.
    for (const Point& c : corners)
        if (HXLineSide(line, c) >= 0) return false;
    return true;
}

bool isPartName(const std::string& name) {
    for (const char* n : kCutPartNames)
        if (name == n) return true;
    return false;
}

// A piece's four bounding lines, complete; the stub lines that are lines.
Ptr<Dictionary> cleanPiece(const Dictionary* piece, const std::string& where, const char* file) {
    // One missing line rejects the whole piece, since pieceLines hands all four to the particle
    // cache together. A broken stub line costs that stub alone.
    const Dictionary* lines = piece->dictionaryForKey("additionalLines");
    for (const char* k : {"VLeft", "VRight", "HUp", "HDown"})
        if (!lines || !NSDictionaryCutting::isLineDictionary(lines->dictionaryForKey(k))) {
            QKLog("cut recipes %s: piece %s has no line \"%s\"; left out", file, where.c_str(), k);
            return nullptr;
        }
    Ptr<Dictionary> out = Dictionary::create(piece->map());
    if (const Array* stubs = piece->arrayForKey("stubsArray")) {
        auto kept = Array::create();
        for (const Value& v : *stubs) {
            if (NSDictionaryCutting::isLineDictionary(v.dictionary())) kept->add(v);
            else QKLog("cut recipes %s: a stub line of piece %s is not a line; left out", file, where.c_str());
        }
        out->setObjectForKey(kept, "stubsArray");
    }
    return out;
}

// A hit entry as far as it can be used; null when its cut line is broken or misses the
// part (size known), which leaves the cut without an entry.
Ptr<Dictionary> cleanHitEntry(const Dictionary* entry, const Dictionary* pieces, const Size* size,
                              const std::string& where, const char* file) {
    // Checks one cut in two steps, the line first and then the piece names. A bad line rejects the
    // entry, while bad names are just taken out. An entry without "lineCut" passes the first step,
    // because it may cut by pieces or act through its flags.
    Ptr<Dictionary> out = Dictionary::create(entry->map());
    if (entry->has("lineCut")) {
        const Dictionary* line = entry->dictionaryForKey("lineCut");
        if (!NSDictionaryCutting::isLineDictionary(line)) {
            QKLog("cut recipes %s: %s has a cut line without begin and end; left out", file, where.c_str());
            return nullptr;
        }
        // A null or zero size means that the part's picture is not known; the line is then checked
        // for its form and not for its place.
        if (size && size->width > 0 && size->height > 0 &&
            lineMissesRect(NSDictionaryCutting::lineFromDictionary(line), *size)) {
            QKLog("cut recipes %s: the cut line of %s misses the part; left out", file, where.c_str());
            return nullptr;
        }
    }
    if (entry->has("cuttedPartsNumbers")) {
        const Array* numbers = entry->arrayForKey("cuttedPartsNumbers");
        auto kept = Array::create();
        if (numbers)
            for (const Value& v : *numbers) {
                const std::string key = v.asString();
                // Predefined cuts come with no piece table, so their names are kept unchecked
                // here; flyPiece deals with a name that turns out not to exist.
                if (!pieces || pieces->dictionaryForKey(key)) kept->add(Value(key));
                else QKLog("cut recipes %s: %s names piece \"%s\", which the part does not have; left out", file,
                           where.c_str(), key.c_str());
            }
        if (kept->empty()) {
            QKLog("cut recipes %s: %s has no usable pieces; it cuts off the strip instead", file, where.c_str());
            // With the key gone, grumboPartCuttedForItemKey finds no numbers and takes its strip
            // branch.
            out->removeObjectForKey("cuttedPartsNumbers");
        } else {
            out->setObjectForKey(kept, "cuttedPartsNumbers");
        }
    }
    return out;
}

Ptr<Dictionary> cleanPartRecipe(const Dictionary* recipe, const Size* size, const std::string& where, const char* file) {
    Ptr<Dictionary> out = Dictionary::create();
    // Pieces first: hit entries may only name pieces that survived.
    std::set<std::string> hitKeys;
    for (const auto& [key, value] : recipe->map()) {
        const Dictionary* d = value.dictionary();
        // Plain flags such as "CutWithOtherParts" and the list of edge frames are passed on as
        // they are; the checks below apply to pieces and hits.
        if (!d || key == "stubEdge") {
            out->setObjectForKey(value, key);
            continue;
        }
        // The suffix has four characters, so the length test asks for at least one more in front
        // of it: " Hit" alone is treated as a piece name.
        const bool isHit = key.size() > 4 && key.compare(key.size() - 4, 4, " Hit") == 0;
        if (isHit) {
            hitKeys.insert(key);
            continue;
        }
        if (Ptr<Dictionary> piece = cleanPiece(d, where + " " + key, file)) out->setObjectForKey(piece, key);
    }
    // By now out holds the pieces that survived and serves as the table for checking names. A
    // rejected hit leaves a gap in the numbering: if "2 Hit" is dropped and "3 Hit" stays, the
    // second cut finds no entry and the third still works.
    for (const std::string& key : hitKeys) {
        const Dictionary* entry = recipe->dictionaryForKey(key);
        if (Ptr<Dictionary> e = cleanHitEntry(entry, out.get(), size, where + " \"" + key + "\"", file))
            out->setObjectForKey(e, key);
    }
    return out;
}
}  // namespace

HXGrumboCutHandler::HXGrumboCutHandler() = default;

HXGrumboCutHandler::~HXGrumboCutHandler() {
    // The observer's lambda holds a plain this pointer, so it has to be removed before the object
    // is gone.
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
}

bool HXGrumboCutHandler::init() { return initWithGrumbo(NewGrumbo::mainCharacter()); }

bool HXGrumboCutHandler::initWithGrumbo(NewGrumbo* grumbo) {
    // A missing file is logged but does not fail initialisation. The cleaned tables are then
    // empty, every look-up in them finds nothing, and the rest of the handler works as usual.
    Ptr<Dictionary> cuts = QKFileCache::dictionaryWithFileShared(kHXCutRecipesFile);
    Ptr<Dictionary> predefined = QKFileCache::dictionaryWithFileShared(kHXPredefinedCutsFile);
    if (!cuts) QKLog("cut handler: %s is missing or not a dictionary; nothing can be cut", kHXCutRecipesFile);
    if (!predefined) QKLog("cut handler: %s is missing or not a dictionary", kHXPredefinedCutsFile);
    return initWithGrumboRecipes(grumbo, cuts.get(), predefined.get());
}

bool HXGrumboCutHandler::initWithGrumboRecipes(NewGrumbo* grumbo, const Dictionary* cuts, const Dictionary* predefined) {
    grumbo_ = grumbo;
    // The recipes are checked against the parts' frames when the character is known.
    std::map<std::string, Size> sizes;
    // A part without a sprite gets no size, and its cut lines are later checked for form alone.
    // With no character the whole map stays empty.
    if (grumbo)
        for (const char* name : kCutPartNames)
            if (QKSprite* s = grumbo->getSpriteForPartName(name)) sizes[name] = s->textureRect().size;
    cutsDict_ = sanitizedCutRecipes(cuts, sizes, kHXCutRecipesFile);
    predefinedCuts_ = sanitizedPredefinedCuts(predefined, sizes, kHXPredefinedCutsFile);
    // This method can be called again on a handler in use. Old counts would not fit the new
    // recipes, so they start at zero, while observing_ and scheduled_ keep the second call from
    // registering twice.
    resetPartsCuts();
    if (!observing_) {
        NotificationCenter::defaultCenter().addObserver(this, kControllerWillChangeNotification,
                                                        [this](Notification*) { preparedGrumboBeforeLoadingNewController(); });
        observing_ = true;
    }
    if (!scheduled_ && NSObjectScheduling::scheduler()) {
        NSObjectScheduling::scheduleUpdate(this);
        scheduled_ = true;
    }
    if (grumbo) {
        // The dump section may outlive the handler, hence the weak pointer and the null result
        // once it is gone.
        WeakPtr<HXGrumboCutHandler> weak(this);
        StateDump::addSection("cuts", [weak]() -> nlohmann::json {
            HXGrumboCutHandler* h = weak.get();
            return h ? h->stateDumpSection() : nlohmann::json();
        });
    }
    return true;
}

// Rebuilds the table item by item and part by part, so that one bad entry costs no more than
// itself. Null input gives an empty table, not null.
Ptr<Dictionary> HXGrumboCutHandler::sanitizedCutRecipes(const Dictionary* cuts, const std::map<std::string, Size>& sizes,
                                                        const char* file) {
    Ptr<Dictionary> out = Dictionary::create();
    if (!cuts) return out;
    for (const auto& [itemKey, value] : cuts->map()) {
        const Dictionary* item = value.dictionary();
        if (!item) {
            QKLog("cut recipes %s: \"%s\" is not a recipe; left out", file, itemKey.c_str());
            continue;
        }
        Ptr<Dictionary> cleaned = Dictionary::create();
        for (const auto& [key, v] : item->map()) {
            const Dictionary* part = v.dictionary();
            if (!part) {
                cleaned->setObjectForKey(v, key);  // "applyImpulses", "decreaseFactor" ...
                continue;
            }
            // Part names are the keys that later look-ups use, so a misspelt one could not be
            // found; it is reported here instead.
            if (!isPartName(key)) {
                QKLog("cut recipes %s: \"%s\" names an unknown part \"%s\"; left out", file, itemKey.c_str(), key.c_str());
                continue;
            }
            auto it = sizes.find(key);
            cleaned->setObjectForKey(cleanPartRecipe(part, it == sizes.end() ? nullptr : &it->second, itemKey + " " + key, file), key);
        }
        out->setObjectForKey(cleaned, itemKey);
    }
    return out;
}

// Here a cut is known by its position in the list and not by a key. If the second of three cuts is
// broken, index 1 holds an empty value, the third cut is still found at index 2, and looking up
// index 1 yields no entry.
Ptr<Dictionary> HXGrumboCutHandler::sanitizedPredefinedCuts(const Dictionary* predefined,
                                                            const std::map<std::string, Size>& sizes, const char* file) {
    Ptr<Dictionary> out = Dictionary::create();
    if (!predefined) return out;
    for (const auto& [part, value] : predefined->map()) {
        const Array* list = value.array();
        if (!isPartName(part) || !list) {
            QKLog("cut recipes %s: \"%s\" is not a list of cuts of a known part; left out", file, part.c_str());
            continue;
        }
        auto it = sizes.find(part);
        auto kept = Array::create();
        size_t index = 0;
        for (const Value& v : *list) {
            const std::string where = part + " #" + std::to_string(index++);
            Ptr<Dictionary> entry;
            if (const Dictionary* d = v.dictionary())
                entry = cleanHitEntry(d, nullptr, it == sizes.end() ? nullptr : &it->second, where, file);
            else
                QKLog("cut recipes %s: %s is not a cut; left out", file, where.c_str());
            // A dropped entry keeps its place, so the later ones keep their positions.
            kept->add(entry ? Value(entry) : Value());
        }
        out->setObjectForKey(kept, part);
    }
    return out;
}

// ---- look-ups -----------------------------------------------------------------------------------

int HXGrumboCutHandler::partTypeOf(b2Body* part) const {
    // -1 covers a missing character, a null body and a body that belongs to something else. The
    // type is used as an array index, so callers have to rule out -1 first.
    NewGrumbo* g = grumbo_.get();
    if (!g || !part || !g->isGrumboPart(part)) return -1;
    return g->getPartTypeForBodyPart(part);
}

std::string HXGrumboCutHandler::partNameOf(b2Body* part) const {
    const int t = partTypeOf(part);
    return t < 0 ? std::string() : std::string(kCutPartNames[t]);
}

const Dictionary* HXGrumboCutHandler::partRecipe(const std::string& key, const std::string& partName) const {
    const Dictionary* item = cutsDict_ ? cutsDict_->dictionaryForKey(key) : nullptr;
    return item ? item->dictionaryForKey(partName) : nullptr;
}

const Dictionary* HXGrumboCutHandler::hitEntryForPartNameCutNumberItemKey(const std::string& partName, int cutNumber,
                                                                          const std::string& key) const {
    const Dictionary* recipe = partRecipe(key, partName);
    if (!recipe) return nullptr;
    const std::string hitKey = hitKeyForCut(cutNumber);
    const Dictionary* entry = recipe->dictionaryForKey(hitKey);
    // The laser's entries are taken as written, even empty ones; for the other items an empty
    // entry is a reference to the predefined list.
    if (key == kLaserKey || !entry) return entry;
    if (!entry->empty()) return entry;
    // An empty entry stands for the predefined one at the hit key's place among the
    // recipe's keys in the order of their leading numbers.
    std::vector<std::string> keys = recipe->allKeys();
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return leadingInteger(a) < leadingInteger(b); });
    // Keys without a number count as 0 and sort to the front, and each of them moves the hits back
    // by one. With "1 Hit", "2 Hit" and "stubEdge" the order is "stubEdge", "1 Hit", "2 Hit", so
    // "1 Hit" has index 1. Adding or removing a key in a recipe can therefore change which
    // predefined cut is used.
    const size_t index = static_cast<size_t>(std::find(keys.begin(), keys.end(), hitKey) - keys.begin());
    const Array* list = predefinedCuts_ ? predefinedCuts_->arrayForKey(partName) : nullptr;
    if (!list || index >= list->count()) {
        QKLog("cut handler: no predefined cut %zu for %s (%s); the cut does nothing", index, partName.c_str(),
              key.c_str());
        return nullptr;
    }
    return list->at(index).dictionary();
}

unsigned HXGrumboCutHandler::getPossibleCutCountForGrumboPartForItemKey(b2Body* part, const std::string& key) const {
    const int t = partTypeOf(part);
    if (t < 0) return 0;
    const Dictionary* recipe = partRecipe(key, kCutPartNames[t]);
    if (!recipe) return 0;
    int n = 0;
    // The highest number sets the limit, not the count of entries: with hits 1 and 3 the limit is
    // 3, and after one cut 2 remain.
    for (const auto& [k, v] : recipe->map()) n = std::max(n, leadingInteger(k));
    // The counter belongs to the part and not to the item, so cuts made with another item can have
    // pushed it past n. The comparison keeps a negative difference from turning into a huge
    // unsigned number.
    return partsCutCount_[t] >= n ? 0 : static_cast<unsigned>(n - partsCutCount_[t]);
}

bool HXGrumboCutHandler::avaliableCutForPartForItemKey(b2Body* part, const std::string& key) const {
    // A count above 0 also proves that the body is one of the character's parts, so the type below
    // is a valid index.
    if (getPossibleCutCountForGrumboPartForItemKey(part, key) == 0) return false;
    const int t = partTypeOf(part);
    // The trunk alone has a further condition: its recipe must take the other parts off with it,
    // or their joints must be gone already. grumboPartCuttedForItemKey applies the same test
    // before it cuts.
    if (t != kGrumboPartBody) return true;
    const Dictionary* recipe = partRecipe(key, kCutPartNames[t]);
    if (recipe && recipe->boolValueForKeyDefaultValue("CutWithOtherParts", false)) return true;
    NewGrumbo* g = grumbo_.get();
    return g && g->isAllGrumboJointsDestroyed();
}

bool HXGrumboCutHandler::grumboIsCuttedForItemKey(const std::string& key) const {
    NewGrumbo* g = grumbo_.get();
    // No character counts as fully cut, which makes cutGrumboPartForItemKey return at once.
    if (!g) return true;
    for (int t = 0; t < 6; ++t)
        if (getPossibleCutCountForGrumboPartForItemKey(g->getPartBodyForType(t), key) > 0) return false;
    return true;
}

bool HXGrumboCutHandler::isCuttedGrumboPart(const GameObjectData* data) const {
    // userInfo is an untyped pointer, so the cast below is valid just for data whose type says
    // character part.
    if (!data || !data->userInfo || data->type != kGameObjectDataTypeCharacterPart) return false;
    const auto* info = static_cast<const GrumboPartInfo*>(data->userInfo);
    return isCuttedPart(info->partIndex);
}

bool HXGrumboCutHandler::isCuttedAtLeastOnePiece() const {
    // The flags differ from the counters: a cut without an entry raises the counter but leaves the
    // flag down. This therefore tells whether a cut was really carried out on some part.
    return std::any_of(cutInPart_.begin(), cutInPart_.end(), [](bool b) { return b; });
}

unsigned HXGrumboCutHandler::cutsCount() const {
    unsigned n = 0;
    for (int c : partsCutCount_) n += static_cast<unsigned>(c);
    return n;
}

// ---- cutting ------------------------------------------------------------------------------------

namespace {
// Launch speeds are in the recipes' unit, 1/30 metre per second (as the lines are in 1/30
// metre): read as whole metres they would fling a piece 250 m/s, off the screen in a frame.
constexpr float kLaunchUnit = 1.0f / 30.0f;

// How hard an item throws its pieces. The values stand on the item itself, beside its parts, and
// so apply to every part it cuts; without an item the pieces fly at full strength.
struct LaunchSettings {
    bool applyImpulses = true;
    float decreaseFactor = 1;
};

LaunchSettings launchSettingsOf(const Dictionary* item) {
    LaunchSettings s;
    if (item) {
        s.applyImpulses = item->boolValueForKeyDefaultValue("applyImpulses", true);
        s.decreaseFactor = item->floatValueForKeyDefaultValue("decreaseFactor", 1);
    }
    return s;
}

// A piece between four lines: upward within 45 degrees of the vertical.
void launchPiece(PhysicParticle* p, const LaunchSettings& s, float factor) {
    if (!p) return;
    const float theta = Random::between(45.0f, 135.0f);
    if (!s.applyImpulses) return;
    const float speed = Random::between(250.0f, 330.0f);
    // A speed of 300 becomes 300 / 30 = 10 m/s, which HXPTMRatio turns into screen units. With the
    // trunk's factor of 1.5 it is 15 m/s. When impulses are off, dir stays as the particle was
    // created.
    p->dir = degreesToVector(theta) * (s.decreaseFactor * speed * kLaunchUnit * HXPTMRatio * factor);
}

// A strip piece: away from the screen corner the part is in.
void launchStrip(PhysicParticle* p, const LaunchSettings& s, Point partPosition) {
    if (!p) return;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float x = partPosition.x, y = partPosition.y, W = win.width, H = win.height;
    // Outside the four corners a piece may fly in any direction. On a 480 by 320 screen the corner
    // zones are 120 wide and 80 high: a part at (100, 60) sends its strip between 0 and 90
    // degrees, towards positive x and y.
    float lo = -360, hi = 360;
    if (x < W / 4 && y < H / 4) lo = 0, hi = 90;
    else if (x < W / 4 && y > 3 * H / 4) lo = 270, hi = 360;
    else if (x > 3 * W / 4 && y < H / 4) lo = 90, hi = 180;
    else if (x > 3 * W / 4 && y > 3 * H / 4) lo = 180, hi = 270;
    const float deg = Random::between(lo, hi);
    if (!s.applyImpulses) return;
    const float speed = Random::between(150.0f, 200.0f);
    // Much slower than a piece between four lines: 150 to 200 gives 2 to about 2.7 m/s before
    // decreaseFactor.
    p->dir = degreesToVector(deg) * (s.decreaseFactor * kLaunchUnit * HXPTMRatio * 0.4f * speed);
    p->rotationSpeed = s.decreaseFactor * 180.0f * Random::minusOneToOne();
}

// Runs after launchStrip and replaces its direction and rotation. An entry with this dictionary
// has to state its own impulse, since a missing one counts as 0 and leaves the strip without
// launch speed.
void applyPhysicParticle(PhysicParticle* p, const Dictionary* d) {
    if (!p || !d) return;
    p->lifeTime = d->floatValueForKeyDefaultValue("lifeTime", 0.75f);
    p->fadeTime = d->floatValueForKeyDefaultValue("fadeTime", 0.9f);
    p->restitution = d->floatValueForKeyDefaultValue("restitution", 0.1f);
    p->linearDamping = d->floatValueForKeyDefaultValue("linearDamping", 0);
    const float angle = d->floatValueForKeyDefaultValue("angle", 0) +
                        d->floatValueForKeyDefaultValue("angleVariance", 0) * Random::minusOneToOne();
    // The impulse is in whole metres per second, unlike the launch speeds above, which are in
    // thirtieths.
    const float speed = (d->floatValueForKeyDefaultValue("impulse", 0) +
                         d->floatValueForKeyDefaultValue("impulseVariance", 0) * Random::minusOneToOne()) *
                        HXPTMRatio;
    p->dir = degreesToVector(angle) * speed;
    // The recipe gives rotation in radians, and 57.29578 is 180 / pi. The default variance of pi
    // thus allows up to 180 degrees per second either way.
    p->rotationSpeed = (d->floatValueForKeyDefaultValue("rotation", 0) +
                        d->floatValueForKeyDefaultValue("rotationVariance", static_cast<float>(M_PI)) *
                            Random::minusOneToOne()) *
                       57.29578f;
}

// The four lines of a piece: left, right, top, bottom.
cppArray<b2Line> pieceLines(const Dictionary* piece) {
    cppArray<b2Line> lines(4);
    const Dictionary* l = piece ? piece->dictionaryForKey("additionalLines") : nullptr;
    for (const char* k : {"VLeft", "VRight", "HUp", "HDown"})
        lines.append(NSDictionaryCutting::lineFromDictionary(l ? l->dictionaryForKey(k) : nullptr));
    return lines;
}

// Makes a piece of the part sprite between its lines, launches it and gives it its stubs.
PhysicParticle* flyPiece(QKSprite* partSprite, const Dictionary* piece, const std::vector<std::string>& stubEdge,
                         const LaunchSettings& launch, float factor) {
    // A piece name from a predefined cut has not been checked against the part, so a null piece is
    // expected here and makes no particle.
    if (!piece) return nullptr;
    PhysicParticle* p = HXPhysicalParticlesCache::sharedCache()->particleFromSpriteBetweenLines(partSprite, pieceLines(piece));
    if (!p) return nullptr;
    launchPiece(p, launch, factor);
    // The particle refers to its sprite weakly; the locked pointer keeps the sprite alive while
    // the stubs are added.
    Ptr<QKNode> node = p->sprite.lock();
    auto* pieceSprite = dynamic_cast<QKSprite*>(node.get());
    if (const Array* stubs = piece->arrayForKey("stubsArray"); stubs && pieceSprite)
        for (const Value& v : *stubs)
            if (Ptr<HXGrumboCutStub> stub = HXGrumboCutStub::createStubWithLineDictionaryWithStubEdgeTypeOntoSprite(
                    v.dictionary(), stubEdge, pieceSprite))
                pieceSprite->addChildZTag(stub.get(), kPieceStubZ, kQKNodeTagInvalid);
    return p;
}

Ptr<HXGrumboCutStub> makePartStub(const Dictionary* stub, const std::vector<std::string>& edge) {
    auto s = make<HXGrumboCutStub>();
    if (!s->initWithStubSizeWithStubEdgeTypeDefaultPartSize(stub->floatValueForKeyDefaultValue("size", 1), edge, true))
        return nullptr;
    s->setRotation(stub->floatValueForKeyDefaultValue("angle", 0));
    return s;
}

Point stubPosition(const Dictionary* stub) {
    const Dictionary* p = stub->dictionaryForKey("position");
    if (!p) return Point();
    // Positions in recipes are in physics units, so they are scaled in the same way as body
    // positions.
    return Point(p->floatValueForKeyDefaultValue("x", 0), p->floatValueForKeyDefaultValue("y", 0)) * HXPTMRatio;
}
}  // namespace

// Carries out the part's next cut. The result tells whether the entry kills, not whether something
// was cut: false is also returned for a foreign body, a trunk that may not be cut yet, a number
// without an entry and an ordinary cut.
bool HXGrumboCutHandler::grumboPartCuttedForItemKey(b2Body* part, const std::string& key) {
    NewGrumbo* g = grumbo_.get();
    const int t = partTypeOf(part);
    if (!g || t < 0) {
        QKLog("cut handler: %s is not a part of the character", part ? "the body" : "no body");
        return false;
    }
    const std::string partName = kCutPartNames[t];
    const Dictionary* item = cutsDict_ ? cutsDict_->dictionaryForKey(key) : nullptr;
    const Dictionary* recipe = item ? item->dictionaryForKey(partName) : nullptr;

    // This comes before the counter is raised, so a refused trunk cut uses up no number and can be
    // tried again once the other parts are off.
    if (t == kGrumboPartBody) {
        if (!(recipe && recipe->boolValueForKeyDefaultValue("CutWithOtherParts", false))) {
            if (!g->isAllGrumboJointsDestroyed()) return false;
        } else {
            g->destroyHeadJoints();
            g->destroyArmJoints();
            g->destroyLegJoints();
            g->resetGrumboTouches();
            if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopesVisible(false);
        }
    }
    // Raised before the look-up, so a number without an entry is used up too. The next call then
    // goes on to the next entry instead of meeting the same gap again.
    const int cutNumber = ++partsCutCount_[t];
    const std::vector<std::string> stubEdge = stubEdgeOf(recipe);
    const Dictionary* entry = hitEntryForPartNameCutNumberItemKey(partName, cutNumber, key);
    if (!entry) return false;

    QKSprite* partSprite = g->getSpriteForPart(part);
    if (partSprite) {  // the cut takes the part's marks off: bruises, blot, the head's pie and wounds
        const GameObjectData* data = HXBodyData(part);
        HXBruise::hardCleanSpotsFromGrumboPart(data);
        HXBruise::hardCleanBlotsFromGrumboPart(data);
        if (t == kGrumboPartHead) HXBruise::removePieFromGrumbo(g);
        // The marks' own wound removal clears every part; the cut clears this one alone.
        for (int tag = HXBruise::kWoundFirstTag; tag <= HXBruise::kWoundLastTag; ++tag)
            partSprite->removeChildByTagCleanup(tag, true);
    }
    cutInPart_[t] = true;
    if (!partSprite) return entry->boolValueForKeyDefaultValue("KillGrumbo", false);

    // The part's sprites and their clipping before this cut.
    std::vector<HXCutableSprite*> sprites;
    // The part's own sprite comes first and its cutable children follow. The arrays built from
    // this list below depend on that order being the same.
    if (auto* own = dynamic_cast<HXCutableSprite*>(partSprite)) sprites.push_back(own);
    for (HXCutableSprite* c : HXCutableChildrenOf(partSprite)) sprites.push_back(c);
    // The strip is the area between the old and the new clipping. The old values have to be stored
    // now, because setOffsetsForLine changes them.
    std::vector<_RelativeQuadOffsets> before;
    for (HXCutableSprite* s : sprites) before.push_back(s->quadOffsets());

    if (const Dictionary* line = entry->dictionaryForKey("lineCut")) {
        const b2Line l = NSDictionaryCutting::lineFromDictionary(line);
        for (HXCutableSprite* s : sprites) s->setOffsetsForLine(l);
    }

    const LaunchSettings launch = launchSettingsOf(item);
    const Array* numbers = entry->arrayForKey("cuttedPartsNumbers");
    // There are two ways to show what came off. Named pieces are each taken from the sprite
    // between four lines of their own; without names, one strip is made from the area the line has
    // just removed. strip stays null in the first case, and the steps below use that to tell them
    // apart.
    const bool withPieces = numbers && !numbers->empty();
    QKSprite* strip = nullptr;
    Ptr<QKNode> stripHold;
    if (withPieces) {
        const float factor = partName == "GrumboBody" ? 1.5f : 1.0f;
        for (const Value& n : *numbers) flyPiece(partSprite, recipe ? recipe->dictionaryForKey(n.asString()) : nullptr,
                                                 stubEdge, launch, factor);
    } else if (!sprites.empty()) {
        cppArray<HXCutableSprite*> list(static_cast<uint32_t>(sprites.size()));
        cppArray<_RelativeQuadOffsets> coords(static_cast<uint32_t>(sprites.size()));
        for (size_t i = 0; i < sprites.size(); ++i) {
            list.append(sprites[i]);
            // Quad i belongs to sprite i, so both arrays have to grow together. The particle is
            // built from the pairs and shows the part and its children as one strip.
            coords.append(getPartCoordsForSpriteOldOffsets(sprites[i], before[i]));
        }
        PhysicParticle* p = HXPhysicalParticlesCache::sharedCache()->createParticleWithSpritesAndCoords(list, coords);
        if (p) {
            launchStrip(p, launch, partSprite->position());
            applyPhysicParticle(p, entry->dictionaryForKey("PhysicParticle"));
            // strip is a plain pointer used down to the end of the method; stripHold keeps the
            // node alive for that long.
            stripHold = p->sprite.lock();
            strip = dynamic_cast<QKSprite*>(stripHold.get());
        }
    }

    if (const Dictionary* stub = entry->dictionaryForKey("Stub")) {
        // The default tag depends on the part alone, so a later cut of the same part finds the
        // earlier stub by it and can remove it or move it to the strip.
        const int tag = stub->intValueForKeyDefaultValue("stubTag", kHXCutStubTagFirst + t);
        const bool empty = stub->boolValueForKeyDefaultValue("isEmptyStub", false);
        const Point pos = stubPosition(stub);
        const Point halfOffset = partSprite->unflippedOffsetPositionFromCenter() / 2;
        // With no strip to carry the old stub away, it is simply removed and the new one takes its
        // place on the part.
        if (withPieces || !strip) {
            partSprite->removeChildByTagCleanup(tag, true);
            if (!empty)
                if (Ptr<HXGrumboCutStub> s = makePartStub(stub, stubEdge)) {
                    s->setPosition(pos);
                    partSprite->addChildZTag(s.get(), kStubOnPartZ, tag);
                }
        } else {
            const Size ps = strip->contentSize();
            const Point halfPiece(ps.width / 2, ps.height / 2);
            if (QKNode* old = partSprite->getChildByTag(tag)) {
                // Removal takes the node from its parent, so this pointer keeps it alive until the
                // strip takes it over. Passing false leaves its actions in place.
                Ptr<QKNode> keep(old);
                partSprite->removeChildCleanup(old, false);
                // Half the strip's size is added to turn a position relative to the middle into
                // one relative to the strip's corner: on a 40 by 60 strip, (5, -10) becomes (25,
                // 20).
                old->setPosition(old->position() + halfPiece);
                strip->addChildZTag(old, kStubOnPieceZ, tag);
            }
            if (!empty) {
                if (Ptr<HXGrumboCutStub> s = makePartStub(stub, stubEdge)) {
                    s->setPosition(pos + halfPiece + halfOffset);
                    strip->addChildZTag(s.get(), kStubOnPieceZ, tag);
                }
                // Both sides of the cut show an edge. The first stub now hangs on the strip, so
                // the part needs one of its own, without the half-size shift.
                if (Ptr<HXGrumboCutStub> s = makePartStub(stub, stubEdge)) {
                    s->setPosition(pos + halfOffset);
                    partSprite->addChildZTag(s.get(), kStubOnPartZ, tag);
                }
            }
        }
    }

    if (entry->boolValueForKeyDefaultValue("HideShadow", false))
        if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(false, false);
    bool result = false;
    // Sent for each cut that gets this far, whether it kills or not.
    HXPostMissionMessageWithValue("CutGrumbo", 1);
    if (entry->boolValueForKeyDefaultValue("KillGrumbo", false)) {
        immortalityFlag_.raise();  // a cut that kills must kill
        g->knockOut(item ? item->floatValueForKeyDefaultValue("grumboWakeUpTime", 20) : 20);
        // Lowered again straight away, so the flag covers this one knockOut and nothing that
        // follows.
        immortalityFlag_.lower();
        HXIncreaseExperience(kHXExperienceForFinishing);
        if (key == "HXPsycho") HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey("psychoKillsCount");
        result = true;
    }
    // The camera follows what it zooms on: the strip that carries the part's picture away,
    // when there is one, since a part torn off next frame is moved out of sight.
    if (entry->boolValueForKeyDefaultValue("ZoomAtDeath", false))
        if (HXGameLayer* layer = HXGameLayer::sharedLayer())
            layer->zoomInOnTargetWithDurationDelayAndSlowFactor(strip ? strip : partSprite, 0.15f, 0.1f, 0.1f);
    // A hidden eye or mouth rides away on the strip as a copy of what it showed.
    auto hideFaceSprite = [&](const char* key, QKSprite* feature, float lift) {
        // In this lambda key is the name of the entry's flag and hides the method's own key, the
        // item.
        if (!entry->boolValueForKeyDefaultValue(key, false) || !feature) return;
        feature->setVisible(false);
        // With pieces, or without a strip, there is nothing for a copy to ride on, so the feature
        // just disappears.
        if (withPieces || !strip) return;
        Ptr<QKSpriteFrame> frame = feature->displayedFrame();
        if (Ptr<QKSprite> copy = QKSprite::spriteWithSpriteFrame(frame.get())) {
            const Size ps = strip->contentSize();
            copy->setPosition(Point(ps.width / 2, ps.height / 2 + lift));
            strip->addChildZTag(copy.get(), kFaceCopyZ, kQKNodeTagInvalid);
        }
    };
    if (HXGrumboFace* face = g->face()) {
        hideFaceSprite("HideEyes", face->eyes(), QKDirector::sharedDirector()->contentScaleFactor() == 1 ? 7.0f : 13.0f);
        hideFaceSprite("HideMouth", face->mouth(), 0);
    }
    if (entry->boolValueForKeyDefaultValue("HideRopes", false))
        if (HXGrumboRopes* ropes = g->grumboRopes())
            for (b2Body* b : {g->body(), g->leftArm(), g->rightArm()})
                if (b) ropes->setRopeForBodyVisible(b, false);
    // The part is queued and not torn off here, because this method and its strip, stubs and zoom
    // still work with the part in its place. update does the rest.
    if (entry->boolValueForKeyDefaultValue("CutPart", false)) partsForDestroyJoints_.append(part);
    return result;
}

void HXGrumboCutHandler::cutGrumboPartForItemKey(b2Body* part, const std::string& key) {
    if (grumboIsCuttedForItemKey(key)) return;
    // Read once before the loop, because each pass raises the counter and lowers this number. If
    // the loop asked anew with 4 cuts left, it would stop after 2. The passes run from here in one
    // call, so several strips or pieces can start in the same frame.
    const unsigned n = getPossibleCutCountForGrumboPartForItemKey(part, key);
    for (unsigned i = 0; i < n; ++i) grumboPartCuttedForItemKey(part, key);
}

// Throws up to n pieces for show: no counter, flag or clipping changes. The pieces come from the
// laser's trunk recipe whatever the part and key are; the part supplies the picture and the key
// the launch settings.
void HXGrumboCutHandler::showGrumboPartForItemKeyAndNumber(b2Body* part, const std::string& key, unsigned n) {
    NewGrumbo* g = grumbo_.get();
    QKSprite* sprite = g && partTypeOf(part) >= 0 ? g->getSpriteForPart(part) : nullptr;
    if (!sprite) return;
    Ptr<Dictionary> recipes = QKFileCache::dictionaryWithFileShared(kHXCutRecipesFile);
    const Dictionary* laser = recipes ? recipes->dictionaryForKey(kLaserKey) : nullptr;
    const Dictionary* trunk = laser ? laser->dictionaryForKey("GrumboBody") : nullptr;
    if (!trunk) {
        QKLog("cut handler: no laser trunk recipe to show pieces from");
        return;
    }
    const std::vector<std::string> edge = stubEdgeOf(trunk);
    const LaunchSettings launch = launchSettingsOf(cutsDict_ ? cutsDict_->dictionaryForKey(key) : nullptr);
    for (unsigned i = 1; i <= n; ++i) {
        // Pieces are numbered from 1, and a gap is skipped without ending the loop, so fewer than
        // n may fly.
        const Dictionary* piece = trunk->dictionaryForKey(numberKey(i));
        if (!piece) continue;
        // The file cache's copy is not checked: a piece without its four lines is skipped.
        if (!cleanPiece(piece, numberKey(i), kHXCutRecipesFile)) continue;
        flyPiece(sprite, piece, edge, launch, 1.5f);
    }
}

_RelativeQuadOffsets HXGrumboCutHandler::getPartCoordsForSpriteOldOffsets(const HXCutableSprite* sprite,
                                                                          const _RelativeQuadOffsets& oldOffsets) {
    // Without a sprite the old offsets are compared with themselves. No area results, and the quad
    // comes back as constructed.
    return getPartCoordsForOffsets(oldOffsets, sprite ? sprite->quadOffsets() : oldOffsets);
}

_RelativeQuadOffsets HXGrumboCutHandler::getPartCoordsForOffsets(const _RelativeQuadOffsets& oldOffsets,
                                                                 const _RelativeQuadOffsets& newOffsets) {
    // Corner coordinates and offsets map into each other the same way.
    const _RelativeQuadOffsets o = HXOffsetsFromCornerCoordinates(oldOffsets);
    const _RelativeQuadOffsets n = HXOffsetsFromCornerCoordinates(newOffsets);
    // Each area lies between an old edge and the same edge after the cut, and the largest tells
    // which side was cut. On a unit square whose right edge moves from 1 to 0.75, right is 0.25
    // and the others are 0; the strip then runs from the new right edge to the old one.
    const float left = shoelaceArea(o.tl, o.bl, n.bl, n.tl);
    const float top = shoelaceArea(o.tr, o.tl, n.tl, n.tr);
    const float right = shoelaceArea(o.tr, o.br, n.br, n.tr);
    const float bottom = shoelaceArea(o.br, o.bl, n.bl, n.br);
    _RelativeQuadOffsets r;  // TR, TL, BR, BL
    // The outer edge of the strip is the old one and its inner edge the new one. The comparisons
    // are strict, so on a tie the choice falls to a later branch: equal left and top areas, with
    // both larger than the rest, give the top.
    if (left > top && left > right && left > bottom) {
        r.tr = n.tl, r.tl = o.tl, r.br = n.bl, r.bl = o.bl;
    } else if (top > right && top > bottom) {
        r.tr = o.tr, r.tl = o.tl, r.br = n.tr, r.bl = n.tl;
    } else if (right > bottom) {
        r.tr = o.tr, r.tl = n.tr, r.br = o.br, r.bl = n.br;
    } else if (bottom > 0.01f) {
        // The last branch also receives the case in which nothing moved; an area of 0.01 or less
        // is taken as no cut and leaves r as constructed.
        r.tr = n.br, r.tl = n.bl, r.br = o.br, r.bl = o.bl;
    }
    return r;
}

// ---- restoring ----------------------------------------------------------------------------------

void HXGrumboCutHandler::update(float) {
    if (partsForDestroyJoints_.count == 0) return;
    // The queue is taken over before joints are destroyed, so a part added meanwhile waits for the
    // next frame and cannot disturb the loop. The member gets a fresh array, because the old one
    // has been moved from.
    cppArray<b2Body*> queue = std::move(partsForDestroyJoints_);
    partsForDestroyJoints_ = cppArray<b2Body*>(10);
    NewGrumbo* g = grumbo_.get();
    if (!g) return;
    for (uint32_t i = 0; i < queue.count; ++i)
        if (g->isGrumboPart(queue.arr[i])) g->destroyAllJointsForPartAndHidePart(queue.arr[i]);
}

// Restores the clipping of the same sprites a cut changes, the part's own and its cutable
// children, and then sets up the joints that a tear-off destroyed. Counter, cut flag and stubs are
// left alone; resetPartsCuts takes care of those.
void HXGrumboCutHandler::resetCuttingForGrumboPart(b2Body* part) {
    NewGrumbo* g = grumbo_.get();
    if (!g || partTypeOf(part) < 0) return;
    if (QKSprite* sprite = g->getSpriteForPart(part)) {
        if (auto* own = dynamic_cast<HXCutableSprite*>(sprite)) own->resetCutting();
        for (HXCutableSprite* c : HXCutableChildrenOf(sprite)) c->resetCutting();
    }
    g->initJointsForPart(part);
}

void HXGrumboCutHandler::resetPartsCuts() {
    // Pending tear-offs have to go first, or the next update would pull off and hide a part that
    // has just been restored.
    partsForDestroyJoints_.count = 0;
    partsCutCount_ = {};
    cutInPart_ = {};
    NewGrumbo* g = grumbo_.get();
    // The counters are cleared even without a character; from here on there are sprites and joints
    // to restore.
    if (!g) return;
    for (int t : {kGrumboPartBody, kGrumboPartHead, kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg,
                  kGrumboPartRightLeg})
        if (b2Body* b = g->getPartBodyForType(t)) resetCuttingForGrumboPart(b);
    for (int t = 0; t < 6; ++t)
        if (b2Body* b = g->getPartBodyForType(t))
            if (QKSprite* s = g->getSpriteForPart(b)) s->removeChildByTagCleanup(kHXCutStubTagFirst + t, true);
    // Undoes "HideEyes" and "HideMouth"; the shadow hidden by "HideShadow" comes back below,
    // without animation.
    if (HXGrumboFace* face = g->face()) {
        if (face->eyes()) face->eyes()->setVisible(true);
        if (face->mouth()) face->mouth()->setVisible(true);
    }
    if (HXShadow* shadow = g->grumboShadow()) shadow->setShadowVisibleWithAnimating(true, false);
}

void HXGrumboCutHandler::preparedGrumboBeforeLoadingNewController() {
    partsForDestroyJoints_.count = 0;
    partsCutCount_ = {};
    // The counters are cleared in any case, since a cut without an entry raises them too. The
    // flags still tell whether a part was changed, and the full reset with repositioning runs just
    // then. They must not be cleared before this test.
    if (isCuttedAtLeastOnePiece()) {
        resetPartsCuts();
        if (NewGrumbo* g = grumbo_.get()) g->resetPosition();
    }
}

nlohmann::json HXGrumboCutHandler::stateDumpSection() const {
    nlohmann::json parts = nlohmann::json::array();
    NewGrumbo* g = grumbo_.get();
    for (int t = 0; t < 6; ++t) {
        nlohmann::json p;
        p["name"] = kCutPartNames[t];
        p["cuts"] = partsCutCount_[t];
        p["cut"] = static_cast<bool>(cutInPart_[t]);
        QKSprite* s = g ? g->getSpriteForPart(g->getPartBodyForType(t)) : nullptr;
        // A part without a sprite, or with one that cannot be cut, gives null here; it is still
        // listed, but without "offsets".
        if (auto* c = dynamic_cast<HXCutableSprite*>(s)) {
            const _RelativeQuadOffsets& q = c->quadOffsets();
            // Eight numbers, x before y, in the order top right, top left, bottom right, bottom
            // left. Readers of the dump depend on this order.
            p["offsets"] = {q.tr.x, q.tr.y, q.tl.x, q.tl.y, q.br.x, q.br.y, q.bl.x, q.bl.y};
        }
        p["stub"] = s && s->getChildByTag(kHXCutStubTagFirst + t) != nullptr;
        parts.push_back(p);
    }
    nlohmann::json out;
    out["parts"] = parts;
    out["pendingTearOffs"] = partsForDestroyJoints_.count;
    out["flyingPieces"] = HXPhysicalParticlesCache::sharedCache()->count();
    return out;
}
