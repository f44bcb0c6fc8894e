// The emitter's rules: birth, life, fades, sizes, motion, emission and death, the
// particle file's keys and defaults, and systems made by the class a file names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/QKDirector.h"
#include "engine/QKParticleSystemPixel.h"
#include "engine/QKParticleSystemQuad.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "tests/engine/ParticleTestSupport.h"

namespace {
// One or more particles of a fixed life and white colour, born at once, in node space;
// the system no longer emits.
Ptr<RecordingParticleSystem> bornAtOnce(float life, unsigned n = 1) {
    // The number serves as both capacity and birth count, so the system is full afterwards. Tests
    // that need a further birth must first remove a particle or let one die.
    auto s = stillParticleSystem<RecordingParticleSystem>(n, life, 10, {1, 1, 1, 1});
    s->emitParticles(n);
    return s;
}
}  // namespace

TEST(ParticleSystemTest, ForcedFadeOutCoversTheLastPartOfTheLife) {
    // The fade's strength is the time left over the length of the fade. With 0.03 s left, a life
    // of 1 s gives 0.03 / 0.12 = 0.25, but a life of 0.3 s gives 0.03 / 0.06 = 0.5. The length
    // thus depends on the whole life and not only on the time left.
    struct Case {
        float life, dt, alpha;
    } cases[] = {
        {1, 0.8f, 1},       // 0.2 s left: still at full strength
        {1, 0.88f, 1},      // 0.12 s left: the fade begins
        {1, 0.94f, 0.5f},   // half-way through the last 0.12 s
        {1, 0.97f, 0.25f},
        {0.3f, 0.2f, 1},    // a short life fades over its last 0.06 s only
        {0.3f, 0.27f, 0.5f},
    };
    for (const Case& c : cases) {
        auto s = bornAtOnce(c.life);
        // The option is set after the birth and still takes effect, so the fade is worked out
        // during the update and not stored in the particle when it is born.
        s->setForcedFadeOut(true);
        s->update(c.dt);
        ASSERT_EQ(s->particleCount(), 1u);
        const sQKParticle& p = s->particles()[0];
        EXPECT_NEAR(p.color.a, c.alpha, 1e-4) << "life " << c.life << " after " << c.dt;
        EXPECT_NEAR(p.color.r, c.alpha, 1e-4) << "premultiplied colours fade with alpha";
    }
}

TEST(ParticleSystemTest, ForcedFadeInRisesOverItsTime) {
    auto s = bornAtOnce(1);
    s->setForcedFadeIn(true);
    // Strength is the age over this time: 0.05 / 0.2 = 0.25. At the second check the age is 0.35
    // s, where the plain quotient would be 1.75, so it has to stop at 1.
    s->setForcedFadeInTime(0.2f);
    s->update(0.05f);
    EXPECT_NEAR(s->particles()[0].color.a, 0.25f, 1e-4);
    s->update(0.3f);
    EXPECT_NEAR(s->particles()[0].color.a, 1, 1e-4);
}

TEST(ParticleSystemTest, RemoveAllParticlesAfterDelayKeepsTheWholeLifeForTheFade) {
    auto s = bornAtOnce(1);
    s->setForcedFadeOut(true);
    s->update(0.5f);
    // Only the time left is set; the whole life stays 1 s. The length of the fade comes from the
    // whole life, so shortening that as well could shorten the fade and make the alpha jump.
    s->removeAllParticlesAfterDelay(0.5f);
    EXPECT_FLOAT_EQ(s->particles()[0].timeToLive, 0.5f);
    EXPECT_FLOAT_EQ(s->particles()[0].lifeTime, 1);
    s->update(0.44f);  // 0.06 s left of the fade's 0.12 s
    EXPECT_NEAR(s->particles()[0].color.a, 0.5f, 1e-3);

    s->removeAllParticlesAfterDelay(0);
    s->update(1 / 60.0f);
    EXPECT_EQ(s->particleCount(), 0u) << "a delay of 0 ends them on the next update";
}

TEST(ParticleSystemTest, ResetSystemEndsTheLiveParticlesAndRestartsEmission) {
    auto s = bornAtOnce(10, 3);
    // At 20 a second a birth falls due every 0.05 s. The two steps below cover 0.033 s, so one
    // particle at most can be owed by the end.
    s->setEmissionRate(20);
    s->setDuration(kQKParticleDurationInfinity);
    s->resetSystem();
    EXPECT_TRUE(s->active());
    // Births come before deaths within a step. The three old particles still hold their slots when
    // emission looks for room, so the system is empty after this step and the first new particle
    // comes with the next.
    s->update(1 / 60.0f);
    EXPECT_EQ(s->particleCount(), 0u) << "full when the step began, then all three died";
    s->update(1 / 60.0f);
    EXPECT_EQ(s->particleCount(), 1u);
}

TEST(ParticleSystemTest, ZeroLifeFillsTheSystemOnEveryUpdate) {
    // Without a lifespan key the life is 0, and the emission rate comes out infinite.
    auto dict = Dictionary::create({{"maxParticles", 4}});
    auto s = QKParticleSystem::particleWithDictionary(dict.get());
    ASSERT_TRUE(s);
    EXPECT_TRUE(std::isinf(s->emissionRate()));
    s->setDuration(kQKParticleDurationInfinity);
    // The particles are born and aged in the same step: a life of 0.001 s less 0.0005 s leaves
    // 0.0005 s.
    s->update(0.0005f);
    ASSERT_EQ(s->particleCount(), 4u);
    for (unsigned i = 0; i < 4; ++i) EXPECT_NEAR(s->particles()[i].timeToLive, 0.0005f, 1e-6) << "life 0.001 s";
    EXPECT_EQ(s->emitCounter(), 0) << "the counter stays a number";
    // Infinity times zero is not a number. Were that added to the counter, each later comparison
    // with it would be false and emission would stop for good, so the counter has to read exactly
    // 0 here.
    s->update(0);  // an infinite rate times no time
    EXPECT_EQ(s->particleCount(), 4u);
    EXPECT_EQ(s->emitCounter(), 0);
    s->removeParticleAtIndex(0);
    // The three older particles are now 0.0007 s old, still short of 0.001 s, so only the removed
    // one is replaced.
    s->update(0.0002f);
    EXPECT_EQ(s->particleCount(), 4u) << "the gap is filled at once";
}

TEST(ParticleSystemTest, MinusOneEndValuesKeepTheStartValues) {
    auto size = bornAtOnce(1);
    // Half-way through the life a literal end size of -1 would show: the size would be 4.5 rather
    // than 10.
    size->update(0.5f);
    EXPECT_FLOAT_EQ(size->particles()[0].size, 10);

    auto shrinking = bornAtOnce(1);
    shrinking->setEndSize(0);
    // The end size is read at birth, so the particle born before the setting has to go and a new
    // one takes its place. Shrinking from 10 to 0 then gives 5 at half the life.
    shrinking->removeAllParticles();
    shrinking->emitParticles(1);
    shrinking->update(0.5f);
    EXPECT_NEAR(shrinking->particles()[0].size, 5, 1e-4);

    auto spin = bornAtOnce(1);
    spin->setStartSpin(30);
    // The start spin too is taken at birth, hence the new particle. The turn is read from what was
    // drawn, and it holds at 30 through half the life.
    spin->removeAllParticles();
    spin->emitParticles(1);
    spin->update(0.5f);
    ASSERT_EQ(spin->drawn.size(), 1u);
    EXPECT_FLOAT_EQ(spin->drawn[0].rotation, 30);

    auto radius = RecordingParticleSystem::withCapacity(1);
    radius->setEmitterMode(kQKParticleModeRadius);
    radius->setPositionType(kQKPositionTypeRelative);
    radius->setLife(1);
    radius->setStartRadius(20);
    // Taken literally, an end radius of -1 would bring the radius to 9.5 at half the life. With
    // the marker it stays 20 while the particle turns 45 degrees about its centre.
    radius->setEndRadius(kQKParticleStartRadiusEqualToEndRadius);
    radius->setRotatePerSecond(90);
    radius->emitParticles(1);
    radius->stopSystem();
    radius->update(0.5f);
    const sQKParticle& p = radius->particles()[0];
    EXPECT_FLOAT_EQ(p.mode.B.radius, 20);
    EXPECT_NEAR(p.position.distance(p.mode.B.center), 20, 0.05);
}

TEST(ParticleSystemTest, GravityModeMovesWithSpeedGravityAndDamping) {
    // Damping takes a share of the old velocity before gravity is added: with 2, the speed is 100
    // × (1 - 2 × 0.1) = 80 and the step 8. With 20 the factor would be -1, and it stops at 0 so
    // that the particle does not fly backwards. The fall is the same in each case: -50 × 0.1 = -5
    // a second, times 0.1 s, is -0.5, so the move uses the velocity after gravity.
    struct Case {
        float damping;
        Point position;
    } cases[] = {{0, {10, -0.5f}}, {2, {8, -0.5f}}, {20, {0, -0.5f}}};
    for (const Case& c : cases) {
        auto s = RecordingParticleSystem::withCapacity(1);
        s->setPositionType(kQKPositionTypeRelative);
        s->setLife(10);
        s->setSpeed(100);
        s->setGravity(Point(0, -50));
        s->setSpeedDamping(c.damping);
        s->emitParticles(1);
        s->stopSystem();
        s->update(0.1f);
        const sQKParticle& p = s->particles()[0];
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3) << "damping " << c.damping;
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3) << "damping " << c.damping;
        EXPECT_EQ(p.previousPosition, Point()) << "where it stood before the step";
    }
}

TEST(ParticleSystemTest, OneTimeEmissionRefillsToCapacity) {
    auto s = RecordingParticleSystem::withCapacity(3);
    s->setLife(0.1f);
    s->setEmissionRate(30);
    s->setDuration(kQKParticleDurationInfinity);
    s->setOneTimeEmission(true);
    // Only 30 × 0.05 = 1.5 particles are owed here, yet all three slots are filled.
    s->update(0.05f);
    EXPECT_EQ(s->particleCount(), 3u);
    // The system is full when this step begins, so nothing is born, and then the three particles
    // outlive their 0.1 s together.
    s->update(0.2f);
    EXPECT_EQ(s->particleCount(), 0u);
    s->update(0.001f);  // owed 0.03 of a particle: a one-time system fills all the same
    EXPECT_EQ(s->particleCount(), 3u);

    auto normal = RecordingParticleSystem::withCapacity(3);
    normal->setLife(0.1f);
    normal->setEmissionRate(30);
    normal->setDuration(kQKParticleDurationInfinity);
    normal->update(0.001f);
    EXPECT_EQ(normal->particleCount(), 1u) << "a normal system emits one as soon as anything is owed";
    // The first birth came ahead of its time and counts against later ones: in all, 0.002 s × 30 =
    // 0.06 of a particle has been owed, so no second one comes.
    normal->update(0.001f);
    EXPECT_EQ(normal->particleCount(), 1u);
}

TEST(ParticleSystemTest, RemovalMovesTheLastParticleIntoTheGap) {
    auto s = bornAtOnce(1, 3);
    // The sizes serve as name tags, 1 to 3, since the records carry nothing else to tell them
    // apart.
    for (unsigned i = 0; i < 3; ++i) s->particles()[i].size = static_cast<float>(i + 1);
    // Size 3 moves from the end into slot 0 and size 2 stays, so the live particles remain packed
    // but lose their order. A loop that removes while it walks must look at the same index again,
    // and an index does not name a particle for long.
    s->removeParticleAtIndex(0);
    ASSERT_EQ(s->particleCount(), 2u);
    EXPECT_EQ(s->particles()[0].size, 3);
    EXPECT_EQ(s->particles()[1].size, 2);
    s->removeParticleAtIndex(5);  // beyond the live ones: nothing
    EXPECT_EQ(s->particleCount(), 2u);
}

TEST(ParticleSystemTest, AutoRemovalWaitsForAStoppedSystem) {
    ScopedAutoreleasePool pool;
    auto parent = QKNode::node();
    auto active = bornAtOnce(0.1f);
    // The helper hands over a stopped system. Resetting starts it again, and the old particle is
    // then cleared away so that one fresh particle is left to die.
    active->resetSystem();
    active->removeAllParticles();
    active->emitParticles(1);
    active->setAutoRemoveOnFinish(true);
    parent->addChild(active);
    active->update(0.2f);
    EXPECT_EQ(active->particleCount(), 0u);
    EXPECT_EQ(active->parent(), parent.get()) << "still emitting: it stays";

    active->stopSystem();
    // A stopped system still gives birth when asked directly. This particle gives the update
    // something to end, after which the system is both stopped and empty.
    active->emitParticles(1);
    // The update takes the system out of its parent while running on it. The pointer held here
    // keeps the object alive, so its parent can still be asked for below.
    active->update(0.2f);
    EXPECT_EQ(active->parent(), nullptr) << "stopped and empty: it goes";
}

TEST(ParticleSystemTest, RemoveInactiveSystem) {
    ScopedAutoreleasePool pool;
    auto parent = QKNode::node();
    auto finished = RecordingParticleSystem::withCapacity(1);
    // Stopped and without particles, this system has nothing to wait for, so the call below takes
    // it out of the parent at once.
    finished->stopSystem();
    parent->addChild(finished);
    finished->removeInactiveSystem();
    EXPECT_EQ(finished->parent(), nullptr);

    auto endless = RecordingParticleSystem::withCapacity(1);
    // Without an end of its own this system would never finish, so the call has to stop it. It
    // stays with its parent when the call returns, even though it has no particles.
    endless->setDuration(kQKParticleDurationInfinity);
    parent->addChild(endless);
    endless->removeInactiveSystem();
    EXPECT_FALSE(endless->active()) << "an endless system is stopped, to finish and go";
    EXPECT_EQ(endless->parent(), parent.get());

    auto finite = RecordingParticleSystem::withCapacity(1);
    // A finite duration ends by itself, so the call leaves the emission running and only switches
    // on the removal at the end.
    finite->setDuration(2);
    parent->addChild(finite);
    finite->removeInactiveSystem();
    EXPECT_TRUE(finite->active()) << "a finite system is left to finish";
    EXPECT_TRUE(finite->autoRemoveOnFinish());
}

TEST(ParticleSystemTest, FreeParticlesStayInTheWorldWhileTheEmitterMoves) {
    auto parent = QKNode::node();
    parent->setPosition(Point(100, 0));
    for (int type : {kQKPositionTypeFree, kQKPositionTypeRelative}) {
        auto s = RecordingParticleSystem::withCapacity(1);
        s->setPositionType(type);
        s->setLife(10);
        parent->addChild(s);
        // The birth happens under the parent, so a free particle starts at (100, 0) in the world.
        // The emitter then moves to (130, 0), and the particle must be drawn at 100 - 130 = -30 in
        // node space to appear unmoved. A relative one goes along with the emitter and stays at 0.
        s->emitParticles(1);
        s->stopSystem();
        s->setPosition(Point(30, 0));
        s->update(0.1f);
        ASSERT_EQ(s->drawn.size(), 1u);
        const Point expected = type == kQKPositionTypeFree ? Point(-30, 0) : Point();
        EXPECT_NEAR(s->drawn[0].position.x, expected.x, 1e-4) << "position type " << type;
        EXPECT_NEAR(s->drawn[0].position.y, expected.y, 1e-4) << "position type " << type;
    }
}

TEST(ParticleSystemTest, BlendFunctionNames) {
    // Names must match in full, including capitals: "additive" is not "Additive". A name that is
    // not known, or an empty one, falls back to normal blending rather than failing the load.
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"Normal", QKBlendNormal},     {"Additive", QKBlendAdditive}, {"Multiply", QKBlendMultiply},
                 {"Replace", QKBlendReplace},   {"additive", QKBlendNormal},  {"Screen", QKBlendNormal},
                 {"", QKBlendNormal}};
    for (const Case& c : cases) {
        auto dict = Dictionary::create({{"maxParticles", 1}, {"blendFunction", c.name}});
        auto s = QKParticleSystem::particleWithDictionary(dict.get());
        EXPECT_EQ(s->blendType(), c.type) << c.name;
    }
}

TEST(ParticleSystemTest, LengthsAreScaledButMinusOneMarkersStay) {
    auto dict = Dictionary::create({{"maxParticles", 1},
                                    {"startParticleSize", 20.0},
                                    {"finishParticleSize", -1.0},
                                    {"sourcePositionx", 40.0},
                                    {"speed", 10.0},
                                    {"speedDamping", 3.0},
                                    {"gravityy", -8.0}});
    auto s = QKParticleSystem::particleWithDictionary(dict.get());
    const float f = qkContentScaleFactor() * 0.5f;
    EXPECT_FLOAT_EQ(s->deviceFactor(), f);
    EXPECT_FLOAT_EQ(s->startSize(), 20 * f);
    // The marker is recognised by its value, so it must not be scaled. At a factor of 0.5 it would
    // become -0.5 and no longer mean that the end equals the start.
    EXPECT_FLOAT_EQ(s->endSize(), -1) << "the marker, on every screen";
    EXPECT_FLOAT_EQ(s->position().x, 40 * f);
    EXPECT_FLOAT_EQ(s->speed(), 10 * f);
    EXPECT_FLOAT_EQ(s->gravity().y, -8 * f);
    EXPECT_FLOAT_EQ(s->speedDamping(), 3) << "a rate, not a length";

    // In radius mode both radii are lengths and get the factor, except for the -1 marker. The
    // turning speed is an angle per second and stays 45.
    auto radius = Dictionary::create({{"maxParticles", 1},
                                      {"emitterType", 1},
                                      {"maxRadius", 30.0},
                                      {"minRadius", -1.0},
                                      {"rotatePerSecond", 45.0},
                                      {"speed", 10.0}});
    auto r = QKParticleSystem::particleWithDictionary(radius.get());
    EXPECT_FLOAT_EQ(r->startRadius(), 30 * f);
    EXPECT_FLOAT_EQ(r->endRadius(), -1);
    EXPECT_FLOAT_EQ(r->rotatePerSecond(), 45);
    EXPECT_FLOAT_EQ(r->speed(), 0) << "gravity keys are not read in radius mode";
}

TEST(ParticleSystemTest, MissingKeysLoadWithTheDefaults) {
    ParticleFixtureFolder folder;
    auto s = QKParticleSystem::particleWithFile("Defaults.plist");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totalParticles(), 5u);
    // Loaded through particleWithFile, the system is emitting straight away, whereas
    // systemWithFile hands it over stopped.
    EXPECT_TRUE(s->active());
    EXPECT_EQ(s->duration(), 0);
    EXPECT_EQ(s->life(), 0);
    EXPECT_EQ(s->emitterMode(), kQKParticleModeGravity);
    EXPECT_EQ(s->positionType(), kQKPositionTypeFree);
    EXPECT_EQ(s->blendType(), QKBlendNormal);
    EXPECT_FLOAT_EQ(s->forcedFadeInTime(), 0.01f) << "0 in the file reads as 0.01";
    EXPECT_TRUE(s->forcedFadeOut());
    EXPECT_FALSE(s->forcedFadeIn());
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->startColor(), qkColor4F{});
    // The missing lifespan reads as 0, which fills the whole capacity in the first step, however
    // short it is.
    s->update(0.0005f);
    EXPECT_EQ(s->particleCount(), 5u);

    LogCapture log;
    auto missing = QKParticleSystem::particleWithFile("NoSuchEmitter.plist");
    ASSERT_TRUE(missing) << "a missing file reads as a file without keys";
    EXPECT_TRUE(log.contains("NoSuchEmitter.plist"));
    // No keys also means no room for particles. The update and the draw below must cope with a
    // capacity of 0 and give birth to nothing, although a life of 0 otherwise fills the system.
    EXPECT_EQ(missing->totalParticles(), 0u);
    missing->update(1 / 60.0f);
    missing->draw();
    EXPECT_EQ(missing->particleCount(), 0u);
}

TEST(ParticleSystemTest, ADamagedFileSaysInOneLineWhichNumbersItReadsAsTheirDefaults) {
    ParticleFixtureFolder folder;
    LogCapture log;
    auto s = QKParticleSystem::systemWithFile("Damaged.plist");
    ASSERT_TRUE(s);
    const std::string& text = log.text();
    // One line break means one message: the five damaged keys are gathered and reported together
    // with the file's name, not logged one by one as they are read.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    for (const char* said :
         {"Damaged.plist", "maxParticles", "particleLifespan", "speed", "startParticleSize", "textureFileName"})
        EXPECT_TRUE(log.contains(said)) << said << " in: " << text;
    EXPECT_FALSE(log.contains("angle")) << "text that is a number is a number";
    // Unreadable numbers become 0, and for the particle count that means a system without room,
    // not a failed load. The angle and the duration are readable and keep their values, so one bad
    // key does not spoil the others.
    EXPECT_EQ(s->totalParticles(), 0u);
    EXPECT_EQ(s->life(), 0);
    EXPECT_EQ(s->speed(), 0);
    EXPECT_EQ(s->startSize(), 0);
    EXPECT_FLOAT_EQ(s->angle(), 90);
    EXPECT_FLOAT_EQ(s->duration(), 0.1f);
    EXPECT_FALSE(log.contains("missing resource")) << "no picture named \"12\" is looked for";
}

TEST(ParticleSystemTest, InitWithoutCapacityIsRefused) {
    LogCapture log;
    auto s = make<QKParticleSystem>();
    EXPECT_FALSE(s->init());
    // The whole message is compared, so a change to its wording has to be made here as well.
    EXPECT_TRUE(log.contains("Particle.init shall not be called. Use initWithTotalParticles instead."));
}

TEST(ParticleSystemTest, SystemWithFileMakesTheNamedClassStopped) {
    ParticleFixtureFolder folder;
    auto pixel = QKParticleSystem::systemWithFile("Pixel.plist");
    ASSERT_TRUE(pixel);
    EXPECT_NE(dynamic_cast<QKParticleSystemPixel*>(pixel.get()), nullptr);
    EXPECT_EQ(pixel->totalParticles(), 3u);
    // The caller receives the system at rest, at the origin and without automatic removal, and so
    // has to place it and start it with resetSystem itself. Otherwise an unstarted, empty system
    // could be removed from its parent before its first use.
    EXPECT_FALSE(pixel->active());
    EXPECT_FALSE(pixel->autoRemoveOnFinish());
    EXPECT_EQ(pixel->position(), Point());
    EXPECT_EQ(pixel->centerOfGravity(), Point());

    auto quad = QKParticleSystem::systemWithFile("Defaults.plist");
    EXPECT_NE(dynamic_cast<QKParticleSystemQuad*>(quad.get()), nullptr) << "the class without a ClassName";

    // A class name that is not known and one that is not a particle system end alike: a null
    // result and a logged message. The capture sits inside the loop so that the second file must
    // produce its own message.
    for (const char* file : {"UnknownClass.plist", "NotASystem.plist"}) {
        LogCapture log;
        EXPECT_FALSE(QKParticleSystem::systemWithFile(file)) << file;
        EXPECT_FALSE(log.text().empty()) << file;
    }

    LogCapture log;
    auto physical = QKParticleSystem::systemWithFile("Physical.plist");
    // Whether this class is registered is asked at run time, so the test holds either way. With
    // the class, the system made must be of it; without it, the load gives null and the log names
    // the class that was wanted.
    if (ClassRegistry::shared().hasClass("HXPhysicParticleSystem")) {
        ASSERT_TRUE(physical);
        EXPECT_EQ(physical->className(), "HXPhysicParticleSystem");
    } else {
        EXPECT_FALSE(physical);
        EXPECT_TRUE(log.contains("HXPhysicParticleSystem"));
    }
}

TEST(ParticleSystemTest, UpdatesRunOnlyWhileTheSystemIsOnStage) {
    auto s = RecordingParticleSystem::withCapacity(5);
    s->setLife(10);
    s->setEmissionRate(60);
    s->setDuration(kQKParticleDurationInfinity);
    // At 60 a second this tick would owe 6 particles and fill the system, so a count of 0 shows
    // that no update ran at all.
    QKScheduler::sharedScheduler()->tick(0.1f);
    EXPECT_EQ(s->particleCount(), 0u) << "not scheduled off stage";
    s->onEnter();
    // The count rounds up, as a birth happens as soon as any part of a particle is owed: 0.045 ×
    // 60 = 2.7 gives 3. Capacity is 5, so there is room for the tick after onExit to show if it
    // still got through.
    QKScheduler::sharedScheduler()->tick(0.045f);  // 2.7 particles owed
    EXPECT_EQ(s->particleCount(), 3u);
    s->onExit();
    QKScheduler::sharedScheduler()->tick(0.1f);
    EXPECT_EQ(s->particleCount(), 3u);
}

// One particle born at rest in node space with no variance, then one update of 0.1 s:
// each setting moves, turns or shakes it by a known amount.
TEST(ParticleSystemTest, EachMotionSettingActsOnAParticle) {
    struct Case {
        const char* what;
        std::function<void(QKParticleSystem*)> set;
        Point drawnAt;   // after the update
        float rotation;  // drawn, degrees
        float tol;
    };
    // The particle's clock: 9.9 s left, so a 1 Hz wave stands at sin(2π · 9.9) = -0.5878.
    const Case cases[] = {
        {"nothing", [](QKParticleSystem*) {}, Point(), 0, 1e-4f},
        {"shake", [](QKParticleSystem* s) {
             // Both components follow one wave: (4, 2) × -0.5878 is about (-2.35, -1.18).
             s->setShakeVector(Point(4, 2));
             s->setShakeFrequencyHz(1);
         }, Point(4, 2) * -0.5878f, 0, 0.02f},
        {"spin", [](QKParticleSystem* s) {
             // The wave acts in degrees about the start angle, here 0, so the turn is 30 ×
             // -0.5878, about -17.6.
             s->setSpinAmplitude(30);
             s->setSpinFrequencyHz(1);
         }, Point(), 30 * -0.5878f, 0.1f},
        {"spin from the start angle", [](QKParticleSystem* s) { s->setStartSpin(25); }, Point(), 25, 1e-3f},
        {"rotation from direction", [](QKParticleSystem* s) {
             // The direction is measured anticlockwise while a drawn rotation runs clockwise,
             // hence -60 for an angle of 60. The particle covers 100 × 0.1 = 10 units: 5 across
             // and 8.66 up.
             s->setRotationFromDirection(true);
             s->setSpeed(100);
             s->setAngle(60);
         }, Point(5, 8.660f), -60, 0.05f},
        {"radial acceleration", [](QKParticleSystem* s) {
             // The expected place counts from (0, 10). An acceleration of 100 gives 10 units a
             // second after 0.1 s, which is 1 unit in the step, outward from the origin to (0,
             // 11).
             s->setCenterOfGravity(Point(0, 10));
             s->setRadialAccel(100);
         }, Point(0, 11), 0, 0.02f},
        {"tangential acceleration", [](QKParticleSystem* s) {
             // The same 1 unit, but at right angles to the outward direction, turned
             // anticlockwise: from (0, 10) to (-1, 10).
             s->setCenterOfGravity(Point(0, 10));
             s->setTangentialAccel(100);
         }, Point(-1, 10), 0, 0.02f},
    };
    for (const Case& c : cases) {
        auto s = RecordingParticleSystem::withCapacity(1);
        s->setPositionType(kQKPositionTypeRelative);
        s->setLife(10);
        s->setEndSpin(kQKParticleStartSpinEqualToEndSpin);
        // The settings go in before the birth, which reads values such as the start spin into the
        // particle. Set afterwards, they would leave the particle of this test as it was.
        c.set(s.get());
        s->emitParticles(1);
        s->stopSystem();
        s->update(0.1f);
        ASSERT_EQ(s->drawn.size(), 1u) << c.what;
        EXPECT_NEAR(s->drawn[0].position.x, c.drawnAt.x, c.tol) << c.what;
        EXPECT_NEAR(s->drawn[0].position.y, c.drawnAt.y, c.tol) << c.what;
        EXPECT_NEAR(s->drawn[0].rotation, c.rotation, c.tol) << c.what;
    }
}

TEST(ParticleSystemTest, ShakeMovesOnlyTheDrawingNotTheParticle) {
    auto s = RecordingParticleSystem::withCapacity(1);
    s->setPositionType(kQKPositionTypeRelative);
    s->setLife(10);
    s->setShakeVector(Point(4, 0));
    s->setShakeFrequencyHz(1);
    s->emitParticles(1);
    s->stopSystem();
    // Three steps, so that an offset wrongly written into the record would pile up. With 9.7 s
    // left the wave stands at about -0.95, well away from zero, so the drawn place must differ
    // from the origin.
    for (int i = 0; i < 3; ++i) s->update(0.1f);
    EXPECT_EQ(s->particles()[0].position, Point());
    EXPECT_NE(s->drawn[0].position, Point());
}

TEST(ParticleSystemTest, FreeParticlesAreDrawnTurnedBackByTheirParentsTurn) {
    for (int type : {kQKPositionTypeFree, kQKPositionTypeRelative}) {
        auto parent = QKNode::node();
        parent->setRotation(30);
        auto s = RecordingParticleSystem::withCapacity(1);
        s->setPositionType(type);
        s->setLife(10);
        s->setStartSpin(10);
        s->setEndSpin(kQKParticleStartSpinEqualToEndSpin);
        parent->addChild(s);
        s->emitParticles(1);
        s->stopSystem();
        s->update(0.1f);
        // The parent's turn of 30 is added again when the node is drawn. A free particle is
        // therefore drawn at 10 - 30 = -20 and appears at 10 in the world, while a relative one
        // keeps 10 and turns with its parent.
        ASSERT_EQ(s->drawn.size(), 1u);
        // (the node transforms use the engine's table trigonometry: a tenth of a degree off)
        EXPECT_NEAR(s->drawn[0].rotation, type == kQKPositionTypeFree ? 10 - 30 : 10, 0.2) << "type " << type;
        EXPECT_NEAR(s->particles()[0].rotation, 10, 1e-3) << "the record keeps its own turn";
    }
}

// Settings drawn at random at birth, over many particles (seeded).
TEST(ParticleSystemTest, BirthSpreadsTheDiscFlipsAndScales) {
    Random::seed(7);
    constexpr unsigned n = 400;
    auto s = RecordingParticleSystem::withCapacity(n);
    s->setPositionType(kQKPositionTypeRelative);
    s->setLife(10);
    s->setPosRadius(10);
    s->setIsXFlipRandom(true);
    // The setting is a spread about 1 and not the scale itself: 0.5 gives scales from 0.5 to 1.5,
    // as the bounds at the end check. The y scale has no setting here and must stay exactly 1.
    s->setXScale(0.5f);
    s->emitParticles(n);
    ASSERT_EQ(s->particleCount(), n);
    float nearest = 100, farthest = 0;
    int below = 0, left = 0, flipped = 0;
    float leastScale = 2, mostScale = 0;
    for (unsigned i = 0; i < n; ++i) {
        const sQKParticle& p = s->particles()[i];
        const float d = p.position.length();
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
        // A comparison adds 1 when it holds. The margin of 1 unit leaves out particles near the
        // centre, whose side says little about the direction they were sent in.
        below += p.position.y < -1;
        left += p.position.x < -1;
        flipped += p.flipX;
        EXPECT_FALSE(p.flipY) << "only x flips are random here";
        EXPECT_EQ(p.yScale, 1.0f);
        leastScale = std::min(leastScale, p.xScale);
        mostScale = std::max(mostScale, p.xScale);
    }
    EXPECT_LE(farthest, 10.0f + 1e-4f);
    EXPECT_GT(farthest, 9.0f);
    // The limits are loose because the draws are random. A birth on the rim alone would fail here,
    // and angles over half a turn would leave no particle below or none to the left. For flips,
    // 101 to 299 of the 400 pass.
    EXPECT_LT(nearest, 2.0f) << "the whole disc, not its rim";
    EXPECT_GT(below, static_cast<int>(n) / 5) << "the whole turn, not half of it";
    EXPECT_GT(left, static_cast<int>(n) / 5);
    EXPECT_GT(flipped, static_cast<int>(n) / 4);
    EXPECT_LT(flipped, static_cast<int>(n) * 3 / 4);
    EXPECT_GE(leastScale, 0.5f);
    EXPECT_LT(leastScale, 0.6f);
    EXPECT_LE(mostScale, 1.5f);
    EXPECT_GT(mostScale, 1.4f);
}

TEST(ParticleSystemTest, ColoursArePremultipliedAtBirthUnlessTheFileSaysNo) {
    const qkColor4F start{1, 0.5f, 0.25f, 0.5f}, end{0.2f, 0.4f, 0.8f, 0.25f};
    for (bool dont : {false, true}) {
        auto s = RecordingParticleSystem::withCapacity(1);
        s->setLife(10);
        s->setStartColor(start);
        s->setEndColor(end);
        s->setDontPremuliplyColors(dont);
        s->emitParticles(1);  // no texture: colours count as premultiplied
        const sQKParticle& p = s->particles()[0];
        // The factor applied to the colours. Premultiplied, the start is (0.5, 0.25, 0.125) and
        // the end's red is 0.2 × 0.25 = 0.05. Alpha itself is not multiplied in either case.
        const float a = dont ? 1 : start.a, b = dont ? 1 : end.a;
        EXPECT_FLOAT_EQ(p.color.r, start.r * a) << dont;
        EXPECT_FLOAT_EQ(p.color.g, start.g * a) << dont;
        EXPECT_FLOAT_EQ(p.color.b, start.b * a) << dont;
        EXPECT_FLOAT_EQ(p.color.a, start.a) << dont;
        EXPECT_FLOAT_EQ(p.finalColor.r, end.r * b) << dont;
        EXPECT_FLOAT_EQ(p.finalColor.b, end.b * b) << dont;
        EXPECT_FLOAT_EQ(p.finalColor.a, end.a) << dont;
        // The change is stored per second over the life of 10 s and is taken from the colours
        // after premultiplying: (0.05 - 0.5) / 10 = -0.045 for red, or (0.2 - 1) / 10 = -0.08 when
        // they are left alone. Taken from the raw colours, it would miss the final colour at the
        // end of the life.
        EXPECT_FLOAT_EQ(p.deltaColor.r, (end.r * b - start.r * a) / 10) << dont;
    }
}
