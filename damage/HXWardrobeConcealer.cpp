/*
 * Hides and restores the costume on a character's parts by animating the placeholder node that
 * carries it. Calls for all parts go through the call for one part, which either erases the
 * costume drawing through the wardrobe loader or starts an animation. After hiding or showing, the
 * cached copies of the part are redrawn to match. The actions run on the placeholders and hold no
 * reference to the concealer, so they can finish after it is gone.
 */
#include "damage/HXWardrobeConcealer.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXGrumboPartsCopiesCache.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "platform/Log.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
constexpr const char* kHeadName = "GrumboHead";

// The part's copies drawn again: with the costume layer when it shows, without it
// (the head's costume copy cleared) when it is hidden.
void redrawCopies(NewGrumbo* grumbo, const std::string& partName, bool costumeShown) {
    // Does nothing when the character has gone, which can happen before a delayed redraw runs.
    HXGrumboPartsCopiesCache* copies = grumbo ? grumbo->partCopiesCache() : nullptr;
    if (!copies) return;
    copies->renderTextureForPartName(partName);
    // The head also has a copy holding the costume alone, which must be drawn or cleared
    // separately.
    if (partName != kHeadName) return;
    if (costumeShown)
        copies->renderTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(partName, false, true);
    else
        copies->clearTextureForPartNameIncludingBodySpriteIncludingWardrobeSprite(partName, false, true);
}
}  // namespace

HXWardrobeConcealer::HXWardrobeConcealer() = default;

// Restores all parts, whether or not this concealer hid them; with the character gone the part
// list is empty and nothing happens.
HXWardrobeConcealer::~HXWardrobeConcealer() { clearAllWardrobeWithAnimation(kShowAgain); }

bool HXWardrobeConcealer::init() {
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* main = cache ? cache->getMainCharacter() : nullptr;
    // The cached main character comes first, then the class's own; if both are null,
    // initWithGrumbo logs it and fails.
    return initWithGrumbo(main ? main : NewGrumbo::mainCharacter());
}

bool HXWardrobeConcealer::initWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo) {
        QKLog("HXWardrobeConcealer: no character whose costume could be hidden");
        return false;
    }
    grumbo_ = grumbo;
    return true;
}

std::vector<b2Body*> HXWardrobeConcealer::grumboParts() const {
    NewGrumbo* g = grumbo_.get();
    if (!g) return {};
    // Entries may be null, so callers check each one.
    return {g->body(), g->head(), g->rightArm(), g->leftArm(), g->rightLeg(), g->leftLeg()};
}

void HXWardrobeConcealer::clearGrumboPartWithAnimation(b2Body* part, int type) {
    NewGrumbo* g = grumbo_.get();
    if (!g || !part || g->getSymbolicNameForPart(part).empty()) return;
    // Every other type goes to the animation, where unknown values fall through to no action.
    if (type != kClearAtOnce) {
        startAnimationForPartAnimationType(part, type);
        return;
    }
    // The loader erases by frame name, so the part's symbolic name is mapped to its placeholder
    // frame; a part without an entry keeps its costume.
    auto it = HXGrumboPartPlaceholderFrames().find(g->getSymbolicNameForPart(part));
    if (it == HXGrumboPartPlaceholderFrames().end()) return;
    if (HXWardrobeLoader* loader = HXWardrobeLoader::sharedLoader()) loader->clearWardrobeForFrameName(it->second);
}

void HXWardrobeConcealer::clearAllWardrobeWithAnimation(int type) {
    for (b2Body* part : grumboParts())
        if (part) clearGrumboPartWithAnimation(part, type);
}

void HXWardrobeConcealer::clearWardrobeGraphics() { clearAllWardrobeWithAnimation(kClearAtOnce); }

void HXWardrobeConcealer::startAnimationForPartAnimationType(b2Body* part, int type) {
    NewGrumbo* g = grumbo_.get();
    if (!g || !part || !HXBodyData(part)) return;
    bool listed = false;
    // Accepts just the six parts of this character, so a body belonging to something else is
    // ignored.
    for (b2Body* p : grumboParts()) listed = listed || p == part;
    if (!listed) return;
    QKSprite* sprite = g->getMainSpriteForPart(part);
    QKNode* placeholder = sprite ? sprite->getChildByTag(kPlaceholderTag) : nullptr;
    if (!placeholder) return;
    const std::string name = g->getSymbolicNameForPart(part);
    WeakPtr<NewGrumbo> weak(g);
    // Runs up to half a second later, so it captures the name by value and the character weakly,
    // and does not use the concealer.
    auto redrawHidden = QKCallBlock::actionWithBlock([weak, name] { redrawCopies(weak.get(), name, false); });

    switch (type) {
        case kShrinkAway:
            // The order matters: the copies are redrawn after the placeholder is hidden, so they
            // are made without the costume.
            placeholder->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(kAnimationTime, 0).get(),
                                                        QKHide::action().get(), redrawHidden.get()})
                                       .get());
            break;
        case kFadeAway:
            placeholder->runAction(QKSequence::actions({QKFadeOut::actionWithDuration(kAnimationTime).get(),
                                                        QKHide::action().get(), redrawHidden.get()})
                                       .get());
            break;
        case kShowAgain:
            placeholder->setVisible(true);
            // Cancels a hide still in progress. Shown again 0.2 s into a shrink, the placeholder
            // would otherwise be hidden at 0.5 s by the rest of that sequence.
            placeholder->stopAllActions();
            redrawCopies(g, name, true);
            // Restores both opacity and scale, since either kind of hiding may have come before.
            placeholder->runAction(QKSpawn::actionOneTwo(QKFadeIn::actionWithDuration(kAnimationTime).get(),
                                                         QKScaleTo::actionWithDurationScale(kAnimationTime, 1.0f).get())
                                       .get());
            break;
        default:
            break;
    }
}
