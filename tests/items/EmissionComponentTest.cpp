// The emission component: how many objects and which, where they start (the point turns
// with the item, the velocity does not), the share of the hit's velocity, the registry's
// limits, and the definitions that give no component or emit nothing.
#include <gtest/gtest.h>

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "items/framework/HXEmissionComponent.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Each test turns a dictionary into a component with componentWithDictionary, calls one of its
// emit methods with a transform, and reads the result back from the bodies and the registry. An
// entry of "Objects" is either a dictionary, whose object comes back in the returned list, or a
// name, which goes through the shared factory and shows up only in the registry. What the registry
// holds before an emission decides whether an entry with a limit may still add to it. The world is
// not stepped between emitting and reading, so the numbers are those the emission set.
struct EmissionComponentTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        // Without gravity the velocity of a body can only come from the emission.
        HXWorld->SetGravity(b2Vec2(0, 0));
    }
    // An inline entry, with no "ClassName". A maxObjects of 0 leaves the key out altogether
    // instead of writing a limit of zero.
    static Value shard(const char* id, int maxObjects = 0) {
        Dictionary::Map keys{{"SpriteFrameName", Value("TestBrick.png")}, {"itemID", Value(id)}};
        if (maxObjects) keys.emplace("maxObjects", Value(maxObjects));
        return Value(definition(std::move(keys)));
    }
};
}  // namespace

TEST_F(EmissionComponentTest, CountsOrderAndPlacement) {
    // The explicit count of 0 matters: it makes the outcome fixed and ordered, while a missing
    // count draws entries, as the end of this test shows.
    auto e = definition({{"Objects", Value(Array::create({shard("A"), shard("B"), shard("C")}))},
                         {"ObjectsCount", Value(0)},
                         {"EmitPoint", Value(point(1, 0))},
                         {"EmissionVelocity", Value(point(5, 0))}});
    auto c = HXEmissionComponent::componentWithDictionary(Value(e));
    ASSERT_TRUE(c);
    c->setObjectDefinitionName("Owner");
    // A quarter turn takes the emit point (1, 0) to (0, 1), so the objects start at (10, 11). The
    // velocity is not turned: (5, 0) plus -0.05 of (0, -20) gives (5, 1). Were it turned as well,
    // x would be near 0 and the checks below would tell.
    b2Transform turned(b2Vec2(10, 10), b2Rot(b2_pi / 2));
    auto made = c->emitObjectsWithTransformVelocityBeforeContact(turned, b2Vec2(0, -20));
    ASSERT_EQ(made.size(), 3u) << "count 0 makes each entry once";
    const char* ids[] = {"A", "B", "C"};
    for (size_t i = 0; i < 3; ++i) {
        auto* o = dynamic_cast<HXSimpleObject*>(made[i].get());
        ASSERT_TRUE(o);
        EXPECT_EQ(o->getItemID(), ids[i]) << "in order";
        EXPECT_EQ(o->objectDefinitionName(), "Owner");
        const b2Vec2 p = o->objBody()->GetPosition(), v = o->objBody()->GetLinearVelocity();
        EXPECT_NEAR(p.x, 10, 1e-4f);
        EXPECT_NEAR(p.y, 11, 1e-4f) << "the point turns with the item";
        EXPECT_NEAR(v.x, 5, 1e-4f) << "the velocity keeps the world's axes";
        EXPECT_NEAR(v.y, 1, 1e-4f) << "-0.05 of the hit's velocity";
        EXPECT_NEAR(o->objBody()->GetAngle(), b2_pi / 2, 1e-4f);
    }
    // The returned objects are also entered in the registry, so a caller need not add them again.
    EXPECT_EQ(registry()->gameObjects().size(), 3u);

    // Without a count: as many as there are entries, each drawn from them.
    auto drawn = definition({{"Objects", Value(Array::create({shard("A"), shard("B")}))}});
    // The draw may give the same entry twice, so the loop below accepts either id for each object
    // and checks no order.
    auto d = HXEmissionComponent::componentWithDictionary(Value(drawn));
    EXPECT_EQ(HXEmissionComponent::getObjectsCountWitnDictionary(drawn.get()), 2u);
    for (const auto& o : d->emitObjectsWithTransform(b2Transform(b2Vec2(5, 5), b2Rot(0))))
        EXPECT_TRUE(o->objBody() && (dynamic_cast<HXSimpleObject*>(o.get())->getItemID() == "A" ||
                                     dynamic_cast<HXSimpleObject*>(o.get())->getItemID() == "B"));
}

TEST_F(EmissionComponentTest, NamedEntriesComeFromTheFactorySpinningInRadiansASecond) {
    // The entry is copied into a new dictionary to get a "ClassName", which the factory uses to
    // choose the class; inline entries do without it.
    Ptr<Dictionary> named = Dictionary::create(shard("Shard").dictionary()->map());
    named->setObjectForKey(Value("HXSimpleObject"), "ClassName");
    // The factory has to know "Shard" before the emission, since the component holds just the
    // name.
    HXObjectFactory::sharedFactory()->initWithDefinitions(definition({{"Shard", Value(named)}}).get());
    auto e = definition({{"Objects", Value(Array::create({Value("Shard")}))},
                         {"ObjectsCount", Value(0)},
                         {"EmissionVelocity", Value(point(5, 0))},
                         {"EmissionAngularVelocity", Value(3)}});
    auto c = HXEmissionComponent::componentWithDictionary(Value(e));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->emitObjectsWithTransform(b2Transform(b2Vec2(10, 10), b2Rot(0))).empty())
        << "what the factory makes is not listed";
    // The returned list is empty here, so the registry is the one place to find the object that
    // was made.
    ASSERT_EQ(registry()->gameObjects().size(), 1u);
    const b2Body* b = registry()->gameObjects()[0]->objBody();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->GetAngularVelocity(), 3, 1e-4f) << "rad/s as the definition gives them";
    EXPECT_NEAR(b->GetLinearVelocity().x, 5, 1e-4f);
}

TEST_F(EmissionComponentTest, TheRegistrysLimitsSkipEntriesAndBadDefinitionsEmitNothing) {
    // Fills the registry with three "Capped" items, exactly the limit of 3 used below.
    // "ShouldRemoveOnOverload" is false on each, so that the full registry refuses a newcomer and
    // does not make room by dropping an old item.
    for (int i = 0; i < 3; ++i) {
        auto o = objectWith(Dictionary::create({{"SpriteFrameName", Value("TestBrick.png")}, {"itemID", Value("Capped")},
                                                {"ShouldRemoveOnOverload", Value(false)}})
                                .get(),
                            b2Vec2(3 + i, 3));
        registry()->addNewObjectWithLimit(o.get(), 3);
    }
    // With the count 0 both entries are tried once. "Capped" meets three of three and is passed
    // over, and the emission goes on to "Free", which has no limit.
    auto e = definition({{"Objects", Value(Array::create({shard("Capped", 3), shard("Free")}))}, {"ObjectsCount", Value(0)}});
    auto c = HXEmissionComponent::componentWithDictionary(Value(e));
    auto made = c->emitObjectsWithTransform(b2Transform(b2Vec2(8, 8), b2Rot(0)));
    ASSERT_EQ(made.size(), 1u) << "the item at its limit is skipped, the other made";
    EXPECT_EQ(dynamic_cast<HXSimpleObject*>(made[0].get())->getItemID(), "Free");

    // Two kinds of useless definition behave differently: an empty dictionary gives a null
    // component, which a caller must check for, while a plain number gives a component whose
    // emission returns an empty list.
    EXPECT_FALSE(HXEmissionComponent::componentWithDictionary(Value(definition({})))) << "an empty dictionary: none";
    auto odd = HXEmissionComponent::componentWithDictionary(Value(3));
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->emitObjectsWithTransform(b2Transform(b2Vec2(8, 8), b2Rot(0))).empty());
}
