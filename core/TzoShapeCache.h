// The library of named collision shapes that items put on their bodies, loaded
// from the shape editor's property lists (points in the file's own unit, turned
// into metres by the file's "ptm_ratio").
#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <string>

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Value.h"

// One fixture of a shape: a node of the shape's list; owns its shape.
struct FixtureDef {
    FixtureDef* next = nullptr;
    b2FixtureDef fixture;      // shape owned by the node, user data null
    int32_t callbackData = 0;  // the file's "userdataCbValue"

    FixtureDef() = default;
    FixtureDef(const FixtureDef&) = delete;
    FixtureDef& operator=(const FixtureDef&) = delete;
    ~FixtureDef() { delete fixture.shape; }
};

// One named shape: its fixtures in file order and its anchor point.
struct BodyDef {
    FixtureDef* fixtures = nullptr;
    Point anchorPoint;

    BodyDef() = default;
    BodyDef(const BodyDef&) = delete;
    BodyDef& operator=(const BodyDef&) = delete;
    ~BodyDef();
    void append(FixtureDef* node);
    int fixtureCount() const;
};

class TzoShapeCache : public Object {
public:
    static TzoShapeCache* sharedShapeCache();

    TzoShapeCache() = default;
    ~TzoShapeCache() override;

    // Loads a shape file (a resource name, or a path) and adds its shapes; a shape
    // whose name exists already is replaced. False when the file gave nothing.
    bool addShapesWithFile(const std::string& file);
    // The same from a dictionary already read.
    bool addShapesWithDictionary(const Dictionary* dict, const std::string& nameForLog);

    // The shape's fixtures on the body, polygons scaled then shifted (metres), each
    // fixture's user data set to fixtureData. A name not in the cache adds nothing.
    // Inside the physics step the fixtures are added right after it.
    void addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(b2Body* body,
                                                                                   const std::string& shape,
                                                                                   const b2Vec2& scale,
                                                                                   const b2Vec2& shift,
                                                                                   void* fixtureData);
    void addFixturesToBodyForShapeName(b2Body* body, const std::string& shape);
    void addFixturesToBodyForShapeNameWithScaleVector(b2Body* body, const std::string& shape, const b2Vec2& scale);
    void addFixturesToBodyForShapeNameWithShiftVector(b2Body* body, const std::string& shape, const b2Vec2& shift);
    void addFixturesToBodyForShapeNameWithShiftVectorAndFixtureData(b2Body* body, const std::string& shape,
                                                                    const b2Vec2& shift, void* fixtureData);

    // How fixtures asked for inside a world's step wait for its end: the deferral answers
    // false for a world it does not own (the game's physics world sets it; the cache itself
    // knows no world of the game). Without one, fixtures go on at once outside a step.
    using FixtureDeferral = std::function<bool(b2World* world, b2Body* body, std::function<void()> addFixtures)>;
    static void setFixtureDeferral(FixtureDeferral deferral);

    // (0, 0) for a name not in the cache.
    Point anchorPointForShape(const std::string& shape) const;
    const BodyDef* shapeNamed(const std::string& shape) const;
    size_t shapeCount() const { return shapeObjects.size(); }

private:
    void addFixturesNow(b2Body* body, const BodyDef* def, const b2Vec2& scale, const b2Vec2& shift, void* data);

    std::map<std::string, BodyDef*, std::less<>> shapeObjects;
    b2BlockAllocator allocator;
};
