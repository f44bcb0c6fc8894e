/*
 * Dresses the six body parts in named looks read from a property list and remembers which look
 * each part wears. A whole-look push checks the name, then hands each part to the per-part push,
 * which settles costume, bruise and ropes, swaps the frame with an optional cross-fade and
 * re-renders the part's cached copy. Popping and resetting are themselves pushes of "Defaults".
 * One of the init methods has to run first, because a part's index in parts_ picks both its name
 * in the list and its current set. The doll is not stored but found through its bodies.
 */
#include "character/HXGrumboSpriteReplacer.h"

#include "character/HXGrumboEffectSpritesHandler.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXGrumboPartsCopiesCache.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXOverlayedGrumboEffect.h"
#include "damage/HXWardrobeConcealer.h"
#include "engine/QKActionInterval.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

#include <nlohmann/json.hpp>

namespace {
// Parallel to the parts given at creation.
constexpr const char* kReplacerPartNames[HXGrumboSpriteReplacer::kPartsCount] = {"GrumboBody", "GrumboHead", "GrumboRArm",
                                                                         "GrumboLArm", "GrumboRLeg", "GrumboLLeg"};
constexpr int kBodySlot = 0;
constexpr int kHeadSlot = 1;

// Null for a null body, a body without data, or one whose sprite is another kind of node. The
// per-part push then still records the set and handles costume and ropes, but swaps no frame.
QKSprite* spriteOfPart(const b2Body* part) {
    const GameObjectData* data = part ? HXBodyData(part) : nullptr;
    return data ? dynamic_cast<QKSprite*>(data->sprite) : nullptr;
}
}  // namespace

HXGrumboSpriteReplacer::HXGrumboSpriteReplacer() { currentSets_.fill(kDefaultsKey); }
HXGrumboSpriteReplacer::~HXGrumboSpriteReplacer() {
    if (dumped_) StateDump::removeSection("looks");
}

// A missing list does not fail the init: null is passed on and becomes an empty dictionary, so a
// later push finds no look, logs it and changes nothing.
bool HXGrumboSpriteReplacer::initWithGrumboParts(const std::vector<b2Body*>& parts) {
    Ptr<Dictionary> list = QKFileCache::dictionaryWithFileShared(kReplacerFile);
    if (!list) QKLog("HXGrumboSpriteReplacer: %s is missing or not a dictionary; the character keeps its look", kReplacerFile);
    return initWithGrumboPartsList(parts, list.get());
}

bool HXGrumboSpriteReplacer::initWithGrumboPartsList(const std::vector<b2Body*>& parts, Dictionary* list) {
    if (parts.size() != kPartsCount) {
        QKLog("HXGrumboSpriteReplacer: %zu parts given, 6 needed; no looks are switched", parts.size());
        return false;
    }
    parts_ = parts;
    plist_ = list ? Ptr<Dictionary>(list) : Dictionary::create();
    // Only the records are set to "Defaults"; no sprite is touched. A first push of "Defaults"
    // therefore sees no change of set and leaves the frames as they are.
    currentSets_.fill(kDefaultsKey);
    currentKey_ = kDefaultsKey;
    if (!dumped_) {
        // The dump callback holds a weak pointer, so it does not keep this object alive and
        // answers an empty value once it is gone. dumped_ stops a second init from adding the
        // section again and tells the destructor to remove it.
        WeakPtr<HXGrumboSpriteReplacer> weak(this);
        StateDump::addSection("looks", [weak]() -> nlohmann::json {
            HXGrumboSpriteReplacer* self = weak.get();
            return self ? self->stateDumpSection() : nlohmann::json();
        });
        dumped_ = true;
    }
    return true;
}

int HXGrumboSpriteReplacer::partSlot(const b2Body* part) const {
    if (!part) return -1;
    for (size_t i = 0; i < parts_.size(); ++i)
        if (parts_[i] == part) return static_cast<int>(i);
    return -1;
}

// Asks the bodies in turn and takes the first doll found, so the result can be null and callers
// check it.
NewGrumbo* HXGrumboSpriteReplacer::grumbo() const {
    for (b2Body* part : parts_)
        if (NewGrumbo* g = NewGrumbo::grumboForPart(part)) return g;
    return nullptr;
}

Dictionary* HXGrumboSpriteReplacer::setForKey(const std::string& key) const {
    return key.empty() || !plist_ ? nullptr : plist_->dictionaryForKey(key);
}

std::vector<std::string> HXGrumboSpriteReplacer::setNames() const { return plist_ ? plist_->allKeys() : std::vector<std::string>{}; }

// ---- putting sets on -------------------------------------------------------------------------------

void HXGrumboSpriteReplacer::pushSpritesByKeyAnimated(const std::string& key, bool animated) {
    // Tested once here, so an unknown name logs one line instead of six and leaves currentKey_
    // alone.
    if (!setForKey(key)) {
        QKLog("HXGrumboSpriteReplacer: no look named \"%s\"", key.c_str());
        return;
    }
    for (b2Body* part : parts_) pushSpriteFrameToGrumboPartForKeyAnimated(part, key, animated);
    currentKey_ = key;
}

// No history is kept: after "Frog" and then "Werewolf", popping "Frog" does nothing because
// currentKey_ is "Werewolf", and popping "Werewolf" gives "Defaults", not "Frog". Pushes on a
// single part do not move currentKey_.
void HXGrumboSpriteReplacer::popSpritesByKeyAnimated(const std::string& key, bool animated) {
    if (setForKey(key) && key == currentKey_) pushSpritesByKeyAnimated(kDefaultsKey, animated);
}

// The costume, bruise, rope and copy steps run on each push, even when the part already wears the
// set; only the frame swap is skipped then.
void HXGrumboSpriteReplacer::pushSpriteFrameToGrumboPartForKeyAnimated(b2Body* part, const std::string& key,
                                                                       bool animated) {
    const int slot = partSlot(part);
    if (slot < 0) return;
    Dictionary* set = setForKey(key);
    if (!set) {
        QKLog("HXGrumboSpriteReplacer: no look named \"%s\"", key.c_str());
        return;
    }
    const std::string partName = kReplacerPartNames[slot];
    // The old key is copied before the record is overwritten, as the frame swap below depends on
    // comparing the two.
    const std::string old = currentSets_[slot];
    currentSets_[slot] = key;
    NewGrumbo* g = grumbo();

    // The costume piece: hidden under this look, or shown again.
    if (set->boolValueForKeyDefaultValue("removeWardrobe", false)) {
        // The concealer is made on the first look that hides a costume. It is kept only if its
        // init succeeds, so after a failure the next such push tries again.
        if (!concealer_) {
            auto concealer = make<HXWardrobeConcealer>();
            if (concealer->initWithGrumbo(g)) concealer_ = concealer;
        }
        if (concealer_) concealer_->clearGrumboPartWithAnimation(part, HXWardrobeConcealer::kFadeAway);
    } else if (concealer_) {
        concealer_->clearGrumboPartWithAnimation(part, HXWardrobeConcealer::kShowAgain);
    }
    // The flag defaults to false, so a set that does not mention it, "Defaults" included, takes
    // the bruise away.
    if (g && !set->boolValueForKeyDefaultValue("shiskaAvailable", false)) g->setShiskaAvaliable(false);
    // Ropes belong to the whole doll, so only the trunk's push switches them: off under a look
    // other than "Defaults", on again with it.
    if (g && slot == kBodySlot)
        if (HXGrumboRopes* ropes = g->grumboRopes()) ropes->setRopesDisabled(key != kDefaultsKey);

    QKSprite* sprite = spriteOfPart(part);
    if (sprite && old != key) {
        // A running cross-fade must end first: a leftover fade to 0 on the sprite would go on and
        // make the new frame vanish, and old copies would pile up on top.
        stopAnimationForPart(part);
        spriteChanged_ = true;
        // Without an entry for this part the frame stays, although the part now counts as wearing
        // the set.
        Dictionary* entry = set->dictionaryForKey(partName);
        if (entry && !entry->objectForKey("frameName").isNull() && !entry->objectForKey("frameName").isString()) {
            QKLog("HXGrumboSpriteReplacer: look \"%s\": %s's frameName is not a name; the part keeps its frame",
                  key.c_str(), partName.c_str());
            entry = nullptr;
        }
        if (entry) {
            const std::string frame = entry->stringValueForKeyDefaultValue("frameName", "");
            const float duration = entry->floatValueForKeyDefaultValue("animationDuration", kDefaultAnimationDuration);
            const float delay = entry->floatValueForKeyDefaultValue("delay", 0);
            if (!frame.empty()) {
                // The copy has to be taken before the new frame is set, because it is made from
                // what the sprite shows at that moment.
                if (animated) setAnimatedFrameToSpriteDelayAnimationDurationPartName(sprite, delay, duration, partName);
                setForSpriteNewFrameByName(sprite, frame);
                if (slot == kHeadSlot) pushEyesByKey(key);
            } else if (animated) {
                // An entry without a frame name hides the part. The sprite itself fades, over the
                // fixed default of 0.5 s, and carries the cross-fade tag so that
                // stopAnimationForPart can end it. A later named frame restores full opacity.
                auto fade = QKFadeTo::actionWithDurationOpacity(kDefaultAnimationDuration, 0);
                fade->setTag(kCrossFadeTag);
                sprite->runAction(fade.get());
            } else {
                sprite->setOpacity(0);
            }
        }
    }
    // Comes last so that the copy is rendered after the frame change.
    if (g)
        if (HXGrumboPartsCopiesCache* copies = g->partCopiesCache()) copies->renderTextureForPartName(partName);
}

// spriteChanged_ is cleared first and raised by the per-part push when a part really changes set,
// so the doll's sprite effects are removed only if some part wore another look. currentKey_ is set
// again because the push returns early when the list has no "Defaults".
void HXGrumboSpriteReplacer::resetGrumboSpritesToDefaultsWithAnimation(bool animated) {
    spriteChanged_ = false;
    pushSpritesByKeyAnimated(kDefaultsKey, animated);
    currentKey_ = kDefaultsKey;
    if (spriteChanged_)
        if (NewGrumbo* g = grumbo()) g->removeGrumboSpriteEffects();
}

// The concealer exists only after a look has asked for a costume to be hidden; until then a worn
// look stays on.
void HXGrumboSpriteReplacer::wardrobeWasOpened() {
    if (concealer_) resetGrumboSpritesToDefaultsWithAnimation(false);
}

// ---- questions -------------------------------------------------------------------------------------

std::string HXGrumboSpriteReplacer::getCurrentSpriteKeyForPart(const b2Body* part) const {
    const int slot = partSlot(part);
    return slot < 0 ? std::string() : currentSets_[slot];
}

// Reads the name from the list, not from the sprite, so it also names a frame that the frame cache
// did not know and that was never shown.
std::string HXGrumboSpriteReplacer::getCurrentSpriteNameForPart(const b2Body* part) const {
    const int slot = partSlot(part);
    if (slot < 0) return {};
    Dictionary* set = setForKey(currentSets_[slot]);
    Dictionary* entry = set ? set->dictionaryForKey(kReplacerPartNames[slot]) : nullptr;
    return entry ? entry->stringValueForKeyDefaultValue("frameName", "") : std::string();
}

// ---- frames, eyes and the cross-fade ---------------------------------------------------------------

void HXGrumboSpriteReplacer::pushEyesByKey(const std::string& key) {
    // A set without a head entry, or without one of the eye names, falls back to the normal eyes,
    // so special eyes never carry over from the previous look.
    Dictionary* set = setForKey(key);
    if (!set) return;
    Dictionary* head = set->dictionaryForKey("GrumboHead");
    auto eyes = [head](const char* k, const char* def) {
        return head ? head->stringValueForKeyDefaultValue(k, def) : std::string(def);
    };
    NewGrumbo* g = grumbo();
    HXGrumboFace* face = g ? g->face() : nullptr;
    if (!face) return;
    face->setCurrentEyesAlive(eyes("Eyes", "Grumbo_Eyes.png"));
    face->setCurrentEyesDead(eyes("DieEyes", "Grumbo_Eyes_X.png"));
    face->setCurrentEyesSleep(eyes("SleepEyes", "Grumbo_eyes_ZZZ_1.png"));
    // The three names are stored on the face for later, but only one is shown now: the dead eyes
    // if the doll is knocked out, else the open ones. The sleeping eyes are not shown from here.
    setForSpriteNewFrameByName(face->eyes(), g->isKnockedOut() ? face->currentEyesDead() : face->currentEyesAlive());
}

void HXGrumboSpriteReplacer::setForSpriteNewFrameByName(QKSprite* sprite, const std::string& frameName) {
    if (!sprite || frameName.empty()) return;
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    if (!frame) return;
    sprite->setDisplayFrame(frame);
    sprite->setOpacity(255);
}

// Lays a copy of the current picture over the sprite and fades the copy, so the new frame
// underneath can be set at once. The copy also takes the opacity: over a part hidden at 0 it is
// invisible, and the new frame appears without a fade.
void HXGrumboSpriteReplacer::setAnimatedFrameToSpriteDelayAnimationDurationPartName(QKSprite* sprite, float delay,
                                                                                    float duration,
                                                                                    const std::string& partName) {
    if (!sprite) return;
    Ptr<QKSpriteFrame> shown = sprite->displayedFrame();
    Ptr<QKSprite> old = shown ? QKSprite::spriteWithSpriteFrame(shown.get()) : nullptr;
    if (!old) return;
    // Set up like its parent with no transform of its own, it covers the part exactly.
    old->setIsRelativeAnchorPoint(sprite->isRelativeAnchorPoint());
    old->setAnchorPoint(sprite->anchorPoint());
    old->setFlipX(sprite->flipX());
    old->setFlipY(sprite->flipY());
    old->setOpacity(sprite->opacity());
    sprite->addChildZTag(old.get(), 0, kCrossFadeTag);
    // Negative times from the list are raised to 0. With a delay of 0.2 and a duration of 0.5 the
    // old picture stays whole for 0.2 s and is gone after 0.7 s.
    old->runActionAndAutoremove(static_cast<QKFiniteTimeAction*>(
        QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(std::max(0.0f, delay)),
                                 QKFadeTo::actionWithDurationOpacity(std::max(0.0f, duration), 0))
            .get()));
}

// Ends both forms of the effect, the sprite's own fade to nothing and the fading copies among its
// children, which share one tag. The opacity reached so far is left as it is.
void HXGrumboSpriteReplacer::stopAnimationForPart(b2Body* part) {
    if (partSlot(part) < 0) return;
    QKSprite* sprite = spriteOfPart(part);
    if (!sprite) return;
    sprite->stopActionByTag(kCrossFadeTag);
    while (QKNode* fading = sprite->getChildByTag(kCrossFadeTag)) sprite->removeChildCleanup(fading, true);
}

// ---- the state dump -----------------------------------------------------------------------------------

nlohmann::json HXGrumboSpriteReplacer::stateDumpSection() const {
    nlohmann::json j;
    j["currentKey"] = currentKey_;
    nlohmann::json parts = nlohmann::json::object();
    // parts_ is either empty or exactly six long, since init refuses other counts, so the index
    // fits the name table and currentSets_.
    for (size_t i = 0; i < parts_.size(); ++i) {
        QKSprite* sprite = spriteOfPart(parts_[i]);
        Ptr<QKSpriteFrame> shown = sprite ? sprite->displayedFrame() : nullptr;
        parts[kReplacerPartNames[i]] = {{"set", currentSets_[i]},
                                {"frame", getCurrentSpriteNameForPart(parts_[i])},
                                {"opacity", sprite ? sprite->opacity() : 0},
                                {"crossFading", sprite && sprite->getChildByTag(kCrossFadeTag) != nullptr}};
    }
    j["parts"] = parts;
    j["wardrobeConcealed"] = concealer_ != nullptr;
    nlohmann::json overlays = nlohmann::json::array();
    NewGrumbo* g = grumbo();
    for (HXOverlayedGrumboEffect* effect :
         {g ? g->existingBurnEffect() : nullptr, g ? static_cast<HXOverlayedGrumboEffect*>(g->existingFreezeEffect()) : nullptr}) {
        if (!effect) continue;
        nlohmann::json on = nlohmann::json::object();
        for (size_t i = 0; i < parts_.size(); ++i) {
            QKSprite* overlay = effect->overlaySpriteForPart(parts_[i]);
            const GameObjectData* data = HXBodyData(parts_[i]);
            const auto* info = data ? static_cast<const GrumboPartInfo*>(data->userInfo) : nullptr;
            // The effect is asked by the part index stored with the body, not by this class's slot
            // number, as the two orders need not agree.
            on[kReplacerPartNames[i]] = {{"marked", info && effect->isPartEffected(info->partIndex)},
                                 {"opacity", overlay ? overlay->opacity() : 0}};
        }
        overlays.push_back({{"name", effect->effectName()}, {"tag", effect->spriteTag()}, {"parts", on}});
    }
    j["overlays"] = overlays;
    // The key is left out of the dump when the doll or its handler is absent.
    if (HXGrumboEffectSpritesHandler* handler = g ? g->effectSpritesHandler() : nullptr)
        j["placeholderDraws"] = handler->placeholderDrawsCount();
    return j;
}
