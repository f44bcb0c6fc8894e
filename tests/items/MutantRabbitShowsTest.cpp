// The mutant rabbit's shows as the player watches them, read from the frames: landed on the floor
// it rolls upright onto the floor line and lives there on its idle animations, each played for
// its own time; biting, it gives birth beside itself to a newborn that grows into its size.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/QKDirector.h"
#include "items/creatures/HXMutantRabbit.h"
#include "items/creatures/HXMutantRabbitController.h"
#include "core/HXObjectFactory.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/MutantRabbitTestSupport.h"

namespace {

struct MutantRabbitShowsTest : MutantRabbitStageTest {
    Ptr<HXMutantRabbit> rabbitAt(b2Vec2 at) {
        Ptr<HXMutantRabbit> r = ptr_cast<HXMutantRabbit>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("MutantRabbit", at));
        if (r) r->setDelegate(controller.get());
        return r;
    }
};

TEST_F(MutantRabbitShowsTest, OnTheFloorItRollsUprightAndPlaysEachIdleAnimationForItsTime) {
    Ptr<HXMutantRabbit> r = rabbitAt(b2Vec2(HXWorldSize.x / 2 + 6, 6));
    ASSERT_TRUE(r);
    std::vector<std::string> shown;  // the animation of weight 1 after each frame
    CreatureShowsSampler rec;
    QKNode* node = r->bodyNode();
    const float scale = QKDirector::sharedDirector()->contentScaleFactor();
    rec.watch("y", [node, scale] { return node->position().y / scale; });
    rec.watch("idle", [&r] { return r->isIdleAnimation() ? 1.0f : 0.0f; });
    auto frame = [&] {
        runScene(kDt);
        rec.sample();
        shown.push_back(r->currentAnimation());
    };
    for (int i = 0; i < 5 * 60 && !r->isIdleAnimation(); ++i) frame();
    ASSERT_TRUE(r->isIdleAnimation()) << "it never lived on the floor";
    const int idle = rec.frames() - 1;
    for (int i = 0; i < 24 * 60 && r->isIdleAnimation(); ++i) frame();
    // Its picture drops onto the floor line in 0.4 s as it rolls, its body parked off the stage.
    for (const std::string& m : showKeyMisses(rec.series("y"), idle, 1, {showAt(0.4f, 47.5f)}, 0.05f)) ADD_FAILURE() << "the roll: " << m;
    EXPECT_FLOAT_EQ(r->objBody()->GetPosition().x, -100);
    EXPECT_FLOAT_EQ(r->objBody()->GetPosition().y, -100);
    // The jump it lands with comes in 0.2 s; the first idle animation half a second after landing.
    EXPECT_EQ(shown[static_cast<size_t>(idle) + 14], "Rabbit_Idle_jump");
    // Each run of one animation lasts its own time: washing 2 s, stamping 1.6 s, scratching 1.2 s;
    // a jump 0.4 s and a stay 1 or 2 s, each with the half-second wait of the next round.
    const std::map<std::string, std::vector<float>> times = {{"Rabbit_Idle_wash", {2.0f}},
                                                             {"Rabbit_Idle_stamp", {1.6f}},
                                                             {"Rabbit_Idle_scratch", {1.2f}},
                                                             {"Rabbit_Idle_jump", {0.9f}},
                                                             {"Rabbit_Idle_stay", {1.5f, 2.5f}}};
    std::set<std::string> seen;
    size_t from = 0;
    // (from the first idle animation on: the jump before it is the landing's)
    for (size_t f = static_cast<size_t>(idle) + 31; f < shown.size(); ++f) {
        if (shown[f] == shown[f - 1]) continue;
        if (from > 0 && f + 1 < shown.size()) {  // a whole run, from its first frame to the next one's
            const std::string& name = shown[from];
            auto it = times.find(name);
            ASSERT_NE(it, times.end()) << "an idle plays " << name;
            const float seconds = static_cast<float>(f - from) / 60;
            bool fits = false;
            for (float t : it->second) fits = fits || std::fabs(seconds - t) <= 2.5f / 60;
            EXPECT_TRUE(fits) << name << " played " << seconds << " s";
            seen.insert(name);
        }
        from = f;
    }
    EXPECT_GE(seen.size(), 3u) << "too few idle animations came round to read their times";
}

TEST_F(MutantRabbitShowsTest, ABitingRabbitGivesBirthBesideItselfToANewbornThatGrowsInAThirdOfASecond) {
    const b2Vec2 arm = grumbo->leftArm()->GetPosition();
    Ptr<HXMutantRabbit> mother = rabbitAt(arm + b2Vec2(-3, 0.5f));
    ASSERT_TRUE(mother);
    mother->setObjectDefinitionName("MutantRabbit");
    mother->objBody()->SetLinearVelocity(b2Vec2(20, 0));
    mother->objBody()->SetGravityScale(0);
    int bit = -1;
    for (int i = 0; i < 60 && bit < 0; ++i) {
        runScene(kDt);
        if (mother->isBiting()) bit = i;
    }
    ASSERT_GE(bit, 0) << "it never bit";
    // The birth comes 2 to 4 s into the bite, at the point (-1, 1) of a mirrored mother's frame.
    HXMutantRabbit* baby = nullptr;
    b2Vec2 expected(0, 0);
    int frames = 0;
    for (; frames < 5 * 60 && !baby; ++frames) {
        runScene(kDt);
        expected = mother->objBody()->GetWorldPoint(b2Vec2(mother->isFlip() ? -1.0f : 1.0f, 1));
        for (const auto& o : registry()->gameObjects())
            if (auto* b = dynamic_cast<HXMutantRabbit*>(o.get()); b && b != mother.get()) baby = b;
    }
    ASSERT_TRUE(baby) << "no birth in 5 s";
    EXPECT_GE(frames / 60.0f, 2 - 2.5f / 60);
    EXPECT_LE(frames / 60.0f, 4 + 2.5f / 60);
    EXPECT_TRUE(baby->isNewborn());
    EXPECT_NEAR(baby->objBody()->GetPosition().x, expected.x, 0.05f);
    EXPECT_NEAR(baby->objBody()->GetPosition().y, expected.y, 0.05f);
    CreatureShowsSampler rec;
    QKNode* node = baby->bodyNode();
    Ptr<HXMutantRabbit> keep(baby);
    rec.watch("scale", [node] { return node->scale(); });
    rec.sample();
    for (int i = 0; i < 30; ++i) {
        runScene(kDt);
        rec.sample();
    }
    EXPECT_NEAR(rec.series("scale")[0], 0.2f, 0.05f) << "born small";
    for (const std::string& m : showKeyMisses(rec.series("scale"), 0, 1, {showAt(0.3f, 1.0f)}, 0.01f)) ADD_FAILURE() << "the newborn's growth: " << m;
}

}  // namespace
