// The plasma grenade stuck to each edge of the stage: laid flush against the edge it hit,
// hanging half its size off it, and wobbling along that edge, the way it came.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXPlasmaGrenade.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct PlasmaGrenadeEdgesTest : CatalogueDollTest {
    void SetUp() override { setUpWithSheet("Explosives"); }
};

}  // namespace

// From two seconds on a grenade sticks to the edge it meets. The pivot stands on the edge: on
// the floor under the grenade, on the ceiling and the walls at the window's edge; the grenade
// hangs from it half its size away. The pivot then skews along the edge (x on the floor and the
// ceiling, y on the walls) to between 3 and 20 degrees, the way the grenade moved along it, in
// 0.2 s, and back to nothing by 0.7 s.
TEST_F(PlasmaGrenadeEdgesTest, AGrenadeStuckToAnEdgeLiesFlushAgainstItAndWobblesAlongIt) {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float floorY = physics->groundHeight();
    struct Case {
        const char* what;
        int edge;
        b2Vec2 from, velocity;  // metres, metres a second
        float sign;             // of the skew
    } cases[] = {
        {"the floor, rolling right", kEdgeSideBottom, b2Vec2(5, floorY + 1.5f), b2Vec2(3, -15), 1},
        {"the ceiling, moving right", kEdgeSideTop, b2Vec2(5, HXWorldSize.y - 1.5f), b2Vec2(3, 25), -1},
        {"the left wall, going up", kEdgeSideLeft, b2Vec2(1.5f, 12), b2Vec2(-20, 2), 1},
        {"the right wall, going up", kEdgeSideRight, b2Vec2(HXWorldSize.x - 1.5f, 12), b2Vec2(20, 2), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = make<HXPlasmaGrenade>();
        ASSERT_TRUE(g->initWithDictionaryPosition(def("PlasmaGrenadeDefinition"), c.from));
        registry()->addNewObject(g.get());
        b2Body* body = g->objBody();
        // Held in the air until it is ready to stick, then sent at the edge.
        for (int i = 0; i < 125; ++i) {
            body->SetTransform(c.from, 0);
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
            runScene(kDt);
        }
        ASSERT_TRUE(g->readyClingToWall());
        body->SetLinearVelocity(c.velocity);
        for (int i = 0; i < 60 && !g->pivot(); ++i) runScene(kDt);
        ASSERT_TRUE(g->pivot()) << "it stuck";
        EXPECT_EQ(g->groundEdge(), c.edge);
        QKNode* pivot = g->pivot();
        QKSprite* look = g->sprite();
        ASSERT_TRUE(look);
        EXPECT_EQ(pivot->zOrder(), 600);
        const Size size = look->contentSize();
        const Point at = pivot->position();
        const Point drawn = look->convertToWorldSpace(Point(size.width / 2, size.height / 2));
        const Point pivotOnScreen = layer->convertToWorldSpace(at);
        switch (c.edge) {
            case kEdgeSideBottom:
                EXPECT_NEAR(drawn.y - pivotOnScreen.y, size.height / 2, 1.0f) << "standing on the floor";
                break;
            case kEdgeSideTop:
                EXPECT_NEAR(at.y, win.height, 0.5f);
                EXPECT_NEAR(pivotOnScreen.y - drawn.y, size.height / 2, 1.0f) << "hanging from the ceiling";
                break;
            case kEdgeSideLeft:
                EXPECT_NEAR(at.x, 0, 0.5f);
                EXPECT_NEAR(drawn.x - pivotOnScreen.x, size.width / 2, 1.0f) << "against the left wall";
                break;
            default:
                EXPECT_NEAR(at.x, win.width, 0.5f);
                EXPECT_NEAR(pivotOnScreen.x - drawn.x, size.width / 2, 1.0f) << "against the right wall";
                break;
        }
        // The wobble, frame by frame.
        const bool sides = c.edge == kEdgeSideLeft || c.edge == kEdgeSideRight;
        float peak = 0, peakAt = 0, other = 0;
        for (int i = 1; i <= 42; ++i) {
            runScene(kDt);
            if (!g->pivot()) break;
            const float along = sides ? pivot->skewY() : pivot->skewX();
            other = std::max(other, std::fabs(sides ? pivot->skewX() : pivot->skewY()));
            if (std::fabs(along) > std::fabs(peak)) {
                peak = along;
                peakAt = static_cast<float>(i) * kDt;
            }
            if (i == 42) {
                EXPECT_NEAR(along, 0, 0.05f) << "still by 0.7 s";
            }
        }
        EXPECT_EQ(other, 0) << "only along the edge";
        EXPECT_GE(peak * c.sign, 3 - 1e-3f);
        EXPECT_LE(peak * c.sign, 20 + 1e-3f);
        EXPECT_NEAR(peakAt, 0.2f, 2.5f * kDt);
        registry()->removeAllObjects();
        runScene(kDt);
    }
}
