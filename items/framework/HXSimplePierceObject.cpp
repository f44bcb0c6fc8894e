/*
 * Physical items that stick into the ground or a character part by one marked tip fixture when
 * they hit fast enough. Initialisation picks the tip; the pre-solve handler then raises a flag
 * while the base handler runs, and shouldClingTo agrees only while that flag is up. clingTo
 * prepares anchor, velocities and bookkeeping before the base class does its own part. The objects
 * find each other through the game layer's shared registry, which limits how many stay stuck in
 * characters and feeds the state dump.
 */
#include "items/framework/HXSimplePierceObject.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXSimplePierceObject, HXSimpleObject);

namespace {
// What the body a pierce object is stuck in is: "ground", a character part's name, "object".
std::string piercedName(b2Body* body) {
    const GameObjectData* data = body ? HXBodyData(body) : nullptr;
    if (!data) return "";
    if (data->type == kGameObjectDataTypeGround) return "ground";
    if (data->type != kGameObjectDataTypeCharacterPart || !data->userInfo) return "object";
    static const char* const names[] = {"GrumboBody", "GrumboHead", "GrumboRArm", "GrumboLArm", "GrumboRLeg", "GrumboLLeg"};
    // partIndex selects the name, so the order of the list above must match the part numbering; 6
    // and up fall back to "character".
    const auto index = static_cast<const GrumboPartInfo*>(data->userInfo)->partIndex;
    return index < 6 ? names[index] : "character";
}

// The pierce objects on the play field and what they are stuck in, for the state dump.
void publishPierceSection() {
    // The static initialiser runs once per process, so the section is added a single time however
    // many objects are initialised.
    static const bool published = [] {
        StateDump::addSection("pierceObjects", [] {
            nlohmann::json list = nlohmann::json::array();
            HXGameLayer* layer = HXGameLayer::sharedLayer();
            HXGlobalGameObjectsCache* registry = layer ? layer->gameObjectCache() : nullptr;
            if (!registry) return list;
            for (const auto& o : registry->gameObjects())
                if (auto* p = dynamic_cast<HXSimplePierceObject*>(o.get()))
                    list.push_back({{"itemID", p->getItemID()},
                                    {"stuck", p->clingJoint() != nullptr},
                                    {"inCharacter", p->pierceGrumbo()},
                                    {"stuckIn", piercedName(p->piercedBody())}});
            return list;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

bool HXSimplePierceObject::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    // The base class goes first because itemID_ and objBody_ are read below.
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    publishPierceSection();
    blitzPoints_ = HXBlitzPointsForWeaponID(itemID_);
    setClingToGroundEnable(true);
    grumboPierceVelocity_ = d->floatValueForKeyDefaultValue("GrumboPierceVel", 50.0f);
    groundPierceVelocity_ = d->floatValueForKeyDefaultValue("GroundPierceVel", 50.0f);
    setClingStrength(kPierceClingStrength);
    if (objBody_) {
        // The first sensor in the fixture list becomes the tip. Box2D puts new fixtures at the
        // head of that list, so among several sensors the last one created wins.
        for (b2Fixture* f = objBody_->GetFixtureList(); f && !pierceObjectFixture_; f = f->GetNext())
            if (f->IsSensor()) pierceObjectFixture_ = f;
        // Box2D gives sensors no pre-solve callback, so the tip must turn solid for its hits to
        // reach the handler below.
        if (pierceObjectFixture_) pierceObjectFixture_->SetSensor(false);
        else QKLog("HXSimplePierceObject %s: the shape marks no tip; it never sticks", itemID_.c_str());
    }
    const int most = d->intValueForKeyDefaultValue("MaxOnGrumbo", 3);
    // Zero or a negative limit becomes 1; a plain cast would turn -1 into a huge unsigned number
    // and switch the limit off.
    pierceOnGrumboMax_ = most <= 0 ? 1u : static_cast<unsigned>(most);
    impulseFactor_ = 1.0f;
    return true;
}

void HXSimplePierceObject::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // The extra reference keeps the object alive through the base handler, since a member is
    // written after it returns.
    Ptr<HXSimplePierceObject> keep(this);
    const bool tip = pierceObjectFixture_ && getCollidingFixture(contact) == pierceObjectFixture_;
    // Only the call that raised the flag lowers it again, and an object that is already stuck
    // never raises it.
    const bool mark = tip && !pierceFixtureCollideDetected_ && !clingJoint_;
    if (mark) pierceFixtureCollideDetected_ = true;
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    if (mark) pierceFixtureCollideDetected_ = false;
}

bool HXSimplePierceObject::shouldClingTo(b2Body* body) {
    const GameObjectData* data = body ? HXBodyData(body) : nullptr;
    if (!data || !pierceFixtureCollideDetected_ || isObjectTaken()) return false;
    // The comparison is strict: with the default of 50, a contact at exactly 50 does not stick.
    if (data->type == kGameObjectDataTypeGround) return groundPierceVelocity_ < contactVelocity_;
    if (data->type == kGameObjectDataTypeCharacterPart) return grumboPierceVelocity_ < contactVelocity_;
    return false;
}

void HXSimplePierceObject::trimObjectsStuckInGrumbo() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    HXGlobalGameObjectsCache* registry = layer ? layer->gameObjectCache() : nullptr;
    if (!registry) return;
    // Candidates are copied into owning pointers first, so releasing them cannot disturb the walk
    // over the registry or free one in use.
    std::vector<Ptr<HXSimplePierceObject>> stuck;
    for (const auto& o : registry->gameObjects())
        if (auto* p = dynamic_cast<HXSimplePierceObject*>(o.get()))
            if (p != this && p->pierceGrumbo()) stuck.emplace_back(p);
    // Makes room for one more, in registry order. With a limit of 3 and 4 stuck, 4 >= 3 and 3 >= 3
    // release two, and 2 >= 3 stops. The limit is at least 1, so the unsigned difference never
    // drops below zero.
    for (size_t i = 0; stuck.size() - i >= pierceOnGrumboMax_ && i < stuck.size(); ++i) {
        stuck[i]->decling();
        stuck[i]->pierceGrumbo_ = false;  // out of the count, also before the registry lets it go
        stuck[i]->postSuicideNotification();
    }
}

void HXSimplePierceObject::clingTo(b2Body* body) {
    if (clingJoint_ || !body || !objBody_) return;
    const GameObjectData* data = HXBodyData(body);
    trimObjectsStuckInGrumbo();
    if (body == HXGroundBody || (data && data->type == kGameObjectDataTypeGround)) {
        // The fixture's shape is in body coordinates, so the anchor passed in and the one returned
        // are local to this body.
        if (pierceObjectFixture_) clingMyBodyAnchor_ = testPointToOverlapFixture(clingMyBodyAnchor_, pierceObjectFixture_);
        objBody_->SetLinearVelocity(b2Vec2(0, 0));
        objBody_->SetAngularVelocity(0);
    } else if (data && data->type == kGameObjectDataTypeCharacterPart) {
        pierceGrumbo_ = true;
    }
    if (body->GetType() == b2_dynamicBody && body->GetMass() > 0) {
        body->SetAwake(true);
        // Adds the object's momentum, scaled by impulseFactor_, to the struck body: mass 2 at
        // speed 30 gives a body of mass 10 another 6.
        const b2Vec2 push = (objBody_->GetMass() * impulseFactor_ / body->GetMass()) * objBody_->GetLinearVelocity();
        body->SetLinearVelocity(body->GetLinearVelocity() + push);
    }
    HXSimpleObject::clingTo(body);
}

bool HXSimplePierceObject::clingOverloads(float dt) {
    if (!clingJoint_ || dt <= 0 || !objBody_) return false;
    // Box2D derives the force from the last step's impulse and the inverse time step, hence the dt
    // check above. The limit grows with mass: strength 1000 and mass 2 hold up to 2000.
    return clingJoint_->GetReactionForce(1.0f / dt).Length() > clingStrength_ * objBody_->GetMass();
}

void HXSimplePierceObject::objectDidClungTo(b2Body* body) {
    piercedBody_ = body;
    HXPostItemMissionMessageWithValue(itemID_, "_Pierce", 1);
}

void HXSimplePierceObject::objectDidDeclungFrom(b2Body*) {
    pierceFixtureCollideDetected_ = false;
    pierceGrumbo_ = false;
    piercedBody_ = nullptr;
}

void HXSimplePierceObject::setIsObjectTaken(bool taken) {
    // The joint goes before the object is marked as taken; while taken, shouldClingTo refuses new
    // ones.
    if (taken && clingJoint_) decling();
    HXSimpleObject::setIsObjectTaken(taken);
}

// Returns the midpoint of the two vertices nearest to the point, which need not share an edge. For
// the corners (0,0), (4,0), (4,1), (0,1) and the point (5,0.4), these are (4,0) and (4,1), giving
// (4,0.5).
b2Vec2 HXSimplePierceObject::calculateMagicPointFromArrayAndPoint(const std::vector<b2Vec2>& vertices,
                                                                  const b2Vec2& point) {
    if (vertices.empty()) return point;
    if (vertices.size() == 1) return vertices.front();
    auto nearest = [&](size_t skip) {
        size_t best = vertices.size();
        float bestDistance = 0;
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (i == skip) continue;
            const float dist = (vertices[i] - point).Length();
            // best equal to the vertex count means nothing is chosen yet; on a tie the lower index
            // stays.
            if (best == vertices.size() || dist < bestDistance) {
                best = i;
                bestDistance = dist;
            }
        }
        return best;
    };
    // An index past the end skips no vertex; the second search then leaves out the first result.
    const size_t first = nearest(vertices.size());
    const size_t second = nearest(first);
    return 0.5f * (vertices[first] + vertices[second]);
}

b2Vec2 HXSimplePierceObject::testPointToOverlapFixture(const b2Vec2& point, const b2Fixture* fixture) {
    if (!fixture) return point;
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        std::vector<b2Vec2> vertices(polygon->m_vertices, polygon->m_vertices + polygon->m_count);
        return calculateMagicPointFromArrayAndPoint(vertices, point);
    }
    if (shape->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        b2Vec2 dir = point - circle->m_p;
        const float length = dir.Length();
        // A point at the centre has no direction, so it is not normalised and the result stays at
        // about the centre. Otherwise the point moves to the rim: centre (0,0), radius 0.5 and
        // point (3,4) give (0.3,0.4).
        if (length >= 1.19e-7f) dir *= 1.0f / length;
        return circle->m_p + circle->m_radius * dir;
    }
    return point;
}
