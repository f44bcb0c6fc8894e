// A physics world of the phone's size (480 x 320 points, 15 points per metre)
// for the tests, with helpers to make bodies quickly.
#pragma once

#include <gtest/gtest.h>

#include "core/HXPhysicsWorld.h"
#include "platform/Object.h"

struct PhysicsWorldTest : ::testing::Test {
    Ptr<HXPhysicsWorld> physics;
    float savedRatio = HXPTMRatio;

    void SetUp() override {
        HXPTMRatio = 15;
        physics = make<HXPhysicsWorld>();
        ASSERT_TRUE(physics->initWithWindowSizeInsetsBottomLeftTopRight(Size(480, 320), 1.9f, 0.1f, 0.1f, 0.1f));
    }
    void TearDown() override {
        physics = nullptr;
        HXPTMRatio = savedRatio;
    }
    b2World* world() const { return physics->world(); }

    b2Body* box(b2Vec2 pos, float half = 0.5f, b2BodyType type = b2_dynamicBody) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = pos;
        b2Body* b = physics->createBody(bd);
        b2PolygonShape s;
        s.SetAsBox(half, half);
        b->CreateFixture(&s, 1.0f);
        return b;
    }
    void steps(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) physics->step(dt, 10, 3);
    }
};
