/*
 * Gives the baseball its body, its flight flags and its reactions to hits. A ball set up by init
 * has a trajectory preview and no body until initPhysicWithPosition is called; one set up from a
 * dictionary gets its body at once. A fast hit on the doll is only noted in the contact callback
 * and is carried out by the next update, whereas knocks on the ground play their sound straight
 * from the pre-solve callback.
 */
#include "items/gadgets/HXBaseball.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/framework/HXItemTail.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/gadgets/SportBallSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBaseball, HXGameObject);

namespace {
const SportBallTrail kBaseballTrails[] = {{{0, 0.25f}, true, 0.283333f, 0.8f, {241, 219, 187}},
                                  {{0, -0.25f}, false, 0.15f, 0.7f, {241, 219, 187}}};
}  // namespace

// Loudness grows with the logarithm of the approach speed: 75 gives ln 2, about 0.69, and from
// about 129 upward it stays at 1.
float HXBaseball::groundVolumeFor(float approach) { return std::min(1.0f, std::log(1 + 2 * approach / 150)); }

HXBaseball::HXBaseball() = default;

HXBaseball::~HXBaseball() {
    // A ball still aimed when its finger's record goes takes its preview with it.
    stopPreview();
}

// Can be called repeatedly: the pointer is cleared, so a later call, such as the destructor's,
// does nothing.
void HXBaseball::stopPreview() {
    if (!trajectoryDrawer_) return;
    trajectoryDrawer_->stopDrawing();
    trajectoryDrawer_ = nullptr;
}

bool HXBaseball::init() {
    if (!HXGameObject::init()) return false;
    baseballMass_ = massFactorForScale(qkContentScaleFactor());
    if (HXTrajectoryCache* cache = HXTrajectoryCache::sharedCache()) trajectoryDrawer_ = cache->getTrajectoryDrawer();
    isExtremumReached_ = isFall_ = false;
    setObjectDefinitionName(kDefinitionName);
    return true;
}

bool HXBaseball::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    // Calls the base init and not the ball's own, so no preview drawer is taken for a ball that is
    // placed directly.
    if (!HXGameObject::init()) return false;
    isExtremumReached_ = isFall_ = false;
    itemID_ = dict ? dict->stringValueForKeyDefaultValue("itemID", "") : "";
    return initPhysicWithPosition(position);
}

bool HXBaseball::initPhysicWithPosition(const b2Vec2& position) {
    if (!HXWorld) {
        QKLogLine("HXBaseball: no world, no body");
        return false;
    }
    // An existing body is kept where it is, and the new position is ignored.
    if (objBody_) return true;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = position;
    def.angle = Random::minusOneToOne() * b2_pi;
    def.linearDamping = 0;
    def.angularDamping = 0.1f;
    def.allowSleep = false;
    def.awake = true;
    def.fixedRotation = false;
    def.bullet = false;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);

    HXSportBallDress(this, objBody_, {kFrameName, kKind, kRadius, 50, 0.7f, 0.4f});
    // The ball's own weight, whatever its density gave.
    b2MassData mass;
    mass.mass = kMass;
    mass.center.SetZero();
    mass.I = kInertia;
    // Must follow the dressing above: Box2D works out the mass again when a fixture with density
    // is added, which would overwrite these values.
    objBody_->SetMassData(&mass);

    for (const SportBallTrail& look : kBaseballTrails) HXSportBallAddTrail(this, objBody_, look);
    return true;
}

// Carries out the noted hit first, then follows the flight. Both flight flags only ever go from
// false to true here, and once isFall_ is set neither is tested again.
void HXBaseball::update(float) {
    if (!objBody_) return;
    if (hitPart_) {
        b2Body* part = hitPart_;
        // Cleared before use, so one hit pushes and bruises only once.
        hitPart_ = nullptr;
        const GameObjectData* data = HXBodyData(part);
        if (data && data->type == kGameObjectDataTypeCharacterPart) {
            // The push follows the ball's velocity at the moment of the hit and acts at the ball's
            // centre, so it can also turn the part.
            part->ApplyLinearImpulse(kPartPush * hitVelocity_, objBody_->GetWorldCenter(), true);
            HXBruise::placeSpotOnGrumboPartGrumboDamage(data, HXSportBallsDoll(), hitVelocity_.Length());
            ++bruises_;
        }
    }
    if (isFall_) return;
    if (objBody_->GetLinearVelocity().y < kExtremumSpeed) isExtremumReached_ = true;
    if (objBody_->GetWorldCenter().y < kFallHeight) isFall_ = true;
}

void HXBaseball::handleBeginContact(b2Contact* contact) {
    if (!contact || !objBody_) return;
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = HXBodyData(other);
    if (!data) return;
    // Box2D reports a new contact before it solves the collision, so this is normally the speed
    // before the bounce; by the next update it would have changed.
    const b2Vec2 v = objBody_->GetLinearVelocity();
    if (data->type == kGameObjectDataTypeCharacterPart && v.Length() > kBruiseSpeed) {
        // Pushed and bruised in the next update, at the speed of the hit.
        hitPart_ = other;
        hitVelocity_ = v;
    }
}

void HXBaseball::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    const GameObjectData* data = HXBodyData(getCollidedBody(contact));
    if (!data || data->type != kGameObjectDataTypeGround) return;
    b2Vec2 at(0, 0);
    const float a = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &at);
    // Written as a negation so that a speed that is not a number is turned away too.
    if (!(a > kSoundSpeed)) return;
    ++knocks_;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
        audio->playSingleSoundWithDelayAndVolumeAndPos(kGroundSound, kSoundWindow, groundVolumeFor(a), Point(at.x, at.y));
}
