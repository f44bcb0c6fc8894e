// What the traps' rule tests share: the catalogue stage with the doll on it and a machine's
// controller chosen on it as the item loader puts it (let go as when another item is chosen),
// the stage's frames for the controller's update and its delayed calls, and the rack's chains
// dragged onto the limbs.
#pragma once

#include "engine/QKScheduler.h"
#include "items/traps/HXRackController.h"
#include "tests/items/TrapsShowsTestSupport.h"

// A finger drags the rack's nearest free chain to each of the doll's limbs in turn.
inline void trapsChainEveryLimb(HXRackController* rack, NewGrumbo* doll) {
    const float P = HXPTMRatio;
    int id = 1;
    for (int part : {kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg, kGrumboPartRightLeg}) {
        const b2Vec2 at = doll->getPartBodyForType(part)->GetPosition();
        auto t = touchAt(id++, Point(at.x * P, at.y * P));
        rack->touchesBegin({t});
        rack->touchesMoved({t});
        rack->touchesEnded({t});
    }
}

template <class C>
struct TrapsChosenControllerTest : TrapsStageTest {
    Ptr<HXGameItemController> controller;
    // The catalogue stage of the sheet and the controller of class C chosen on it, running.
    C* choose(const char* sheet) {
        openStage(sheet);
        if (HasFatalFailure()) return nullptr;
        C* chosen = putControllerOnLayer<C>(layer.get(), controller, nullptr);
        if (chosen && !chosen->isRunning()) chosen->onEnter();
        return chosen;
    }
    void TearDown() override {
        if (controller) {
            controller->controllerWillChangedTo(nullptr);
            takeControllerOffLayer(layer.get(), controller);
        }
        TrapsStageTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            QKScheduler::sharedScheduler()->tick(kDt);
            tick(1);
        }
    }
};
