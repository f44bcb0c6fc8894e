/*
 * Keeps one mark per body part and hangs one overlay sprite on each marked part's own sprite. No
 * pointer to an overlay is stored: it is looked up as the child carrying this effect's tag, so the
 * tag must differ between effects on the same character. Adding sets the mark and fades the sprite
 * in, while removing clears the mark and fades the sprite out or drops it. The whole-character
 * operations run the single-part ones over the six parts, and those turn a body into an index and
 * sprite through partIndexAndSprite.
 */
#include "damage/HXOverlayedGrumboEffect.h"

#include <algorithm>

#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXBruise.h"
#include "damage/HXCutableSprite.h"
#include "engine/QKActionInterval.h"
#include "platform/Log.h"

namespace {
// One counter serves all effects and only goes up, so a tag is not given out again after its
// effect is gone.
unsigned gNextTag = HXOverlayedGrumboEffect::kFirstTag;
}  // namespace

unsigned HXOverlayedGrumboEffect::getTag() { return gNextTag++; }

Ptr<HXOverlayedGrumboEffect> HXOverlayedGrumboEffect::effectWithGrumboNameAndZOrder(NewGrumbo* grumbo,
                                                                                   const std::string& name,
                                                                                   unsigned zOrder) {
    auto effect = make<HXOverlayedGrumboEffect>();
    // Init returns true even without a character, so the caller still gets an effect, one whose
    // part operations do nothing.
    return effect->initWithGrumboNameAndZOrder(grumbo, name, zOrder) ? effect : nullptr;
}

HXOverlayedGrumboEffect::HXOverlayedGrumboEffect() = default;
HXOverlayedGrumboEffect::~HXOverlayedGrumboEffect() = default;

bool HXOverlayedGrumboEffect::initWithGrumboNameAndZOrder(NewGrumbo* grumbo, const std::string& name,
                                                         unsigned zOrder) {
    grumbo_ = grumbo;
    name_ = name;
    zOrder_ = static_cast<int>(zOrder);
    effectedParts_.fill(false);
    spriteTag_ = getTag();
    if (!grumbo) QKLog("HXOverlayedGrumboEffect: \"%s\" has no character to lay its overlay on", name.c_str());
    return true;
}

NewGrumbo* HXOverlayedGrumboEffect::grumbo() const { return grumbo_.get(); }

void HXOverlayedGrumboEffect::playAddEffectSound() {}

bool HXOverlayedGrumboEffect::partIndexAndSprite(b2Body* part, int& index, QKSprite*& sprite) const {
    NewGrumbo* g = grumbo();
    // Membership is checked before the body's userInfo is read, since the cast to GrumboPartInfo
    // below has no type check of its own.
    if (!part || !g || !g->isGrumboPart(part)) return false;
    const GameObjectData* data = HXBodyData(part);
    const auto* info = data ? static_cast<const GrumboPartInfo*>(data->userInfo) : nullptr;
    // Only indexes 0 to 5 pass, which lets callers use the index on effectedParts_ directly.
    if (!info || info->partIndex < 0 || info->partIndex >= kPartCount) return false;
    index = info->partIndex;
    // The sprite may come out null while the result is still true, so callers test it separately.
    sprite = dynamic_cast<QKSprite*>(data->sprite);
    return true;
}

QKSprite* HXOverlayedGrumboEffect::overlaySpriteForPart(b2Body* part) const {
    int index = 0;
    QKSprite* sprite = nullptr;
    if (!partIndexAndSprite(part, index, sprite) || !sprite) return nullptr;
    return dynamic_cast<QKSprite*>(sprite->getChildByTag(static_cast<int>(spriteTag_)));
}

void HXOverlayedGrumboEffect::addEffectOnGrumboPartWithDuration(b2Body* part, float duration) {
    int index = 0;
    QKSprite* partSprite = nullptr;
    if (!partIndexAndSprite(part, index, partSprite)) return;
    // A part already marked is left alone, so repeated calls neither restart the fade nor stack
    // sprites.
    if (effectedParts_[index]) return;
    effectedParts_[index] = true;
    if (!partSprite) return;

    // An unmarked part can still hold an overlay whose fade-out is running; it is reused, without
    // a second sound.
    auto* overlay = dynamic_cast<QKSprite*>(partSprite->getChildByTag(static_cast<int>(spriteTag_)));
    if (!overlay) {
        playAddEffectSound();
        HXGrumboEffectSpritesHandler* handler = grumbo()->effectSpritesHandler();
        Ptr<HXCutableSprite> made = handler ? handler->createSpriteByEffectNameForGrumboPart(name_, part) : nullptr;
        if (!made) return;  // the handler logged why; the part stays marked
        made->setOpacity(0);
        partSprite->addChildZTag(made.get(), zOrder_, static_cast<int>(spriteTag_));
        overlay = made.get();
    }
    // Needed for a reused overlay: its old fade-out would otherwise go on and remove the sprite at
    // its end.
    overlay->stopAllActions();
    overlay->runAction(QKFadeTo::actionWithDurationOpacity(std::max(0.0f, duration), 255));
}

void HXOverlayedGrumboEffect::forEachPartInEffectOrder(void (HXOverlayedGrumboEffect::*op)(b2Body*, float),
                                                       float duration) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // The call through the member pointer is virtual, so a subclass's override of the single-part
    // operation is the one that runs.
    for (b2Body* part : {g->head(), g->body(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()})
        if (part) (this->*op)(part, duration);
}

void HXOverlayedGrumboEffect::addEffectWithDuration(float duration) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    HXBruise::removeMakeUpFromGrumbo(g);
    if (HXGrumboFace* face = g->face(); face && face->isCrying()) face->stopCrying();
    forEachPartInEffectOrder(&HXOverlayedGrumboEffect::addEffectOnGrumboPartWithDuration, duration);
}

void HXOverlayedGrumboEffect::addEffect() { addEffectWithDuration(kDefaultAddDuration); }

void HXOverlayedGrumboEffect::removeEffectFromPartWithDuration(b2Body* part, float duration) {
    int index = 0;
    QKSprite* partSprite = nullptr;
    if (!partIndexAndSprite(part, index, partSprite) || !effectedParts_[index]) return;
    // The mark goes even when the part has no sprite or no overlay to remove.
    effectedParts_[index] = false;
    QKNode* overlay = partSprite ? partSprite->getChildByTag(static_cast<int>(spriteTag_)) : nullptr;
    if (!overlay) return;
    overlay->stopAllActions();
    // Zero or a negative duration removes the sprite at once; otherwise it stays a child until the
    // fade ends.
    if (duration > 0)
        overlay->runActionAndAutoremove(QKFadeTo::actionWithDurationOpacity(duration, 0));
    else
        overlay->removeFromParentAndCleanup(true);
}

void HXOverlayedGrumboEffect::removeEffectWithDuration(float duration) {
    forEachPartInEffectOrder(&HXOverlayedGrumboEffect::removeEffectFromPartWithDuration, duration);
}

void HXOverlayedGrumboEffect::removeEffect() { removeEffectWithDuration(0); }

void HXOverlayedGrumboEffect::dissolveEffect() { removeEffectWithDuration(kDissolveDuration); }

bool HXOverlayedGrumboEffect::isGrumboHasEffectedParts() const {
    return std::any_of(effectedParts_.begin(), effectedParts_.end(), [](bool on) { return on; });
}

void HXOverlayedGrumboEffect::setPartEffected(int part, bool on) {
    // Touches no sprite. A mark set here makes the add operation skip the part, and a mark cleared
    // here makes the removal skip it. An index outside 0 to 5 is ignored.
    if (part >= 0 && part < kPartCount) effectedParts_[part] = on;
}

int HXOverlayedGrumboEffect::effectedPartsCount() const {
    return static_cast<int>(std::count(effectedParts_.begin(), effectedParts_.end(), true));
}
