// The alien egg's rules from its throw to its hatching, on either half of the stage: it settles
// only on the floor in its side zone, grows its base beside itself on the side it came from,
// wobbles its skew away from that side and back, and pulses; hatching, its emitter sinks from
// 3 m above it at 3.5 m/s and thins out frame by frame; the doll does not stop it.
#include <gtest/gtest.h>

#include <cmath>

#include "items/creatures/HXAlienController.h"
#include "items/creatures/HXAlienEgg.h"
#include "tests/items/CreatureRulesSupport.h"
#include "tests/items/CreatureShowsSupport.h"

namespace {

struct EggRulesTest : AlienItemStage {};

TEST_F(EggRulesTest, ASettledEggGrowsItsBaseOnItsSideWobblesAwayAndBackThenPulses) {
    const float w = HXWorldSize.x;
    struct Case {
        const char* what;
        float x, m, vx;  // where it is made, the side it rolls from, the push that sends it into its zone
    };
    const Case cases[] = {{"rolling to the left edge", 9, 1, -5}, {"rolling to the right edge", w - 9, -1, 5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        registry()->removeAllObjects();
        grumbo->resetPositionAtPoint(b2Vec2(w / 2, 12));
        runScene(0.5f);
        Ptr<HXAlienEgg> egg = thrownEgg(b2Vec2(k.x, 5));
        ASSERT_TRUE(egg);
        egg->setRotationMultiplier(k.m);
        egg->objBody()->SetLinearVelocity(b2Vec2(k.vx, 5));
        for (int i = 0; i < 60 * 7 && !egg->base(); ++i) runScene(kDt);
        ASSERT_TRUE(egg->base()) << "settled in its zone";
        const float x = egg->objBody()->GetPosition().x;
        EXPECT_TRUE(k.m > 0 ? x < 8 + 0.5f : x > w - 8 - 0.5f) << "only in its side zone, at " << x;
        EXPECT_NEAR(egg->base()->position().x, (x - 0.3f * k.m) * HXPTMRatio, 0.05f * HXPTMRatio) << "the base beside it";
        EXPECT_NEAR(egg->base()->position().y, 0.7f * HXPTMRatio + 0.65f * egg->base()->contentSize().height, 0.5f);
        // The wobble starts with the body made static 0.1 s after the base.
        for (int i = 0; i < 30 && !egg->outerNode(); ++i) runScene(kDt);
        ASSERT_TRUE(egg->outerNode());
        QKNode* outer = egg->outerNode();
        CreatureShowsSampler rec;
        rec.watch("skew", [outer] { return outer->skewX(); });
        rec.watch("scale", [outer] { return outer->scale(); });
        rec.sample();
        for (int i = 0; i < 90; ++i) {
            runScene(kDt);
            rec.sample();
        }
        const ShowKeys wobble = {showAt(0.11f, -7 * k.m), showAt(0.14f, 5 * k.m), showAt(0.13f, -3 * k.m), showAt(0.12f, k.m),
                                 showAt(0.11f, 0)};
        for (const std::string& m : showKeyMisses(rec.series("skew"), -1, 1, wobble, 0.05f)) ADD_FAILURE() << "the wobble: " << m;
        for (const std::string& m : showKeyMisses(rec.series("scale"), -1, 1, {showPause(0.61f), showAt(0.8f, 1.07f)}, 0.002f))
            ADD_FAILURE() << "the pulse: " << m;
        EXPECT_EQ(egg->objBody()->GetType(), b2_staticBody);
    }
}

TEST_F(EggRulesTest, HatchingTheEmitterSinksFromThreeMetresAboveAtThreeAndAHalfAndThinsOut) {
    grumbo->resetPositionAtPoint(b2Vec2(4, 12));
    Ptr<HXAlienEgg> egg = thrownEgg(b2Vec2(16, 12));
    ASSERT_TRUE(egg);
    egg->objBody()->SetType(b2_staticBody);  // held still where it is
    for (int i = 0; i < 60 * 9 && !egg->meltEgg(); ++i) runScene(kDt);
    ASSERT_TRUE(egg->meltEgg());
    QKParticleSystem* s = egg->meltingSystem();
    ASSERT_TRUE(s);
    const b2Vec2 p = egg->objBody()->GetPosition();
    float rate = s->emissionRate();
    for (int f = 1; f <= 20; ++f) {
        runScene(kDt);
        const float t = egg->meltingTime();
        EXPECT_NEAR(s->position().x, p.x * HXPTMRatio, 0.01f);
        EXPECT_NEAR(s->position().y, (p.y + 3 - 3.5f * t) * HXPTMRatio, 0.01f) << "frame " << f;
        if (s->active()) {
            EXPECT_NEAR(s->emissionRate(), 0.98f * rate, 1e-3f * rate) << "frame " << f;
            rate = s->emissionRate();
        }
    }
    EXPECT_NEAR(egg->meltingTime(), 20 * kDt, 2 * kDt);
}

TEST_F(EggRulesTest, AnEggPassesThroughTheDoll) {
    grumbo->resetPosition();
    runScene(1.0f);
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    Ptr<HXAlienEgg> egg = thrownEgg(trunk + b2Vec2(-3, 0.5f));
    ASSERT_TRUE(egg);
    egg->objBody()->SetGravityScale(0);
    int touched = 0;
    float furthest = egg->objBody()->GetPosition().x;
    for (int i = 0; i < 45; ++i) {
        egg->objBody()->SetLinearVelocity(b2Vec2(12, 0));
        runScene(kDt);
        furthest = std::max(furthest, egg->objBody()->GetPosition().x);
        for (b2ContactEdge* e = egg->objBody()->GetContactList(); e; e = e->next) {
            const GameObjectData* d = HXBodyData(e->other);
            if (!e->contact->IsTouching() || !d || d->type != kGameObjectDataTypeCharacterPart) continue;
            ++touched;
            EXPECT_FALSE(e->contact->IsEnabled()) << "the doll's parts do not stop it, frame " << i;
        }
    }
    EXPECT_GT(touched, 0) << "it met the doll on its way";
    EXPECT_GT(furthest, trunk.x + 3) << "and went on through";
}

}  // namespace
