/*
 * Sets up a rock with a random tint, sound and size, then keeps two independent latches for the
 * field that drives it. avaliableContact_ lets only the first hit change the collision filter;
 * avaliableChangeDirection_ is closed from outside and reopened by update once the gate time has
 * passed. The sprite and the body's circles share one size factor.
 */
#include "items/gadgets/HXBoulder.h"

#include "core/GameObjectData.h"
#include "engine/QKActionInterval.h"
#include "items/gadgets/HXDisasterSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBoulder, HXSimpleObject);

namespace {
qkColor3B colorOf(const Value& v) {
    // A colour entry is a dictionary of "r", "g", "b" (0 to 255) or a list of three numbers.
    if (const Dictionary* d = v.dictionary())
        return qkColor3B{static_cast<uint8_t>(d->intValueForKeyDefaultValue("r", 0)),
                         static_cast<uint8_t>(d->intValueForKeyDefaultValue("g", 0)),
                         static_cast<uint8_t>(d->intValueForKeyDefaultValue("b", 0))};
    if (const Array* a = v.array(); a && a->count() >= 3)
        return qkColor3B{static_cast<uint8_t>(a->at(0).asInt()), static_cast<uint8_t>(a->at(1).asInt()),
                         static_cast<uint8_t>(a->at(2).asInt())};
    // Any other shape, including a list shorter than three, gives black.
    return qkColor3B{0, 0, 0};
}
}  // namespace

bool HXBoulder::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    qkColor3B color{0, 0, 0};
    if (const Array* colors = dict->objectForKey("SpriteColor").array(); colors && colors->count() > 0)
        color = colorOf(colors->at(Random::next32() % colors->count()));
    if (const Array* sounds = dict->objectForKey("HitGrumboSounds").array(); sounds && sounds->count() > 0)
        hitGrumboSound_ = sounds->at(Random::next32() % sounds->count()).asString();
    sizeFactor_ = 0.8f + 0.3f * Random::unit();
    if (sprite_) {
        // Read before the scale is changed, as both sizes build on it: with a factor of 0.95 the
        // sprite shrinks from 2.85 to 0.95 times base in 0.1 s.
        const float base = sprite_->scale();
        sprite_->setScale(3 * sizeFactor_ * base);
        sprite_->runAction(QKScaleTo::actionWithDurationScale(0.1f, sizeFactor_ * base).get());
        sprite_->setColor(color);
    }
    if (objBody_) {
        if (GameObjectData* d = HXBodyData(objBody_)) {
            d->type = kGameObjectDataTypeObject;
            d->kind = kKind;
        }
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext())
            if (f->GetType() == b2Shape::e_circle) f->GetShape()->m_radius *= sizeFactor_;
    }
    avaliableContact_ = contactReseted_ = avaliableChangeDirection_ = true;
    changeTime_ = 0;
    return true;
}

void HXBoulder::playKickSound() {
    ++kicks_;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer(); audio && !hitGrumboSound_.empty())
        audio->playSingleSoundWithDelay(hitGrumboSound_, 0.1f);
}

void HXBoulder::resetBodyContact(bool on) {
    if (objBody_)
        for (b2Fixture* f = objBody_->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter;
            filter.categoryBits = 1;
            filter.maskBits = 0xFFFF;
            // Two fixtures that share a negative group never collide in Box2D, whatever their
            // masks; group 0 leaves it to category and mask. So a boulder at -1 still meets one at
            // 0.
            filter.groupIndex = on ? 0 : -1;
            f->SetFilterData(filter);
        }
    contactReseted_ = on;
}

void HXBoulder::grumboWasHit() {
    HXSimpleObject::grumboWasHit();
    if (!avaliableContact_) return;
    // resetState() reopens this latch only; the filter with group 0 returns through
    // resetBodyContact(true).
    avaliableContact_ = false;
    resetBodyContact(false);
}

void HXBoulder::update(float dt) {
    if (!avaliableChangeDirection_) {
        changeTime_ += dt;
        // Strictly greater: with steps of 0.125 s the gate opens on the third call, at 0.375.
        if (changeTime_ > kChangeGate) {
            changeTime_ = 0;
            avaliableChangeDirection_ = true;
        }
    }
    HXSimpleObject::update(dt);
}
