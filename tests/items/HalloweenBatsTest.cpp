// The bat swarm: bites under 7 m and pulls under 5 m (both strict) at the screen plane, at most
// two bites a bat, head and limbs carried off before the trunk (which takes the doll out of the
// screen), slow bats never pulling; the swarm's start by touch, a refused bat, the thin stream of
// the slowest devices, and the doll brought back when another item is picked.
#include <gtest/gtest.h>

#include "character/NewGrumbo.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "packs/halloween/HXBatsController.h"
#include "platform/Device.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Steps single bats frame by frame against an awake and then a knocked-out doll, and runs the
// swarm's controller through touches and scene time. SetUp loads the sprite frames, registers a
// definition and adds the doll; bat() builds from that definition, and reachPlaneAt() sets a bat
// up so that one update decides both bite and pull. The doll is shared by all rows of a test, so
// damage and lost parts carry over from one bat to the next. RecordingDelegate logs the
// out-of-screen calls, which the trunk's removal should trigger just once.
struct RecordingDelegate : HXBatsDelegate {
    std::vector<bool> calls;
    void setOutOfScreenState(bool out) override { calls.push_back(out); }
};

struct HalloweenBatsTest : ItemsTest {
    Ptr<HXGameItemController> held;
    Ptr<Dictionary> def;

    void SetUp() override {
        ItemsTest::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Bats.plist", "Bats.png");
        setLimit(80);
        addDoll();
    }
    void TearDown() override {
        // The controller comes off while the layer still exists, so this runs before the base
        // class takes its own set-up down.
        takeControllerOffLayer(layer, held);
        ItemsTest::TearDown();
    }
    // Replaces both the definition and the factory's catalogue, so a new limit has to be set
    // before the controller that should obey it is put on the layer.
    void setLimit(int n) {
        auto frames = Array::create({Value("Bats_WING_0.png"), Value("Bats_WING_1.png")});
        def = definition({{"ClassName", Value("HXBats")}, {"itemID", Value("Bats")}, {"maxObjects", Value(n)},
                          {"AnimationFrames", Value(frames.get())}});
        HXObjectFactory::sharedFactory()->initWithDefinitions(Dictionary::create({{"BatsDefinition", Value(def.get())}}).get());
    }
    Ptr<HXBats> bat(const char* type, b2Vec2 at) {
        auto b = make<HXBats>();
        auto info = Dictionary::create({{"type", Value(type)}});
        // A bat that fails to initialise comes back as null.
        if (!b->initWithDictionaryPositionUserData(def.get(), at, info.get())) return nullptr;
        return b;
    }
    // The bat put that far right of the trunk, still, one step before the screen plane; one frame.
    void reachPlaneAt(HXBats* b, float distance) {
        const b2Vec2 t = grumbo->body()->GetPosition();
        // The offset is along x alone, so the distance to the trunk is the given number itself;
        // the zero speed on the next line keeps the update from carrying the bat across a limit.
        b->objBody()->SetTransform(t + b2Vec2(distance, 0), 0);
        b->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        b->setZScale(1 - HXBats::kDepthStep);
        b->update(kDt);
    }
    void knockOut() {
        grumbo->applyDamageFromElementCategory(100000, "");
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(grumbo->isKnockedOut());
    }
};
}  // namespace

TEST_F(HalloweenBatsTest, ABatBitesOnlyUnderSevenMetresAndPullsOnlyUnderFive) {
    struct Case {
        float distance;
        // 6.99 and 7.0 stand on either side of the bite limit. At 3.0 the bat is also within
        // pulling range, yet an awake doll takes just the one bite.
        unsigned bites;
    } awake[] = {{6.99f, 1}, {7.0f, 0}, {3.0f, 1}};
    for (const Case& c : awake) {
        Ptr<HXBats> b = bat("FastBat", b2Vec2(HXWorldCenter.x, HXWorldCenter.y));
        ASSERT_TRUE(b);
        // Read anew for each row because the doll keeps its damage: the first row costs 30, the
        // second nothing, the third another 30.
        const float health = grumbo->health();
        reachPlaneAt(b.get(), c.distance);
        EXPECT_EQ(b->bites(), c.bites) << c.distance;
        EXPECT_NEAR(grumbo->health(), health - 30.0f * static_cast<float>(c.bites), 1e-3) << c.distance;
        EXPECT_EQ(b->batchNode()->zOrder(), HXBats::kScreenZ) << "in front of the doll once at the screen plane";
        b->update(kDt);
        EXPECT_EQ(b->bites(), c.bites) << "once per bat";
        b->postSuicideNotification();
    }
    knockOut();
    struct Pull {
        const char* type;
        float distance;
        // A pull counts as a second bite: 4.99 m gives one for being under 7 m and one for the
        // pull. At exactly 5.0 m only the first remains, and the slow bat gets no second one even
        // at 4.0 m.
        unsigned bites;
        bool carried;
    } pulls[] = {{"FastBat", 4.99f, 2, true}, {"FastBat", 5.0f, 1, false}, {"SlowBat", 4.0f, 1, false}};
    for (const Pull& c : pulls) {
        Ptr<HXBats> b = bat(c.type, b2Vec2(HXWorldCenter.x, HXWorldCenter.y));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->canPull(), std::string(c.type) == "FastBat") << "fast bats started near the middle of a knocked-out doll";
        // A slow bat has to outgrow half scale before it is placed. The loop has no frame limit,
        // so it relies on update() making the bat grow.
        if (std::string(c.type) == "SlowBat") {
            while (b->scale() <= 0.5f) b->update(kDt);  // the growing phase
        }
        reachPlaneAt(b.get(), c.distance);
        EXPECT_EQ(b->bites(), c.bites) << c.type << " " << c.distance;
        EXPECT_EQ(b->carriedPart() != nullptr, c.carried) << c.type << " " << c.distance;
        if (b->carriedPart()) {
            EXPECT_NE(b->carriedPart(), grumbo->body()) << "a limb or the head first";
            EXPECT_EQ(b->carriedPart()->GetPosition().x, 1000.0f) << "out of the world";
            ASSERT_TRUE(b->partNode());
            EXPECT_EQ(b->partNode()->zOrder(), HXBats::kScreenZ);
        }
        b->postSuicideNotification();
    }
    // A fast bat that started far from the middle never pulls.
    Ptr<HXBats> far = bat("FastBat", b2Vec2(HXWorldCenter.x + 17, HXWorldCenter.y));
    // No update has run yet, so the answer comes from the starting place, here 17 m from the
    // centre.
    EXPECT_FALSE(far->canPull());
}

TEST_F(HalloweenBatsTest, HeadAndLimbsGoFirstAndTheTrunkLastTakesTheDollOutOfTheScreen) {
    knockOut();
    // Declared before the bats that point to it, so it is destroyed after the pointers in keep.
    RecordingDelegate delegate;
    std::vector<b2Body*> carried;
    std::vector<Ptr<HXBats>> keep;
    // Six bats for six parts: five for the head and limbs, the last for the trunk.
    for (int i = 0; i < 6; ++i) {
        Ptr<HXBats> b = bat("FastBat", b2Vec2(HXWorldCenter.x, HXWorldCenter.y));
        ASSERT_TRUE(b);
        // Set before the bat reaches the plane, since the trunk's call arrives within that same
        // update.
        b->setDelegate(&delegate);
        reachPlaneAt(b.get(), 2);
        ASSERT_TRUE(b->carriedPart()) << i;
        carried.push_back(b->carriedPart());
        keep.push_back(b);
        EXPECT_EQ(delegate.calls.size(), i < 5 ? 0u : 1u) << i;
    }
    EXPECT_EQ(carried.back(), grumbo->body()) << "the trunk last";
    // std::unique only finds equal neighbours, hence the sort. It loses the order of removal, so
    // the trunk has to be checked before it.
    std::sort(carried.begin(), carried.end());
    EXPECT_EQ(std::unique(carried.begin(), carried.end()), carried.end()) << "each part once";
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_TRUE(delegate.calls[0]);
    Ptr<HXBats> late = bat("FastBat", b2Vec2(HXWorldCenter.x, HXWorldCenter.y));
    EXPECT_TRUE(late->getGrumboPartsToPull().empty()) << "nothing left to carry: it only bites";
    for (auto& b : keep) b->postSuicideNotification();
}

TEST_F(HalloweenBatsTest, ATouchStartsTheSwarmOnceAndARefusedBatIsNotKept) {
    auto desc = Dictionary::create({{"InfoDictionary", Value("BatsDefinition")}});
    {
        // No shipped profile is of performance class 0: a test profile of an unknown model is.
        struct Restore {
            // The destructor puts the profile back even when an ASSERT leaves the test early, and
            // the inner block ends its life before the swarm part begins.
            DeviceProfile saved = DeviceProfile::current();
            ~Restore() {
                DeviceProfile::setCurrent(saved);
                QKDevice::resetCurrentDevice();
            }
        } restore;
        struct Case {
            const char* model;
            // The unknown model waits 0.05 between bats against 0.01, a stream five times thinner.
            float interval;
        } cases[] = {{"", 0.05f}, {"iPhone4,1", 0.01f}};
        for (const Case& k : cases) {
            DeviceProfile p = restore.saved;
            p.modelIdentifier = k.model;
            DeviceProfile::setCurrent(p);
            QKDevice::resetCurrentDevice();
            Ptr<HXGameItemController> probe;
            HXBatsController* c = putControllerOnLayer<HXBatsController>(layer, probe, desc.get());
            ASSERT_TRUE(c);
            EXPECT_FLOAT_EQ(c->interval(), k.interval) << "model \"" << k.model << "\"";
            takeControllerOffLayer(layer, probe);
        }
    }
    // A limit this low is reached within the few seconds run below, so that refusals occur.
    setLimit(3);
    HXBatsController* c = putControllerOnLayer<HXBatsController>(layer, held, desc.get());
    ASSERT_TRUE(c);
    c->onEnter();
    up(down(1, b2Vec2(10, 10)));
    EXPECT_TRUE(c->isBatsStarted());
    EXPECT_FALSE(c->isAttacking());
    runScene(1.0f);
    const unsigned made = c->batsMade();
    EXPECT_GT(made, 0u) << "slow bats grow out of the depth";
    up(down(2, b2Vec2(12, 10)));  // ignored during a swarm
    EXPECT_TRUE(c->isBatsStarted());
    // This makes 4.2 s since the first touch. Had the second touch restarted the swarm, only 3.2 s
    // would count and the attack would not have begun.
    runScene(3.2f);
    EXPECT_TRUE(c->isAttacking()) << "the stream begins after 4 s";
    EXPECT_LE(c->bats().size(), 3u) << "the item's limit";
    EXPECT_GT(c->batsRefused(), 0u) << "refused bats are not kept";
    // Another item while the doll is out of the screen brings it back.
    c->setOutOfScreenState(true);
    EXPECT_TRUE(grumbo->isFlagRaised("OutOfScreen"));
    const std::string other = "Psycho";
    c->controllerWillChangedTo(&other);
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_FALSE(c->isNonAllGrumboPartsInScreen());
}
