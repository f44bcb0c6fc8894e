// The facehugger's and the alien drone's shows, read from the frames: the facehugger's legs as
// it is thrown, its pulse in flight, its leap onto the head, its letting go and the slop it
// leaves on the floor; the drone's rig in motion: each pose brings every part to its angle
// (and the pelvis to its height) in the pose's time, the roar sways head, jaw, body and neck on
// their own timings, and the idle loops breathe with their two strokes. The rig starts each pose
// from a turn no pose has, so that every part is seen to arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/QKNode.h"
#include "items/creatures/HXAlien.h"
#include "items/creatures/HXAlienController.h"
#include "items/creatures/HXFacehugger.h"
#include "platform/ClassRegistry.h"
#include "platform/PropertyList.h"
#include "tests/items/AlienTestSupport.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct AlienShowsTest : AlienStageTest {
    Ptr<HXAlien> drone;
    Ptr<HXFacehugger> hugger;
    CreatureShowsSampler rec;
    std::vector<std::pair<std::string, QKSprite*>> parts;

    void SetUp() override {
        AlienStageTest::SetUp();
        if (HasFatalFailure()) return;
        select(description.get());
        if (HasFatalFailure()) return;
        grumbo->resetPosition();
        runScene(1);
    }
    // A drone come out 12 m right of the doll, its parts watched.
    void makeDrone() {
        drone = make<HXAlien>();
        ASSERT_TRUE(drone->init());
        const b2Vec2 at = grumbo->body()->GetPosition() + b2Vec2(12, 0);
        drone->initAlienAtPosition(Point(at.x * HXPTMRatio, 3 * HXPTMRatio));
        registry()->addNewObject(drone.get());
        HXAlien* a = drone.get();
        parts = {{"pelvis", a->alienPelvis.get()},       {"body", a->alienBody.get()},
                 {"tail0", a->tail0.get()},              {"tail1", a->tail1.get()},
                 {"frontThigh", a->frontThigh.get()},    {"frontShank", a->frontShank.get()},
                 {"frontFoot", a->frontFoot.get()},      {"backThigh", a->backThigh.get()},
                 {"backShank", a->backShank.get()},      {"backFoot", a->backFoot.get()},
                 {"frontShoulder", a->frontShoulder.get()}, {"frontForearm", a->frontForearm.get()},
                 {"frontHand", a->frontHand.get()},      {"backShoulder", a->backShoulder.get()},
                 {"backForearm", a->backForearm.get()},  {"backHand", a->backHand.get()},
                 {"neck", a->alienNeck.get()},           {"head", a->alienHead.get()},
                 {"pupil", a->alienPupil.get()},         {"jaw", a->alienJaw.get()}};
        for (const auto& [name, s] : parts) {
            QKSprite* sprite = s;
            rec.watch(name, [sprite] { return sprite->rotation(); });
        }
        QKSprite* pelvis = a->alienPelvis.get();
        rec.watch("pelvis.y", [pelvis] { return pelvis->position().y / HXPTMRatio; });
        QKNode* root = a->alienNode();
        rec.watch("scale", [root] { return root->scale(); });
    }
    void TearDown() override {
        drone = nullptr;
        hugger = nullptr;
        AlienStageTest::TearDown();
    }
    void frames(float seconds, ShowRecorder* shown = nullptr) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            runScene(kDt);
            rec.sample();
            if (shown) shown->sample();
        }
    }
    // A facehugger thrown by the controller from `from` (metres) at a velocity (m/s), its body's
    // pulse and its legs watched.
    void throwHugger(b2Vec2 from, b2Vec2 v) {
        const float k = HXPTMRatio / controller->initialSpeed();
        hugger = ptr_cast<HXFacehugger>(controller->createObjectAtPosAngleWithVelocity(Point(from.x * HXPTMRatio, from.y * HXPTMRatio), 0,
                                                                                      Point(v.x * k, v.y * k)));
        ASSERT_TRUE(hugger);
        QKSprite* body = hugger->sprite();
        QKNode* node = hugger->spriteNode();
        rec.watch("hugger.scaleX", [body] { return body->scaleX(); });
        rec.watch("hugger.scaleY", [body] { return body->scaleY(); });
        rec.watch("hugger.node", [node] { return node->scale(); });
        HXFacehugger* h = hugger.get();
        rec.watch("hugger.state", [h] { return static_cast<float>(h->cState()); });
        for (int i = 0; i < 6; ++i) {
            QKSprite* leg = hugger->leg(i);
            rec.watch("leg" + std::to_string(i) + ".scaleX", [leg] { return leg->scaleX(); });
            rec.watch("leg" + std::to_string(i) + ".x", [leg] { return leg->position().x / HXPTMRatio; });
        }
    }
    // The rig at rest, every part turned 7 degrees, nothing running on it.
    void still() {
        drone->stopIdleAnimation();
        drone->alienNode()->stopAllActions();
        for (const auto& [name, s] : parts) {
            s->stopAllActions();
            s->setRotation(7);
        }
        NSObjectScheduling::stopAllActions(drone.get());
        drone->alienPelvis->setPosition(Point(0, 5.5f * HXPTMRatio));
    }
};

// Each pose: the part's angle at the pose's time t (the pelvis's height too).
struct AlienShowsPose {
    const char* what;
    std::function<void(HXAlien*, float)> take;
    float pelvisY, pelvisYAt;  // metres, at this many t
    std::vector<std::pair<const char*, float>> turns;
};

TEST_F(AlienShowsTest, EachPoseBringsEveryPartToItsAngleInThePosesTime) {
    makeDrone();
    const float t = 0.5f;
    const AlienShowsPose poses[] = {
        {"coming out", [](HXAlien* a, float d) { a->goInitialPoseForTime(d); }, 3.5f, 1,
         {{"frontThigh", 0}, {"backThigh", 90}, {"frontShank", -100}, {"backShank", -90}, {"frontFoot", 60}, {"backFoot", -10},
          {"frontShoulder", -40}, {"backShoulder", -60}, {"frontForearm", 60}, {"backForearm", 35}, {"frontHand", -70},
          {"backHand", -55}, {"body", 40}, {"neck", -30}, {"head", -47}, {"jaw", 0}, {"tail0", -50}, {"tail1", -30}}},
        {"roaring", [](HXAlien* a, float d) { a->goHauntPoseForTime(d); }, 3.2f, 1,
         {{"frontThigh", 0}, {"backThigh", 80}, {"frontShank", -90}, {"backShank", -80}, {"frontFoot", 60}, {"backFoot", -10},
          {"frontShoulder", -20}, {"backShoulder", -20}, {"frontForearm", 0}, {"backForearm", 0}, {"frontHand", 120},
          {"backHand", 120}, {"tail0", -40}, {"tail1", -20}}},
        {"crouching", [](HXAlien* a, float d) { a->goPreJumpAnimationForTime(d); }, 2.8f, 1.3f,
         {{"pelvis", 0}, {"body", -15}, {"neck", -10}, {"head", 15}}},
        {"flying", [](HXAlien* a, float d) { a->goFlyPoseForTime(d); }, 4.5f, 1,
         {{"pelvis", 20}, {"frontThigh", -20}, {"backThigh", 0}, {"frontShank", -30}, {"backShank", -80}, {"frontFoot", -70},
          {"backFoot", -55}, {"frontShoulder", 50}, {"backShoulder", 100}, {"frontForearm", 5}, {"backForearm", 5},
          {"frontHand", 35}, {"backHand", 15}, {"body", -15}, {"neck", 0}, {"head", 17}, {"jaw", -40}, {"tail0", -15}, {"tail1", 10}}},
        {"eating", [](HXAlien* a, float d) { a->goEatPoseForTime(d); }, 3.0f, 1,
         {{"pelvis", 0}, {"frontThigh", 20}, {"backThigh", 60}, {"frontShank", -85}, {"backShank", -65}, {"frontFoot", 40},
          {"backFoot", 15}, {"frontShoulder", -20}, {"backShoulder", -20}, {"frontForearm", -15}, {"backForearm", -15},
          {"frontHand", 140}, {"backHand", 140}, {"body", -25}, {"neck", -10}, {"head", -25}}},
        {"turning away", [](HXAlien* a, float d) { a->goAwayPoseForTime(d); }, 3.5f, 1,
         {{"frontThigh", 20}, {"backThigh", 60}, {"frontShank", -85}, {"backShank", -65}, {"frontFoot", 40}, {"backFoot", 15},
          {"frontShoulder", -20}, {"backShoulder", -20}, {"frontForearm", 0}, {"backForearm", 0}, {"body", -15}, {"neck", 0},
          {"head", 0}}},
    };
    frames(0.2f);
    for (const AlienShowsPose& p : poses) {
        still();
        const int start = rec.frames() - 1;
        p.take(drone.get(), t);
        frames(1.5f * t);
        for (const auto& [part, angle] : p.turns)
            for (const std::string& m : showKeyMisses(rec.series(part), start, t, {showAt(1, angle)}, 0.3f))
                ADD_FAILURE() << p.what << ": " << part << " " << m;
        for (const std::string& m : showKeyMisses(rec.series("pelvis.y"), start, t, {showAt(p.pelvisYAt, p.pelvisY)}, 0.01f))
            ADD_FAILURE() << p.what << ": the pelvis's height " << m;
    }
    // Turning away, the hands turn to 90 in nine tenths of the time.
    still();
    const int start = rec.frames() - 1;
    drone->goAwayPoseForTime(t);
    frames(t);
    for (const char* hand : {"frontHand", "backHand"})
        for (const std::string& m : showKeyMisses(rec.series(hand), start, 0.9f * t, {showAt(1, 90)}, 0.3f)) ADD_FAILURE() << hand << " " << m;
}

TEST_F(AlienShowsTest, TheRoarSwaysHeadJawBodyAndNeckEachOnItsOwnTiming) {
    makeDrone();
    frames(0.2f);
    still();
    const float t = 0.6f, h = t / 2, q = t / 4;
    const int start = rec.frames() - 1;
    drone->goHauntPoseForTime(t);
    frames(4 * t);
    const std::pair<const char*, ShowKeys> tracks[] = {
        {"head", {showPause(q), showAt(t, 25), showAt(t, 0)}},
        {"jaw", {showPause(q), showAt(0.7f * h, -21), showAt(0.3f * h, -30), showPause(h + q), showAt(t, -10)}},
        {"body", {showPause(q), showAt(1.96f * h, -15), showAt(0.54f * h, -30), showAt(1.5f * h, -15)}},
        {"neck", {showAt(3 * h, 25), showAt(1.5f * h, 0)}}};
    for (const auto& [part, keys] : tracks)
        for (const std::string& m : showKeyMisses(rec.series(part), start, 1, keys, 0.3f)) ADD_FAILURE() << part << " " << m;
}

TEST_F(AlienShowsTest, TheIdleLoopsBreatheDownForSeventySevenHundredthsAndUpForSixtyThree) {
    makeDrone();
    frames(0.2f);
    still();
    const int start = rec.frames() - 1;
    drone->runIdleAnimation();
    drone->runJawidleAnimation();
    frames(3);
    // Each stroke by its amount from where the part stood, twice round.
    const std::pair<const char*, float> strokes[] = {{"frontThigh", 3}, {"backThigh", 3},     {"frontShank", -3}, {"backShank", -3},
                                                     {"frontForearm", -5}, {"backForearm", -5}, {"jaw", -5}};
    for (const auto& [part, by] : strokes)
        for (const std::string& m : showKeyMisses(rec.series(part), start, 1, showTimes(2, {showAt(0.77f, 7 + by), showAt(0.63f, 7)}), 0.05f))
            ADD_FAILURE() << part << " " << m;
    for (const std::string& m : showKeyMisses(rec.series("pelvis.y"), start, 1, showTimes(2, {showAt(0.77f, 5.4f), showAt(0.63f, 5.5f)}), 0.005f))
        ADD_FAILURE() << "the pelvis " << m;
    for (const std::string& m : showKeyMisses(rec.series("scale"), start, 1, showTimes(2, {showAt(0.77f, 1.0f), showAt(0.63f, 1.02f)}), 0.001f))
        ADD_FAILURE() << "the drone's size " << m;
    // The feet hold still, and the pupil rests where its eye is.
    EXPECT_NEAR(rec.series("frontFoot").back(), 7, 1e-3f);
    EXPECT_NEAR(drone->alienPupil->position().x / HXPTMRatio, 1.37f, 1e-3f);
    EXPECT_NEAR(drone->alienPupil->position().y / HXPTMRatio, 1.67f, 1e-3f);
}

// ---- the facehugger ---------------------------------------------------------------------------

TEST_F(AlienShowsTest, AFacehuggerPulsesInFlightLeapsOnTheHeadWithAKickAndLetsGoShrinking) {
    ASSERT_NO_FATAL_FAILURE(throwHugger(grumbo->head()->GetPosition() + b2Vec2(-2.5f, 0.3f), b2Vec2(25, 0)));
    // Six legs, left and right in turn, behind the body, hanging by their inner ends.
    const struct {
        float x, y, rotation;
    } rests[] = {{-0.7f, 1.0f, 0}, {0.8f, 1.0f, 0}, {-0.75f, 0.4f, -11}, {0.85f, 0.4f, 11}, {-0.55f, 0, -35}, {0.65f, 0, 35}};
    const Size body = hugger->sprite()->contentSize();
    for (int i = 0; i < 6; ++i) {
        QKSprite* leg = hugger->leg(i);
        ASSERT_TRUE(leg);
        EXPECT_EQ(leg->parent(), hugger->sprite()) << i;
        EXPECT_EQ(leg->zOrder(), -1) << i;
        EXPECT_TRUE(showsFrame(leg, i % 2 == 0 ? "Facehugger_LEG_L.png" : "Facehugger_LEG_R.png")) << i;
        EXPECT_NEAR(leg->anchorPoint().x, i % 2 == 0 ? 0.9f : 0.1f, 1e-4f) << i;
        EXPECT_NEAR(leg->position().x, body.width / 2 + rests[i].x * HXPTMRatio, 0.01f) << i;
        EXPECT_NEAR(leg->position().y, body.height / 2 + rests[i].y * HXPTMRatio, 0.01f) << i;
        EXPECT_FLOAT_EQ(leg->rotation(), rests[i].rotation) << i;
    }
    EXPECT_EQ(hugger->spriteNode()->zOrder(), 700);
    int clung = -1;
    for (int i = 0; i < 40 && clung < 0; ++i) {
        frames(kDt);
        if (hugger->cState() == HXFacehugger::kStateClinging) clung = rec.frames() - 1;
    }
    ASSERT_GE(clung, 0);
    frames(4.3f);
    // In flight (and on the head) the body squashes and stretches, three tenths of a second each way.
    for (const std::string& m : showKeyMisses(rec.series("hugger.scaleX"), -1, 1, showTimes(3, {showAt(0.3f, 0.92f), showAt(0.3f, 1.08f)}), 0.005f))
        ADD_FAILURE() << "the pulse: " << m;
    for (const std::string& m : showKeyMisses(rec.series("hugger.scaleY"), -1, 1, showTimes(3, {showAt(0.3f, 1.08f), showAt(0.3f, 0.92f)}), 0.005f))
        ADD_FAILURE() << "the pulse: " << m;
    // The leap: the legs kick out and back in a tenth of a second each, the body swells and settles.
    for (int i = 0; i < 6; ++i)
        for (const std::string& m : showKeyMisses(rec.series("leg" + std::to_string(i) + ".scaleX"), clung, 1, {showAt(0.1f, 1.5f), showAt(0.1f, 1.0f)}, 0.005f))
            ADD_FAILURE() << "the leap, leg " << i << ": " << m;
    for (const std::string& m : showKeyMisses(rec.series("hugger.node"), clung, 1, {showAt(0.1f, 1.2f), showAt(0.1f, 1.0f)}, 0.005f))
        ADD_FAILURE() << "the leap: " << m;
    // It lets go 3.5 s after it clung: swells, shrinks and settles, dead, its legs drawn in.
    const std::vector<float>& scaleX = rec.series("hugger.scaleX");
    const std::vector<float>& state = rec.series("hugger.state");
    int dead = -1;
    for (int f = clung; f < rec.frames() && dead < 0; ++f)
        if (state[f] == HXFacehugger::kStateDead) dead = f;
    ASSERT_GE(dead, 0);
    EXPECT_NEAR((dead - clung) / 60.0f, 3.5f, 2.5f / 60) << "it lets go after 3.5 s";
    for (const std::string& m : showKeyMisses(scaleX, dead, 1, {showAt(0.2f, 1.15f), showAt(0.2f, 0.75f), showAt(0.2f, 0.85f)}, 0.005f))
        ADD_FAILURE() << "letting go: " << m;
    EXPECT_TRUE(showsFrame(hugger->sprite(), "Facehugger_BODY_died.png"));
    for (int i = 0; i < 6; ++i) {
        for (const std::string& m : showKeyMisses(rec.series("leg" + std::to_string(i) + ".x"), dead, 1,
                                                  {showAt(0.2f, body.width / 2 / HXPTMRatio + 0.65f * rests[i].x)}, 0.002f))
            ADD_FAILURE() << "letting go, leg " << i << ": " << m;
        for (const std::string& m : showKeyMisses(rec.series("leg" + std::to_string(i) + ".scaleX"), dead, 1,
                                                  {showAt(0.2f, 0.9f)}, 0.005f))
            ADD_FAILURE() << "letting go, leg " << i << " drawn in: " << m;
        EXPECT_NEAR(hugger->leg(i)->scale(), 0.9f, 1e-3f) << i;
    }
}

TEST_F(AlienShowsTest, AFacehuggerDyingOnTheFloorLeavesASlopThatGrowsStaysAndFades) {
    ShowRecorder shown(layer.get());
    ASSERT_NO_FATAL_FAILURE(throwHugger(b2Vec2(4, 5), b2Vec2(0, -25)));
    frames(2.2f, &shown);
    const ShowTrack* slop = shown.track(HXFacehugger::kSlopFrame);
    ASSERT_TRUE(slop) << "no slop on the floor";
    // It lies on the floor where the facehugger died, grows in 0.4 s, stays 0.4 s and fades in 0.5 s.
    const float from = slop->first().time, frame = shown.frameTime();
    EXPECT_NEAR(slop->first().at.y, 1.6f * HXPTMRatio, 0.5f);
    EXPECT_NEAR(slop->first().at.x, 4 * HXPTMRatio, 0.5f * HXPTMRatio);
    EXPECT_FLOAT_EQ(slop->first().scaleX, 0);
    const ShowTrack::Span grow = slop->changeSpan(ShowTrack::scaleOf), fade = slop->changeSpan(ShowTrack::opacityOf);
    EXPECT_NEAR(grow.start - from, 0, 1.5f * frame);
    EXPECT_NEAR(grow.duration(), 0.4f, 1.5f * frame);
    EXPECT_NEAR(slop->at(from + 0.75f).opacity, 255, 1);
    EXPECT_NEAR(fade.start - from, 0.8f, 1.5f * frame);
    EXPECT_NEAR(fade.duration(), 0.5f, 1.5f * frame);
    EXPECT_FALSE(slop->node.get()) << "removed once faded";
    EXPECT_LE(slop->lastShown() - from, 1.3f + 1.5f * frame);
}

// ---- the drone's life ----------------------------------------------------------------------

TEST_F(AlienShowsTest, TheDroneGrowsLeapsEatsPartByPartRoarsAndLeapsOffOnItsTimetable) {
    makeDrone();
    QKNode* root = drone->alienNode();
    HXAlien* a = drone.get();
    rec.watch("grown", [root] { return root->scale(); });
    rec.watch("node.x", [root] { return root->position().x / HXPTMRatio; });
    rec.watch("node.y", [root] { return root->position().y / HXPTMRatio; });
    rec.watch("eaten", [a] { return a->isGrumboEaten() ? 1.0f : 0.0f; });
    QKSprite* pupil = a->alienPupil.get();
    rec.watch("pupil.x", [pupil] { return pupil->position().x / HXPTMRatio; });
    rec.watch("pupil.y", [pupil] { return pupil->position().y / HXPTMRatio; });
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        QKSprite* s = grumbo->getSpriteForPart(grumbo->getPartBodyForType(i));
        rec.watch("part" + std::to_string(i), [s] { return s->scale(); });
    }
    const float startX = root->position().x / HXPTMRatio, targetX = drone->targetJumpPosition().x / HXPTMRatio;
    frames(10.6f);
    auto expect = [&](const char* what, const char* reading, int start, const ShowKeys& keys, float tolerance) {
        for (const std::string& m : showKeyMisses(rec.series(reading), start, 1, keys, tolerance)) ADD_FAILURE() << what << ": " << m;
    };
    // The frame before a reading first leaves its value at `from` (-1 when it never does).
    auto leaves = [&](const char* reading, int from, float epsilon) {
        const std::vector<float>& v = rec.series(reading);
        for (size_t f = static_cast<size_t>(from) + 1; f < v.size(); ++f)
            if (std::fabs(v[f] - v[static_cast<size_t>(from)]) > epsilon) return static_cast<int>(f) - 1;
        return -1;
    };
    // It comes out growing over 0.4 s; leaps at 2 s (two delayed calls, each on the frame after its
    // time) and lands 0.5 s later where it aimed, back on its line.
    expect("coming out", "grown", -1, {showAt(0.4f, 1)}, 0.01f);
    const int leap = leaves("node.x", 0, 1e-3f);
    ASSERT_GE(leap, 0) << "it never leapt";
    EXPECT_NEAR(leap / 60.0f, 2.0f, 3.5f / 60);
    expect("the leap", "node.x", leap, {showAt(0.5f, targetX)}, 0.05f);
    expect("the leap", "node.y", leap, {showAt(0.5f, 2)}, 0.05f);
    EXPECT_NEAR(rec.series("node.x")[static_cast<size_t>(leap)], startX, 1e-3f);
    const std::vector<float>& y = rec.series("node.y");
    EXPECT_NEAR(*std::max_element(y.begin(), y.end()) - 2, 9.95f, 0.2f) << "about 10 m up";
    // It eats the head at landing, then a part every 0.9 s, each part shrinking away in 0.5 s.
    const int order[] = {kGrumboPartHead, kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg, kGrumboPartRightLeg, kGrumboPartBody};
    int previous = leap;
    for (int k = 0; k < 6; ++k) {
        const std::string part = "part" + std::to_string(order[k]);
        const int eat = leaves(part.c_str(), 0, 1e-3f);
        ASSERT_GE(eat, 0) << part << " was never eaten";
        EXPECT_NEAR((eat - previous) / 60.0f, k == 0 ? 0.5f : 0.9f, 2.5f / 60) << part;
        expect(part.c_str(), part.c_str(), eat, {showAt(0.5f, 0)}, 0.02f);
        previous = eat;
    }
    // 0.4 s after the trunk it roars: the jaw opens wide and shuts, the head and neck rear up,
    // the body leans back, the pelvis sinks and the eye looks up.
    const std::vector<float>& eaten = rec.series("eaten");
    int trunk = -1;
    for (size_t f = 1; f < eaten.size() && trunk < 0; ++f)
        if (eaten[f] > 0) trunk = static_cast<int>(f) - 1;
    ASSERT_GE(trunk, 0) << "the trunk was never eaten";
    const int roar = trunk + 24;
    expect("the roar", "jaw", roar, {showPause(0.18f), showAt(0.06f, -5), showAt(0.18f, -18), showAt(0.18f, -36), showPause(0.48f), showAt(0.36f, -3)}, 0.3f);
    expect("the roar", "head", roar, {showPause(0.42f), showAt(0.54f, 20)}, 0.3f);
    expect("the roar", "neck", roar, {showPause(0.18f), showAt(0.54f, 10)}, 0.3f);
    expect("the roar", "body", roar, {showAt(0.6f, -20)}, 0.3f);
    const float pelvis = rec.series("pelvis.y")[static_cast<size_t>(roar)];
    expect("the roar", "pelvis.y", roar, {showAt(0.6f, pelvis - 0.3f)}, 0.01f);
    expect("the roar", "pupil.x", roar, {showPause(0.4f), showAt(0.01f, 1.37f - 0.07f)}, 0.005f);
    expect("the roar", "pupil.y", roar, {showPause(0.4f), showAt(0.01f, 1.67f + 0.12f)}, 0.005f);
    // 2.1 s into it the drone turns away, crouches 0.41 s later and leaps off the stage.
    const std::vector<float>& x = rec.series("node.x");
    int off = -1;
    for (size_t f = static_cast<size_t>(roar); f + 1 < x.size() && off < 0; ++f)
        if (std::fabs(x[f + 1] - x[f]) > 1e-3f) off = static_cast<int>(f);
    ASSERT_GE(off, 0) << "it never left";
    EXPECT_NEAR((off - roar) / 60.0f, 2.1f + 0.41f + 0.2f, 3.5f / 60) << "the exit leap";
}

}  // namespace
