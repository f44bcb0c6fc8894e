/*
 * Runs the toasting as a chain of delayed steps started by the lever. update keeps isGrumboInside_
 * current from the trunk's distance; the button calls toasterClosed, which schedules
 * weldGrumboToToaster, which in turn schedules isToastReady, about 3.2 s after the lever went
 * down. isGrumboWelding_ covers that whole span, while toasting_ covers only the part in which the
 * doll is welded, hidden and not takeable. Whatever ends the toaster early must undo what those
 * two flags stand for, so both objectWillRemoveFromCache and the destructor read them.
 */
#include "items/traps/HXToaster.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXHittingUpEffect.h"
#include "damage/HXOverlayedGrumboEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXToaster, HXSimpleObject);

namespace {
constexpr const char* kBurnSound = "toast_burn.wav";
constexpr const char* kHandFrame = "Toaster1.png";
constexpr int kButtonZ = 1200;
}  // namespace

HXToaster::~HXToaster() {
    // The dump callback captures this, so its entry is dropped before the rest of the object is
    // taken down.
    dumpEntry_ = StateDumpEntry();
    if (listening_)
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) world->removeDestructionListener(this);
    stopLoopedSound(kBurnSound);
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (g)
        if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setToasterFumeEffect(false);
    // Still set only if the toaster goes while a cycle is running; objectWillRemoveFromCache
    // clears the flag after doing the same repair, so the work is not done twice.
    if (isGrumboWelding_) {
        destroyWelds();
        if (g) g->initHeadJoint();
        if (g && toasting_) g->setIsTakeable(true);
    }
    if (toasterButton_) {
        // The button is reference counted and may outlive the toaster, while its delegate is a raw
        // pointer.
        toasterButton_->setDelegate(nullptr);
        toasterButton_->setIsTouchEnabled(false);
    }
}

bool HXToaster::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    if (objBody_) {
        // The toaster's inside: where the doll counts as in it.
        b2PolygonShape box;
        // SetAsBox takes half extents, so the sensor is 7.2 m wide and 6 m high. With zero density
        // it adds no mass, and as a sensor it pushes nothing away.
        box.SetAsBox(3.6f, 3.0f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 0;
        fd.friction = 0;
        fd.restitution = 0;
        fd.isSensor = true;
        fd.filter.categoryBits = 1;
        fd.filter.maskBits = 0xFFFF;
        fd.filter.groupIndex = 0;
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld()))
            world->createFixture(objBody_, fd);
        else
            objBody_->CreateFixture(&fd);
    }
    toasterButton_ = make<HXToasterButton>();
    toasterButton_->init();
    toasterButton_->setDelegate(this);
    if (sprite() && QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kHandFrame)) {
        Ptr<QKSprite> hand = QKSprite::spriteWithSpriteFrameName(kHandFrame);
        hand->setAnchorPoint(Point(-1.3f, -3.9f));
        // The height equals HXToasterButton::kOpenY, so the lever starts fully up and still within
        // the range in which moveHandBy accepts movement.
        hand->setPosition(Point(4.7f * HXPTMRatio, 2 * HXPTMRatio));
        sprite()->addChildZ(hand.get(), -1);
        toasterButton_->setHand(hand.get());
    }
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(toasterButton_.get(), kButtonZ);
    addNode(toasterButton_.get());
    isGrumboInside_ = false;
    isCheckGrumboPosition_ = true;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld)) {
        world->addDestructionListener(this);
        listening_ = true;
    }
    dumpEntry_ = StateDumpEntry("traps", "toaster", [this] { return dumpJson(); });
    return true;
}

void HXToaster::setIsObjectTaken(bool taken) {
    HXSimpleObject::setIsObjectTaken(taken);
    // Set after the base call so that this value stands, and for taking and letting go alike.
    if (objBody_) objBody_->SetLinearDamping(kTakenDamping);
}

// Called when a joint is about to vanish without destroyWelds, as when one of its bodies is
// destroyed. Forgetting the pointer here keeps destroyWelds from destroying the same joint a
// second time.
void HXToaster::sayGoodByeToJoint(b2Joint* joint) {
    if (joint == bodyWeldJoint_) bodyWeldJoint_ = nullptr;
    if (joint == headWeldJoint_) headWeldJoint_ = nullptr;
}

void HXToaster::update(float dt) {
    // Holds a reference until the function returns, so that the object survives even if something
    // called from here releases it.
    Ptr<HXToaster> keep(this);
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (g && g->body() && objBody_) {
        b2Body* trunk = g->body();
        const float d = (trunk->GetPosition() - objBody_->GetPosition()).Length();
        if (d < kInside) {
            isGrumboInside_ = true;
            g->resetInactivity();
        } else {
            isGrumboInside_ = false;
            isCheckGrumboPosition_ = true;
        }
        const float dv = (trunk->GetLinearVelocity() - objBody_->GetLinearVelocity()).Length();
        // The pull happens once per visit. A trunk at 1.5 m moving at 1 m/s relative to the
        // toaster triggers it and clears the flag; the flag is set again only once the trunk is 4
        // m away or more, so a doll lying inside is not moved on each frame.
        if (isCheckGrumboPosition_ && d < kPullIn && dv < kPullInSpeed) {
            checkGrumboPosition();
            isCheckGrumboPosition_ = false;
        }
        // Box2D angles are radians and the emitter takes degrees: an upright toaster gives 90, one
        // turned by a quarter (b2_pi / 2) gives 180.
        if (HXGrumboParticleEffect* fx = g->particleEffect())
            if (QKParticleSystem* fume = fx->toasterFumeEmiter()) fume->setAngle(objBody_->GetAngle() * 180 / b2_pi + 90);
    }
    HXSimpleObject::update(dt);
}

// Gathers stray limbs: a dynamic character part more than 2.5 m from the toaster's origin is set
// down on that origin with angle 0, while one at 2.4 m stays as it is. SetTransform leaves
// velocities alone. It runs from update, straight before welding, and delayed after an ice block
// has melted.
void HXToaster::checkGrumboPosition() {
    if (!objBody_) return;
    const b2Vec2 origin = objBody_->GetPosition();
    for (b2Body* b = objBody_->GetWorld()->GetBodyList(); b; b = b->GetNext()) {
        const GameObjectData* data = HXBodyData(b);
        if (b->GetType() != b2_dynamicBody || !data || data->type != kGameObjectDataTypeCharacterPart) continue;
        if ((b->GetPosition() - origin).Length() > kPartsReach) b->SetTransform(origin, 0);
    }
}

void HXToaster::toasterClosed() {
    ++closings_;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    // An empty toaster, or a doll held by the user, ends here; closings_ has counted the push all
    // the same.
    if (!isGrumboInside_ || !g || g->isTakenByUser() || !objBody_) return;
    // The head is about to get a weld of its own, so its usual joints go first; initHeadJoint puts
    // them back at the end of the cycle or on early removal.
    g->destroyHeadJoints();
    if (HXGrumboFace* face = g->face(); face && face->isCrying()) face->stopCrying();
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) {
        HXFreezerBlock* nearest = nullptr;
        // Starting at the reach itself rules out anything farther. Blocks at 2.5, 1.8 and 0.9 m
        // leave the one at 0.9 m as nearest; of two equally near, the later in the list wins.
        float best = kIceReach;
        for (const Ptr<HXGameObject>& o : registry->getObjectsKindOfClass("HXFreezerBlock"))
            if (auto* block = dynamic_cast<HXFreezerBlock*>(o.get()); block && block->objBody()) {
                const float d = (block->objBody()->GetPosition() - objBody_->GetPosition()).Length();
                if (d <= best) {
                    best = d;
                    nearest = block;
                }
            }
        if (nearest) {
            nearest->meltBlock();
            runSelectorAfterDelay(this, callfunc_selector(HXToaster::checkGrumboPosition), kWeldDelay);
        }
    }
    if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->frozenParts() > 0) freeze->removeGlaze();
    if (HXHittingUpEffect* hit = g->existingHittingEffect()) hit->stopHittingEffect();
    if (HXAlcoholEffect* alcohol = g->alcoholEffect()) alcohol->resetAlcoholAmount();
    // The lever can be closed again while a cycle is running. The flag keeps that from scheduling
    // a second weld on top of the first.
    if (!isGrumboWelding_) {
        isGrumboWelding_ = true;
        runSelectorAfterDelay(this, callfunc_selector(HXToaster::weldGrumboToToaster), kWeldDelay);
    }
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        stats->missionsManager().postMessageWithInfo("Grumbo_In_Toaster", nullptr);
}

void HXToaster::showGrumbo(bool visible) {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return;
    g->enumerateGrumboPartsSpritesUsingBlock([visible](QKSprite* s) {
        if (s) s->setVisible(visible);
    });
    if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopesVisible(visible);
}

void HXToaster::weldGrumboToToaster() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g || !objBody_ || !g->body() || !isGrumboWelding_) return;
    // A weld joint keeps the pose its bodies have when it is made, so stray parts must be brought
    // in before the welds.
    checkGrumboPosition();
    HXPhysicsWorld* world = HXPhysicsWorld::owning(objBody_->GetWorld());
    auto weld = [&](b2Body* part, const b2Vec2& at) -> b2Joint* {
        if (!part) return nullptr;
        b2WeldJointDef wd;
        wd.Initialize(objBody_, part, at);
        return world ? world->createJoint(wd) : objBody_->GetWorld()->CreateJoint(&wd);
    };
    bodyWeldJoint_ = weld(g->body(), g->body()->GetWorldCenter());
    // The trunk is anchored at its own centre, the head at the toaster's. A doll without a head
    // simply gets no second weld.
    headWeldJoint_ = weld(g->head(), objBody_->GetWorldCenter());
    ++weldsMade_;
    // Goes together with setIsTakeable(false) below: the clean-up paths give the doll back to the
    // finger only when this is set.
    toasting_ = true;
    if (HXOverlayedGrumboEffect* burn = g->existingBurnEffect(); burn && burn->isGrumboHasEffectedParts())
        burn->removeEffectWithDuration(0);
    g->cleanGrumboFromParticlesAnimated(true);
    runSelectorAfterDelay(this, callfunc_selector(HXToaster::isToastReady), kToastTime);
    showGrumbo(false);
    // Hidden in the toaster he is no longer there for a finger: a touch on the toaster takes it.
    g->setIsTakeable(false);
    playLoopedSound(kBurnSound);
    if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setToasterFumeEffect(true);
    if (HXGrumboSpeech* speech = g->speech()) speech->playWeaponHitForKey("Fire");
}

// Both fields are cleared before anything is destroyed, so that they never point at a dead joint,
// even if destroying one calls back into sayGoodByeToJoint. Calling it with no welds does nothing.
void HXToaster::destroyWelds() {
    b2Joint* a = bodyWeldJoint_;
    b2Joint* b = headWeldJoint_;
    bodyWeldJoint_ = headWeldJoint_ = nullptr;
    if (a) destroyJoint(a);
    if (b) destroyJoint(b);
}

// Ends the cycle: frees the doll, shows it burnt, throws it out and lets the lever up. The welds
// must be gone before the head joint is rebuilt and before the jump, or the doll would still be
// fixed to the toaster. Without a doll the toaster's own part, from flags to lever and sound,
// still runs.
void HXToaster::isToastReady() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    isGrumboWelding_ = false;
    toasting_ = false;
    ++toasts_;
    destroyWelds();
    if (g) {
        g->initHeadJoint();
        if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->stopAllSystems();
        if (HXOverlayedGrumboEffect* burn = g->burnEffect()) burn->addEffectWithDuration(0);
    }
    showGrumbo(true);
    if (g) g->setIsTakeable(true);
    const float a = objBody_ ? objBody_->GetAngle() : 0.0f;
    // The throw follows the toaster's tilt. Upright (a = 0) gives (0, 7.28), straight up; a
    // quarter turn gives about (-15.28, 0), sideways.
    const float jx = -15.28f * std::sin(a), jy = 7.28f * std::cos(a);
    if (g)
        if (HXGrumboActionManager* actions = g->actionManager()) {
            auto jump = make<HXGrumboActionJump>();
            if (jump->initWithGrumboAndDirection(g, jx, jy)) actions->replaceCurrentAction(jump.get());
        }
    if (objBody_ && objBody_->GetType() == b2_dynamicBody)
        objBody_->ApplyLinearImpulse(b2Vec2(-400 * jx, -2000 * jy), objBody_->GetWorldCenter(), true);
    handUp();
    if (g)
        if (HXOverlayedGrumboEffect* burn = g->burnEffect())
            runSelectorAfterDelay(burn, callfunc_selector(HXOverlayedGrumboEffect::dissolveEffect), 15.0f);
    stopLoopedSound(kBurnSound);
    if (g)
        if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setToasterFumeEffect(false);
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic(); stats && g && g->head()) {
        stats->addMoneyWithLevelAtPosition(kMoney, gradeLevel(), g->head()->GetPosition());
        stats->addBlitzPoints(kMoney);
    }
}

void HXToaster::handUp() {
    // Only y changes. toasterClosed does not raise the lever, so after a push with nobody inside
    // it stays down until a finger lifts it.
    if (QKSprite* hand = toasterButton_ ? toasterButton_->hand() : nullptr)
        hand->runAction(QKMoveTo::actionWithDurationPosition(0.2f, Point(hand->position().x, 2 * HXPTMRatio)).get());
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playNoninterruptableSingleSound("toast_ready.wav");
}

void HXToaster::objectWillRemoveFromCache() {
    // Pending steps are cancelled first; a late weld or finish would otherwise act on a toaster
    // already being removed.
    stopSelector(this, callfunc_selector(HXToaster::weldGrumboToToaster));
    stopSelector(this, callfunc_selector(HXToaster::isToastReady));
    stopSelector(this, callfunc_selector(HXToaster::checkGrumboPosition));
    // Done whatever the state, so that the doll cannot stay invisible after the toaster that hid
    // it has gone.
    showGrumbo(true);
    if (isGrumboWelding_) {
        destroyWelds();
        if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) {
            g->initHeadJoint();
            if (toasting_) g->setIsTakeable(true);
        }
        isGrumboWelding_ = false;
        toasting_ = false;
    }
    stopLoopedSound(kBurnSound);
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter())
        if (HXGrumboParticleEffect* fx = g->particleEffect()) fx->setToasterFumeEffect(false);
    if (toasterButton_) {
        toasterButton_->setDelegate(nullptr);
        toasterButton_->setIsTouchEnabled(false);
    }
    HXSimpleObject::objectWillRemoveFromCache();
}

nlohmann::json HXToaster::dumpJson() const {
    nlohmann::json j;
    j["inside"] = isGrumboInside_;
    j["welding"] = isGrumboWelding_;
    j["toasting"] = toasting_;
    j["welds"] = weldsMade_;
    j["toasts"] = toasts_;
    j["closings"] = closings_;
    j["bodyWeld"] = bodyWeldJoint_ != nullptr;
    j["headWeld"] = headWeldJoint_ != nullptr;
    QKSprite* hand = toasterButton_ ? toasterButton_->hand() : nullptr;
    // In metres along the toaster's picture, the same scale as kClosedY and kOpenY.
    j["lever"] = hand ? hand->position().y / HXPTMRatio : 0.0f;
    if (hand) {
        // Where the lever is drawn on the screen and where a finger takes it (points).
        const Size size = hand->contentSize();
        const Point drawn = hand->convertToWorldSpace(Point(size.width / 2, size.height / 2));
        const Point grab = toasterButton_->handPoint();
        j["leverDrawn"] = {drawn.x, drawn.y};
        j["leverGrab"] = {grab.x, grab.y};
    }
    if (objBody_) {
        j["position"] = {objBody_->GetPosition().x, objBody_->GetPosition().y};
        j["angle"] = objBody_->GetAngle();
        j["damping"] = objBody_->GetLinearDamping();
    }
    return j;
}
