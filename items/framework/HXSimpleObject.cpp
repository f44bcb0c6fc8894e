/*
 * Builds a game item from a dictionary (sprite, body, fixtures, particles, sounds, tails) and then
 * runs its hits, dragging, clinging and removal. The contact callbacks run inside the physics step
 * and mostly record flags, points and speeds; update turns these into sounds, emissions, crashes
 * and welds. Damage and money of a character hit are settled in the callback itself. Joints are
 * held by raw pointers, so destroyJoint looks a joint up in the world before it destroys it. Both
 * crash and disappear end in remove, which posts the notification that asks for the object's
 * removal.
 */
#include "items/framework/HXSimpleObject.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "core/HXGameLayer.h"
#include "damage/HXBruise.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSimpleObject, HXGameObject);

namespace {
// A missing dictionary gives the whole default, a missing coordinate only its own half of it: an
// entry with just x = 2 and a default of (0, 0) gives (2, 0).
b2Vec2 pointOrDefault(const Dictionary* d, std::string_view key, b2Vec2 def) {
    const Dictionary* p = d ? d->dictionaryForKey(key) : nullptr;
    if (!p) return def;
    return b2Vec2(p->floatValueForKeyDefaultValue("x", def.x), p->floatValueForKeyDefaultValue("y", def.y));
}

// A proxy is the address of a body pointer, so it follows that pointer when it changes. The result
// is null both without a proxy and while the pointer behind it is still null.
b2Body* bodyOf(b2Body** proxy) { return proxy ? *proxy : nullptr; }
}  // namespace

HXSimpleObject::HXSimpleObject() = default;

// Accepts a single string or an array under the key. Array entries that are not strings are
// skipped, and any other value gives an empty list. The dictionary itself must not be null.
std::vector<std::string> HXSimpleObject::namesForKey(const Dictionary* d, std::string_view key) {
    std::vector<std::string> out;
    const Value& v = d->objectForKey(key);
    if (v.isString()) {
        out.push_back(v.str());
    } else if (const Array* a = d->arrayForKey(key)) {
        for (const Value& e : *a)
            if (e.isString()) out.push_back(e.str());
    }
    return out;
}

HXSimpleObject::~HXSimpleObject() {
    // The joints go first, because destroyJoint reaches the world through objBody_ and does
    // nothing without a live body.
    deattach();
    if (clingJoint_) {
        b2Joint* weld = clingJoint_;
        clingJoint_ = nullptr;
        destroyJoint(weld);
    }
    for (auto& s : particleBreakSystems_)
        if (s) s->removeInactiveSystem();
    for (auto& [key, s] : particleExplosionSystems_)
        if (s) s->removeInactiveSystem();
    particleBreakSystems_.clear();
    particleExplosionSystems_.clear();
    if (physicsLocked_)
        if (HXPhysicsWorld* world = lockedWorld_.get()) world->unlockContinuousPhysics();
    if (sprite_) sprite_->removeFromParentWithCleanup();
}

// ---- construction ----------------------------------------------------------------------

bool HXSimpleObject::init() {
    if (!HXGameObject::init()) return false;
    setIsObjectTakeable(false);
    // These defaults count for an object set up through init alone. The dictionary initialiser
    // writes over most of them, and there a missing TouchRadius gives 0, not 4; clingStrength_
    // keeps its 1000.
    usingAnchor_ = true;
    touchRadius_ = 4.0f;
    shouldRemoveOnOverload_ = true;
    shouldRemoveOnSwitchItem_ = true;
    // objBody_ is still null here. Storing its address lets all three proxies pick up the body
    // once it is made. They are separate so that the dragged, the clinging and the whooshing body
    // can differ, a case swingSound tests for.
    touchProxy_ = clingProxy_ = whooshProxy_ = &objBody_;
    clingStrength_ = 1000.0f;
    return true;
}

// Returns false without a definition, without a world, or when a required body could not be made.
// The order of the steps matters: the sprite comes before the body, since the box takes its size
// from the sprite and the body's data keeps the sprite pointer, and the body comes before the
// emitters and tails that are tied to it.
bool HXSimpleObject::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!init()) return false;
    if (!d) {
        QKLogLine("HXSimpleObject: no definition");
        return false;
    }
    if (!HXWorld) {
        QKLogLine("HXSimpleObject: no physics world for " + d->stringValueForKeyDefaultValue("itemID", "?"));
        return false;
    }
    // 1. the item.
    itemID_ = d->stringValueForKeyDefaultValue("itemID", "");
    // 2. the sprite.
    const int z = d->intValueForKeyDefaultValue("spriteZOrder", 0);
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    const std::vector<std::string> frames = namesForKey(d, "SpriteFrameName");
    if (!frames.empty()) {
        // Three names ask for an index from 0 to 2; a single name needs no draw. The index is kept
        // next to the name in spriteIndex_.
        spriteIndex_ = frames.size() > 1 ? static_cast<unsigned>(Random::range(0, static_cast<int>(frames.size()) - 1)) : 0;
        spriteFrameName_ = frames[spriteIndex_];
        if (batches) sprite_ = batches->createSpriteWithFrameZ(spriteFrameName_, z);
        else if (QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName_))
            sprite_ = QKSprite::spriteWithSpriteFrameName(spriteFrameName_);
        if (!sprite_) QKLogLine("HXSimpleObject: no sprite for frame " + spriteFrameName_);
    } else if (d->has("BatchNodeFrameName") && batches) {
        const std::string batchFrame = d->stringValueForKeyDefaultValue("BatchNodeFrameName", "");
        // An empty sprite on the batch of that frame's texture; subclasses give it frames.
        sprite_ = batches->createSpriteWithFrameZ(batchFrame, z);
        if (sprite_) sprite_->setTextureRect(Rect(0, 0, 0, 0));
    }
    // 3. mirror, scale, place.
    if (sprite_) {
        if (d->boolValueForKeyDefaultValue("FlipX", false)) sprite_->setFlipRelativeX(true);
        if (d->boolValueForKeyDefaultValue("FlipY", false)) sprite_->setFlipRelativeY(true);
        sprite_->setScale(d->floatValueForKeyDefaultValue("Scale", 1.0f));
        addNode(sprite_.get());
        // There is no body yet to place the sprite, so its position is set here, with metres
        // turned into node units by HXPTMRatio.
        sprite_->setPosition(Point(position.x * HXPTMRatio, position.y * HXPTMRatio));
    }
    // 4. continuous physics.
    needDisableBulletPhysic_ = d->boolValueForKeyDefaultValue("NeedDisableBulletPhysic", false);
    if (needDisableBulletPhysic_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
            world->lockContinuousPhysics();
            lockedWorld_ = world;
            // Set only when a lock was really taken. The destructor unlocks on this flag, so lock
            // and unlock stay paired even if a later step of the set-up fails.
            physicsLocked_ = true;
        }
    // 5. dragging.
    isBullet_ = d->boolValueForKeyDefaultValue("IsBullet", false);
    setIsObjectTakeable(d->boolValueForKeyDefaultValue("IsDragable", false));
    usingAnchor_ = d->boolValueForKeyDefaultValue("UsesAnchor", true);
    touchRadius_ = d->floatValueForKeyDefaultValue("TouchRadius", 0);
    touchAnchor_ = pointOrDefault(d, "TouchAnchor", b2Vec2(0, 0));
    // 6. hits.
    autoremoveOnCollision_ = d->boolValueForKeyDefaultValue("AutoremoveOnCollision", false);
    autoOrientHitGrumboSystem_ = d->boolValueForKeyDefaultValue("AutoOrientHitGrumboSystem", true);
    playOtherObjectCollisionSound_ = d->boolValueForKeyDefaultValue("playOtherObjectCollisionSound", true);
    breakVelocity_ = d->floatValueForKeyDefaultValue("BreakVelocity", 0);
    fadeOutDuration_ = d->floatValueForKeyDefaultValue("FadeDuration", 1.0f);
    // Only a number starts the timer. A missing key means no time limit, whereas a value of 0 asks
    // for the disappearance after a delay of 0.
    if (d->objectForKey("AutoremoveInterval").isNumber())
        disappearAfterTimeInterval(d->floatValueForKeyDefaultValue("AutoremoveInterval", 0));
    // 7. emission components (an empty definition gives none).
    if (d->has("EmittedObjects"))
        emittedObjectsComponent_ = HXEmissionComponent::componentWithDictionary(d->objectForKey("EmittedObjects"));
    if (d->has("EmittedBreakObjects"))
        emittedBreakObjectsComponent_ = HXEmissionComponent::componentWithDictionary(d->objectForKey("EmittedBreakObjects"));
    // 8. particles of the crash and of the hits.
    for (const std::string& file : namesForKey(d, "ParticleBreakSystem"))
        if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file)) {
            // Stopped at once and kept, so that it stays quiet until a crash restarts it at the
            // body through restartSystemsAtBody.
            s->stopSystem();
            particleBreakSystems_.push_back(s);
        }
    // Only the file names are kept here; resetObjectHitSystems fetches a system for each of them
    // when a hit is handled.
    for (const std::string& file : namesForKey(d, "ObjectHitEmitter")) objectHitSystems_.insert(file);
    // 9. the body.
    createPhysicsWithDictionaryPosition(d, position);
    // 10. particle systems bound to the body.
    if (const Array* emitters = d->arrayForKey("ParticleEmitter")) {
        for (const Value& v : *emitters) {
            const Dictionary* e = v.dictionary();
            if (!e) continue;
            const std::string file = e->stringValueForKeyDefaultValue("ParticleSystemName", "");
            if (file.empty()) continue;
            Ptr<QKParticleSystem> s = e->has("ZOrder")
                                          ? HXParticleSystemsCache::systemWithFileZOrder(file, e->intValueForKeyDefaultValue("ZOrder", 0))
                                          : HXParticleSystemsCache::systemWithFile(file);
            if (!s) continue;
            // The file name serves as the key when UniqueKey is missing. Of two emitters with the
            // same key only the later one stays in the map, so two emitters of one file need keys
            // of their own.
            particleExplosionSystems_[e->stringValueForKeyDefaultValue("UniqueKey", file)] = s;
            // An entry with RelativePos ties the system to that point of the body, with a relative
            // angle if one is given. Without any PositionParticleEmitter entry the system is bound
            // to the body as a whole.
            if (const Dictionary* pos = e->dictionaryForKey("PositionParticleEmitter")) {
                if (pos->has("RelativePos")) {
                    const b2Vec2 rel = pointOrDefault(pos, "RelativePos", b2Vec2(0, 0));
                    if (pos->has("RelativeAngle"))
                        s->bindToBodyRelativePositionRelativeAngle(objBody_, rel, pos->floatValueForKeyDefaultValue("RelativeAngle", 0));
                    else
                        s->bindToBodyRelativePosition(objBody_, rel);
                }
            } else if (objBody_) {
                s->bindToBody(objBody_);
            }
            if (e->boolValueForKeyDefaultValue("isActive", true)) s->resetSystem();
            else s->stopSystem();
        }
    }
    // 11. damage and money.
    damage_ = d->floatValueForKeyDefaultValue("Damage", 0);
    damageCategory_ = d->stringValueForKeyDefaultValue("DamageCategory", "");
    money_ = d->floatValueForKeyDefaultValue("Money", 0);
    leavesBruises_ = d->boolValueForKeyDefaultValue("LeavesBruises", false);
    leavesBlots_ = d->boolValueForKeyDefaultValue("LeavesBlots", false);
    blotColor_ = d->qkColor3BValueForKeyDefaultValue("BlotColor", qkColor3B{255, 255, 255});
    leavesWounds_ = d->boolValueForKeyDefaultValue("LeavesWounds", false);
    shouldRemoveOnOverload_ = d->boolValueForKeyDefaultValue("ShouldRemoveOnOverload", true);
    shouldRemoveOnSwitchItem_ = d->boolValueForKeyDefaultValue("ShouldRemoveOnSwitchItem", true);
    // 12. sounds.
    hitGrumboSound_ = d->stringValueForKeyDefaultValue("HitGrumboSound", "");
    hitGroundSound_ = d->stringValueForKeyDefaultValue("HitGroundSound", "");
    crashSound_ = d->stringValueForKeyDefaultValue("CrashSound", "");
    if (const Dictionary* w = d->dictionaryForKey("WhooshEffect")) {
        whooshSoundName_ = w->stringValueForKeyDefaultValue("SoundName", "");
        minWhooshVelocity_ = w->floatValueForKeyDefaultValue("MinVelocity", 5);
        maxWhooshVelocity_ = w->floatValueForKeyDefaultValue("MaxVelocity", 35);
    }
    // 13. the rest.
    statisticsKey_ = d->stringValueForKeyDefaultValue("StatisticsKey", "");
    collideConnected_ = d->boolValueForKeyDefaultValue("CollideConnected", false);
    // 14. tails: a list, or one entry.
    if (const Array* tails = d->arrayForKey("Tails")) {
        createTailsWithArray(tails);
    } else if (d->dictionaryForKey("Tails")) {
        Ptr<Array> one = Array::create({d->objectForKey("Tails")});
        createTailsWithArray(one.get());
    }
    // Where needsBody is false, an object may pass without a body. Otherwise a failed body ends
    // the set-up here, before the _Create message is posted.
    if (!objBody_ && needsBody()) return false;
    HXPostItemMissionMessage(itemID_, "_Create");
    return true;
}

// Adds angle and motion to an object that is already built. A body is needed here even where
// needsBody is false.
bool HXSimpleObject::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict,
                                                                           const b2Vec2& position,
                                                                           const b2Vec2& velocity, float angle,
                                                                           float angularVelocity) {
    if (!initWithDictionaryPosition(dict, position)) return false;
    b2Body* body = objBody_;
    if (!body) return false;
    const bool isStatic = body->GetType() == b2_staticBody;
    if (!isStatic) body->SetLinearVelocity(velocity);
    // Only the angle changes, as the present position is handed back. Box2D does not allow
    // SetTransform while the world is stepping, so this initialiser belongs outside the contact
    // callbacks.
    body->SetTransform(body->GetPosition(), angle);
    if (!isStatic) body->SetAngularVelocity(angularVelocity);
    return true;
}

// Makes a dynamic body at angle 0 and attaches its game data before the fixtures. The data names
// this object as the handler; contact code finds the owner of a body that way, as the pre-solve
// method below does for the character.
void HXSimpleObject::createPhysicsWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    const Dictionary* physical = d->dictionaryForKey("PhysicalBody");
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    bd.angle = 0;
    bd.linearDamping = physical ? physical->floatValueForKeyDefaultValue("LinearDamping", 0) : 0;
    bd.angularDamping = physical ? physical->floatValueForKeyDefaultValue("AngularDamping", 0) : 0;
    bd.awake = true;
    bd.enabled = true;
    // IsBullet is not applied here. The body becomes a bullet only while it is dragged:
    // attachToPoint turns this on and deattach turns it off.
    bd.bullet = false;
    bd.fixedRotation = false;
    bd.gravityScale = 1;
    bd.allowSleep = false;
    // The wrapper is asked first, here as for fixtures and joints further down; plain Box2D calls
    // are the fallback when no HXPhysicsWorld owns the world.
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    b2Body* body = world ? world->createBody(bd) : HXWorld->CreateBody(&bd);
    if (!body) {
        QKLogLine("HXSimpleObject: the body of " + itemID_ + " could not be made during the step");
        return;
    }
    objBody_ = body;
    auto* data = new GameObjectData(kGameObjectDataTypeObject);
    data->setHandler(this);
    data->sprite = sprite_.get();
    HXSetBodyData(body, data);
    createFixtureWithDictionary(d);
}

void HXSimpleObject::createFixtureWithDictionary(const Dictionary* dict) {
    createFixtureWithDictionaryShiftSpriteData(dict, b2Vec2(0, 0), sprite_.get(), nullptr);
}

// Picks the shape in a fixed order: a named shape from the cache, no fixture at all for
// SensorShape, a circle, and otherwise a box as large as the scaled sprite. A named shape
// therefore wins even when SensorShape is set. The shift offsets named shapes, circles and boxes
// alike.
void HXSimpleObject::createFixtureWithDictionaryShiftSpriteData(const Dictionary* d, const b2Vec2& shift,
                                                                QKSprite* sprite, void* data) {
    if (!objBody_ || !d) return;
    const float scale = d->floatValueForKeyDefaultValue("Scale", 1.0f);
    if (d->has("ShapeName")) {
        const std::string shape = d->stringValueForKeyDefaultValue("ShapeName", "");
        // Mirroring is a negative scale: Scale 2 with FlipX gives (-2, 2).
        const b2Vec2 scaleVector(scale * (d->boolValueForKeyDefaultValue("FlipX", false) ? -1.0f : 1.0f),
                                 scale * (d->boolValueForKeyDefaultValue("FlipY", false) ? -1.0f : 1.0f));
        TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
        if (!shapes->shapeNamed(shape)) {
            // An unknown shape adds no fixture; the sprite keeps its centre.
            QKLogLine("HXSimpleObject: unknown shape " + shape + " for " + itemID_);
            return;
        }
        shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(objBody_, shape, scaleVector,
                                                                                          shift, data);
        // The sprite takes over the anchor of the shape so that picture and outline meet at the
        // body's origin.
        if (sprite) sprite->setAnchorPoint(shapes->anchorPointForShape(shape));
        return;
    }
    if (d->boolValueForKeyDefaultValue("SensorShape", false)) return;
    const float one = 1.0f / HXPTMRatio;
    float w = one, h = one;
    if (sprite) {
        const Rect r = sprite->textureRect();
        w = r.size.width * sprite->scaleX() / HXPTMRatio;
        h = r.size.height * sprite->scaleY() / HXPTMRatio;
        // A sprite with an empty texture rect, like the one made for BatchNodeFrameName, would
        // give a box without area, so a side of 0 becomes 1 / HXPTMRatio metres. A negative side
        // from a mirrored scale gets through this test and is made positive by fabs below.
        if (w == 0) w = one;
        if (h == 0) h = one;
    }
    b2FixtureDef fd = materialFixtureDef(d, data);
    // Both shapes are declared outside the branches because fd.shape only points to the chosen
    // one, which has to exist until the fixture is made at the end.
    b2PolygonShape box;
    b2CircleShape circle;
    if (d->boolValueForKeyDefaultValue("isCircleShape", false)) {
        circle.m_p = shift;
        // Without a number in CircleRadius the radius is half the mean of the two sides: a sprite
        // of 2 m by 4 m gives (2 + 4) / 4 = 1.5 m.
        circle.m_radius = d->objectForKey("CircleRadius").isNumber() ? d->floatValueForKeyDefaultValue("CircleRadius", 0)
                                                                     : (std::fabs(w) + std::fabs(h)) / 4;
        fd.shape = &circle;
    } else {
        // SetAsBox takes half sides, so a sprite 3 m wide passes 1.5.
        box.SetAsBox(std::fabs(w) / 2, std::fabs(h) / 2, shift, 0);
        fd.shape = &box;
    }
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld()))
        world->createFixture(objBody_, fd);
    else
        objBody_->CreateFixture(&fd);
}

// Gives the material of circles and boxes; named shapes do not pass through here. The shape
// pointer is left null for the caller to set. Without a PhysicalBody entry the density is 70, the
// friction 0.7 and the restitution 0.
b2FixtureDef HXSimpleObject::materialFixtureDef(const Dictionary* d, void* data) {
    const Dictionary* physical = d ? d->dictionaryForKey("PhysicalBody") : nullptr;
    b2FixtureDef fd;
    fd.density = physical ? physical->floatValueForKeyDefaultValue("Density", 70) : 70;
    fd.friction = physical ? physical->floatValueForKeyDefaultValue("Friction", 0.7f) : 0.7f;
    fd.restitution = physical ? physical->floatValueForKeyDefaultValue("Restitution", 0) : 0;
    fd.isSensor = false;
    fd.filter.categoryBits = 1;
    // With every mask bit set and group 0, this side accepts any category. Whether two fixtures
    // collide is then up to the other one, whose mask must contain bit 1.
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    b2SetUserData(fd, data);
    return fd;
}

// Hands the same object back, so it can be wrapped around a creation call. Null and objects of
// other classes pass through without a grade level.
Ptr<HXGameObject> HXSimpleObject::withGradeLevelOfDefinition(Ptr<HXGameObject> object, const std::string& name) {
    if (auto* simple = dynamic_cast<HXSimpleObject*>(object.get())) simple->setGradeLevel(HXGradeLevelForDefinitionName(name));
    return object;
}

void HXSimpleObject::setObjectDefinitionName(const std::string& name) {
    HXGameObject::setObjectDefinitionName(name);
    // The components are made in initWithDictionaryPosition, so a name set before that does not
    // reach them.
    if (emittedBreakObjectsComponent_) emittedBreakObjectsComponent_->setObjectDefinitionName(name);
    if (emittedObjectsComponent_) emittedObjectsComponent_->setObjectDefinitionName(name);
}

void HXSimpleObject::createTailsWithArrayWithBody(const Array* entries, b2Body* body) {
    if (!entries || !body) return;
    // Read from the sprite rather than from the dictionary, so the mirroring has to be set before
    // the tails are made.
    const bool flipX = sprite_ && sprite_->flipRelativeX();
    const bool flipY = sprite_ && sprite_->flipRelativeY();
    for (const Value& v : *entries) {
        Ptr<HXItemTail> tail = HXItemTail::tailWithEntryBody(v.dictionary(), body, flipX, flipY);
        if (!tail) continue;
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), 300);
        tail->startCalculatingTailFadindCoef(1.0f);
        tails().push_back(tail);
    }
}

// ---- registry ----------------------------------------------------------------------------

bool HXSimpleObject::shouldRemoveOnOverload(const std::string&) {
    // A draggable object is not given up while it is held, whatever its setting says.
    if (isObjectTakeable()) return shouldRemoveOnOverload_ && !isObjectTaken();
    return shouldRemoveOnOverload_;
}

void HXSimpleObject::objectWillRemoveFromCache() {
    for (const auto& node : nodes())
        if (node && !dynamic_cast<QKParticleSystem*>(node.get())) node->cleanup();
    // Delayed disappear, remove and crash calls are timed on this object; dropping them here keeps
    // one from firing after it has left the cache.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
}

// ---- leaving the world --------------------------------------------------------------------

void HXSimpleObject::remove() { postSuicideNotification(); }

// The tails go at once while the sprite fades, and remove follows when the fade time is over. With
// a duration of 0, or if the delayed call is not accepted, the object is removed immediately.
void HXSimpleObject::disappear() {
    for (auto& tail : tails())
        if (tail) tail->removeFromParentWithCleanup();
    tails().clear();
    if (fadeOutDuration_ > 0) {
        if (sprite_) sprite_->runAction(QKTintAmbientTo::actionWithDurationOpacity(fadeOutDuration_, 0).get());
        if (runSelectorAfterDelay(this, callfunc_selector(HXSimpleObject::remove), fadeOutDuration_)) return;
    }
    remove();
}

void HXSimpleObject::disappearAfterTimeInterval(float seconds) {
    // The first request wins: after a call with 5 s, a call with 2 s changes nothing while the
    // first is pending.
    if (isSelectorRun(this, callfunc_selector(HXSimpleObject::disappear))) return;
    runSelectorAfterDelay(this, callfunc_selector(HXSimpleObject::disappear), seconds);
}

// ---- contacts ------------------------------------------------------------------------------

void HXSimpleObject::handleBeginContact(b2Contact* contact) {
    if (!contact || !contact->IsEnabled()) return;
    // Box2D reports the begin of a contact before it solves it, so this is the speed of the impact
    // and not of the bounce. The emission components get it for the objects they throw out.
    if (b2Body* own = getCollidingBody(contact)) velocityBeforeContact_ = own->GetLinearVelocity();
}

// Sorts the contact by its other body: ground, character part or anything else. Box2D calls this
// again in every step while an awake contact lasts, so hits have to pass a speed threshold. The
// world is locked during the call, which is why a weld is only requested here and made in update.
void HXSimpleObject::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact || !contact->IsEnabled()) return;
    b2Fixture* otherFixture = getCollidedFixture(contact);
    b2Body* own = getCollidingBody(contact);
    if (!otherFixture || !own) return;
    b2Body* other = otherFixture->GetBody();
    const GameObjectData* otherData = HXBodyData(other);
    if (!otherData) return;  // a body without game data is nobody's: no hit, no cling
    b2Vec2 q(0, 0);
    const float v = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &q);
    // A speed of 0 is not stored, so a resting contact cannot wipe out the impact speed that
    // crashIfHitHardEnough reads in update.
    if (v != 0) contactVelocity_ = v;

    if (otherData->type == kGameObjectDataTypeGround) {
        groundHitPos_ = q;
        const float g = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &groundHitPos_);
        if (g > kGroundHitVelocity) {
            groundHitStrength_ = g;
            groundWasHit_ = true;
            hitGround(otherFixture->GetUserData().pointer ? reinterpret_cast<void*>(otherFixture->GetUserData().pointer)
                                                          : nullptr);
            // Clinging to the ground needs its own switch and a hit above the threshold, in
            // addition to the consent of shouldClingTo.
            if (clingToGroundEnable_)
                checkForClingMyBodyMyContactPointOtherBodyOtherContactPoint(own, groundHitPos_, other,
                                                                           other->GetLocalPoint(groundHitPos_));
        }
        return;
    }
    if (otherData->type == kGameObjectDataTypeCharacterPart) {
        grumboHitPos_ = q;
        if (v > kGrumboHitVelocity) {
            grumboHitStrength_ = v;
            // One hit counts per cooldown. hitGrumbo_ stays set until update has run down
            // grumboHitTime_, so further contacts in that time neither pay nor hurt again,
            // although the strength above still takes the newer speed.
            if (!hitGrumbo_) {
                grumboWasHit_ = true;
                needToEmit_ = true;
                hitGrumbo_ = true;
                grumboHitTime_ = kGrumboHitCooldown;
                NewGrumbo* grumbo = dynamic_cast<NewGrumbo*>(otherData->handler);
                // When the handler of the part is not the character, the character is looked up by
                // the part's body.
                if (!grumbo) grumbo = NewGrumbo::grumboForPart(other);
                hitGrumbo(grumbo);  // money even when the part names no character
                hitGrumboWithFixture(other, getCollidingFixture(contact));
            }
            // Lies outside the cooldown, so a repeated contact can still leave a blot. The speed
            // has to reach breakVelocity_ as well, which is 0 unless the definition sets it.
            if (leavesBlots_ && v >= breakVelocity_)
                HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(otherData, dynamic_cast<NewGrumbo*>(otherData->handler),
                                                                     false, blotColor_);
        }
        // Recorded at any speed, and the cling test below runs at any speed too, so even a soft
        // touch can ask for a weld. update clears the pointer again at its end.
        collidedBody_ = other;
        b2Vec2 dir = other->GetLocalPoint(q);
        const float len = dir.Length();
        if (len >= b2_epsilon) dir *= 1.0f / len;
        float radius = 0;
        if (const b2Fixture* f = other->GetFixtureList()) radius = f->GetShape()->m_radius;
        // Moves the contact point to 0.3 m under the radius of the part's first fixture, in the
        // same direction from the part's origin, but not closer than 0.1 m. A radius of 0.8 gives
        // 0.5; a radius of 0.35 gives 0.1 instead of 0.05. A polygon has only Box2D's thin skin as
        // its radius and so ends at 0.1.
        collidedBodyLocalContactPoint_ = std::max(0.1f, radius - 0.3f) * dir;
        checkForClingMyBodyMyContactPointOtherBodyOtherContactPoint(own, q, other, collidedBodyLocalContactPoint_);
        return;
    }
    if (v > kObjectHitVelocity) {
        hitStrength_ = v;
        contactHitPos_ = q;
        objectWasHit_ = true;
    }
}

// Pays for the hit and applies the damage. The place of the payment is the character's body,
// failing that the item's own, failing that the origin. Without a character the payment is made
// with a damage of 0 and nobody is hurt. _Kill is posted only when applying the damage returns
// true.
void HXSimpleObject::hitGrumbo(NewGrumbo* grumbo) {
    const b2Vec2 at = grumbo && grumbo->body() ? grumbo->body()->GetPosition() : objBody_ ? objBody_->GetPosition() : b2Vec2_zero;
    HXPostItemMissionMessageWithValue(itemID_, "_HitGrumbo", 1);
    HXPayForHit(money_, gradeLevel_, grumbo ? damage_ : 0, at, HXItemMessageName(itemID_, "_Money"));
    if (damage_ > 0 && grumbo && grumbo->applyDamageFromElementCategory(damage_, damageCategory_))
        HXPostItemMissionMessage(itemID_, "_Kill");
}

void HXSimpleObject::hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture) {
    // The speed of the hit is the own body's speed before the contact is solved.
    if (!part || !ownFixture || (!leavesBruises_ && !leavesWounds_)) return;
    const GameObjectData* data = HXBodyData(part);
    NewGrumbo* grumbo = data ? dynamic_cast<NewGrumbo*>(data->handler) : nullptr;
    if (!grumbo) return;
    const float speed = ownFixture->GetBody()->GetLinearVelocity().Length();
    if (leavesBruises_) HXBruise::placeSpotOnGrumboPartGrumboDamage(data, grumbo, speed);
    if (leavesWounds_) HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(data, grumbo, speed, false);
}

void HXSimpleObject::playHitSound(const std::string& name, float volume, const b2Vec2& at) {
    // Recorded before the player is looked up, so name and volume are kept even when there is no
    // audio.
    lastHitSound_ = name;
    lastHitSoundVolume_ = volume;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(name, kHitSoundDelay, volume, Point(at.x, at.y));
}

// The crash is scheduled with a delay of 0 instead of being called, because this runs in the
// middle of update, which still has welds and timers to handle. A missing BreakVelocity means a
// limit of 0, so any counted hit then breaks an item with AutoremoveOnCollision.
void HXSimpleObject::crashIfHitHardEnough() {
    if (autoremoveOnCollision_ && contactVelocity_ >= breakVelocity_)
        runSelectorAfterDelay(this, callfunc_selector(HXSimpleObject::crash), 0);
}

void HXSimpleObject::grumboWasHit() {
    HXPostItemMissionMessageWithValue(itemID_, "_GrumboHit", 1);
    // The volume rises in a straight line from 0 at the hit threshold to 1 at 50 m/s above it; 25
    // m/s above gives 0.5.
    if (!hitGrumboSound_.empty())
        playHitSound(hitGrumboSound_, std::clamp((grumboHitStrength_ - kGrumboHitVelocity) / 50.0f, 0.0f, 1.0f),
                     grumboHitPos_);
    // needToEmit_ is set by a counted hit and cleared after the emission, so one hit emits once.
    if (emittedObjectsComponent_ && needToEmit_ && objBody_ && isLiveBody(objBody_)) {
        emittedObjectsComponent_->emitObjectsWithTransformVelocityBeforeContact(objBody_->GetTransform(),
                                                                               velocityBeforeContact_);
        needToEmit_ = false;
    }
    if (!objectHitSystems_.empty()) resetObjectHitSystems();
    crashIfHitHardEnough();
}

void HXSimpleObject::groundWasHit() {
    // The volume follows a logarithm: a strength of 150 gives log(2), about 0.69, and full volume
    // is reached at about 258.
    if (!hitGroundSound_.empty())
        playHitSound(hitGroundSound_, std::min(1.0f, std::log(1.0f + groundHitStrength_ / 150.0f)), groundHitPos_);
    crashIfHitHardEnough();
}

void HXSimpleObject::otherObjectWasHit() {
    HXPostItemMissionMessageWithValue(itemID_, "_HitObject", 1);
    // Hits on other objects share the sound of the ground and its volume curve.
    if (playOtherObjectCollisionSound_ && !hitGroundSound_.empty())
        playHitSound(hitGroundSound_, std::min(1.0f, std::log(1.0f + hitStrength_ / 150.0f)), contactHitPos_);
    crashIfHitHardEnough();
}

void HXSimpleObject::crash() {
    // Fragments and particles take their place from the body, so without a live one nothing
    // crashes. For the same reason remove comes last.
    if (!objBody_ || !isLiveBody(objBody_)) return;
    // Holds a reference until the method ends, in case the removal lets go of the last other one.
    Ptr<HXSimpleObject> keep(this);
    if (emittedBreakObjectsComponent_)
        emittedBreakObjectsComponent_->emitObjectsWithTransformVelocityBeforeContact(objBody_->GetTransform(),
                                                                                    velocityBeforeContact_);
    if (!particleBreakSystems_.empty()) resetParticleBreakSystems();
    if (!crashSound_.empty())
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(crashSound_);
    remove();
}

void HXSimpleObject::resetParticleBreakSystems() { restartSystemsAtBody(particleBreakSystems_); }

// Sets the position once and does not bind the systems, so they stay where the body was at that
// moment.
void HXSimpleObject::restartSystemsAtBody(const std::vector<Ptr<QKParticleSystem>>& systems) {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    const b2Vec2 p = objBody_->GetPosition();
    for (const auto& s : systems) {
        if (!s) continue;
        s->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        s->resetSystem();
    }
}

void HXSimpleObject::resetObjectHitSystems() {
    // collidedBody_ is cleared at the end of update, so this works only within the update that
    // handles the hit.
    if (!collidedBody_ || !isLiveBody(collidedBody_)) return;
    // The stored point is local to the part, so the effect lands on the part even if it has moved
    // since the contact.
    const b2Vec2 at = collidedBody_->GetWorldPoint(collidedBodyLocalContactPoint_);
    for (const std::string& file : objectHitSystems_) {
        Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file);
        if (!s) continue;
        // No member keeps this system, so it has to take itself away when it has finished.
        s->setAutoRemoveOnFinish(true);
        s->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        if (autoOrientHitGrumboSystem_ && objBody_) {
            const b2Vec2 v = objBody_->GetLinearVelocityFromWorldPoint(at);
            // The angle changes its sign because node rotation runs the other way round: a
            // velocity of (0, 5) is 90 degrees for atan2 and becomes -90.
            s->setRotation(-std::atan2(v.y, v.x) * kAngleRadToDeg);
        }
        s->resetSystem();
    }
}

// ---- dragging ------------------------------------------------------------------------------

bool HXSimpleObject::queryTouchPoint(const b2Vec2& t) {
    if (!isObjectTakeable() || isObjectTaken() || mouseJoint_) return false;
    b2Body* body = bodyOf(touchProxy_);
    if (!body) return false;
    // A touch on the body itself counts without regard to the anchor. Beside it, only an anchored
    // item can be caught, within touchRadius_ of the anchor; a radius of 0 leaves just the body.
    if (b2BodyTestPoint(body, t)) return true;
    if (!usingAnchor_) return false;
    return (t - body->GetWorldPoint(touchAnchor_)).Length() < touchRadius_;
}

void HXSimpleObject::attachToPoint(const b2Vec2& t) {
    b2Body* body = bodyOf(touchProxy_);
    if (mouseJoint_ || !body || !HXGroundBody) return;
    b2MouseJointDef md;
    md.bodyA = HXGroundBody;
    md.bodyB = body;
    // Box2D takes the first target as the grip point on the body. Gripping at the anchor and
    // moving the target to the touch afterwards pulls the anchor towards the finger.
    md.target = usingAnchor_ ? body->GetWorldPoint(touchAnchor_) : t;
    // The limit grows with the mass, so light and heavy items follow the finger alike.
    md.maxForce = body->GetMass() * kMouseForcePerMass;
    md.collideConnected = collideConnected_;
    b2SetFrequencyAndDampingRatio(md, kMouseFrequency, kMouseDampingRatio);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld());
    b2Joint* j = world ? world->createJoint(md) : body->GetWorld()->CreateJoint(&md);
    mouseJoint_ = static_cast<b2MouseJoint*>(j);
    moveAttachPointTo(t);
    if (isBullet_) body->SetBullet(true);
    setIsObjectTaken(true);
}

void HXSimpleObject::moveAttachPointTo(const b2Vec2& t) {
    if (mouseJoint_) mouseJoint_->SetTarget(t);
}

// May be called with nothing held, as the destructor does; the joint part is then skipped. The
// member is cleared before the joint is destroyed, so it does not point to a dead joint at any
// time.
void HXSimpleObject::deattach() {
    if (mouseJoint_) {
        b2Joint* j = mouseJoint_;
        mouseJoint_ = nullptr;
        destroyJoint(j);
    }
    if (isBullet_)
        if (b2Body* body = bodyOf(touchProxy_); body && isLiveBody(body)) body->SetBullet(false);
    setIsObjectTaken(false);
}

void HXSimpleObject::resetMouseForce() {
    if (!mouseJoint_) return;
    // The joint keeps the limit it was given when the drag began, so a change of mass during the
    // drag needs this new calculation.
    mouseJoint_->SetMaxForce(mouseJoint_->GetBodyB()->GetMass() * kMouseForcePerMass);
}

void HXSimpleObject::destroyJoint(b2Joint* joint) {
    // A joint goes with either of its bodies; only a joint still in the world is destroyed.
    if (!joint || !objBody_ || !isLiveBody(objBody_)) return;
    b2World* world = objBody_->GetWorld();
    // Only addresses are compared, so a joint that Box2D has already freed together with one of
    // its bodies is not touched.
    for (b2Joint* j = world->GetJointList(); j; j = j->GetNext())
        if (j == joint) {
            if (HXPhysicsWorld* owner = HXPhysicsWorld::owning(world)) owner->destroyJoint(joint);
            else world->DestroyJoint(joint);
            return;
        }
}

// ---- clinging ------------------------------------------------------------------------------

void HXSimpleObject::checkForClingMyBodyMyContactPointOtherBodyOtherContactPoint(b2Body* mine, const b2Vec2& q,
                                                                                b2Body* other, const b2Vec2& l) {
    // Only the body behind clingProxy_ can cling, and only while there is no weld. The pose is
    // stored now, at the contact, because the weld is made later in update, when the bodies may
    // have moved. A later contact before that update replaces the request.
    if (!mine || mine != bodyOf(clingProxy_) || clingJoint_ || !shouldClingTo(other)) return;
    bodyToCling_ = other;
    // Own angle minus the other's, matching Box2D's reference angle of body B minus body A;
    // clingTo makes the own body B.
    clingRefAngle_ = mine->GetAngle() - other->GetAngle();
    clingMyBodyAnchor_ = mine->GetLocalPoint(q);
    clingOtherBodyAnchor_ = l;
    clingRequest_ = true;
}

void HXSimpleObject::clingTo(b2Body* body) {
    b2Body* mine = bodyOf(clingProxy_);
    // The other body may have been destroyed between the request and this call, so it is checked
    // before use.
    if (clingJoint_ || !body || !mine || !isLiveBody(body)) return;
    b2WeldJointDef wd;
    // The other body has to be A: decling reports GetBodyA as the body that was let go.
    wd.bodyA = body;
    wd.bodyB = mine;
    wd.localAnchorA = clingOtherBodyAnchor_;
    wd.localAnchorB = clingMyBodyAnchor_;
    wd.referenceAngle = clingRefAngle_;
    wd.collideConnected = false;
    b2SetFrequencyAndDampingRatio(wd, kClingFrequency, kClingDampingRatio);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(mine->GetWorld());
    b2Joint* j = world ? world->createJoint(wd) : mine->GetWorld()->CreateJoint(&wd);
    clingJoint_ = static_cast<b2WeldJoint*>(j);
    if (!clingJoint_) return;
    HXPostItemMissionMessageWithValue(itemID_, "_Cling", 1);
    objectDidClungTo(body);
}

// The weld gives way when its reaction force exceeds the strength times the mass of both bodies:
// 1000 with 2 kg and 3 kg holds up to 5000 N.
bool HXSimpleObject::clingOverloads(float dt) {
    if (!clingJoint_ || dt <= 0) return false;  // a step of 0 has no reaction to test
    const float force = clingJoint_->GetReactionForce(1.0f / dt).Length();
    return force > clingStrength_ * (clingJoint_->GetBodyA()->GetMass() + clingJoint_->GetBodyB()->GetMass());
}

void HXSimpleObject::decling() {
    if (!clingJoint_ || !bodyOf(clingProxy_)) return;
    b2Joint* weld = clingJoint_;
    // The hook runs while the joint still exists, since the body it is told about is read from the
    // joint.
    objectDidDeclungFrom(weld->GetBodyA());
    clingJoint_ = nullptr;
    destroyJoint(weld);
}

// ---- per frame ------------------------------------------------------------------------------

void HXSimpleObject::swingSound() {
    // Measures how fast the item swings around a pivot: the mouse target during a drag, or the
    // centre of the held body when it is taken without a joint. An item that is not held stays
    // silent.
    if (whooshSoundName_.empty()) return;
    b2Body* held = bodyOf(touchProxy_);
    b2Vec2 pivot;
    if (mouseJoint_) pivot = mouseJoint_->GetTarget();
    else if (isObjectTaken() && held) pivot = held->GetWorldCenter();
    else return;
    b2Body* w = bodyOf(whooshProxy_);
    if (!w) return;
    b2Vec2 s = w->GetWorldCenter();
    // The centre of the held body can lie on the pivot and then shows no swing, so a point 5 m
    // beside the pivot is measured instead.
    if (w == held) s = pivot + b2Vec2(5, 0);
    // Speed of the point s on the body: the motion of the centre plus the share of the spin. For a
    // separate whoosh body s is its centre and the spin adds nothing.
    const b2Vec2 speed = w->GetLinearVelocity() + b2Cross(w->GetAngularVelocity(), s - w->GetWorldCenter());
    b2Vec2 dir = s - pivot;
    const float dist = dir.Length();
    if (dist >= b2_epsilon) dir *= 1.0f / dist;
    const float across = b2Cross(dir, speed);
    // Only the speed across the line to the pivot counts: 20 m/s at a distance of 5 m is 4 rad/s.
    // Motion straight towards the pivot gives 0.
    const float omega = dist > 0 ? across / dist : 0;
    WhooshSound sound;
    if (!whooshSoundForAngularSpeed(omega, minWhooshVelocity_, maxWhooshVelocity_, sound)) return;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPitchAndPos(whooshSoundName_, sound.delay, sound.volume, sound.pitch,
                                                               Point(s.x, s.y));
}

// With the limits 5 and 35, h is 15 and the middle is 20. At 20 rad/s x is 0, so the volume is
// 0.5, the pitch 1 and the delay 2 * pi / 20, about 0.31 s. At 35 the volume is 1 and the pitch
// 1.3. Fractions are cut off first, so 5.9 counts as 5 and makes no sound. If the limits do not
// span a range, x is 1.
bool HXSimpleObject::whooshSoundForAngularSpeed(float omega, float minVelocity, float maxVelocity, WhooshSound& out) {
    const float m = std::trunc(std::fabs(omega));
    if (m <= minVelocity) return false;
    const float h = (maxVelocity - minVelocity) / 2;
    const float x = h > 0 ? std::clamp((m - (minVelocity + h)) / h, -1.0f, 1.0f) : 1.0f;
    out.delay = std::clamp(2.0f * b2_pi / m, 0.0f, 0.5f);
    out.volume = 0.5f + 0.5f * x;
    out.pitch = std::pow(1.3f, x);
    return true;
}

void HXSimpleObject::update(float dt) {
    Ptr<HXSimpleObject> keep(this);  // a hook may remove the object
    swingSound();
    if (clingOverloads(dt)) decling();
    // One kind of hit is answered per update: the character first, then the ground, then other
    // objects. A flag that was passed over stays set for a later update. Each flag is cleared
    // before its hook, so a hit recorded meanwhile is not lost.
    if (grumboWasHit_) {
        grumboWasHit_ = false;
        grumboWasHit();
    } else if (groundWasHit_) {
        groundWasHit_ = false;
        groundWasHit();
    } else if (objectWasHit_) {
        objectWasHit_ = false;
        otherObjectWasHit();
    }
    // Box2D makes no joints during its step, so the weld requested in the contact callback is made
    // here.
    if (clingRequest_) {
        clingRequest_ = false;
        clingTo(bodyToCling_);
    }
    // Runs down the cooldown that keeps a lasting contact from counting as a new hit in each step.
    if (hitGrumbo_) {
        grumboHitTime_ -= dt;
        if (grumboHitTime_ <= 0) hitGrumbo_ = false;
    }
    // The part may be destroyed before the next frame, so the pointer is not carried over; the
    // next contact sets it again.
    collidedBody_ = nullptr;
}
