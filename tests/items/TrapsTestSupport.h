// Traps a test brings onto whichever item field it opens (`Field`, a fixture of the items'
// field): each keeps its trap in a member, makes it on the field's registry and lets it go at
// the end, before the field closes.
#pragma once

#include "character/HXGrumboActionManager.h"
#include "items/traps/HXPlantusPredatus.h"
#include "items/traps/HXShreder.h"
#include "items/traps/HXWC.h"
#include "tests/items/ItemsTestSupport.h"

// The paper shredder standing at its place on the stage.
template <class Field>
struct ShredderFieldTest : Field {
    Ptr<HXShreder> shredder;
    void addShredder() {
        shredder = make<HXShreder>();
        ASSERT_TRUE(shredder->initAtPosition(b2Vec2(10, 6)));
        this->registry()->addNewObject(shredder.get());
    }
    void TearDown() override {
        if (shredder) this->registry()->removeObjectAnimated(shredder.get(), false);
        shredder = nullptr;
        Field::TearDown();
    }
};

// The carnivorous plant, made when the test asks.
template <class Field>
struct PlantFieldTest : Field {
    Ptr<HXPlantusPredatus> plant;
    void makePlant() {
        plant = make<HXPlantusPredatus>();
        ASSERT_TRUE(plant->init());
        this->registry()->addNewObject(plant.get());
    }
    void TearDown() override {
        plant = nullptr;
        Field::TearDown();
    }
};

// The toilet, made when the test asks, and the doll as its seat holds him.
template <class Field>
struct ToiletFieldTest : Field {
    Ptr<HXWC> toilet;
    bool holdSeated = false;  // a hand keeps the doll on the seat
    void makeToilet() {
        toilet = make<HXWC>();
        ASSERT_TRUE(toilet->initWithDictionaryPosition(Field::definition({{"itemID", Value("WC")}}).get(), b2Vec2(0, 0)));
        this->registry()->addNewObject(toilet.get());
    }
    void TearDown() override {
        toilet = nullptr;
        Field::TearDown();
    }
    // The doll as the seat holds him: legs either side, trunk in the middle.
    void seatDoll() {
        NewGrumbo* grumbo = this->grumbo.get();
        if (HXGrumboActionManager* m = grumbo->actionManager()) m->stopCurrentAction();
        const b2Vec2 seat = toilet->seatPoint(b2Vec2(0, 3.5f));
        grumbo->body()->SetTransform(seat + b2Vec2(0, 1.8f), 0);
        grumbo->leftLeg()->SetTransform(seat + b2Vec2(-1.5f, 0.75f), 0);
        grumbo->rightLeg()->SetTransform(seat + b2Vec2(1.5f, 0.75f), 0);
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, 0)); });
    }
};
