/*
 * Runs a falling prop from creation to wreckage: initialisation speeds the body downwards and puts
 * up two static walls, the first contact with a character part adds bruises and schedules the
 * crash, and the crash swaps the single body for debris pictures, emitters and breakable parts.
 * The definition kept at initialisation drives all three kinds of wreckage. The crash depends on
 * its order, because the debris and emitters read the live body, which must go only after them.
 * After it, the object stays on as owner of the parts and stepper of the debris.
 */
#include "items/gadgets/HXGrandPiano.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "items/gadgets/HXCrusherFixtures.h"
#include "items/gadgets/HXCrushersDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXGrandPiano, HXSimpleObject);

namespace {
// The walls' fixtures carry the top edge's record: the piano passes them as it passes the top of the world.
EdgeFixtureData* wallEdgeData() {
    // Both walls share this one record, and the pre-solve handler recognises them by its name. It
    // is static because the fixtures keep only a pointer to it, so it has to outlive every wall.
    static EdgeFixtureData wall{kGameObjectDataTypeGround, "topEdge", 0, kEdgeSideTop};
    return &wall;
}
constexpr float kPianoDeg = 180.0f / b2_pi;
}  // namespace

HXGrandPiano::~HXGrandPiano() {
    pianoBreakPartsArray_.clear();
    pianoParticleEmmiters_.clear();
    for (PhysicParticle& p : parts_) PhysicParticleDisposeNodes(&p);
    destroyWalls();
}

bool HXGrandPiano::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    HXPublishCrushersSection();
    infoDictionary_ = Dictionary::create(dict->map());
    if (objBody_) {
        objBody_->SetLinearVelocity(b2Vec2(0, kFallSpeed));
        objBody_->SetAwake(true);
        objBody_->SetGravityScale(kGravityScale);
    }
    firstContactWithGrumboAppeared_ = false;
    // The walls are placed around the trunk's x at this moment and do not follow the doll
    // afterwards.
    createWallAtPosition(kWallOffset);
    createWallAtPosition(-kWallOffset);
    return true;
}

// Without a doll body or a world no wall is made and the piano falls unguided. The box is 2 m wide
// and its centre is lifted by 10, so it spans y 0 to 20. With the trunk at x = 12 and offset 5,
// the wall covers x 16 to 18, which leaves 4 m free on that side.
void HXGrandPiano::createWallAtPosition(float offset) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    if (!g || !g->body() || !world) return;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(g->body()->GetPosition().x + offset, 0);
    b2Body* wall = world->createBody(def);
    if (!wall) return;
    HXSetBodyData(wall, new GameObjectData(kGameObjectDataTypeGround));
    b2PolygonShape box;
    box.SetAsBox(1, 10, b2Vec2(0, 10), 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 10;
    fd.friction = 0.3f;
    fd.restitution = 0.1f;
    fd.filter.categoryBits = 1;
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    b2SetUserData(fd, wallEdgeData());
    world->createFixture(wall, fd);
    walls_.push_back(wall);
}

void HXGrandPiano::destroyWalls() {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    for (b2Body* wall : walls_) {
        // The world may already have destroyed a wall by the time the destructor gets here, so a
        // dead pointer is skipped. Clearing the list afterwards makes a second call harmless, as
        // when the destructor follows a crash.
        if (!isLiveBody(wall)) continue;
        HXDeleteBodyData(wall);
        if (world) world->destroyBody(wall);
    }
    walls_.clear();
}

void HXGrandPiano::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    const EdgeFixtureData* edge = HXEdgeData(getContactInfo(contact).other);
    // Box2D re-enables a contact on each step, so this has to be repeated for as long as the two
    // overlap. Begin-contact events still arrive for disabled contacts.
    if (edge && std::string_view(edge->name) == "topEdge") contact->SetEnabled(false);
}

void HXGrandPiano::handleBeginContact(b2Contact* contact) {
    if (firstContactWithGrumboAppeared_) return;
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = HXBodyData(other);
    if (!data || data->type != kGameObjectDataTypeCharacterPart) return;
    // Several fixtures can touch in one step, so the flag is set at once to keep the bruises and
    // the crash from being scheduled twice.
    firstContactWithGrumboAppeared_ = true;
    if (data->userInfo)
        for (int i = 0; i < 4; ++i) HXBruise::placeSpotOnGrumboPartGrumboDamage(data, NewGrumbo::mainCharacter(), kBruiseDamage);
    // Box2D locks the world during contact callbacks, when bodies can be neither created nor
    // destroyed. The zero delay moves the crash out of the callback.
    runSelectorAfterDelay(this, callfunc_selector(HXGrandPiano::crashPiano), 0);
}

void HXGrandPiano::update(float dt) {
    if (!smashed_) HXSimpleObject::update(dt);
}

void HXGrandPiano::crashPiano() {
    if (smashed_) return;
    // Callbacks and node removal below may drop the last outside reference, so this one keeps the
    // object alive to the end of the method.
    Ptr<HXGrandPiano> keep(this);
    smashed_ = true;
    if (delegate_) delegate_->grumboSmashedByPiano(this);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kBreakSound);
    // Position and angle are copied now because the breakable parts are built after the body has
    // been destroyed.
    const b2Vec2 p = objBody_ ? objBody_->GetPosition() : b2Vec2(0, 0);
    const float a = objBody_ ? objBody_->GetAngle() : 0;
    startParticlesWithRotation(a);
    emitParticlesWithDictionary(infoDictionary_.get());
    destroyObjBody();
    if (sprite_) removeNode(sprite_.get());
    destroyWalls();
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->applyDamageFromElementCategory(kSmashDamage, damageCategory());
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kSmashPay, 0);
    breakPianoToPartsUsingDictionaryAtPositionAngle(infoDictionary_.get(), p, a);
}

void HXGrandPiano::startParticlesWithRotation(float a) {
    const Array* entries = infoDictionary_ ? infoDictionary_->arrayForKey("pianoPartSprites") : nullptr;
    if (!entries) return;
    const b2Vec2 p = objBody_ ? objBody_->GetPosition() : b2Vec2(0, 0);
    const b2Rot rot(a);
    unsigned k = 0;
    for (const Value& v : *entries) {
        if (k >= kDebris) break;
        const Dictionary* e = v.dictionary();
        // The slot is taken before the entry is checked, so an entry that is not a dictionary
        // still uses up one of the seven.
        PhysicParticle& rec = parts_[k++];
        if (!e) continue;
        HXBatchNodeCache* batch = HXBatchNodeCache::sharedBatchNodeCache();
        Ptr<QKSprite> s = batch ? batch->createSpriteWithFrameZ(e->stringValueForKeyDefaultValue("frameName", ""), -1) : nullptr;
        const Point emit = e->cgPointValueForKeyDefaultValue("EmitPoint", Point(0, 0));
        // The emit point is in metres in the piano's own axes and turns with it: at a quarter
        // turn, (1, 0) lands 1 m above the body's position. The emission velocity below is not
        // turned.
        const b2Vec2 at = p + b2Mul(rot, b2Vec2(emit.x, emit.y));
        const Point v0 = e->cgPointValueForKeyDefaultValue("EmissionVelocity", Point(0, 0));
        rec.position = Point(at.x * HXPTMRatio, at.y * HXPTMRatio);
        rec.dir = Point((v0.x + 0.5f * Random::minusOneToOne()) * HXPTMRatio, (v0.y + 0.5f * Random::minusOneToOne()) * HXPTMRatio);
        // With the random term between -1 and 1 this gives 0 to 0.6 radians, or about 0 to 34
        // degrees, so the debris never spins backwards.
        rec.rotationSpeed = (0.3f * Random::minusOneToOne() + 0.3f) * kPianoDeg;
        rec.lifeTime = 1.0f;
        rec.fadeTime = 1.5f;
        if (s) {
            s->setAnchorPoint(Point(0.5f, 0.5f));
            s->setRotation(a * kPianoDeg);
            s->setPosition(rec.position);
            rec.sprite = s.get();
        }
    }
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrandPiano::preStep), 0.01f);
}

unsigned HXGrandPiano::debrisWithPicture() const {
    unsigned n = 0;
    for (const PhysicParticle& p : parts_) n += p.sprite.get() ? 1 : 0;
    return n;
}

void HXGrandPiano::preStep(float dt) {
    for (PhysicParticle& p : parts_) PhysicParticleUpdate(&p, dt);
}

// The list holds names, and each name is looked up as a key in the same dictionary; names without
// a definition are skipped. The components are stored even when there is no body to emit from.
void HXGrandPiano::emitParticlesWithDictionary(const Dictionary* dict) {
    pianoParticleEmmiters_.clear();
    const Array* names = dict ? dict->arrayForKey("pianoEmmitersMain") : nullptr;
    if (!names) return;
    for (const Value& n : *names) {
        if (!n.isString()) continue;
        const Value& def = dict->objectForKey(n.str());
        if (def.isNull()) continue;
        Ptr<HXEmissionComponent> c = HXEmissionComponent::componentWithDictionary(def);
        if (!c) continue;
        c->setObjectDefinitionName(objectDefinitionName());
        if (objBody_) c->emitObjectsWithTransformVelocityBeforeContact(objBody_->GetTransform(), b2Vec2(0, 0));
        pianoParticleEmmiters_.push_back(c);
    }
}

void HXGrandPiano::breakPianoToPartsUsingDictionaryAtPositionAngle(const Dictionary* dict, const b2Vec2& p, float a) {
    pianoBreakPartsArray_.clear();
    const Array* defs = dict ? dict->arrayForKey("pianoBreakParts") : nullptr;
    if (!defs) return;
    for (const Value& v : *defs) {
        const Dictionary* d = v.dictionary();
        if (!d) continue;
        const Point off = d->cgPointValueForKeyDefaultValue("offsetPosition", Point(0, 0));
        const Point vel = d->cgPointValueForKeyDefaultValue("pianoPartLinearVelocity", Point(0, 0));
        auto part = make<HXGrandPianoBreakablePart>();
        // A part that fails to initialise is dropped and the others are still made. The definition
        // name is set only after success, since the part hands it on to emitters and a lid that
        // initialisation creates.
        if (!part->initWithDictionaryPositionVelocityAngleAngularVelocity(d, p + b2Vec2(off.x, off.y), b2Vec2(vel.x, vel.y), a,
                                                                           d->floatValueForKeyDefaultValue("pianoPartAngularVelocity", 0)))
            continue;
        part->setObjectDefinitionName(objectDefinitionName());
        pianoBreakPartsArray_.push_back(part);
    }
}

void HXGrandPiano::objectWillRemoveFromCache() {
    // Cancels a pending crash as well as the debris stepping, so neither runs on an object that
    // has left the cache.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    pianoBreakPartsArray_.clear();
    HXSimpleObject::objectWillRemoveFromCache();
}
