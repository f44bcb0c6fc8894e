/*
 * Breaks the vase on impact, except that a fast landing on top of the head attaches it there first
 * and breaks it in place. shouldClingTo decides; clingTo attaches it, claims the shared
 * gVaseOnHead slot, starts the 3 s timer and calls crash. declingFromHead or removal from the
 * cache gives the slot back. fallen_ and crashed_ are not cleared once set, so a vase clings and
 * breaks at most once.
 */
#include "items/gadgets/HXFlower.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/NSObjectScheduling.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXFlower, HXSimpleObject);

namespace {
WeakPtr<HXFlower> gVaseOnHead;

NewGrumbo* grumboOf(b2Body* part) {
    NewGrumbo* g = part ? NewGrumbo::grumboForPart(part) : nullptr;
    if (!g && HXGlobalStatistic::sharedStatistic()) g = HXGlobalStatistic::sharedStatistic()->grumbo();
    return g;
}
}  // namespace

HXFlower* HXFlower::vaseOnHead() { return gVaseOnHead.get(); }

// Projects the direction to the point onto the body's own up axis, (-sin, cos) of its angle. For
// an upright body a point straight above gives 1, and one level with the centre gives 0, which
// does not count. A point on the centre has no direction and gives false.
bool HXFlower::isOnTopSide(const b2Vec2& centre, float angle, const b2Vec2& point) {
    b2Vec2 u = point - centre;
    if (u.Normalize() < b2_epsilon) return false;
    return u.y * std::cos(angle) - u.x * std::sin(angle) > 0;
}

HXFlower::~HXFlower() = default;

bool HXFlower::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBreakableObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishHouseholdSection();
    // The cast to int comes before the subtraction, so the value runs from -10 to 9 instead of
    // wrapping round.
    if (objBody_)
        objBody_->SetTransform(objBody_->GetPosition(), static_cast<float>(static_cast<int>(Random::next32() % 20) - 10));
    return true;
}

bool HXFlower::shouldClingTo(b2Body* body) {
    const GameObjectData* data = body ? HXBodyData(body) : nullptr;
    if (!data || data->type != kGameObjectDataTypeCharacterPart || !objBody_) return false;
    NewGrumbo* grumbo = NewGrumbo::grumboForPart(body);
    if (!grumbo || grumbo->head() != body) return false;
    if (!(objBody_->GetLinearVelocity().Length() > kMinSpeed)) return false;
    return isOnTopSide(body->GetPosition(), body->GetAngle(), objBody_->GetPosition());
}

void HXFlower::clingTo(b2Body* head) {
    if (gVaseOnHead.get() || fallen_ || crashed_ || !head || !objBody_ || !isLiveBody(head)) return;
    Ptr<HXFlower> keep(this);
    // A random tilt of up to 18 degrees either way.
    const float tilt = (static_cast<float>(Random::next32() * (1.0 / 4294967296.0)) * 2.0f - 1.0f) * b2_pi / 10;
    objBody_->SetTransform(head->GetPosition(), tilt);
    NewGrumbo* grumbo = NewGrumbo::grumboForPart(head);
    QKSprite* headSprite = grumbo ? grumbo->getMainSpriteForPart(head) : nullptr;
    const float scale = headSprite ? headSprite->scale() : 1.0f;
    clingMyBodyAnchor_ = b2Vec2(0, 0);
    clingOtherBodyAnchor_ = b2Vec2(0, kHeadAnchor * scale);
    // The whole number of turns nearest to the present difference, so that a head that has spun
    // does not make the vase unwind: with the head at 12.6 and the vase at 0.1 the difference is
    // -12.5, which rounds to -2 turns.
    clingRefAngle_ = 2 * b2_pi * std::round((objBody_->GetAngle() - head->GetAngle()) / (2 * b2_pi));
    HXBreakableObject::clingTo(head);
    gVaseOnHead = this;
    fallen_ = true;
    runSelectorAfterDelay(this, callfunc_selector(HXFlower::declingFromHead), kOnHeadTime);
    crash();
}

void HXFlower::crash() {
    // Later impacts end here, so they neither repeat the sound nor restart the 6 s countdown.
    if (crashed_) return;
    changeFrame_ = true;
    crashed_ = true;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        const b2Vec2 at = objBody_ ? objBody_->GetPosition() : b2Vec2_zero;
        audio->playSingleSoundWithDelayAndVolumeAndPos(kBreakSound, 0.1f, 1.0f, Point(at.x, at.y));
    }
    disappearAfterTimeInterval(kDisappearTime);
}

void HXFlower::grumboWasHit() {
    if (NewGrumbo* grumbo = grumboOf(collidedBody_))
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWeaponHitForKey("Objects");
    // With a cling pending the break is left to clingTo, which refuses a vase that has already
    // crashed.
    if (!clingRequest_) crash();
}

void HXFlower::groundWasHit() { crash(); }
void HXFlower::otherObjectWasHit() { crash(); }

void HXFlower::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    // fallen_ stays set after the vase comes loose, so it also slips past the doll's parts on its
    // way down. Box2D enables a contact again for each step, hence the repeated call.
    if (fallen_) {
        b2Fixture* other = getCollidedFixture(contact);
        const GameObjectData* data = other ? HXBodyData(other->GetBody()) : nullptr;
        if (data && data->type == kGameObjectDataTypeCharacterPart) contact->SetEnabled(false);
    }
    HXBreakableObject::handlePreSolveContactOldManifold(contact, oldManifold);
}

void HXFlower::declingFromHead() {
    decling();
    stopSelector(this, callfunc_selector(HXFlower::declingFromHead));
    if (gVaseOnHead.get() == this) gVaseOnHead = nullptr;
}

void HXFlower::objectWillRemoveFromCache() {
    // The vase may go before its 3 s are up; the slot must be free for the next one and the timer
    // must not fire on a removed object.
    if (gVaseOnHead.get() == this) gVaseOnHead = nullptr;
    stopSelector(this, callfunc_selector(HXFlower::declingFromHead));
    HXBreakableObject::objectWillRemoveFromCache();
}
