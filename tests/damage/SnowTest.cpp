// Snow and foam on the doll's parts: where the places are, pieces taking the free ones
// until the part is covered, shaking pieces off (they fall and vanish near the ground),
// renewing, melting in fire while foam stays, and the snowman's places on the head.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXOldSnowEffect.h"
#include "damage/HXPlace.h"
#include "damage/HXSnowEffect.h"
#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "platform/PropertyList.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
struct SnowTest : CharacterTest {
    GrumboPartInfo* info(tGrumboPart p) { return grumbo->partInfo(p); }
    // Time is counted in frames here. Each turn ticks the shared scheduler and then hands the same
    // kDt to both holders of each part, so clocks kept in either place stay in step.
    void tick(int n) {
        for (int i = 0; i < n; ++i) {
            QKScheduler::sharedScheduler()->tick(kDt);
            for (int p = 0; p < kGrumboPartsCount; ++p) {
                info(static_cast<tGrumboPart>(p))->snow->update(kDt);
                info(static_cast<tGrumboPart>(p))->oldSnow->update(kDt);
            }
        }
    }
    // Counts the calls, so a test can tell a piece that found a place from one that was turned
    // away.
    struct Coverer : HXSnowEffectDelegate {
        int told = 0;
        void coveringGrumboWithSnow() override { ++told; }
    };
};
}  // namespace

TEST_F(SnowTest, PlacesFillACircleOnAGridAndComeFromTheirFile) {
    struct Case {
        // The small radii are the edge cases. With r 4 and d 4 the limit is i²+j² < 1: neighbours
        // exactly 4 points away drop out and the centre alone stays. With r 0 even the centre
        // fails, since 0 < 0 is false.
        float radius, density;
        size_t expected;
    };
    // r 10, d 4: N = 2, the 25 grid points within distance 10 are those with i²+j² < 6.25: 21.
    for (const Case& c : {Case{10, 4, 21}, Case{4, 4, 1}, Case{3, 4, 1}, Case{0, 4, 0}}) {
        auto places = HXPlace::createPlacesWithFrameNameAppearTypeInCircleWithRadiusAndDensityWithRandom("firenew2.png", 1,
                                                                                                         c.radius, c.density, false);
        EXPECT_EQ(places.size(), c.expected) << "r " << c.radius;
        for (const auto& p : places) EXPECT_LT(std::hypot(p->pos().x, p->pos().y), c.radius);
    }
    auto shifted = HXPlace::createSnowPlacesInCircleWithRadiusAndDensity(40, 7.5f);
    ASSERT_FALSE(shifted.empty());
    for (const auto& p : shifted) {
        EXPECT_EQ(p->frameName(), "Booble.png");
        EXPECT_EQ(p->appearType(), 1);
    }

    // The head's snowman places from the built "SnowPlaces.plist"; bad entries are left out.
    auto snowman = HXPlace::createPlacesWithFile("SnowPlaces.plist");
    ASSERT_GE(snowman.size(), 8u);
    bool moving = false, growing = false;
    // The conditional picks which of the two flags is set, so both end up true only if the file
    // holds both kinds of place.
    for (const auto& p : snowman) (p->appearType() == 0 ? moving : growing) = true;
    EXPECT_TRUE(moving && growing);
    EXPECT_TRUE(HXPlace::createPlacesWithFile("NoSuchPlaces.plist").empty());
    // The first entry has nothing but an x and is dropped. The second has no x or y and is still
    // kept, with "move" read as appear type 0.
    Value broken = plist::parse(R"(<plist><array><dict><key>x</key><real>1</real></dict>
        <dict><key>frameName</key><string>a.png</string><key>appearType</key><string>move</string><key>z</key><integer>4</integer></dict></array></plist>)");
    auto two = HXPlace::createPlacesWithDictionaries(broken.array());
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0]->appearType(), 0);
    EXPECT_EQ(two[0]->z(), 4);

    HXOldSnowEffect* head = info(kGrumboPartHead)->oldSnow;
    EXPECT_EQ(head->placesFile(), "SnowPlaces.plist");
    // The head joins two sets: a grid filling its radius and the places of the file. A new entry
    // in the file raises both sides of this check, but a new grid step in the effect has to be
    // repeated here.
    EXPECT_EQ(head->placesCount(), HXPlace::createPlacesWithFrameNameAppearTypeInCircleWithRadiusAndDensityWithRandom(
                                       "firenew2.png", 1, head->radius(), HXPTMRatio * 0.26666668f, false)
                                           .size() +
                                       snowman.size());
}

TEST_F(SnowTest, SnowCoversAPartUntilNoPlaceIsLeftAndShakesOffToFall) {
    HXOldSnowEffect* head = info(kGrumboPartHead)->oldSnow;
    Coverer coverer;
    // Attached before the first piece lands, because the count below must match the number of
    // places exactly.
    head->setDelegate(&coverer);
    const int places = static_cast<int>(head->placesCount());
    head->addParticles(places + 10);
    EXPECT_EQ(head->getOnGrumboParticles(), places);
    EXPECT_EQ(head->freePlacesCount(), 0u);
    EXPECT_EQ(coverer.told, places) << "told once per piece that found a place";
    head->addSnowParticleToWorldTransform(Point(0, 0), AffineTransform::identity());
    EXPECT_EQ(head->getOnGrumboParticles(), places) << "a covered head takes no more";
    EXPECT_EQ(coverer.told, places);
    size_t onHead = 0;
    for (const auto& p : head->busyPlaces()) {
        ASSERT_TRUE(p->spr());
        EXPECT_EQ(p->spr()->parent(), head->baseNode());
        // For example, a place with z 4 carries its piece at 804.
        EXPECT_EQ(p->spr()->zOrder(), p->z() + 800) << "800 over its place";
        ++onHead;
    }
    EXPECT_EQ(onHead, static_cast<size_t>(places));
    // The coverer is a local that dies with the test body, while the doll belongs to the fixture,
    // so the link is cut here.
    head->setDelegate(nullptr);

    // Shaken: five pieces fall off the head to the stage and vanish near the ground.
    head->removeRandomParticlesAnimated(true);
    // The count drops at once although the pieces are still in the air: they have left their
    // places and are tracked as falling until updates bring them down.
    EXPECT_EQ(head->getOnGrumboParticles(), places - 5);
    EXPECT_EQ(head->fallingCount(), 5u);
    tick(120);
    EXPECT_EQ(head->fallingCount(), 0u) << "fallen below 50 points and gone";

    // Only two left: shaking five removes two, without animation at once.
    HXSnowEffect* arm = info(kGrumboPartLeftArm)->oldSnow;
    arm->addParticles(2);
    // Asking for more than there is stops at 0 instead of going to -3, and pieces removed without
    // animation never join the falling ones.
    arm->removeParticlesAnimated(5, false);
    EXPECT_EQ(arm->getOnGrumboParticles(), 0);
    EXPECT_EQ(arm->fallingCount(), 0u);
}

TEST_F(SnowTest, FireMeltsTheSnowOfEveryPartButLeavesTheFoam) {
    for (int p = 0; p < kGrumboPartsCount; ++p) {
        info(static_cast<tGrumboPart>(p))->oldSnow->addParticles(4);
        // Three against four, so a mix-up of the two holders would show in the numbers.
        info(static_cast<tGrumboPart>(p))->snow->addParticles(3);
    }
    // Taken before the fire, while the place is still busy. The Ptr keeps the sprite alive after
    // it leaves the doll, so its parent can still be read at the end.
    Ptr<QKSprite> piece(info(kGrumboPartBody)->oldSnow->busyPlaces()[0]->spr());
    grumbo->particleEffect()->setCurrentState(HXGrumboParticleEffect::kStateBurning);
    tick(1);
    for (int p = 0; p < kGrumboPartsCount; ++p) {
        EXPECT_EQ(info(static_cast<tGrumboPart>(p))->oldSnow->getOnGrumboParticles(), 0);
        EXPECT_EQ(info(static_cast<tGrumboPart>(p))->snow->getOnGrumboParticles(), 3) << "foam stays";
    }
    // The holder's count is already 0 here, yet the sprite is still attached: the count follows
    // the places, not the pictures still melting.
    EXPECT_TRUE(piece->parent()) << "melting takes 0.8 s";
    tick(55);
    EXPECT_TRUE(piece->parent() == nullptr) << "then the piece is gone";
}

TEST_F(SnowTest, RenewingAddsAPieceAtItsPaceAndRepopsWhenHalfCovered) {
    // A small part: fewer than ten places renew every 0.5 s.
    auto few = make<HXSnowEffect>();
    Ptr<QKSprite> base = QKSprite::spriteWithSpriteFrameName("Grumbo_Body.png");
    ASSERT_TRUE(few->initWithBaseNodeAndPlaces(
        base.get(), HXPlace::createPlacesWithFrameNameAppearTypeInCircleWithRadiusAndDensityWithRandom("Booble.png", 1, 8, 4, false)));
    // With r 8 and d 4 the limit is i²+j² < 4, which leaves the centre and its eight neighbours: 9
    // places, just under the ten that would switch to the faster pace.
    ASSERT_LT(few->placesCount(), 10u);
    few->renewParticles();
    EXPECT_EQ(few->getOnGrumboParticles(), 0) << "not before 0.5 s";
    few->update(0.3f);
    few->renewParticles();
    EXPECT_EQ(few->getOnGrumboParticles(), 0);
    // Waiting time adds up over updates: 0.3 + 0.25 = 0.55 s passes the 0.5 s mark, and the next
    // renewal adds one piece.
    few->update(0.25f);
    few->renewParticles();
    EXPECT_EQ(few->getOnGrumboParticles(), 1);
    // A big part renews every 0.1 s.
    HXSnowEffect* trunk = info(kGrumboPartBody)->snow;
    ASSERT_GE(trunk->placesCount(), 10u);
    int added = 0;
    for (int i = 0; i < 10; ++i) {
        const int before = trunk->getOnGrumboParticles();
        trunk->update(0.06f);
        trunk->renewParticles();
        added += trunk->getOnGrumboParticles() - before;
    }
    // One step of 0.06 s is too short and two make 0.12 s, so every second turn adds a piece: 5 in
    // 10 turns. The wait starts again from zero after each piece; carrying the spare 0.02 s over
    // would bring the total nearer to 6.
    EXPECT_EQ(added, 5);
}
