// The play field on screen: a ball of the batch-node cache drawn where its body is,
// through the layer's own projection switch.
#include <gtest/gtest.h>

#include "engine/QKScene.h"
#include "platform/Image.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

TEST_F(FieldTest, ABallIsDrawnWhereItsBodyIs) {
    Ptr<QKScene> scene = QKScene::node();
    scene->addChildZTag(layer.get(), 0, kQKNodeTagInvalid);
    QKDirector* director = QKDirector::sharedDirector();
    director->runWithScene(scene.get());
    Ptr<HXGameObject> ball = HXObjectFactory::sharedFactory()->createNewObjectInPosition("TestBallDefinition", b2Vec2(10, 8));
    ASSERT_TRUE(ball);
    ball->update(0);
    director->drawScene();
    RGBAImage image = view->readPixels();
    ASSERT_FALSE(image.empty());
    // The ball's centre is (150, 120) points, origin bottom-left; its left half is orange.
    const qkColor4B orange = image.pixel(150 - 5, image.height - 120);
    EXPECT_GT(orange.r, 200);
    EXPECT_GT(orange.g, 90);
    EXPECT_LT(orange.g, 150);
    EXPECT_LT(orange.b, 80);
    const qkColor4B outline = image.pixel(150 - 12, image.height - 120);
    EXPECT_LT(outline.r, orange.r / 2) << "a dark outline";
    const qkColor4B away = image.pixel(300, image.height - 120);
    EXPECT_LT(away.r + away.g + away.b, 30) << "nothing drawn away from the ball";
    director->end();
}
