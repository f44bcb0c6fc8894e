// The mission conditions: those that remember what they heard (message, set, time, type,
// category, backgrounds) and those that read the game's state now (blood, background,
// costume, objects on the stage), each on a small fixture.
#include "ProgressionTestSupport.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXBloodSwitcher.h"
#include "economy/progression/HXMissionCondition.h"
#include "items/creatures/HXBitingObject.h"
#include "packs/holidays/HXAntlers.h"
#include "packs/holidays/HXBuzzsawAuto.h"
#include "packs/independence/HXAirBalloon.h"
#include "packs/independence/HXSmokeBomb.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
// Conditions are built from dictionaries, so the ConditionClass string picks the class under test.
// The remembering ones are driven through hears(). The others are read with isSatisfied() alone,
// after the blood switcher or wardrobe loader they look at has been changed.
class Conditions : public ProgressionTest {
protected:
    static Ptr<HXMissionCondition> condition(const Value& d) {
        return HXMissionCondition::missionConditionWithDictionary(d.dictionary());
    }
    // The message is posted before the state is read, so the result already includes it. Each call
    // also moves the condition on, so the order of the calls in a test is part of what it checks.
    static bool hears(HXMissionCondition* c, const char* name, Dictionary* info = nullptr) {
        c->postMessageWithInfo(name, info);
        return c->isSatisfied();
    }
};

TEST_F(Conditions, TheRememberingOnesFollowTheMessagesHeard) {
    Ptr<HXMissionCondition> base = condition(D({{"ConditionClass", "HXMissionCondition"}, {"MessageName", "A"}}));
    EXPECT_FALSE(hears(base.get(), "B"));
    EXPECT_TRUE(hears(base.get(), "A"));
    EXPECT_TRUE(hears(base.get(), "B")) << "once heard it stays";

    // Trace: "A" is collected, "Mine_X_Added" empties the collection, "B" then stands alone, and
    // the last "A" completes the pair. Had the denied message not cleared the first "A", the first
    // "B" would already satisfy the set.
    Ptr<HXMissionCondition> set = condition(
        D({{"ConditionClass", "HXConditionSet"}, {"RequiredMessages", A({Value("A"), Value("B")})}, {"DeniedMessages", A({Value("X")})}}));
    EXPECT_FALSE(hears(set.get(), "A"));
    EXPECT_FALSE(hears(set.get(), "Mine_X_Added")) << "a message containing a denied one starts over";
    EXPECT_FALSE(hears(set.get(), "B"));
    // A repeated "B" must not count as the second of the two required messages.
    EXPECT_FALSE(hears(set.get(), "B"));
    EXPECT_TRUE(hears(set.get(), "A")) << "A and B again, in any order";

    Ptr<HXMissionCondition> type = condition(D({{"ConditionClass", "HXConditionMessageType"}, {"MessageType", "_Money"}}));
    EXPECT_TRUE(hears(type.get(), "Mace_Money"));
    // This message contains "_Money" and still fails, so containing the type is not enough. It
    // also shows that the match just before is not kept, unlike in the base condition.
    EXPECT_FALSE(hears(type.get(), "Mace_Money_Added")) << "it describes the message being counted";

    // The category is found through the item named in the message, whatever follows the name:
    // "_Added" and "_Money" both work. "KnockOut" names no item and so belongs to no category.
    Ptr<HXMissionCondition> category = condition(
        D({{"ConditionClass", "HXConditionMessageCategory"}, {"Category", A({Value("Explosives"), Value("Blades")})}}));
    EXPECT_TRUE(hears(category.get(), "Mine_Added"));
    EXPECT_TRUE(hears(category.get(), "Buzzsaw_Money"));
    EXPECT_FALSE(hears(category.get(), "Pistol_Money"));
    EXPECT_FALSE(hears(category.get(), "KnockOut"));
    // Category may also be a single string, which acts as a list of one.
    Ptr<HXMissionCondition> one = condition(D({{"ConditionClass", "HXConditionMessageCategory"}, {"Category", "Firearms"}}));
    EXPECT_TRUE(hears(one.get(), "Barrett_Select"));

    Ptr<HXMissionCondition> fons = condition(D({{"ConditionClass", "HXConditionAllFons"}, {"MessageName", "NewFon"}}));
    Ptr<Dictionary> box = D({{"itemID", "HXFonBox"}}).dictionary();
    Ptr<Dictionary> wallpaper = D({{"itemID", "HXFonWallpaper"}}).dictionary();
    EXPECT_FALSE(hears(fons.get(), "NewFon", box.get()));
    // The wallpaper is the last background needed, so this would complete the condition if the
    // message name were ignored.
    EXPECT_FALSE(hears(fons.get(), "Other", wallpaper.get()));
    EXPECT_TRUE(hears(fons.get(), "NewFon", wallpaper.get())) << "every background of the menu chosen";
}

TEST_F(Conditions, TheTimeOneHoldsWhileTheGapsSumUpToItsTime) {
    Ptr<HXMissionCondition> time = condition(D({{"ConditionClass", "HXConditionTime"}, {"Time", 5}}));
    std::vector<bool> held;
    double last = 0;
    // The gaps are 2, 2, 3 and 1 s, so the sums run 0, 2, 4, 7. The fourth message fails on the
    // sum although no single gap is over 5 s; the fifth holds because the count has started over.
    for (double at : {0.0, 2.0, 4.0, 7.0, 8.0}) {
        // The clock takes a step, not a point in time, hence the difference from the previous
        // entry.
        clock_->advance(at - last);
        last = at;
        held.push_back(hears(time.get(), "Hit"));
    }
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false, true})) << "7 s summed fails and starts the count over";
}

TEST_F(Conditions, AnUnknownClassNeverHolds) {
    LogCapture log;
    // The message name matches the one posted below, so falling back to the base condition would
    // show up as a satisfied one. The factory still returns an object here, since hears() calls it
    // without a null check.
    Ptr<HXMissionCondition> c = condition(D({{"ConditionClass", "HXConditionWeather"}, {"MessageName", "A"}}));
    EXPECT_FALSE(hears(c.get(), "A"));
    EXPECT_TRUE(log.contains("condition class \"HXConditionWeather\" is unknown"));
    EXPECT_FALSE(hears(condition(D({{"MessageName", "A"}})).get(), "A")) << "no class at all";
}

TEST_F(Conditions, BloodBackgroundAndCostumeAreReadNow) {
    Ptr<HXMissionCondition> blood = condition(D({{"ConditionClass", "HXConditionBloodType"},
                                                 {"RequiredBloodTypes", A({Value("kBloodTypeGreen"), Value("kBloodTypeBlack")})}}));
    std::vector<bool> held;
    for (tBloodType t : {kBloodTypeRed, kBloodTypeGreen, kBloodTypeHippy, kBloodTypeBlack, kBloodTypeMechanic}) {
        // No message is posted in this loop: the answer must follow the switcher at once,
        // including back to false when the blood changes again.
        HXBloodSwitcher::sharedBloodSwitcher()->applyBlood(t);
        held.push_back(blood->isSatisfied());
    }
    HXBloodSwitcher::sharedBloodSwitcher()->applyBlood(kBloodTypeRed);
    EXPECT_EQ(held, (std::vector<bool>{false, true, false, true, false}));

    write("allAvaliableWardrobe.plist", D({{"WardrobeItems", A({D({{"itemID", "PirateHat"}}), D({{"itemID", "PirateCoat"}}),
                                                                D({{"itemID", "Boots"}})})}}));
    write("wardrobe.plist", D({{"WardrobeItems", A({Value("PirateHat"), Value("PirateCoat"), Value("Boots")})}}));
    // The purge comes after both files are written and before sharedLoader() is used again, so the
    // loader starts from these lists and not from ones it read earlier.
    HXWardrobeLoader::purgeLoader();
    defaults()->setObjectForKey(A({Value("PirateHat"), Value("PirateCoat"), Value("Boots")}), HXWardrobeLoader::kCurrentWardrobeKey);
    HXWardrobeLoader::sharedLoader()->addWardrobeToGrumbo();  // as the game scene dresses the doll
    // "Wardrobe" wants every listed item worn, "AnyWardrobe" at least one; "Crown" is the item
    // that is not worn. With no list at all, the first holds because nothing is missing and the
    // second fails because nothing can match.
    const std::pair<Value, bool> wardrobes[] = {
        {D({{"ConditionClass", "HXConditionWardrobe"}, {"Wardrobe", A({Value("PirateHat"), Value("PirateCoat")})}}), true},
        {D({{"ConditionClass", "HXConditionWardrobe"}, {"Wardrobe", A({Value("PirateHat"), Value("Crown")})}}), false},
        {D({{"ConditionClass", "HXConditionWardrobe"}}), true},
        {D({{"ConditionClass", "HXConditionAnyWardrobe"}, {"AnyWardrobe", A({Value("Crown"), Value("Boots")})}}), true},
        {D({{"ConditionClass", "HXConditionAnyWardrobe"}, {"AnyWardrobe", A({Value("Crown")})}}), false},
        {D({{"ConditionClass", "HXConditionAnyWardrobe"}}), false},
    };
    for (const auto& [d, holds] : wardrobes) EXPECT_EQ(condition(d)->isSatisfied(), holds) << jsonFromValue(d).dump();
    HXWardrobeLoader::purgeLoader();

    EXPECT_FALSE(condition(D({{"ConditionClass", "HXConditionFon"}, {"FonClass", "HXFonBox"}}))->isSatisfied())
        << "no background is shown";
}
}  // namespace
