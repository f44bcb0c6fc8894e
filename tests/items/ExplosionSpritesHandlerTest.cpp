// The shared pool of loose pieces keeps at most 25 on the screen (the oldest go), and
// the piece positions come from "ExplosionSpritesPositions.plist".
#include <gtest/gtest.h>

#include "items/framework/HXExplosionSpritesHandler.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// The tests give sprites to the one shared pool and judge it by its count and by whether each
// sprite still has a parent. Because the pool outlives a single test, it is purged before each
// one, so that counts start at zero, and again afterwards, before the base fixture takes down its
// own state.
struct ExplosionSpritesHandlerTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        HXExplosionSpritesHandler::purgeSharedHandler();
    }
    void TearDown() override {
        HXExplosionSpritesHandler::purgeSharedHandler();
        ItemsTest::TearDown();
    }
};
}  // namespace

TEST_F(ExplosionSpritesHandlerTest, TenBurstsOfThreeKeepTheNewest25OnTheScreen) {
    HXExplosionSpritesHandler* pool = HXExplosionSpritesHandler::sharedHandler();
    std::vector<std::vector<Ptr<QKSprite>>> bursts;
    for (int b = 0; b < 10; ++b) {
        std::vector<Ptr<QKSprite>> pieces;
        for (int i = 0; i < 3; ++i) {
            pieces.push_back(QKSprite::spriteWithSpriteFrameName("TestBrick.png"));
            // Being on the layer is what makes a removal visible: a sprite the pool drops loses
            // its parent.
            layer->addChildZTag(pieces.back().get(), 0, kQKNodeTagInvalid);
        }
        pool->addSprites(pieces);
        // These references keep dropped sprites alive, so their parent can still be asked for.
        bursts.push_back(pieces);
        // Nine bursts make 27 pieces, two over the limit, so the first two of burst 0 are gone.
        if (b == 8) {
            EXPECT_EQ(pool->spritesCount(), 25u);
            EXPECT_EQ(bursts[0][0]->parent(), nullptr) << "the two oldest went when 27 were reached";
            EXPECT_EQ(bursts[0][1]->parent(), nullptr);
            EXPECT_EQ(bursts[0][2]->parent(), layer.get());
        }
    }
    // Thirty pieces were added, so five are gone: all of burst 0 and the first two of burst 1.
    EXPECT_EQ(pool->spritesCount(), 25u);
    EXPECT_EQ(bursts[1][1]->parent(), nullptr);
    EXPECT_EQ(bursts[1][2]->parent(), layer.get());

    // removeSprites only lets go of the pieces, 25 - 3 = 22, whereas the overflow above also takes
    // them off the layer.
    pool->removeSprites(bursts[9]);
    EXPECT_EQ(pool->spritesCount(), 22u);
    EXPECT_EQ(bursts[9][0]->parent(), layer.get()) << "forgotten pieces stay in the scene";
    pool->removeSprites(bursts[0]);
    EXPECT_EQ(pool->spritesCount(), 22u) << "pieces no longer held change nothing";
}

TEST_F(ExplosionSpritesHandlerTest, PositionsComeFromTheFileByItem) {
    HXExplosionSpritesHandler* pool = HXExplosionSpritesHandler::sharedHandler();
    // Ask isExistPositionsForKey first or check the array: an item without an entry gives null,
    // not an empty array.
    ASSERT_TRUE(pool->isExistPositionsForKey("TestBomb"));
    EXPECT_EQ(pool->getPositionArrayForKey("TestBomb")->count(), 3u);
    EXPECT_FALSE(pool->isExistPositionsForKey("TestBrick"));
    EXPECT_EQ(pool->getPositionArrayForKey("TestBrick"), nullptr);
}
