// Choosing the sentry turret: the doll standing near the middle of the stage jumps aside to
// make room for it, and a touch anywhere puts the turret in the middle.
#include <gtest/gtest.h>

#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXTurel.h"
#include "items/weapons/HXTurelController.h"
#include "tests/items/GunsDollTestSupport.h"

namespace {

struct TurelControllerTest : GunsDollTest {
    HXTurelController* chooseTurret() { return choose<HXTurelController>("TurelDefinition"); }
};

}  // namespace

// Standing less than 9 m right of the middle he jumps right (3 sideways, 1 up); at the middle
// or less than 9 m left of it he jumps left; farther out he stays as he is.
TEST_F(TurelControllerTest, TheDollNearTheMiddleJumpsAsideWhenTheTurretIsChosen) {
    struct Case {
        const char* what;
        float fromMiddle;  // metres, the trunk's x from the stage's middle
        int side;          // +1 right, -1 left, 0 no jump
    } cases[] = {
        {"5 m right", 5, 1},     {"just right of the middle", 0.3f, 1}, {"8.7 m right", 8.7f, 1},
        {"at the middle", 0, -1}, {"5 m left", -5, -1},                 {"8.7 m left", -8.7f, -1},
        {"9.3 m right", 9.3f, 0}, {"10 m left", -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        takeControllerOffLayer(layer.get(), controller);
        grumbo->resetGrumbo();
        grumbo->setNewPosition(b2Vec2(HXWorldCenter.x + c.fromMiddle, grumbo->body()->GetPosition().y));
        ASSERT_NEAR(grumbo->body()->GetPosition().x, HXWorldCenter.x + c.fromMiddle, 1e-3f);
        const HXGrumboAction* before = grumbo->actionManager()->currentAction();
        ASSERT_TRUE(chooseTurret());
        auto* jump = dynamic_cast<HXGrumboActionJump*>(grumbo->actionManager()->currentAction());
        if (c.side == 0) {
            EXPECT_EQ(grumbo->actionManager()->currentAction(), before) << "he goes on as he was";
            continue;
        }
        ASSERT_TRUE(jump) << grumbo->actionManager()->currentActionName();
        EXPECT_FLOAT_EQ(jump->direction().x, 3.0f * static_cast<float>(c.side));
        EXPECT_FLOAT_EQ(jump->direction().y, 1);
    }
}

// A touch near the left edge makes the turret, standing in the middle of the stage.
TEST_F(TurelControllerTest, ATouchAnywherePutsTheTurretInTheMiddle) {
    ASSERT_TRUE(chooseTurret());
    auto finger = down(1, b2Vec2(3, 8));
    up(finger);
    const std::vector<Ptr<HXTurel>> turrets = registry()->getObjectsKindOf<HXTurel>();
    ASSERT_EQ(turrets.size(), 1u);
    ASSERT_TRUE(turrets[0]->objBody());
    EXPECT_NEAR(turrets[0]->objBody()->GetPosition().x, HXWorldCenter.x, 1e-3f);
}
