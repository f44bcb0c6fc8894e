// One second of a world of 200 falling, piling bodies: stepped through the game's
// physics world (listeners, contact hooks, soft-rope tuning, change queue) and
// through a bare library world holding the same scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "core/HXPhysicsWorld.h"

namespace {

// They fill 10 rows of 20 in addBodies; a larger count adds rows upward, towards the ceiling at
// 21.2333.
constexpr int kBodies = 200;
constexpr int kSteps = 60;
constexpr float kDt = 1.0f / 60;

// A handler that hears every hook and does what real ones do most: nothing.
class QuietHandler : public Object, public HXCollisionHandlerDelegate {
public:
    int begins = 0;
    // The count runs on over every iteration and is handed to DoNotOptimize at the end.
    void handleBeginContact(b2Contact*) override { ++begins; }
};

// The ground of the game's world on a phone (480 x 320 points, 15 per metre).
void addGround(b2World& world) {
    // These edges follow from the arguments the game's world gets below: 480 / 15 = 32 wide and
    // 320 / 15 = 21.3333 high, less 0.1 at the left, right and top, with 1.9 at the bottom. Change
    // the ratio, size or insets there and these must change too, or the two scenes differ.
    const float minX = 0.1f, minY = 1.9f, maxX = 31.9f, maxY = 21.2333f;
    b2BodyDef bd;
    b2Body* ground = world.CreateBody(&bd);
    // Floor, ceiling, left and right wall, each reaching 30 m outwards. They overlap at the
    // corners, so no gap is left there.
    const b2Vec2 corners[4][2] = {{{minX - 30, minY - 30}, {maxX + 30, minY}},
                                  {{minX - 30, maxY}, {maxX + 30, maxY + 30}},
                                  {{minX - 30, minY - 30}, {minX, maxY + 30}},
                                  {{maxX, minY - 30}, {maxX + 30, maxY + 30}}};
    for (const auto& c : corners) {
        b2PolygonShape box;
        b2PolygonShapeSetAsBoxWithCorners(box, c[0], c[1]);
        ground->CreateFixture(&box, 0.0f);
    }
}

// Boxes and balls on a grid, with a little spin so the pile stays lively.
template <class MakeBody>
void addBodies(MakeBody makeBody) {
    for (int i = 0; i < kBodies; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        // The last body, i = 199, lands in column 19 and row 9, at (28.6, 18.4), still inside the
        // walls. A box's diagonal is about 1.28, less than the 1.4 between columns, so no two
        // bodies start overlapping at any angle.
        bd.position.Set(2.0f + (i % 20) * 1.4f, 4.0f + (i / 20) * 1.6f);
        bd.angle = 0.1f * (i % 7);
        bd.angularVelocity = 0.5f * ((i % 5) - 2);
        // The caller creates the body, so the game's world can attach its record before the
        // fixtures exist.
        b2Body* b = makeBody(bd);
        if (i % 3 == 0) {
            b2CircleShape c;
            c.m_radius = 0.45f;
            b->CreateFixture(&c, 1.0f);
        } else {
            b2PolygonShape p;
            p.SetAsBox(0.5f, 0.4f);
            b->CreateFixture(&p, 1.0f);
        }
    }
}

template <class Step>
double timeSteps(Step step) {
    // The clock covers the steps alone and the result is in seconds, the unit SetIterationTime
    // takes.
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_BareWorldStep(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh world each time, so that every iteration starts from the same grid and not from
        // a settled pile.
        auto world = std::make_unique<b2World>(b2Vec2(0, -30));
        addGround(*world);
        addBodies([&](const b2BodyDef& bd) { return world->CreateBody(&bd); });
        state.SetIterationTime(timeSteps([&] { world->Step(kDt, 10, 3); }));
        benchmark::DoNotOptimize(world->GetBodyList()->GetPosition());
    }
}

void BM_GameWorldStep(benchmark::State& state) {
    // Set before the physics world is made, as the metre edges in addGround assume 15 points per
    // metre.
    HXPTMRatio = 15;
    auto handler = make<QuietHandler>();
    for (auto _ : state) {
        auto physics = make<HXPhysicsWorld>();
        physics->initWithWindowSizeInsetsBottomLeftTopRight(Size(480, 320), 1.9f, 0.1f, 0.1f, 0.1f);
        // Bodies hold raw pointers to these records. Each has its own allocation, so a growing
        // vector doesn't move them.
        std::vector<std::unique_ptr<GameObjectData>> records;
        addBodies([&](const b2BodyDef& bd) {
            b2Body* b = physics->createBody(bd);
            records.push_back(std::make_unique<GameObjectData>(kGameObjectDataTypeObject));
            records.back()->setHandler(handler.get());
            HXSetBodyData(b, records.back().get());
            return b;
        });
        state.SetIterationTime(timeSteps([&] { physics->step(kDt, 10, 3); }));
        // The records are declared after the world and so die before it; clearing the pointers
        // first keeps the bodies from pointing at freed records. The ground body got no record
        // here and is left alone.
        for (b2Body* b = physics->world()->GetBodyList(); b; b = b->GetNext())
            if (b != physics->groundBody()) HXSetBodyData(b, nullptr);
    }
    benchmark::DoNotOptimize(handler->begins);
}

// Both worlds side by side, step for step, so that drifts of the machine's speed
// fall on both alike: the counters give each world's time and their ratio.
void BM_GameOverBareRatio(benchmark::State& state) {
    HXPTMRatio = 15;
    auto handler = make<QuietHandler>();
    double bare = 0, game = 0;
    for (auto _ : state) {
        auto world = std::make_unique<b2World>(b2Vec2(0, -30));
        addGround(*world);
        addBodies([&](const b2BodyDef& bd) { return world->CreateBody(&bd); });
        auto physics = make<HXPhysicsWorld>();
        physics->initWithWindowSizeInsetsBottomLeftTopRight(Size(480, 320), 1.9f, 0.1f, 0.1f, 0.1f);
        std::vector<std::unique_ptr<GameObjectData>> records;
        addBodies([&](const b2BodyDef& bd) {
            b2Body* b = physics->createBody(bd);
            records.push_back(std::make_unique<GameObjectData>(kGameObjectDataTypeObject));
            records.back()->setHandler(handler.get());
            HXSetBodyData(b, records.back().get());
            return b;
        });
        double t = 0;
        for (int i = 0; i < kSteps; ++i) {
            // Even steps run the bare world first, odd steps the game's, 30 each, so neither gains
            // from its place in the order.
            const bool gameFirst = i % 2;
            auto t0 = std::chrono::steady_clock::now();
            if (gameFirst) physics->step(kDt, 10, 3); else world->Step(kDt, 10, 3);
            auto t1 = std::chrono::steady_clock::now();
            if (gameFirst) world->Step(kDt, 10, 3); else physics->step(kDt, 10, 3);
            auto t2 = std::chrono::steady_clock::now();
            const double first = std::chrono::duration<double>(t1 - t0).count();
            const double second = std::chrono::duration<double>(t2 - t1).count();
            game += gameFirst ? first : second;
            bare += gameFirst ? second : first;
            t += first + second;
        }
        // The reported time is that of both worlds together; the counters split it.
        state.SetIterationTime(t);
        for (b2Body* b = physics->world()->GetBodyList(); b; b = b->GetNext())
            if (b != physics->groundBody()) HXSetBodyData(b, nullptr);
    }
    state.counters["bare_ms"] = benchmark::Counter(bare * 1e3 / state.iterations());
    state.counters["game_ms"] = benchmark::Counter(game * 1e3 / state.iterations());
    // A ratio of the summed times, so longer iterations weigh more; 0 stands for no bare time
    // measured.
    state.counters["game_over_bare"] = benchmark::Counter(bare > 0 ? game / bare : 0);
    benchmark::DoNotOptimize(handler->begins);
}

}  // namespace

// Without UseManualTime the times set above would be ignored and building the worlds would count.
BENCHMARK(BM_GameOverBareRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareWorldStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameWorldStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
