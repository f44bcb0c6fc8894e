/*
 * Grills the doll in three states driven by update(): idle, ready while the grill stands, and
 * cooking once enough parts lie on the grate. Ready pulls the doll in and thaws what touches the
 * grate; three parts are then welded on and cooking begins. cookTime_ rises while cooking and sets
 * off the toasting of legs, torso, arms and head in turn. Tipping or dragging the grill cuts the
 * welds and returns to idle, while cookTime_ runs back down rather than starting from zero.
 */
#include "packs/independence/HXJulyBBQ.h"

#include <cmath>

#include "character/HXGrumboSpriteReplacer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXSnowEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXJulyBBQ, HXSimpleObject);

namespace {
constexpr float kFootY = -4.1f, kStandHeight = 1.8f, kUprightTolerance = 0.1f;
constexpr float kLegAnchorX = 2.5f, kLegAnchorY = 4.5f, kLegFactor = 10000, kLegReach = 3;
constexpr float kTorsoFactor = 50000, kTorsoReach = 4;
constexpr float kLimbRadius = 0.75f, kTorsoRadius = 1.8f, kOnGrateY = 0.2f, kOnGrateX = 3.5f;
constexpr unsigned kWeldedParts = 3;
constexpr float kBurnDamage = 0.01f;

std::string toastFrame(const char* format) {
    std::string s = format;
    // Only the first "%@" is replaced; a name without one is returned unchanged.
    const size_t at = s.find("%@");
    if (at != std::string::npos) s.replace(at, 2, HXJulyBBQ::kToastSuffix);
    return s;
}
}  // namespace

HXJulyBBQ::~HXJulyBBQ() {
    // A removed grill leaves an untoasted doll.
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXGrumboSpriteReplacer* r = g->spriteReplacer()) r->popSpritesByKeyAnimated(kReplaceKey, true);
    for (b2Joint* j : legJoints_) destroyJoint(j);
}

bool HXJulyBBQ::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    fumeEmiter_ = HXParticleSystemsCache::systemWithFileZOrder(kSmokeFile, 500);
    if (fumeEmiter_) {
        fumeEmiter_->setPosition(Point(0, 0));
        // The emitter is started once here and then controlled by its rate alone: zero is silent,
        // and update() raises it when cooking starts.
        fumeEmiter_->setEmissionRate(0);
        fumeEmiter_->resetSystem();  // running, silent until the grill cooks
        addNode(fumeEmiter_.get());
    }
    HXPublishTreatsSections();
    return true;
}

bool HXJulyBBQ::isStanding() const {
    if (!objBody_) return false;
    const float foot = objBody_->GetWorldPoint(b2Vec2(0, kFootY)).y;
    const float c = std::cos(objBody_->GetAngle());
    // The cosine makes full turns count as upright and allows about 25 degrees of tilt: at 20
    // degrees it is 0.94 and passes, at 30 it is 0.87 and fails. A grill held in the air fails by
    // its foot height, a dragged one in any position.
    return foot < kStandHeight && std::fabs(c - 1) < kUprightTolerance && !isObjectTaken();
}

void HXJulyBBQ::attractGrumbo(float) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || !objBody_) return;
    // Works like a spring with a cut-off: the force grows with the distance and is zero from
    // `reach` on. A leg 2 m from its anchor is pulled with 20000 N, one 3 m away not at all. Box2D
    // clears forces after a step, so this has to be called in each update.
    auto pull = [&](b2Body* part, b2Vec2 local, float factor, float reach) {
        if (!part || part->GetType() != b2_dynamicBody) return;
        const b2Vec2 anchor = objBody_->GetWorldPoint(local);
        const b2Vec2 d = anchor - part->GetPosition();
        if (d.Length() >= reach) return;
        part->ApplyForce(factor * d, part->GetWorldCenter(), true);
    };
    pull(g->leftLeg(), b2Vec2(-kLegAnchorX, kLegAnchorY), kLegFactor, kLegReach);
    pull(g->rightLeg(), b2Vec2(kLegAnchorX, kLegAnchorY), kLegFactor, kLegReach);
    pull(g->body(), b2Vec2(0, kGrateTop), kTorsoFactor, kTorsoReach);
}

bool HXJulyBBQ::checkPartWithRadius(b2Body* part, float r) const {
    if (!part || !objBody_) return false;
    const float grate = objBody_->GetWorldPoint(b2Vec2(0, kGrateTop)).y;
    const b2Vec2 p = part->GetPosition();
    // The part's centre must be about its radius above the grate. For the torso, at 1.8 m, that
    // means between 1.6 and 2.0 m above it, and less than 3.5 m to either side of the grill's
    // position.
    return std::fabs(p.y - (grate + r)) < kOnGrateY && std::fabs(p.x - objBody_->GetPosition().x) < kOnGrateX;
}

std::vector<b2Body*> HXJulyBBQ::collectedParts() const {
    std::vector<b2Body*> out;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return out;
    // The order matters because update() welds the first three. With both legs, an arm and the
    // torso on the grate, the legs and the arm are welded and the torso stays free.
    const std::pair<b2Body*, float> order[] = {{g->leftLeg(), kLimbRadius}, {g->rightLeg(), kLimbRadius},
                                               {g->leftArm(), kLimbRadius}, {g->rightArm(), kLimbRadius},
                                               {g->body(), kTorsoRadius}};
    for (const auto& [part, r] : order)
        if (checkPartWithRadius(part, r)) out.push_back(part);
    return out;
}

void HXJulyBBQ::unfreezeGrumboPartWithGrumbo(b2Body* part, NewGrumbo* grumbo) {
    HXFreezeEffect* freeze = grumbo ? grumbo->existingFreezeEffect() : nullptr;
    if (freeze && freeze->isPartFrozen(grumbo->getPartTypeForBodyPart(part)))
        freeze->removeEffectFromPartWithDuration(part, 1.0f);
}

void HXJulyBBQ::meltGrumboPartWithGrumbo(b2Body* part, NewGrumbo*) {
    const GameObjectData* d = part ? HXBodyData(part) : nullptr;
    // The cast is unchecked, so `part` must be a body of the doll, whose record carries a
    // GrumboPartInfo.
    const auto* info = d ? static_cast<const GrumboPartInfo*>(d->userInfo) : nullptr;
    if (info && info->snow) info->snow->meltAll();
}

void HXJulyBBQ::initGarelikWithSpriteName(b2Body* part, const std::string& frameName) {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXGrumboSpriteReplacer* r = g ? g->spriteReplacer() : nullptr;
    if (!r || !part) return;
    // The look's cross-fade under the key, then the toasted frame on the part.
    r->pushSpriteFrameToGrumboPartForKeyAnimated(part, kReplaceKey, true);
    const GameObjectData* d = HXBodyData(part);
    if (auto* sprite = d ? dynamic_cast<QKSprite*>(d->sprite) : nullptr) r->setForSpriteNewFrameByName(sprite, frameName);
    const int index = static_cast<int>(g->getPartTypeForBodyPart(part));
    // The frame is noted only for part types 0 to 5; the sprite has been changed either way.
    if (index >= 0 && index < 6) toastedFrames_[static_cast<size_t>(index)] = frameName;
}

void HXJulyBBQ::grumboWasHit() {
    // A grill at rest does not hurt on contact; only a dragged one does.
    if (isObjectTaken()) HXSimpleObject::grumboWasHit();
}

unsigned HXJulyBBQ::liveWelds() const {
    if (!objBody_ || !isLiveBody(objBody_)) return 0;
    unsigned n = 0;
    // Box2D destroys a joint together with either of its bodies, so a stored pointer may be stale.
    // Walking the world's list compares addresses without reading through them.
    for (b2Joint* j = objBody_->GetWorld()->GetJointList(); j; j = j->GetNext())
        for (b2Joint* mine : legJoints_)
            if (j == mine) ++n;
    return n;
}

void HXJulyBBQ::stopCooking() {
    // update() calls this whenever the grill is not standing, so the smoke and sound are touched
    // only on leaving the cooking state. The toasted look and cookTime_ are left as they are.
    if (cState_ == kStateCooking) {
        if (fumeEmiter_) fumeEmiter_->setEmissionRate(0);
        stopLoopedSound(kBurnSound);
    }
    cState_ = kStateIdle;
    for (b2Joint* j : legJoints_) destroyJoint(j);
    legJoints_.clear();
}

void HXJulyBBQ::toastStep(float mark, std::initializer_list<b2Body*> parts, std::initializer_list<const char*> formats,
                          float t, float dt, NewGrumbo* grumbo) {
    // True in the update that carries the time across the mark: for mark 0.5, t = 0.49 and dt =
    // 0.02 reach 0.51 and fire, and the next update starts past it.
    if (!(t < mark && t + dt > mark)) return;
    for (b2Body* p : parts) meltGrumboPartWithGrumbo(p, grumbo);
    auto f = formats.begin();
    // Parts and names are paired by position. A null part does nothing but still uses up its name,
    // so the rest stay matched.
    for (b2Body* p : parts) {
        if (f == formats.end()) break;
        initGarelikWithSpriteName(p, toastFrame(*f++));
    }
    ++toastSteps_;
}

void HXJulyBBQ::update(float dt) {
    HXSimpleObject::update(dt);
    if (!objBody_) return;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (isStanding()) {
        // Only idle moves to ready, so a standing grill that is cooking goes on cooking.
        if (cState_ == kStateIdle) cState_ = kStateReady;
    } else {
        stopCooking();
    }
    if (cState_ == kStateReady && g) {
        attractGrumbo(dt);
        const std::vector<b2Body*> parts = collectedParts();
        for (b2Body* p : parts) {
            unfreezeGrumboPartWithGrumbo(p, g);
            meltGrumboPartWithGrumbo(p, g);
        }
        if (parts.size() >= kWeldedParts) {
            cState_ = kStateCooking;
            g->removeGrumboSpriteEffects();
            if (fumeEmiter_ && fumeEmiter_->life() > 0)
                fumeEmiter_->setEmissionRate(fumeEmiter_->totalParticles() / fumeEmiter_->life());
            playLoopedSound(kBurnSound);
            HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
            for (unsigned i = 0; i < kWeldedParts; ++i) {
                b2WeldJointDef wd;
                // The weld keeps the part in the pose it has now relative to the grill.
                wd.Initialize(parts[i], objBody_, objBody_->GetPosition());
                // Without this the contact between part and grill would push against the weld.
                wd.collideConnected = false;
                b2Joint* j = world ? world->createJoint(wd) : objBody_->GetWorld()->CreateJoint(&wd);
                if (j) legJoints_.push_back(j);
            }
        }
    } else if (cState_ == kStateCooking && g) {
        // The time before this update; cookTime_ moves on only at the end, so all marks are tested
        // against the same span from t to t + dt.
        const float t = cookTime_;
        g->resetInactivity();
        toastStep(0.5f, {g->leftLeg(), g->rightLeg()}, {"Grumbo_Foot_L%@.png", "Grumbo_Foot_R%@.png"}, t, dt, g);
        toastStep(1.0f, {g->body()}, {"Grumbo_Body%@.png"}, t, dt, g);
        toastStep(1.5f, {g->leftArm(), g->rightArm()}, {"Grumbo_Hand_L%@.png", "Grumbo_Hand_R%@.png"}, t, dt, g);
        // The same test as in toastStep(), repeated so that the statistic rises together with the
        // toasting of the head.
        if (t < 2.0f && t + dt > 2.0f) {
            toastStep(2.0f, {g->head()}, {"Grumbo_Head%@.png"}, t, dt, g);
            HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey("BBQCount");
        }
        if (fumeEmiter_) {
            const b2Vec2 at = objBody_->GetWorldPoint(b2Vec2(0, kGrateTop));
            // The emitter itself stays at the origin, so the grate's place is passed on anew in
            // each update, in points.
            fumeEmiter_->setCenterOfGravity(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
            fumeEmiter_->setAngle(objBody_->GetAngle() * 180.0f / b2_pi + 90);
        }
        g->applyDamageFromElementCategory(kBurnDamage, "");
        cookTime_ += dt;
        // Returning here skips the cooling below.
        return;
    }
    // Cooling.
    if (cookTime_ >= 0) cookTime_ -= dt;
    if (cookTime_ < 0) cookTime_ = 0;
}
