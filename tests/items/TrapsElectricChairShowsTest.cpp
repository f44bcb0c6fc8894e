// The electric chair as the player meets it: the bodies it stands and catches the doll with,
// its slide in with one rock, the rod and cap over its back, the straps, the cap's travel and
// welds, its tip and slide out when another item is chosen, and the wall switch sliding in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "core/b2Additions.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScheduler.h"
#include "engine/QKTextureCache.h"
#include "items/traps/HXElectricChair.h"
#include "items/traps/HXElectricChairController.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// A row is filled by position, so the order of the members matters: half extents first, then the
// centre in the body's own frame. A post of half height 1.16 centred at 3.16 therefore starts at
// 2.0, right on top of a seat of half height 2.0 centred at 0.
struct ChairBoxWanted {
    float hx, hy, x, y, friction, restitution, density;
    bool sensor;
};

// Each box of the table is one fixture of the body, of that material.
void expectChairBoxes(b2Body* body, const std::vector<ChairBoxWanted>& boxes) {
    // The count is checked apart from the rows, because the search below goes from rows to
    // fixtures and would not notice an extra fixture. The rows must differ in size or place, or
    // two of them could match one fixture.
    int count = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    EXPECT_EQ(count, static_cast<int>(boxes.size()));
    for (const ChairBoxWanted& want : boxes) {
        SCOPED_TRACE(testing::Message() << want.hx << " x " << want.hy << " at " << want.x << ", " << want.y);
        const b2Fixture* found = nullptr;
        // Fixtures are matched by size and centre, not by order, since Box2D puts each new fixture
        // at the head of the body's list.
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const TrapsBox b = TrapsBox::of(f);
            if (std::fabs(b.hx - want.hx) < 1e-3f && std::fabs(b.hy - want.hy) < 1e-3f && std::fabs(b.centre.x - want.x) < 1e-3f &&
                std::fabs(b.centre.y - want.y) < 1e-3f)
                found = f;
        }
        // A missing box ends this helper but not the test that called it; the trace above names
        // the row. The stop is needed because the lines below read through the pointer.
        ASSERT_TRUE(found);
        EXPECT_FLOAT_EQ(found->GetShape()->m_radius, 0.01f);
        EXPECT_FLOAT_EQ(found->GetFriction(), want.friction);
        EXPECT_FLOAT_EQ(found->GetRestitution(), want.restitution);
        EXPECT_FLOAT_EQ(found->GetDensity(), want.density);
        EXPECT_EQ(found->IsSensor(), want.sensor);
    }
}

struct ElectricChairShowsTest : ItemsTest {
    Ptr<HXElectricChair> chair;
    void SetUp() override {
        ItemsTest::SetUp();
        // The frames are loaded before the chair is made, as its pictures are later recognised by
        // their frame names.
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ElectricTraps.plist", "ElectricTraps.png");
        layer->onEnter();  // its nodes' shows run
        addDoll();
    }
    void TearDown() override {
        // The test's own hold on the chair goes first, while the layer and whatever the base class
        // set up are still there.
        chair = nullptr;
        layer->onExit();
        ItemsTest::TearDown();
    }
    // The chair must be initialised before the registry takes it. A failed assertion leaves this
    // helper early, so the tests check the chair's body or picture again before using it.
    void bringIn() {
        chair = make<HXElectricChair>();
        ASSERT_TRUE(chair->initWithDictionaryPosition(nullptr, {0, 0}));
        registry()->addNewObject(chair.get());
    }
    // The order matters: the chair's update reads the picture's place before the scheduler and the
    // layer's shows move it on. The body thus trails the picture by one frame, and the slide-in
    // checks count on that. Update is called only while there is a chair with a body.
    void frame() {
        physics->step(kDt, 10, 3);
        if (chair && chair->chairBody()) chair->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    QKSprite* chairSprite() {
        for (const Ptr<QKNode>& c : layer->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && showsFrame(s, "Electric_chair1.png")) return s;
        return nullptr;
    }
    // The sprite drawn from the rod's own file, on the layer.
    QKSprite* rodSprite() {
        // The match is by texture pointer, so it relies on the cache giving back the same texture
        // for the same file. A sprite without a texture is ruled out first, or it would match a
        // load that gave null.
        for (const Ptr<QKNode>& c : layer->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && s->texture() && s->texture() == QKTextureCache::sharedTextureCache()->addImage("Electric_chair1a.png"))
                return s;
        return nullptr;
    }
};

TEST_F(ElectricChairShowsTest, TheChairSlidesInRocksOnceAndStandsOnItsBodyWithTheRodOverIt) {
    bringIn();
    const float P = HXPTMRatio;
    b2Body* body = chair->chairBody();
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->GetPosition().x, -2, 1e-4f);
    EXPECT_NEAR(body->GetPosition().y, 3, 1e-4f);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // The seat, the back posts and the seat's sensor the feet are felt by.
    expectChairBoxes(body, {{3.5f, 2.0f, 0, 0, 1.0f, 0.1f, 500, false},
                            {0.7f, 1.16f, -2.8f, 3.16f, 1.0f, 0.1f, 500, false},
                            {0.7f, 1.16f, 2.8f, 3.16f, 1.0f, 0.1f, 500, false},
                            {2.1f, 0.2f, 0, 2.2f, 0, 0, 10, true}});
    ASSERT_TRUE(HXBodyData(body));
    EXPECT_EQ(HXBodyData(body)->kind, 76);

    QKSprite* seat = chairSprite();
    ASSERT_TRUE(seat);
    const float w = seat->contentSize().width, h = seat->contentSize().height;
    EXPECT_EQ(seat->zOrder(), 0);
    EXPECT_NEAR(seat->anchorPoint().x, 1, 1e-4f);
    EXPECT_NEAR(seat->anchorPoint().y, 0, 1e-4f);
    // The anchor is the bottom right corner, so x is the right edge: at -50 the whole picture
    // starts left of x = 0. The body starts at 3 m but is held to the picture from the first
    // update, which gives 3.6 m, as the 0.15 h taken off here is added back there.
    EXPECT_NEAR(seat->position().x, -50, 0.5f);
    EXPECT_NEAR(seat->position().y, 3.6f * P - 0.15f * h, 0.5f);
    // Its back and the cap over it, by their anchors.
    struct Piece {
        const char* picture;
        Point anchor;
    };
    const bool one = qkDirectorContentScaleFactor() == 1.0f;
    // An anchor outside 0 to 1 draws the piece away from its position: with y at -6.0 the cap's
    // lower edge lies six of its own heights above the point it is placed at. The cap's numbers
    // depend on the content scale, the back's do not.
    const Piece pieces[] = {{"Electric_chair2.png", Point(0.1405f, 0)},
                            {"Electric_chair3.png", one ? Point(-0.4f, -6.0f) : Point(-0.42f, -6.5f)}};
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.picture);
        QKSprite* s = nullptr;
        for (const Ptr<QKNode>& c : seat->children())
            if (auto* cs = dynamic_cast<QKSprite*>(c.get()); cs && showsFrame(cs, p.picture)) s = cs;
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->anchorPoint().x, p.anchor.x, 1e-4f);
        EXPECT_NEAR(s->anchorPoint().y, p.anchor.y, 1e-4f);
    }
    // The rod shows its top fifth, hanging from its top.
    QKSprite* rod = rodSprite();
    ASSERT_TRUE(rod);
    EXPECT_NEAR(rod->anchorPoint().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rod->anchorPoint().y, 1, 1e-4f);
    EXPECT_NEAR(rod->textureRect().size.height, 0.2f * rod->texture()->contentSize().height, 0.5f);

    // It slides to 3 m right of the middle in 0.4 s; from 0.2 s it tips 30 degrees in a
    // quarter second and back in another, then stands still on its body.
    ShowRecorder rec(layer.get());
    // The frames have to outlast the whole entrance, which ends at 0.2 + 0.25 + 0.25 = 0.7 s.
    for (int i = 0; i < 60; ++i) {
        const Point was = seat->position();  // where the frame's update finds the picture
        frame();
        rec.sample();
        // The body is compared only while the chair is still coming in; after that it is static
        // and stays put. Its x is half a width left of the picture's because the picture is
        // anchored at its right edge.
        if (chair->isChairGoIn() && chair->chairBody()) {
            EXPECT_NEAR(chair->chairBody()->GetPosition().x, (was.x - 0.5f * w) / P, 1e-3f) << "the body follows";
            EXPECT_NEAR(chair->chairBody()->GetPosition().y, (was.y + 0.15f * h) / P, 1e-3f);
        }
    }
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(seat);
    ASSERT_TRUE(t);
    // (A show starts on the frame after the one that starts it.)
    EXPECT_NEAR(t->at(0.4f + f).at.x, (HXWorldCenter.x + 3) * P, 1);
    EXPECT_NEAR(t->changeSpan(ShowTrack::xOf, 0, 0.5f).end, 0.4f + f, 2 * f);
    EXPECT_NEAR(t->at(0.2f).rotation, 0, 0.5f);
    EXPECT_NEAR(t->range(ShowTrack::rotationOf, 0, 0.7f).second, 30, 1);
    EXPECT_NEAR(t->firstTime([](const DrawnSample& s) { return s.rotation > 29.5f; }), 0.45f, 2 * f);
    // At 0.325 s half of the quarter second's tip has passed, where an even turn would stand at
    // exactly 15 degrees.
    EXPECT_LT(t->at(0.325f).rotation, 15) << "eased in: slow first";
    EXPECT_NEAR(t->at(0.72f).rotation, 0, 0.5f);
    EXPECT_FALSE(chair->isChairGoIn());
    EXPECT_EQ(chair->chairBody()->GetType(), b2_staticBody);
    EXPECT_NEAR(chair->chairBody()->GetPosition().y, 3.6f, 1e-3f);
    // The 3 m right of the middle is the picture's right edge, so the body's centre rests half a
    // picture's width short of it.
    EXPECT_NEAR(chair->chairBody()->GetPosition().x, (HXWorldCenter.x + 3) - 0.5f * w / P, 0.05f);
    // The rod rides 11.9 m over the chair's body.
    const b2Vec2 c = chair->chairBody()->GetPosition();
    EXPECT_NEAR(rod->position().x, c.x * P, 1);
    // The rod hangs from its top, so this is the height of its upper end: 3.6 + 11.9 = 15.5 m.
    EXPECT_NEAR(rod->position().y, (c.y + 11.9f) * P, 1);
}

TEST_F(ElectricChairShowsTest, TheStrapsHoldTheArmsAndTheCapTravelsDownToWeldTheDollAndBackUp) {
    bringIn();
    // The chair has to be standing before the doll is seated, as his place and the straps are
    // measured from its resting body.
    for (int i = 0; i < 60; ++i) frame();
    ASSERT_FALSE(chair->isChairGoIn());
    const b2Vec2 c = chair->chairBody()->GetPosition();
    grumbo->resetPositionAtPoint(c + b2Vec2(0, 3.8f));
    chair->sitGrumboOnAChair();
    // Each arm strapped at its armrest: a short soft spring.
    struct Strap {
        b2Joint* joint;
        b2Body* arm;
        float dx;
    };
    // The straps hold 4 m above the body's centre and 2.8 m to each side. That is inside the back
    // posts, which reach from 2.0 to 3.16 + 1.16 = 4.32 m.
    const Strap straps[] = {{chair->rightArmBodyJoint(), grumbo->rightArm(), 2.8f}, {chair->leftArmBodyJoint(), grumbo->leftArm(), -2.8f}};
    for (const Strap& s : straps) {
        SCOPED_TRACE(s.dx);
        ASSERT_TRUE(s.joint);
        ASSERT_EQ(s.joint->GetType(), e_distanceJoint);
        auto* d = static_cast<b2DistanceJoint*>(s.joint);
        EXPECT_EQ(d->GetBodyA(), chair->chairBody());
        EXPECT_EQ(d->GetBodyB(), s.arm);
        EXPECT_NEAR(d->GetAnchorA().x, c.x + s.dx, 1e-3f);
        EXPECT_NEAR(d->GetAnchorA().y, c.y + 4, 1e-3f);
        EXPECT_NEAR(s.arm->GetPosition().x, c.x + s.dx, 1e-3f);
        EXPECT_NEAR(d->GetLength(), 0.15625f, 1e-4f);
        // The wanted stiffness is worked out for the same two bodies at a frequency of 7 and no
        // damping, not written as a number, so it stays right if the arm's mass changes. Its
        // tolerance is a thousandth of the value for the same reason.
        b2DistanceJointDef spring;
        spring.Initialize(d->GetBodyA(), d->GetBodyB(), d->GetAnchorA(), d->GetAnchorB());
        b2SetFrequencyAndDampingRatio(spring, 7, 0);
        EXPECT_NEAR(d->GetStiffness(), spring.stiffness, 1e-3f * spring.stiffness);
        EXPECT_FLOAT_EQ(d->GetDamping(), 0);
        // The joined bodies must not collide, since the strap holds the arm where the post is.
        EXPECT_FALSE(d->GetCollideConnected());
    }
    // The cap: a plate over the head with a side plate by each ear.
    chair->moveCapBody();
    b2Body* cap = chair->capBody();
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->GetType(), b2_staticBody);
    EXPECT_FLOAT_EQ(cap->GetLinearDamping(), 1000);
    EXPECT_FALSE(cap->IsSleepingAllowed());
    EXPECT_NEAR(cap->GetPosition().x, c.x, 1e-3f);
    EXPECT_NEAR(cap->GetPosition().y, 15, 1e-3f);
    QKSprite* head = grumbo->getSpriteForPart(grumbo->head());
    // The side plates move out with the drawn head's scale. At scale 1 a plate centred at 2 with
    // half width 0.4 spans 1.6 to 2.4 m from the middle; a head without a sprite counts as scale
    // 1.
    const float s = head ? head->scaleX() : 1;
    expectChairBoxes(cap, {{1.7f, 0.7f, 0, 0, 0.5f, 0.1f, 500, false},
                           {0.4f, 1.7f, -2 * s, -1, 0.5f, 0.1f, 500, false},
                           {0.4f, 1.7f, 2 * s, -1, 0.5f, 0.1f, 500, false}});
    // Coming down it is drawn over the doll, hanging from near its top.
    const GameObjectData* capData = HXBodyData(cap);
    ASSERT_TRUE(capData && capData->sprite);
    EXPECT_EQ(capData->sprite->zOrder(), 400);
    EXPECT_EQ(rodSprite()->zOrder(), 400);
    EXPECT_NEAR(capData->sprite->anchorPoint().x, 0.5f, 1e-4f);
    EXPECT_NEAR(capData->sprite->anchorPoint().y, 0.9f, 1e-4f);
    // It travels 0.02 m a call near its ends and 0.05 m between 13.2 and 14.8 m.
    std::vector<std::pair<float, float>> steps;  // (height before, step)
    const float rodStart = rodSprite()->textureRect().size.height;
    // Only update is called here, with no physics step: the cap is a static body and the chair
    // itself moves it. From 15 to 13 m takes about 10 + 32 + 10 = 52 calls, so the limit of 200
    // merely ends the loop if the cap does not arrive.
    for (int i = 0; i < 200 && chair->isCapMoving(); ++i) {
        const float y = cap->GetPosition().y;
        chair->update(kDt);
        steps.emplace_back(y, y - cap->GetPosition().y);
    }
    ASSERT_TRUE(chair->isCapDown());
    float travelled = 0;
    for (auto [y, step] : steps) {
        // Steps that begin below 13 m are left out of both the sum and the pace check. A step's
        // pace is judged by the height it started from, which is why the height before it is
        // stored.
        if (y >= 13) travelled += step;
        if (y < 13) continue;
        EXPECT_NEAR(step, (y >= 13.2f && y <= 14.8f) ? 0.05f : 0.02f, 1e-4f) << "at " << y;
    }
    EXPECT_NEAR(rodSprite()->textureRect().size.height - rodStart, travelled * HXPTMRatio, 1) << "the rod grows as the cap comes down";
    // Down: his trunk welded 4 m over the chair's seat, his head to his trunk.
    const b2Vec2 centre = grumbo->body()->GetWorldCenter();
    b2Joint* bodyWeld = chair->bodyWeldJoint();
    b2Joint* headWeld = chair->headWeldJoint();
    ASSERT_TRUE(bodyWeld && headWeld);
    EXPECT_EQ(bodyWeld->GetBodyA(), chair->chairBody());
    EXPECT_EQ(bodyWeld->GetBodyB(), grumbo->body());
    EXPECT_NEAR(bodyWeld->GetAnchorA().y, centre.y - 4, 0.05f);
    EXPECT_NEAR(bodyWeld->GetAnchorA().x, centre.x, 0.05f);
    EXPECT_EQ(headWeld->GetBodyA(), grumbo->head());
    EXPECT_EQ(headWeld->GetBodyB(), grumbo->body());
    EXPECT_NEAR(headWeld->GetAnchorA().y, centre.y + 4, 0.05f);
    EXPECT_FALSE(grumbo->isTakeable()) << "welded in";
    // Up again: the welds go, the cap and rod go back behind the doll.
    chair->moveCapBody();
    for (int i = 0; i < 200 && chair->isCapMoving(); ++i) chair->update(kDt);
    EXPECT_FALSE(chair->isCapDown());
    EXPECT_FALSE(chair->bodyWeldJoint());
    EXPECT_FALSE(chair->headWeldJoint());
    // A sensor reports contacts but pushes nothing, so the cap no longer blocks the doll once it
    // is let go.
    EXPECT_TRUE(cap->GetFixtureList()->IsSensor());
    EXPECT_EQ(capData->sprite->zOrder(), 200);
    EXPECT_EQ(rodSprite()->zOrder(), 200);
    EXPECT_EQ(grumbo->face()->mood(), 1);
}

TEST_F(ElectricChairShowsTest, ChosenAwayItTipsAndSlidesOutLeftAndGoesThreeQuartersOfASecondLater) {
    bringIn();
    for (int i = 0; i < 60; ++i) frame();
    QKSprite* seat = chairSprite();
    ASSERT_TRUE(seat);
    // This holds the seat's picture through the chair's removal, because its track is looked up by
    // this pointer after the loop.
    Ptr<QKSprite> keep(seat);
    grumbo->resetPositionAtPoint(chair->chairBody()->GetPosition() + b2Vec2(0, 3.8f));
    chair->sitGrumboOnAChair();
    // The chair leaves with the doll still strapped in, so this one call must start the exit and
    // set him free at the same time.
    registry()->removeObjectAnimated(chair.get(), true);
    ASSERT_TRUE(chair->isChairGoAway());
    EXPECT_STREQ(grumbo->actionManager()->currentActionName(), "Jump") << "strapped in, he jumps free";
    ShowRecorder rec(layer.get());
    float goneAt = -1;
    for (int i = 0; i < 60; ++i) {
        // This loop runs the scheduler and the shows without physics or the chair's own update, so
        // what is recorded is the picture's show alone.
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
        rec.sample();
        // The removal is seen by its delayed call no longer being scheduled. Were it not scheduled
        // at all, the first frame would be taken as the time; were it never to run, the time would
        // stay -1. Both miss the 0.75 s wanted below.
        if (goneAt < 0 && !isSelectorRun(chair.get(), callfunc_selector(HXElectricChair::removeChair))) goneAt = rec.now();
    }
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(seat);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->range(ShowTrack::rotationOf).second, 30, 1);
    EXPECT_NEAR(t->firstTime([](const DrawnSample& s) { return s.rotation > 29.5f; }), 0.25f, 2 * f);
    EXPECT_NEAR(t->at(0.25f).at.x, t->first().at.x, 1) << "tips first, then slides";
    // The tip takes the first 0.25 s and the slide the next 0.5 s. The picture is placed by its
    // right edge, so at -300 all of it is past the left side.
    EXPECT_NEAR(t->at(0.75f + f).at.x, -300, 1);
    EXPECT_NEAR(t->at(0.75f + f).rotation, 0, 0.5f);
    EXPECT_NEAR(goneAt, 0.75f + f, 2 * f);
}

TEST_F(ElectricChairShowsTest, TheSwitchSlidesInFromTheRightEdgeWithABounce) {
    auto controller = make<HXElectricChairController>();
    ASSERT_TRUE(controller->initWithDictionary(nullptr));
    controller->initSwitchBackgrNode();
    const float P = HXPTMRatio, W = HXWorldSize.x;
    QKNode* holder = layer->getChildByTag(437);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->zOrder(), 0);
    QKNode* base = holder->getChildByTag(438);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->zOrder(), 2);
    const float H = QKDirector::sharedDirector()->winSize().height, S = qkDirectorContentScaleFactor();
    // The base stands 3 m past the right edge inside the holder, and the show moves the holder,
    // not the base. At the holder's rest of -7.25 m the base is at W + 3 - 7.25 = W - 4.25 m.
    EXPECT_NEAR(base->position().x, (W + 3) * P, 0.5f);
    EXPECT_NEAR(base->position().y, H - base->contentSize().height - 40 * S - 1.5f * P, 0.5f);
    QKNode* lever = base->getChildByTag(439);
    ASSERT_TRUE(lever);
    EXPECT_EQ(lever->zOrder(), 1);
    EXPECT_NEAR(lever->position().x, 1.85f * P, 0.5f);
    EXPECT_NEAR(lever->position().y, 4.2f * P, 0.5f);
    std::vector<Point> sparks;
    for (const Ptr<QKNode>& c : base->children())
        if (dynamic_cast<QKParticleSystem*>(c.get())) {
            EXPECT_EQ(c->zOrder(), 0);
            sparks.push_back(c->position());
        }
    // The count has to stop the test, as both places are read by index below.
    ASSERT_EQ(sparks.size(), 2u);
    // Sorting by x makes the check independent of the order in which the two sparks were added.
    std::sort(sparks.begin(), sparks.end(), [](Point a, Point b) { return a.x < b.x; });
    EXPECT_NEAR(sparks[0].x, 1.2f * P, 0.5f);
    EXPECT_NEAR(sparks[1].x, 2.5f * P, 0.5f);
    EXPECT_NEAR(sparks[0].y, 1.2f * P, 0.5f);
    EXPECT_NEAR(sparks[1].y, 1.2f * P, 0.5f);
    // 8 m left in 0.3 s, a metre back in 0.1 s, half left in 0.07 s, a quarter back in 0.05 s.
    controller->showSwitchBackgrNode();
    ShowRecorder rec(holder);
    // The ticks have to outlast the four moves, 0.3 + 0.1 + 0.07 + 0.05 = 0.52 s.
    for (int i = 0; i < 45; ++i) {
        QKScheduler::sharedScheduler()->tick(kDt);
        rec.sample();
    }
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(holder);
    ASSERT_TRUE(t);
    const float x0 = 0;
    // The holder covers 8 m in 0.3 s here, so a show that starts a frame late is off by 8 P f /
    // 0.3. The tolerance allows that one frame's travel and 0.05 m more.
    EXPECT_NEAR(t->at(0.3f).at.x - x0, -8 * P, 0.05f * P + 8 * P * f / 0.3f);
    // The least x is the far end of the first move; the later moves must not pass it.
    EXPECT_NEAR(t->range(ShowTrack::xOf).first, -8 * P, 2);
    EXPECT_NEAR(t->at(0.4f).at.x, -7 * P, 2);
    // The four moves add up to -8 + 1 - 0.5 + 0.25 = -7.25 m.
    EXPECT_NEAR(t->last().at.x, -7.25f * P, 1);
    EXPECT_NEAR(t->changeSpan(ShowTrack::xOf).end, 0.52f, 2 * f);
    controller->removeSwitchBackgrNode();
}

}  // namespace
