// Item definitions that inherit (remove and override markers, nesting, chains, loops)
// and the object factory's decisions: unknown classes, the item limit, spacing, revival.
#include <gtest/gtest.h>

#include "core/NSDictionaryInheritance.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

namespace {
// Shortens the nested literals below. The map is taken by value and moved on, so a temporary is
// handed over without a second copy.
Ptr<Dictionary> dict(Dictionary::Map m) { return Dictionary::create(std::move(m)); }

// P: S a string, B {f: 0.5, d: 2}, N {deep: {a: 1, b: 2}}.
Ptr<Dictionary> parentP() {
    // L holds two elements so that a child's one-element array can be told apart from a merge:
    // replaced whole it counts 1, joined it would count more.
    return dict({{"S", Value("text")},
                 {"B", Value(dict({{"f", Value(0.5)}, {"d", Value(2)}}))},
                 {"N", Value(dict({{"deep", Value(dict({{"a", Value(1)}, {"b", Value(2)}}))}}))},
                 {"L", Value(Array::create({Value(1), Value(2)}))}});
}
}  // namespace

TEST(InheritanceTest, RemoveMergeAndOverrideMarkers) {
    // A row gives a child and the check for its result. The parent is the same for the whole
    // table, so a check may rely on the values of parentP().
    struct Case {
        const char* name;
        Ptr<Dictionary> child;
        std::function<void(const Dictionary*)> check;
    };
    const Case cases[] = {
        {"remove and merge", dict({{"S<remove>", Value(true)}, {"B", Value(dict({{"f", Value(0.2)}}))}, {"Parent", Value("P")}}),
         [](const Dictionary* r) {
             // The suffix of the key does the removing, not the value under it: here the value is
             // true, in the nested row it is 0, and both take the key away.
             EXPECT_FALSE(r->has("S"));
             EXPECT_FLOAT_EQ(r->dictionaryForKey("B")->floatValueForKeyDefaultValue("f", 0), 0.2f);
             // The child gives B only f, so d = 2 has to come from the parent. This tells a merge
             // from a replacement.
             EXPECT_EQ(r->dictionaryForKey("B")->intValueForKeyDefaultValue("d", 0), 2);
             EXPECT_EQ(r->objectForKey("Parent").str(), "P");
         }},
        {"override", dict({{"B<override>", Value(dict({{"f", Value(0.2)}}))}}),
         [](const Dictionary* r) {
             // With the override marker B is taken from the child alone: {f: 0.2} counts 1, where
             // a merge with {f: 0.5, d: 2} would count 2.
             EXPECT_EQ(r->dictionaryForKey("B")->count(), 1u);
             EXPECT_FALSE(r->has("B<override>"));
         }},
        {"nested remove", dict({{"N", Value(dict({{"deep", Value(dict({{"a<remove>", Value(0)}, {"c", Value(3)}}))}}))}}),
         [](const Dictionary* r) {
             // Merging goes on below the first level: {a: 1, b: 2} with {a<remove>, c: 3} becomes
             // {b: 2, c: 3}.
             const Dictionary* deep = r->dictionaryForKey("N")->dictionaryForKey("deep");
             EXPECT_FALSE(deep->has("a"));
             EXPECT_EQ(deep->intValueForKeyDefaultValue("b", 0), 2);
             EXPECT_EQ(deep->intValueForKeyDefaultValue("c", 0), 3);
         }},
        {"arrays and strings are replaced whole", dict({{"L", Value(Array::create({Value(9)}))}, {"S", Value(dict({}))}}),
         [](const Dictionary* r) {
             EXPECT_EQ(r->arrayForKey("L")->count(), 1u);
             EXPECT_TRUE(r->objectForKey("S").isDictionary()) << "a dictionary over a string merges with nothing";
         }},
        {"override of a non-dictionary keeps the marker", dict({{"S<override>", Value("x")}}),
         [](const Dictionary* r) {
             // The parent's S is a string, so the marker has no dictionary to replace. The key
             // then stays as written, marker included, beside the inherited S.
             EXPECT_EQ(r->objectForKey("S<override>").str(), "x");
             EXPECT_EQ(r->objectForKey("S").str(), "text");
         }},
    };
    // Shared by the rows on purpose: a merge that wrote into its parent would spoil the rows after
    // it.
    Ptr<Dictionary> parent = parentP();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<Dictionary> r = subClassWithParent(c.child.get(), parent.get());
        c.check(r.get());
        // Looks inside B as well as at the top level. Copying just the outer dictionary would
        // share B with the result, and a child's f = 0.2 would then show up here.
        EXPECT_EQ(parent->dictionaryForKey("B")->floatValueForKeyDefaultValue("f", 0), 0.5f) << "the parent is not changed";
        EXPECT_TRUE(parent->has("S"));
    }
}

// The method gives the shared factory, which knows the Test... definitions. Tests that declare a
// local variable named factory hide it and work on definitions of their own.
struct ObjectFactoryTest : FieldTest {
    HXObjectFactory* factory() { return HXObjectFactory::sharedFactory(); }
};

TEST_F(ObjectFactoryTest, ThreeLevelChainResolvesAndCachesEveryLevel) {
    auto factory = make<HXObjectFactory>();
    // C inherits from B and B from A. Radius is replaced on the way, Look is merged, Sound is
    // removed at the last level, and ClassName is stated in A alone.
    factory->initWithDefinitions(dict({
        {"A", Value(dict({{"ClassName", Value("HXTestBallObject")}, {"Radius", Value(1.0)}, {"Sound", Value("a.wav")},
                          {"Look", Value(dict({{"r", Value(1)}, {"g", Value(2)}}))}}))},
        {"B", Value(dict({{"Parent", Value("A")}, {"Radius", Value(2.0)}, {"Look", Value(dict({{"g", Value(5)}}))}}))},
        {"C", Value(dict({{"Parent", Value("B")}, {"Sound<remove>", Value(true)}, {"itemID", Value("Cee")}}))},
    }).get());
    // C is the one name asked for, so finding A and B in the cache next shows that resolving a
    // child stores its ancestors too.
    const Dictionary* c = factory->itemDefinitionWithName("C");
    ASSERT_TRUE(c);
    EXPECT_TRUE(factory->isDefinitionCached("A") && factory->isDefinitionCached("B") && factory->isDefinitionCached("C"));
    EXPECT_EQ(c->stringValueForKeyDefaultValue("ClassName", ""), "HXTestBallObject");
    EXPECT_FLOAT_EQ(c->floatValueForKeyDefaultValue("Radius", 0), 2.0f);
    EXPECT_FALSE(c->has("Sound"));
    // r = 1 comes from A through B, and g = 5 is B's value over A's 2. C does not mention Look at
    // all.
    EXPECT_EQ(c->dictionaryForKey("Look")->intValueForKeyDefaultValue("r", 0), 1);
    EXPECT_EQ(c->dictionaryForKey("Look")->intValueForKeyDefaultValue("g", 0), 5);
    // Parent is an ordinary key in the merge: C's own "B" wins over the "A" that B carries.
    EXPECT_EQ(c->objectForKey("Parent").str(), "B");
    // Compares pointers, not contents: a second lookup must hand out the same dictionary.
    EXPECT_EQ(factory->itemDefinitionWithName("C"), c) << "resolved once, then shared";
    EXPECT_EQ(factory->getItemIDForName("C"), "Cee");
    EXPECT_EQ(factory->itemDefinitionWithName("Nope"), nullptr);
    EXPECT_FALSE(factory->isDefinitionCached("Nope"));
}

TEST_F(ObjectFactoryTest, ParentLoopsAreRefusedWithALogLine) {
    LogCapture log;
    // Resolving a loop has to end with null instead of recursing without end. Neither member may
    // stay in the cache, or a later lookup would find a half-resolved definition.
    EXPECT_EQ(factory()->itemDefinitionWithName("TestLoopA"), nullptr);
    EXPECT_TRUE(log.contains("inherits from itself"));
    EXPECT_FALSE(factory()->isDefinitionCached("TestLoopA"));
    EXPECT_FALSE(factory()->isDefinitionCached("TestLoopB"));
    // Enters the loop from its other member, and through creation, which must give no object when
    // the definition cannot be resolved.
    EXPECT_FALSE(factory()->createNewObjectInPosition("TestLoopB", b2Vec2(5, 5)));
    // The shortest loop, a definition that is its own parent, caught at the first step.
    auto self = make<HXObjectFactory>();
    self->initWithDefinitions(dict({{"Me", Value(dict({{"Parent", Value("Me")}}))}}).get());
    EXPECT_EQ(self->itemDefinitionWithName("Me"), nullptr);
}

TEST_F(ObjectFactoryTest, UnknownClassGivesALogLineAndNoObject) {
    LogCapture log;
    EXPECT_FALSE(factory()->createNewObjectInPosition("TestNoClass", b2Vec2(5, 5)));
    EXPECT_TRUE(log.contains("HXNoSuchObject"));
    EXPECT_TRUE(registry()->gameObjects().empty());
}

TEST_F(ObjectFactoryTest, CreatesRegistersAndHonoursTheItemLimit) {
    // Weak pointers, so that the test does not keep the balls alive: once o leaves its scope the
    // registry holds them, and a null entry means the ball was freed.
    std::vector<WeakPtr<HXGameObject>> made;
    for (int i = 0; i < 6; ++i) {
        // The balls stand two metres apart, at x = 3, 5, 7, 9, 11 and 13. The sixth exceeds the
        // limit of 5 and pushes out the one at x = 3.
        Ptr<HXGameObject> o = factory()->createNewObjectInPosition("TestBallDefinition", b2Vec2(3.0f + 2 * i, 8));
        ASSERT_TRUE(o);
        EXPECT_EQ(o->objectDefinitionName(), "TestBallDefinition");
        made.emplace_back(o.get());
    }
    EXPECT_EQ(registry()->getObjectsOfType("TestBall").size(), 5u) << "maxObjects 5";
    EXPECT_FALSE(made[0]) << "the oldest ball went to make room";
    EXPECT_EQ(registry()->emitterCursor(), 1u);
    // The heavy ball removes the limit it inherits.
    EXPECT_EQ(factory()->getMaxObjectsForName("TestHeavyBallDefinition"), 0u);
    // The limit is gone but the definition still resolves with a radius. A limit of 0, as checked
    // above, means that none is set.
    EXPECT_FLOAT_EQ(factory()->itemDefinitionWithName("TestHeavyBallDefinition")->floatValueForKeyDefaultValue("Radius", 0), 1.2f);
}

TEST_F(ObjectFactoryTest, SpacingAndRevivalTests) {
    auto factory = make<HXObjectFactory>();
    factory->initWithDefinitions(dict({
        {"Spaced", Value(dict({{"ClassName", Value("HXTestBallObject")}, {"itemID", Value("S")},
                               {"minDistanceBetweenElements", Value(1.5)}}))},
        {"Reviver", Value(dict({{"ClassName", Value("HXTestBallObject")}, {"BringsGrumboToLife", Value(true)}}))},
    }).get());
    // The returned pointer is dropped at once. The spacing checks below still find the object
    // because the registry keeps it.
    ASSERT_TRUE(factory->createNewObjectInPosition("Spaced", b2Vec2(10, 10)));
    // The distance is 1.49 here and 1.5 on the next check, against a minimum of 1.5: closer is
    // refused, exactly the minimum is allowed.
    EXPECT_FALSE(factory->canCreateNewObjectInPosition("Spaced", b2Vec2(11.49f, 10)));
    EXPECT_TRUE(factory->canCreateNewObjectInPosition("Spaced", b2Vec2(11.5f, 10)));
    EXPECT_FALSE(factory->createNewObjectInPosition("Reviver", b2Vec2(5, 5))) << "no knocked-out character";
}

TEST_F(ObjectFactoryTest, AnEmitterIsRefusedOnlyWhenTheRegistryHasNoRoomBeyondItsReservedPlaces) {
    auto factory = make<HXObjectFactory>();
    factory->initWithDefinitions(dict({
        {"Kept", Value(dict({{"ClassName", Value("HXTestBallObject")}, {"itemID", Value("K")}, {"maxObjects", Value(1)}}))},
        {"Loose", Value(dict({{"ClassName", Value("HXTestBallObject")}, {"itemID", Value("L")}, {"maxObjects", Value(1)},
                              {"usesGameObjectsCache", Value(false)}}))},
    }).get());
    // Kept has one place: with none reserved it is free, with one reserved nothing is left. Loose
    // stays out of the game objects cache, so reserving even 5 against its limit of 1 changes
    // nothing. An unknown name is refused with nothing reserved.
    struct Case {
        const char* name;
        unsigned reserved;
        bool can;
    } cases[] = {{"Kept", 0, true}, {"Kept", 1, false}, {"Loose", 1, true}, {"Loose", 5, true}, {"Unknown", 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(factory->canAddNewObjectWithReserved(c.name, c.reserved), c.can) << c.name << " reserving " << c.reserved;
}

TEST_F(ObjectFactoryTest, MissileWithoutTheProtocolGetsItsVelocities) {
    Ptr<HXGameObject> o = factory()->createMissileObjectPositionVelocityAngleAngularVelocity(
        "TestBallDefinition", b2Vec2(10, 10), b2Vec2(3, 4), 1.0f, 2.0f);
    ASSERT_TRUE(o && o->objBody());
    // Read straight after creation, without a world step, so gravity and damping have not yet
    // changed the velocities.
    EXPECT_FLOAT_EQ(o->objBody()->GetLinearVelocity().x, 3);
    EXPECT_FLOAT_EQ(o->objBody()->GetLinearVelocity().y, 4);
    EXPECT_FLOAT_EQ(o->objBody()->GetAngularVelocity(), 2);
    EXPECT_FLOAT_EQ(o->objBody()->GetAngle(), 0) << "the angle is not applied";
}

TEST_F(ObjectFactoryTest, ValuesOfTheWrongKindAreLeftOutAndPhysicalValuesKeptToWhatTheEngineCanStep) {
    // 30 * pi rad/s over 60 steps is pi / 2 a step, about 94.25 rad/s. The first row expects this
    // bound with the sign of the input kept.
    constexpr float kQuarterTurnEveryStep = 30 * 3.14159265f;  // rad/s at 60 steps a second
    struct Case {
        const char* key;
        Value value;
        const char* logged;
        Value resolved;  // Null: left out, so the item's reader takes its own default
    };
    // Two outcomes are covered. A value of the wrong kind is dropped, and a number out of range is
    // moved to the nearest bound, so bullets -5 becomes 1 and time 0 becomes 0.05. The nested row
    // shows that the log names the path with a dot.
    const Case cases[] = {
        {"AngularSawVelocity", Value(-1e30), "Saw \"AngularSawVelocity\" is -1e+30, past what the engine can step",
         Value(-kQuarterTurnEveryStep)},
        {"MaxOmega", Value("fast"), "Saw \"MaxOmega\" holds a string where a number belongs", Value()},
        {"time", Value(0.0), "Saw \"time\" is 0, past what the engine can step: 0.05 is used", Value(0.05f)},
        {"bullets", Value(-5), "Saw \"bullets\" is -5", Value(1)},
        {"MaxVelocity", Value(5e5), "Saw \"MaxVelocity\" is 500000", Value(120.0)},
        {"bulletData", Value("none"), "Saw \"bulletData\" holds a string where a dictionary belongs", Value()},
        {"IsDragable", Value(Array::create()), "Saw \"IsDragable\" holds an array where a boolean belongs", Value()},
        // Text reads as a switch only by its first letter: "no" and "on" would both be off.
        {"IsDestroyable", Value("on"), "Saw \"IsDestroyable\" holds a string where a boolean belongs", Value()},
        {"ShapeName", Value(Array::create({"SawBlade", "SawHandle"})),
         "Saw \"ShapeName\" holds an array where a string belongs", Value()},
        {"particleSystemTexture", Value(12), "Saw \"particleSystemTexture\" holds a number where a string belongs",
         Value()},
        {"PhysicalBody", Value(dict({{"Density", Value(1e9)}})), "Saw \"PhysicalBody.Density\" is 1e+09",
         Value(dict({{"Density", Value(1e4)}}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new factory for each row, since a resolved definition is cached and the name Saw is
        // used again.
        auto factory = make<HXObjectFactory>();
        factory->initWithDefinitions(
            dict({{"Saw", Value(dict({{"ClassName", Value("HXBuzzsaw")}, {c.key, c.value}}))}}).get(), "Saws.plist");
        // Capturing begins after the definitions are handed over, so the expected line has to come
        // from the lookup.
        LogCapture log;
        const Dictionary* d = factory->itemDefinitionWithName("Saw");
        ASSERT_TRUE(d);
        // A second lookup must come from the cache and not log again. The find and rfind
        // comparison below then meets the same single place.
        factory->itemDefinitionWithName("Saw");
        const std::string line = std::string("Saws.plist: ") + c.logged;
        EXPECT_NE(log.text().find(line), std::string::npos) << log.text();
        EXPECT_EQ(log.text().find(line), log.text().rfind(line)) << "once";
        // Numbers get a tolerance because a bound may pass through float, as 0.05f does. Other
        // rows compare values, where a key that was left out reads as the null Value.
        if (c.resolved.isNumber())
            EXPECT_NEAR(d->objectForKey(c.key).asDouble(), c.resolved.asDouble(), 1e-4);
        else
            EXPECT_EQ(d->objectForKey(c.key), c.resolved);
        EXPECT_EQ(d->stringValueForKeyDefaultValue("ClassName", ""), "HXBuzzsaw") << "the rest is kept";
    }
}

TEST_F(ObjectFactoryTest, EveryDefinitionTheGameShipsIsTakenAsItIs) {
    const Value shipped = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
    ASSERT_TRUE(shipped.dictionary());
    ASSERT_TRUE(shipped.dictionary()->dictionaryForKey("FreezerIce")) << "the ice a shattered freeze throws";
    auto factory = make<HXObjectFactory>();
    factory->initWithDefinitions(shipped.dictionary());
    LogCapture log;
    // Values are checked when a definition is looked up, not when the table is loaded, so each
    // name has to be asked for before the log says anything.
    for (const auto& [name, def] : shipped.dictionary()->map()) EXPECT_TRUE(factory->itemDefinitionWithName(name)) << name;
    // A complaint begins with the file's name and a colon. No name is passed to the factory here,
    // so this relies on ItemsDefinition.plist being the one it uses by default.
    EXPECT_EQ(log.text().find("ItemsDefinition.plist:"), std::string::npos) << log.text();
}
