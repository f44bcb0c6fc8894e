// The popcorn box on the field: the paper's rest offsets and bulges, a pop and its
// neighbours, twenty growing pops, the jump and the edge push, the burst into popcorn and
// seeds; the seeds' fuses and the popcorn's sizes; and a box without popcorn or sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/HXAudioPlayer.h"
#include "audio/JQBufferCache.h"
#include "audio/JQSimpleSoundPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "items/gadgets/HXPopcorn.h"
#include "items/gadgets/HXPopcornBox.h"
#include "items/gadgets/HXPopcornSeed.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Supplies the box, seed and popcorn tests with objects built from catalogue definitions,
// registered so that the scene steps them and the registry can count them. Tests then either run
// the scene and read the box's counters, vertex arrays and candidate list, or call one method
// directly and compare the body before and after. Registered objects stay in the registry between
// the cases of one test, so a test that loops over cases clears it itself.
struct PopcornBoxTest : CatalogueDollTest {
    void SetUp() override { setUpWithSheet("PopcornBox"); }
    template <class T>
    Ptr<T> made(const Dictionary* d, b2Vec2 at) {
        auto o = make<T>();
        // A missing definition or a failed init gives null, and the object is registered after its
        // init succeeds, so callers assert the pointer before using it.
        if (!d || !o->initWithDictionaryPosition(d, at)) return nullptr;
        registry()->addNewObject(o.get());
        return o;
    }
    Ptr<HXPopcornBox> box(b2Vec2 at) { return made<HXPopcornBox>(def("PopcornBoxDefinition"), at); }
    // Runs the scene until the box has popped `pops` times (or for at most `limit` seconds).
    void runUntilPops(HXPopcornBox* b, int pops, float limit = 20) {
        // A burst ends the loop as well, because the pop count may stop far below the number asked
        // for. Asking for 200 pops of a 96-point paper therefore means "run until it bursts".
        for (int i = 0; i < limit * 60 && b->explosionCount() < pops && !b->isExploded(); ++i) runScene(kDt);
    }
    size_t countOf(const char* cls) { return registry()->getObjectsKindOfClass(cls).size(); }
    // The list holds the vertex numbers that may still be chosen for a pop; a negative index means
    // the vertex has been taken off it.
    static bool candidate(const HXPopcornBox& b, unsigned i) { return b.chooseWithoutRepit().indexOf(static_cast<int>(i)) >= 0; }
};

// The mesh is 12 columns by 8 rows, numbered 12 * row + column. Vertex 12 * 7 + 5 = 89 is thus
// column 5 of the top row, at 5/11 - 1/2 = -1/22 of the width, just left of the middle.
TEST_F(PopcornBoxTest, ThePaperRestsAboutTheMiddleAndItsTopAndBottomBulgeMostTheSidesLessTheCornersHardly) {
    Ptr<HXPopcornBox> b = box(b2Vec2(18, 6));
    ASSERT_TRUE(b && b->wiredSprite());
    QKWiredSprite* s = b->wiredSprite();
    EXPECT_EQ(s->vertexCount(), 96u);
    EXPECT_FLOAT_EQ(s->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(s->scaleY(), 0.3f);
    EXPECT_EQ(b->sprite(), s) << "the mesh is the object's sprite";
    EXPECT_EQ(HXBodyData(b->objBody())->sprite, s) << "and the body's, so the scene moves it";
    ASSERT_EQ(b->startVertex().size(), 96u);
    ASSERT_EQ(b->chooseWithoutRepit().count, 96u);
    // Rest offsets are measured from the middle of the picture, so the corners lie at plus and
    // minus half of this size.
    const Size size = s->contentSize();
    const float depth = 13 * qkContentScaleFactor();
    const qkVertex3F first = b->startVertex()[0], last = b->startVertex()[95], top = b->startVertex()[12 * 7 + 5];
    EXPECT_NEAR(first.x, -size.width / 2, 1e-3);
    EXPECT_NEAR(first.y, -size.height / 2, 1e-3);
    EXPECT_NEAR(last.x, size.width / 2, 1e-3);
    EXPECT_NEAR(last.y, size.height / 2, 1e-3);
    EXPECT_NEAR(top.x, size.width * (5.0f / 11 - 0.5f), 1e-3) << "row by row from the bottom, left to right";
    EXPECT_FLOAT_EQ(first.z, depth);

    struct Case {
        const char* where;
        unsigned i;
        float lo, hi;  // the bulge as a share of the rest offset
        bool lifted;
    } cases[] = {
        {"top middle", 12 * 7 + 5, 0.2f, 0.32f, false},    {"bottom middle", 6, 0.2f, 0.32f, false},
        {"left middle", 12 * 4, 0.07f, 0.17f, false},      {"right middle", 12 * 3 + 11, 0.07f, 0.17f, false},
        {"a corner", 0, 0.0f, 0.0701f, false},             {"inside, upper middle", 12 * 6 + 5, 0.12f, 0.32f, true},
    };
    for (const Case& c : cases) {
        const qkVertex3F& r = b->startVertex()[c.i];
        const qkVertex3F& f = b->finishVertex()[c.i];
        // The share is read along the longer axis of the rest offset, which keeps the divisor away
        // from zero. With even numbers of rows and columns no vertex rests exactly at the middle.
        const float w = std::fabs(r.x) > std::fabs(r.y) ? f.x / r.x : f.y / r.y;
        EXPECT_GE(w, c.lo) << c.where;
        EXPECT_LE(w, c.hi) << c.where;
        EXPECT_NEAR(f.x, r.x * w, 1e-3) << c.where << ": straight out from the middle";
        // Vertices on the paper's edge bulge in the plane and keep a finish depth of 0; the inner
        // one also rises to the full depth.
        EXPECT_FLOAT_EQ(f.z, c.lifted ? depth : 0) << c.where;
        EXPECT_EQ(b->curScaleForVertex()[c.i], 0) << c.where;
    }
    // The paper starts a little crumpled: every drawn vertex within 2 points of its place, flat.
    for (unsigned i : {0u, 40u, 95u}) {
        const qkVertex3F& v = s->wireFrame()[i].vertices;
        EXPECT_NEAR(v.x, s->positionOfVertexAtIndex(i).x, 2.01f) << i;
        EXPECT_NEAR(v.y, s->positionOfVertexAtIndex(i).y, 2.01f) << i;
        // The sprite counts vertex positions from the picture's corner and the box from its
        // middle, so the two differ by half the size.
        EXPECT_NEAR(s->positionOfVertexAtIndex(i).x - size.width / 2, b->startVertex()[i].x, 1e-3) << i;
        EXPECT_EQ(v.z, 0) << i;
    }
}

TEST_F(PopcornBoxTest, QuietForTwoSecondsThenAPopBulgesOnePointFullyAndPullsItsNeighbours) {
    Ptr<HXPopcornBox> b = box(b2Vec2(18, 6));
    ASSERT_TRUE(b);
    // Stops just short of the two quiet seconds; the 0.2 s window that follows has to contain the
    // first pop.
    runScene(1.95f);
    EXPECT_EQ(b->explosionCount(), 0);
    EXPECT_TRUE(b->lastPopSound().empty());
    runUntilPops(b.get(), 1, 0.2f);
    ASSERT_EQ(b->explosionCount(), 1);
    const auto& sounds = HXPopcornBox::popSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), b->lastPopSound()), sounds.end());

    const auto& rest = b->startVertex();
    const auto& scale = b->curScaleForVertex();
    std::vector<unsigned> popped;
    // A popped point has scale 1 and is no longer a candidate. Rounding could let a very close
    // neighbour look the same, so the loop below checks each such point against the whole pattern
    // of scales.
    for (unsigned i = 0; i < 96; ++i)
        if (scale[i] == 1 && !candidate(*b, i)) popped.push_back(i);
    ASSERT_GE(popped.size(), 1u);
    // The popped point: the one whose neighbours' scales fit its distances.
    const float R = 25 * qkContentScaleFactor();
    unsigned j = 96;
    for (unsigned p : popped) {
        bool fits = true;
        for (unsigned i = 0; i < 96 && fits; ++i) {
            const float l = std::hypot(rest[i].x - rest[p].x, rest[i].y - rest[p].y);
            // The pull fades with distance l as the root of (R - l) / R. At half of R it is the
            // root of 0.5, about 0.71; at two thirds of R about 0.58; from R outwards it is 0.
            const float want = i == p ? 1.0f : l < R ? std::min(1.0f, std::sqrt((R - l) / R)) : 0.0f;
            fits = std::fabs(scale[i] - want) < 1e-4f;
        }
        if (fits) j = p;
    }
    // The value 96 is one past the last vertex, so it still stands here when no point explains all
    // the scales.
    ASSERT_LT(j, 96u) << "one pop: the point at 1, each neighbour at the root of its nearness, the rest untouched";
    unsigned near = 0;
    for (unsigned i = 0; i < 96; ++i) {
        if (i == j) continue;
        const float l = std::hypot(rest[i].x - rest[j].x, rest[i].y - rest[j].y);
        if (l <= 2 * R / 3) ++near;
        // Neighbours within two thirds of R are used up together with the popped point. Those
        // between two thirds and the whole of R are pulled too, but can still pop themselves
        // later.
        EXPECT_EQ(candidate(*b, i), l > 2 * R / 3) << "vertex " << i << " at " << l;
    }
    EXPECT_EQ(b->chooseWithoutRepit().count, 95u - near);
    // Drawn: the popped point at its full bulge and depth, a pulled neighbour part of the way.
    QKWiredSprite* s = b->wiredSprite();
    for (unsigned i = 0; i < 96; ++i) {
        // Untouched vertices keep their random crumple, so there is no exact place to compare them
        // with.
        if (scale[i] == 0) continue;
        const qkVertex3F& f = b->finishVertex()[i];
        const qkVertex3F& v = s->wireFrame()[i].vertices;
        const Point base = s->positionOfVertexAtIndex(i);
        EXPECT_NEAR(v.x, base.x + f.x * scale[i], 1e-3) << i;
        EXPECT_NEAR(v.y, base.y + f.y * scale[i], 1e-3) << i;
        // The drawn depth is cut to a whole number: a finish depth of 13 at scale 0.71 gives 9.23
        // and is drawn at 9.
        EXPECT_EQ(v.z, std::trunc(f.z * scale[i])) << i;
    }
}

TEST_F(PopcornBoxTest, TwentyPopsGrowTheParcelAndItsBoxThenTheyFollowEveryFrameAndTheMassStays) {
    Ptr<HXPopcornBox> b = box(b2Vec2(18, 6));
    ASSERT_TRUE(b);
    const b2Vec2 box0 = b->boxSize();
    const float mass = b->objBody()->GetMass();
    EXPECT_NEAR(box0.x, 100.0f / 30, 1e-3);
    EXPECT_NEAR(box0.y, 44.0f / 30, 1e-3);
    runUntilPops(b.get(), 20);
    ASSERT_EQ(b->explosionCount(), 20) << "the parcel ran out of paper early";
    EXPECT_NEAR(b->sprite()->scaleX(), 0.94f, 0.005f);
    EXPECT_NEAR(b->sprite()->scaleY(), 0.90f, 0.005f);
    // The body's box grows by more than the picture does: 2.22 times against 0.94 / 0.5 = 1.88
    // across, and 3.53 times against about 2.99 upwards.
    EXPECT_NEAR(b->boxSize().x / box0.x, 2.22f, 0.01f);
    EXPECT_NEAR(b->boxSize().y / box0.y, 3.53f, 0.01f);
    // The area becomes about 2.22 * 3.53 = 7.8 times larger, so the density has to fall by the
    // same factor for the mass to hold.
    EXPECT_FLOAT_EQ(b->objBody()->GetMass(), mass) << "the box grows in place, keeping its mass";
    const b2Vec2 grown = b->boxSize();
    runUntilPops(b.get(), 21, 0.6f);
    ASSERT_EQ(b->explosionCount(), 21) << "the twentieth pop waits at most half a second for the next";
    // A candidate has to be left, or the next frame would have nothing to pop and could not show
    // the one-a-frame pace.
    ASSERT_GT(b->chooseWithoutRepit().count, 0u);
    runScene(kDt);
    EXPECT_EQ(b->explosionCount(), 22) << "from the twenty-first on, one pop a frame";
    EXPECT_FLOAT_EQ(b->boxSize().x, grown.x) << "and no more growth";
    // The exponent stays 20 although 22 pops have been made, since the later ones leave the scale
    // alone.
    EXPECT_FLOAT_EQ(b->sprite()->scaleY(), 0.3f * std::pow(1.0562512f, 20));
}

// The impulse method is called directly with a chosen vertex, so neither the random choice nor the
// pop timer plays a part. Each case checks the change of velocity first, then the braking of a
// spin set by hand.
TEST_F(PopcornBoxTest, APopLiftsThePointItSitsUnderAndBrakesAFastSpinButNearASideItPushesToTheMiddle) {
    struct Case {
        const char* where;
        float x;
        unsigned vertex;
        int spinSign;
        bool push;
    } cases[] = {
        {"middle, right side pops", 18, 12 * 3 + 11, +1, false},
        {"middle, left side pops", 18, 12 * 4, -1, false},
        {"near the left side", 4.5f, 12 * 3 + 11, 0, true},
        {"near the right side", HXWorldSize.x - 4.5f, 12 * 4, 0, true},
    };
    for (const Case& c : cases) {
        Ptr<HXPopcornBox> b = box(b2Vec2(c.x, 6));
        ASSERT_TRUE(b) << c.where;
        b2Body* body = b->objBody();
        // Velocities are compared with those the box already has after its init, so any starting
        // motion drops out.
        const b2Vec2 v0 = body->GetLinearVelocity();
        const float w0 = body->GetAngularVelocity();
        b->applyImpulseToPointOfExplosionByNumberVertex(c.vertex);
        const b2Vec2 dv = body->GetLinearVelocity() - v0;
        const float m = body->GetMass();
        if (c.push) {
            // Near a side the pop ignores its vertex and pushes through the centre of mass towards
            // the world's centre, which changes the speed but not the spin.
            b2Vec2 towards = b2Vec2(HXWorldCenter.x, HXWorldCenter.y) - body->GetPosition();
            towards.Normalize();
            EXPECT_NEAR(dv.x, 5000 / m * towards.x, 1e-3) << c.where;
            EXPECT_NEAR(dv.y, 5000 / m * towards.y, 1e-3) << c.where;
            EXPECT_NEAR(body->GetAngularVelocity(), w0, 1e-4) << c.where << ": at the centre of mass";
        } else {
            EXPECT_NEAR(dv.x, 0, 1e-4) << c.where;
            EXPECT_NEAR(dv.y, 3000 / m, 1e-3) << c.where;
            // Pushed up at the end of the box, half its width from the centre; spun past 10 rad/s
            // that way, the pop brakes it by its spin times its mass.
            float w = w0 + c.spinSign * 3000 * b->boxSize().x / 2 / body->GetInertia();
            // The brake works on the spin after the pop has added its own turn. With a
            // mass-to-inertia ratio of 0.1, for instance, a spin of 12 would drop by 1.2 to 10.8.
            if (std::fabs(w) > 10) w -= w * m / body->GetInertia();
            EXPECT_NEAR(body->GetAngularVelocity(), w, 1e-3) << c.where;
        }
        // Spinning faster than 10 rad/s: the pop takes its spin times its mass away (a pop near the top
        // middle hardly turns it).
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(12);
        const unsigned top = 12 * 7 + 5;
        // The vertex's offset is carried over from the picture's half width to the box's half
        // width. For vertex 89 that is -1/11 of the half width, so the upward push takes a little
        // off the positive spin.
        const float lever = b->startVertex()[top].x / (b->wiredSprite()->contentSize().width / 2) * b->boxSize().x / 2;
        const float popped = c.push ? 12 : 12 + 3000 * lever / body->GetInertia();
        b->applyImpulseToPointOfExplosionByNumberVertex(top);
        EXPECT_NEAR(body->GetAngularVelocity(), popped - popped * m / body->GetInertia(), 1e-3) << c.where;
        // Clears this case's box out, so that the next one does not share the world with it.
        registry()->removeAllObjects();
    }
}

TEST_F(PopcornBoxTest, WhenNoPointIsLeftTheParcelJumpsBurstsIntoPopcornAndSeedsAndGoes) {
    Ptr<HXPopcornBox> b = box(b2Vec2(18, 6));
    ASSERT_TRUE(b && b->popcornComponent() && b->popcornSeedComponent());
    // Each pop takes at least its own point off the list of 96, so 200 is out of reach and the
    // burst ends the run.
    runUntilPops(b.get(), 200);
    EXPECT_TRUE(b->isExploded());
    EXPECT_EQ(b->chooseWithoutRepit().count, 0u);
    EXPECT_GE(b->explosionCount(), 20);
    EXPECT_EQ(b->blastsCount(), 1u);
    // The burst takes effect in the registry a frame later: the box is gone and its pieces can be
    // counted.
    runScene(kDt);
    EXPECT_EQ(countOf("HXPopcornBox"), 0u) << "the box has gone";
    EXPECT_EQ(countOf("HXPopcorn"), 7u);
    EXPECT_EQ(countOf("HXPopcornSeed"), 4u);
    // The seeds pop within 1.8 s, each into one more piece of popcorn.
    runScene(2.0f);
    EXPECT_EQ(countOf("HXPopcornSeed"), 0u);
    // The 7 pieces from the burst and one from each of the 4 seeds.
    EXPECT_EQ(countOf("HXPopcorn"), 11u);
}

TEST_F(PopcornBoxTest, ASeedKeepsItsDefinitionsFuseUnlessItsSpreadIsAboveZero) {
    const auto& sounds = HXPopcornBox::popSounds();
    struct Case {
        float var, spriteScale;
        float lo, hi;  // the fuse drawn
    } cases[] = {
        {-1, 1.6f, 1.2f, 1.2f}, {0, 1.6f, 1.2f, 1.2f}, {0.6f, 1.6f, 0.6f, 1.8f}, {0.6f, 1.0f, 0.5f, 1.7f}, {2.0f, 1.0f, 0, 3.1f},
    };
    // The fuse is centred on 1.2 s at sprite scale 1.6 and on 1.1 s at scale 1.0. A spread of 0.6
    // then gives 0.6 to 1.8 or 0.5 to 1.7; a spread of 2 would reach -0.9, so the lower end is
    // held at 0.
    for (const Case& c : cases) {
        float lo = 100, hi = -100;
        for (int k = 0; k < 30; ++k) {
            auto d = Dictionary::create(def("PopcornSeedDefinition")->map());
            // Both keys are set before the seed is made, because the fuse is read straight after
            // its init.
            d->setObjectForKey(Value(c.var), "ExplosionDelayVar");
            d->setObjectForKey(Value(c.spriteScale), "ExplosionSpriteScale");
            Ptr<HXPopcornSeed> seed = made<HXPopcornSeed>(d.get(), b2Vec2(10 + k * 0.5f, 8));
            ASSERT_TRUE(seed);
            EXPECT_NE(std::find(sounds.begin(), sounds.end(), seed->explosionSound()), sounds.end());
            lo = std::min(lo, seed->fuse());
            hi = std::max(hi, seed->fuse());
        }
        EXPECT_GE(lo, c.lo - 1e-4f) << c.var << " " << c.spriteScale;
        EXPECT_LE(hi, c.hi + 1e-4f) << c.var << " " << c.spriteScale;
        if (c.var > 0) {
            // A fixed fuse would give a width of 0; thirty draws over the range should cover far
            // more than half the spread.
            EXPECT_GT(hi - lo, c.var / 2) << "spread";
        }
        registry()->removeAllObjects();
    }
    // By the clock: a seed with a fuse drawn pops then, not before.
    auto d = Dictionary::create(def("PopcornSeedDefinition")->map());
    d->setObjectForKey(Value(1.0f), "ExplosionSpriteScale");
    Ptr<HXPopcornSeed> seed = made<HXPopcornSeed>(d.get(), b2Vec2(18, 8));
    ASSERT_TRUE(seed);
    // Stops about three frames before the fuse ends; the next run carries on about three frames
    // past it, which leaves room for frame rounding on both sides.
    runScene(seed->fuse() - 0.05f);
    EXPECT_FALSE(seed->isExploded());
    runScene(0.1f);
    EXPECT_TRUE(seed->isExploded());
}

TEST_F(PopcornBoxTest, APieceOfPopcornScalesItsPictureAndRadiusByOneFactorFromPointEightToOneAndAQuarter) {
    const float radius = def("PopcornDefinition")->floatValueForKeyDefaultValue("CircleRadius", 0);
    // Both start outside the permitted range, so the first piece drawn sets them.
    float lo = 2, hi = 0;
    for (int k = 0; k < 40; ++k) {
        Ptr<HXPopcorn> p = made<HXPopcorn>(def("PopcornDefinition"), b2Vec2(8 + k * 0.4f, 10));
        ASSERT_TRUE(p && p->sprite() && p->objBody());
        const float f = p->sizeFactor();
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        EXPECT_FLOAT_EQ(p->sprite()->scaleX(), f);
        EXPECT_FLOAT_EQ(p->sprite()->scaleY(), f);
        // The body has to shrink or grow with the picture, or pieces would touch where nothing is
        // drawn.
        EXPECT_FLOAT_EQ(p->objBody()->GetFixtureList()->GetShape()->m_radius, radius * f);
    }
    EXPECT_GE(lo, 0.8f);
    EXPECT_LE(hi, 1.25f);
    EXPECT_GT(hi - lo, 0.2f);
}

TEST_F(PopcornBoxTest, WithoutPopcornOrItsSoundsTheParcelStillPopsAndBurstsSaying) {
    // A resource folder without the pop sounds.
    namespace fs = std::filesystem;
    TempDir folder("grumbo-popcorn-silent");
    for (const auto& e : fs::directory_iterator(itemsResourceFolder())) {
        const std::string name = e.path().filename().string();
        // Finding the prefix at position 0 means the name starts with it; these files are left out
        // of the copy.
        if (name.rfind("popcorn_pop_", 0) == 0) continue;
        std::error_code ec;
        // An entry that is itself a link is linked to its target, other entries to their own path.
        // Reading a plain file as a link returns an empty path and sets the error code instead of
        // throwing.
        fs::create_symlink(fs::read_symlink(e.path(), ec).empty() ? e.path() : fs::read_symlink(e.path(), ec),
                           fs::path(folder.path()) / name, ec);
    }
    QKBundle::setResourceDirectory(folder.path());
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    // The player is shared by the whole process, so its setting is remembered here and put back at
    // the end, as is the resource folder.
    const bool soundWasOn = audio->soundIsPlayng();
    audio->setSoundIsPlayng(true);
    // Sounds played earlier in the run are let go, so that the pops look for their files.
    audio->update(10);
    audio->simpleSoundsPlayer()->update(10);
    audio->simpleSoundsPlayer()->purgeUnusedSounds();
    audio->simpleSoundsPlayer()->bufferCache()->purgeUnusedSounds();
    // (A pop still playing from an earlier test of the same process keeps its sound.)
    bool looksForFiles = false;
    // One pop sound missing from the cache is enough to expect a file lookup; with all of them
    // cached the log check at the end is skipped.
    for (const std::string& name : HXPopcornBox::popSounds())
        looksForFiles = looksForFiles || !audio->simpleSoundsPlayer()->bufferCache()->bufferContainsSoundByKey(name);
    // The capture starts before the box is made, because the missing component is logged during
    // its init.
    LogCapture log;
    auto d = Dictionary::create(def("PopcornBoxDefinition")->map());
    d->removeObjectForKey("PopcornComponent");
    Ptr<HXPopcornBox> b = made<HXPopcornBox>(d.get(), b2Vec2(18, 6));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->popcornComponent());
    EXPECT_TRUE(log.contains("PopcornComponent"));
    runUntilPops(b.get(), 200);
    EXPECT_TRUE(b->isExploded());
    runScene(kDt);
    EXPECT_EQ(countOf("HXPopcornBox"), 0u);
    EXPECT_EQ(countOf("HXPopcornSeed"), 4u) << "the seeds come all the same";
    EXPECT_EQ(countOf("HXPopcorn"), 0u);
    if (looksForFiles) {
        EXPECT_TRUE(log.contains("no sound file for \"popcorn_pop_")) << log.text();
    }
    audio->setSoundIsPlayng(soundWasOn);
    QKBundle::setResourceDirectory(itemsResourceFolder());
}

}  // namespace
