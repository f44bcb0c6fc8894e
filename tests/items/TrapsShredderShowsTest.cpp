// The paper shredder as the player meets it: the blocks it is built of, its pictures' depths,
// and the strips it cuts: each a small ball on a rope to its own place under the cutter,
// drawn behind the machine, in its own collision layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXShreder.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"

namespace {

// Checks the shredder's build, the strips it cuts and how it catches the doll, reading fixtures,
// joints and sprites directly. The tests share one frame loop, which steps physics first, then
// updates the machine and ticks the scheduler. Nothing about strips can be checked before a catch,
// so one test sets the foot flags by hand to get there, while the last lets the doll really fall.
struct ShredderShowsTest : ShredderOnStageTest {
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            shredder->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            tick(1);
        }
    }
};

TEST_F(ShredderShowsTest, ItsTopBottomAndWallsAreItsBodyAndItsPicturesStandInFrontOfTheDoll) {
    b2Body* body = shredder->objBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // With sleeping off, Box2D goes on simulating the body even while it stands still.
    EXPECT_FALSE(body->IsSleepingAllowed());
    ASSERT_TRUE(HXBodyData(body));
    EXPECT_EQ(HXBodyData(body)->kind, 55);
    struct Block {
        const char* what;
        float hx, hy, x, y;
    };
    // Half extents, then centre, in the body's own frame. The top spans y 0 to 2.6 and x -2.3 to
    // 2.3; each wall begins flush at 2.3 and ends at 3.3, level with the edge of the bottom block.
    const Block blocks[] = {{"top", 2.3f, 1.3f, 0, 1.3f}, {"bottom", 3.3f, 2.3f, 0, -2.3f}, {"right wall", 0.5f, 1.3f, 2.8f, 1.3f}, {"left wall", 0.5f, 1.3f, -2.8f, 1.3f}};
    int count = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++count;
    // Four fixtures, together with a match at four different centres below, leave no room for an
    // extra block.
    EXPECT_EQ(count, 4);
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.what);
        const b2Fixture* found = nullptr;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const TrapsBox s = TrapsBox::of(f);
            if (std::fabs(s.centre.x - b.x) < 1e-3f && std::fabs(s.centre.y - b.y) < 1e-3f) found = f;
        }
        ASSERT_TRUE(found);
        const TrapsBox s = TrapsBox::of(found);
        EXPECT_NEAR(s.hx, b.hx, 1e-3f);
        EXPECT_NEAR(s.hy, b.hy, 1e-3f);
        EXPECT_FLOAT_EQ(found->GetDensity(), 100);
        EXPECT_FLOAT_EQ(found->GetFriction(), 0.2f);
        EXPECT_FLOAT_EQ(found->GetRestitution(), 0);
        EXPECT_FALSE(found->IsSensor());
        EXPECT_EQ(found->GetFilterData().categoryBits, 1);
        EXPECT_EQ(found->GetFilterData().maskBits, 0xFFFF);
    }
    QKSprite* machine = shredder->mainSprite();
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->parent(), layer.get());
    EXPECT_EQ(machine->zOrder(), 600);
    struct Piece {
        const char* picture;
        int z;
    };
    for (const Piece& p : {Piece{"Shreder3.png", 8}, Piece{"Shreder4.png", 3}}) {
        SCOPED_TRACE(p.picture);
        QKSprite* s = nullptr;
        for (const Ptr<QKNode>& c : machine->children())
            if (auto* cs = dynamic_cast<QKSprite*>(c.get()); cs && showsFrame(cs, p.picture)) s = cs;
        ASSERT_TRUE(s);
        EXPECT_EQ(s->zOrder(), p.z);
    }
}

TEST_F(ShredderShowsTest, EachStripHangsOnItsRopeFromItsPlaceUnderTheCutterInItsOwnLayer) {
    shredder->setLegOnFinder(true, true);
    shredder->setLegOnFinder(false, true);
    // One frame is enough: the machine's update reads both flags and starts the work.
    frames(1);
    ASSERT_TRUE(shredder->shrederStartWorking());
    // At 60 frames a second this is one second, past the first row at about 0.7 s and short of the
    // second at about 1.3 s.
    frames(60);
    ASSERT_GE(shredder->snips(), 4u) << "a row is out";
    b2Body* machine = shredder->objBody();
    struct Slot {
        b2Vec2 anchor;
        uint16 category, mask;
        float length;
    };
    // Box2D needs each side's category to meet the other's mask. Places 1 and 2 never meet (3 & 4
    // is 0), while 0 and 3 do (5 & 5 and 6 & 6). On an upright machine the ropes reach down to y
    // -3.3 at the outer places and -3.2 at the inner ones.
    const Slot slots[] = {{{-1.0f, -2.0f}, 5, 6, 1.3f}, {{-0.4f, -1.5f}, 3, 3, 1.7f}, {{0.4f, -1.5f}, 4, 4, 1.7f}, {{1.0f, -2.0f}, 6, 5, 1.3f}};
    std::vector<int> seen(4, 0);
    for (const Ptr<HXShrederPaperSnip>& snip : shredder->snipsArray()) {
        b2Body* b = snip->objBody();
        ASSERT_TRUE(b);
        auto* rope = static_cast<b2DistanceJoint*>(snip->snipJoint());
        ASSERT_TRUE(rope);
        EXPECT_EQ(rope->GetBodyA(), machine);
        EXPECT_EQ(rope->GetBodyB(), b);
        // Masks 3 and 5 share bit 1 with the machine's category, so for those places it is this
        // joint setting that keeps strip and machine from colliding.
        EXPECT_FALSE(rope->GetCollideConnected());
        const Slot* slot = nullptr;
        for (const Slot& s : slots)
            if ((rope->GetLocalAnchorA() - s.anchor).Length() < 1e-3f) slot = &s;
        ASSERT_TRUE(slot) << "at one of the four places under the cutter";
        // The pointer difference is the place's index, valid only because the assertion above
        // rules out null.
        ++seen[slot - slots];
        SCOPED_TRACE(slot - slots);
        EXPECT_NEAR(rope->GetMaxLength(), slot->length, 1e-3f);
        // The rope ends at the ball's centre, so its pull puts no turn on the strip.
        EXPECT_NEAR(rope->GetLocalAnchorB().Length(), 0, 1e-4f);
        EXPECT_FLOAT_EQ(b->GetLinearDamping(), 4);
        EXPECT_FLOAT_EQ(b->GetAngularDamping(), 20);
        const b2Fixture* f = b->GetFixtureList();
        ASSERT_TRUE(f);
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.4f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 10);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
        EXPECT_EQ(f->GetFilterData().categoryBits, slot->category);
        EXPECT_EQ(f->GetFilterData().maskBits, slot->mask);
        ASSERT_TRUE(HXBodyData(b));
        EXPECT_EQ(HXBodyData(b)->kind, 56);
        ASSERT_TRUE(snip->sprite());
        EXPECT_EQ(snip->sprite()->parent(), layer.get());
        EXPECT_LT(snip->sprite()->zOrder(), shredder->mainSprite()->zOrder()) << "drawn behind the machine";
    }
    // A row of four must use four different places; four strips on one rope place would pass the
    // count above but fail here.
    for (int k = 0; k < 4; ++k) EXPECT_GT(seen[k], 0) << "a strip at every place " << k;
}

TEST_F(ShredderShowsTest, TheDollDroppedOntoItsTopIsCaughtOnceBothFeetStandOnIt) {
    frames(30);  // it settles on the floor
    // Taken only after settling, since the machine is a dynamic body and its top moves with it.
    // Local y 2.6 is the top block's upper face, 1.3 + 1.3.
    const b2Vec2 top = shredder->objBody()->GetWorldPoint(b2Vec2(0, 2.6f));
    grumbo->resetPositionAtPoint(top + b2Vec2(0, 4));
    // Stops at the frame of the catch, or gives up after 180 frames, three seconds, and lets the
    // checks below report it.
    for (int i = 0; i < 60 * 3 && !shredder->shrederStartWorking(); ++i) frames(1);
    EXPECT_TRUE(shredder->shrederStartWorking()) << "felt standing on the top by both feet";
    EXPECT_TRUE(shredder->grumboWasCatched());
}

}  // namespace
