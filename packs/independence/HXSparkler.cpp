/*
 * Builds a burning stick and drives its light and sparks from one number, the height of the
 * unburned stick's texture rect. Init lays the stick over the item's sprite, ties two glow sprites
 * to the body through binders, starts the burn and places the sparks once. From then on update
 * moves the glows and both particle systems to the burning point while isBurning_ holds. When the
 * burn ends, updateSparksPosition calls removeSparks, which clears that flag, so the per-frame
 * work ends too. Removal from the registry takes the same path, so removeSparks must bear repeated
 * calls.
 */
#include "packs/independence/HXSparkler.h"

#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HandwriteSprite.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXSparkler, HXSimpleObject);

namespace {
constexpr const char* kStickFrame = "Sparkler_body_0.png";
constexpr const char* kGlowFrame = "SparklerFX_1.png";
constexpr int kSparklerGlowZ = 701;
constexpr float kGlowFlicker = 0.05f;
constexpr float kHaloScale = 2.0f;
constexpr uint8_t kHaloOpacity = 80;
}  // namespace

// Defined here because the header only forward-declares HandwriteSprite and QKParticleSystem,
// while this file includes their full types.
HXSparkler::HXSparkler() = default;

// The binders were given bare pointers to the glow sprites and the body, so they go before the
// members and the base class that own those.
HXSparkler::~HXSparkler() {
    glowBinder_.reset();
    glowLightBinder_.reset();
}

bool HXSparkler::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    if (objBody_)
        if (GameObjectData* d = HXBodyData(objBody_)) {
            d->type = kGameObjectDataTypeObject;
            d->kind = kSparklerKind;
        }
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The unburned stick covers the item's sprite exactly.
    unburnedStick_ = HandwriteSprite::spriteWithSpriteFrameName(kStickFrame);
    // The stick is a child of the item's sprite and so moves and turns with it. Its full height is
    // read here, before the burn starts to shrink the texture rect; later offsets and the
    // burnt-out test are measured against this value.
    if (unburnedStick_ && sprite()) {
        addNode(unburnedStick_.get());
        unburnedStick_->setAnchorPoint(sprite()->anchorPoint());
        unburnedStick_->setPosition(sprite()->anchorPointInPixels());
        sprite()->addChild(unburnedStick_.get());
        lengthInPixels_ = unburnedStick_->textureRect().size.height;
    }
    for (auto [file, out] : {std::pair{"SparklerBig.plist", &particleSystemBig_},
                             std::pair{"SparklerSmall.plist", &particleSystemSmall_}}) {
        *out = HXParticleSystemsCache::systemWithFile(file);
        if (*out) {
            (*out)->setAutoRemoveOnFinish(true);
            (*out)->resetSystem();
        }
    }
    // Only a starting offset: the updateSparksPosition call below replaces it before init returns.
    const b2Vec2 tip(0, lengthInPixels_ / HXPTMRatio);
    glow_ = QKSprite::spriteWithSpriteFrameName(kGlowFrame);
    glowLight_ = QKSprite::spriteWithSpriteFrameName(kGlowFrame);
    if (glowLight_) {
        glowLight_->setScale(kHaloScale);
        glowLight_->setOpacity(kHaloOpacity);
        glowLight_->setBlendType(1);
    }
    for (QKSprite* s : {glow_.get(), glowLight_.get()}) {
        if (!s) continue;
        addNode(s);
        if (layer) layer->addChildZ(s, kSparklerGlowZ);
    }
    if (glow_) glowBinder_ = std::make_unique<CNodeBinder<b2Body*>>(glow_.get(), objBody_, false, true, 0.0f, tip);
    if (glowLight_)
        glowLightBinder_ = std::make_unique<CNodeBinder<b2Body*>>(glowLight_.get(), objBody_, false, true, 0.0f, tip);
    animateGlow();
    // The stick starts burning before the sparks are put at its tip.
    if (unburnedStick_) unburnedStick_->beginWriteOutAnimationWithDurationDirectionAterDelay(kBurnDuration, 1, 0);
    // Set before the first placing of the sparks, because updateSparksPosition may already find
    // the stick burnt out and clear the flag through removeSparks.
    isBurning_ = true;
    updateSparksPosition();
    playLoopedSound(kSound);
    HXPublishTreatsSections();
    return true;
}

float HXSparkler::unburnedLength() const {
    return unburnedStick_ ? unburnedStick_->textureRect().size.height : 0.0f;
}

void HXSparkler::rotateByRandomAngle(QKNode* node) {
    if (node) node->setRotation(360.0f * (2 * Random::unit() - 1));
}

void HXSparkler::rotateObjectByRandomAngle(Object* node) { rotateByRandomAngle(dynamic_cast<QKNode*>(node)); }

// The glow goes dark, turns to a random angle, comes back to full opacity and waits 0.05 s, so it
// flickers about twenty times a second. The halo has no fade and a zero delay: it just keeps
// turning. Both loops run until removeSparks stops them.
void HXSparkler::animateGlow() {
    if (glow_) {
        auto flicker = QKSequence::actions(
            {QKFadeTo::actionWithDurationOpacity(0, 0).get(),
             QKCallFuncN::actionWithTargetSelector(this, callfuncO_selector(HXSparkler::rotateObjectByRandomAngle)).get(),
             QKFadeTo::actionWithDurationOpacity(0, 255).get(), QKDelayTime::actionWithDuration(kGlowFlicker).get()});
        glow_->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(flicker.get())).get());
    }
    if (glowLight_) {
        auto turn = QKSequence::actionOneTwo(
            QKCallFuncN::actionWithTargetSelector(this, callfuncO_selector(HXSparkler::rotateObjectByRandomAngle)).get(),
            QKDelayTime::actionWithDuration(0).get());
        glowLight_->runAction(QKRepeatForever::actionWithAction(turn.get()).get());
    }
}

void HXSparkler::updateSparksPosition() {
    const float a = unburnedLength(), L = lengthInPixels_;
    // The offset is measured from the body's origin, taken as the middle of the stick. With L =
    // 400, a full stick puts the sparks 200 pixels above the origin, and with 100 pixels left they
    // sit 100 below it.
    const b2Vec2 offset(0, (a - L / 2) / HXPTMRatio);
    if (glowBinder_) {
        glowBinder_->setLocalOffset(offset);
        glowBinder_->update();
    }
    if (glowLightBinder_) {
        glowLightBinder_->setLocalOffset(offset);
        glowLightBinder_->update();
    }
    // The particles copy the glow's position, so the binders have to be updated first or the
    // sparks would trail the glow by a frame.
    const Point at = glow_ ? glow_->position()
                           : (objBody_ ? Point(objBody_->GetPosition().x * HXPTMRatio, objBody_->GetPosition().y * HXPTMRatio)
                                       : Point(0, 0));
    for (QKParticleSystem* s : {particleSystemBig_.get(), particleSystemSmall_.get()})
        if (s) s->setPosition(at);
    // Burnt out when the burning point has come 9.36 m down the stick, or when the ten seconds
    // of burning are over (a shorter stick never reaches that point).
    const bool burntDown = !unburnedStick_ || !unburnedStick_->animationRunning();
    // With 32 pixels a metre the burn length is about 299.5 pixels: a 400-pixel stick is burnt out
    // once less than 100.5 are left, while for a 200-pixel stick the limit is negative and just
    // the end of the animation counts.
    if (a < L - kBurnLength * HXPTMRatio || burntDown) {
        removeSparks();
        changeDamageType();
        stopLoopedSound(kSound);
    }
}

void HXSparkler::update(float dt) {
    if (isBurning_) updateSparksPosition();
    HXSimpleObject::update(dt);
}

void HXSparkler::removeSparks() {
    // Nothing left to end: a second call, such as the one on removal after a full burn, returns
    // here.
    if (!isBurning_ && !glow_ && !particleSystemBig_) return;
    isBurning_ = false;
    if (unburnedStick_) unburnedStick_->stopAnimation();
    glowBinder_.reset();
    glowLightBinder_.reset();
    for (Ptr<QKSprite>* g : {&glow_, &glowLight_}) {
        if (!*g) continue;
        (*g)->stopAllActions();
        (*g)->removeFromParentWithCleanup();
        removeNode(g->get());
        *g = nullptr;
    }
    // The systems stop emitting and are let go here; auto-remove takes them off the field once
    // their last sparks have died.
    for (Ptr<QKParticleSystem>* s : {&particleSystemBig_, &particleSystemSmall_}) {
        if (!*s) continue;
        (*s)->stopSystem();
        (*s)->setAutoRemoveOnFinish(true);
        *s = nullptr;
    }
}

void HXSparkler::changeDamageType() { leavesWounds_ = false; }

// A sparkler can be taken away in mid-burn, and removeSparks leaves the sound alone, so the loop
// is stopped here as well.
void HXSparkler::objectWillRemoveFromCache() {
    removeSparks();
    stopLoopedSound(kSound);
    HXSimpleObject::objectWillRemoveFromCache();
}

bool HXSparkler::shouldRemoveOnOverload(const std::string& itemID) {
    return !isBurning_ && HXSimpleObject::shouldRemoveOnOverload(itemID);
}
