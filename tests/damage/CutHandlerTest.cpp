// The cut handler: which recipe entry a cut uses, what it does to the doll, and how the
// doll is restored.
#include <gtest/gtest.h>

#include "character/HXGrumboFace.h"
#include "core/HXGameObject.h"
#include "damage/HXGrumboCutStub.h"
#include "engine/QKRenderTexture.h"
#include "platform/NotificationCenter.h"
#include "tests/damage/DamageTestSupport.h"

namespace {

// Compares only bl.y, br.y, tl.y and tr.x, within 1e-5, since both sides come out of
// floating-point clipping. These are EXPECT checks, so one call can report all four differences,
// and the text in what tells which cut of the test they belong to.
void expectSameOffsets(const _RelativeQuadOffsets& got, const _RelativeQuadOffsets& want, const char* what) {
    EXPECT_NEAR(got.bl.y, want.bl.y, 1e-5) << what;
    EXPECT_NEAR(got.br.y, want.br.y, 1e-5) << what;
    EXPECT_NEAR(got.tl.y, want.tl.y, 1e-5) << what;
    EXPECT_NEAR(got.tr.x, want.tr.x, 1e-5) << what;
}

// Expected shapes come from expectedAfter, which cuts a fresh sprite of the same frame with the
// listed lines. The handler is thus checked against the recipe's own lines and not against stored
// numbers.
TEST_F(CutTest, CutsCountPerPartAcrossKeysAndEmptyEntriesTakeTheirPredefinedPlace) {
    b2Body* arm = part(kGrumboPartRightArm);
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(arm, "TestCut"));
    expectSameOffsets(sprite(kGrumboPartRightArm)->quadOffsets(),
                      expectedAfter(kGrumboPartRightArm, {lineOf("TestCut", "GrumboRArm", "1 Hit")}), "first cut");
    // Another key continues with its own entry of cut number 2.
    handler->grumboPartCuttedForItemKey(arm, "OtherCut");
    // The count belongs to the part, not to the key: "TestCut" raised it to 1 and "OtherCut" to 2,
    // which is why "OtherCut" was read at "2 Hit" without ever using its own "1 Hit".
    EXPECT_EQ(handler->partsCutCount(kGrumboPartRightArm), 2);
    // The lines must be listed in the order of the cuts, because expectedAfter applies them one
    // after another to the same sprite.
    expectSameOffsets(sprite(kGrumboPartRightArm)->quadOffsets(),
                      expectedAfter(kGrumboPartRightArm, {lineOf("TestCut", "GrumboRArm", "1 Hit"),
                                                          lineOf("OtherCut", "GrumboRArm", "2 Hit")}),
                      "second key's second cut");

    // "2 Hit" is empty: its place among the recipe's keys ("p" 0, "1 Hit", "2 Hit",
    // "3 Hit") is 2, so the third predefined cut is used.
    handler->resetPartsCuts();
    // After the reset this call takes "1 Hit" again, which brings the arm to the point where the
    // next cut meets the empty entry.
    handler->grumboPartCuttedForItemKey(arm, "TestCut");
    handler->grumboPartCuttedForItemKey(arm, "TestCut");
    expectSameOffsets(sprite(kGrumboPartRightArm)->quadOffsets(),
                      expectedAfter(kGrumboPartRightArm, {lineOf("TestCut", "GrumboRArm", "1 Hit"),
                                                          predefinedLine("GrumboRArm", 2)}),
                      "predefined cut");
}

// For this arm even the first cut comes from the predefined list, at place 0. The second cut then
// asks for a place beyond the end of that list.
TEST_F(CutTest, AnEmptyEntryPastThePredefinedListDoesNothing) {
    b2Body* arm = part(kGrumboPartLeftArm);
    handler->grumboPartCuttedForItemKey(arm, "TestCut");
    // Held by value, so it keeps the shape after the first cut while the sprite itself goes
    // through the second call.
    const _RelativeQuadOffsets afterFirst = sprite(kGrumboPartLeftArm)->quadOffsets();
    expectSameOffsets(afterFirst, expectedAfter(kGrumboPartLeftArm, {predefinedLine("GrumboLArm", 0)}), "first");
    const unsigned pieces = flyingPieces();
    LogCapture log;
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(arm, "TestCut"));  // the list has one entry only
    EXPECT_TRUE(log.contains("no predefined cut"));
    // Exact equality instead of the tolerance of expectSameOffsets: a cut that does nothing must
    // leave the very same numbers.
    EXPECT_TRUE(sprite(kGrumboPartLeftArm)->quadOffsets() == afterFirst);
    EXPECT_EQ(flyingPieces(), pieces);
    // A cut without a line still uses up its number. The count goes from 1 to 2 although neither
    // the shape nor the number of pieces has changed.
    EXPECT_EQ(handler->partsCutCount(kGrumboPartLeftArm), 2);
}

// With this key an empty entry does not fall back on the predefined list as "TestCut" does: the
// sprite keeps its full shape, yet one piece is launched.
TEST_F(CutTest, AnEmptyLaserEntryClipsNothingAndLaunchesAnEmptyStrip) {
    const unsigned pieces = flyingPieces();
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(part(kGrumboPartRightArm), "HXLaser"));
    EXPECT_FALSE(sprite(kGrumboPartRightArm)->isCut());
    EXPECT_EQ(flyingPieces(), pieces + 1);
    // The part is reported as cut although its sprite is not clipped, so isCuttedPart and the
    // sprite's isCut can give different answers for the same part.
    EXPECT_TRUE(handler->isCuttedPart(kGrumboPartRightArm));
}

TEST_F(CutTest, ARecipeOfThreeHitsHasThreeCutsAndTheLastTearsThePartOffNextFrame) {
    b2Body* arm = part(kGrumboPartRightArm);
    // The result is the number of cuts still left, not the length of the recipe: 3 before any cut
    // and 0 once the count has reached 3. An unknown key gives 0 and no failure.
    EXPECT_EQ(handler->getPossibleCutCountForGrumboPartForItemKey(arm, "TestCut"), 3u);
    EXPECT_EQ(handler->getPossibleCutCountForGrumboPartForItemKey(arm, "NoSuchKey"), 0u);
    EXPECT_TRUE(handler->avaliableCutForPartForItemKey(arm, "TestCut"));

    const unsigned pieces = flyingPieces();
    handler->grumboPartCuttedForItemKey(arm, "TestCut");
    // The first cut: the strip flies, a stub covers the edge of the part.
    EXPECT_EQ(flyingPieces(), pieces + 1);
    // The part's stub is a child of its sprite under tag 211. The assertion after it has to stop
    // the test, because the next check reads through the pointer.
    auto* stub = dynamic_cast<HXGrumboCutStub*>(sprite(kGrumboPartRightArm)->getChildByTag(211));
    ASSERT_TRUE(stub);
    EXPECT_TRUE(stub->centralPart() && stub->leftPart() && stub->rightPart());

    // This call makes all the cuts that are left, not just one: the count goes from 1 to 3 and two
    // more pieces fly, three in all since the start of the test.
    handler->cutGrumboPartForItemKey(arm, "TestCut");  // the two left: a predefined strip, then a piece
    EXPECT_EQ(handler->partsCutCount(kGrumboPartRightArm), 3);
    EXPECT_EQ(handler->getPossibleCutCountForGrumboPartForItemKey(arm, "TestCut"), 0u);
    EXPECT_FALSE(handler->avaliableCutForPartForItemKey(arm, "TestCut"));
    // The last cut's piece flies with a stub of its own; the part's stub is gone.
    EXPECT_EQ(flyingPieces(), pieces + 3);
    // The newest particle stands last in the cache, hence count minus one. The particle's sprite
    // is reached through lock(), and the Ptr keeps the node alive while its children are read.
    Ptr<QKNode> piece = HXPhysicalParticlesCache::sharedCache()->particleAt(flyingPieces() - 1)->sprite.lock();
    ASSERT_TRUE(piece);
    bool pieceHasStub = false;
    for (const Ptr<QKNode>& c : piece->children()) pieceHasStub |= dynamic_cast<HXGrumboCutStub*>(c.get()) != nullptr;
    EXPECT_TRUE(pieceHasStub);
    EXPECT_FALSE(sprite(kGrumboPartRightArm)->getChildByTag(211));

    // Still attached until the next frame.
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(arm));
    // The last cut only queues the tear-off; update() carries it out and empties the queue. Code
    // that needs the joint gone right after a cut has to run an update first.
    EXPECT_EQ(handler->pendingTearOffs(), 1u);
    handler->cutGrumboPartForItemKey(arm, "TestCut");  // nothing left: nothing happens
    EXPECT_EQ(handler->partsCutCount(kGrumboPartRightArm), 3);
    handler->update(kDt);
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(arm));
    EXPECT_EQ(handler->pendingTearOffs(), 0u);
}

// The answer speaks of the entry just used, not of the state of the doll: the arm's cut answers no
// although the head's cut has already knocked the doll out.
TEST_F(CutTest, OnlyAKillingEntryAnswersYes) {
    EXPECT_TRUE(handler->grumboPartCuttedForItemKey(part(kGrumboPartHead), "TestCut"));
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_FALSE(grumbo->face()->eyes()->visible());
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(part(kGrumboPartRightArm), "TestCut"));
}

// While the other parts are still attached, "TestCut" is refused for the trunk, and a refused cut
// is not counted, unlike an empty entry that finds no predefined cut.
TEST_F(CutTest, TheTrunkIsCutOnlyAloneUnlessItsRecipeTearsTheRestOff) {
    b2Body* trunk = part(kGrumboPartBody);
    EXPECT_FALSE(handler->avaliableCutForPartForItemKey(trunk, "TestCut"));
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(trunk, "TestCut"));
    EXPECT_EQ(handler->partsCutCount(kGrumboPartBody), 0);
    EXPECT_FALSE(sprite(kGrumboPartBody)->isCut());

    EXPECT_TRUE(handler->avaliableCutForPartForItemKey(trunk, "TestCutWithOthers"));
    // All joints are gone when this call returns, with no update() in between, and the same call
    // then cuts the trunk as its number 1.
    handler->grumboPartCuttedForItemKey(trunk, "TestCutWithOthers");
    EXPECT_TRUE(grumbo->isAllGrumboJointsDestroyed());
    EXPECT_EQ(handler->partsCutCount(kGrumboPartBody), 1);
    EXPECT_TRUE(sprite(kGrumboPartBody)->isCut());
}

TEST_F(CutTest, ResetAndItemChangeRestoreTheDoll) {
    b2Body* arm = part(kGrumboPartRightArm);
    handler->cutGrumboPartForItemKey(arm, "TestCut");
    // Without this frame the arm would still hang on its joint, and the restoring of the joint
    // further down would have nothing to restore.
    handler->update(kDt);
    ASSERT_TRUE(grumbo->isJointDestroyedForPart(arm));
    EXPECT_TRUE(handler->isCuttedGrumboPart(HXBodyData(arm)));
    EXPECT_FALSE(handler->isCuttedGrumboPart(HXBodyData(part(kGrumboPartLeftArm))));
    EXPECT_TRUE(handler->isCuttedAtLeastOnePiece());

    // The handler is not called directly here: it answers the notification by itself, clearing the
    // counts, giving the sprite its full shape, joining the arm again and putting the doll back
    // near its start point.
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
    EXPECT_EQ(handler->partsCutCount(kGrumboPartRightArm), 0);
    EXPECT_FALSE(handler->isCuttedAtLeastOnePiece());
    EXPECT_FALSE(sprite(kGrumboPartRightArm)->isCut());
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(arm));
    EXPECT_NEAR(grumbo->body()->GetPosition().y, grumbo->startPoint().y, 0.5f);

    // An item change with nothing cut only forgets the counts: the next cut is number 1 again.
    handler->grumboPartCuttedForItemKey(part(kGrumboPartLeftArm), "HXLaser");
    // Two parts are now cut by different keys, the left arm by the laser and the right one by
    // "TestCut"; one reset has to clear both.
    handler->grumboPartCuttedForItemKey(arm, "TestCut");
    handler->resetPartsCuts();
    handler->grumboPartCuttedForItemKey(arm, "TestCut");
    EXPECT_TRUE(sprite(kGrumboPartRightArm)->getChildByTag(211));
    handler->resetPartsCuts();
    // Resetting removes the stub as well as the clipping, so none is left hanging on a whole arm.
    EXPECT_FALSE(sprite(kGrumboPartRightArm)->getChildByTag(211));
    EXPECT_FALSE(sprite(kGrumboPartLeftArm)->isCut());
}

TEST_F(CutTest, ABrokenRecipeFileLoadsWhatItCan) {
    Value bad = readTestPlist("BadCuts.plist");
    Value badPre = readTestPlist("BadPredefinedCuts.plist");
    ASSERT_TRUE(bad.dictionary() && badPre.dictionary());
    LogCapture log;
    // Loads the handler a second time, replacing the good recipes from SetUp. The log capture has
    // to exist before this call, because the messages are written while loading.
    handler->initWithGrumboRecipes(grumbo.get(), bad.dictionary(), badPre.dictionary());
    for (const char* line : {"cut line without begin and end", "misses the part", "names piece \"9\"", "no line \"VRight\"",
                             "unknown part \"GrumboTail\"", "\"NotARecipe\" is not a recipe", "GrumboRArm #0"})
        EXPECT_TRUE(log.contains(line)) << line << "\n" << log.text();

    // cutsDict() holds the recipes after checking: hits 1 and 3 were dropped, 2 and 4 kept, and
    // the kept "4 Hit" lost its unusable piece number so that only "1" remains.
    const Dictionary* arm = handler->cutsDict()->dictionaryForKey("BadCut")->dictionaryForKey("GrumboRArm");
    ASSERT_TRUE(arm);
    EXPECT_FALSE(arm->has("1 Hit"));
    EXPECT_TRUE(arm->has("2 Hit"));
    EXPECT_FALSE(arm->has("3 Hit"));
    ASSERT_TRUE(arm->dictionaryForKey("4 Hit"));
    const Array* numbers = arm->dictionaryForKey("4 Hit")->arrayForKey("cuttedPartsNumbers");
    ASSERT_TRUE(numbers);
    ASSERT_EQ(numbers->count(), 1u);
    EXPECT_EQ(numbers->at(0).asString(), "1");
    EXPECT_FALSE(arm->has("2"));
    EXPECT_FALSE(handler->cutsDict()->dictionaryForKey("BadCut")->has("GrumboTail"));
    EXPECT_FALSE(handler->cutsDict()->has("NotARecipe"));
    const Array* pre = handler->predefinedCuts()->arrayForKey("GrumboRArm");
    ASSERT_TRUE(pre);
    // An empty recipe entry finds its predefined cut by place, so removing the broken item would
    // move the good one from 1 to 0 and give later cuts the wrong line.
    ASSERT_EQ(pre->count(), 2u);  // the broken one keeps its place
    EXPECT_FALSE(pre->at(0).dictionary());
    EXPECT_TRUE(pre->at(1).dictionary());

    // Cutting by it: the dropped first entry does nothing, the second cuts.
    b2Body* rarm = part(kGrumboPartRightArm);
    // The dropped "1 Hit" still takes the count from 0 to 1. Otherwise the next call would ask for
    // "1 Hit" again and never reach "2 Hit".
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(rarm, "BadCut"));
    EXPECT_FALSE(sprite(kGrumboPartRightArm)->isCut());
    handler->grumboPartCuttedForItemKey(rarm, "BadCut");
    EXPECT_TRUE(sprite(kGrumboPartRightArm)->isCut());
    // The third call meets the dropped "3 Hit", and only the fourth reaches "4 Hit".
    handler->grumboPartCuttedForItemKey(rarm, "BadCut");
    handler->grumboPartCuttedForItemKey(rarm, "BadCut");  // its one good piece flies
}

TEST_F(CutTest, MissingRecipeFilesCutNothing) {
    LogCapture log;
    handler->initWithGrumboRecipes(grumbo.get(), nullptr, nullptr);
    EXPECT_EQ(handler->getPossibleCutCountForGrumboPartForItemKey(part(kGrumboPartRightArm), "TestCut"), 0u);
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(part(kGrumboPartRightArm), "TestCut"));
    // True although no part was cut: when there are no recipes for a key, this answer does not
    // mean that the doll was damaged.
    EXPECT_TRUE(handler->grumboIsCuttedForItemKey("TestCut"));
    // A null body is accepted and answered with no.
    EXPECT_FALSE(handler->grumboPartCuttedForItemKey(nullptr, "TestCut"));
}

}  // namespace

namespace {

// The game's own recipes fit the doll's art: nothing is dropped on load, and the
// laser's numbered trunk pieces fly without counting a cut.
TEST_F(CutTest, TheGamesRecipesLoadWholeAndTheLaserShowsNumberedPieces) {
    LogCapture log;
    // Replaces the fixture's recipes with the game's own. Both log texts checked below would show
    // that an entry was dropped or refused on the way.
    handler->initWithGrumbo(grumbo.get());
    EXPECT_FALSE(log.contains("cut recipes")) << log.text();
    EXPECT_FALSE(log.contains("cut handler")) << log.text();
    for (const char* key : {"BloodyCutDefault", "BloodyCutLight", "HXScythe", "HXLaser", "HXPsycho"})
        EXPECT_GT(handler->getPossibleCutCountForGrumboPartForItemKey(part(kGrumboPartRightArm), key), 0u) << key;
    // Claws' entries are all empty: each takes its predefined cut.
    handler->grumboPartCuttedForItemKey(part(kGrumboPartLeftLeg), "BloodyCutLight");
    EXPECT_TRUE(sprite(kGrumboPartLeftLeg)->isCut());

    const unsigned pieces = flyingPieces();
    // The 4 is the number of pieces to launch. Nothing is clipped or counted, so the trunk can
    // still be cut afterwards from its first entry.
    handler->showGrumboPartForItemKeyAndNumber(part(kGrumboPartBody), "HXLaser", 4);
    EXPECT_EQ(flyingPieces(), pieces + 4);
    EXPECT_EQ(handler->partsCutCount(kGrumboPartBody), 0);
    EXPECT_FALSE(sprite(kGrumboPartBody)->isCut());
    Ptr<QKNode> quarter = HXPhysicalParticlesCache::sharedCache()->particleAt(flyingPieces() - 1)->sprite.lock();
    ASSERT_TRUE(quarter);
    int stubs = 0;
    for (const Ptr<QKNode>& c : quarter->children()) stubs += dynamic_cast<HXGrumboCutStub*>(c.get()) ? 1 : 0;
    // The last of the four pieces carries exactly two stubs, while the arm's torn-off piece above
    // is only asked to have at least one.
    EXPECT_EQ(stubs, 2);
}

}  // namespace

TEST_F(CutTest, ACutPartFliesIntoTheBinAsCut) {
    b2Body* arm = part(kGrumboPartRightArm);
    auto* canvas = dynamic_cast<QKRenderTexture*>(grumbo->recycleCanvases()->objectForKey("GrumboRArm").object());
    if (!canvas) GTEST_SKIP() << "no frame buffers here";
    // The opaque pixels of the part's snapshot for the bin.
    auto snapshotPixels = [&] {
        // Draws the snapshot anew on each call, so the same lambda can measure the arm before and
        // after the cut.
        grumbo->prepareSpriteForGrumboPart(arm);
        const Size size = canvas->texture()->contentSize();
        canvas->begin();
        const std::vector<uint8_t> px = canvas->readPixelsFromRect(Rect(0, 0, size.width, size.height));
        canvas->end();
        int opaque = 0;
        // Four bytes per pixel with alpha last, so the loop starts at 3 and steps by 4. Alpha 129
        // counts as opaque, 128 does not.
        for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 128;
        return opaque;
    };
    const int whole = snapshotPixels();
    // With an empty snapshot the comparison at the end would say nothing about the cut.
    ASSERT_GT(whole, 0);
    handler->grumboPartCuttedForItemKey(arm, "TestCut");
    ASSERT_TRUE(sprite(kGrumboPartRightArm)->isCut());
    // More than a tenth of the pixels must be gone. With 1000 opaque pixels before the cut the
    // limit is 900, so 899 passes and 900 fails.
    EXPECT_LT(snapshotPixels(), whole * 9 / 10) << "the cut-away piece does not fly into the bin";
}
