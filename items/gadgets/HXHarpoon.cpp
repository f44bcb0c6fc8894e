/*
 * Builds a holder, a spear and the line between them, then turns the spear's hits into joints in
 * two steps. Box2D locks the world during contact callbacks, so the pre-solve handler only plays
 * sounds and notes what the tip struck, in isWalkIntoWall_ or in isNeedCreateWeldJoint_ with
 * collidedGrumboPart_. The next update() acts on those notes: it fixes the spear in place, or
 * welds it to the part and adds the reeling joint. Once welded, update() only watches the weld
 * until destroyJoint() ends it and tells the delegate.
 */
#include "items/gadgets/HXHarpoon.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHarpoon, HXGameObject);

HXHarpoon::~HXHarpoon() {
    destroyJoint();
    // The reeling line goes with the bodies.
    holderJoint_ = nullptr;
}

bool HXHarpoon::initWithPosWithAngle(const b2Vec2& p, float angle) {
    if (!HXGameObject::init() || !HXWorld) return false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getClosestCharaterToLocation(p) : nullptr;
    // The rope's length is the distance to the nearest character's body, or 10 m when there is
    // none.
    const float L = g && g->body() ? (g->body()->GetPosition() - p).Length() : 10.0f;
    BodyRecipe holder;
    holder.at = p;
    holder.half = {0.5f, 0.5f};
    holder.density = 300;
    holder.group = kGroup;
    holder.kind = kKind;
    objBody_ = makeBody(holder);
    spear_ = QKSprite::spriteWithSpriteFrameName("Garpun2.png");
    BodyRecipe spear;
    // The spear is first made L below the holder, so the rope is tied with the two bodies a full
    // flight apart; with the doll 12 m away, 12 m apart. Only after that is it moved to the
    // holder.
    spear.at = p - b2Vec2(0, L);
    spear.angle = angle;
    spear.half = {0.5f, 1.8f};
    spear.centre = {0.05f, 1.7f};
    spear.group = kGroup;
    spear.kind = kKind;
    spear.sprite = spear_.get();
    flung_ = makeBody(spear);
    // The tip is its own fixture so that contacts can tell it from the shaft. The shaft reaches
    // from -0.1 to 3.5 along the spear and the tip from 3.5 to 3.9.
    edgeFixture_ = addBox(flung_, b2Vec2(0.5f, 0.2f), b2Vec2(0.05f, 3.7f), 30, 0xFFFF, kGroup);
    if (spear_) {
        spear_->setAnchorPoint(Point(0.45f, 0));
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(spear_.get(), kSpriteZ);
        addNode(spear_.get());
    }
    tieRope(b2Vec2(0, 0));
    line_ = addLine(2, 2, L, "ropeFragment.png", kLineZ);
    // Must come after the rope is tied, or the bodies would be at the same place at that moment.
    flung_->SetTransform(p, angle);
    return true;
}

// Silent up to a speed of 1, then logarithmic: 150 gives about 0.69, and the cap of 1 is reached
// near 258.
float HXHarpoon::groundHitVolume(float a) { return a > 1 ? std::min(1.0f, std::log(1 + a / 150)) : -1; }
// Linear above 25: a speed of 50 gives 0.5 and 75 gives 1. There is no cap here.
float HXHarpoon::characterHitVolume(float a) { return a > 25 ? (a - 25) / 50 : -1; }

void HXHarpoon::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // While a weld is pending further contacts are ignored, so the first struck part is not
    // overwritten before update() uses it.
    if (isNeedCreateWeldJoint_ || !flung_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2Fixture* own = fa->GetBody() == flung_ ? fa : (fb->GetBody() == flung_ ? fb : nullptr);
    if (!own) return;
    // This is the spear's own speed; the approach speed measured below only sets the volume.
    if (flung_->GetLinearVelocity().Length() < kStrikeSpeed) return;
    b2Body* other = (own == fa ? fb : fa)->GetBody();
    b2Vec2 P(0, 0);
    const float a = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &P);
    GameObjectData* d = HXBodyData(other);
    const int type = d ? d->type : 0;
    float volume = -1;
    const char* sound = nullptr;
    if (type == kGameObjectDataTypeGround) {
        volume = groundHitVolume(a);
        sound = "harpoon_hit.wav";
        if (volume >= 0) ++hitSounds_;
    } else if (type == kGameObjectDataTypeCharacterPart) {
        volume = characterHitVolume(a);
        sound = "harpoon_hit_char.wav";
        if (volume >= 0) ++hitCharSounds_;
    }
    if (sound && volume >= 0) {
        lastHitVolume_ = volume;
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
            audio->playSingleSoundWithDelayAndVolumeAndPos(sound, 0.15f, volume, Point(P.x * HXPTMRatio, P.y * HXPTMRatio));
    }
    // Shaft hits may sound, but only the tip can stick or weld.
    if (own != edgeFixture_) return;
    // Sticking goes by the ground body itself, while the sound above goes by the data type. A
    // welded spear does not stick to walls.
    if (other == HXGroundBody) {
        if (!weld_) isWalkIntoWall_ = true;
    } else if (type == kGameObjectDataTypeCharacterPart) {
        isNeedCreateWeldJoint_ = true;
        collidedGrumboPart_ = other;
    }
}

// The order matters: an existing weld comes first, then a pending one, and only without either
// does a wall hit make the spear static. A tip that met both wall and part is therefore welded.
void HXHarpoon::update(float) {
    if (!flung_) return;
    if (weld_) {
        if (!weldIsLive()) {
            destroyJoint();
            return;
        }
        // Only a pull inside the band tears the weld; one of 30000 lies above it and does not.
        if (inBand(weldPull(), kPullLow, kPullHigh)) destroyJoint();
        return;
    }
    if (!isNeedCreateWeldJoint_) {
        if (isWalkIntoWall_ && flung_->GetType() != b2_staticBody) flung_->SetType(b2_staticBody);
        return;
    }
    b2Body* part = collidedGrumboPart_;
    NewGrumbo* g = grumboOfPart(part);
    if (!part || !g || !g->isGrumboPart(part)) {
        // The struck part went before it could be welded.
        isNeedCreateWeldJoint_ = false;
        collidedGrumboPart_ = nullptr;
        return;
    }
    catchedGrumbo_ = g;
    g->resetInactivity();
    // Moves the spear's origin to its centre of mass, which lies more than 1.7 m towards the tip,
    // so it sinks into the part. This precedes the weld, which then holds the sunken pose.
    flung_->SetTransform(flung_->GetWorldCenter(), flung_->GetAngle());
    if (!weldToPart(part)) return;
    // The vector is not normalised, so the tug grows with distance: at 10 m it is 5000000. Box2D
    // clears forces after the step, so it is a single jerk and the reel does the lasting work.
    part->ApplyForce(kReelForce * (objBody_->GetPosition() - part->GetPosition()), part->GetPosition(), true);
    if (!holderJoint_) {
        b2DistanceJointDef reel;
        reel.bodyA = objBody_;
        reel.bodyB = flung_;
        reel.localAnchorA.Set(0, 0);
        reel.localAnchorB.Set(0, -1);
        // The rest length is also the maximum, so the bodies may come closer than 2.5 m but are
        // pulled in from beyond it.
        reel.length = kReelLength;
        reel.minLength = 0;
        reel.maxLength = kReelLength;
        reel.collideConnected = false;
        b2SetFrequencyAndDampingRatio(reel, 30, 1);
        holderJoint_ = static_cast<b2DistanceJoint*>(HXWorld->CreateJoint(&reel));
    }
    // Cleared before the delegate is told, so the delegate finds the harpoon with no weld pending.
    isNeedCreateWeldJoint_ = false;
    if (HXHarpoonClingDelegate* d = delegate()) d->grumboClingedWithHaproop(this);
}

// The delegate hears of a release only when breakWeld() reports one, so calling this without a
// weld, as the destructor may, notifies nobody.
void HXHarpoon::destroyJoint() {
    if (!breakWeld()) return;
    if (HXHarpoonClingDelegate* d = delegate()) d->grumboDeClingedWithHarpoon(this);
}

void HXHarpoon::dumpInto(nlohmann::json& j) const {
    HXFingerLine::dumpInto(j);
    j["stuck"] = isStuck();
    j["pending"] = isNeedCreateWeldJoint_;
    j["reeling"] = holderJoint_ != nullptr;
    j["hitSounds"] = hitSounds_;
    j["hitCharSounds"] = hitCharSounds_;
}
