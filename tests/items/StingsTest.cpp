// Stings and bullet holes: spacing on a part, holes refused near a part's edge, holes in
// the background and the puff on one that takes none, and how the marks age out.
#include <gtest/gtest.h>

#include "damage/HXStingHelper.h"
#include "packs/independence/HXFonIndDay.h"
#include "platform/ClassRegistry.h"
#include "tests/items/ItemsTestSupport.h"
#include "wardrobe/HXFon.h"
#include "wardrobe/HXFonLoader.h"

namespace {
// A background that keeps no bullet holes.
class TestFonNoHoles : public HXFon {
public:
    // The helper asks this before it leaves a hole. With false, a shot at the background adds
    // nothing to holes() and shows a brief puff instead.
    bool barretHolesCanBePlaced() const override { return false; }
    std::string className() const override { return "TestFonNoHoles"; }
};
// The loader is given this background by name in the last test, so it has to be registered under
// that same string.
GRUMBO_REGISTER_CLASS(TestFonNoHoles, HXFon);

// The helper and the background loader are shared objects that outlive a test, so TearDown purges
// both. Marks or a background left by one test would otherwise change the spacing results of the
// next.
struct StingsTest : ItemsTest {
    HXStingHelper* helper = nullptr;
    void SetUp() override {
        ItemsTest::SetUp();
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        // The names of the mark pictures all get the TestBrick frame, so marks can be made without
        // their own sheets.
        for (const char* name : {"Bite1.png", "Bite2.png", "Bite3.png", "Bite4.png", "Bull1.png", "Bull2.png",
                                 "Bull3.png", "BarrettBullet.png"})
            frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
        addDoll();
        layer->onEnter();  // the marks' fades run as on a running stage
        helper = HXStingHelper::sharedHelper();
    }
    void TearDown() override {
        layer->onExit();
        HXStingHelper::purgeSharedHelper();
        HXFonLoader::purgeLoader();
        ItemsTest::TearDown();
    }
    // Seconds of the world's scheduler (the ageing tick) and of the nodes' actions (the fades).
    void age(float seconds) {
        // Adding 0.5 rounds to the nearest frame where the cast alone would cut down: 0.22 s is
        // 13.2 frames and runs 13, 0.25 s runs 15.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            tick(1);
            QKActionManager::sharedManager()->update(1.0f / 60);
        }
    }
    QKNode* trunkSprite() const { return HXBodyData(grumbo->body())->sprite; }
    // The trunk's centre, where its body is.
    Point trunkMiddleInWorld() const {
        // The body's position is in metres. The ratio turns it into the layer's points, which are
        // then converted to world points, as placeHoleOnBodyInPosition expects.
        const b2Vec2 c = grumbo->body()->GetPosition();
        return layer->convertToWorldSpace(Point(c.x * HXPTMRatio, c.y * HXPTMRatio));
    }
};
}  // namespace

TEST_F(StingsTest, ASecondStingOnTheSameSpotStaysHiddenUntilTheFirstHasAgedOut) {
    b2Body* trunk = grumbo->body();
    Ptr<HXTimeSprite> first = helper->placeStingOnBodyInPosition(trunk, Point(10, 10));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), trunkSprite());
    EXPECT_EQ(first->zOrder(), HXStingHelper::kStingZ);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(first->opacity(), 0) << "it fades in";
    Ptr<HXTimeSprite> second = helper->placeStingOnBodyInPosition(trunk, Point(12, 10));
    EXPECT_FALSE(second->visible()) << "closer than half a metre to a visible sting";
    // At 15 points a metre this is 0.6 m from the first sting but only 7 points, about 0.47 m,
    // from the second. It still shows, so hidden stings do not count for the spacing.
    Ptr<HXTimeSprite> apart = helper->placeStingOnBodyInPosition(trunk, Point(10 + 0.6f * 15, 10));
    EXPECT_TRUE(apart->visible());
    EXPECT_EQ(helper->stings().size(), 3u);
    EXPECT_EQ(helper->placeStingOnBodyInPosition(nullptr, Point(0, 0)), nullptr);

    // Life 10 s, ticks of 0.5 s: the fade starts at the 21st tick, removal at the 23rd.
    age(10.0f);
    // Twenty ticks of 0.5 s bring the life to exactly 0, and the fade waits until it is below 0.
    EXPECT_EQ(first->opacity(), 255);
    age(0.5f);
    EXPECT_LT(first->lifeTime(), 0);
    EXPECT_EQ(first->parent(), trunkSprite()) << "fading, not gone";
    age(0.25f);
    EXPECT_LT(first->opacity(), 255) << "fading out";
    EXPECT_EQ(second->opacity(), 0) << "a sting that never showed is not faded";
    age(0.75f);
    EXPECT_EQ(first->parent(), nullptr) << "gone at about 11.5 s";
    EXPECT_EQ(second->parent(), nullptr) << "the hidden one ages out with the others";
    EXPECT_TRUE(helper->stings().empty());
    EXPECT_TRUE(helper->placeStingOnBodyInPosition(trunk, Point(10, 10))->visible()) << "room again";
}

TEST_F(StingsTest, HolesInAPartKeepTheirDistanceAndStayOffItsEdge) {
    b2Body* trunk = grumbo->body();
    const Size size = trunkSprite()->contentSize();
    const Point middle = trunkMiddleInWorld();
    Ptr<HXTimeSprite> hole = helper->placeHoleOnBodyInPosition(trunk, middle);
    ASSERT_TRUE(hole) << "a shot at the trunk's centre leaves a hole";
    EXPECT_EQ(hole->parent(), trunkSprite());
    EXPECT_EQ(hole->zOrder(), HXStingHelper::kPartHoleZ);
    const Point at = trunkSprite()->convertToWorldSpace(hole->position());
    EXPECT_NEAR(at.x, middle.x, 0.01f) << "where the bullet went in";
    EXPECT_NEAR(at.y, middle.y, 0.01f);
    EXPECT_EQ(helper->placeHoleOnBodyInPosition(trunk, middle), nullptr) << "too near the first";
    // The reach from the middle, in the trunk's own points (it stands upright, unscaled).
    const float reach = std::floor(std::min(size.width, size.height) / 2 - 3);
    // For a trunk of 40 by 60 points the reach is 17, so 17 is refused and 16 accepted. The
    // accepted hole is nearer the first one than this shot, so the refusal here comes from the
    // edge and not from the spacing.
    EXPECT_EQ(helper->placeHoleOnBodyInPosition(trunk, middle + Point(reach, 0)), nullptr)
        << "not below the reach from the middle";
    EXPECT_TRUE(helper->placeHoleOnBodyInPosition(trunk, middle - Point(reach - 1, 0))) << "just inside it";
    EXPECT_EQ(helper->holes().size(), 2u);
    // One call clears the holes as well as the stings, and takes them off their parents.
    helper->removeStings();
    EXPECT_EQ(hole->parent(), nullptr);
    EXPECT_TRUE(helper->holes().empty());
}

TEST_F(StingsTest, BackgroundHolesAgeAndABackgroundWithoutHolesShowsAPuff) {
    EXPECT_EQ(helper->placeHoleOnGroundInPosition(Point(100, 100)), nullptr) << "no background";
    HXFonLoader::sharedFonLoader()->setNewFonWithName("TestFonNoHoles");
    Ptr<HXTimeSprite> puff = helper->placeHoleOnGroundInPosition(Point(100, 100));
    ASSERT_TRUE(puff);
    EXPECT_TRUE(helper->holes().empty()) << "nothing to age";
    EXPECT_LE(puff->scale(), 0.3f);
    puff->onEnter();  // the background is not on the stage here
    // This runs 13 frames, about 0.217 s, just past the puff's life.
    age(0.22f);
    EXPECT_EQ(puff->parent(), nullptr) << "gone within 0.2 s";

    HXFonLoader::sharedFonLoader()->setNewFonWithName("HXFonIndDay");
    auto* fon = dynamic_cast<HXFonIndDay*>(HXFonLoader::sharedFonLoader()->currentFon());
    ASSERT_TRUE(fon);
    Ptr<HXTimeSprite> hole = helper->placeHoleOnGroundInPosition(Point(100, 100));
    ASSERT_TRUE(hole);
    EXPECT_EQ(hole->parent(), fon->getSpriteForBulletPos(Point(100, 100))) << "the holiday picture carries the holes";
    EXPECT_EQ(hole->zOrder(), HXStingHelper::kGroundHoleZ);
    // This shot is about 2.2 points from the hole and is refused; the next, 30 points away, is
    // taken.
    EXPECT_EQ(helper->placeHoleOnGroundInPosition(Point(102, 101)), nullptr);
    ASSERT_TRUE(helper->placeHoleOnGroundInPosition(Point(130, 100)));
    age(11.5f);
    EXPECT_TRUE(helper->holes().empty());
    EXPECT_EQ(hole->parent(), nullptr);
}
