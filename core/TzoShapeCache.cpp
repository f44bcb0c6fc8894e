/*
 * Reads shape dictionaries into lists of ready Box2D fixture definitions, kept by name, and puts
 * scaled and shifted copies of them on bodies. Loading goes from a file to a dictionary to one
 * BodyDef per name, whose nodes own their shapes, while the map owns the BodyDefs. The public ways
 * of adding fixtures lead into one method, which checks the name, offers the work to the deferral
 * and otherwise calls addFixturesNow. The stored definitions stay unscaled, so one shape can serve
 * many bodies at different sizes. The deferral is shared by the whole program, not held per cache.
 */
#include "core/TzoShapeCache.h"

#include <cmath>
#include <filesystem>

#include "core/b2Additions.h"
#include "engine/QKFileUtils.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
// A function-local static is built on first use, so the deferral can be set even while other
// static objects are still being constructed.
TzoShapeCache::FixtureDeferral& fixtureDeferral() {
    static TzoShapeCache::FixtureDeferral deferral;
    return deferral;
}
}  // namespace

// Replaces the deferral for every cache at once. An empty function switches it off, since the
// caller tests it before use.
void TzoShapeCache::setFixtureDeferral(FixtureDeferral deferral) { fixtureDeferral() = std::move(deferral); }

// ---- shapes --------------------------------------------------------------------

BodyDef::~BodyDef() {
    // One node at a time: a long list must not recurse.
    while (fixtures) {
        // The link has to be read before the delete, which frees the node that holds it.
        FixtureDef* next = fixtures->next;
        delete fixtures;
        fixtures = next;
    }
}

// Takes ownership of the node, which ~BodyDef later deletes. Walking the address of each link
// rather than the nodes lets an empty list work without a special case: tail then still points at
// the head.
void BodyDef::append(FixtureDef* node) {
    FixtureDef** tail = &fixtures;
    while (*tail) tail = &(*tail)->next;
    *tail = node;
}

// Counts nodes, not entries of the file: one POLYGON entry with three polygons counts as 3.
int BodyDef::fixtureCount() const {
    int n = 0;
    for (const FixtureDef* f = fixtures; f; f = f->next) ++n;
    return n;
}

// ---- the cache -----------------------------------------------------------------

TzoShapeCache* TzoShapeCache::sharedShapeCache() {
    // The static Ptr keeps the cache alive until the program ends; callers get a borrowed pointer.
    static Ptr<TzoShapeCache> shared = make<TzoShapeCache>();
    return shared.get();
}

TzoShapeCache::~TzoShapeCache() {
    // The map holds plain pointers, so the definitions have to be deleted by hand.
    for (auto& kv : shapeObjects) delete kv.second;
}

namespace {

std::string resolve(const std::string& file) {
    std::error_code ec;
    // A name is taken as a path only if it has a slash and exists on disk; anything else is looked
    // up in the bundle. The error_code form of exists() reports a failed check as false instead of
    // throwing.
    if (file.find('/') != std::string::npos && std::filesystem::exists(file, ec)) return file;
    return QKBundle::pathForResource(file);
}

// With a ratio of 30, the file's point (60, 15) becomes (2, 0.5) metres. The ratio must be above
// zero, which addShapesWithDictionary sees to before it calls this.
b2Vec2 toMetres(Point p, float ratio) { return b2Vec2(p.x / ratio, p.y / ratio); }

// The fixture properties common to every fixture a dictionary makes.
FixtureDef* newNode(const Dictionary* fx) {
    // The node starts without a shape; the caller sets one and appends the node, which passes
    // ownership on to the BodyDef.
    auto* node = new FixtureDef();
    b2FixtureDef& f = node->fixture;
    f.density = fx->floatValueForKeyDefaultValue("density", f.density);
    f.friction = fx->floatValueForKeyDefaultValue("friction", f.friction);
    f.restitution = fx->floatValueForKeyDefaultValue("restitution", f.restitution);
    f.isSensor = fx->boolValueForKeyDefaultValue("isSensor", false);
    f.filter.categoryBits = static_cast<uint16>(fx->intValueForKeyDefaultValue("filter_categoryBits", 1));
    f.filter.maskBits = static_cast<uint16>(fx->intValueForKeyDefaultValue("filter_maskBits", 0xFFFF));
    f.filter.groupIndex = static_cast<int16>(fx->intValueForKeyDefaultValue("filter_groupIndex", 0));
    node->callbackData = fx->intValueForKeyDefaultValue("userdataCbValue", 0);
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with negative values; isfinite then catches infinity.
    if (!(f.density >= 0.0f) || !std::isfinite(f.density)) f.density = 0.0f;
    if (!std::isfinite(f.friction)) f.friction = 0.2f;
    if (!std::isfinite(f.restitution)) f.restitution = 0.0f;
    return node;
}

}  // namespace

bool TzoShapeCache::addShapesWithFile(const std::string& file) {
    const std::string path = resolve(file);
    if (path.empty()) {
        QKLog("TzoShapeCache: shape file %s not found", file.c_str());
        return false;
    }
    // The dictionary is borrowed from root, so root has to stay in scope until the shapes have
    // been built.
    const Value root = plist::readFile(path);
    const Dictionary* dict = root.dictionary();
    if (!dict) {
        QKLog("TzoShapeCache: shape file %s is not a dictionary", file.c_str());
        return false;
    }
    return addShapesWithDictionary(dict, file);
}

bool TzoShapeCache::addShapesWithDictionary(const Dictionary* dict, const std::string& file) {
    if (!dict) return false;
    // Without a metadata dictionary the ratio stays 1 and nothing is logged. Metadata that lacks
    // ptm_ratio yields 0, which fails the test below and is logged before the ratio goes back to
    // 1.
    float ratio = 1.0f;
    if (const Dictionary* meta = dict->dictionaryForKey("metadata"))
        ratio = meta->floatValueForKeyDefaultValue("ptm_ratio", 0.0f);
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) {
        QKLog("TzoShapeCache: %s has no usable ptm_ratio, lengths taken as metres", file.c_str());
        ratio = 1.0f;
    }
    const Dictionary* bodies = dict->dictionaryForKey("bodies");
    if (!bodies) {
        QKLog("TzoShapeCache: %s has no bodies", file.c_str());
        return false;
    }

    for (const auto& [name, value] : *bodies) {
        const Dictionary* bodyDict = value.dictionary();
        // An entry that is not a dictionary is passed over without touching a shape already stored
        // under its name.
        if (!bodyDict) continue;
        auto* def = new BodyDef();
        // The anchor is stored in the file's own numbers; unlike the fixture points, it is not
        // divided by the ratio.
        def->anchorPoint = pointFromString(bodyDict->stringValueForKeyDefaultValue("anchorpoint", ""));
        if (const Array* fixtures = bodyDict->arrayForKey("fixtures")) {
            for (const Value& fv : *fixtures) {
                const Dictionary* fx = fv.dictionary();
                if (!fx) continue;
                const std::string type = fx->stringValueForKeyDefaultValue("fixture_type", "");
                if (type == "POLYGON") {
                    const Array* polygons = fx->arrayForKey("polygons");
                    if (!polygons) continue;
                    int index = 0;
                    // Each polygon gets a node of its own, with the properties of the entry
                    // repeated, because a Box2D fixture holds a single shape.
                    for (const Value& pv : *polygons) {
                        const Array* pts = pv.array();
                        b2Vec2 v[b2_maxPolygonVertices];
                        int32 n = 0;
                        if (pts) {
                            if (pts->count() > b2_maxPolygonVertices)
                                QKLog("TzoShapeCache: %s/%s polygon %d has %zu points, the first %d kept",
                                      file.c_str(), name.c_str(), index, pts->count(), b2_maxPolygonVertices);
                            for (const Value& p : *pts) {
                                // Keeps the writes inside v, which has room for
                                // b2_maxPolygonVertices points.
                                if (n == b2_maxPolygonVertices) break;
                                v[n++] = toMetres(pointFromString(p.str()), ratio);
                            }
                        }
                        auto* shape = new b2PolygonShape();
                        shape->m_radius = b2_polygonRadius;
                        // An entry that is not an array arrives here with n at 0. Whatever the
                        // result, the shape still gets a node, so the count of fixtures matches
                        // the count of polygons.
                        if (!b2PolygonShapeSet(*shape, v, n))
                            QKLog("TzoShapeCache: %s/%s polygon %d has no area, a 2 m box stands in", file.c_str(),
                                  name.c_str(), index);
                        FixtureDef* node = newNode(fx);
                        node->fixture.shape = shape;
                        def->append(node);
                        ++index;
                    }
                } else if (type == "CIRCLE") {
                    const Dictionary* circle = fx->dictionaryForKey("circle");
                    auto* shape = new b2CircleShape();
                    if (circle) {
                        shape->m_radius = circle->floatValueForKeyDefaultValue("radius", 0.0f) / ratio;
                        shape->m_p = toMetres(pointFromString(circle->stringValueForKeyDefaultValue("position", "")), ratio);
                    } else {
                        shape->m_radius = 0.0f;
                    }
                    // A negative or non-finite radius becomes 0, and a non-finite centre goes back
                    // to the origin, so that neither reaches the physics.
                    if (!(shape->m_radius >= 0.0f) || !std::isfinite(shape->m_radius)) shape->m_radius = 0.0f;
                    if (!std::isfinite(shape->m_p.x) || !std::isfinite(shape->m_p.y)) shape->m_p.SetZero();
                    FixtureDef* node = newNode(fx);
                    node->fixture.shape = shape;
                    def->append(node);
                }
            }
        }
        // Replacing a name frees the old BodyDef, so a pointer obtained from shapeNamed is good
        // only until its name is loaded again.
        auto it = shapeObjects.find(name);
        if (it != shapeObjects.end()) {
            delete it->second;
            it->second = def;
        } else {
            shapeObjects.emplace(name, def);
        }
    }
    return true;
}

// ---- fixtures on bodies --------------------------------------------------------

const BodyDef* TzoShapeCache::shapeNamed(const std::string& shape) const {
    auto it = shapeObjects.find(shape);
    return it == shapeObjects.end() ? nullptr : it->second;
}

Point TzoShapeCache::anchorPointForShape(const std::string& shape) const {
    const BodyDef* def = shapeNamed(shape);
    return def ? def->anchorPoint : Point();
}

// Scale comes before shift: with scale (0.5, 0.5) and shift (1, 0), the polygon point (2, 1) ends
// at (2, 0.5). The world must not be locked when this runs.
void TzoShapeCache::addFixturesNow(b2Body* body, const BodyDef* def, const b2Vec2& scale, const b2Vec2& shift,
                                   void* data) {
    for (const FixtureDef* node = def->fixtures; node; node = node->next) {
        // Works on a copy of the definition, so that swapping in the clone leaves the cached
        // node's own shape in place.
        b2FixtureDef fd = node->fixture;
        b2Shape* clone = b2ShapeCloneWithScaleAndShift(node->fixture.shape, &allocator, scale, shift);
        if (!clone) continue;
        fd.shape = clone;
        b2Fixture* f = body->CreateFixture(&fd);
        // CreateFixture makes its own copy of the shape, so the temporary clone can go back to the
        // allocator at once.
        b2ShapeFreeClone(clone, &allocator);
        if (f) b2SetUserData(f, data);
    }
}

void TzoShapeCache::addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(
    b2Body* body, const std::string& shape, const b2Vec2& scale, const b2Vec2& shift, void* data) {
    if (!body) return;
    // Checked before any deferral, so that an unknown name is logged and dropped here and never
    // queued.
    if (!shapeNamed(shape)) {
        QKLogOnce("TzoShapeCache: no shape named " + shape);
        return;
    }
    b2World* world = body->GetWorld();
    // Looked up again when it runs: the shape may have been replaced meanwhile.
    WeakPtr<TzoShapeCache> weak(this);
    // The name, scale and shift are captured by value, since the caller's references may be gone
    // by the time this runs. The body and data are captured as plain pointers, which do not keep
    // them alive.
    auto addLater = [weak, body, shape, scale, shift, data]() {
        TzoShapeCache* self = weak.get();
        if (!self) return;
        if (const BodyDef* def = self->shapeNamed(shape)) self->addFixturesNow(body, def, scale, shift, data);
    };
    // A true answer means the deferral has taken the work over, so nothing more may be done here
    // or the fixtures would go on twice.
    if (const FixtureDeferral& defer = fixtureDeferral(); defer && defer(world, body, addLater)) return;
    // Box2D does not allow fixtures to be created while the world is stepping, so a request that
    // no deferral took is given up here.
    if (world->IsLocked()) {
        QKLog("TzoShapeCache: fixtures for %s asked for inside the step, dropped", shape.c_str());
        return;
    }
    addFixturesNow(body, shapeNamed(shape), scale, shift, data);
}

// Full size, no shift, and null as the fixtures' user data.
void TzoShapeCache::addFixturesToBodyForShapeName(b2Body* body, const std::string& shape) {
    addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(body, shape, b2Vec2(1, 1), b2Vec2(0, 0),
                                                                              nullptr);
}

void TzoShapeCache::addFixturesToBodyForShapeNameWithScaleVector(b2Body* body, const std::string& shape,
                                                                 const b2Vec2& scale) {
    addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(body, shape, scale, b2Vec2(0, 0),
                                                                              nullptr);
}

void TzoShapeCache::addFixturesToBodyForShapeNameWithShiftVector(b2Body* body, const std::string& shape,
                                                                 const b2Vec2& shift) {
    addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(body, shape, b2Vec2(1, 1), shift,
                                                                              nullptr);
}

void TzoShapeCache::addFixturesToBodyForShapeNameWithShiftVectorAndFixtureData(b2Body* body, const std::string& shape,
                                                                               const b2Vec2& shift, void* data) {
    addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(body, shape, b2Vec2(1, 1), shift, data);
}
