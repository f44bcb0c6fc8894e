// The sixteen-ton weight as the player calls it down: a tap whistles and, two seconds later,
// drops the weight from a stage's height above the doll's trunk; further taps do nothing until
// the game resets, which cancels a called drop and lets the next tap call another. The
// "crushers" dump section then shows the flattened parts, the landed weight where it lies and
// the smashed piano's parts where they lie.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "damage/HXPressEffect.h"
#include "items/gadgets/HX16Tons.h"
#include "items/gadgets/HX16TonsController.h"
#include "items/gadgets/HXCrushersDump.h"
#include "items/gadgets/HXGrandPiano.h"
#include "items/gadgets/HXGrandPianoBreakablePart.h"
#include "platform/StateDump.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

struct SixteenTonsTapRulesTest : GadgetsDollStageTest {
    void SetUp() override {
        GadgetsDollStageTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrandPiano.plist", "GrandPiano.png");
        openDollStage("HXShapes", "SixteenTons");
    }
    void tonsFrames(int n) {
        for (int i = 0; i < n; ++i) {
            runScene(kDt);
            clock->advance(kDt);
        }
    }
    // The game reset as the field's clearing does it: the item hears of it, then the objects go.
    void tonsResetGame() {
        controller->gameWillResetObjects();
        registry()->removeAllObjects();
        AutoreleasePool::drain();
    }
    size_t tonsWeights() { return registry()->getObjectsKindOf<HX16Tons>().size(); }
    static bool tonsWhistles() { return HXAudioPlayer::sharedPlayer()->singleSoundRecord(HX16TonsController::kWhistleSound); }
    HX16Tons* tonsNewest() {
        auto all = registry()->getObjectsKindOf<HX16Tons>();
        return all.empty() ? nullptr : all.back().get();
    }
};

TEST_F(SixteenTonsTapRulesTest, ATapWhistlesAndDropsTheWeightTwoSecondsLaterAboveTheDollAndOnlyAResetAllowsAnother) {
    auto* tons = putControllerOnLayer<HX16TonsController>(layer.get(), controller,
                                                          Dictionary::create({{"InfoDictionary", Value("16Tons")}}).get());
    ASSERT_TRUE(tons);
    ASSERT_FALSE(tonsWhistles());
    up(down(1, b2Vec2(10, 10)));
    EXPECT_TRUE(tonsWhistles());
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    int frames = 0;
    while (tonsWeights() == 0 && frames < 3 * 60) {
        tonsFrames(1);
        ++frames;
        if (frames == 60) up(down(2, b2Vec2(20, 10)));  // a second tap while it whistles
    }
    ASSERT_EQ(tonsWeights(), 1u);
    EXPECT_NEAR(frames * kDt, HX16TonsController::kCreateDelay, 2.5f * kDt);
    WeakPtr<HX16Tons> first(tonsNewest());
    ASSERT_TRUE(first.get());
    const b2Vec2 at = first->objBody()->GetPosition();
    EXPECT_NEAR(at.x, trunk.x, 0.1f) << "right over the trunk";
    // Made a stage's height above the trunk, it has fallen at most 2 m a frame since.
    EXPECT_LE(at.y, trunk.y + HXWorldSize.y + 0.01f);
    EXPECT_GT(at.y, HXWorldSize.y) << "still above the top of the stage";
    up(down(3, b2Vec2(10, 10)));
    tonsFrames(150);
    EXPECT_EQ(tonsWeights(), 1u) << "the taps after the first call nothing";
    EXPECT_EQ(tonsNewest(), first.get());
    // A reset cancels a called drop; the next tap calls a weight again.
    tonsResetGame();
    EXPECT_FALSE(first.get());
    up(down(4, b2Vec2(10, 10)));
    tonsResetGame();
    tonsFrames(150);
    EXPECT_EQ(tonsWeights(), 0u) << "the cancelled drop never comes";
    up(down(5, b2Vec2(10, 10)));
    tonsFrames(130);
    EXPECT_EQ(tonsWeights(), 1u) << "the tap after the reset calls a new weight";
}

TEST_F(SixteenTonsTapRulesTest, TheCrushersDumpShowsTheFlatPartsTheLandedWeightAndThePianosParts) {
    HXPublishCrushersSection();
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    Ptr<HX16Tons> weight = made<HX16Tons>("16Tons", trunk + b2Vec2(0, 6));
    ASSERT_TRUE(weight);
    for (int i = 0; i < 120 && !weight->isDropToGround(); ++i) tonsFrames(1);
    ASSERT_TRUE(weight->isDropToGround());
    tonsFrames(20);
    nlohmann::json j = StateDump::collect()["crushers"];
    const std::vector<std::string>& flat = grumbo->pressEffect()->getPressedParts();
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(j["pressedParts"].get<std::vector<std::string>>(), flat);
    ASSERT_EQ(j["weights"].size(), 1u);
    const nlohmann::json& w = j["weights"][0];
    EXPECT_TRUE(w["landed"].get<bool>());
    EXPECT_FALSE(w["pressing"].get<bool>());
    EXPECT_NEAR(w["position"][0].get<float>(), weight->objBody()->GetPosition().x, 1e-4);
    EXPECT_NEAR(w["position"][1].get<float>(), weight->objBody()->GetPosition().y, 1e-4);
    EXPECT_GT(w["position"][1].get<float>(), 0) << "it lies on the floor";

    Ptr<HXGrandPiano> piano = made<HXGrandPiano>("GrandPiano", trunk + b2Vec2(0, 8));
    ASSERT_TRUE(piano);
    for (int i = 0; i < 120 && !piano->smashed(); ++i) tonsFrames(1);
    ASSERT_TRUE(piano->smashed());
    j = StateDump::collect()["crushers"];
    ASSERT_EQ(j["pianos"].size(), 1u);
    const nlohmann::json& parts = j["pianos"][0]["parts"];
    ASSERT_EQ(parts.size(), piano->parts().size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const b2Vec2 p = piano->parts()[i]->objBody()->GetPosition();
        EXPECT_NEAR(parts[i]["position"][0].get<float>(), p.x, 1e-4) << i;
        EXPECT_NEAR(parts[i]["position"][1].get<float>(), p.y, 1e-4) << i;
        EXPECT_EQ(parts[i]["lid"].get<bool>(), piano->parts()[i]->shelder() != nullptr) << i;
    }
    EXPECT_EQ(j["pianos"][0]["phase"], "smashed");
    piano = nullptr;
    weight = nullptr;
}

}  // namespace
