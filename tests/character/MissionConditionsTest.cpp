// The mission conditions that read the stage now: the doll (awake, photo face, welded
// parts, shampoo, snowman) and the objects of an item on the stage (how many, switched on,
// clinging, biting, smoke colours, antlers worn).
#include "CharacterTestSupport.h"
#include "economy/progression/HXMissionCondition.h"
#include "items/creatures/HXBitingObject.h"
#include "packs/holidays/HXAntlers.h"
#include "packs/holidays/HXBuzzsawAuto.h"
#include "packs/independence/HXAirBalloon.h"
#include "packs/independence/HXSmokeBomb.h"

namespace {

// Jaws of a given item without a definition to build them from.
struct TestBiter : HXBitingObject {
    std::string id;
    // Lets add() name this object like the real item classes; getItemID then reports that name, so
    // the jaws can stand for any item.
    void setItemID(std::string itemID) { id = std::move(itemID); }
    std::string getItemID() const override { return id; }
};
struct StageConditions : CharacterTest {
    // Packs the pairs into a dictionary and hands it to the factory. The "ConditionClass" entry
    // chooses the kind of condition, and the other entries are its parameters.
    static Ptr<HXMissionCondition> condition(std::initializer_list<std::pair<const char*, Value>> entries) {
        Ptr<Dictionary> d = Dictionary::create();
        for (const auto& [k, v] : entries) d->setObjectForKey(v, k);
        return HXMissionCondition::missionConditionWithDictionary(d.get());
    }
    static HXGlobalGameObjectsCache* registry() { return HXGlobalGameObjectsCache::sharedCache(); }
    // Creates, initialises and names the object before registering it, so the cache is given an
    // object that already has its item id. T needs init() and setItemID().
    template <class T>
    Ptr<T> add(const char* itemID) {
        Ptr<T> o = make<T>();
        o->init();
        o->setItemID(itemID);
        registry()->addNewObject(o.get());
        return o;
    }
    void TearDown() override {
        // The cache is shared between tests, so objects left in it would be counted by the next
        // one. It is emptied before the base class tears down the stage.
        if (registry()) registry()->removeAllObjects();
        CharacterTest::TearDown();
    }
};

TEST_F(StageConditions, TheDollIsAskedNow) {
    Ptr<HXMissionCondition> alive = condition({{"ConditionClass", "HXConditionGrumboAlive"}});
    Ptr<HXMissionCondition> photo = condition({{"ConditionClass", "HXConditionGrumboWithPhoto"}});
    Ptr<HXMissionCondition> parts = condition({{"ConditionClass", "HXConditionGrumboDisassembled"}});
    Ptr<HXMissionCondition> shampoo = condition({{"ConditionClass", "HXConditionShampoo"}});
    Ptr<HXMissionCondition> snowman = condition({{"ConditionClass", "HXConditionSnowman"}});
    // The same condition objects are asked again after the character changes. Their answers must
    // follow its present state, not the state when they were built.
    EXPECT_TRUE(alive->isSatisfied());
    EXPECT_FALSE(photo->isSatisfied());
    EXPECT_FALSE(parts->isSatisfied());
    EXPECT_FALSE(shampoo->isSatisfied());
    EXPECT_FALSE(snowman->isSatisfied());
    grumbo->setIsKnockedOut(true);
    grumbo->setIsNewFace(true);
    EXPECT_FALSE(alive->isSatisfied());
    EXPECT_TRUE(photo->isSatisfied());
    // Puts the flag back before the stage is torn down.
    grumbo->setIsKnockedOut(false);
}

TEST_F(StageConditions, WeldedPartsAreCounted) {
    // Without "PartsCount" a single welded part is enough.
    Ptr<HXMissionCondition> one = condition({{"ConditionClass", "HXConditionGrumbosPartsWeld"}});
    Ptr<HXMissionCondition> two = condition({{"ConditionClass", "HXConditionGrumbosPartsWeld"}, {"PartsCount", 2}});
    EXPECT_FALSE(one->isSatisfied());
    b2BodyDef def;
    b2Body* wall = physics->world()->CreateBody(&def);
    b2WeldJointDef weld;
    // Initialize works out both local anchors from the bodies' present positions, so the head can
    // be welded to the static wall where it is.
    weld.Initialize(grumbo->getPartForSymbolicName("GrumboHead"), wall, b2Vec2(0, 0));
    b2Joint* joint = physics->world()->CreateJoint(&weld);
    EXPECT_TRUE(one->isSatisfied());
    EXPECT_FALSE(two->isSatisfied());
    // The joint goes first: destroying the body would destroy its joints too and leave this
    // pointer dangling.
    physics->world()->DestroyJoint(joint);
    physics->world()->DestroyBody(wall);
}

TEST_F(StageConditions, ObjectsOfAnItemAreCountedOnTheStage) {
    Ptr<HXMissionCondition> together = condition({{"ConditionClass", "HXConditionElementsTogether"}, {"ElementID", "AirBalloon"},
                                                  {"ElementsCount", 2}});
    Ptr<HXMissionCondition> clinging = condition({{"ConditionClass", "HXConditionAirBalloon"}, {"ElementID", "AirBalloon"},
                                                  {"ElementsCount", 2}});
    Ptr<HXMissionCondition> none = condition({{"ConditionClass", "HXConditionElementsTogether"}, {"ElementID", "NoSuchItem"},
                                              {"ElementsCount", 0}});
    EXPECT_TRUE(none->isSatisfied()) << "an item with no objects holds only for a count of 0";
    auto a = add<HXAirBalloon>("AirBalloon");
    auto b = add<HXAirBalloon>("AirBalloon");
    EXPECT_TRUE(together->isSatisfied());
    // Being on the stage is not enough for this condition, which counts just the balloons that
    // cling.
    EXPECT_FALSE(clinging->isSatisfied());
    a->setIsCling(true);
    b->setIsCling(true);
    EXPECT_TRUE(clinging->isSatisfied());
    // The third balloon does not cling, so there are three on the stage and two clinging. This
    // separates the exact count from the minimum count.
    auto c = add<HXAirBalloon>("AirBalloon");
    EXPECT_FALSE(together->isSatisfied()) << "three are not exactly two";
    EXPECT_TRUE(clinging->isSatisfied()) << "at least two cling";

    Ptr<HXMissionCondition> saws = condition({{"ConditionClass", "HXConditionBuzzsawsAutoActive"}, {"ElementID", "BuzzsawAuto"},
                                              {"ElementsCount", 2}});
    auto s1 = add<HXBuzzsawAuto>("BuzzsawAuto");
    auto s2 = add<HXBuzzsawAuto>("BuzzsawAuto");
    s1->setButtonIsPressed(true);
    // One of two saws is switched on, which is short of the two asked for.
    EXPECT_FALSE(saws->isSatisfied());
    s2->setButtonIsPressed(true);
    EXPECT_TRUE(saws->isSatisfied());

    Ptr<HXMissionCondition> bites = condition({{"ConditionClass", "HXConditionBitingTogether"}, {"ElementID", "Piranha"},
                                               {"ElementsCount", 2}});
    // The item id is what ties these objects to the condition; the bite itself is set by hand
    // through setIsClung.
    auto p1 = add<TestBiter>("Piranha");
    auto p2 = add<TestBiter>("Piranha");
    p1->setIsClung(true);
    EXPECT_FALSE(bites->isSatisfied());
    p2->setIsClung(true);
    EXPECT_TRUE(bites->isSatisfied());

    Ptr<HXMissionCondition> smoke = condition({{"ConditionClass", "HXConditionSmokeBombs"}, {"ElementID", "SmokeBomb"},
                                               {"ElementsCount", 2}});
    auto m1 = add<HXSmokeBomb>("SmokeBomb");
    auto m2 = add<HXSmokeBomb>("SmokeBomb");
    m1->setSmokeTextureName("SmokeRed.png");
    m2->setSmokeTextureName("SmokeRed.png");
    // The count of 2 is met by different smoke textures, not by bombs: red and red make one
    // colour, red and blue make two.
    EXPECT_FALSE(smoke->isSatisfied()) << "one colour twice";
    m2->setSmokeTextureName("SmokeBlue.png");
    EXPECT_TRUE(smoke->isSatisfied());

    // Takes neither an item id nor a count; one worn pair satisfies it, while antlers merely lying
    // on the stage do not.
    Ptr<HXMissionCondition> antlers = condition({{"ConditionClass", "HXConditionAntlersDressed"}});
    auto horns = add<HXAntlers>("Antlers");
    EXPECT_FALSE(antlers->isSatisfied());
    horns->setIsWeared(true);
    EXPECT_TRUE(antlers->isSatisfied());
}
}  // namespace
