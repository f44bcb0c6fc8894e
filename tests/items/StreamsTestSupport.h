// The doll on the item field for the particle streams and liquids, with the gasoline
// helper fresh for each test, and hand-made particles to hit things with.
#pragma once

#include "engine/QKParticleSystem.h"
#include "items/framework/HXGasolineHelper.h"
#include "tests/items/ItemsTestSupport.h"

struct StreamTest : ItemsTest {
    void SetUp() override {
        HXGasolineHelper::purgeSharedHelper();
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        addDoll();
    }
    void TearDown() override {
        HXGasolineHelper::purgeSharedHelper();
        ItemsTest::TearDown();
    }
    // A live particle of the system at the point (points) with the velocity (points/s).
    static sQKParticle* particleOf(QKParticleSystem* s, Point at, Point velocity = Point(100, 0)) {
        s->emitParticles(1);
        sQKParticle* p = &s->particles()[s->particleCount() - 1];
        p->position = at;
        p->mode.A.direction = velocity;
        return p;
    }
    b2Body* body(int part) const { return grumbo->getPartBodyForType(part); }
    b2Fixture* fixtureOf(int part) const { return body(part)->GetFixtureList(); }
    Point centre(int part) const {
        const b2Vec2 p = body(part)->GetPosition();
        return Point(p.x * HXPTMRatio, p.y * HXPTMRatio);
    }
};
