/*
 * Replaces a body part with a soft copy that falls, settles on a floor of its own, fades and
 * removes itself. The factory runs the init, which builds the floor, picture, circles and springs;
 * from then on Box2D moves the circles and update copies their positions into the picture's
 * vertices. The circles' records name this object as contact handler, and those callbacks start
 * the fade and choose the circles that sink. A finished fade, a controller change and the trash
 * each end the copy, and each takes down the physics before the node leaves its parent.
 */
#include "damage/HXMeltedGrumboPart.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGameObject.h"
#include "core/HXMenuNotifications.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXAcidEffect.h"
#include "damage/HXVertexSprite.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystemQuad.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Clock.h"

namespace {
constexpr const char* kMeltedSmokeFile = "MeltedSmoke.plist";
constexpr float kSpringDamping = 0.5f;
constexpr float kSettledDamping = 3.0f;
constexpr float kFadeDelay = 1.0f;
constexpr float kMeltFadeTime = 0.4f;

// The record of the floor's fixture: the same 16-byte layout as the ground edges'.
struct MeltFloorFixtureData {
    int32_t type = kGameObjectDataTypeMeltFloor;
    const char* name = "meltFloor";
    int32_t zero = 0;
    int32_t unused = 0;
};
// One static record serves every floor fixture, so no copy owns or frees it. The floor body has a
// separate record, allocated in createFloorBody.
MeltFloorFixtureData gMeltFloorFixtureData;

// Holds raw pointers that the constructor adds and the destructor removes, so an entry lasts as
// long as its object and keeps nothing alive.
std::vector<HXMeltedGrumboPart*>& liveMeltedParts() {
    static std::vector<HXMeltedGrumboPart*> parts;
    return parts;
}

// Goes by the type in the body's record, so another copy's floor counts as well as this one's. A
// body without a record is no floor.
bool isMeltFloor(const b2Body* body) {
    const GameObjectData* data = HXBodyData(body);
    return data && data->type == kGameObjectDataTypeMeltFloor;
}

}  // namespace

std::vector<HXMeltedGrumboPart*> HXMeltedGrumboPart::liveParts() { return liveMeltedParts(); }

HXPhysicsWorld* HXMeltedGrumboPart::world() const { return world_.get(); }

Ptr<HXMeltedGrumboPart> HXMeltedGrumboPart::meltPartWithSmoke(b2Body* part, bool smoke) {
    return meltPartWithSmokeScaleFactor(part, smoke, 1.0f);
}

Ptr<HXMeltedGrumboPart> HXMeltedGrumboPart::meltPartWithSmokeScaleFactor(b2Body* part, bool smoke, float scale) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !g->isGrumboPart(part)) {
        QKLog("melted part: %s; nothing melts", g ? "the body is not a part of the character" : "no character");
        return nullptr;
    }
    g->acidEffect()->setMeltedPart(part);
    auto melted = make<HXMeltedGrumboPart>();
    if (!melted->initWithGrumboPartWithSmokeForScaleFactor(part, smoke, scale)) return nullptr;
    return melted;
}

HXMeltedGrumboPart::HXMeltedGrumboPart() { liveMeltedParts().push_back(this); }

// The order matters: removePhysics detaches the records from the bodies before they are deleted,
// so no body is left pointing at freed memory. The delegate is told last, when the bodies and
// records are gone.
HXMeltedGrumboPart::~HXMeltedGrumboPart() {
    liveMeltedParts().erase(std::remove(liveMeltedParts().begin(), liveMeltedParts().end(), this), liveMeltedParts().end());
    stopObserving();
    removePhysics();
    for (GameObjectData* record : records_) delete record;
    records_.clear();
    // The local pointer keeps the delegate alive through meltFinished, while the member is already
    // empty.
    Ptr<Object> delegate = delegate_;
    delegate_ = nullptr;
    if (auto* d = dynamic_cast<HXMeltedGrumboPartDelegate*>(delegate.get())) d->meltFinished();
}

void HXMeltedGrumboPart::setDelegate(Object* delegate) {
    if (delegate && !dynamic_cast<HXMeltedGrumboPartDelegate*>(delegate))
        QKLog("melted part: the delegate does not hear meltFinished; kept all the same");
    delegate_ = delegate;
}

bool HXMeltedGrumboPart::initWithGrumboPartWithSmokeForScaleFactor(b2Body* part, bool smoke, float scale) {
    NewGrumbo* g = NewGrumbo::grumboForPart(part);
    world_ = HXPhysicsWorld::owning(HXWorld);
    if (!g || !world_) {
        QKLog("melted part: %s; nothing melts", g ? "no physics world" : "the body is not a character's part");
        return false;
    }
    grumboPart_ = part;
    scaleFactor_ = scale;
    initialPosition_ = part->GetPosition();
    createFloorConstraint();
    createMeltingSprite();
    if (!mainBody_ || bodies_.empty()) {
        QKLog("melted part: the soft body could not be made; nothing melts");
        removePhysics();
        return false;
    }
    // Reached only with a complete soft body, so a failed init leaves the character's part
    // visible.
    setOriginalGrumboSpriteVisible(false);
    scheduleUpdate();
    scheduled_ = true;
    constrainBottomBodiesFromFalling_ = false;
    if (smoke) {
        auto system = make<QKParticleSystemQuad>();
        if (system->initWithFile(kMeltedSmokeFile)) {
            partParticleSystem_ = system;
            // Only a starting place: the first update moves the smoke to the centre circle.
            system->setPosition(Point{2000, 2000});
            system->resetSystem();
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(system.get(), kZ, kQKNodeTagInvalid);
            if (GameObjectData* data = recordFor(mainBody_)) data->sprite = system.get();
        }
    }
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The observers hold the copy weakly, so being registered does not keep it alive and a late
    // notification finds null.
    WeakPtr<HXMeltedGrumboPart> weak(this);
    center.addObserver(this, kTrashDidUsedNotification, [weak](Notification*) {
        if (HXMeltedGrumboPart* self = weak.get()) self->trachDidUsed();
    });
    center.addObserver(this, kControllerWillChangeNotification, [weak](Notification*) {
        if (HXMeltedGrumboPart* self = weak.get()) self->controllerWillChange();
    });
    observing_ = true;
    return true;
}

// The flag makes repeated calls harmless, which is needed because both notification handlers call
// this and the destructor calls it again.
void HXMeltedGrumboPart::stopObserving() {
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
    observing_ = false;
}

// Returns a record only if this copy allocated it; a null body, a body without a record or
// somebody else's body gives null.
GameObjectData* HXMeltedGrumboPart::recordFor(b2Body* body) const {
    GameObjectData* data = body ? HXBodyData(body) : nullptr;
    return data && std::find(records_.begin(), records_.end(), data) != records_.end() ? data : nullptr;
}

// Covers the centre and the ring but not the floor, which the contact handlers test for
// separately.
bool HXMeltedGrumboPart::isMeltBody(const b2Body* body) const {
    return body && (body == mainBody_ || std::find(bodies_.begin(), bodies_.end(), body) != bodies_.end());
}

// ---- bodies ------------------------------------------------------------------------------------------

void HXMeltedGrumboPart::createFloorBody() {
    HXPhysicsWorld* world = this->world();
    // A second call keeps the existing floor body, so a copy has at most one.
    if (!world || floorForMelt_) return;
    b2BodyDef def;
    def.type = b2_staticBody;
    floorForMelt_ = world->createBody(def);
    if (!floorForMelt_) return;
    auto* data = new GameObjectData(kGameObjectDataTypeMeltFloor);
    records_.push_back(data);
    HXSetBodyData(floorForMelt_, data);
}

void HXMeltedGrumboPart::createFloorConstraintForOffset(float top) {
    createFloorBody();
    HXPhysicsWorld* world = this->world();
    if (!world || !floorForMelt_) return;
    addMeltFloorFixture(world, floorForMelt_, top);
}

b2Fixture* HXMeltedGrumboPart::addMeltFloorFixture(HXPhysicsWorld* world, b2Body* floor, float top) {
    if (!world || !floor) return nullptr;
    // Centred across the world's width, its top edge at the given height.
    b2PolygonShape box;
    // SetAsBox takes half sizes, so the box is twice the world's width: a world 10 m wide gets a
    // floor from -5 to 15. With the top at 0.8 the centre lies at -13.45 and the bottom at -27.7,
    // deep enough that a fast circle does not drop through.
    box.SetAsBox(HXWorldSize.x, kFloorHalfHeight, b2Vec2(HXWorldSize.x / 2, top - kFloorHalfHeight), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 0;
    b2Fixture* fixture = world->createFixture(floor, fd);
    if (fixture) b2SetUserData(fixture, &gMeltFloorFixtureData);
    return fixture;
}

b2Body* HXMeltedGrumboPart::makeCircleBody(const b2Vec2& p) {
    HXPhysicsWorld* world = this->world();
    if (!world) return nullptr;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = p;
    def.angle = 0;
    def.linearDamping = 2.99f;
    def.angularDamping = 0.5f;
    // Box2D makes no pre-solve calls for a sleeping circle on a static floor, and those calls
    // choose the circles that sink.
    def.allowSleep = false;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1;
    b2Body* body = world->createBody(def);
    if (!body) return nullptr;
    b2CircleShape circle;
    circle.m_radius = kBodyRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 10;
    fd.friction = 0.7f;
    fd.restitution = 0;
    fd.filter.categoryBits = 0x0001;
    // The mask lets contacts with everything arise; the pre-solve handler then cancels those that
    // are not with a melt floor.
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    world->createFixture(body, fd);
    auto* data = new GameObjectData(0);
    // This routes the circle's contacts to this object. The floor's record gets no handler, so
    // floor contacts are heard through the circles.
    data->setHandler(this);
    records_.push_back(data);
    HXSetBodyData(body, data);
    return body;
}

void HXMeltedGrumboPart::createMainBodyAtPosition(const b2Vec2& p) {
    if (!mainBody_) mainBody_ = makeCircleBody(p);
}

void HXMeltedGrumboPart::createBorderBodyAtPosition(const b2Vec2& p) {
    b2Body* body = makeCircleBody(p);
    if (!body) return;
    // A slight random push, once.
    const float a = static_cast<float>(Random::range(0, 69)), b = static_cast<float>(Random::range(0, 69));
    // Subtracting 35 lets the push point either way: draws of 0 and 50 give a force of (-35, 15).
    // It is a force, not an impulse, so its effect depends on the length of the step.
    body->ApplyForce(b2Vec2(a - 35, b - 35), body->GetPosition(), true);
    bodies_.push_back(body);
}

namespace {
void springBetween(HXPhysicsWorld* world, b2Body* a, b2Body* b, float hz) {
    if (!world || !a || !b) return;
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalCenter();
    def.localAnchorB = b->GetLocalCenter();
    // The rest length is the present distance, so the springs start relaxed and pull back towards
    // the starting outline. Both bodies must therefore be in place before they are joined.
    def.length = (b->GetWorldCenter() - a->GetWorldCenter()).Length();
    def.collideConnected = false;
    b2SetFrequencyAndDampingRatio(def, hz, kSpringDamping);
    world->createJoint(def);
}
}  // namespace

void HXMeltedGrumboPart::createJointsBetweenBorderBodiesWithFrequency(float hz) {
    // The remainder closes the ring: with eight bodies, number 7 is joined to number 0. The size
    // check keeps a lone body from being joined to itself.
    for (size_t i = 0; i < bodies_.size() && bodies_.size() > 1; ++i) springBetween(world(), bodies_[i], bodies_[(i + 1) % bodies_.size()], hz);
}

void HXMeltedGrumboPart::createJointsWithMainBodyWithFrequency(float hz) {
    for (b2Body* b : bodies_) springBetween(world(), mainBody_, b, hz);
}

// ---- the picture ---------------------------------------------------------------------------------------

void HXMeltedGrumboPart::buildSoftBody(const std::vector<Point>& outline, const b2Vec2& centre, float angle, float divisor,
                                       float ringHz, float spokeHz) {
    // Without a picture no circle is made, and the init takes the empty result as failure.
    if (!partSprite_) return;
    const Size size = partSprite_->contentSize();
    createMainBodyAtPosition(centre);
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point& q = outline[i];
        // Vertex 0 is the centre of the fan, so ring point i goes to vertex i + 1; update relies
        // on the same shift.
        partSprite_->setVertexAtIndex(q, i + 1);
        // Takes the outline back to points, measures from the middle and converts to metres. With
        // divisor 2 and a picture 80 wide, an x of 160 becomes 80, which is 40 points right of the
        // centre.
        const b2Vec2 local(((q.x / divisor) - size.width / 2) / HXPTMRatio, ((q.y / divisor) - size.height / 2) / HXPTMRatio);
        // The offset is turned by the part's angle and scaled here, so scaleFactor_ spreads the
        // circles apart without changing their radius.
        createBorderBodyAtPosition(centre + scaleFactor_ * b2Mul(b2Rot(angle), local));
    }
    // The springs come after the loop because they need every circle in its place.
    createJointsBetweenBorderBodiesWithFrequency(ringHz);
    createJointsWithMainBodyWithFrequency(spokeHz);
    // The first point is repeated after the last, since a triangle fan needs it to close its final
    // wedge.
    if (!outline.empty()) partSprite_->setVertexAtIndex(outline.front(), outline.size() + 1);
    // The centre vertex is set once and stays put, because update places the sprite on the centre
    // circle and measures the ring from there.
    partSprite_->setVertexAtIndex(Point{size.width / 2, size.height / 2}, 0);
    if (mainBody_)
        partSprite_->setPosition(Point{mainBody_->GetPosition().x * HXPTMRatio, mainBody_->GetPosition().y * HXPTMRatio});
}

void HXMeltedGrumboPart::createMeltingSprite() {
    NewGrumbo* g = NewGrumbo::grumboForPart(grumboPart_);
    Ptr<QKSprite> snapshot = g ? g->prepareSpriteForGrumboPart(grumboPart_) : nullptr;
    // Leaving here means no circles exist, which makes the init fail and clean up the floor.
    if (!snapshot) {
        QKLog("melted part: no picture of the part");
        return;
    }
    const bool single = qkContentScaleFactor() == 1.0f;
    const float I = single ? 2.0f : 1.0f;
    const float W = snapshot->contentSize().width * I, H = snapshot->contentSize().height * I;
    const std::vector<Point> outline{{0, 0.3f * H},        {0, 0.7f * H},        {0.3f * W, H}, {0.7f * W, H},
                                     {W, 0.7f * H},        {W, 0.3f * H},        {0.7f * W, 0}, {0.3f * W, 0}};
    partSprite_ = HXVertexSprite::spriteWithSprite(snapshot.get());
    if (!partSprite_) return;
    partSprite_->setAnchorPoint(Point{0.5f, 0.5f});
    // Stays hidden until the first update has placed the vertices from the circles.
    partSprite_->setVisible(false);
    partSprite_->setTextureCoordinates(outline);
    addChildZTag(partSprite_.get(), 0, kQKNodeTagInvalid);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(this, kZ, kQKNodeTagInvalid);
    // Wide pictures get softer springs. W already contains I, so at a content scale of 1 the limit
    // is passed by a picture more than 2.5 m wide, otherwise by one more than 5 m wide.
    const float hz = W > 5 * HXPTMRatio ? 1.0f : 2.0f;
    buildSoftBody(outline, grumboPart_->GetPosition(), grumboPart_->GetAngle(), I, hz, hz);
}

void HXMeltedGrumboPart::setOriginalGrumboSpriteVisible(bool visible) {
    NewGrumbo* g = NewGrumbo::grumboForPart(grumboPart_);
    if (QKSprite* sprite = g ? g->getMainSpriteForPart(grumboPart_) : nullptr) sprite->setVisible(visible);
}

// ---- the frame ---------------------------------------------------------------------------------------------

void HXMeltedGrumboPart::update(float) {
    // Once removePhysics has cleared the centre, a late frame stops here and the picture keeps its
    // last shape.
    if (!mainBody_ || !partSprite_) return;
    const Point p{mainBody_->GetPosition().x * HXPTMRatio, mainBody_->GetPosition().y * HXPTMRatio};
    partSprite_->setPosition(p);
    partSprite_->setVisible(true);
    if (partParticleSystem_) partParticleSystem_->setPosition(p);
    const Size size = partSprite_->contentSize();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        const b2Vec2 q = bodies_[i]->GetPosition();
        // The offset from the centre circle, shifted by half the picture. With the centre at x
        // 300, a circle at 310 and a width of 80, the vertex x is 50. The sprite itself is not
        // turned; any rotation shows through the ring's positions.
        partSprite_->setVertexAtIndex(Point{HXPTMRatio * q.x + size.width / 2 - p.x, HXPTMRatio * q.y + size.height / 2 - p.y}, i + 1);
    }
    // The closing vertex must follow the first ring vertex, or a gap opens in the fan; with eight
    // circles, vertex 1 is copied to vertex 9.
    if (!bodies_.empty() && partSprite_->vertices().size() > bodies_.size() + 1)
        partSprite_->setVertexAtIndex(partSprite_->vertices()[1], bodies_.size() + 1);
    HXPhysicsWorld* world = this->world();
    for (b2Body* b : bottomBodies_) {
        if (b2Fixture* f = b->GetFixtureList()) {
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = 0x0001;
            // A zero mask ends the circle's collisions, so the floor no longer pushes it back up
            // as it is lowered.
            filter.maskBits = 0;
            f->SetFilterData(filter);
        }
        // Gravity and the springs would add speed again each step, so it is cleared on every
        // update and the circle moves by the small step alone: 60 updates lower it by 0.009 m.
        b->SetLinearVelocity(b2Vec2(0, 0));
        const b2Vec2 at = b->GetPosition() - b2Vec2(0, kSinkStep);
        if (world) world->setBodyTransform(b, at, b->GetAngle());
    }
}

// ---- contacts -------------------------------------------------------------------------------------------------

void HXMeltedGrumboPart::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    // With two circles of the same copy, a is taken as mine and b as the other, which is no floor,
    // so they pass through each other.
    b2Body* mine = isMeltBody(a) ? a : (isMeltBody(b) ? b : nullptr);
    if (!mine) return;
    b2Body* other = mine == a ? b : a;
    if (!isMeltFloor(other)) {
        // Box2D enables a contact again at the next step, so this has to be repeated for as long
        // as the two touch.
        contact->SetEnabled(false);
        return;
    }
    // Setting the flag stops further circles from joining; those already listed go on sinking.
    if (bottomBodies_.size() > 2 || constrainBottomBodiesFromFalling_) return;
    // Pre-solve comes every step while a circle rests on the floor, hence the search for
    // duplicates. The circle is only listed here because Box2D does not allow a body to be moved
    // during a step; update does that later.
    if (std::find(bottomBodies_.begin(), bottomBodies_.end(), mine) == bottomBodies_.end()) bottomBodies_.push_back(mine);
}

void HXMeltedGrumboPart::handleBeginContact(b2Contact* contact) {
    // Each circle can land, and land again after a bounce, but only the first landing may start
    // the fade.
    if (isFadingStarted_) return;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    const bool floorContact = (isMeltBody(a) && isMeltFloor(b)) || (isMeltBody(b) && isMeltFloor(a));
    if (!floorContact) return;
    isFadingStarted_ = true;
    for (b2Body* body : bodies_) body->SetLinearDamping(kSettledDamping);
    if (!partSprite_) return;
    // The fade runs on the picture, and its last action calls back to this object, which then
    // removes itself with the picture.
    partSprite_->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(kFadeDelay).get(),
                                                QKFadeTo::actionWithDurationOpacity(kMeltFadeTime, 0).get(),
                                                QKCallFunc::actionWithTargetSelector(
                                                    this, callfunc_selector(HXMeltedGrumboPart::finishFade))
                                                    .get()})
                               .get());
}

void HXMeltedGrumboPart::finishFade() { removeMeltedPart(); }

// ---- ending ------------------------------------------------------------------------------------------------------

void HXMeltedGrumboPart::removePhysics() {
    HXPhysicsWorld* world = this->world();
    // The centre and floor may be null after a partial build, so the loop skips nulls. The members
    // are emptied afterwards, which makes a second call do nothing.
    std::vector<b2Body*> all = bodies_;
    all.push_back(mainBody_);
    all.push_back(floorForMelt_);
    for (b2Body* body : all) {
        if (!body) continue;
        // The record goes now; the body may wait for the step to end.
        if (!world) continue;  // the world went first, and its bodies with it
        // Clearing the record stops later contacts of this body from finding this object as
        // handler; the record itself stays in records_ until the destructor.
        HXSetBodyData(body, nullptr);
        world->destroyBody(body);
    }
    mainBody_ = floorForMelt_ = nullptr;
    bodies_.clear();
    bottomBodies_.clear();
}

// The smoke is a child of the game layer, not of this node, so it does not leave the stage with
// the copy and has to be stopped separately.
void HXMeltedGrumboPart::stopSmoke() {
    if (partParticleSystem_) partParticleSystem_->stopSystem();
}

void HXMeltedGrumboPart::removeMeltedPart() {
    // Leaving the parent may drop the last reference, and stopSmoke still uses this object
    // afterwards.
    Ptr<HXMeltedGrumboPart> keep(this);
    removePhysics();
    removeFromParentAndCleanup(true);
    stopSmoke();
}

void HXMeltedGrumboPart::controllerWillChange() {
    // Stops listening first, so a trash notification cannot start a second ending.
    stopObserving();
    removeMeltedPart();
}

// The trash ending throws the picture away instead of fading it: the bodies go at once, and the
// frozen picture flies off on actions alone.
void HXMeltedGrumboPart::trachDidUsed() {
    Ptr<HXMeltedGrumboPart> keep(this);
    stopObserving();
    removePhysics();
    stopSmoke();
    if (scheduled_) unscheduleUpdate();
    scheduled_ = false;
    // With no picture there is nothing to run the actions, so finishTrash would not be called and
    // the node leaves at once.
    if (!partSprite_) {
        removeFromParentAndCleanup(true);
        return;
    }
    const float r = HXPTMRatio;
    // Up to a point 4.5 m inside the right edge, then out past it and below the ground, 0.32 s in
    // all. The node stays in its parent until the end, because the picture is its child.
    partSprite_->runAction(QKSequence::actions(
                               {QKMoveTo::actionWithDurationPosition(0.13f, Point{(HXWorldSize.x - 4.5f) * r, 6 * r}).get(),
                                QKMoveTo::actionWithDurationPosition(0.19f, Point{(HXWorldSize.x + 2) * r, -2 * r}).get(),
                                QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXMeltedGrumboPart::finishTrash)).get()})
                               .get());
    // Runs beside the sequence and ends at 0.3 s, just before the flight does.
    partSprite_->runAction(QKScaleTo::actionWithDurationScale(0.3f, 0.6f).get());
}

void HXMeltedGrumboPart::finishTrash() { removeFromParentAndCleanup(true); }
