/*
 * Flies a spinning body that update() speeds up on every call and pulls back toward the screen
 * centre whenever it is outside. Once its flight time is over it is removed, but only while off
 * screen. The contact handler runs inside the physics step, so it just switches contacts, places
 * wounds and counts trunk strikes in pendingTrunkHits_; the next update() turns that count into
 * damage, money and sound.
 */
#include "items/weapons/HXBoomerang.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXBruise.h"
#include "engine/QKDirector.h"
#include "items/framework/FixtureData.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXBoomerang, HXGameObject);

namespace {
// The boomerangs in flight: time, place, speed, spin and what they did.
void publishBoomerangsSection() {
    // The section is added once and walks the registry at each dump, so it holds no pointer to a
    // boomerang that may be gone. Without a registry the list is empty.
    static const bool published = [] {
        StateDump::addSection("boomerangs", [] {
            nlohmann::json list = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (!registry) return list;
            for (const auto& o : registry->gameObjects())
                if (auto* b = dynamic_cast<HXBoomerang*>(o.get())) {
                    nlohmann::json j{{"flyTime", b->flyTime()},
                                     {"flySound", b->flySoundPlaying()},
                                     {"trunkHits", b->trunkHits()},
                                     {"wounds", b->wounds()}};
                    if (b2Body* body = b->objBody()) {
                        j["position"] = {body->GetPosition().x, body->GetPosition().y};
                        j["velocity"] = {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
                        j["spin"] = body->GetAngularVelocity();
                    }
                    list.push_back(j);
                }
            return list;
        });
        return true;
    }();
    (void)published;
}
}  // namespace

HXBoomerang::HXBoomerang() = default;

HXBoomerang::~HXBoomerang() {
    // A loop started off screen would otherwise play on after the boomerang is gone.
    stopLoopedSound(kFlySound);
    // The body (and with it the fixtures that point at the record) goes first.
    destroyObjBody();
}

bool HXBoomerang::initWithPosition(const Point& q) {
    if (!HXGameObject::init()) return false;
    publishBoomerangsSection();
    HXPhysicsWorld* world = HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr;
    // Box2D cannot create a body while its world is stepping, so the init fails here before
    // anything has been built.
    if (!HXWorld || (world && world->changesMustWait())) {
        QKLogLine("HXBoomerang: no body now (no world, or inside its step)");
        return false;
    }
    // 1. The sprite.
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        sprite_ = batches->createSpriteWithFrameZ("Boomeranggame.png", 0);
    if (sprite_) {
        // The anchor is the middle of the right edge because the shape lies mostly to the left of
        // the body's origin, from x = 0.5 to x = -3.
        sprite_->setAnchorPoint(Point(1, 0.5f));
        sprite_->setFlipY(true);
        sprite_->setPosition(q);
        addNode(sprite_.get());
    } else {
        QKLogLine("HXBoomerang: no sprite for Boomeranggame.png");
    }
    // 2. The body: a spinning bullet.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(q.x / HXPTMRatio, q.y / HXPTMRatio);
    def.angle = 0;
    def.allowSleep = false;
    // Continuous collision keeps the ever faster body from passing through other moving bodies
    // between two steps.
    def.bullet = true;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = sprite_.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    // 3. Two triangles sharing one fixture record.
    fixtureData_ = std::make_unique<FixtureData>();
    // Both fixtures hold a raw pointer to this record, which the boomerang owns, so it must
    // outlive them.
    fixtureData_->type = kGameObjectDataTypeObject;
    fixtureData_->third = data;
    // The triangles share the edge from (0.5, 0) to (-0.2, 0) and reach out to (-3, 3) and (-3,
    // -3), forming a V. A Box2D polygon must be convex, so the V cannot be a single shape.
    const b2Vec2 arms[2][3] = {{{0.5f, 0}, {-3, 3}, {-0.2f, 0}}, {{0.5f, 0}, {-0.2f, 0}, {-3, -3}}};
    for (const auto& arm : arms) {
        b2PolygonShape shape;
        shape.Set(arm, 3);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 70;
        fd.friction = 10.7f;
        fd.restitution = 1.0f;
        fd.filter.categoryBits = 1;
        fd.filter.maskBits = 0xFFFF;
        fd.filter.groupIndex = 0;
        b2SetUserData(fd, fixtureData_.get());
        objBody_->CreateFixture(&fd);
    }
    // 4. Not taken by touch; named as its item.
    setIsObjectTakeable(false);
    setObjectDefinitionName("Boomerang");
    return true;
}

void HXBoomerang::removeBoomerang() {
    // The registry may hold the last reference, and this one keeps the object valid until the call
    // returns.
    Ptr<HXBoomerang> keep(this);
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        registry->removeObjectAnimated(this, false);
}

b2Vec2 HXBoomerang::grownVelocity(const b2Vec2& v) {
    const float s = v.Length();
    // A velocity this small has no usable direction to divide by, so it is merely halved.
    if (s < b2_epsilon) return 0.5f * v;
    // Only the length changes: for (3, 4) s is 5, and the result has length kSpeedFactor * 5 +
    // kSpeedAdd along the same direction.
    return (kSpeedFactor * s + kSpeedAdd) / s * v;
}

void HXBoomerang::update(float dt) {
    if (!objBody_) return;
    // removeBoomerang() below can release the object while this method is still running.
    Ptr<HXBoomerang> keep(this);
    // Trunk strikes noted in the step are paid now.
    for (; pendingTrunkHits_ > 0; --pendingTrunkHits_) {
        ++trunkHits_;
        NewGrumbo* grumbo = NewGrumbo::mainCharacter();
        if (grumbo) grumbo->applyDamageFromElementCategory(kTrunkDamage, kDamageCategory);
        HXPostMissionMessage("Boomerang_HitGrumbo");
        // With no main character the strike still pays its money, reported with 0 damage at the
        // world's origin.
        HXPayForHit(kTrunkMoney, 0, grumbo ? kTrunkDamage : 0, grumbo && grumbo->body() ? grumbo->body()->GetPosition() : b2Vec2_zero);
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay(kHitSound, kHitSoundGuard);
    }
    // 1. The time and where it is, in points.
    flyTime_ += dt;
    const Size win = QKDirector::sharedDirector()->winSize();
    const b2Vec2 p = objBody_->GetPosition();
    const float x = p.x * HXPTMRatio, y = p.y * HXPTMRatio;
    // 2. Heard while it is well away.
    const bool away = x < -kSoundMargin || x > win.width + kSoundMargin || y < -kSoundMargin || y > win.height + kSoundMargin;
    // The loop starts and stops only when the state changes, so it is not restarted each frame.
    // Between the screen edge and the margin the boomerang is silent, though already pulled back.
    if (away && !flySoundPlaying_) playLoopedSound(kFlySound);
    else if (!away && flySoundPlaying_) stopLoopedSound(kFlySound);
    flySoundPlaying_ = away;
    // 3. Off screen: gone after its time, else pulled back to the centre.
    b2Vec2 pull(0, 0);
    if (x < 0 || x > win.width || y < 0 || y > win.height) {
        // The age is tested only out here, so a boomerang past its time finishes its crossing and
        // does not vanish in view.
        if (flyTime_ > kLifeTime) {
            removeBoomerang();
            return;
        }
        const b2Vec2 centre(win.width / 2 / HXPTMRatio, win.height / 2 / HXPTMRatio);
        // Multiplying by the mass makes the acceleration independent of it. The pull grows with
        // distance: 10 units from the centre it is twice as strong as at 5.
        pull = kPullPerMass * objBody_->GetMass() * (centre - p);
    }
    // 4. The pull, less the world's gravity vector itself.
    if (objBody_->GetType() == b2_dynamicBody) {
        objBody_->SetAwake(true);
        objBody_->ApplyForceToCenter(pull - objBody_->GetWorld()->GetGravity(), true);
    }
    // 5, 6. Faster and faster, bounded by the library's limits per step.
    objBody_->SetLinearVelocity(grownVelocity(objBody_->GetLinearVelocity()));
    objBody_->SetAngularVelocity(kSpinFactor * objBody_->GetAngularVelocity());
}

void HXBoomerang::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data) return;
    if (data->type == kGameObjectDataTypeGround) {
        // Box2D enables a contact again on every step, so it has to be switched off in each
        // pre-solve call for the boomerang to keep passing through.
        contact->SetEnabled(false);
        return;
    }
    // Contacts with other kinds of objects stay enabled and collide normally.
    if (data->type != kGameObjectDataTypeCharacterPart) return;
    auto* grumbo = dynamic_cast<NewGrumbo*>(data->handler);
    if (grumbo) {
        HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(data, grumbo, kWoundDamage, false);
        ++wounds_;
    }
    const auto* info = static_cast<const GrumboPartInfo*>(data->userInfo);
    // Part 0 keeps its contact and bounces the boomerang. The strike is only counted here, because
    // paying for it is left until the step is over.
    if (info && info->partIndex == 0) ++pendingTrunkHits_;  // it bounces off the trunk
    else contact->SetEnabled(false);                       // and flies through the rest
}
