// The bow as the player sees it under a finger: its bent wood is drawn along the strip it bends
// to, at rest and pulled, and nothing of it far from the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/weapons/HXBow.h"
#include "items/weapons/HXBowController.h"
#include "items/weapons/HXBowSprite.h"
#include "tests/items/WeaponsTestSupport.h"

namespace {

struct BowSpriteRulesTest : ColdWeaponsFieldTest {
    Ptr<HXGameItemController> controller;
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        ColdWeaponsFieldTest::TearDown();
    }
};

}  // namespace

TEST_F(BowSpriteRulesTest, TheWoodIsDrawnAlongItsStripAtRestAndPulled) {
    auto* c = putControllerOnLayer<HXBowController>(layer.get(), controller, Dictionary::create({}).get());
    ASSERT_TRUE(c);
    auto finger = touchAt(1, Point(240, 200));
    layer->touchesBeganWithEvent({finger}, nullptr);
    auto* bow = static_cast<HXBow*>(c->launcherForTouch(finger.get()));
    ASSERT_TRUE(bow && bow->bow());
    HXBowSprite* wood = bow->bow();
    for (float pullTo : {200.0f, 130.0f}) {
        SCOPED_TRACE(pullTo);
        finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(240, pullTo)), 0.1);
        layer->touchesMovedWithEvent({finger}, nullptr);
        // The bow alone on black.
        std::vector<QKNode*> hidden;
        for (QKNode* n : layer->children())
            if (n != bow && n->visible()) {
                n->setVisible(false);
                hidden.push_back(n);
            }
        const RGBAImage image = drawStage();  // draws the strip as bent now
        for (QKNode* n : hidden) n->setVisible(true);
        ASSERT_FALSE(image.empty());
        auto lit = [&](Point p) {
            const int x = static_cast<int>(std::floor(p.x)), y = image.height - 1 - static_cast<int>(std::floor(p.y));
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const qkColor4B px = image.pixel(x + dx, y + dy);
                    if (px.r + px.g + px.b > 60) return true;
                }
            return false;
        };
        // Between each pair of the strip's edges the wood shows; the middle quads well inside.
        const auto& strip = wood->strip();
        int shown = 0, quads = 0;
        for (size_t i = 4; i + 5 < strip.size(); i += 4) {
            const Point a = wood->convertToWorldSpace(Point(strip[i].x, strip[i].y));
            const Point b = wood->convertToWorldSpace(Point(strip[i + 1].x, strip[i + 1].y));
            ++quads;
            shown += lit(Point((a.x + b.x) / 2, (a.y + b.y) / 2));
        }
        ASSERT_GT(quads, 3);
        EXPECT_GE(shown, quads - 1) << "the wood along its strip";
        const Rect box = drawnRect(wood);
        for (Point far : {Point(box.origin.x - 40, box.origin.y - 40), Point(box.origin.x + box.size.width + 40, box.origin.y + box.size.height + 40)})
            EXPECT_FALSE(lit(far)) << "nothing beyond it at " << far.x << "," << far.y;
    }
    layer->touchesEndedWithEvent({finger}, nullptr);
}
