// The M93 Hornet launcher and its bomb, driven as the player does: the item's controller makes
// the launcher under a finger, the finger lets go, and the frames of the game scene run (the
// step, each body's object, the doll, both schedulers), so the launcher's frame comes once
// per body that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/HXAudioPlayer.h"
#include "audio/JQDirector.h"
#include "core/HXGameScene.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXM93Hornet.h"
#include "items/gadgets/HXM93HornetBomb.h"
#include "platform/Log.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Box2D angles are radians while the tests speak of degrees, so multiply by this going in and
// divide by it coming out: 90 * kDegree is about 1.5708.
constexpr float kDegree = 3.14159265f / 180;

// A test puts the controller on the layer with select(), makes a launcher with drop() or lying(),
// then advances it with run() or runUntil(). The field itself is the source of truth: launcher()
// and bomb() search the registry afresh at each call, so a null result also proves that an object
// has gone.
struct M93HornetTest : IdleDollTest {
    M93HornetTest() : IdleDollTest("M93Hornet") {}
    // Counts up with each drop, so two drops in one test never share a touch number.
    long nextTouch = 1;
    void select(Dictionary::Map description = {{"InfoDictionary", Value("M93HornetDefinition")}, {"DragableObjects", Value(true)}}) {
        putControllerOnLayer<HXObjectCreateController>(layer, controller, Dictionary::create(std::move(description)).get());
    }
    void frame() { bodyWalkFrame(); }
    void run(float seconds) {
        // Rounding keeps a product that falls just under a whole number from losing a frame: 0.15
        // s must give 9 frames, not 8.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) frame();
    }
    // Frames until the launcher's state is at least `state` (at most `seconds`).
    bool runUntil(HXM93Hornet* h, int state, float seconds) {
        // The state is tested before each frame, so a launcher already there costs no frame.
        // States are compared as rising numbers, and `>=` also accepts one that went through two
        // of them in a single frame.
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n && h->curState() < state; ++i) frame();
        return h->curState() >= state;
    }
    // A launcher dropped by a finger at the point (metres).
    Ptr<HXM93Hornet> drop(b2Vec2 at) {
        // down() runs first because up() takes its result, so the finger presses and lets go with
        // no frame of the scene called in between. The result is null when no launcher was made,
        // which callers must check.
        up(down(nextTouch++, at));
        return launcher();
    }
    // The newest launcher on the field.
    Ptr<HXM93Hornet> launcher() const {
        Ptr<HXM93Hornet> last;
        // There is no early exit: a later match overwrites an earlier one, so the last launcher in
        // the registry's order is returned.
        for (const auto& o : registry()->gameObjects())
            if (auto* h = dynamic_cast<HXM93Hornet*>(o.get())) last = Ptr<HXM93Hornet>(h);
        return last;
    }
    Ptr<HXM93HornetBomb> bomb() const {
        // Stops at the first match, unlike launcher(), so it suits a field with one bomb at a
        // time.
        for (const auto& o : registry()->gameObjects())
            if (auto* b = dynamic_cast<HXM93HornetBomb*>(o.get())) return Ptr<HXM93HornetBomb>(b);
        return nullptr;
    }
    static bool played(const HXM93Hornet* h, const char* sound) {
        return std::count(h->soundsPlayed().begin(), h->soundsPlayed().end(), sound) > 0;
    }
    // A launcher made lying at the angle (degrees) on the floor at x, landed at once.
    Ptr<HXM93Hornet> lying(float x, float degrees) {
        // Puts a new controller on the layer at each call. A test that wants a second launcher
        // therefore removes the first one and takes the controller off the layer before calling
        // again.
        select();
        Ptr<HXM93Hornet> h = drop(b2Vec2(x, 16));
        if (!h) return nullptr;
        b2Body* body = h->objBody();
        // Only the angle changes. The position stays where the drop left it, so callers still have
        // to run frames until the launcher is planted.
        body->SetTransform(body->GetPosition(), degrees * kDegree);
        // The sensors go with it, where their welds hold them.
        const b2Vec2 anchors[3] = {b2Vec2(-1.567f, 1.0f), b2Vec2(1.567f, 1.0f), b2Vec2(0, -1.35f)};
        // This must follow the turn of the body, because GetWorldPoint() uses the new transform.
        // At 90 degrees the anchor (1.567, 1.0) lands at (-1.0, 1.567) from the body's position.
        // Sensors left at the old angle would strain their welds in the next step.
        for (int i = 0; i < 3; ++i)
            if (b2Body* s = h->sensorBody(i)) s->SetTransform(body->GetWorldPoint(anchors[i]), body->GetAngle());
        return h;
    }
};

TEST_F(M93HornetTest, ADroppedLauncherPlantsItselfOpensAimsOnItsCountedSecondsAndFiresABombThatHitsTheDoll) {
    // The doll at x 26 and the launcher at x 5 are 21 m apart, which pushes the wanted aim well
    // past the 30-degree stop checked below.
    grumbo->resetPositionAtPoint(b2Vec2(26, NewGrumbo::kStartY));
    run(0.5f);
    select();
    Ptr<HXM93Hornet> h = drop(b2Vec2(5, 16));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->curState(), HXM93Hornet::kFalling);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(h->sensorBody(i)) << i;
    EXPECT_TRUE(h->hasBombData());
    ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kPlanted, 3)) << "it lands on the floor";
    // The walk went on past the sensors the landing frame destroyed.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(h->sensorBody(i)) << i;
    EXPECT_EQ(h->objBody()->GetType(), b2_kinematicBody);
    EXPECT_NEAR(h->objBody()->GetPosition().y, HXM93Hornet::kUprightHeight, 1e-4);
    EXPECT_NEAR(h->objBody()->GetAngle(), 0, 1e-4);
    EXPECT_FALSE(h->isObjectTakeable());
    run(0.1f);
    EXPECT_EQ(h->curState(), HXM93Hornet::kOpening);
    EXPECT_TRUE(played(h.get(), "open_car.wav"));
    ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kAiming, 0.3f));
    EXPECT_TRUE(h->supportBody());
    EXPECT_TRUE(h->objBody()->IsFixedRotation());
    // 48 frames, counted twice each, take 96/60 = 1.6 s off the aiming time. That leaves 3.5 - 1.6
    // = 1.9 counted seconds, or about 0.95 s of frames, just inside the 1.0 s allowed for the
    // lock-on.
    run(0.8f);
    EXPECT_NEAR(h->aimingTime(), HXM93Hornet::kAimingTime - 1.6f, 0.05f) << "two bodies, two counts a frame";
    EXPECT_GE(h->aims(), 1u);
    EXPECT_NEAR(h->pivotSprite()->rotation(), 30, 1e-3) << "the doll lies far to the right: the aim stops at 30 degrees";
    // The sprite's rotation is in degrees and grows clockwise, the body's angle is in radians and
    // grows anticlockwise, so the same lean reads 30 on one and -30 on the other.
    EXPECT_NEAR(h->supportBody()->GetAngle(), -30 * kDegree, 1e-3) << "the support follows the turret";
    ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kFiring, 1.0f)) << "3.5 counted seconds in 1.75 s";
    EXPECT_TRUE(played(h.get(), "TargetPi.wav"));
    EXPECT_FALSE(bomb()) << "the shot comes half a second after the lock-on";
    run(0.5f);
    Ptr<HXM93HornetBomb> b = bomb();
    ASSERT_TRUE(b);
    EXPECT_TRUE(played(h.get(), "C4.wav"));
    EXPECT_FALSE(h->bombSprite()->visible());
    EXPECT_EQ(h->bombsFired(), 1u);
    ASSERT_TRUE(b->objBody());
    const b2Vec2 v = b->objBody()->GetLinearVelocity();
    EXPECT_NEAR(v.Length(), HXM93Hornet::kBombSpeed, 1e-3) << "straight out of the tube";
    // A tube at angle a points along (-sin a, cos a). At -30 degrees that gives a sideways speed
    // of half kBombSpeed, positive and so to the right.
    EXPECT_NEAR(v.x, -HXM93Hornet::kBombSpeed * std::sin(h->supportBody()->GetAngle()), 1e-3);
    EXPECT_GT(v.x, 0) << "towards the doll's side";
    run(0.15f);
    EXPECT_NEAR(b->objBody()->GetLinearVelocity().Length(), HXM93HornetBomb::kSpeed, 1e-3) << "then its flight speed";
    // It homes in on the doll and blows up on him.
    for (int i = 0; i < 300 && !b->isExploded(); ++i) frame();
    run(0.2f);  // the swell before the blast
    EXPECT_TRUE(b->isExploded());
    // A fatal check, so that the test ends here if no blast was counted and does not go on to read
    // the last entry of the history.
    ASSERT_EQ(b->blastsCount(), 1u);
    EXPECT_EQ(HXExplosiveObject::explosionsHistory().back().itemID, "M93HornetBomb");
    EXPECT_TRUE(HXExplosiveObject::explosionsHistory().back().hurtCharacter);
    EXPECT_LT((HXExplosiveObject::explosionsHistory().back().centre - grumbo->body()->GetPosition()).Length(), 4);
    // The launcher fades and goes 3.3 s after the shot.
    run(3.5f);
    EXPECT_FALSE(launcher());
}

TEST_F(M93HornetTest, TheLandingAngleSnapsToUprightOrASideAndSetsTheHeight) {
    // Angles past half a turn count as their wrapped equal: 260 is -100 and snaps to -90, 185 is
    // -175 and counts as lying on the roof, which gives 0. The pairs -40 and 50, and -130 and 170,
    // show upright and roof sharing the result 0 with the sides in between.
    struct Case {
        float degrees, want;
    } cases[] = {{10, 0}, {-40, 0}, {50, 90}, {100, 90}, {-100, -90}, {170, 0}, {185, 0}, {-130, -90}, {260, -90}};
    for (const Case& c : cases)
        EXPECT_NEAR(HXM93Hornet::snappedAngle(c.degrees * kDegree) / kDegree, c.want, 1e-3) << c.degrees;

    Ptr<HXM93Hornet> roof = lying(8, 178);
    ASSERT_TRUE(roof);
    ASSERT_TRUE(runUntil(roof.get(), HXM93Hornet::kPlanted, 3));
    EXPECT_NEAR(roof->objBody()->GetAngle(), 0, 1e-4) << "on its roof it counts as upright: no turn";
    EXPECT_NEAR(roof->objBody()->GetPosition().y, HXM93Hornet::kUprightHeight, 1e-4);
    registry()->removeObjectAnimated(roof.get(), false);
    takeControllerOffLayer(layer, controller);

    Ptr<HXM93Hornet> side = lying(12, -92);
    ASSERT_TRUE(side);
    ASSERT_TRUE(runUntil(side.get(), HXM93Hornet::kPlanted, 3));
    EXPECT_NEAR(side->objBody()->GetAngle() / kDegree, -90, 1e-3);
    EXPECT_NEAR(side->objBody()->GetPosition().y, HXM93Hornet::kSideHeight, 1e-4);
    ASSERT_TRUE(runUntil(side.get(), HXM93Hornet::kOpening, 0.2f));
    // 0.1485 s is 8.91 frames, so a step is 1.658 / 8.91 = 0.186 rad, about 10.7 degrees. From -90
    // eight steps leave about 4.7 degrees, which is inside the 5-degree snap.
    EXPECT_NEAR(side->deltaAngle(), 1.658f / (0.1485f * 60), 1e-5);
    run(0.1f);
    EXPECT_GT(std::fabs(side->objBody()->GetAngle() / kDegree), 5) << "still turning";
    run(0.1f);
    // Exact equality is right here because the last turn sets the angle to 0 and does not add up
    // to it.
    EXPECT_EQ(side->objBody()->GetAngle(), 0) << "snapped to 0 once within 5 degrees";
}

TEST_F(M93HornetTest, StandingUpNearAScreenEdgeShiftsItClearOfTheEdge) {
    // The margin is given in screen points, and the ratio turns it into metres to match body
    // positions.
    const float m = HXM93Hornet::kEdgeMargin / HXPTMRatio;
    const float W = HXWorldSize.x;
    Ptr<HXM93Hornet> h = lying(W - 1.0f, 91);
    ASSERT_TRUE(h);
    ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kOpening, 3));
    const float x = h->objBody()->GetPosition().x;
    // Guards the case under test: unless the launcher rests inside the margin, the shift expected
    // below would have the wrong sign.
    ASSERT_GT(x, W - m);
    EXPECT_NEAR(h->deltaAngle(), -1.658f / (0.1485f * 60), 1e-5);
    // The distance back to the margin, W - (m + x), is negative here and is spread over the same
    // 8.91 frames as the turn, so moving in and standing up go on together.
    EXPECT_NEAR(h->deltaShiftX(), (W - (m + x)) / (0.1485f * 60), 1e-5);
    run(0.3f);
    EXPECT_EQ(h->objBody()->GetAngle(), 0);
    EXPECT_LT(h->objBody()->GetPosition().x, x - 3) << "shifted in from the edge";
    EXPECT_LT(h->objBody()->GetPosition().x + 1.567f, W) << "and wholly on the stage, its turn about its corner included";

    registry()->removeObjectAnimated(h.get(), false);
    takeControllerOffLayer(layer, controller);
    Ptr<HXM93Hornet> away = lying(6, 91);
    ASSERT_TRUE(away);
    ASSERT_TRUE(runUntil(away.get(), HXM93Hornet::kOpening, 3));
    EXPECT_EQ(away->deltaShiftX(), 0) << "far from the edges it stands up in place";
}

TEST_F(M93HornetTest, TheAimStaysWithinThirtyDegreesOfUprightAndOnlyALargeTurnClanks) {
    const b2Vec2 h(10, 3.25f);
    // The aim is measured from straight up, positive to the right, and stops at 30 degrees either
    // way. The trunk at (12, 1) is below the launcher, about 138 degrees round, and still gives
    // 30, not a turn through the floor.
    struct Case {
        b2Vec2 trunk;
        float want;
    } cases[] = {{b2Vec2(10, 13), 0},
                 {b2Vec2(10 + 10 * std::sin(20 * kDegree), 3.25f + 10 * std::cos(20 * kDegree)), 20},
                 {b2Vec2(10 - 10 * std::sin(25 * kDegree), 3.25f + 10 * std::cos(25 * kDegree)), -25},
                 {b2Vec2(25, 4), 30},
                 {b2Vec2(2, 3), -30},
                 {b2Vec2(12, 1), 30}};
    for (const Case& c : cases) EXPECT_NEAR(HXM93Hornet::aimAngle(c.trunk, h), c.want, 1e-3) << c.want;

    // The doll far to the right: a 30-degree turn clanks; moved further right, the same aim is
    // silent; then down on the left: the turn goes the other way, and clanks.
    grumbo->resetPositionAtPoint(b2Vec2(20, NewGrumbo::kStartY));
    run(0.5f);
    select();
    Ptr<HXM93Hornet> launcher = drop(b2Vec2(8, 16));
    ASSERT_TRUE(launcher);
    ASSERT_TRUE(runUntil(launcher.get(), HXM93Hornet::kAiming, 3));
    // Counts over the launcher's whole sound history, so the totals expected below are cumulative:
    // 1, still 1, then 2.
    auto clanks = [&] { return std::count(launcher->soundsPlayed().begin(), launcher->soundsPlayed().end(), "close_car.wav"); };
    // Waits for the aim counter to move, at most 60 frames, then gives the turret 0.2 s to finish
    // turning before its rotation is read.
    auto nextAim = [&] {
        const unsigned aims = launcher->aims();
        for (int i = 0; i < 60 && launcher->aims() == aims; ++i) frame();
        run(0.2f);
    };
    nextAim();
    EXPECT_NEAR(launcher->pivotSprite()->rotation(), 30, 1e-3);
    EXPECT_EQ(clanks(), 1);
    grumbo->resetPositionAtPoint(b2Vec2(28, NewGrumbo::kStartY));
    nextAim();
    EXPECT_NEAR(launcher->pivotSprite()->rotation(), 30, 1e-3);
    EXPECT_EQ(clanks(), 1) << "no turn, no clank";
    grumbo->resetPositionAtPoint(b2Vec2(1.5f, NewGrumbo::kStartY));
    nextAim();
    EXPECT_NEAR(launcher->pivotSprite()->rotation(), -30, 1e-3);
    EXPECT_EQ(clanks(), 2);
}

TEST_F(M93HornetTest, TheBombTurnsAndPullsOnceAFrameTowardsTheDollHarderAfterFiveSeconds) {
    // `c` points from the bomb to the doll and `want` is the direction before normalising. With
    // steps 0.04 and 0.03, a doll square to the right gets both sideways, 0.07. A doll dead ahead
    // separates them: 0.03 pulls along the flight, 0.04 turns across it. At 10 s both double,
    // giving 0.14.
    struct Case {
        const char* what;
        b2Vec2 v, c;
        float flyTime;
        b2Vec2 want;
    } cases[] = {
        {"doll to the right", b2Vec2(0, 40), b2Vec2(8, 0), 1, b2Vec2(0.07f, 1)},
        {"doll to the left", b2Vec2(0, 40), b2Vec2(-8, 0), 1, b2Vec2(-0.07f, 1)},
        {"after 10 s twice as hard", b2Vec2(0, 40), b2Vec2(8, 0), 10, b2Vec2(0.14f, 1)},
        {"dead ahead: the turn goes anticlockwise", b2Vec2(40, 0), b2Vec2(3, 0), 2, b2Vec2(1.03f, 0.04f)},
    };
    for (const Case& c : cases) {
        b2Vec2 want = c.want;
        want.Normalize();
        const b2Vec2 d = HXM93HornetBomb::steeredDirection(c.v, c.c, c.flyTime, 0.04f, 0.03f);
        EXPECT_NEAR(d.x, want.x, 1e-5) << c.what;
        EXPECT_NEAR(d.y, want.y, 1e-5) << c.what;
    }
    // With no velocity and no distance there is no direction to normalise, and a division by zero
    // length would put NaN into the body's velocity.
    const b2Vec2 still = HXM93HornetBomb::steeredDirection(b2Vec2(0, 0), b2Vec2(0, 0), 1, 0.04f, 0.03f);
    EXPECT_TRUE(std::isfinite(still.x) && std::isfinite(still.y)) << "a bomb at rest on the trunk";

    // Fired straight up beside the doll: it keeps 40 m/s, noses along its flight, bends to him.
    grumbo->resetPositionAtPoint(b2Vec2(20, NewGrumbo::kStartY));
    run(0.3f);
    // The bomb is built from the launcher's own BombData but without a launcher, so its start and
    // speed are the test's to choose.
    auto b = make<HXM93HornetBomb>();
    ASSERT_TRUE(b->initWithDictionaryPosition(def("M93HornetDefinition")->dictionaryForKey("BombData"), b2Vec2(8, 6)));
    registry()->addNewObject(b.get());
    EXPECT_GE(b->rotateStep(), 0.01f - 1e-6f);
    EXPECT_LE(b->rotateStep(), 0.07f + 1e-6f);
    EXPECT_GE(b->slowStep(), 0.01f - 1e-6f);
    EXPECT_LE(b->slowStep(), 0.05f + 1e-6f);
    // Starts faster than the flight speed, so the 40 m/s measured after seven frames can only come
    // from the steering.
    b->objBody()->SetLinearVelocity(b2Vec2(0, 50));
    frame();
    EXPECT_NEAR(b->objBody()->GetLinearVelocity().Length(), 50, 1.0f) << "no steering in its first 0.1 s";
    run(0.1f);
    const b2Vec2 v = b->objBody()->GetLinearVelocity();
    EXPECT_NEAR(v.Length(), 40, 1e-3);
    EXPECT_GT(v.x, 0);
    // The bomb's nose is its local up axis, hence the quarter turn taken off: flying straight up
    // means angle 0.
    EXPECT_NEAR(b->objBody()->GetAngle(), std::atan2(v.y, v.x) - b2_pi / 2, 1e-4);
}

TEST_F(M93HornetTest, TheBombPassesThroughObjectsButMeetsTheDollAndTheGround) {
    b2Body* wall = block(kGameObjectDataTypeObject, b2Vec2(8, 10), 1);
    EXPECT_FALSE(HXM93HornetBomb::collidesWith(wall));
    EXPECT_FALSE(HXM93HornetBomb::collidesWith(nullptr));
    EXPECT_TRUE(HXM93HornetBomb::collidesWith(HXGroundBody));
    EXPECT_TRUE(HXM93HornetBomb::collidesWith(grumbo->body()));
    grumbo->resetPositionAtPoint(b2Vec2(8, 20));  // high above: it flies on past the wall
    auto b = make<HXM93HornetBomb>();
    ASSERT_TRUE(b->initWithDictionaryPosition(def("M93HornetDefinition")->dictionaryForKey("BombData"), b2Vec2(8, 6)));
    registry()->addNewObject(b.get());
    // Zero steps take out both the turn and the pull, so the bomb keeps to the vertical line
    // through the block.
    b->setSteps(0, 0);
    b->objBody()->SetLinearVelocity(b2Vec2(0, 40));
    // 12 frames at 40 m/s cover about 8 m, from y 6 to about 14, which is past the block at y 10
    // and the mark at y 12.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_FALSE(b->isExploded());
    EXPECT_GT(b->objBody()->GetPosition().y, 12) << "through the block";
}

TEST_F(M93HornetTest, WithoutBombDataTheLauncherSaysSoAndFiresNothingAndAMissingSoundIsOnlyLogged) {
    namespace fs = std::filesystem;
    const fs::path sound = fs::path(itemsResourceFolder()) / "C4.wav";
    const bool had = fs::exists(sound);
    fs::remove(sound);
    JQDirector::sharedDirector()->purgeUnusedSounds();  // a shot sound cached by an earlier run goes
    HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(true);
    // The capture must exist before the launcher is initialised, since the missing BombData is
    // reported during that call.
    LogCapture log;
    auto description = defWith("M93HornetDefinition", {}, {"BombData"});
    auto h = make<HXM93Hornet>();
    ASSERT_TRUE(h->initWithDictionaryPosition(description.get(), b2Vec2(10, 9)));
    registry()->addNewObject(h.get());
    EXPECT_FALSE(h->hasBombData());
    EXPECT_TRUE(log.contains("BombData"));
    ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kFiring, 6));
    run(0.6f);
    EXPECT_TRUE(played(h.get(), "C4.wav"));
    EXPECT_TRUE(log.contains("C4.wav")) << "the missing sound is logged";
    EXPECT_EQ(h->bombsFired(), 0u);
    EXPECT_FALSE(bomb());
    run(3.5f);
    EXPECT_FALSE(launcher()) << "it fades and goes all the same";
    // Puts the sound back for later tests, but only when the folder had it at the start.
    if (had) fs::create_symlink(fs::path(GRUMBO_RESOURCES) / "C4.wav", sound);
}

}  // namespace
