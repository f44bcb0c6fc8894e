/*
 * Freezes the nearest doll by welding its joined parts to one block body, and undoes this when the
 * block leaves. Heat hits and the 15 s timer lead to forceMeltBlock, hard contacts to breakBlock,
 * and both end in remove. objectWillRemoveFromCache then tells the delegate and frees the doll,
 * while the ban on the random action is lifted in the destructor. The doll and the delegate are
 * held weakly, so either may go first.
 */
#include "items/gadgets/HXFreezerBlock.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKActionInterval.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/HXFreezerBlockDelegate.h"
#include "items/gadgets/HXTrap.h"
#include "items/traps/HXTrapJoints.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXFreezerBlock, HXSimpleObject);

HXFreezerBlock::HXFreezerBlock() = default;

HXFreezerBlock::~HXFreezerBlock() {
    // bannedAction_ records that this block placed the ban, so a block that found no doll or no
    // action manager lifts nothing.
    if (bannedAction_)
        if (NewGrumbo* g = grumbo_.get(); g && g->actionManager()) g->actionManager()->disbanRandonAction(kBannedRandomAction);
}

bool HXFreezerBlock::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    // The doll nearest to the block's position is taken, and the main character when the registry
    // offers none. grumbo_ must be set before createWelds, which reads it.
    NewGrumbo* g = registry ? registry->getClosestCharaterToLocation(position) : nullptr;
    if (!g) g = NewGrumbo::mainCharacter();
    grumbo_ = g;
    if (g) {
        if (HXGrumboActionManager* actions = g->actionManager()) {
            actions->banRandomAction(kBannedRandomAction);
            bannedAction_ = true;
        }
        if (HXGrumboParticleEffect* effects = g->particleEffect()) effects->stopAllSystems();
        g->setFrozenInBlock(true);
        if (HXGrumboFace* face = g->face()) {
            face->stopTalking();
            if (face->isCrying()) face->stopCrying();
        }
        if (HXGrumboBubbleEffect* bubbles = g->bubbleEffect()) bubbles->stopEffect();
    }
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->setGrumboOnFire(false);
    if (sprite_) {
        // The picture grows from a fifth of its size over 0.3 s and becomes opaque within the
        // first 0.2 s. These actions run on the sprite and leave the body's shape alone.
        sprite_->setScale(kGrowFrom);
        sprite_->runAction(QKScaleTo::actionWithDurationScale(kGrowTime, 1.0f).get());
        sprite_->setAmbientColor(qkColor4F{1, 1, 1, 0});
        sprite_->runAction(QKTintAmbientTo::actionWithDurationOpacity(kFadeInTime, 255).get());
    }
    fume_ = HXParticleSystemsCache::systemWithFile(kFumeFile);
    // The vapour is decoration: without it the block is still made and a line is logged.
    if (fume_) {
        fume_->setAutoRemoveOnFinish(true);
        if (objBody_) fume_->bindToBody(objBody_);
        fume_->resetSystem();
        addNode(fume_.get());
    } else {
        QKLogLine(std::string("HXFreezerBlock: no vapour from ") + kFumeFile);
    }
    if (GameObjectData* data = HXBodyData(objBody_)) {
        data->type = kGameObjectDataTypeObject;
        // The kind is how meltBlockOfData recognises a block from body data alone.
        data->kind = kGameObjectDataKindFreezerBlock;
    }
    createWelds();
    if (g)
        if (HXGrumboParticleEffect* effects = g->particleEffect()) effects->setCurrentState(HXGrumboParticleEffect::kStateLocked);
    // forceMeltBlock cancels this timer when heat starts the melting earlier.
    runSelectorAfterDelay(this, callfunc_selector(HXFreezerBlock::forceMeltBlock), kThawTime);
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kFreezeSound);
    return true;
}

// Does nothing without a doll, a trunk or a block body. Parts already torn off are left out, so
// they stay loose outside the block's hold.
void HXFreezerBlock::createWelds() {
    NewGrumbo* g = grumbo_.get();
    if (!g || !objBody_ || !g->body()) return;
    auto weld = [this](b2Body* part) {
        b2WeldJointDef def;
        // All welds share the block's centre as anchor and keep the pose the parts have at this
        // moment. A frequency of 0 makes a Box2D weld rigid, without spring.
        def.Initialize(part, objBody_, objBody_->GetWorldCenter());
        b2SetFrequencyAndDampingRatio(def, 0, 0);
        def.collideConnected = false;
        HXTrapJoints::create(def);
    };
    weld(g->body());
    // The trunk counts among the joined parts (it is never torn from itself): welded twice.
    for (int i = kGrumboPartBody; i < kGrumboPartsCount; ++i) {
        b2Body* part = g->getPartBodyForType(i);
        if (part && (i == kGrumboPartBody || !g->isJointDestroyedForPart(part))) weld(part);
    }
}

// Walks the block's joint list instead of keeping a counter, so welds destroyed elsewhere drop out
// by themselves. The trunk's two welds count as two.
unsigned HXFreezerBlock::weldCount() const {
    unsigned n = 0;
    if (!objBody_) return 0;
    for (const b2JointEdge* e = objBody_->GetJointList(); e; e = e->next)
        if (e->joint->GetType() == e_weldJoint && HXBodyData(e->other) &&
            HXBodyData(e->other)->type == kGameObjectDataTypeCharacterPart)
            ++n;
    return n;
}

// After 4 s it gives 11. It gives 0 once melting has begun or when the timer is not running.
float HXFreezerBlock::thawTimeLeft() const {
    if (isMelting_ || !isSelectorRun(const_cast<HXFreezerBlock*>(this), callfunc_selector(HXFreezerBlock::forceMeltBlock)))
        return 0;
    return kThawTime - elapsedTimeForSelector(const_cast<HXFreezerBlock*>(this), callfunc_selector(HXFreezerBlock::forceMeltBlock));
}

// The delegate is kept as a weak Object and cast back on each use, so one that has been destroyed
// reads as null. A delegate that is not also an Object cannot be stored and becomes null.
HXFreezerBlockDelegate* HXFreezerBlock::delegate() const { return dynamic_cast<HXFreezerBlockDelegate*>(delegate_.get()); }
void HXFreezerBlock::setDelegate(HXFreezerBlockDelegate* d) { delegate_ = dynamic_cast<Object*>(d); }

void HXFreezerBlock::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (!contact) return;
    const b2Body* other = getCollidedBody(contact);
    const GameObjectData* u = HXBodyData(other);
    // The trap's type is checked by the dynamic_cast first, which makes the static_cast after it
    // valid. A trap without a joint collides as usual.
    if (u && (u->type == kGameObjectDataTypeCharacterPart ||
              (u->kind == HXTrap::kKind && dynamic_cast<HXTrap*>(u->handler) &&
               static_cast<HXTrap*>(u->handler)->trapJoint()))) {
        contact->SetEnabled(false);  // for this step; the next one asks again
        return;
    }
    HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXFreezerBlock::handleBeginContact(b2Contact* contact) {
    if (!contact) return;
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* u = HXBodyData(other);
    if (u) {
        if (u->kind == kMeltingKind) {
            // Set to 49 so that the deferred meltBlock brings it to 50 and starts the melting.
            // Box2D locks the world during contact callbacks, so work that may remove the body
            // waits until after the step.
            meltBlockCount_ = kMeltHitsToMelt - 1;
            runSelectorAfterDelay(this, callfunc_selector(HXFreezerBlock::meltBlock), 0);
        }
        const float own = objBody_ ? objBody_->GetLinearVelocity().Length() : 0;
        // Either body may be the fast one; exactly 25 m/s does not shatter. Several contacts can
        // begin in one step, so a break already waiting is not queued again.
        if ((other->GetLinearVelocity().Length() > kShatterSpeed || own > kShatterSpeed) &&
            !isSelectorRun(this, callfunc_selector(HXFreezerBlock::breakBlock)))
            runSelectorAfterDelay(this, callfunc_selector(HXFreezerBlock::breakBlock), 0);
    }
    HXSimpleObject::handleBeginContact(contact);
}

void HXFreezerBlock::meltBlock() {
    ++meltBlockCount_;
    if (!isMelting_ && meltBlockCount_ >= kMeltHitsToMelt) forceMeltBlock();
}

void HXFreezerBlock::forceMeltBlock() {
    // The timer, heat hits and a direct call can all arrive here; the first one wins, and a broken
    // block no longer melts.
    if (isMelting_ || isBroken_) return;
    isMelting_ = true;
    stopSelector(this, callfunc_selector(HXFreezerBlock::forceMeltBlock));
    if (sprite_)
        sprite_->runAction(QKSpawn::actionOneTwo(QKTintAmbientTo::actionWithDurationOpacity(kMeltDuration, 0).get(),
                                                 QKScaleTo::actionWithDurationScale(kMeltDuration, 0).get())
                               .get());
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kMeltSound);
    // The welds are not touched here, so the doll stays held during the fade. If the timer cannot
    // be started the block goes at once instead of staying for good.
    if (!runSelectorAfterDelay(this, callfunc_selector(HXSimpleObject::remove), kMeltDuration)) remove();
}

void HXFreezerBlock::breakBlock() {
    // Melting is not checked, so a hard knock during the fade still shatters the block and cuts
    // the fade short.
    if (isBroken_) return;
    isBroken_ = true;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kBreakSound);
    if (NewGrumbo* g = grumbo_.get())
        if (HXFreezeEffect* freeze = g->freezeEffect())
            for (int i = kGrumboPartBody; i < kGrumboPartsCount; ++i) freeze->playUnfreezeParticleEffectForPartAndSprite(i, nullptr);
    remove();
}

void HXFreezerBlock::objectWillRemoveFromCache() {
    // The delegate's answer may drop the last other reference to the block, and the lines after it
    // still use its members.
    Ptr<HXFreezerBlock> keep(this);
    if (HXFreezerBlockDelegate* d = delegate()) d->blockWillDestroy(this);
    if (fume_) fume_->stopSystem();
    if (NewGrumbo* g = grumbo_.get()) {
        if (HXGrumboParticleEffect* effects = g->particleEffect()) effects->setCurrentState(HXGrumboParticleEffect::kStateNone);
        g->setFrozenInBlock(false);
    }
    HXSimpleObject::objectWillRemoveFromCache();
}

// Lets heat sources pass the data of whatever they hit. True means that the body was an ice block,
// even when the hit changed nothing because it was already melting.
bool HXFreezerBlock::meltBlockOfData(const GameObjectData* data) {
    if (!data || data->kind != kGameObjectDataKindFreezerBlock) return false;
    auto* block = dynamic_cast<HXFreezerBlock*>(data->handler);
    if (!block) return false;
    block->meltBlock();
    return true;
}
