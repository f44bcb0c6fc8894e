// What the traps' show and rule tests share: a box fixture read back as its half extents and
// centre, the catalogue stage with the doll on it, a trap's sheet of frames and the layer entered,
// so that the nodes' shows run, and the toilet's and the blender's fields with their frames.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "core/TzoShapeCache.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXBlender.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"

// An upright box fixture: its half extents and its centre in its body's frame.
struct TrapsBox {
    float hx = 0, hy = 0;
    b2Vec2 centre{0, 0};
    static TrapsBox of(const b2Fixture* f) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int i = 0; i < p->m_count; ++i) {
            x0 = std::min(x0, p->m_vertices[i].x), x1 = std::max(x1, p->m_vertices[i].x);
            y0 = std::min(y0, p->m_vertices[i].y), y1 = std::max(y1, p->m_vertices[i].y);
        }
        return {(x1 - x0) / 2, (y1 - y0) / 2, b2Vec2((x0 + x1) / 2, (y0 + y1) / 2)};
    }
};

// The item field with the machines' shapes and a trap's sheet of frames, the layer entered.
struct TrapsFieldTest : ItemsTest {
    void openField(const char* sheet) {
        const Value shapes = plist::readFile(GRUMBO_RESOURCES "/PEGarvu.plist");
        ASSERT_TRUE(shapes.dictionary());
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "PEGarvu"));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                         std::string(sheet) + ".png");
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        ItemsTest::TearDown();
    }
};

// The player's catalogue on the stage, the doll on it as the registry's main character.
struct TrapsStageTest : CatalogueItemsTest {
    // The catalogue and the sheet's frames, the layer entered, the doll added.
    void openStage(const char* sheet) {
        loadCatalogue("HXShapes", sheet);
        layer->onEnter();
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
    }
    void TearDown() override {
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
};

// The toilet's field, its sheet loaded, the toilet made when the test asks.
struct ToiletOnFieldTest : ToiletFieldTest<TrapsFieldTest> {
    void SetUp() override {
        TrapsFieldTest::SetUp();
        if (HasFatalFailure()) return;
        openField("WC");
    }
    // One frame as the frame loop runs it: both bodies name the toilet, so it updates twice.
    void frame() {
        physics->step(kDt, 10, 3);
        if (holdSeated) seatDoll();
        if (toilet && toilet->seatBody()) {
            toilet->update(kDt);
            toilet->update(kDt);
        }
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
};

// The blender's field, its sheet loaded, the blender placed when the test asks.
struct BlenderOnFieldTest : TrapsFieldTest {
    Ptr<HXBlender> blender;
    void SetUp() override {
        TrapsFieldTest::SetUp();
        if (HasFatalFailure()) return;
        openField("Blender");
    }
    void TearDown() override {
        blender = nullptr;
        TrapsFieldTest::TearDown();
    }
    void place(b2Vec2 at = b2Vec2(16, 3.5f)) {
        blender = make<HXBlender>();
        ASSERT_TRUE(blender->initAtPosition(at));
        registry()->addNewObject(blender.get());
    }
    void frame() {
        physics->step(kDt, 10, 3);
        if (blender) blender->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
};

// The shredder's catalogue stage, the doll on it and the shredder at its place.
struct ShredderOnStageTest : ShredderFieldTest<TrapsStageTest> {
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        openStage("Shreder");
        if (HasFatalFailure()) return;
        addShredder();
    }
};
