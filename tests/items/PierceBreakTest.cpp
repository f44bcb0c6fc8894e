// Objects that stick and objects that wear out: the dart's tip and its speeds, how many
// stay in the character, the anchor on the ground, taking a stuck dart; the breakable's
// frame per so many hits with its sounds, shapes and break particles; the break-up
// object's parts coming off one by one.
#include <gtest/gtest.h>

#include "core/TzoShapeCache.h"
#include "items/framework/HXBreakUpObject.h"
#include "items/framework/HXBreakableObject.h"
#include "items/framework/HXPierceObject.h"
#include "items/framework/HXSimplePierceObject.h"
#include "platform/PropertyList.h"
#include "platform/StateDump.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// A dart whose last contact speed the test sets.
class ProbeDart : public HXSimplePierceObject {
public:
    // Lets shouldClingTo be asked about an exact speed, such as 50 against 51 m/s, without a
    // collision that would have to produce it.
    void setContactVelocity(float v) { contactVelocity_ = v; }
};

// Prepares the shapes and frame names the tests' definitions refer to, and holds the helpers that
// make darts, throw them at a body and build breakable definitions. The shapes and names have to
// be in their caches before a test creates its first object.
struct PierceBreakTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        const Value shapes = plist::readFile(GRUMBO_TEST_DATA "/shapes/TestThrowShapes.plist");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "TestThrowShapes"));
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        // The five names all lead to the brick's frame, so the definitions can name them without
        // artwork of their own.
        for (const char* name : {"TestThrowDart.png", "V0.png", "V1.png", "V2.png", "Part.png"})
            frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
    }
    const Dictionary* dartDefinition() {
        return HXObjectFactory::sharedFactory()->itemDefinitionWithName("TestThrowDartDefinition");
    }
    // A dart of the fixture catalogue, registered as the factory makes it.
    Ptr<HXSimplePierceObject> registeredDart(b2Vec2 at) {
        return ptr_cast<HXSimplePierceObject>(
            HXObjectFactory::sharedFactory()->createNewObjectInPosition("TestThrowDartDefinition", at));
    }
    // Flies the object at the body (tip first: the dart's tip points along +x) until it
    // has clung or 40 frames have passed.
    void flyInto(HXSimpleObject* o, b2Body* target, float speed, float angle) {
        // The start is 3.5 m left of the target at the same height, so a speed along +x carries
        // the object straight at it. An angle of 0 puts the tip in front, b2_pi the handle.
        const b2Vec2 from = target->GetPosition() - b2Vec2(3.5f, 0);
        o->objBody()->SetTransform(from, angle);
        o->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        o->objBody()->SetAngularVelocity(0);
        // Box2D allows no new joints from inside a step, so a cling found by a contact can only be
        // made after it. That is why each step is followed by an update before the joint is looked
        // at again.
        for (int i = 0; i < 40 && !o->clingJoint(); ++i) {
            physics->step(kDt, 10, 3);
            o->update(kDt);
        }
    }
    static Ptr<Dictionary> breakable(Dictionary::Map extra) {
        Dictionary::Map keys{{"SpriteFrameName", Value(Array::create({Value("V0.png"), Value("V1.png"), Value("V2.png")}))},
                             {"FrameChangeHitCount", Value(2)},
                             {"UsesShapeName", Value(false)},
                             {"FrameChangeSound", Value("Crack.wav")}};
        // A key in extra replaces the default of the same name or adds a new one: passing
        // FrameChangeHitCount 0 overrides the 2 above and leaves the other keys as they are.
        for (auto& [k, v] : extra) keys[k] = v;
        return definition(std::move(keys));
    }
};
}  // namespace

// Asks the cling rule directly, without a flight. The dart sticks only with its tip, only above 50
// m/s, only when no finger holds it, and only to a part of the character or the ground.
TEST_F(PierceBreakTest, TheTipSticksAboveItsSpeedIntoPartsAndTheGround) {
    auto dart = objectWith<ProbeDart>(dartDefinition(), b2Vec2(5, 10));
    ASSERT_TRUE(dart);
    ASSERT_TRUE(dart->pierceObjectFixture());
    EXPECT_FALSE(dart->pierceObjectFixture()->IsSensor()) << "the shape's sensor is the tip, made solid";
    EXPECT_FLOAT_EQ(dart->clingStrength(), 4000);
    addDoll();
    b2Body* part = grumbo->body();
    // The pairs at 51 and 50 m/s show that the bound itself does not stick. The last three rows
    // use 80 m/s, so speed cannot be what refuses them. The dart's own body serves as one that is
    // neither a part nor the ground.
    struct Case {
        const char* what;
        b2Body* body;
        float speed;
        bool tip, taken, clings;
    } cases[] = {
        {"a part at 51 m/s", part, 51, true, false, true},
        {"a part at 50 m/s", part, 50, true, false, false},
        {"the ground at 51 m/s", HXGroundBody, 51, true, false, true},
        {"the ground at 50 m/s", HXGroundBody, 50, true, false, false},
        {"the handle, not the tip", part, 80, false, false, false},
        {"a dart in the finger", part, 80, true, true, false},
        {"another object", dart->objBody(), 80, true, false, false},
    };
    // All three inputs are set for every row, because the same dart is used throughout and would
    // otherwise keep the values of the row before.
    for (const Case& c : cases) {
        dart->setContactVelocity(c.speed);
        dart->setPierceFixtureCollideDetected(c.tip);
        dart->setDirectIsObjectTaken(c.taken);
        EXPECT_EQ(dart->shouldClingTo(c.body), c.clings) << c.what;
    }
}

// Flies three darts at the trunk: one too slow, one handle first, and one that sticks. The last is
// then carried along by the moving trunk and finally taken off it.
TEST_F(PierceBreakTest, AFastDartSticksIntoAPartAndMovesWithIt) {
    // Without gravity a dart keeps to the height of the trunk's centre and arrives at the speed it
    // was given.
    HXWorld->SetGravity(b2Vec2(0, 0));
    addDoll();
    b2Body* trunk = grumbo->body();
    auto slow = objectWith(dartDefinition(), b2Vec2(5, 10));
    flyInto(slow.get(), trunk, 30, 0);
    EXPECT_EQ(slow->clingJoint(), nullptr) << "too slow to stick";
    // The used dart is moved far above the line of flight, so the next one cannot strike it on the
    // way.
    slow->objBody()->SetTransform(b2Vec2(2, 20), 0);

    auto backwards = objectWith(dartDefinition(), b2Vec2(5, 10));
    flyInto(backwards.get(), trunk, 70, b2_pi);
    EXPECT_EQ(backwards->clingJoint(), nullptr) << "the handle never sticks";
    backwards->objBody()->SetTransform(b2Vec2(4, 20), 0);

    auto dart = ptr_cast<HXSimplePierceObject>(objectWith<HXSimplePierceObject>(dartDefinition(), b2Vec2(5, 10)));
    flyInto(dart.get(), trunk, 70, 0);
    ASSERT_TRUE(dart->clingJoint()) << "a tip at 70 m/s sticks";
    EXPECT_TRUE(dart->pierceGrumbo());
    EXPECT_EQ(dart->piercedBody(), trunk);
    for (int i = 0; i < 30; ++i) {  // the weld is a spring: let it settle
        physics->step(kDt, 10, 3);
        dart->update(kDt);
    }
    // The dart's place is kept in the trunk's own coordinates, so neither a shift nor a turn of
    // the trunk counts as the dart slipping.
    const b2Vec2 offset = trunk->GetLocalPoint(dart->objBody()->GetPosition());
    const b2Vec2 trunkBefore = trunk->GetPosition();
    for (int i = 0; i < 30; ++i) {
        // The speed is given anew before each step, since whatever is joined to the trunk would
        // otherwise slow it down.
        trunk->SetLinearVelocity(b2Vec2(0, 5));
        physics->step(kDt, 10, 3);
        dart->update(kDt);
    }
    ASSERT_TRUE(dart->clingJoint());
    // The trunk must really have travelled, or the comparison of offsets would also pass for two
    // bodies standing still.
    EXPECT_GT((trunk->GetPosition() - trunkBefore).Length(), 1.5f);
    const b2Vec2 now = trunk->GetLocalPoint(dart->objBody()->GetPosition());
    EXPECT_NEAR(now.x, offset.x, 0.3f) << "it moves with the part";
    EXPECT_NEAR(now.y, offset.y, 0.3f);

    // No step or update follows, so taking the dart has to drop the joint, the flag and the
    // pierced body within the call itself.
    dart->setIsObjectTaken(true);
    EXPECT_EQ(dart->clingJoint(), nullptr) << "taking a stuck dart frees it";
    EXPECT_FALSE(dart->pierceGrumbo());
    EXPECT_EQ(dart->piercedBody(), nullptr);
}

// Follows the limit of three darts in the character through five darts. Three fill it, the fourth
// replaces the oldest, and the fifth goes into the ground yet still costs the character one.
TEST_F(PierceBreakTest, MaxOnGrumboPushesTheOldestDartOutAlsoForAGroundCling) {
    addDoll();
    // Holding the darts here keeps them alive after the registry has dropped them, so they can
    // still be compared by address.
    std::vector<Ptr<HXSimplePierceObject>> darts;
    for (int i = 0; i < 5; ++i) {
        darts.push_back(registeredDart(b2Vec2(3.0f + 3 * i, 20)));
        ASSERT_TRUE(darts.back()) << i;
    }
    EXPECT_EQ(darts[0]->pierceOnGrumboMax(), 3u);
    // Counts only darts still in the registry, so one that has been pushed out drops from the
    // number whatever its own flag says.
    auto stuck = [&] {
        int n = 0;
        for (const auto& o : registry()->gameObjects())
            if (auto* d = dynamic_cast<HXSimplePierceObject*>(o.get())) n += d->pierceGrumbo() ? 1 : 0;
        return n;
    };
    auto inRegistry = [&](HXGameObject* o) {
        for (const auto& r : registry()->gameObjects())
            if (r.get() == o) return true;
        return false;
    };
    // clingTo is called directly, past the checks of tip and speed. The darts stick in the order
    // they were made, so dart 0 is the oldest by either measure.
    for (int i = 0; i < 3; ++i) darts[i]->clingTo(grumbo->body());
    EXPECT_EQ(stuck(), 3);
    darts[3]->clingTo(grumbo->body());
    EXPECT_EQ(stuck(), 3) << "a fourth pushes one out";
    EXPECT_FALSE(inRegistry(darts[0].get())) << "the oldest goes";
    EXPECT_TRUE(inRegistry(darts[1].get()));
    // Darts 1 to 3 are in the character at this point. The ground cling trims them to two, as if
    // room were being made for one more, though the dart in the ground does not count as piercing
    // him.
    darts[4]->clingTo(HXGroundBody);
    EXPECT_EQ(stuck(), 2) << "a ground cling trims the character's darts to two";
    EXPECT_FALSE(darts[4]->pierceGrumbo());
    EXPECT_EQ(darts[4]->objBody()->GetLinearVelocity().Length(), 0) << "stopped where it sticks";

    // This dart is not registered, as only the limit read from its definition matters here.
    auto one = objectWith<HXSimplePierceObject>(
        definition({{"ShapeName", Value("TestThrowDart")}, {"MaxOnGrumbo", Value(0)}}), b2Vec2(5, 5));
    EXPECT_EQ(one->pierceOnGrumboMax(), 1u) << "0 counts as 1";
    auto tipless = objectWith<HXSimplePierceObject>(definition({{"SpriteFrameName", Value("TestBrick.png")}}), b2Vec2(9, 5));
    EXPECT_EQ(tipless->pierceObjectFixture(), nullptr) << "no sensor in the shape: no tip";
}

// Checks the two helpers that find the anchor. For the triangle, the point (0.1, 0.1) lies about
// 0.14 from (0, 0), 0.91 from (1, 0) and 1.27 from (1, 1), so the first two vertices are taken and
// their middle is (0.5, 0).
TEST_F(PierceBreakTest, TheGroundAnchorMovesOntoTheTip) {
    // Polygon: the nearest vertex and the nearest of the others, halved.
    EXPECT_EQ(HXSimplePierceObject::calculateMagicPointFromArrayAndPoint({b2Vec2(0, 0), b2Vec2(1, 0), b2Vec2(1, 1)},
                                                                         b2Vec2(0.1f, 0.1f)),
              b2Vec2(0.5f, 0));
    // A default body definition gives a static body at the origin with no turn, so the circle's
    // local centre (1, 0) is also its place in the world.
    b2BodyDef bd;
    b2Body* body = HXWorld->CreateBody(&bd);
    b2CircleShape circle;
    circle.m_p.Set(1, 0);
    circle.m_radius = 0.5f;
    b2Fixture* tip = body->CreateFixture(&circle, 1);
    // From the centre (1, 0) towards (1, 2) the direction is (0, 1). Half a metre along it, the
    // radius, gives the point (1, 0.5) on the rim.
    const b2Vec2 onCircle = HXSimplePierceObject::testPointToOverlapFixture(b2Vec2(1, 2), tip);
    EXPECT_NEAR(onCircle.x, 1, 1e-5f);
    EXPECT_NEAR(onCircle.y, 0.5f, 1e-5f);
    EXPECT_EQ(HXSimplePierceObject::testPointToOverlapFixture(b2Vec2(1, 0), tip), b2Vec2(1, 0))
        << "the centre itself gives the centre (no normalising of a zero direction)";
    HXWorld->DestroyBody(body);
}

// Hits a crate with three frames and a count of two hits a frame until past its last frame, then
// checks what the break leaves behind. A second crate with a count of 0 must not change at all.
TEST_F(PierceBreakTest, TheBreakableShowsTheNextFrameEveryNHitsAndBreaksAtTheLast) {
    addDoll();
    auto crate = objectWith<HXBreakableObject>(
        breakable({{"ObjectHitEmitter", Value("ObjectsRemoveEmitter.plist")},
                   {"ObjectBreakEmitter", Value("ObjectsRemoveEmitter.plist")},
                   {"GrumboHitSounds", Value(Array::create({Value("h0.wav"), Value("h1.wav"), Value("h2.wav")}))}}),
        b2Vec2(10, 10));
    ASSERT_TRUE(crate);
    EXPECT_TRUE(crate->sprite()->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("V0.png")));
    ASSERT_EQ(crate->objectBreakSystems().size(), 1u);
    // Looked at before the first hit, so that the empty list after the last one shows that the
    // break cleared it.
    EXPECT_FALSE(crate->objectHitSystems().empty());
    // The frame is the number of hits divided by two, held at the last index: hit 3 gives 1, hit 4
    // gives 2, and hit 6 would give 3 but stays at 2.
    const unsigned expected[] = {0, 1, 1, 2, 2, 2};
    for (unsigned hit = 0; hit < 6; ++hit) {
        // One hit goes with one update, so the frame is checked after each single hit and not
        // after several counted together.
        crate->hitGrumbo(grumbo.get());
        crate->update(kDt);
        EXPECT_EQ(crate->currentFrame(), expected[hit]) << "after hit " << hit + 1;
    }
    EXPECT_TRUE(crate->sprite()->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("V2.png")));
    EXPECT_TRUE(crate->objectHitSystems().empty()) << "the broken object sends no more hit particles";
    EXPECT_TRUE(crate->objectBreakSystems().front()->active()) << "the break particles restarted";
    // The sounds are listed one per frame, so frame 2 picks the third name.
    EXPECT_EQ(crate->hitGrumboSound(), "h2.wav") << "the last frame's hit sound";
    EXPECT_TRUE(crate->objBody()) << "the broken object stays";

    // The definition still names three frames, so the empty list comes from the count of 0 alone.
    auto plain = objectWith<HXBreakableObject>(breakable({{"FrameChangeHitCount", Value(0)}}), b2Vec2(14, 10));
    plain->hitGrumbo(grumbo.get());
    plain->update(kDt);
    EXPECT_TRUE(plain->frames().empty()) << "a count of 0 reads no frames";
    EXPECT_EQ(plain->currentFrame(), 0u);
}

// Two entries are spread over four frames: frame 0 gets "a", frame 1 gets "b" and "c", and frames
// 2 and 3 repeat that last entry. The string passed by reference receives the sound to start with.
TEST_F(PierceBreakTest, FrameSoundListsRepeatTheLastForTheRemainingFrames) {
    std::string current;
    auto lists = HXBreakableObject::frameSoundLists(
        Value(Array::create({Value("a"), Value(Array::create({Value("b"), Value("c")}))})), 4, current);
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0], std::vector<std::string>{"a"});
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(lists[i], (std::vector<std::string>{"b", "c"})) << i;
    EXPECT_EQ(current, "a");
    // Cleared first, since the "a" left by the call before would let the last check pass without
    // anything being written. A plain name gives no lists and comes back through this string
    // alone.
    current.clear();
    EXPECT_TRUE(HXBreakableObject::frameSoundLists(Value("a"), 4, current).empty());
    EXPECT_EQ(current, "a") << "one name serves every frame";
}

// Registers a 2 m square for frame V0 and a 4 m one for V1, then hits the crate once and checks
// that its body has changed from the first to the second.
TEST_F(PierceBreakTest, EachFrameTakesItsOwnShape) {
    // Builds a shape entry holding one square, given by half its side in metres. The corners are
    // written in points at 30 to the metre: a half of 1 gives corners at plus and minus 30, which
    // the ptm_ratio of 30 turns back into a 2 m side. They run counter-clockwise from the lower
    // left.
    auto shapeOfSize = [](float half) {
        const std::string p = "{" + std::to_string(half * 30) + "," + std::to_string(half * 30) + "}";
        const std::string m = "{" + std::to_string(-half * 30) + "," + std::to_string(-half * 30) + "}";
        const std::string pm = "{" + std::to_string(half * 30) + "," + std::to_string(-half * 30) + "}";
        const std::string mp = "{" + std::to_string(-half * 30) + "," + std::to_string(half * 30) + "}";
        return Value(Dictionary::create(
            {{"anchorpoint", Value("{0.5,0.5}")},
             {"fixtures", Value(Array::create({Value(Dictionary::create(
                              {{"fixture_type", Value("POLYGON")},
                               {"polygons", Value(Array::create({Value(Array::create(
                                                {Value(m), Value(pm), Value(p), Value(mp)}))}))}}))}))}}));
    };
    // The shapes are keyed by the frame names without ".png"; that is how a frame finds its shape.
    auto file = Dictionary::create({{"bodies", Value(Dictionary::create({{"V0", shapeOfSize(1)}, {"V1", shapeOfSize(2)}}))},
                                    {"metadata", Value(Dictionary::create({{"ptm_ratio", Value(30)}}))}});
    ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(file.get(), "frames"));
    addDoll();
    auto crate = objectWith<HXBreakableObject>(
        breakable({{"UsesShapeName", Value(true)},
                   {"SpriteFrameName", Value(Array::create({Value("V0.png"), Value("V1.png")}))},
                   {"FrameChangeHitCount", Value(1)}}),
        b2Vec2(10, 10));
    // Measures only the first fixture in the list. Box2D widens a polygon's box by its thin skin,
    // 0.01 m a side with the usual settings, so the 2 m square reads about 2.02, within the
    // tolerance of 0.05.
    auto extent = [&] {
        b2AABB box = crate->objBody()->GetFixtureList()->GetAABB(0);
        return box.upperBound.x - box.lowerBound.x;
    };
    EXPECT_NEAR(extent(), 2, 0.05f) << "shape V0";
    crate->hitGrumbo(grumbo.get());
    crate->update(kDt);
    physics->step(kDt, 10, 3);
    // The extent looks at one fixture only, so an old shape left on the body would go unnoticed
    // without this count.
    int fixtures = 0;
    for (b2Fixture* f = crate->objBody()->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
    EXPECT_EQ(fixtures, 1) << "the old shape's fixtures are gone";
    EXPECT_NEAR(extent(), 4, 0.05f) << "shape V1";
}

// Gives an object with three parts four hits at one hit a part. Parts 0, 1 and 2 go in that order,
// the statistic rises once with the last of them, and the fourth hit finds nothing to take off.
TEST_F(PierceBreakTest, PartsComeOffOneAHitInOrderAndTheLastRaisesTheCounter) {
    addDoll();
    auto part = [](float x) {
        return Value(Dictionary::create({{"ShiftX", Value(x)},
                                         {"ShiftY", Value(0.0f)},
                                         {"SpriteFrameName", Value("Part.png")},
                                         {"zOrder", Value(-1)},
                                         {"usesGameObjectsCache", Value(false)}}));
    };
    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")},
                           {"BreakParts", Value(Array::create({part(-1), part(0), part(1)}))},
                           {"BreakUpHitCount", Value(1)},
                           {"StatisticsKey", Value("TestPartsOff")}});
    auto thing = objectWith<HXBreakUpObject>(def.get(), b2Vec2(10, 10));
    ASSERT_TRUE(thing);
    ASSERT_EQ(thing->partsCount(), 3u);
    // Each part starts with one fixture of its own, so a count of 0 later means that this part has
    // come off.
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(thing->fixturesOfPart(i), 1u) << i;
    // The statistics are shared by the whole process and may already hold a value, so the test
    // compares the rise and not the number itself.
    const long before = HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("TestPartsOff");
    for (unsigned hit = 0; hit < 4; ++hit) {
        thing->hitGrumbo(grumbo.get());
        thing->update(kDt);
        physics->step(kDt, 10, 3);
        // After the second hit, with hit at 1, parts 0 and 1 have no fixtures and part 2 still has
        // its one. On the fourth hit all three stay at 0.
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_EQ(thing->fixturesOfPart(i), i <= hit ? 0u : 1u) << "hit " << hit + 1 << ", part " << i;
        // A part's sprite carries its index as its tag. The cap at 2 makes the fourth hit look at
        // the last part again, as there is no part 3.
        EXPECT_EQ(thing->sprite()->getChildByTag(static_cast<int>(std::min(hit, 2u))), nullptr);
        // The rise reads 0, 0, 1, 1 over the four hits, so the extra hit must not count the object
        // a second time.
        EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("TestPartsOff") - before, hit >= 2 ? 1 : 0)
            << "once, at the third part";
    }
    EXPECT_EQ(thing->currentPart(), 3u);
    // Alone on the field, it shows in the dump's "breakables".
    registry()->addNewObject(thing.get());
    const nlohmann::json dump = StateDump::collect();
    ASSERT_TRUE(dump.contains("breakables"));
    ASSERT_EQ(dump["breakables"].size(), 1u);
    EXPECT_EQ(dump["breakables"][0]["partsOff"], 3);
    EXPECT_EQ(dump["breakables"][0]["parts"], 3);

    // This definition leaves out BreakUpHitCount, and the missing key reads as 0.
    auto never = objectWith<HXBreakUpObject>(
        definition({{"SpriteFrameName", Value("TestBrick.png")}, {"BreakParts", Value(Array::create({part(0)}))}}),
        b2Vec2(14, 10));
    never->hitGrumbo(grumbo.get());
    never->update(kDt);
    EXPECT_EQ(never->currentPart(), 0u) << "a count of 0 never breaks a part";
}

// Creates a break-up object and a breakable from the same two definitions of the emission. A
// missing key must leave the log quiet, while text in place of a list or dictionary must be
// reported.
TEST_F(PierceBreakTest, ABreakWithoutEmissionSaysNothingAndOnlyAMalformedOneIsReported) {
    const auto part = Value(Dictionary::create({{"SpriteFrameName", Value("Part.png")}, {"usesGameObjectsCache", Value(false)}}));
    const struct {
        const char* what;
        Value emission;  // null: no "EmittedOnBreakObjects" at all (the stone of the sword has none)
        bool said;
    } cases[] = {{"none", Value(), false}, {"text", Value("Pieces"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto withEmission = [&](Ptr<Dictionary> d) {
            // The key is left out entirely for a null value, because the first case is about a
            // definition that does not have it.
            if (!c.emission.isNull()) d->setObjectForKey(c.emission, "EmittedOnBreakObjects");
            return d;
        };
        // Made before the objects, since the message is written while they read their definitions.
        // Each case has its own capture, so one case's text cannot reach the next.
        LogCapture log;
        auto breakUp = objectWith<HXBreakUpObject>(
            withEmission(definition({{"SpriteFrameName", Value("TestBrick.png")},
                                     {"BreakParts", Value(Array::create({part}))}})).get(),
            b2Vec2(10, 10));
        auto crate = objectWith<HXBreakableObject>(withEmission(breakable({})).get(), b2Vec2(14, 10));
        ASSERT_TRUE(breakUp && crate);
        EXPECT_EQ(log.contains("neither a list nor a dictionary"), c.said) << log.text();
    }
}

namespace {
// A snowflake-like pierce object: a box body whose one fixture is the piercing edge.
class TestFlake : public HXPierceObject {
public:
    // Does by hand what a pierce object needs to take part in contacts: a sprite, a body whose
    // data names this object as its handler, and a fixture marked as the edge. Damage and money
    // are set here because the tests pass no definition.
    void createPhysicsWithPositionWithAngle(const b2Vec2& position, float angle) override {
        sprite_ = QKSprite::spriteWithSpriteFrameName("TestBrick.png");
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChild(sprite_.get());
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = position;
        bd.angle = angle;
        // Box2D then sweeps the body against other moving bodies too. Without it a flake at 60 m/s
        // could jump over one of the doll's parts between two steps.
        bd.bullet = true;
        objBody_ = HXWorld->CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.2f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 2;
        // The mark is on the only fixture, so wherever the box touches, it touches with its
        // piercing edge.
        b2SetUserData(fd, edgeData());
        objBody_->CreateFixture(&fd);
        auto* data = new GameObjectData(kGameObjectDataTypeObject);
        data->setHandler(this);
        data->sprite = sprite_.get();
        HXSetBodyData(objBody_, data);
        // The same half sizes as the box above, so they have to be changed together.
        shapeObjectSize_.Set(0.5f, 0.2f);
        damage_ = 30;
        money_ = 1;
    }
};
}  // namespace

// Takes flakes through their states: a slow one is freed by a wall, fast ones join the trunk until
// a fourth replaces the first, and a quick trunk throws the last one off. The final part sends
// flakes in from the four edges of the world.
TEST_F(PierceBreakTest, APierceObjectBecomesPartOfThePartAndFallsOutWhenItSwingsTooFast) {
    HXWorld->SetGravity(b2Vec2(0, 0));
    addDoll();
    b2Body* trunk = grumbo->body();
    auto fixtures = [](b2Body* b) {
        int n = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    };
    // Fixtures and health are noted before the first launch, as the later checks compare against
    // them.
    const int trunkFixtures = fixtures(trunk);
    const float health = grumbo->health();
    std::vector<Ptr<TestFlake>> flakes;
    // Sends a new flake from 3 m to the left of the body and runs it until it stops flying, for 30
    // steps at most. The list outside keeps every flake alive, also one that the registry has
    // dropped.
    auto launch = [&](float speed, b2Body* at) {
        auto flake = make<TestFlake>();
        // The lambda returns a value, so an ASSERT, which leaves with a bare return, would not
        // compile here.
        EXPECT_TRUE(flake->initWithDictionary(nullptr));
        flake->createPhysicsWithPositionWithAngle(at->GetPosition() - b2Vec2(3, 0), 0);
        flake->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        registry()->addNewObject(flake.get());
        flakes.push_back(flake);
        for (int i = 0; i < 30 && flake->currentState() == HXPierceObject::kFlying; ++i) {
            physics->step(kDt, 10, 3);
            flake->update(kDt);
        }
        flake->update(kDt);
        return flake;
    };
    b2BodyDef wallDef;
    // Twelve metres above the trunk, so the flake flying at the wall passes clear of the doll.
    wallDef.position = trunk->GetPosition() + b2Vec2(0, 12);
    b2Body* wall = HXWorld->CreateBody(&wallDef);
    b2PolygonShape wallBox;
    wallBox.SetAsBox(0.2f, 1);
    wall->CreateFixture(&wallBox, 1);
    HXSetBodyData(wall, new GameObjectData(kGameObjectDataTypeObject));
    auto slow = launch(20, wall);
    EXPECT_EQ(slow->currentState(), HXPierceObject::kFree) << "slower than 50 m/s into an object: it flies off";
    EXPECT_TRUE(slow->physicSprite());
    EXPECT_EQ(slow->objBody(), nullptr);
    // Box2D does not free user data, so what was allocated for the wall with new is released
    // before its body is destroyed.
    HXDeleteBodyData(wall);
    HXWorld->DestroyBody(wall);

    auto first = launch(60, trunk);
    ASSERT_EQ(first->currentState(), HXPierceObject::kPierced);
    EXPECT_EQ(first->objBody(), nullptr) << "its own body goes";
    EXPECT_EQ(first->piercedBody(), trunk);
    EXPECT_EQ(fixtures(trunk), trunkFixtures + 1) << "a box joins the part";
    EXPECT_TRUE(first->binder());
    EXPECT_LT(grumbo->health(), health) << "the pierce hurts";
    for (int i = 0; i < 3; ++i) launch(60, trunk);
    // The limit of three holds here although the flakes were given no definition. The registry is
    // counted, so the one pushed out is not included.
    int pierced = 0;
    for (const auto& o : registry()->gameObjects())
        if (auto* p = dynamic_cast<HXPierceObject*>(o.get())) pierced += p->currentState() == HXPierceObject::kPierced;
    EXPECT_EQ(pierced, 3) << "the fourth pushes the first out";
    bool firstThere = false;
    for (const auto& o : registry()->gameObjects()) firstThere |= o.get() == first.get();
    EXPECT_FALSE(firstThere);

    HXPierceObject* last = flakes.back().get();
    trunk->SetLinearVelocity(b2Vec2(0, 95));
    tick(7);  // the 0.1 s check
    EXPECT_EQ(last->currentState(), HXPierceObject::kFree) << "a part faster than 90 m/s throws it off";
    EXPECT_EQ(last->piercedBody(), nullptr);
    EXPECT_EQ(last->binder(), nullptr);

    // Coming in from beyond an edge of the world it passes contacts there without reacting:
    // slower than 50 m/s, a contact anywhere else would free it at once.
    const Point W = HXWorldSize;
    // Each post stands just in front of its flake. On the left, the flake's front is at 1.0 + 0.5
    // = 1.5 and the post's near face at 1.8 - 0.1 = 1.7, a gap of 0.2 m to cross at 40 m/s.
    struct Case {
        const char* edge;
        b2Vec2 from, velocity, post, postHalf;
    } cases[] = {
        {"left", {1.0f, 10}, {40, 0}, {1.8f, 10}, {0.1f, 1}},
        {"right", {W.x - 1.0f, 10}, {-40, 0}, {W.x - 1.8f, 10}, {0.1f, 1}},
        {"bottom", {10, 2.5f}, {0, 40}, {10, 3.1f}, {1, 0.1f}},
        {"top", {10, W.y - 1.0f}, {0, -40}, {10, W.y - 1.6f}, {1, 0.1f}},
    };
    for (const Case& c : cases) {
        auto flake = make<TestFlake>();
        flake->initWithDictionary(nullptr);
        flake->createPhysicsWithPositionWithAngle(c.from, 0);
        flake->objBody()->SetLinearVelocity(c.velocity);
        b2BodyDef bd;
        bd.position = c.post;
        b2Body* post = HXWorld->CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(c.postHalf.x, c.postHalf.y);
        post->CreateFixture(&box, 1);
        // A single step is enough to bring flake and post together, and the state is read straight
        // after it.
        physics->step(kDt, 10, 3);
        EXPECT_EQ(flake->currentState(), HXPierceObject::kFlying) << "coming in from the " << c.edge << " edge";
        HXWorld->DestroyBody(post);
    }
}

// A flake at 60 m/s, above the 50 m/s it needs, goes into a frozen arm. It must pierce the arm and
// also end the freeze there, with the part's flag, the glaze sprite and the freezing joints all
// gone.
TEST_F(PierceBreakTest, APierceObjectShattersTheFrozenPartItHits) {
    HXWorld->SetGravity(b2Vec2(0, 0));
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Freezer.plist", "Freezer.png");
    addDoll();
    b2Body* arm = grumbo->leftArm();
    HXFreezeEffect* freeze = freezePart(arm, 5);
    // The arm has to be frozen and glazed first, or the checks at the end would pass without
    // anything having shattered.
    ASSERT_TRUE(freeze->isPartFrozen(kGrumboPartLeftArm));
    ASSERT_TRUE(freeze->overlaySpriteForPart(arm));
    auto flake = make<TestFlake>();
    ASSERT_TRUE(flake->initWithDictionary(nullptr));
    flake->createPhysicsWithPositionWithAngle(arm->GetPosition() - b2Vec2(3, 0), 0);
    flake->objBody()->SetLinearVelocity(b2Vec2(60, 0));
    registry()->addNewObject(flake.get());
    for (int i = 0; i < 30 && flake->currentState() == HXPierceObject::kFlying; ++i) {
        physics->step(kDt, 10, 3);
        flake->update(kDt);
    }
    flake->update(kDt);
    tick(1);
    EXPECT_EQ(flake->piercedBody(), arm);
    EXPECT_FALSE(freeze->isPartFrozen(kGrumboPartLeftArm));
    EXPECT_EQ(freeze->overlaySpriteForPart(arm), nullptr) << "the glaze goes";
    EXPECT_EQ(freeze->freezeJointsOnPart(arm), 0) << "the arm is free";
}

// Drives a flake into the ground and drops a stone on it at 12 and then at 30 m/s, one on either
// side of the 20 m/s needed to knock it out.
TEST_F(PierceBreakTest, AFlakeFixedInTheGroundIsKnockedOutOnlyByWhatHitsItFasterThanTwentyMetresASecond) {
    struct Case {
        float speed;
        bool knockedOut;
    } cases[] = {{12, false}, {30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        auto flake = make<TestFlake>();
        ASSERT_TRUE(flake->initWithDictionary(nullptr));
        const float ground = physics->groundHeight();
        // The quarter turn points the flake's +x end down, and the start 2 m above the ground lets
        // it arrive tip first.
        flake->createPhysicsWithPositionWithAngle(b2Vec2(16, ground + 2), -b2_pi / 2);
        flake->objBody()->SetLinearVelocity(b2Vec2(0, -60));
        flake->objBody()->SetGravityScale(0);
        registry()->addNewObject(flake.get());
        for (int i = 0; i < 30 && flake->currentState() == HXPierceObject::kFlying; ++i) {
            physics->step(kDt, 10, 3);
            flake->update(kDt);
        }
        flake->update(kDt);
        ASSERT_EQ(flake->currentState(), HXPierceObject::kFixedInGround) << "tip first into the ground, it sticks";

        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        // The stone's centre is 2 m above the flake's. With its radius of 0.4 and the upright
        // flake's half length of 0.5, it has 1.1 m to fall before they touch.
        bd.position = flake->objBody()->GetPosition() + b2Vec2(0, 2);
        // Without gravity the stone arrives at the speed of its case and does not gain on the way.
        bd.gravityScale = 0;
        bd.linearVelocity = b2Vec2(0, -c.speed);
        b2Body* stone = HXWorld->CreateBody(&bd);
        b2CircleShape round;
        round.m_radius = 0.4f;
        stone->CreateFixture(&round, 1);
        for (int i = 0; i < 15; ++i) {
            physics->step(kDt, 10, 3);
            flake->update(kDt);
        }
        EXPECT_EQ(flake->currentState() == HXPierceObject::kFree, c.knockedOut);
        // Stone and flake are both removed, as the next case uses the same spot and must find the
        // ground there empty.
        HXWorld->DestroyBody(stone);
        registry()->removeObjectAnimated(flake.get(), false);
    }
}
