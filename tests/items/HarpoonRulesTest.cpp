// The harpoon's hit sounds as the player hears them: the spear striking the doll rings its own
// sound, striking a wall the other, each only above its speed.
#include <gtest/gtest.h>

#include "audio/HXAudioPlayer.h"
#include "items/gadgets/HXHarpoon.h"
#include "items/gadgets/HXHarpoonController.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct HarpoonRulesTest : SelectedControllerTest {
    Ptr<HXHarpoon> newest() {
        auto all = registry()->getObjectsKindOf<HXHarpoon>();
        return all.empty() ? nullptr : all.back();
    }
};

// Into the doll's trunk or into the left wall, tip first at 45 m/s: the doll's sound rings only
// for the doll, the wall's only for the wall.
TEST_F(HarpoonRulesTest, TheSpearRingsTheDollsSoundOnTheDollAndTheWallsOnAWall) {
    addDoll();
    ASSERT_TRUE(grumbo);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    ASSERT_TRUE(audio);
    auto* c = select<HXHarpoonController>("");
    ASSERT_TRUE(c);
    const b2Vec2 tip(0.05f, 3.7f);  // the spear's tip in its own frame
    long id = 1;
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "into the wall" : "into the doll");
        const Point trunkAt = trunk();
        auto t = touchAt(id++, Point(trunkAt.x - 150, trunkAt.y + 20));
        c->touchesBegin({t});
        Ptr<HXHarpoon> h = newest();
        ASSERT_TRUE(h);
        b2Body* spear = h->harpoonBody();
        if (wall) {
            // Turned by +90 degrees the tip points left and lies at (-y, x) from the origin.
            spear->SetTransform(b2Vec2(tip.y, HXWorldSize.y - 2 - tip.x), b2_pi / 2);
            spear->SetLinearVelocity(b2Vec2(-45, 0));
        } else {
            // Turned by -90 degrees the tip points right and lies at (y, -x) from the origin.
            const b2Vec2 centre = grumbo->body()->GetWorldCenter();
            spear->SetTransform(centre - b2Vec2(tip.y, -tip.x), -b2_pi / 2);
            spear->SetLinearVelocity(b2Vec2(45, 0));
        }
        spear->SetAngularVelocity(0);
        scene(1);
        EXPECT_EQ(audio->windowForSound("harpoon_hit_char.wav") != nullptr, !wall) << "the doll's sound";
        EXPECT_EQ(audio->windowForSound("harpoon_hit.wav") != nullptr, wall) << "the wall's sound";
        c->touchesEnded({t});
        scene(30);  // the sounds' windows pass
    }
}

}  // namespace
