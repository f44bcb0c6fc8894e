/*
 * Gathers mission dictionaries from the missions file, the costumes and the backgrounds into one
 * flat list by key, then draws missions from it. init has to run before a draw, since it sets both
 * the list and the history length worked out from its size. createNewMission takes keys from
 * createNewMissionKey and passes them to createNewMissionForKey until one yields a mission. The
 * beginner keys still to give and the recent history are kept in the user defaults, not in the
 * factory, so they outlive a purge.
 */
#include "economy/progression/HXMissionFactory.h"

#include <set>

#include "engine/QKFileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
// The static pointer starts null and is reached only through this function, so creating and
// purging work on the same slot.
Ptr<HXMissionFactory>& sharedFactory() {
    static Ptr<HXMissionFactory> factory;
    return factory;
}

// The shape both generated families share: knock-outs while one condition holds.
Ptr<Dictionary> knockOutMission(Ptr<Dictionary> condition, const std::string& description) {
    Ptr<Dictionary> targets = Dictionary::create();
    // The counts are strings, a form isTargetValue accepts. Each is stored under its award, and
    // createNewMissionForKey later settles on one pair.
    targets->setObjectForKey(Value("2"), "100");
    targets->setObjectForKey(Value("4"), "200");
    targets->setObjectForKey(Value("6"), "300");
    Ptr<Dictionary> m = Dictionary::create();
    m->setObjectForKey(Value("HXMissionValue"), "MissionClass");
    m->setObjectForKey(Value("KnockOut"), "MessageName");
    m->setObjectForKey(Value(targets), "TargetCount");
    m->setObjectForKey(Value(Array::create({Value(condition)})), "Conditions");
    m->setObjectForKey(Value(description), "UserDescription");
    return m;
}

// Entries that are not strings are dropped and a null array gives an empty list, so a damaged
// history cannot stop a draw.
std::vector<std::string> stringsOf(const Ptr<Array>& a) {
    std::vector<std::string> out;
    if (a)
        for (const Value& v : *a)
            if (v.isString()) out.push_back(v.str());
    return out;
}
}  // namespace

HXMissionFactory* HXMissionFactory::sharedMissionFactory() {
    Ptr<HXMissionFactory>& f = sharedFactory();
    // After a purge this builds a new factory, which runs init and so gathers the list again.
    if (!f) {
        f = make<HXMissionFactory>();
        f->init();
    }
    return f.get();
}

// Drops the factory's own reference; a raw pointer got earlier from sharedMissionFactory must not
// be used after this unless its holder kept a reference.
void HXMissionFactory::purgeSharedMissionFactory() { sharedFactory() = nullptr; }

const std::vector<std::string>& HXMissionFactory::beginnerMissions() {
    // These must match keys of the mission list. "<BrumvelFon>_Sewer", for example, is the key
    // brumvelFonMissions makes for a background whose name is "Sewer".
    static const std::vector<std::string> keys = {
        "Knokout", "PostPhoto", "SpendSpin", "WinCard", "TrashUsed", "AddToFavorites", "PhotoChange",
        "CollectDailyBonus", "SetFireGrumbo", "SnuffOutGrumbo", "FreezeGrumbo", "BreakFrozenGrumbo", "PoisonGrumbo",
        "FeedGrumbo", "CutGrumbo", "StickGrumbo", "ResurrectGrumbo", "<BrumvelFon>_Sewer", "Beretta", "Coonan", "AK47",
        "Mace", "ShurikenMoney", "Sword", "Grenade", "Mine", "C4Icon", "Wrench", "DiscoBall", "Balalaika", "ApplePie",
        "PeaSoup", "Shampoo", "Baseball", "Dart", "Toaster", "Wasps", "Shark", "BallLightning", "Broomstick",
        "JackOLantern", "MapTack", "SuperGlue", "5GalBottle", "FestivePin", "StarsAndStripes", "Stocking",
        "FireworksGame"};
    return keys;
}

bool HXMissionFactory::init() {
    Ptr<Dictionary> list = Dictionary::create();
    Ptr<Dictionary> file = QKFileCache::dictionaryWithFileShared(kMissionsFile);
    if (!file) QKLogLine(std::string("missions: ") + kMissionsFile + " is missing or no dictionary; no mission of the file");
    if (file)
        for (const auto& [category, missions] : *file) {
            Dictionary* group = missions.dictionary();
            if (!group) {
                QKLogLine("missions: category \"" + category + "\" of " + kMissionsFile + " is no dictionary");
                continue;
            }
            // The category is not part of the key, so a key found in two categories keeps the
            // mission read last.
            for (const auto& [key, mission] : *group)
                if (HXMission::isMissionDictionaryValid(mission.dictionary(), key))
                    list->setObjectForKey(mission, key);
        }
    // The generated missions go in after the file's, so on an equal key the generated one wins.
    for (const Ptr<Dictionary>& family : {brumvelSuitMissions(), brumvelFonMissions()})
        for (const auto& [key, mission] : *family) list->setObjectForKey(mission, key);
    missionsList_ = list;
    // Taken from the finished list and rounded down: 7 missions give 4.2, so 4 recent keys are
    // held back and at least 3 remain to draw from.
    historyLength_ = static_cast<size_t>(static_cast<float>(list->count()) * 0.6f);
    return true;
}

Ptr<Dictionary> HXMissionFactory::brumvelSuitMissions() const {
    Ptr<Dictionary> out = Dictionary::create();
    Ptr<Array> items = HXWardrobeLoader::wardrobeItemsForCurrentVersion();
    if (!items) return out;
    for (const Value& v : *items) {
        Dictionary* item = v.dictionary();
        if (!item || item->stringValueForKeyDefaultValue("animationName", "") != "CostumeAnimation") continue;
        const std::string id = item->stringValueForKeyDefaultValue("itemID", "");
        // "Pirate_Suit" gives "Pirate", and an id without "_" is used whole. The name goes into
        // both the description and the key.
        const std::string name = id.substr(0, id.find('_'));
        Ptr<Dictionary> condition = Dictionary::create();
        condition->setObjectForKey(Value("HXConditionWardrobe"), "ConditionClass");
        Array* elements = item->arrayForKey("costumeElements");
        // The copy keeps the condition's list apart from the wardrobe catalogue; a costume without
        // elements gets an empty list.
        condition->setObjectForKey(Value(elements ? Ptr<Array>(Value(elements).deepCopy().array()) : Array::create()),
                                   "Wardrobe");
        out->setObjectForKey(Value(knockOutMission(condition, "Knock out Grumbo %.0f times in the " + name + " suit")),
                             std::string(kSuitPrefix) + "_" + name);
    }
    return out;
}

Ptr<Dictionary> HXMissionFactory::brumvelFonMissions() const {
    Ptr<Dictionary> out = Dictionary::create();
    Ptr<Dictionary> decor = QKFileCache::dictionaryWithFileShared("DecorMenu.plist");
    Array* fons = decor ? decor->arrayForKey("Fons") : nullptr;
    if (!fons) return out;
    for (const Value& v : *fons) {
        Dictionary* fon = v.dictionary();
        if (!fon) continue;
        const std::string id = fon->stringValueForKeyDefaultValue("itemID", "");
        Ptr<Dictionary> condition = Dictionary::create();
        condition->setObjectForKey(Value("HXConditionFon"), "ConditionClass");
        condition->setObjectForKey(Value(id), "FonClass");
        // The "#" before the id marks a word that prepareMissionDescription replaces with the
        // item's player-facing name. The "%.0f" stays in the text until the target is known.
        out->setObjectForKey(Value(knockOutMission(condition, "Knock out Grumbo %.0f times in the #" + id)),
                             std::string(kFonPrefix) + "_" + fon->stringValueForKeyDefaultValue("name", ""));
    }
    return out;
}

std::string HXMissionFactory::createNewMissionKey() {
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    // Only a value that was never stored starts the beginner list. Once all are given an empty
    // array remains, which is not null, so they are not dealt again.
    if (defaults->objectForKey(kBeginnerMissionsKey).isNull()) {
        std::vector<Value> all;
        for (const std::string& k : beginnerMissions()) all.push_back(Value(k));
        defaults->setObjectForKey(Value(Array::create(std::move(all))), kBeginnerMissionsKey);
    }
    Ptr<Array> left = defaults->arrayForKey(kBeginnerMissionsKey);
    if (!left) left = Array::create();  // a stored value of another kind was reset (logged)
    if (!left->empty()) {
        const Value picked = left->randomObject();
        // Works on a copy, so the stored array is not edited in place; the shortened one replaces
        // it on the next line.
        Ptr<Array> rest = Ptr<Array>(Value(left.get()).deepCopy().array());
        rest->remove(picked);
        defaults->setObjectForKey(Value(rest), kBeginnerMissionsKey);
        return picked.asString();
    }
    std::vector<Value> keys;
    for (const std::string& k : missionsList_->allKeys()) keys.push_back(Value(k));
    // An empty list is expected to come out as an empty key, which createNewMission takes as the
    // sign to stop.
    return Array::create(std::move(keys))->randomObject().asString();
}

Ptr<HXMission> HXMissionFactory::createNewMission() {
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    std::vector<std::string> history = stringsOf(defaults->arrayForKey(kMissionHistoryKey));
    if (history.size() > historyLength_) {
        // Kept from a longer list (or damaged): only the newest keys count as recent, so that
        // some key is always left to give.
        QKLogLine("missions: the mission history holds " + std::to_string(history.size()) + " keys, more than the " +
                  std::to_string(historyLength_) + " kept; the oldest are forgotten");
        // With 60 keys kept and 75 stored, the first 15 go; new keys are appended, so the front is
        // the oldest.
        history.erase(history.begin(), history.end() - static_cast<long>(historyLength_));
    }
    const std::set<std::string> recent(history.begin(), history.end());
    // Draws until a key that was not given lately makes a mission; keys that name no mission
    // are used up (logged). The history never holds the whole list, so a draw ends.
    Ptr<HXMission> mission;
    std::string key;
    // The cap bounds the loop even if no drawn key ever makes a mission.
    for (int draw = 0; draw < 100000 && !mission; ++draw) {
        key = createNewMissionKey();
        if (key.empty()) break;  // the beginners are given and the list is empty
        // A beginner key skipped here is already gone from the stored beginner list, so it will
        // not come up again as a beginner.
        if (recent.count(key)) continue;
        mission = createNewMissionForKey(key);
    }
    if (!mission) {
        QKLogLine("missions: no mission to give");
        return nullptr;
    }
    // Only the key that made a mission enters the history; then the oldest leave until the length
    // fits. With a list of one mission the length is 0, so even this key is dropped and can be
    // given again.
    history.push_back(key);
    while (history.size() > historyLength_ && !history.empty()) history.erase(history.begin());
    std::vector<Value> stored;
    for (const std::string& k : history) stored.push_back(Value(k));
    defaults->setObjectForKey(Value(Array::create(std::move(stored))), kMissionHistoryKey);
    // Also covers the shortened beginner list, which createNewMissionKey sets without
    // synchronizing.
    defaults->synchronize();
    return mission;
}

Ptr<HXMission> HXMissionFactory::createNewMissionForKey(const std::string& key) {
    Dictionary* mission = missionsList_->dictionaryForKey(key);
    if (!mission) {
        QKLogLine("missions: the key \"" + key + "\" names no mission; it is used up");
        return nullptr;
    }
    // The copy takes the key and the settled target, while the shared list keeps its full choice
    // of awards for the next time this key is drawn.
    Ptr<Dictionary> d = Ptr<Dictionary>(Value(mission).deepCopy().dictionary());
    d->setObjectForKey(Value(key), HXMission::kMissionKeyKey);
    if (Dictionary* byAward = d->dictionaryForKey("TargetCount")) {
        std::vector<Value> awards;
        for (const auto& [award, target] : *byAward)
            if (HXMission::isTargetValue(target)) awards.push_back(Value(award));
        // For targets "100": "2", "200": "4" and "300": "6", drawing "200" leaves TargetCount "4"
        // and ExperienceType "200".
        const Value award = Array::create(std::move(awards))->randomObject();
        if (award.isString()) {
            // Read before TargetCount is overwritten, because byAward points into the very value
            // that the next line replaces.
            const Value target = byAward->objectForKey(award.str());
            d->setObjectForKey(target, "TargetCount");
            d->setObjectForKey(award, "ExperienceType");
        }
    }
    return HXMission::missionWithDictionary(d.get());
}
