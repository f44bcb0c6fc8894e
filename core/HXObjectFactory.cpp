/*
 * Resolves named item definitions and builds game objects from them. A create call looks the name
 * up through itemDefinitionWithName, where resolve merges the entry with its ancestors,
 * DefinitionVetting filters the result by the key table, and the map cachedDefinitions_ keeps it.
 * The limit and spacing checks then decide, and a block makes and initialises the instance before
 * it is named and registered. The dictionaries handed out are owned by that map, so they hold only
 * until the definitions are replaced or the factory goes. One of the init methods has to run
 * before the first lookup, since without definitions each name counts as unknown.
 */
#include "core/HXObjectFactory.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "character/NewGrumbo.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/NSDictionaryInheritance.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXMiniHelp.h"

namespace {
// What a definition key holds, and for the physical values the range the engine can step: at
// 60 steps a second a body moves at most 2 m and turns at most a quarter turn a step, so speeds
// stay within 120 m/s and spins within 30π rad/s; a cadence is at least a few frames.
// Name: one name; Names: a name or a list of them (frames of a breakable to pick from).
enum class Holds { Number, Bool, Name, Names, Dictionary, Array, DictionaryOrArray };
// The range counts only for rows that hold a Number; the other kinds ignore it. A Number row
// without a range, such as "Money", is still bounded to plus or minus 1e9.
struct KeyRule {
    const char* key;
    Holds holds;
    float low = -1e9f, high = 1e9f;
};
constexpr float kMaxSpeed = 120.0f;                          // m/s
constexpr float kMaxSpin = 30.0f * 3.14159265f;              // rad/s
constexpr float kMaxAngularAcceleration = 60.0f * kMaxSpin;  // rad/s², a full spin in a step
constexpr float kMaxDelay = 3600.0f;                         // s
constexpr float kMaxSize = 50.0f;                            // m
constexpr float kMaxForce = 1e6f;
constexpr float kMaxCount = 1000.0f;

// Rows are matched by the bare key at any depth, so "x" has the same rule inside "Offset" as
// inside "TouchAnchor". A key without a row keeps its value as it is, though dictionaries and
// arrays below it are still walked. A new key that feeds the physics needs a row here to be
// bounded.
const KeyRule kKeyRules[] = {
    // speeds
    {"MaxVelocity", Holds::Number, 0, kMaxSpeed},
    {"MinVelocity", Holds::Number, 0, kMaxSpeed},
    {"BreakVelocity", Holds::Number, 0, kMaxSpeed},
    {"GroundPierceVel", Holds::Number, 0, kMaxSpeed},
    {"GrumboPierceVel", Holds::Number, 0, kMaxSpeed},
    {"MinTailSpeed", Holds::Number, 0, kMaxSpeed},
    // spins
    {"AngularSawVelocity", Holds::Number, -kMaxSpin, kMaxSpin},
    {"MaxOmega", Holds::Number, 0, kMaxSpin},
    {"MaxOmegaForSprite", Holds::Number, 0, kMaxSpin},
    {"EmissionAngularVelocity", Holds::Number, -kMaxSpin, kMaxSpin},
    {"EmissionAngularVelocityVar", Holds::Number, 0, kMaxSpin},
    {"AngularAccel", Holds::Number, 0, kMaxAngularAcceleration},
    {"AngularBreakes", Holds::Number, 0, kMaxAngularAcceleration},
    // forces, impulses, damage
    {"ExpolosionPower", Holds::Number, 0, kMaxForce},
    {"impulse", Holds::Number, 0, kMaxForce},
    {"clingStrength", Holds::Number, 0, kMaxForce},
    {"ExplosionDamage", Holds::Number, 0, kMaxForce},
    {"Damage", Holds::Number, 0, kMaxForce},
    {"damage", Holds::Number, 0, kMaxForce},
    // cadences and delays
    {"time", Holds::Number, 0.05f, kMaxDelay},
    {"reloadDelay", Holds::Number, 0, kMaxDelay},
    {"ExplosionDelay", Holds::Number, 0, kMaxDelay},
    {"JumpDelay", Holds::Number, 0, kMaxDelay},
    {"AutoremoveInterval", Holds::Number, 0, kMaxDelay},
    {"FadeDuration", Holds::Number, 0, kMaxDelay},
    {"grenadeInterval", Holds::Number, 1, kMaxCount},
    // counts
    {"maxObjects", Holds::Number, 0, kMaxCount},
    {"bullets", Holds::Number, 1, kMaxCount},
    {"bulletsPerShoot", Holds::Number, 1, 64},
    {"ObjectsCount", Holds::Number, 0, kMaxCount},
    {"MaxOnGrumbo", Holds::Number, 0, kMaxCount},
    {"trajectoryDotsCount", Holds::Number, 0, kMaxCount},
    {"hilzesOnReload", Holds::Number, 0, kMaxCount},
    // sizes and scales
    {"CircleRadius", Holds::Number, 0.01f, kMaxSize},
    {"TouchRadius", Holds::Number, 0, kMaxSize},
    {"ExplosionRadius", Holds::Number, 0, kMaxSize},
    {"TailHalfHeight", Holds::Number, 0, kMaxSize},
    {"TailLengthFactor", Holds::Number, 0, kMaxSize},
    {"scale", Holds::Number, 0.01f, kMaxSize},
    {"flareScale", Holds::Number, 0, kMaxSize},
    {"shotSpritesScale", Holds::Number, 0, kMaxSize},
    {"ExplosionSpriteScale", Holds::Number, 0, kMaxSize},
    {"pathScale", Holds::Number, 0, kMaxSize},
    {"posCoeff", Holds::Number, -kMaxSize, kMaxSize},
    {"ShiftX", Holds::Number, -kMaxSize, kMaxSize},
    {"ShiftY", Holds::Number, -kMaxSize, kMaxSize},
    // the body
    {"Density", Holds::Number, 0.001f, 1e4f},
    {"mass", Holds::Number, 0.001f, 1e4f},
    {"Friction", Holds::Number, 0, 100},
    {"Restitution", Holds::Number, 0, 1},
    {"LinearDamping", Holds::Number, 0, 100},
    {"AngularDamping", Holds::Number, 0, 100},
    // other numbers
    {"Money", Holds::Number},
    {"money", Holds::Number},
    {"ExplosionMoney", Holds::Number},
    {"StartAlpha", Holds::Number, 0, 1},
    {"spriteZOrder", Holds::Number},
    {"zOrder", Holds::Number},
    {"x", Holds::Number},
    {"y", Holds::Number},
    {"r", Holds::Number, 0, 255},
    {"g", Holds::Number, 0, 255},
    {"b", Holds::Number, 0, 255},
    {"a", Holds::Number, 0, 255},
    // switches
    {"AutoExplodesFromCollision", Holds::Bool}, {"FlipX", Holds::Bool}, {"IsBullet", Holds::Bool},
    {"IsCutableGrumbo", Holds::Bool}, {"IsDestroyable", Holds::Bool}, {"IsDragable", Holds::Bool},
    {"IsTailHeightChangable", Holds::Bool}, {"IsUseSparkles", Holds::Bool}, {"LeavesBruises", Holds::Bool},
    {"LeavesWounds", Holds::Bool}, {"LeveasBruisSpot", Holds::Bool}, {"LightBlick", Holds::Bool},
    {"LightSprite", Holds::Bool}, {"RemoveAfterExplosion", Holds::Bool}, {"ShouldRemoveOnOverload", Holds::Bool},
    {"ShouldRemoveOnSwitchItem", Holds::Bool}, {"UsesAnchor", Holds::Bool}, {"UsesLinearFade", Holds::Bool},
    {"blot", Holds::Bool}, {"bruise", Holds::Bool}, {"destroyOnContact", Holds::Bool},
    {"hasExplosionBlink", Holds::Bool}, {"hasGrenades", Holds::Bool}, {"hasHilzes", Holds::Bool},
    {"hasShotSystem", Holds::Bool}, {"isCircleShape", Holds::Bool}, {"isRect", Holds::Bool},
    {"reloadSound", Holds::Bool}, {"removeSystemOnCling", Holds::Bool}, {"shakeScreen", Holds::Bool},
    {"stopSoundOnDealloc", Holds::Bool}, {"systemDependsOnDirection", Holds::Bool},
    {"transformOnGroundHit", Holds::Bool}, {"usesGameObjectsCache", Holds::Bool},
    // names
    {"BatchNodeFrameName", Holds::Name}, {"ClassName", Holds::Name}, {"CutSound", Holds::Name},
    {"DamageCategory", Holds::Name}, {"ExplosionDamageCategory", Holds::Name}, {"ExplosionSound", Holds::Name},
    {"HitGroundSound", Holds::Name}, {"HitGrumboSound", Holds::Name}, {"HitObjectSound", Holds::Name},
    {"JumpParticleSystem", Holds::Names}, {"JumpSound", Holds::Name}, {"ObjectsClass", Holds::Name},
    {"Parent", Holds::Name}, {"ParticleSystemName", Holds::Name}, {"SetupMineSound", Holds::Name},
    {"ShapeName", Holds::Name}, {"SoundName", Holds::Name}, {"SpriteFrameName", Holds::Names},
    {"TailFire", Holds::Name}, {"TailSmoke", Holds::Name}, {"UniqueKey", Holds::Name},
    {"bulletClassName", Holds::Name}, {"destroySound", Holds::Name}, {"destroySystem", Holds::Name},
    {"dropSound", Holds::Name}, {"fireSound", Holds::Name}, {"grenadeKey", Holds::Name},
    {"itemID", Holds::Name}, {"laserParticleSystem", Holds::Name}, {"laserSound", Holds::Name},
    {"laserSpriteName", Holds::Name}, {"loopedSoundName", Holds::Name}, {"shotParticles", Holds::Name},
    {"sound", Holds::Name}, {"startEmmiter", Holds::Name}, {"textureName", Holds::Name},
    {"bulletSpriteFrame", Holds::Names}, {"particleSystemTexture", Holds::Name},
    // groups
    {"EmissionVelocity", Holds::Dictionary}, {"EmissionVelocityVar", Holds::Dictionary},
    {"EmittedOnExplosionObjects", Holds::Dictionary}, {"EmittedOnExplosionParticle", Holds::Dictionary},
    {"EndColor", Holds::Dictionary}, {"Offset", Holds::Dictionary}, {"PartsEmissionParams", Holds::Dictionary},
    {"PhysicalBody", Holds::Dictionary}, {"PositionParticleEmitter", Holds::Dictionary},
    {"RelativePos", Holds::Dictionary}, {"StartColor", Holds::Dictionary}, {"SystemBindVector", Holds::Dictionary},
    {"TailColor", Holds::Dictionary}, {"TouchAnchor", Holds::Dictionary}, {"WhooshEffect", Holds::Dictionary},
    {"bulletData", Holds::Dictionary}, {"hilzesAnchor", Holds::Dictionary}, {"laserColor", Holds::Dictionary},
    {"Tails", Holds::DictionaryOrArray},
    {"AdditionalSprites", Holds::Array}, {"BreakParts", Holds::Array}, {"ExplodesFromObjects", Holds::Array},
    {"JumpSounds", Holds::Array}, {"Objects", Holds::Array}, {"ParticleEmitter", Holds::Array},
    {"ParticleSystem", Holds::Array}, {"SmokeArray", Holds::Array}, {"destroySystemColors", Holds::Array},
    {"particleSystemNames", Holds::Array}, {"shotSprites", Holds::Array},
};

// The index is built once, on first use, and its views and pointers refer to the constant table,
// so they stay valid for the whole run. If a key were listed twice, emplace would keep the first
// row. Null means that the key has no rule.
const KeyRule* ruleFor(std::string_view key) {
    static const std::map<std::string_view, const KeyRule*> rules = [] {
        std::map<std::string_view, const KeyRule*> m;
        for (const KeyRule& r : kKeyRules) m.emplace(r.key, &r);
        return m;
    }();
    auto it = rules.find(key);
    return it == rules.end() ? nullptr : it->second;
}

// Gives the expected half of the log line, "holds ... where ... belongs"; the overload for a Value
// gives the half that was found. A new kind needs a phrase here as well as a case in fits.
const char* nameOf(Holds h) {
    switch (h) {
        case Holds::Number: return "a number";
        case Holds::Bool: return "a boolean";
        case Holds::Name: return "a string";
        case Holds::Names: return "a string or a list of them";
        case Holds::Dictionary: return "a dictionary";
        case Holds::Array: return "an array";
        case Holds::DictionaryOrArray: return "a dictionary or an array";
    }
    return "";
}

// Integers and reals share one phrase because the rules make no difference between them.
const char* nameOf(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool: return "a boolean";
        case Value::Type::Integer:
        case Value::Type::Real: return "a number";
        case Value::Type::String: return "a string";
        case Value::Type::Date: return "a date";
        case Value::Type::Data: return "data";
        case Value::Type::Array: return "an array";
        case Value::Type::Dictionary: return "a dictionary";
        default: return "an object";
    }
}

// A string the readers take for a number (white space, a sign, then a digit or a point and a digit).
bool readsAsNumber(const std::string& s) {
    // Only the start of the text is looked at: " -.5" passes through the blank, the sign and the
    // point to the digit 5, and "12abc" passes too, while "-." and "abc" fail. Empty or blank text
    // has no first character to test and is turned down before s[i] is read.
    size_t i = s.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return false;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i < s.size() && s[i] == '.') ++i;
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

// Judges the kind alone; whether a number lies in its range is left to vettedDictionary, which can
// correct it instead of dropping it.
bool fits(const Value& v, Holds h) {
    switch (h) {
        case Holds::Number: return v.isNumber() || (v.isString() && readsAsNumber(v.str()));
        // A switch is <true/>, <false/> or a number; text would be read as false unless it began with
        // a "Y", a "T" or a digit.
        case Holds::Bool: return v.isNumber();
        case Holds::Name: return v.isString();
        // Names and lists of names stand for each other (frames of a breakable, sounds to pick from).
        case Holds::Names:
        // A row marked Array therefore also accepts one bare string, such as a single name under
        // "JumpSounds".
        case Holds::Array: return v.isString() || v.isArray();
        case Holds::Dictionary: return v.isDictionary();
        case Holds::DictionaryOrArray: return v.isDictionary() || v.isArray();
    }
    return false;
}

// A copy of a resolved definition that the item's typed readers can take as it is: a value of the
// wrong kind is left out (the reader then takes its own default), a number past what the engine
// can step is brought to the nearest end of its range. Each change is logged.
struct DefinitionVetting {
    // Used only in the log text; they have no part in what is kept or changed.
    std::string file, item;
    // Recurses through the containers and returns a plain value as it came. Array elements are not
    // held against a rule themselves, only the keys of dictionaries among them, and they share the
    // path of their array: a density in any element of "BreakParts" is logged as
    // "BreakParts.Density".
    Value vetted(const Value& v, const std::string& path) const {
        if (const Dictionary* d = v.dictionary()) return Value(vettedDictionary(*d, path));
        if (const Array* a = v.array()) {
            Ptr<Array> out = Array::create();
            for (const Value& e : *a) out->add(vetted(e, path));
            return Value(out);
        }
        return v;
    }
    // Fills a new dictionary and leaves its input alone, which matters because the input can share
    // nested values with the loaded file or with a cached parent.
    Ptr<Dictionary> vettedDictionary(const Dictionary& d, const std::string& path) const {
        Ptr<Dictionary> out = Dictionary::create();
        for (const auto& [key, value] : d.map()) {
            // The dotted path is for the log only, for example "PhysicalBody.Density"; the rule is
            // looked up by the last part, the bare key.
            const std::string where = path.empty() ? key : path + "." + key;
            const KeyRule* rule = ruleFor(key);
            if (rule && !fits(value, rule->holds)) {
                QKLog("%s: %s \"%s\" holds %s where %s belongs: the item's default is used", file.c_str(),
                      item.c_str(), where.c_str(), nameOf(value), nameOf(rule->holds));
                // The key is left out, not replaced, because the default belongs to the code that
                // reads the item and is not known here.
                continue;
            }
            // A boolean that was accepted as a number is kept as it stands and is not bounded.
            if (rule && rule->holds == Holds::Number && !value.isBool()) {
                const double x = value.asDouble();
                // NaN needs its own case, since each comparison with it is false and clamp would
                // hand it back unchanged. An infinity goes to the nearer end. A "MaxVelocity" of
                // 300 becomes 120, one of -5 becomes 0, and one of 80 is untouched.
                const double bounded = std::isnan(x) ? rule->low : std::clamp<double>(x, rule->low, rule->high);
                // Also true for NaN, which is unequal to everything, so that replacement is logged
                // and stored like the others.
                if (bounded != x) {
                    QKLog("%s: %s \"%s\" is %g, past what the engine can step: %g is used", file.c_str(),
                          item.c_str(), where.c_str(), x, bounded);
                    // An integer goes back in as an integer, so "bulletsPerShoot" of 200 becomes
                    // the integer 64. A numeric string outside the range becomes a real, while one
                    // inside it stays a string.
                    out->setObjectForKey(value.type() == Value::Type::Integer ? Value(Value(bounded).asInt())
                                                                               : Value(bounded),
                                         key);
                    // Skips the plain copy below, which would put the unbounded value back under
                    // the same key.
                    continue;
                }
            }
            out->setObjectForKey(vetted(value, where), key);
        }
        return out;
    }
};

// A function-local static is built on first use, so the slot is ready even if another static
// object asks for the factory during start-up. sharedFactory and purgeSharedFactory work on the
// same slot through the reference.
Ptr<HXObjectFactory>& sharedSlot() {
    static Ptr<HXObjectFactory> factory;
    return factory;
}
}  // namespace

// The slot owns the factory and callers get a plain pointer, which they must not keep across
// purgeSharedFactory. The definitions are read on the first call, and again on the first call
// after a purge.
HXObjectFactory* HXObjectFactory::sharedFactory() {
    Ptr<HXObjectFactory>& slot = sharedSlot();
    if (!slot) {
        slot = make<HXObjectFactory>();
        slot->init();
    }
    return slot.get();
}

void HXObjectFactory::purgeSharedFactory() { sharedSlot() = nullptr; }

HXObjectFactory::HXObjectFactory() = default;
HXObjectFactory::~HXObjectFactory() = default;

// A missing file is logged but is not a failure: a null dictionary is passed on, it becomes an
// empty one, and each later lookup returns null.
bool HXObjectFactory::init() {
    Dictionary* file = QKFileCache::dictionaryWithFileShared(kDefinitionsFile);
    if (!file) QKLog("HXObjectFactory: no definitions in %s", kDefinitionsFile);
    return initWithDefinitions(file);
}

bool HXObjectFactory::initWithDefinitions(const Dictionary* definitions, const std::string& fileName) {
    definitionFileName_ = fileName;
    // Keeps the caller's dictionary itself, not a copy, so later changes to it would show in
    // definitions not yet resolved. The cast is there only to fit the pointer type; this class
    // just reads from it.
    definitionFile_ = definitions ? Ptr<Dictionary>(const_cast<Dictionary*>(definitions)) : make<Dictionary>();
    // The cached results were merged from the earlier definitions and would otherwise hide the new
    // ones. This also ends the map's hold on dictionaries that itemDefinitionWithName returned
    // before.
    cachedDefinitions_.clear();
    return true;
}

// ---- definitions -----------------------------------------------------------------------------

const Dictionary* HXObjectFactory::resolve(const std::string& name, std::vector<std::string>& chain) {
    // Only finished definitions are in the map, so a hit needs no loop check. A parent shared by
    // many items is merged and vetted once.
    if (auto it = cachedDefinitions_.find(name); it != cachedDefinitions_.end()) return it->second.get();
    const Dictionary* entry = definitionFile_ ? definitionFile_->dictionaryForKey(name) : nullptr;
    // An unknown name returns null and leaves the chain as it is. That is how the caller one level
    // down tells a missing parent, which it tolerates, from a loop.
    if (!entry) return nullptr;
    // The chain holds the names now being resolved, from the one asked for up to its latest
    // ancestor. If A names B as parent and B names A, the chain is A, B when A comes round again,
    // and the log shows "A -> B -> A".
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        std::string loop;
        for (const auto& n : chain) loop += n + " -> ";
        QKLog("HXObjectFactory: the definition %s inherits from itself (%s%s); refused", name.c_str(), loop.c_str(),
              name.c_str());
        chain.clear();  // tells every definition of the chain that it loops
        return nullptr;
    }
    chain.push_back(name);
    const Dictionary* parent = nullptr;
    const Value& parentName = entry->objectForKey("Parent");
    if (parentName.isString()) {
        // The parent comes back complete, with its own ancestors merged in and already vetted, so
        // its bad values are logged under its own name and do not reach the child.
        parent = resolve(parentName.str(), chain);
        // Each level pushed its own name before the call, so an empty chain can only mean that the
        // loop branch cleared it. The return has to come before pop_back, which is undefined on an
        // empty vector.
        if (chain.empty()) return nullptr;  // a loop further up: nothing of it is cached
    }
    chain.pop_back();
    // An unknown parent counts as empty.
    Ptr<Dictionary> resolved =
        DefinitionVetting{definitionFileName_, name}.vettedDictionary(*subClassWithParent(entry, parent), "");
    // Stored after vetting, so each change is logged once per definition and not at every
    // creation. The map's reference is what keeps the returned pointer alive.
    cachedDefinitions_[name] = resolved;
    return resolved.get();
}

// Each call starts with an empty chain. A definition that loops is not cached, so asking for it
// again walks the chain and logs it again.
const Dictionary* HXObjectFactory::itemDefinitionWithName(const std::string& name) {
    std::vector<std::string> chain;
    return resolve(name, chain);
}

// An unknown name and a definition without "itemID" both give an empty string; use
// isDefinitionExistsWithName to tell them apart.
std::string HXObjectFactory::getItemIDForName(const std::string& name) {
    const Dictionary* def = itemDefinitionWithName(name);
    return def ? def->stringValueForKeyDefaultValue("itemID", "") : std::string();
}

// Zero means that the item has no limit of its own, not that none may be made; the check in
// canCreateNewObjectWithDictionaryInPosition relies on that.
unsigned HXObjectFactory::getMaxObjectsWithDictionary(const Dictionary* def) {
    if (!def) return 0;
    const auto maxObjects = static_cast<unsigned>(def->unsignedIntegerValueForKeyDefaultValue("maxObjects", 0));
    const auto fast = static_cast<unsigned>(def->unsignedIntegerValueForKeyDefaultValue("maxObjectsPerfClas4S", 0));
    // The device is asked only when the second limit is present. With 10 under "maxObjects" and 20
    // under the other key, a device of performance class 2 gets 10 and one of class 3 or higher
    // gets 20.
    if (fast == 0) return maxObjects;
    return QKDevice::currentDevice()->performanceClass() >= 3 ? fast : maxObjects;
}

unsigned HXObjectFactory::getMaxObjectsForName(const std::string& name) {
    return getMaxObjectsWithDictionary(itemDefinitionWithName(name));
}

std::string HXObjectFactory::getItemClassForName(const std::string& name) {
    const Dictionary* def = itemDefinitionWithName(name);
    return def ? def->stringValueForKeyDefaultValue("ClassName", "") : std::string();
}

// ---- deciding ------------------------------------------------------------------------------------

bool HXObjectFactory::canCreateNewObjectWithDictionaryInPosition(const Dictionary* def, const b2Vec2& position) {
    // Takes the null of an unknown or looping name as a refusal, so canCreateNewObjectInPosition
    // can pass its lookup straight in.
    if (!def) return false;
    if (def->boolValueForKeyDefaultValue("BringsGrumboToLife", false)) {
        NewGrumbo* grumbo = NewGrumbo::mainCharacter();
        // Such an item is allowed only while there is a main character and it is knocked out. The
        // refusal shows a help message, so this query has a visible effect and should not be
        // polled.
        if (!grumbo || !grumbo->isKnockedOut()) {
            HXMiniHelp::sharedHelp()->showMessage("AwakeGrumboHelp");
            return false;
        }
    }
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    const unsigned limit = getMaxObjectsWithDictionary(def);
    if (cache) {
        // An item with its own limit is checked against that limit under its "itemID"; a limit of
        // 0 falls back to the general check. Without a cache there is nothing to count, and the
        // decision rests on the spacing alone.
        const bool room = limit != 0 ? cache->canAddNewObjectOfTypeLimit(def->stringValueForKeyDefaultValue("itemID", ""), limit)
                                     : cache->canAddNewObject();
        if (!room) return false;
    }
    // The spacing comes last because it walks over live objects. It goes by "ClassName", so
    // different items built from one class keep their distance from each other too.
    return checkPositionAccessibilityForClassInPositionMinDistanse(
        def->stringValueForKeyDefaultValue("ClassName", ""), position,
        def->floatValueForKeyDefaultValue("minDistanceBetweenElements", 0));
}

bool HXObjectFactory::canCreateNewObjectInPosition(const std::string& name, const b2Vec2& position) {
    return canCreateNewObjectWithDictionaryInPosition(itemDefinitionWithName(name), position);
}

bool HXObjectFactory::checkPositionAccessibilityForClassInPositionMinDistanse(const std::string& className,
                                                                              const b2Vec2& position, float minDistance) {
    // Written as a negation so that NaN, like zero and negative distances, means no spacing rule.
    if (!(minDistance > 0)) return true;
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    if (!cache) return true;
    for (const auto& o : cache->getObjectsKindOfClass(className)) {
        // An object without a body has no position to measure and cannot block the place.
        if (!o->objBody()) continue;
        // Measured between body origins, not outlines, and the limit itself is allowed: a body at
        // (3, 4) is 5 m from (0, 0), which passes with a minimum of 5 and fails with 5.1.
        if ((o->objBody()->GetPosition() - position).Length() < minDistance) return false;
    }
    return true;
}

// Asks whether one more object fits beyond the places the caller has set aside, without looking at
// position or character state.
bool HXObjectFactory::canAddNewObjectWithReserved(const std::string& name, unsigned reserved) {
    const Dictionary* def = itemDefinitionWithName(name);
    if (!def) return false;
    // Objects of such items are not registered when they are created, so no count applies to them.
    if (!def->boolValueForKeyDefaultValue("usesGameObjectsCache", true)) return true;
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    if (!cache) return true;
    // The comparison is strict: if the cache answers 3, two reserved places pass and three do not.
    return cache->canAddNewObjectsOfTypeLimit(def->stringValueForKeyDefaultValue("itemID", ""),
                                              getMaxObjectsWithDictionary(def)) > reserved;
}

// ---- creating --------------------------------------------------------------------------------------

Ptr<HXGameObject> HXObjectFactory::createNewObjectInPositionWithCreationBlock(const std::string& name,
                                                                              const b2Vec2& position,
                                                                              const CreationBlock& block) {
    // All create methods end here and differ only in the block they pass. The block gets the class
    // name and the resolved definition, and returns an initialised object, or null if it could not
    // make one.
    const Dictionary* def = itemDefinitionWithName(name);
    if (!def) {
        QKLog("HXObjectFactory: no definition named %s", name.c_str());
        return nullptr;
    }
    const std::string className = def->stringValueForKeyDefaultValue("ClassName", "");
    const bool usesCache = def->boolValueForKeyDefaultValue("usesGameObjectsCache", true);
    const unsigned limit = getMaxObjectsWithDictionary(def);
    // Checked before the permission, so a definition with a wrong class is logged even when the
    // limits are full, and no help message appears for an item that could not be built anyway.
    if (!ClassRegistry::shared().isKindOf(className, "HXGameObject")) {
        QKLog("HXObjectFactory: %s names the class \"%s\", which is no game object class", name.c_str(), className.c_str());
        return nullptr;
    }
    // Asked before the block runs, so nothing is constructed for a refused request.
    if (!canCreateNewObjectWithDictionaryInPosition(def, position)) return nullptr;
    Ptr<HXGameObject> object = block ? block(className, def) : nullptr;
    // An empty block and a failed initialisation both end here, before the object is named or
    // registered.
    if (!object) return nullptr;
    // The name is set first, so the object already carries it when it enters the cache.
    object->setObjectDefinitionName(name);
    if (usesCache)
        if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache()) cache->addNewObjectWithLimit(object.get(), limit);
    return object;
}

namespace {
// A new, uninitialised instance of a game object class; null (logged) otherwise.
template <class Protocol>
std::pair<Ptr<HXGameObject>, Protocol*> makeInstance(const std::string& className) {
    Ptr<HXGameObject> object = createObjectOfClass<HXGameObject>(className);
    // The protocol is a separate interface, so the cast goes across the object and gives null if
    // the class does not implement it. The pointer refers into the same object and is valid only
    // as long as the Ptr beside it. When no object was made, both halves are null and nothing is
    // logged here.
    auto* protocol = dynamic_cast<Protocol*>(object.get());
    if (object && !protocol) {
        QKLog("HXObjectFactory: the class %s cannot be made from a definition", className.c_str());
        return {nullptr, nullptr};
    }
    return {object, protocol};
}
}  // namespace

Ptr<HXGameObject> HXObjectFactory::createNewObjectInPosition(const std::string& name, const b2Vec2& position) {
    // Capturing by reference is sound because the block runs before the call returns. The instance
    // is made first and initialised second; if the initialiser returns false, the only Ptr to it
    // is dropped.
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        auto [object, init] = makeInstance<HXGameObjectProtocolDefault>(cls);
        return init && init->initWithDictionaryPosition(def, position) ? object : nullptr;
    });
}

Ptr<HXGameObject> HXObjectFactory::createNewObjectInPositionWithUserData(const std::string& name, const b2Vec2& position,
                                                                         Object* userData) {
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        // Follows the same path as createNewObjectInPosition, with the extra argument passed
        // straight to the initialiser.
        auto [object, init] = makeInstance<HXGameObjectProtocolDefault>(cls);
        return init && init->initWithDictionaryPositionUserData(def, position, userData) ? object : nullptr;
    });
}

Ptr<HXGameObject> HXObjectFactory::createMissileObjectPositionVelocityAngleAngularVelocity(
    const std::string& name, const b2Vec2& position, const b2Vec2& velocity, float angle, float angularVelocity) {
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        // Does not use makeInstance, because a class without the missile protocol is no error here
        // and should not be logged; it gets the fallback below.
        Ptr<HXGameObject> object = createObjectOfClass<HXGameObject>(cls);
        if (auto* missile = dynamic_cast<HXMissileObjectProtocol*>(object.get()))
            return missile->initWithDictionaryPositionVelocityAngleAngularVelocity(def, position, velocity, angle,
                                                                                   angularVelocity)
                       ? object
                       : nullptr;
        auto* init = dynamic_cast<HXGameObjectProtocolDefault*>(object.get());
        // The return type is deduced, so each return of the block has to yield a Ptr; a bare
        // nullptr would not compile.
        if (!init || !init->initWithDictionaryPosition(def, position)) return Ptr<HXGameObject>();
        // The body is looked up only after initialisation succeeded. An object without one is
        // still returned, just without the motion.
        if (b2Body* body = object->objBody()) {
            body->SetLinearVelocity(velocity);
            body->SetAngularVelocity(angularVelocity);
        }
        return object;
    });
}

Ptr<HXGameObject> HXObjectFactory::createPistolObjectPositionTarget(const std::string& name, const b2Vec2& position,
                                                                    b2Body* target) {
    return createNewObjectInPositionWithCreationBlock(name, position, [&](const std::string& cls, const Dictionary* def) {
        // No fallback here: a class that does not implement the pistol protocol is logged and
        // refused, since no other initialiser takes the target.
        auto [object, init] = makeInstance<HXPistolObjectProtocol>(cls);
        return init && init->initWithStartPositionTargetAndInfo(position, target, def) ? object : nullptr;
    });
}
