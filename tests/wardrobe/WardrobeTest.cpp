// The wardrobe on the standing doll: the shipped catalogue and pieces, dressed by the
// loader and from menu cells, with the engine's timers run by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/HXGlobalStatistic.h"
#include "platform/Clock.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tests/wardrobe/WardrobeTestSupport.h"
#include "ui/HXMenuItemCell.h"
#include "wardrobe/HXWardrobeLoader.h"
#include "wardrobe/HXWardrobeMenu.h"

namespace {
// Checks how the wardrobe loader dresses and undresses the doll, straight through the loader,
// through menu cells, and through taps on the wardrobe menu. Definitions come from the shipped
// catalogue or are built here when a test needs odd ones. The base fixture leaves the doll
// undressed and the stored list applied, and the tests then compare three views of the state: the
// loader's worn list, the list in the user defaults, and the pixels of the doll's texture. A piece
// with an animation counts as worn only after its timers have run, so such tests advance the clock
// by hand before they look.
Ptr<Dictionary> piece(const std::string& id, std::map<std::string, std::string> parts, int z,
                      const std::string& category = "", const std::string& kind = "") {
    auto d = Dictionary::create();
    d->setObjectForKey(Value(id), "itemID");
    auto bodyPart = Dictionary::create();
    for (auto& [k, v] : parts) bodyPart->setObjectForKey(Value(v), k);
    d->setObjectForKey(Value(bodyPart), "BodyPart");
    d->setObjectForKey(Value(z), "zOrder");
    // An empty category or kind leaves its key out altogether, so a reader's default applies, as
    // "standard" does in the catalogue test.
    if (!category.empty()) d->setObjectForKey(Value(category), "category");
    if (!kind.empty()) d->setObjectForKey(Value(kind), "animationName");
    d->setObjectForKey(Value(true), "avaliableInMenu");
    return d;
}

// Null gives an empty list, so a list that was never stored reads the same as one stored empty. A
// test that cares about the difference has to look at the defaults object itself.
std::vector<std::string> ids(const Array* a) {
    std::vector<std::string> out;
    if (a)
        for (const Value& v : *a) out.push_back(v.asString());
    return out;
}
}  // namespace

// The helpers read the state afresh on each call and keep nothing between calls. Comparing worn()
// with stored() shows whether an operation saved its result or only changed the doll.
struct WardrobeTest : WardrobeStageTest {

    // Seconds of engine timers with the game's clock moving along.
    void run(float seconds) {
        // Time moves in whole kDt steps, so a duration that is not a multiple of kDt ends up to
        // one step late. The clock advances before the two schedulers tick, so a callback that
        // asks for the time gets the moment it fires at.
        for (float t = 0; t < seconds; t += kDt) {
            clock->advance(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }

    std::vector<std::string> worn() { return ids(loader->currentWardrobe().get()); }
    std::vector<std::string> stored() {
        return ids(UserDefaults::standardUserDefaults()->arrayForKey(HXWardrobeLoader::kCurrentWardrobeKey).get());
    }
    // The alpha of the middle pixel of a placeholder frame of the doll's texture.
    int middleAlpha(const std::string& frameName) {
        // A missing frame, texture or pixel gives -1, which fails both the "equals 0" and the
        // "greater than 0" expectations, so a mistyped name cannot pass as a clear part.
        QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
        Ptr<QKRenderTexture> rt = QKRenderTexture::renderTextureWithTextureNamed("Grumbo.png");
        if (!f || !rt) return -1;
        const Rect r = f->rect();
        // Rounding down keeps the one-pixel rectangle on a whole pixel: a frame at x 10 with width
        // 25 has its middle at 22.5 and is read at 22. The fourth byte read is the alpha.
        std::vector<uint8_t> px = rt->bindAndReadPixelsFromRect(
            Rect(std::floor(r.origin.x + r.size.width / 2), std::floor(r.origin.y + r.size.height / 2), 1, 1));
        return px.size() >= 4 ? px[3] : -1;
    }
    // A cell of the shipped catalogue, as the menu makes it.
    Ptr<HXMenuItemCell> cell(const std::string& id) {
        return HXMenuItemCell::cellWithItemDefCategoryKey(def(id), Value(0u));
    }
};

// The sets are compared for equality, so a part or kind that vanishes from the catalogue fails
// just as a new, unlisted one does. The second half relies on the fixture having already applied
// an empty stored list.
TEST_F(WardrobeTest, TheShippedCatalogueCoversEveryPartAndEveryKindAndAFreshStartIsUndressedAndClear) {
    std::set<std::string> parts, kinds;
    for (const Value& v : *loader->wardrobeItems()) {
        Dictionary* d = v.dictionary();
        ASSERT_TRUE(d);
        if (Dictionary* bp = d->dictionaryForKey("BodyPart"))
            for (const std::string& k : bp->allKeys()) parts.insert(k);
        // Items without an animationName are counted as "standard".
        kinds.insert(d->stringValueForKeyDefaultValue("animationName", "standard"));
    }
    EXPECT_EQ(parts, (std::set<std::string>{"Head", "Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"}));
    EXPECT_EQ(kinds, (std::set<std::string>{"standard", "CostumeAnimation", "SneakersAnimation", "ShirtAnimation",
                                            "CapAnimation", "BottomMaskAnimation", "FullMaskAnimation"}));
    EXPECT_TRUE(worn().empty());
    // Asks for the raw object because stored() would also be empty if an empty list had been
    // written.
    EXPECT_TRUE(UserDefaults::standardUserDefaults()->objectForKey(HXWardrobeLoader::kCurrentWardrobeKey).isNull())
        << "a fresh start stores nothing";
    for (const std::string& key : HXWardrobeLoader::partKeys())
        EXPECT_EQ(middleAlpha(HXWardrobeLoader::placeholderFrameForPartKey(key)), 0) << key;
    EXPECT_EQ(middleAlpha(HXWardrobeLoader::kPhotoPlaceholder), 0);
}

TEST_F(WardrobeTest, AStoredListDressesAtOnceSkipsUnknownIdsAndWearsAPieceOnce) {
    // Four entries hold two wearable pieces: one id is unknown and one is repeated. The fixture
    // has already loaded once with nothing stored, so this second load is the one that reads them.
    UserDefaults::standardUserDefaults()->setObjectForKey(
        Value(Array::create({Value("HockeyMask"), Value("NoSuchPiece"), Value("Gloves"), Value("Gloves")})),
        HXWardrobeLoader::kCurrentWardrobeKey);
    // The capture has to exist before the load, since the complaint about the unknown id is logged
    // during it.
    LogCapture log;
    loader->addWardrobeToGrumbo();
    EXPECT_TRUE(log.contains("NoSuchPiece")) << log.text();
    EXPECT_EQ(worn(), (std::vector<std::string>{"HockeyMask", "Gloves"}));
    // The load writes back what it could wear, so the stored list shrinks from four entries to
    // two.
    EXPECT_EQ(stored(), worn()) << "the stored list ends equal to the worn list";
    EXPECT_TRUE(loader->animationNodes().empty()) << "no animation at start";
    EXPECT_GT(middleAlpha("Grumbo_Head_Placeholder.png"), 0) << "the mask is drawn on the head";
    EXPECT_FALSE(grumbo->shiskaAvaliable()) << "the full mask hides the bump";
    loader->clearWardrobeWithSaving(false);
    EXPECT_EQ(middleAlpha("Grumbo_Head_Placeholder.png"), 0);
    EXPECT_TRUE(grumbo->shiskaAvaliable());
    EXPECT_EQ(stored().size(), 2u) << "clearing without saving keeps the stored list";
}

// Top breaks both rules against NewHat, Legs breaks only the id rule, and Low breaks neither
// although it shares the head with Top. Low staying on shows that sharing a body part is not by
// itself a conflict.
TEST_F(WardrobeTest, APieceCaughtByBothRulesIsDisplacedOnceAndThePiecesStayInZOrder) {
    auto cats = Dictionary::create();
    auto hats = Dictionary::create();
    hats->setObjectForKey(Value(Array::create({Value("Hats")})), "IncompatibleCategories");
    cats->setObjectForKey(Value(hats), "Hats");
    loader->setWardrobeCategories(cats.get());
    Ptr<Dictionary> top = piece("Top", {{"Head", "Wardrobe_CapRed_Head.png"}}, 9, "Hats");
    Ptr<Dictionary> low = piece("Low", {{"Head", "Wardrobe_HockeyMask_Head.png"}}, 1);
    Ptr<Dictionary> legs = piece("Legs", {{"RightLeg", "Wardrobe_Sneakers_RightLeg.png"}}, 0);
    Ptr<Dictionary> newHat = piece("NewHat", {{"Head", "Wardrobe_CowboyHat_Head.png"}}, 3, "Hats");
    newHat->setObjectForKey(Value(Array::create({Value("Top"), Value("Legs")})), "IncompatibleArray");
    // Top, with zOrder 9, goes on before Low, with zOrder 1, so the order worn is the reverse of
    // the order drawn and the sort has real work to do.
    loader->addWardrobeItemRedraw(top.get(), true);
    loader->addWardrobeItemRedraw(low.get(), true);
    loader->addWardrobeItemRedraw(legs.get(), true);

    std::vector<Ptr<Dictionary>> head = HXWardrobeLoader::sortByZOrder(loader->getElementsForPartName("Head"));
    ASSERT_EQ(head.size(), 2u);
    EXPECT_EQ(head[0].get(), low.get()) << "lower zOrder drawn first, whatever the order worn";
    EXPECT_TRUE(loader->getElementsForPartName("LeftLeg").empty());

    // Taken after three saving calls, so it lists Top, Low and Legs. It must still do so after the
    // displacement, when only Low is worn; the later draw of NewHat is what brings the stored list
    // up to date.
    const std::vector<std::string> before = stored();
    const unsigned clears = loader->frameClearsCount();
    std::vector<Ptr<Dictionary>> displaced = loader->returnIncompatibleItemsForItem(newHat.get());
    ASSERT_EQ(displaced.size(), 2u) << "Top is caught by its category and its id, and listed once";
    EXPECT_EQ(displaced[0].get(), top.get());
    EXPECT_EQ(displaced[1].get(), legs.get());
    EXPECT_EQ(worn(), (std::vector<std::string>{"Low"}));
    // One clear for the head that lost Top and one for the right leg that lost Legs. Handling Top
    // once per rule would make it three.
    EXPECT_EQ(loader->frameClearsCount(), clears + 2) << "the head and the right leg redrawn from what remains";
    EXPECT_EQ(stored(), before) << "the displacement rule stores nothing by itself";
    loader->drawWardrobeItemForDef(newHat.get());
    EXPECT_EQ(stored(), (std::vector<std::string>{"Low", "NewHat"}));
}

// Each case brackets the moment of dressing between two times measured from the start of the
// animation. The red cap, for example, must be off at 0.26 s and on at 0.30 s.
TEST_F(WardrobeTest, EachKindPutsItsPieceOnWhenItsAnimationEnds) {
    struct Case {
        const char* id;
        float before, after;  // seconds: still off, then on
        size_t nodes;
    } cases[] = {{"CapRed", 0.26f, 0.30f, 1},     {"Bandana", 0.24f, 0.28f, 1}, {"HockeyMask", 0.12f, 0.16f, 1},
                 {"StripedShirt", 0.28f, 0.32f, 1}, {"Sneakers", 0.17f, 0.21f, 2}, {"Gloves", 0.19f, 0.23f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Clearing must also drop nodes that are still playing. The left sneaker outlasts its
        // case, which ends at 0.21 s, and the gloves case after it expects exactly 2 nodes.
        loader->clearWardrobeWithSaving(true);
        loader->applyAnimationForItemDef(def(c.id));
        EXPECT_EQ(loader->animationNodes().size(), c.nodes);
        run(c.before);
        EXPECT_TRUE(worn().empty()) << "only the animation shows it";
        // Runs only the remainder, since the first run already used up c.before: 0.04 s for the
        // red cap.
        run(c.after - c.before);
        EXPECT_EQ(worn(), (std::vector<std::string>{c.id})) << "worn once, however many parts ended";
    }
    // The left sneaker goes on showing after the pair is drawn.
    loader->clearWardrobeWithSaving(true);
    loader->applyAnimationForItemDef(def("Sneakers"));
    // At 0.25 s the pair is already worn, as it was by 0.21 s above, yet one node is left. That
    // node carries no item definition, so its end cannot dress the pair a second time.
    run(0.25f);
    ASSERT_EQ(loader->animationNodes().size(), 1u);
    EXPECT_EQ(loader->animationNodes()[0]->partKey(), "LeftLeg");
    EXPECT_FALSE(loader->animationNodes()[0]->itemDef()) << "its end draws nothing";
    run(0.2f);
    EXPECT_TRUE(loader->animationNodes().empty());
}

// The same call puts a piece on or takes it off, depending on whether it is worn already. Taking
// off changes both lists at once, and the undress node that follows is only for show.
TEST_F(WardrobeTest, TappingAWornPieceTakesItOffAndAnIncompatibleChoiceCutsARunningAnimation) {
    loader->applyAnimationForItemDef(def("CapRed"));
    // Longer than the 0.30 s the cap needs, so the next call meets a worn piece and not a running
    // animation.
    run(0.4f);
    loader->applyAnimationForItemDef(def("CapRed"));
    EXPECT_TRUE(worn().empty()) << "off at once";
    EXPECT_TRUE(stored().empty());
    ASSERT_EQ(loader->animationNodes().size(), 1u);
    EXPECT_EQ(loader->animationNodes()[0]->kind(), "undress");
    run(0.3f);
    EXPECT_TRUE(loader->animationNodes().empty());

    loader->applyAnimationForItemDef(def("CapRed"));
    run(0.1f);
    loader->applyAnimationForItemDef(def("CowboyHat"));  // the same category
    EXPECT_EQ(loader->animationNodes().size(), 1u) << "the red cap's animation is cut off";
    // By now 0.5 s have passed since the red cap started, well beyond its 0.30 s, so a cap
    // animation that had survived the hat would have put it on.
    run(0.4f);
    EXPECT_EQ(worn(), (std::vector<std::string>{"CowboyHat"})) << "the red cap never went on";
}

TEST_F(WardrobeTest, ACostumeReplacesEverythingSparklesAndCountsTaps) {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // Gives the costume something to replace; without it the empty worn list below would prove
    // nothing.
    loader->addWardrobeItemRedraw(def("Gloves"), true);
    Ptr<HXMenuItemCell> costume = cell("PirateCostume");
    ASSERT_TRUE(costume);
    costume->setIsItemLocked(false);
    // Both counters are compared with their values from before the tap, so counts left by earlier
    // use do not matter.
    const long taps = stats->getStatistcsForKey("dressCostumCount");
    const unsigned sparkles = loader->wardrobeEffectsCount();
    EXPECT_TRUE(loader->loadWardrobeItemForCell(costume.get()));
    EXPECT_TRUE(worn().empty()) << "the worn pieces vanish at once";
    EXPECT_EQ(loader->wardrobeEffectsCount(), sparkles + 1);
    EXPECT_TRUE(loader->effectIsBound()) << "the sparkle follows the trunk while it plays";
    EXPECT_EQ(loader->animationNodes().size(), 4u) << "hat, shirt and the two boots";
    // The two runs straddle the stop of the sparkle: 0.5 s is before the 0.7 s mark, and 0.8 s in
    // total is after it.
    run(0.5f);
    EXPECT_TRUE(loader->effectIsBound());
    run(0.3f);
    EXPECT_FALSE(loader->effectIsBound()) << "stopped 0.7 s after it started";
    std::vector<std::string> on = worn();
    // Sorted because the check is about which pieces are on, not which animation ended first.
    std::sort(on.begin(), on.end());
    EXPECT_EQ(on, (std::vector<std::string>{"PirateBoots", "PirateHat", "PirateShirt"}));
    EXPECT_EQ(stats->getStatistcsForKey("dressCostumCount"), taps + 1);
    // The record holds the id of the costume that was chosen, not those of the three pieces it put
    // on.
    EXPECT_EQ(ids(loader->everWearedUpClothes()), (std::vector<std::string>{"PirateCostume"}));

    Ptr<HXMenuItemCell> hat = cell("CapRed");
    hat->setIsItemLocked(false);
    loader->loadWardrobeItemForCell(hat.get());  // a new piece: counted
    run(0.4f);
    loader->loadWardrobeItemForCell(hat.get());  // the same one again, to take it off: not counted
    // Three loads but two counts: the costume and the cap each add one, and taking the cap off
    // adds none.
    EXPECT_EQ(stats->getStatistcsForKey("dressCostumCount"), taps + 2);
}

// Three ways to be bad: an unknown kind, an animated piece whose only image is missing, and a
// plain piece with one image missing out of two. Only the last is worn, because it still has
// something to draw.
TEST_F(WardrobeTest, BadPiecesAreSkippedAndTheGameGoesOn) {
    LogCapture log;
    // The image is a real one, so the kind alone is what gets the piece refused.
    Ptr<Dictionary> odd = piece("Odd", {{"Head", "Wardrobe_CapRed_Head.png"}}, 1, "", "TwirlAnimation");
    loader->applyAnimationForItemDef(odd.get());
    EXPECT_TRUE(loader->animationNodes().empty());
    EXPECT_TRUE(log.contains("TwirlAnimation")) << log.text();
    Ptr<Dictionary> shirt = piece("Ghost", {{"Body", "NoSuchShirt.png"}}, 1, "", "ShirtAnimation");
    loader->applyAnimationForItemDef(shirt.get());
    EXPECT_TRUE(loader->animationNodes().empty()) << "the shirt starts nothing";
    Ptr<Dictionary> half = piece("Half", {{"Head", "NoSuchCap.png"}, {"RightArm", "Wardrobe_Gloves_RightArm.png"}}, 1);
    loader->addWardrobeItemRedraw(half.get(), true);
    EXPECT_EQ(worn(), (std::vector<std::string>{"Half"})) << "drawn without the missing image";
    // Longer than any case in the animation test needs, so a late dressing by Odd or Ghost would
    // show up in the list.
    run(0.5f);
    EXPECT_EQ(worn(), (std::vector<std::string>{"Half"}));
}

TEST_F(WardrobeTest, TheMenuLaysOutTwoColumnsAndGuardsItsTaps) {
    const float P = HXPTMRatio;
    Ptr<HXWardrobeMenu> menu;
    // A failed ASSERT inside a helper only leaves that helper. This wrapper ends the test too,
    // before a missing menu or cell is used.
    ASSERT_NO_FATAL_FAILURE(openFiveItemMenu(menu));
    EXPECT_FLOAT_EQ(menu->cells()[4]->position().x, 3 * P) << "the fifth cell: left column";
    // Index 4 is row 2 of column 0: 15.4998 - 2 * 5.1666 puts it at 5.1666 P.
    EXPECT_FLOAT_EQ(menu->cells()[4]->position().y, 15.4998f * P - 2 * 5.1666f * P) << "third row";
    EXPECT_FLOAT_EQ(menu->cells()[1]->position().x, 9 * P);

    struct Tap {
        float x, y;
        size_t index;
        // The index alone does not make a hit. A tap between the columns or above the first row
        // still yields index 0, and the tap rectangle then rejects it; the rectangle reaches down
        // from the cell's position, so y 12 P hits a cell placed at 15.4998 P while 17 P misses.
        bool inside;
    } taps[] = {{3 * P, 12 * P, 0, true},   {9 * P, 12 * P, 1, true},  {6 * P, 12 * P, 0, false},
                {9 * P, 3 * P, 5, false},   {3 * P, 17 * P, 0, false}, {3 * P, 3 * P, 4, true}};
    for (const Tap& t : taps) {
        const Point p(t.x, t.y);
        const size_t i = HXWardrobeMenu::indexForTapPosition(p);
        EXPECT_EQ(i, t.index) << t.x / P << "," << t.y / P;
        // The index is worked out without a menu and so can pass the last cell, as 5 does here.
        // The bound has to be tested first to keep cells() from being read out of range.
        const bool hit = i < 5 && HXWardrobeMenu::tapRectForPosition(menu->cells()[i]->position()).containsPoint(p);
        EXPECT_EQ(hit, t.inside) << t.x / P << "," << t.y / P;
    }

    // Taps through the scroll view's delegate: the second within 0.1 s is ignored.
    menu->cells()[0]->setIsItemLocked(false);
    // The second cell is unlocked as well, so only the time guard can be what stops its tap.
    menu->cells()[1]->setIsItemLocked(false);
    // Puts more than the guard's 0.1 s before the first tap, so that one is accepted.
    run(0.2f);
    menu->scrollViewTapAtPosition(menu->scrollView(), Point(3 * P, 12 * P));
    run(0.05f);
    menu->scrollViewTapAtPosition(menu->scrollView(), Point(9 * P, 12 * P));
    EXPECT_EQ(loader->lastItemID(), "CapRed");
    // Enough for the striped shirt of the second tap to go on too, had that tap been taken.
    run(0.5f);
    EXPECT_EQ(worn(), (std::vector<std::string>{"CapRed"}));

    // The clear button: all off with the sparkle; with nothing worn, nothing happens.
    const unsigned sparkles = loader->wardrobeEffectsCount();
    menu->clearWardrobe();
    EXPECT_TRUE(worn().empty());
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(loader->wardrobeEffectsCount(), sparkles + 1);
    menu->clearWardrobe();
    EXPECT_EQ(loader->wardrobeEffectsCount(), sparkles + 1);
}
