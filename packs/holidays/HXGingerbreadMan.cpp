/*
 * Dresses a breakable figure with a face and coloured streaks behind its legs, and reacts when
 * parts come off. Set-up hangs the streaks on the game layer in two lists, one for each leg.
 * Breaking a part throws out its crumbs, drops the streaks of a lost leg and may change the face
 * before the base does the actual break. The same two removal methods serve breaking, leaving the
 * field and destruction.
 */
#include "packs/holidays/HXGingerbreadMan.h"

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXEmissionComponent.h"
#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXGingerbreadMan, HXBreakUpObject);
GRUMBO_REGISTER_CLASS(HXGingerbreadManPiece, HXSimpleObject);

namespace {
struct TailLayout {
    bool left;
    b2Vec2 offset;
    float halfHeight;  // metres
    float lengthFactor;
    qkColor3B color;
};
// Each leg has two streaks: a thicker, darker one and, further down, a thinner, lighter one that
// is also a little shorter in its length factor.
const TailLayout kTails[] = {
    {true, b2Vec2(-1.9f, -7.7f), 0.57f, 0.6f, qkColor3B{151, 66, 33}},
    {true, b2Vec2(-1.9f, -9.0f), 0.28f, 0.55f, qkColor3B{161, 83, 43}},
    {false, b2Vec2(1.9f, -7.4f), 0.52f, 0.6f, qkColor3B{151, 66, 33}},
    {false, b2Vec2(1.9f, -8.8f), 0.31f, 0.55f, qkColor3B{161, 83, 43}},
};
}  // namespace

HXGingerbreadMan::~HXGingerbreadMan() {
    removeTailsOfLeftLeg();
    removeTailsOfRightLeg();
}

bool HXGingerbreadMan::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    // Comes before the base set-up, so the section is published even when that fails.
    publishChristmasSection();
    if (!HXBreakUpObject::initWithDictionaryPosition(dict, position)) return false;
    if (sprite_) {
        const Size s = sprite_->contentSize();
        mouse_ = QKSprite::spriteWithSpriteFrameName(kSmileFrame);
        if (mouse_) {
            mouse_->setPosition(Point(s.width / 2, 0.3f * s.height));
            sprite_->addChild(mouse_.get());
        } else {
            qkLogMissingResource(kSmileFrame);
        }
    }
    // Without this key array_ stays null; breakPart then logs the absent entry and still breaks
    // the part.
    if (const Array* faults = dict->arrayForKey("PartsOfFaults")) array_ = Array::create(faults->items());
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (const TailLayout& streak : kTails) {
        Ptr<HXItemTail> tail = HXItemTail::tailWithBodyOffset(objBody_, streak.offset);
        if (!tail) continue;
        tail->setMinTailSpeed(0);
        tail->setIsTailHeightChangable(false);
        tail->setConnectedToCenter(false);
        tail->setTailHalfHeight(streak.halfHeight * HXPTMRatio);
        tail->setTailLengthFactor(streak.lengthFactor);
        tail->setColor(streak.color);
        if (layer) layer->addChildZ(tail.get(), kTailsZ);
        tail->startCalculatingTailFadindCoef(0);
        (streak.left ? tailsL_ : tailsR_).push_back(tail);
    }
    return true;
}

// Part 0 is the right leg and part 1 the left; other parts have no streaks to lose.
void HXGingerbreadMan::breakPart(unsigned n) {
    // Null when there is no list, n is past its end or the entry itself is null. With two entries,
    // n = 2 finds none.
    const Value* entry = array_ && n < array_->count() && !array_->at(n).isNull() ? &array_->at(n) : nullptr;
    if (entry && objBody_) {
        if (Ptr<HXEmissionComponent> crumbs = HXEmissionComponent::componentWithDictionary(*entry)) {
            crumbs->setObjectDefinitionName(objectDefinitionName());
            // The crumbs take the body's place and angle as they are before the base breaks the
            // part.
            crumbs->emitObjectsWithTransform(objBody_->GetTransform());
            ++crumbsEmitted_;
        }
    } else if (!entry) {
        QKLog("HXGingerbreadMan: \"PartsOfFaults\" has no entry for part %u", n);
    }
    if (n == 1) removeTailsOfLeftLeg();
    if (n == 0) {
        removeTailsOfRightLeg();
        if (mouse_) mouse_->setDisplayFrameByName(kSadFrame);
        // Set even if the smile picture was missing, so the state does not depend on the sprite.
        sad_ = true;
    }
    HXBreakUpObject::breakPart(n);
}

void HXGingerbreadMan::removeTails(std::vector<Ptr<HXItemTail>>& tails) {
    for (auto& t : tails)
        if (t) t->removeFromParentAndCleanup(true);
    // Emptying the list lets the removal run again later, as it does in the destructor after a leg
    // has broken: the second pass finds nothing to do.
    tails.clear();
}

void HXGingerbreadMan::removeTailsOfLeftLeg() { removeTails(tailsL_); }
void HXGingerbreadMan::removeTailsOfRightLeg() { removeTails(tailsR_); }

void HXGingerbreadMan::objectWillRemoveFromCache() {
    // The streaks belong to the game layer, so taking the figure off the field does not by itself
    // take them along.
    removeTailsOfLeftLeg();
    removeTailsOfRightLeg();
    HXBreakUpObject::objectWillRemoveFromCache();
}
