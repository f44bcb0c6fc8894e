// The wardrobe's rules as the player meets them by tapping cells of the shipped catalogue:
// which worn pieces a new one displaces (by category and by id) and which it leaves on, a
// second choice that cuts the first one's animation, the sounds of a tap, the head bump a
// head piece allows or not, what a tap counts, the stored list read at start, and pieces
// whose pictures do not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tests/wardrobe/WardrobeTestSupport.h"
#include "ui/HXMenuItemCell.h"
#include "wardrobe/HXWardrobeAnimationNode.h"
#include "wardrobe/HXWardrobeLoader.h"
#include "wardrobe/HXWardrobeMenu.h"

namespace {
std::vector<std::string> wardrobeRulesSorted(const Array* a) {
    std::vector<std::string> out;
    if (a)
        for (const Value& v : *a) out.push_back(v.asString());
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> wardrobeRulesSortedCopy(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A piece of a fixture catalogue: its id, kind ("" for the standard one) and its parts' pictures.
Ptr<Dictionary> wardrobeRulesPiece(const std::string& id, const std::string& kind,
                                   const std::vector<std::pair<std::string, std::string>>& parts) {
    auto d = Dictionary::create();
    d->setObjectForKey(Value(id), "itemID");
    auto bodyPart = Dictionary::create();
    for (const auto& [k, v] : parts) bodyPart->setObjectForKey(Value(v), k);
    d->setObjectForKey(Value(bodyPart), "BodyPart");
    d->setObjectForKey(Value(1), "zOrder");
    if (!kind.empty()) d->setObjectForKey(Value(kind), "animationName");
    d->setObjectForKey(Value(true), "avaliableInMenu");
    return d;
}
}  // namespace

struct WardrobeRulesTest : WardrobeStageTest {
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-5f; t += kDt) {
            clock->advance(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    // A tap on the piece's cell, the piece bought.
    void tap(const std::string& id) {
        Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(def(id), Value(0u));
        ASSERT_TRUE(cell) << id;
        cell->setIsItemLocked(false);
        EXPECT_TRUE(loader->loadWardrobeItemForCell(cell.get()));
    }
    std::vector<std::string> worn() { return wardrobeRulesSorted(loader->currentWardrobe().get()); }
    std::vector<std::string> stored() {
        return wardrobeRulesSorted(
            UserDefaults::standardUserDefaults()->arrayForKey(HXWardrobeLoader::kCurrentWardrobeKey).get());
    }
    // The pieces whose undress animations run now.
    std::vector<std::string> goingOff() {
        std::vector<std::string> out;
        for (const Ptr<HXWardrobeAnimationNode>& n : loader->animationNodes())
            if (n->kind() == HXWardrobeLoader::kUndressKind && n->itemDef())
                out.push_back(n->itemDef()->stringValueForKeyDefaultValue("itemID", ""));
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
};

// Every dress animation of the shipped catalogue is over within 0.45 s of its tap.
constexpr float kWardrobeRulesDressed = 0.45f;

TEST_F(WardrobeRulesTest, ANewPieceDisplacesTheWornPiecesItsCategoryOrItsListNamesAndNoOthers) {
    struct Case {
        const char* wornFirst;
        const char* tapped;
        std::vector<std::string> displaced;  // taken off at the tap, sorted
    } cases[] = {
        {"CapRed", "CowboyHat", {"CapRed"}},       // hats displace hats
        {"CapRed", "HockeyMask", {"CapRed"}},      // a full mask displaces hats
        {"HockeyMask", "CapRed", {"HockeyMask"}},  // and hats a full mask
        {"Bandana", "HockeyMask", {"Bandana"}},    // a full mask displaces bottom masks
        {"HockeyMask", "Bandana", {"HockeyMask"}}, // a bandana names the hockey mask
        {"CapRed", "Bandana", {}},                 // a bandana sits under a cap
        {"Bandana", "CapRed", {}},
        {"Gloves", "StripedShirt", {}},
        {"StripedShirt", "Sneakers", {}},
        {"Sneakers", "Gloves", {}},
        {"Gloves", "Gloves", {"Gloves"}},          // a worn piece tapped again comes off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wornFirst) + " then " + c.tapped);
        loader->clearWardrobeWithSaving(true);
        tap(c.wornFirst);
        run(kWardrobeRulesDressed);
        ASSERT_EQ(worn(), (std::vector<std::string>{c.wornFirst}));
        ASSERT_TRUE(loader->animationNodes().empty());

        tap(c.tapped);
        EXPECT_EQ(goingOff(), c.displaced) << "the displaced pieces shrink away";
        std::vector<std::string> stays = {c.wornFirst};
        if (!c.displaced.empty()) stays.clear();
        EXPECT_EQ(worn(), stays) << "displaced pieces are off at once";

        run(kWardrobeRulesDressed);
        std::vector<std::string> after = stays;
        if (std::string(c.tapped) != c.wornFirst) after.push_back(c.tapped);
        std::sort(after.begin(), after.end());
        EXPECT_EQ(worn(), after) << "the new piece goes on when its animation ends";
        EXPECT_EQ(stored(), after);
        EXPECT_TRUE(loader->animationNodes().empty());
    }
}

TEST_F(WardrobeRulesTest, ASecondChoiceCutsTheFirstOnesAnimationOnlyWhenTheyCannotBeWornTogether) {
    struct Case {
        const char* first;
        const char* second;
        bool cut;
    } cases[] = {
        {"CapRed", "CowboyHat", true},    // the same category
        {"CapRed", "HockeyMask", true},   // a full mask stops hats
        {"Bandana", "HockeyMask", true},  // by category and by its list
        {"HockeyMask", "Bandana", true},  // by the bandana's list only
        {"CapRed", "Bandana", false},
        {"Gloves", "Sneakers", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second);
        loader->clearWardrobeWithSaving(true);
        tap(c.first);
        run(0.05f);
        tap(c.second);
        bool firstWentOn = false;
        for (float t = 0; t < kWardrobeRulesDressed; t += kDt) {
            run(kDt);
            const std::vector<std::string> now = worn();
            firstWentOn = firstWentOn || std::find(now.begin(), now.end(), c.first) != now.end();
        }
        EXPECT_EQ(firstWentOn, !c.cut) << (c.cut ? "a cut piece never goes on" : "both go on");
        std::vector<std::string> after = {c.second};
        if (!c.cut) after.push_back(c.first);
        std::sort(after.begin(), after.end());
        EXPECT_EQ(worn(), after);
    }
}

TEST_F(WardrobeRulesTest, ATapClicksAtOnceAndThePiecesOwnSoundFollowsATenthLater) {
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    struct Case {
        const char* id;
        const char* sound;
    } cases[] = {{"CapRed", "wardrobe_cap.wav"},     {"StripedShirt", "wardrobe_shirt.wav"},
                 {"Sneakers", "wardrobe_shoes.wav"}, {"Gloves", "wardrobe_gloves.wav"},
                 {"HockeyMask", "wardrobe_mask.wav"}, {"PirateCostume", "wardrobe_costume.wav"}};
    // The game runs silent here: a sound stays on record until the player's next update, which
    // is held while the frames run.
    QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(audio);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        loader->clearWardrobeWithSaving(true);
        run(0.5f);
        audio->update(0);  // forgets the sounds played so far
        tap(c.id);
        EXPECT_TRUE(audio->singleSoundRecord("button.wav")) << "the click at once";
        float heard = -1;
        for (int frame = 0; frame <= 30 && heard < 0; ++frame) {
            if (audio->singleSoundRecord(c.sound)) heard = static_cast<float>(frame) * kDt;
            run(kDt);
        }
        EXPECT_NEAR(heard, 0.1f, 1.5f * kDt) << "the piece's sound a tenth after the tap";
    }
    QKScheduler::sharedScheduler()->scheduleUpdateForTargetPriorityPaused(audio, 0, false);
}

TEST_F(WardrobeRulesTest, TheStoredListIsReadOnlyWhenThereIsOne) {
    loader->addWardrobeItemRedraw(def("Gloves"), true);
    UserDefaults::standardUserDefaults()->removeObjectForKey(HXWardrobeLoader::kCurrentWardrobeKey);
    {
        LogCapture log;
        loader->addWardrobeToGrumbo();
        EXPECT_EQ(worn(), (std::vector<std::string>{"Gloves"})) << "nothing stored: the doll is left as he is";
        EXPECT_FALSE(log.contains("wardrobe")) << log.text();
    }
    // Something stored that is no list undresses him, with a log line.
    UserDefaults::standardUserDefaults()->setObjectForKey(Value("Gloves"), HXWardrobeLoader::kCurrentWardrobeKey);
    LogCapture log;
    loader->addWardrobeToGrumbo();
    EXPECT_TRUE(worn().empty());
    EXPECT_TRUE(log.contains("no list of ids")) << log.text();
}

TEST_F(WardrobeRulesTest, APieceWhosePictureDoesNotLoadSkipsThatPartOnAndOff) {
    struct Case {
        const char* id;
        const char* kind;
        std::vector<std::pair<std::string, std::string>> parts;
        std::vector<std::string> animated;  // the parts that animate when it is tapped
    } cases[] = {
        {"GhostCap", "CapAnimation", {{"Head", "NoSuchCap.png"}}, {}},
        {"GhostBandana", "BottomMaskAnimation", {{"Head", "NoSuchBandana.png"}}, {}},
        {"GhostMask", "FullMaskAnimation", {{"Head", "NoSuchMask.png"}}, {}},
        {"HalfSneakers", "SneakersAnimation",
         {{"LeftLeg", "NoSuchShoe.png"}, {"RightLeg", "Wardrobe_Sneakers_RightLeg.png"}}, {"RightLeg"}},
        {"HalfGloves", "", {{"LeftArm", "NoSuchGlove.png"}, {"RightArm", "Wardrobe_Gloves_RightArm.png"}}, {"RightArm"}},
    };
    auto catalogue = Array::create();
    std::vector<Ptr<Dictionary>> pieces;
    for (const Case& c : cases) {
        pieces.push_back(wardrobeRulesPiece(c.id, c.kind, c.parts));
        catalogue->add(Value(pieces.back()));
    }
    loader->setWardrobeItems(catalogue.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        loader->clearWardrobeWithSaving(true);
        tap(c.id);
        std::vector<std::string> parts;
        for (const Ptr<HXWardrobeAnimationNode>& n : loader->animationNodes()) parts.push_back(n->partKey());
        EXPECT_EQ(parts, c.animated);
        run(kWardrobeRulesDressed);
        EXPECT_TRUE(loader->animationNodes().empty());
        if (c.animated.empty()) {
            EXPECT_TRUE(worn().empty()) << "nothing to show: the piece stays off";
            continue;
        }
        EXPECT_EQ(worn(), (std::vector<std::string>{c.id}));
        // Taken off again: only the part with a picture shrinks away.
        tap(c.id);
        parts.clear();
        for (const Ptr<HXWardrobeAnimationNode>& n : loader->animationNodes()) parts.push_back(n->partKey());
        EXPECT_EQ(parts, c.animated);
        EXPECT_TRUE(worn().empty());
        run(kWardrobeRulesDressed);
        EXPECT_TRUE(loader->animationNodes().empty());
    }
}

TEST_F(WardrobeRulesTest, OnlyAWornHeadPieceThatSaysSoKeepsTheHeadBumpAway) {
    QKSprite* head = grumbo->getSpriteForPartName("GrumboHead");
    ASSERT_TRUE(head);
    struct Case {
        std::vector<const char*> taps;  // each tapped in turn, its animation let end
        bool bumpAllowed;
        bool bumpGone;  // a bump on the head before the taps has gone
    } cases[] = {
        {{"HockeyMask"}, false, true},
        {{"CapRed"}, false, true},
        {{"Bandana"}, true, false},               // a bandana leaves the bump free
        {{"HockeyMask", "Gloves"}, false, true},  // a piece on the arms leaves the head's rule alone
        {{"HockeyMask", "Sneakers"}, false, true},
        {{"HockeyMask", "StripedShirt"}, false, true},
        {{"Gloves", "Sneakers"}, true, false},
        {{"CapRed", "CapRed"}, true, true},       // the cap taken off again: bumps may come back
        {{"CapRed", "Bandana"}, false, true},     // the cap stays on under the bandana
        {{"PirateCostume"}, false, true},         // its hat
    };
    for (const Case& c : cases) {
        std::string what;
        for (const char* id : c.taps) what += std::string(id) + " ";
        SCOPED_TRACE(what);
        loader->clearWardrobeWithSaving(true);
        EXPECT_TRUE(grumbo->shiskaAvaliable()) << "undressed, bumps may show";
        Ptr<QKSprite> bump = make<QKSprite>();
        head->addChildZTag(bump.get(), 1, HXWardrobeLoader::kHeadBumpTag);
        for (const char* id : c.taps) {
            tap(id);
            run(kWardrobeRulesDressed);
        }
        EXPECT_EQ(grumbo->shiskaAvaliable(), c.bumpAllowed);
        EXPECT_EQ(bump->parent() != head, c.bumpGone) << "a bump on the head goes when a piece that keeps bumps away is drawn";
        bump->removeFromParentAndCleanup(true);
    }
}

TEST_F(WardrobeRulesTest, ATapCountsWhenItsPieceIsNewOrNothingIsWornAndAPieceIsEverWornOnce) {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    struct Step {
        const char* id;
        long counted;  // the dress count's rise
        const char* why;
    } steps[] = {
        {"CapRed", 1, "a new piece"},
        {"CapRed", 0, "the same piece again, to take it off"},
        {"CapRed", 1, "the same piece, nothing worn"},
        {"Gloves", 1, "another piece"},
        {"Gloves", 0, "the same piece again, to take it off"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.id) + ": " + s.why);
        const long before = stats->getStatistcsForKey("dressCostumCount");
        tap(s.id);
        run(kWardrobeRulesDressed);
        EXPECT_EQ(stats->getStatistcsForKey("dressCostumCount"), before + s.counted);
    }
    EXPECT_EQ(wardrobeRulesSorted(loader->everWearedUpClothes()), (std::vector<std::string>{"CapRed", "Gloves"}))
        << "each piece once, however often it was tapped";
    EXPECT_EQ(wardrobeRulesSorted(UserDefaults::standardUserDefaults()->arrayForKey(HXWardrobeLoader::kEverWearedKey).get()),
              (std::vector<std::string>{"CapRed", "Gloves"}))
        << "and kept";
}

TEST_F(WardrobeRulesTest, TheMenuOffersACellForEachPieceOfferedInCatalogueOrderAndNoneForTheRest) {
    Ptr<HXWardrobeMenu> menu = HXWardrobeMenu::node();
    ASSERT_TRUE(menu);
    // The shipped catalogue offers eight; the pirate costume's own pieces are not offered alone.
    const std::vector<std::string> offered = {"CapRed", "CowboyHat", "StripedShirt", "Sneakers",
                                              "Gloves", "Bandana", "HockeyMask", "PirateCostume"};
    std::vector<std::string> inOrder;
    for (const Value& v : *loader->wardrobeItems())
        if (Dictionary* d = v.dictionary(); d && d->boolValueForKeyDefaultValue("avaliableInMenu", false))
            inOrder.push_back(d->stringValueForKeyDefaultValue("itemID", ""));
    EXPECT_EQ(wardrobeRulesSortedCopy(inOrder), wardrobeRulesSortedCopy(offered));
    ASSERT_EQ(menu->cells().size(), inOrder.size());
    const float P = HXPTMRatio;
    for (size_t i = 0; i < menu->cells().size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        EXPECT_EQ(menu->cells()[i]->itemID(), inOrder[i]);
        EXPECT_FLOAT_EQ(menu->cells()[i]->position().x, (i % 2 == 0 ? 3 : 9) * P);
        EXPECT_FLOAT_EQ(menu->cells()[i]->position().y, 15.4998f * P - static_cast<float>(i / 2) * 5.1666f * P);
    }
}

TEST_F(WardrobeRulesTest, TapsThatMissEveryCellPutNothingOnAndATapOnTheLastCellDoes) {
    const float P = HXPTMRatio;
    Ptr<HXWardrobeMenu> menu;
    ASSERT_NO_FATAL_FAILURE(openFiveItemMenu(menu));
    for (const auto& cell : menu->cells()) cell->setIsItemLocked(false);
    struct Tap {
        float x, y;  // in the scroll view's content, × P
        const char* what;
    } misses[] = {
        {9, 3, "right of the fifth cell, in its row: no sixth cell"},
        {6, 12, "between the columns"},
        {3, 17, "above the first row"},
        {9, -4, "below the last row"},
    };
    for (const Tap& t : misses) {
        SCOPED_TRACE(t.what);
        run(0.2f);
        menu->scrollViewTapAtPosition(menu->scrollView(), Point(t.x * P, t.y * P));
        EXPECT_TRUE(loader->animationNodes().empty()) << "nothing goes on";
        EXPECT_EQ(loader->lastItemID(), "");
    }
    run(0.2f);
    menu->scrollViewTapAtPosition(menu->scrollView(), Point(3 * P, 3 * P));
    run(kWardrobeRulesDressed);
    EXPECT_EQ(worn(), (std::vector<std::string>{"CowboyHat"})) << "the fifth cell's piece";
}
