/*
 * Runs a fish that flaps about, bites the doll with its head and hangs on by a weld. A contact of
 * the head only notes the part and starts the release timer; the next update seats the fish and
 * creates the weld, because Box2D's world is locked during contact callbacks. While the fish
 * hangs, update deals chewing damage and watches for high speed or a lost joint. Timer, speed and
 * lost joint all lead to destroyBiteJoint, which frees the part with the delegate and starts the
 * cooldown.
 */
#include "items/creatures/HXPiranha.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionJoints.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/TzoShapeCache.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "items/framework/HXTrajectoryCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXPiranha, HXGameObject);

namespace {
constexpr float kIdleJawSwing = 25.0f, kIdleJawTime = 0.3f;
constexpr float kChewJawSwing = 15.0f, kChewJawTime = 0.1f;

// Steps back from very sad only, so a mood set by something else survives. If another fish is
// still biting, its next update sets very sad again.
void relaxFace() {
    if (NewGrumbo* g = HXCreaturesMainCharacter())
        if (HXGrumboFace* face = g->face(); face && face->currentMood() == HXGrumboFace::kMoodVerySad)
            face->setMood(HXGrumboFace::kMoodSad);
}

// Whether the joint still hangs on the body (the doll may have dropped a part's joints).

Ptr<QKRepeatForever> swingForever(float degrees, float seconds) {
    // The two turns cancel out, so the swing keeps coming back to the rotation it started from: 25
    // degrees in 0.3 s repeats every 0.6 s. Callers set the rotation first to choose the range.
    return QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(QKRotateBy::actionWithDurationAngle(seconds, -degrees).get(),
                                                                      QKRotateBy::actionWithDurationAngle(seconds, degrees).get())
                                                 .get());
}
}  // namespace

// An index outside the head and limbs counts as the trunk. The result is never empty, which lets
// an empty bitedPartName_ mean that no part is held.
std::string HXPiranha::partNameForIndex(int index) {
    switch (index) {
        case kGrumboPartHead: return "Head";
        case kGrumboPartRightArm: return "RightArm";
        case kGrumboPartLeftArm: return "LeftArm";
        case kGrumboPartRightLeg: return "RightLeg";
        case kGrumboPartLeftLeg: return "LeftLeg";
        default: return "Body";
    }
}

HXPiranha::HXPiranha() = default;

HXPiranha::~HXPiranha() {
    // The delegate is not told: the registry's removal told it already.
    delegate_ = nullptr;
    relaxFace();
    if (trajectoryDrawer_) trajectoryDrawer_->stopDrawing();
    if (bodySprite_) bodySprite_->removeFromParentWithCleanup();
    destroyObjBody();
}

bool HXPiranha::init() {
    if (!HXGameObject::init()) return false;
    if (HXTrajectoryCache* cache = HXTrajectoryCache::sharedCache()) trajectoryDrawer_ = cache->getTrajectoryDrawer();
    return true;
}

// The old swing must stop first, or both would turn the jaw at once. From 15 the jaw runs to -10
// and back, from -15 to -40 and back.
void HXPiranha::runIdleJaw(float from) {
    if (!jawSprite_) return;
    jawSprite_->stopAllActions();
    jawSprite_->setRotation(from);
    jawSprite_->runAction(swingForever(kIdleJawSwing, kIdleJawTime).get());
}

// Takes p in points and divides by HXPTMRatio for the body. Fails only without a world: a missing
// picture or shape is logged, and the fish goes on without it.
bool HXPiranha::initPhysicWithPositionFlipped(Point p, bool f) {
    if (!HXWorld) {
        QKLogLine("HXPiranha: no world, no body");
        return false;
    }
    flipped_ = f;
    const float r = HXPTMRatio;
    // 1-4. The sprites: the body on the play field, the rest on it.
    bodySprite_ = QKSprite::spriteWithSpriteFrameName("Piranha2.png");
    headSprite_ = QKSprite::spriteWithSpriteFrameName("Piranha4.png");
    tailSprite_ = QKSprite::spriteWithSpriteFrameName("Piranha1.png");
    jawSprite_ = QKSprite::spriteWithSpriteFrameName("Piranha3.png");
    eyeSprite_ = QKSprite::spriteWithSpriteFrameName("Piranha5.png");
    if (bodySprite_) {
        addNode(bodySprite_.get());
        // The anchors mirror each other about the picture's middle (1.08 = 1 - -0.08), so p lies
        // 8% of the width outside the left edge, or outside the right edge when flipped. The jaw's
        // anchors are paired the same way.
        bodySprite_->setAnchorPoint(f ? Point(1.08f, 0.36f) : Point(-0.08f, 0.36f));
        bodySprite_->setFlipX(f);
        bodySprite_->setPosition(p);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZTag(bodySprite_.get(), kBodyZ, kBodyTag);
        const Point head = f ? Point(2.3f * r, 1.4f * r) : Point(0.1f * r, 1.3f * r);
        if (headSprite_) {
            headSprite_->setFlipX(f);
            headSprite_->setPosition(head);
            bodySprite_->addChildZ(headSprite_.get(), 2);
        }
        if (eyeSprite_) {
            eyeSprite_->setPosition(head + Point(0, 0.15f * r));
            bodySprite_->addChildZ(eyeSprite_.get(), 3);
        }
        if (jawSprite_) {
            jawSprite_->setFlipX(f);
            jawSprite_->setAnchorPoint(f ? Point(0.1225f, 0.8125f) : Point(0.8775f, 0.8125f));
            jawSprite_->setPosition(f ? Point(1.8f * r, 1.1f * r) : Point(0.5f * r, 1.1f * r));
            bodySprite_->addChildZ(jawSprite_.get(), 1);
            jawSprite_->runAction(swingForever(kIdleJawSwing, kIdleJawTime).get());
        }
        if (tailSprite_) {
            tailSprite_->setFlipX(f);
            tailSprite_->setAnchorPoint(f ? Point(1, 0.5f) : Point(0, 0.5f));
            tailSprite_->setPosition(f ? Point(0.95f * r, 1.4f * r) : Point(1.45f * r, 1.4f * r));
            // Starting at -10 and turning by 20 and back makes the tail beat evenly between -10
            // and 10.
            tailSprite_->setRotation(-10);
            bodySprite_->addChildZ(tailSprite_.get(), -1);
            tailSprite_->runAction(QKRepeatForever::actionWithAction(
                                       QKSequence::actionOneTwo(QKRotateBy::actionWithDurationAngle(0.4f, 20).get(),
                                                                QKRotateBy::actionWithDurationAngle(0.4f, -20).get())
                                           .get())
                                       .get());
        }
    } else {
        QKLogLine("HXPiranha: no sprite frame Piranha2.png");
    }
    // 5. The body, its two shapes (only the head's fixtures bite) and its record.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x / r, p.y / r);
    def.angle = 0;
    def.angularDamping = 0.1f;
    def.allowSleep = false;
    def.awake = true;
    def.gravityScale = 1;
    objBody_ = HXWorld->CreateBody(&def);
    TzoShapeCache* shapes = TzoShapeCache::sharedShapeCache();
    const b2Vec2 scale(kShapeScale, kShapeScale);
    // The head's fixtures carry this record's address, and handleBeginContact knows them by it.
    // The trunk shape gets nullptr, so touching with it never bites. The record must outlive the
    // fixtures.
    headFixtureData_ = std::make_unique<FixtureData>();
    headFixtureData_->type = 1;
    headFixtureData_->name = kHeadFixtureName;
    const char* bodyShape = f ? "piranhaFlippedBody" : "piranhaBody";
    const char* headShape = f ? "piranhaFlippedHead" : "piranhaHead";
    for (const char* name : {bodyShape, headShape})
        if (!shapes || !shapes->shapeNamed(name)) QKLog("HXPiranha: no shape \"%s\": that part of the fish has no fixture", name);
    if (shapes) {
        shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(objBody_, bodyShape, scale,
                                                                                         b2Vec2(0, 0), nullptr);
        shapes->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(
            objBody_, headShape, scale, b2Vec2(0, 0), headFixtureData_.get());
    }
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = bodySprite_.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    // 6. The timers.
    jumpDelay_ = kJumpInterval;
    bitedPartName_.clear();
    soundJawsTime_ = 0;
    limitTime_ = chewIntervalFor(Random::next32());
    return true;
}

void HXPiranha::handleBeginContact(b2Contact* contact) {
    if (!contact || biteJoint_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    auto isHead = [this](b2Fixture* f) {
        return f && reinterpret_cast<FixtureData*>(f->GetUserData().pointer) == headFixtureData_.get() &&
               headFixtureData_ != nullptr;
    };
    b2Fixture* other = isHead(a) ? b : isHead(b) ? a : nullptr;
    if (!other) return;
    b2Body* candidate = other->GetBody();
    const GameObjectData* data = HXBodyData(candidate);
    // The cooldown must have run below zero; exactly zero still refuses. Only parts of the doll
    // can be bitten.
    if (!data || data->type != kGameObjectDataTypeCharacterPart || !(biteDelay_ < 0)) return;
    needToBite_ = true;
    bodyToBite_ = candidate;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("piranha_bite.wav", kBiteSoundWindow);
    // The hold is counted from the contact, slightly before the weld exists.
    runSelectorAfterDelay(this, callfunc_selector(HXPiranha::destroyBiteJoint), kBiteHold);
}

void HXPiranha::makeBite() {
    // The note is cleared before the checks, so a bite that cannot be made is dropped and not
    // tried again in every update.
    needToBite_ = false;
    b2Body* part = bodyToBite_;
    bodyToBite_ = nullptr;
    if (!objBody_ || !part || biteJoint_) return;
    const GameObjectData* data = HXBodyData(part);
    const auto* info = data ? static_cast<const GrumboPartInfo*>(data->userInfo) : nullptr;
    // A part without its info record is treated as the trunk, for both the name and the seat.
    const int index = info ? info->partIndex : kGrumboPartBody;
    bitedPartName_ = partNameForIndex(index);
    if (HXPiranhaDelegate* d = delegate()) d->biteGrumboPart(bitedPartName_);
    // The seat: a limb's centre; off the centre of the head or trunk by a tenth of its box.
    const b2Vec2 c = part->GetWorldCenter();
    // The range test relies on the limbs' indices standing next to each other.
    if (index >= kGrumboPartRightArm && index <= kGrumboPartLeftLeg) {
        objBody_->SetTransform(c, objBody_->GetAngle());
    } else {
        float r = 0;
        // A disabled Box2D body has no broad-phase proxies, so GetAABB would have no box to
        // return. The offset then stays 0. Otherwise a box of 3 by 4 has a diagonal of 5 and gives
        // 0.5.
        if (const b2Fixture* f = part->GetFixtureList(); f && part->IsEnabled()) {
            const b2AABB box = f->GetAABB(0);
            r = 0.1f * (box.upperBound - box.lowerBound).Length();
        }
        const b2Vec2 own = objBody_->GetWorldCenter();
        float a = std::atan2(c.y - own.y, c.x - own.x);
        if (!(jawSprite_ && jawSprite_->flipX())) a += b2_pi;
        // The offset is at right angles to the line between the centres. With the part straight to
        // the right, a flipped fish has a = 0 and goes r below the part's centre; an unflipped one
        // has a = pi and goes r above it.
        objBody_->SetTransform(b2Vec2(c.x + r * std::sin(a), c.y - r * std::cos(a)), objBody_->GetAngle());
        const b2Vec2 moved = objBody_->GetWorldCenter();
        float bAngle = std::atan2(moved.y - c.y, moved.x - c.x);
        if (jawSprite_ && jawSprite_->flipX()) bAngle += b2_pi;
        objBody_->SetTransform(moved, (objBody_->GetAngle() + bAngle) / 2);
    }
    b2WeldJointDef weld;
    // Initialize stores the present relative pose as the one to hold, so the fish must be seated
    // before this.
    weld.Initialize(objBody_, part, part->GetWorldCenter());
    // Zero frequency means no spring, which makes the weld rigid.
    b2SetFrequencyAndDampingRatio(weld, 0, 0);
    biteJoint_ = static_cast<b2WeldJoint*>(HXWorld->CreateJoint(&weld));
    ++bites_;
    if (jawSprite_) {
        jawSprite_->stopAllActions();
        const bool flippedBody = bodySprite_ && bodySprite_->flipX();
        // Chewing swings from -5 to -20 when flipped, otherwise from 5 to -10.
        jawSprite_->setRotation(flippedBody ? -5 : 5);
        jawSprite_->runAction(swingForever(kChewJawSwing, kChewJawTime).get());
    }
    if (NewGrumbo* g = HXCreaturesMainCharacter()) g->applyDamageFromElementCategory(kBiteDamage, kDamageCategory);
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) {
        statistic->addMoneyWithLevelAtPosition(kBiteMoney, 0, c);
        statistic->missionsManager().postMessageWithInfo("Piranhas_on_grumbo", HXMissionInfoWithValue(1).get());
    }
}

void HXPiranha::update(float dt) {
    // Holds a reference so that the fish outlives this call even if something called from here
    // drops it.
    Ptr<HXPiranha> keep(this);
    jumpDelay_ -= dt;
    biteDelay_ -= dt;
    // 2. The flap, once a second, biting or not.
    if (jumpDelay_ < 0) {
        if (!biteJoint_)
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playNoninterruptableSingleSound("piranha_flap.wav");
        // Restarted whatever the body's type, so a body that is not dynamic misses the push but
        // keeps the rhythm.
        jumpDelay_ = kJumpInterval;
        if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
            objBody_->SetAwake(true);
            // The push acts at the body's origin, not its centre of mass, so it can also turn the
            // fish.
            objBody_->ApplyLinearImpulse(b2Vec2(0, kJumpImpulse), objBody_->GetPosition(), true);
        }
    }
    // 3. The bite noted in the step.
    if (needToBite_) makeBite();
    // 4. Chewing.
    if (biteJoint_ && !HXBodyHoldsJoint(objBody_, biteJoint_)) {
        // Gone with the part's joints: a release.
        stopSelector(this, callfunc_selector(HXPiranha::destroyBiteJoint));
        // The joint is no longer on the body, so this call only forgets the pointer and does the
        // rest of a normal release.
        destroyBiteJoint();
    }
    if (biteJoint_) {
        NewGrumbo* g = HXCreaturesMainCharacter();
        if (g && g->face()) g->face()->setMood(HXGrumboFace::kMoodVerySad);
        if (objBody_ && objBody_->GetLinearVelocity().Length() > kFastRelease) {
            // The pending timer is cancelled, or it could fire during a later bite and cut that
            // one short.
            stopSelector(this, callfunc_selector(HXPiranha::destroyBiteJoint));
            destroyBiteJoint();
            return;
        }
        soundJawsTime_ += dt;
        if (soundJawsTime_ > limitTime_) {
            soundJawsTime_ = 0;
            // A new random limit after each chew keeps the chewing irregular.
            limitTime_ = chewIntervalFor(Random::next32());
            ++chews_;
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSoundWithDelay("piranha_bite.wav", kBiteSoundWindow);
            if (g) g->applyDamageFromElementCategory(kChewDamage, kDamageCategory);
        }
    }
}

// The part is freed before the joint is tested, so the delegate's entry goes even when no weld
// exists. In that case neither jaw nor cooldown is touched.
void HXPiranha::destroyBiteJoint() {
    removeBitedPartFromDelegate();
    if (!biteJoint_) return;
    b2Joint* joint = biteJoint_;
    // Cleared before the joint is destroyed, so a nested call finds nothing left to release.
    biteJoint_ = nullptr;
    if (HXWorld && HXBodyHoldsJoint(objBody_, joint)) {
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->destroyJoint(joint);
        else HXWorld->DestroyJoint(joint);
    }
    relaxFace();
    const bool flippedBody = bodySprite_ && bodySprite_->flipX();
    runIdleJaw(flippedBody ? 15.0f : -15.0f);
    biteDelay_ = kBiteCooldown;
}

void HXPiranha::removeBitedPartFromDelegate() {
    if (bitedPartName_.empty()) return;
    // Copied and cleared before the delegate is told, so a release followed by removal reports the
    // part once.
    const std::string name = bitedPartName_;
    bitedPartName_.clear();
    if (HXPiranhaDelegate* d = delegate()) d->removePiranhaFormPart(name);
}

void HXPiranha::objectWillRemoveFromCache() {
    // Pending selectors go first, so that no timed release reaches a fish already taken out of the
    // cache.
    NSObjectScheduling::unscheduleAllSelectors(this);
    relaxFace();
    NSObjectScheduling::stopAllActions(this);
    removeBitedPartFromDelegate();
}
