// The game layer's touch routing: five touches at most, picking up and dragging
// objects, what the selected controller hears, interception and the nuclear switch.
#include <gtest/gtest.h>

#include "core/GameObjectData.h"
#include "core/HXGameItemController.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

namespace {
// Feeds hand-made touches straight into the layer's began, moved and ended handlers and compares
// what a recording controller hears with what happens to balls in the world. The fixture makes
// that controller the selected one once the base has built the layer. The tests reuse the same
// touch objects from phase to phase, because the layer has to recognise a finger it has seen
// before. The id lists keep growing through a test, so an expected list covers everything heard so
// far.
class RecordingController : public HXGameItemController {
public:
    void touchesBegin(const QKTouchSet& t) override { record(began, t); }
    void touchesMoved(const QKTouchSet& t) override { record(moved, t); }
    void touchesEnded(const QKTouchSet& t) override { record(ended, t); }
    std::vector<long> began, moved, ended;

private:
    // Stores ids in the order of the set, so a test can check both who was passed on and in which
    // order.
    static void record(std::vector<long>& into, const QKTouchSet& t) {
        for (const auto& x : t) into.push_back(x->touchId());
    }
};

struct TouchRoutingTest : FieldTest {
    Ptr<RecordingController> controller;
    void SetUp() override {
        FieldTest::SetUp();
        controller = make<RecordingController>();
        controller->init();
        layer->setSelectedItemController(controller.get());
    }
    void TearDown() override {
        // The fixture lets its reference go before the base takes the stage down.
        controller = nullptr;
        FieldTest::TearDown();
    }
    // A ball registered at the point (metres).
    Ptr<HXTestBallObject> ballAt(b2Vec2 at) {
        Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createNewObjectInPosition("TestHeavyBallDefinition", at);
        return ptr_cast<HXTestBallObject>(o);
    }
    // Metres to points at a fixed 15 points a metre: (10, 8) becomes (150, 120). The factor has to
    // agree with the scale the layer uses to find bodies.
    static Point points(b2Vec2 m) { return Point(m.x * 15, m.y * 15); }
    void begin(const QKTouchSet& t) { layer->touchesBeganWithEvent(t, nullptr); }
    void move(const QKTouchSet& t) { layer->touchesMovedWithEvent(t, nullptr); }
    void end(const QKTouchSet& t) { layer->touchesEndedWithEvent(t, nullptr); }
};
}  // namespace

TEST_F(TouchRoutingTest, FiveTouchesAtMostAndTheSixthIsIgnoredForItsLife) {
    QKTouchSet six;
    for (long id = 1; id <= 6; ++id) six.push_back(touchAt(id, Point(30.0f * id, 200)));
    begin(six);
    EXPECT_EQ(controller->began, (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(layer->mainTouchSet().size(), 5u);
    // The ignored sixth touch is put first, so a layer that judged by place in the set instead of
    // by identity would report 6 here.
    move({six[5], six[0]});
    EXPECT_EQ(controller->moved, (std::vector<long>{1}));
    end({six[5]});
    EXPECT_TRUE(controller->ended.empty());
    // Touch 6 is ended a second time along with the five accepted ones, and still adds nothing.
    end(six);
    EXPECT_EQ(controller->ended, (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(layer->mainTouchSet().empty());
    auto late = touchAt(7, Point(10, 10));
    begin({late});
    EXPECT_EQ(controller->began.back(), 7) << "a place frees when a touch ends";
}

TEST_F(TouchRoutingTest, ATouchOnABallDragsItNeverBelowTwoAndAHalfMetres) {
    auto ball = ballAt(b2Vec2(10, 8));
    ASSERT_TRUE(ball);
    // About 0.36 m off the ball's centre, so the pick-up has to work for a finger that is not
    // exactly on the middle.
    auto finger = touchAt(1, points(b2Vec2(10.3f, 8.2f)));
    auto other = touchAt(2, Point(400, 250));
    begin({finger, other});
    EXPECT_EQ(controller->began, (std::vector<long>{2})) << "the dragging touch is not passed on";
    EXPECT_TRUE(ball->isObjectTaken());
    EXPECT_EQ(ball->attachCount(), 1);
    EXPECT_EQ(layer->draggedObjectForTouch(finger.get()), ball.get());

    // Touches hold UI coordinates, hence the conversion. The finger goes to 1 m height: x follows
    // it to 12, while y stops at 2.5.
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(points(b2Vec2(12, 1))), 0.1);
    move({finger});
    EXPECT_FLOAT_EQ(ball->dragTarget().x, 12);
    EXPECT_FLOAT_EQ(ball->dragTarget().y, 2.5f);
    EXPECT_EQ(controller->moved, (std::vector<long>{1})) << "moves of dragging touches are passed on";

    end({finger});
    EXPECT_FALSE(ball->isObjectTaken());
    EXPECT_EQ(ball->deattachCount(), 1);
    EXPECT_EQ(layer->dragCount(), 0u);
    EXPECT_EQ(controller->ended, (std::vector<long>{1}));
}

TEST_F(TouchRoutingTest, InterceptionHandsEveryTouchOverEvenInANuclearExplosion) {
    auto ball = ballAt(b2Vec2(10, 8));
    // Both switches are on and the finger is right on the ball: interception has to be decided
    // before the nuclear check and before any picking up.
    controller->setIsInterceptTouches(true);
    layer->setIsNuclearExplosion(true);
    auto finger = touchAt(1, points(b2Vec2(10, 8)));
    begin({finger});
    move({finger});
    end({finger});
    EXPECT_FALSE(ball->isObjectTaken());
    EXPECT_EQ(controller->began, (std::vector<long>{1}));
    EXPECT_EQ(controller->moved, (std::vector<long>{1}));
    EXPECT_EQ(controller->ended, (std::vector<long>{1}));
}

TEST_F(TouchRoutingTest, ANuclearExplosionKeepsTouchesFromTheController) {
    layer->setIsNuclearExplosion(true);
    auto finger = touchAt(1, Point(100, 200));
    begin({finger});
    move({finger});
    end({finger});
    EXPECT_TRUE(controller->began.empty() && controller->moved.empty() && controller->ended.empty());
}

TEST_F(TouchRoutingTest, KindTwentyFiveIsTakenOnlyThroughTheRegistry) {
    auto registered = ballAt(b2Vec2(8, 8));
    HXBodyData(registered->objBody())->kind = 25;
    // Built without the factory's create call: it has a body to touch but no place in the
    // registry. Its touch therefore goes on to the controller as if nothing were there.
    auto loose = make<HXTestBallObject>();
    ASSERT_TRUE(loose->initWithDictionaryPosition(HXObjectFactory::sharedFactory()->itemDefinitionWithName("TestBallBase"),
                                                  b2Vec2(20, 8)));
    HXBodyData(loose->objBody())->kind = 25;
    begin({touchAt(1, points(b2Vec2(8, 8))), touchAt(2, points(b2Vec2(20, 8)))});
    EXPECT_TRUE(registered->isObjectTaken());
    EXPECT_FALSE(loose->isObjectTaken());
    EXPECT_EQ(controller->began, (std::vector<long>{2}));
}

TEST_F(TouchRoutingTest, AJellyUnderTheFingerWins) {
    auto first = ballAt(b2Vec2(10, 8));
    auto jelly = ballAt(b2Vec2(10.2f, 8));
    HXBodyData(jelly->objBody())->kind = 68;
    // The finger is 0.1 m from both centres, so nearness cannot settle the choice; kind 68 does.
    begin({touchAt(1, points(b2Vec2(10.1f, 8)))});
    EXPECT_TRUE(jelly->isObjectTaken());
    EXPECT_FALSE(first->isObjectTaken());
}

TEST_F(TouchRoutingTest, ABallLeavingTheRegistryIsLetGo) {
    auto ball = ballAt(b2Vec2(10, 8));
    auto finger = touchAt(1, points(b2Vec2(10, 8)));
    begin({finger});
    ASSERT_TRUE(ball->isObjectTaken());
    registry()->removeObjectAnimated(ball.get(), true);
    EXPECT_EQ(ball->deattachCount(), 1);
    EXPECT_EQ(layer->dragCount(), 0u);
    // The finger is still down after its ball has gone. Its move must not build a new joint, and
    // its end must not detach a second time, so the count stays at 1.
    move({finger});
    EXPECT_EQ(ball->dragJoint(), nullptr);
    end({finger});
    EXPECT_EQ(ball->deattachCount(), 1);
}

TEST_F(TouchRoutingTest, CancellingLetsEveryDragGo) {
    auto ball = ballAt(b2Vec2(10, 8));
    begin({touchAt(1, points(b2Vec2(10, 8))), touchAt(2, Point(300, 200))});
    layer->cancelCurrentTouches();
    EXPECT_FALSE(ball->isObjectTaken());
    EXPECT_TRUE(layer->mainTouchSet().empty());
    // Touch 1 was dragging and its begin was held back, yet the controller hears its end too.
    EXPECT_EQ(controller->ended, (std::vector<long>{1, 2}));
}
