// The mission manager and the mission factory: three current missions, replaced in their
// own slots when completed or skipped, stored with their progress; the beginner missions
// first, the recent history kept out, and the generated costume and background families.
#include <algorithm>
#include <map>
#include <set>

#include "ProgressionTestSupport.h"

namespace {
// The manager restores its missions from the defaults when it is made, so a test puts its mission
// file, beginner list and stored missions in place before makeManager(). Slots are then compared
// by mission key, or by object address where it matters that the very same mission stayed.
class MissionManager : public ProgressionTest {
protected:
    // Missions that nothing draws on its own: the beginner list is used up.
    void skipBeginners() { defaults()->setObjectForKey(A({}), HXMissionFactory::kBeginnerMissionsKey); }
    // No background family: the list is the file's alone.
    void noBackgrounds() { write("DecorMenu.plist", D({{"Fons", A({})}})); }
    // The stored form of a mission of that key, as a run before left it.
    static Value stored(const char* key, const char* message, const char* cls = "HXMission", double target = 0,
                        double current = 0) {
        Value d = D({{"MissionKey", key}, {"MissionClass", cls}, {"MessageName", message}, {"ExperienceType", "100"}});
        // A target of 0 leaves out both counts, as suits a plain mission; the current count is
        // written only together with a target.
        if (target > 0) {
            d.dictionary()->setObjectForKey(Value(target), "TargetCount");
            d.dictionary()->setObjectForKey(Value(current), "CurrentCount");
        }
        return d;
    }
};

TEST_F(MissionManager, ACompletionIsReplacedInItsOwnSlotAndOneCallTellsOfAll) {
    noBackgrounds();
    // Two missions for the two slots that will fall free. The history length is 0.6 of the number
    // of keys, rounded down, here 1, so the second draw cannot repeat the first.
    writeMissions(D({{"Fresh1", D({{"MessageName", "Z1"}, {"ExperienceType", "100"}})},
                     {"Fresh2", D({{"MessageName", "Z2"}, {"ExperienceType", "100"}})}}));
    skipBeginners();
    // "One" and "Three" listen to the same message, so a single post completes the first and last
    // slots and leaves the middle one alone.
    defaults()->setObjectForKey(A({stored("One", "A"), stored("Two", "B"), stored("Three", "A")}),
                                HXMissionManager::kMissionsKey);
    RecordingMissionsDelegate delegate;
    Ptr<HXMissionManager> m = makeManager(&delegate);
    ASSERT_EQ(keys(m.get()), (std::vector<std::string>{"One", "Two", "Three"}));
    // Holding the old list keeps the replaced missions alive, so their addresses can still be
    // compared below. It also shows that the manager does not change a list it has handed out.
    Ptr<Array> before = m->currentMissions();

    m->postMessageWithInfo("A", nullptr);

    ASSERT_EQ(delegate.completed.size(), 1u) << "one call for both completions";
    Array* done = delegate.completed[0].get();
    ASSERT_EQ(done->count(), 2u);
    // The completed missions are the same objects that stood in the slots, in slot order.
    EXPECT_EQ(done->at(0).object(), before->at(0).object());
    EXPECT_EQ(done->at(1).object(), before->at(2).object());
    Dictionary* info = delegate.infos[0].get();
    Array* old = info->arrayForKey(kHXMissionManagerDelegateInfoKeyOldMissions);
    Array* now = info->arrayForKey(kHXMissionManagerDelegateInfoKeyNewMissions);
    Array* added = info->arrayForKey(kHXMissionManagerDelegateInfoKeyAddedMissions);
    ASSERT_TRUE(old && now && added);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(old->at(i).object(), before->at(i).object()) << i;
    ASSERT_EQ(added->count(), 2u);
    // The added list has no gaps while the new list keeps the slots: added 0 goes to slot 0 and
    // added 1 to slot 2.
    EXPECT_EQ(now->at(0).object(), added->at(0).object());
    EXPECT_EQ(now->at(1).object(), before->at(1).object()) << "the second slot keeps its mission";
    EXPECT_EQ(now->at(2).object(), added->at(1).object());
    // Compared as a set because the draw is random and either mission may land in either slot.
    std::set<std::string> fresh = {keys(m.get())[0], keys(m.get())[2]};
    EXPECT_EQ(fresh, (std::set<std::string>{"Fresh1", "Fresh2"}));

    // Stored at once: the next run finds the replacements.
    Array* saved = defaults()->arrayForKey(HXMissionManager::kMissionsKey);
    // Read with no call to synchronize(): a replacement reaches the defaults as part of handling
    // the message.
    ASSERT_TRUE(saved && saved->count() == 3);
    EXPECT_EQ(saved->at(1).dictionary()->stringValueForKeyDefaultValue("MissionKey", ""), "Two");

    m->postMessageWithInfo("Nobody", nullptr);
    EXPECT_EQ(delegate.completed.size(), 1u) << "a message no mission hears changes nothing";
}

TEST_F(MissionManager, MissionsComeBackWithTheirProgressAfterARestart) {
    noBackgrounds();
    writeMissions(D({{"Hits", D({{"MissionClass", "HXMissionValue"}, {"MessageName", "Hit"}, {"TargetCount", 10},
                                 {"ExperienceType", "200"}, {"UserDescription", "Hit %.0f times"}})},
                     {"Other", D({{"MessageName", "Z"}, {"ExperienceType", "100"}})}}));
    // Two keys for three slots, so a key may stand in more than one slot. That is why the loop at
    // the end checks every value mission it finds instead of a fixed slot.
    defaults()->setObjectForKey(A({Value("Hits"), Value("Other")}), HXMissionFactory::kBeginnerMissionsKey);
    std::vector<std::string> first;
    {
        // The inner scope ends the first manager before the next run starts, so the second one has
        // only the stored form to restore from.
        Ptr<HXMissionManager> m = makeManager();
        first = keys(m.get());
        // A value of 3 and then a message without a value, which counts 1, give the 4 expected
        // after the restart.
        m->postMessageWithInfo("Hit", HXMissionInfoWithValue(3).get());
        m->postMessageWithInfo("Hit", nullptr);  // no value counts 1
        // The progress has to be written before this manager goes out of scope.
        m->synchronize();
    }
    nextRun();
    Ptr<HXMissionManager> m = makeManager();
    EXPECT_EQ(keys(m.get()), first);
    Ptr<Array> missions = m->currentMissions();
    for (const Value& v : *missions)
        if (auto* hits = v.objectAs<HXMissionValue>()) {
            EXPECT_FLOAT_EQ(hits->currentValue(), 4);
            EXPECT_FLOAT_EQ(hits->targetValue(), 10);
        }
}

TEST_F(MissionManager, ASkipReplacesTheMissionCountsAndPricesTheNext) {
    noBackgrounds();
    writeMissions(D({{"Fresh", D({{"MessageName", "Z"}, {"ExperienceType", "100"}})}}));
    skipBeginners();
    defaults()->setObjectForKey(A({stored("One", "A"), stored("Two", "B"), stored("Three", "C")}),
                                HXMissionManager::kMissionsKey);
    RecordingMissionsDelegate delegate;
    Ptr<HXMissionManager> m = makeManager(&delegate);
    // A complete, valid mission that stands in no slot: the skip must leave the slots and the
    // count as they were.
    Ptr<HXMission> stranger = HXMission::missionWithDictionary(stored("Four", "D").dictionary());
    m->skipMission(stranger.get());
    EXPECT_EQ(m->skipsCount(), 0u) << "a mission that is not current is not skipped";

    // The middle slot is used so that a replacement put at the front or the end would show in the
    // key order.
    m->skipMission(m->currentMissions()->at(1).object());
    EXPECT_EQ(keys(m.get()), (std::vector<std::string>{"One", "Fresh", "Three"}));
    EXPECT_EQ(m->skipsCount(), 1u);
    EXPECT_TRUE(delegate.completed.empty()) << "a skip awards nothing";
    EXPECT_EQ(defaults()->arrayForKey(HXMissionManager::kMissionsKey)->at(1).dictionary()->stringValueForKeyDefaultValue(
                  "MissionKey", ""),
              "Fresh");

    // The price is 1000 plus 500 for each skip made, up to 7000: 11 skips give 1000 + 5500 = 6500,
    // and 12 reach the limit exactly. At 30 the sum would be 16000, but the price stays at 7000.
    const std::pair<unsigned, unsigned> prices[] = {{0, 1000}, {1, 1500}, {11, 6500}, {12, 7000}, {30, 7000}};
    for (const auto& [skips, price] : prices) EXPECT_EQ(HXMissionManager::skipPriceForSkipsCount(skips), price) << skips;
}

TEST_F(MissionManager, AFreshStoreGivesTheBeginnersFirstInRandomOrder) {
    // Every beginner key but the generated "<BrumvelFon>_Sewer", and five more.
    Ptr<Dictionary> list = Dictionary::create();
    for (const std::string& k : HXMissionFactory::beginnerMissions())
        if (k != "<BrumvelFon>_Sewer") list->setObjectForKey(D({{"MessageName", Value(k)}, {"ExperienceType", "100"}}), k);
    // These five are ordinary missions; drawing one before the beginners run out would break the
    // set comparison below.
    for (const char* k : {"More1", "More2", "More3", "More4", "More5"})
        list->setObjectForKey(D({{"MessageName", k}, {"ExperienceType", "100"}}), k);
    writeMissions(Value(list));
    LogCapture log;
    Ptr<HXMissionManager> m = makeManager();
    // The first keys are those the manager took for its slots; the loop further down draws the
    // rest straight from the shared factory, which works through the same beginner list.
    std::vector<std::string> given = keys(m.get());
    for (const std::string& k : given)
        EXPECT_TRUE(std::count(HXMissionFactory::beginnerMissions().begin(), HXMissionFactory::beginnerMissions().end(), k))
            << k;
    while (given.size() < 47) given.push_back(HXMissionFactory::createNewMissionShared()->missionKey());
    std::set<std::string> beginners(HXMissionFactory::beginnerMissions().begin(), HXMissionFactory::beginnerMissions().end());
    // This key is on the beginner list but no mission can be made for it here, so it must not be
    // expected among the draws.
    beginners.erase("<BrumvelFon>_Sewer");
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()), beginners) << "each beginner once, before any other";
    EXPECT_NE(given[0] + given[1] + given[2], "KnokoutPostPhotoSpendSpin") << "drawn at random, not in list order";
    EXPECT_TRUE(log.contains("\"<BrumvelFon>_Sewer\" names no mission")) << "no background \"Sewer\" has landed";
    // The key that named no mission is gone from the list too. If it stayed, the beginner list
    // would never run empty.
    EXPECT_TRUE(defaults()->arrayForKey(HXMissionFactory::kBeginnerMissionsKey)->empty());
    // With the beginners used up, the factory goes over to the general list and still has a
    // mission to give.
    const std::string next = HXMissionFactory::createNewMissionShared()->missionKey();
    EXPECT_FALSE(next.empty());
}

TEST_F(MissionManager, RecentKeysAreNotGivenAgainWhileInTheHistory) {
    noBackgrounds();
    Ptr<Dictionary> list = Dictionary::create();
    // All ten missions are alike except for their keys, so nothing but the key can tell one draw
    // from another.
    for (int i = 0; i < 10; ++i)
        list->setObjectForKey(D({{"MessageName", "M"}, {"ExperienceType", "100"}}), "Key" + std::to_string(i));
    writeMissions(Value(list));
    skipBeginners();
    HXMissionFactory* f = HXMissionFactory::sharedMissionFactory();
    ASSERT_EQ(f->missionsList()->count(), 10u);
    EXPECT_EQ(f->historyLength(), 6u) << "10 keys × 0.6";
    std::vector<std::string> given;
    // Sixty draws from ten keys force many repeats, so the check below really meets keys that come
    // back once they have left the history.
    for (int i = 0; i < 60; ++i) given.push_back(f->createNewMission()->missionKey());
    for (size_t i = 0; i < given.size(); ++i)
        for (size_t back = 1; back <= 6 && back <= i; ++back)
            EXPECT_NE(given[i], given[i - back]) << "draw " << i << " repeats the one " << back << " before";
    // The stored history is trimmed to its length and does not grow with the 60 draws.
    EXPECT_EQ(defaults()->arrayForKey(HXMissionFactory::kMissionHistoryKey)->count(), 6u);

    // A history longer than the list keeps: only its newest keys count.
    std::vector<Value> longer;
    // Twenty entries name each of the ten keys twice, so a history taken whole would rule out
    // every key. Its newest six are Key4 to Key9, which leaves Key0 to Key3 to draw from.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 10; ++i) longer.push_back(Value("Key" + std::to_string(i)));
    defaults()->setObjectForKey(Value(Array::create(std::move(longer))), HXMissionFactory::kMissionHistoryKey);
    LogCapture log;
    Ptr<HXMission> m = f->createNewMission();
    ASSERT_TRUE(m) << "some key is left to give";
    EXPECT_TRUE(log.contains("the oldest are forgotten"));
    for (const char* recent : {"Key4", "Key5", "Key6", "Key7", "Key8", "Key9"}) EXPECT_NE(m->missionKey(), recent);
}

TEST_F(MissionManager, CostumesAndBackgroundsGiveKnockOutMissions) {
    // Three items are listed but only two give missions: "Scarf_Red" has another animation name
    // and is passed over.
    write("wardrobe.plist", D({{"WardrobeItems", A({Value("Pirate_Hat"), Value("Clown"), Value("Scarf_Red")})}}));
    write("allAvaliableWardrobe.plist",
          D({{"WardrobeItems", A({D({{"itemID", "Pirate_Hat"}, {"animationName", "CostumeAnimation"},
                             {"costumeElements", A({Value("PirateHat"), Value("PirateCoat")})}}),
                          D({{"itemID", "Clown"}, {"animationName", "CostumeAnimation"}}),
                          D({{"itemID", "Scarf_Red"}, {"animationName", "Other"}})})}}));
    // With an empty mission file, whatever the list holds has been generated from the wardrobe and
    // the backgrounds.
    writeMissions(D({}));
    HXMissionFactory* f = HXMissionFactory::sharedMissionFactory();
    Dictionary* list = f->missionsList();
    EXPECT_EQ(list->count(), 4u) << "two costumes, two backgrounds";
    // The key takes the part of the item id before "_", so "Pirate_Hat" gives "Pirate", which also
    // names the suit in the description.
    Dictionary* pirate = list->dictionaryForKey("<BrumvelSuit>_Pirate");
    ASSERT_TRUE(pirate);
    EXPECT_EQ(pirate->stringValueForKeyDefaultValue("UserDescription", ""), "Knock out Grumbo %.0f times in the Pirate suit");
    // The condition lists the two costume elements, not the id "Pirate_Hat", so the whole suit has
    // to be worn for a knock-out to count.
    Dictionary* condition = pirate->arrayForKey("Conditions")->at(0).dictionary();
    EXPECT_EQ(condition->stringValueForKeyDefaultValue("ConditionClass", ""), "HXConditionWardrobe");
    EXPECT_EQ(condition->arrayForKey("Wardrobe")->count(), 2u);
    EXPECT_TRUE(list->dictionaryForKey("<BrumvelSuit>_Clown")) << "an id without \"_\" is used whole";
    // The background's class name loses its "HXFon" prefix in the key, while the description and
    // the condition keep it whole: the "#" marks it as an item name, and FonClass is compared with
    // a class.
    Dictionary* box = list->dictionaryForKey("<BrumvelFon>_Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->stringValueForKeyDefaultValue("UserDescription", ""), "Knock out Grumbo %.0f times in the #HXFonBox");
    EXPECT_EQ(box->arrayForKey("Conditions")->at(0).dictionary()->stringValueForKeyDefaultValue("FonClass", ""), "HXFonBox");

    // The target of each award class: 2, 4 or 6 knock-outs for 100, 200 or 300.
    const std::map<std::string, float> targets = {{"100", 2}, {"200", 4}, {"300", 6}};
    std::set<std::string> seen;
    // The award class is drawn anew for each mission made from the same key. Forty draws give each
    // of the three values ample chance to turn up, and the target must fit the award every time.
    for (int i = 0; i < 40; ++i) {
        Ptr<HXMission> m = f->createNewMissionForKey("<BrumvelFon>_Wallpaper");
        auto* value = dynamic_cast<HXMissionValue*>(m.get());
        ASSERT_TRUE(value);
        seen.insert(m->experienceType());
        EXPECT_FLOAT_EQ(value->targetValue(), targets.at(m->experienceType()));
        // The stored form holds the award and target that were drawn, so a restored mission does
        // not draw them again.
        EXPECT_EQ(m->plistRepresentation()->stringValueForKeyDefaultValue("ExperienceType", ""), m->experienceType());
        EXPECT_FLOAT_EQ(m->plistRepresentation()->floatValueForKeyDefaultValue("TargetCount", 0), targets.at(m->experienceType()));
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MissionManager, BadListsAndStoresLoadWhatTheyCan) {
    // Apart from "Good", each entry differs in one respect. A target may be a number, a string
    // holding a number, or a dictionary keyed by award class; a word such as "many" is no target.
    // An unknown mission class drops the entry, while an unknown condition class leaves it in the
    // list.
    writeMissions(D({{"Good", D({{"MessageName", "G"}, {"ExperienceType", "100"}})},
                     {"UnknownClass", D({{"MissionClass", "HXMissionNoSuch"}, {"MessageName", "G"}})},
                     {"NoMessage", D({{"ExperienceType", "100"}})},
                     {"TargetWords", D({{"MissionClass", "HXMissionValue"}, {"MessageName", "G"}, {"TargetCount", "many"}})},
                     {"TargetStrings", D({{"MissionClass", "HXMissionValue"}, {"MessageName", "G"}, {"ExperienceType", "100"},
                                          {"TargetCount", "5"}})},
                     {"TargetByAward", D({{"MissionClass", "HXMissionValue"}, {"MessageName", "G"},
                                          {"TargetCount", D({{"200", "3"}})}})},
                     {"UnknownCondition", D({{"MessageName", "G"}, {"ExperienceType", "100"},
                                             {"Conditions", A({D({{"ConditionClass", "HXConditionNoSuch"}})})}})}}));
    // The capture is in place before the list is first asked for, because the complaints about bad
    // entries are logged while it loads.
    LogCapture log;
    Dictionary* list = HXMissionFactory::sharedMissionFactory()->missionsList();
    for (const char* k : {"Good", "TargetStrings", "TargetByAward", "UnknownCondition"}) EXPECT_TRUE(list->has(k)) << k;
    for (const char* k : {"UnknownClass", "NoMessage", "TargetWords"}) EXPECT_FALSE(list->has(k)) << k;
    EXPECT_TRUE(log.contains("\"UnknownClass\" names the unknown class \"HXMissionNoSuch\""));
    EXPECT_TRUE(log.contains("\"NoMessage\" has no \"MessageName\""));
    EXPECT_TRUE(log.contains("\"TargetWords\" has no \"TargetCount\""));

    Ptr<HXMission> fromStrings = HXMissionFactory::sharedMissionFactory()->createNewMissionForKey("TargetStrings");
    auto* strings = dynamic_cast<HXMissionValue*>(fromStrings.get());
    ASSERT_TRUE(strings);
    EXPECT_FLOAT_EQ(strings->targetValue(), 5);
    Ptr<HXMission> unknown = HXMissionFactory::sharedMissionFactory()->createNewMissionForKey("UnknownCondition");
    // The message matches and a plain mission needs just one, so only the unknown condition can
    // hold the completion back.
    unknown->postMessageWithInfo("G", nullptr);
    EXPECT_FALSE(unknown->isCompleted()) << "a condition of an unknown class never holds";
    EXPECT_TRUE(log.contains("condition class \"HXConditionNoSuch\" is unknown"));

    // A stored list of wrong types: what makes a mission comes back, the rest is new.
    skipBeginners();
    // The first two entries are not dictionaries and are dropped. The third moves up to the first
    // slot, and new missions fill the other two.
    defaults()->setObjectForKey(A({Value(5), Value("text"), D({{"MissionKey", "Good"}, {"MessageName", "G"}})}),
                                HXMissionManager::kMissionsKey);
    Ptr<HXMissionManager> m = makeManager();
    ASSERT_EQ(m->currentMissions()->count(), 3u);
    EXPECT_EQ(keys(m.get())[0], "Good");
    EXPECT_TRUE(log.contains("a stored mission makes no mission"));
    // A stored value that is not a list at all counts as nothing stored, and all three slots are
    // drawn new.
    defaults()->setObjectForKey(Value("no list"), HXMissionManager::kMissionsKey);
    EXPECT_EQ(makeManager()->currentMissions()->count(), 3u);
}

TEST_F(MissionManager, AnEmptyListGivesNoMissionAndTheSlotIsFilledLater) {
    noBackgrounds();
    writeMissions(D({}));
    skipBeginners();
    LogCapture log;
    Ptr<HXMissionManager> m = makeManager();
    // Empty slots are absent from the list rather than present as nulls, so callers must not rely
    // on a count of 3.
    EXPECT_EQ(m->currentMissions()->count(), 0u);
    EXPECT_TRUE(log.contains("a slot stays empty until the next message"));
    writeMissions(D({{"Late", D({{"MessageName", "L"}, {"ExperienceType", "100"}})}}));
    // No mission listens to "Anything"; the arrival of any message is what makes the manager try
    // to fill its empty slots. One key times 0.6 rounds down to a history of 0, so "Late" may be
    // drawn three times running.
    m->postMessageWithInfo("Anything", nullptr);
    EXPECT_EQ(keys(m.get()), (std::vector<std::string>{"Late", "Late", "Late"}))
        << "one key, a history of none: every slot gets it";
}

TEST_F(MissionManager, AReplacedTimeMissionStopsAgeingAtOnce) {
    noBackgrounds();
    writeMissions(D({{"Fresh", D({{"MessageName", "Z"}, {"ExperienceType", "100"}})}}));
    skipBeginners();
    // With a target of 2, the single message of value 2 below completes the mission well inside
    // its 10 s window.
    Value timed = stored("Spree", "Hit", "HXMissionTimeValue", 2);
    timed.dictionary()->setObjectForKey(Value(10), "Time");
    defaults()->setObjectForKey(A({timed, stored("Two", "B"), stored("Three", "C")}), HXMissionManager::kMissionsKey);
    Ptr<HXMissionManager> m = makeManager();
    // Only a weak reference is kept, and the list it came from is a temporary. A Ptr held here
    // would keep the mission alive and defeat the check at the end.
    WeakPtr<Object> spree(m->currentMissions()->at(0).object());
    m->postMessageWithInfo("Hit", HXMissionInfoWithValue(2).get());
    EXPECT_EQ(keys(m.get())[0], "Fresh");
    // The weak reference turns null only when the last owner is gone, so this fails if the
    // scheduler still holds the replaced mission and goes on updating it.
    EXPECT_FALSE(spree.get()) << "the scheduler lets go of it with the manager";
}

TEST_F(MissionManager, ADelayedMessageArrivesAfterItsDelay) {
    writeMissions(D({{"Cut", D({{"MessageName", "Laser_grumboCut"}, {"ExperienceType", "100"}})}}));
    // Beginners are drawn before the rest of the list, so this puts "Cut" in a slot whatever the
    // random draw gives the others.
    defaults()->setObjectForKey(A({Value("Cut")}), HXMissionFactory::kBeginnerMissionsKey);
    RecordingMissionsDelegate delegate;
    Ptr<HXMissionManager> m = makeManager(&delegate);
    m->postMessageWithInfoAndDelay("Laser_grumboCut", HXMissionInfoWithValue(1).get(), 0.2f);
    // At 0.1 s the 0.2 s delay has not passed and nothing may be delivered; the second tick brings
    // the total to 0.3 s and the message arrives once.
    tick(0.1f);
    EXPECT_TRUE(delegate.completed.empty());
    tick(0.2f);
    EXPECT_EQ(delegate.completed.size(), 1u);
}
}  // namespace
