/*
 * Builds a keyboard out of separate key sprites, rattles them on hits and knocks some loose when
 * the doll is struck. Init lays the keys on the main sprite and fills keys_, the pool that
 * shakeKeys moves and emitObjectsWithDictionary draws from at random. A loosened key leaves the
 * pool for good, and a new sprite flies in its place through the next slot of parts_, which
 * preStep advances on a timer. That timer and the one ending a shake must both be stopped when the
 * keyboard is removed.
 */
#include "items/gadgets/HXKeyboard.h"

#include <cmath>

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "items/framework/HXItemTail.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXKeyboard, HXSimpleObject);

namespace {
// Uniform in [-1, 1].

void addColumn(std::vector<HXKeyboard::KeyPlace>& keys, const char* frame, float x, std::initializer_list<float> ys) {
    for (float y : ys) keys.push_back({frame, x, y});
}
}  // namespace

const std::vector<HXKeyboard::KeyPlace>& HXKeyboard::keyLayout() {
    // Built on the first call and then shared by all keyboards, so the returned reference stays
    // valid.
    static const std::vector<KeyPlace> layout = [] {
        std::vector<KeyPlace> k;
        k.push_back({"Game_Keyboard2.png", 115, 130});
        addColumn(k, "Game_Keyboard3.png", 115, {187, 73});
        addColumn(k, "Game_Keyboard4.png", 115, {207, 52, 34, 15});
        addColumn(k, "Game_Keyboard5.png", 96, {27, 251});
        addColumn(k, "Game_Keyboard6.png", 78, {22, 255});
        k.push_back({"Game_Keyboard7.png", 119, 226});
        k.push_back({"Game_Keyboard7.png", 119, 262});
        k.push_back({"Game_Keyboard7.png", 119, 244});
        k.push_back({"Game_Keyboard7.png", 110, 244});
        addColumn(k, "Game_Keyboard7.png", 27, {16, 35, 54, 73, 92, 111, 130, 149, 168, 186, 205, 224, 243, 262});
        k.push_back({"Game_Keyboard8.png", 61, 20});
        k.push_back({"Game_Keyboard8.png", 43, 257});
        addColumn(k, "Game_Keyboard9.png", 43, {15, 34, 52, 70, 88, 107, 125, 143, 161, 180, 198, 216, 234});
        addColumn(k, "Game_Keyboard9.png", 61, {43, 61, 79, 97, 116, 134, 152, 170, 189, 207, 225, 243, 243, 262});
        addColumn(k, "Game_Keyboard9.png", 78, {47, 65, 84, 102, 120, 138, 157, 175, 193, 212, 230});
        addColumn(k, "Game_Keyboard9.png", 96, {56, 75, 93, 111, 129, 148, 166, 184, 202, 221});
        return k;
    }();
    return layout;
}

Point HXKeyboard::keyPosition(const KeyPlace& key, Size size, Point anchor, float contentScale) {
    // For a 100 by 200 picture with a centred anchor, a is (50, 100); at scale 1 the key at (115,
    // 130) then lands at (65.5, 81).
    const Point a(size.width * anchor.x, size.height * anchor.y);
    // Scale 1 halves the layout about the picture's anchor and shifts it by the half-size
    // picture's own anchor offset; scale-2 art takes the layout's pixels as they stand, as
    // shares of the scale-2 picture, so that the keys fit whatever unit the size is in.
    if (contentScale == 1.0f) return Point(0.5f * (key.x - a.x) - 17 + a.x, 0.5f * (key.y - a.y) - 34 + a.y);
    // A key halfway across the layout picture lands halfway across the given size, whatever its
    // unit.
    return Point(key.x / kPictureWidth * size.width, key.y / kPictureHeight * size.height);
}

HXKeyboard::HXKeyboard() {
    for (PhysicParticle& p : parts_) {
        p.restitution = 0.4f;
        p.linearDamping = 0;
        p.angularDamping = 0;
        // Both times are set again for each key that is launched; the bounce, the damping and the
        // removal of the sprite stay as given here.
        p.lifeTime = 1.5f;
        p.fadeTime = 1.0f;
        p.removeSpriteOnFinish = true;
    }
}

HXKeyboard::~HXKeyboard() {
    // Loose keys are not children of the keyboard's sprite, so those still flying are cleared away
    // here.
    for (PhysicParticle& p : parts_) PhysicParticleDisposeNodes(&p);
}

bool HXKeyboard::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishHouseholdSection();
    // The keyboard knocks its own keys loose: the base's emission of definitions stays off.
    emittedObjectsComponent_ = nullptr;
    if (sprite_) {
        const Size size = sprite_->contentSize();
        const Point anchor = sprite_->anchorPoint();
        for (const KeyPlace& place : keyLayout()) {
            Ptr<QKSprite> key = QKSprite::spriteWithSpriteFrameName(place.frame);
            if (!key) {
                // A key without a frame is left out of keys_ as well, so the pool can be smaller
                // than the layout and its indices need not match.
                QKLog("HXKeyboard: no frame %s", place.frame);
                continue;
            }
            key->setPosition(keyPosition(place, size, anchor, qkContentScaleFactor()));
            sprite_->addChild(key.get());
            // The frame name is stored with the sprite because a loosened key is drawn by a new
            // sprite made from the same frame.
            keys_.push_back({place.frame, key});
        }
    }
    const Value emitted = d->objectForKey("EmittedObjects");
    // emittedObjects_ is filled only when the definition has "Objects". grumboWasHit tests it, so
    // with an incomplete definition the keys still shake but none comes off.
    if (const Dictionary* e = emitted.dictionary()) {
        if (e->arrayForKey("Objects"))
            emittedObjects_ = Dictionary::create(e->map());
        else
            QKLogLine("HXKeyboard: " + itemID_ + "'s \"EmittedObjects\" has no \"Objects\"; no key flies off");
    } else {
        QKLogLine("HXKeyboard: " + itemID_ + " has no \"EmittedObjects\"; no key flies off");
    }
    struct Trail {
        b2Vec2 offset;
        float halfHeight, alpha;
    };
    const Trail trails[3] = {{b2Vec2(0, -4.0f), 0.2f, 1.0f},
                             {b2Vec2(0, -3.2667f), 0.43333f, 0.9f},
                             {b2Vec2(0, -1.9667f), 0.47f, 0.85f}};
    for (const Trail& t : trails) {
        Ptr<HXItemTail> tail = HXItemTail::tailWithBodyOffset(objBody_, t.offset);
        if (!tail) continue;
        tail->setMinTailSpeed(10);
        tail->setIsTailHeightChangable(false);
        tail->setTailLengthFactor(0.3f);
        // The table gives half heights in metres, the tail takes points.
        tail->setTailHalfHeight(t.halfHeight * HXPTMRatio);
        tail->setStartAlpha(t.alpha);
        tail->setColor(qkColor3B{203, 206, 207});
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(tail.get(), 200);
        tail->startCalculatingTailFadindCoef(1.0f);
        tails().push_back(tail);
    }
    // Counts the slots of parts_ already used. It only goes up, so a slot serves one key in the
    // keyboard's life.
    keyIdx_ = 0;
    NewGrumbo* owner = HXGlobalStatistic::sharedStatistic() ? HXGlobalStatistic::sharedStatistic()->grumbo() : nullptr;
    for (PhysicParticle& p : parts_) p.grumbo = owner;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXKeyboard::preStep), kPreStepInterval);
    return true;
}

void HXKeyboard::preStep(float dt) {
    for (PhysicParticle& p : parts_) PhysicParticleUpdate(&p, dt);
}

unsigned HXKeyboard::flyingKeys() const {
    unsigned n = 0;
    // A slot drops out when its sprite is gone, so this can be less than the number of keys
    // knocked loose.
    for (const PhysicParticle& p : parts_)
        if (p.sprite.get()) ++n;
    return n;
}

void HXKeyboard::grumboWasHit() {
    // Keeps the keyboard alive past crashIfHitHardEnough, since shakeKeys still reads its members
    // afterwards.
    Ptr<HXKeyboard> keep(this);
    NewGrumbo* grumbo = collidedBody_ ? NewGrumbo::grumboForPart(collidedBody_) : nullptr;
    // When the struck body leads to no doll, the one known to the statistics speaks instead.
    if (!grumbo && HXGlobalStatistic::sharedStatistic()) grumbo = HXGlobalStatistic::sharedStatistic()->grumbo();
    if (HXGrumboSpeech* speech = grumbo ? grumbo->speech() : nullptr) speech->playWeaponHitForKey("Objects");
    // The volume grows with the strength above the threshold: 25 over it gives 0.5, and 50 or more
    // gives full volume.
    if (!hitGrumboSound_.empty())
        playHitSound(hitGrumboSound_, std::clamp((grumboHitStrength_ - kGrumboHitVelocity) / 50.0f, 0.0f, 1.0f),
                     grumboHitPos_);
    if (emittedObjects_ && needToEmit_ && keys_.size() > kKeysLeft) {
        // Keys are thrown before the shake, so only those still on the board get shake actions.
        emitObjectsWithDictionary(emittedObjects_.get());
        // One emission uses the flag up; further hits throw nothing until it is set again.
        needToEmit_ = false;
    }
    crashIfHitHardEnough();
    shakeKeys();
}

void HXKeyboard::groundWasHit() {
    HXSimpleObject::groundWasHit();
    shakeKeys();
}

void HXKeyboard::shakeKeys() {
    // A hit during a shake is ignored, so moves do not pile up on the keys. The body is tested
    // because a crash just before may have destroyed it.
    if (keysShaking_ || !objBody_ || !isLiveBody(objBody_)) return;
    b2Vec2 n = objBody_->GetLinearVelocity();
    // A body at rest gives no direction to shake in. Leaving here, before keysShaking_ is set,
    // keeps the next hit free to start a shake.
    if (n.LengthSquared() < 1.1920929e-7f) return;
    n.Normalize();
    for (Key& key : keys_) {
        // The random part is a whole number from -2 to 1, so with n.x at 0.6 a key moves between
        // -1.4 and 1.6 points sideways.
        const float dx = n.x + static_cast<float>(Random::next32() % 4) - 2;
        const float dy = n.y + static_cast<float>(Random::next32() % 4) - 2;
        // The four moves add up to zero, so each key ends where it began and repeated shakes do
        // not make it drift.
        auto there = QKMoveBy::actionWithDurationPosition(kShakeMoveTime, Point(dx, dy));
        auto back = QKMoveBy::actionWithDurationPosition(kShakeMoveTime, Point(-dx, -dy));
        auto again = QKMoveBy::actionWithDurationPosition(kShakeMoveTime, Point(dx, dy));
        auto home = QKMoveBy::actionWithDurationPosition(kShakeMoveTime, Point(-dx, -dy));
        key.sprite->runAction(QKSequence::actions({there.get(), back.get(), again.get(), home.get()}).get());
    }
    keysShaking_ = true;
    ++shakes_;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXKeyboard::shakeEnded), kShakeTime);
}

void HXKeyboard::shakeEnded(float) {
    // Stopping the repeating timer on its first call makes it a single delay after which shakes
    // are allowed again.
    NSObjectScheduling::unschedule(this, schedule_selector(HXKeyboard::shakeEnded));
    keysShaking_ = false;
}

void HXKeyboard::emitObjectsWithDictionary(const Dictionary* d) {
    if (!d || !objBody_) return;
    const Array* objects = d->arrayForKey("Objects");
    if (!objects) return;
    const Point v = d->cgPointValueForKeyDefaultValue("EmissionVelocity", Point(0, 0));
    const Point w = d->cgPointValueForKeyDefaultValue("EmissionVelocityVar", Point(0, 0));
    // Only the number of listed objects matters, as the default count; what flies off is chosen
    // from the keys still on the board.
    const long count = d->intValueForKeyDefaultValue("ObjectsCount", static_cast<int>(objects->count()));
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    const b2Vec2 at = objBody_->GetPosition();
    // Three limits end the loop: the wanted count, the kKeysLeft keys that must remain, and the
    // unused slots. The key limit also keeps the modulo below from dividing by zero.
    for (long i = 0; i < count && keys_.size() > kKeysLeft && keyIdx_ < kParts; ++i) {
        const size_t pick = Random::next32() % keys_.size();
        Key key = keys_[pick];
        PhysicParticle& p = parts_[keyIdx_];
        Ptr<QKSprite> flying = batches ? batches->createSpriteWithFrameZ(key.frame, -1) : nullptr;
        // The body's metres are turned into points before the key's place in the picture is added:
        // a body at 10 m and a key at 40 give 10 * HXPTMRatio + 40.
        p.position = Point(at.x * HXPTMRatio + key.sprite->position().x, at.y * HXPTMRatio + key.sprite->position().y);
        p.lifeTime = kKeyLife;
        p.fadeTime = kKeyFade;
        const float u1 = Random::minusOneToOneRounded(), u2 = Random::minusOneToOneRounded();
        // With a velocity of 5, a variation of 2 and u1 at 0.5, the key leaves at 6 m/s, turned
        // into points per second.
        p.dir = Point(HXPTMRatio * (v.x + w.x * u1), HXPTMRatio * (v.y + w.y * u2));
        // The spin is a whole number from 600 to 1199, so keys thrown together turn at different
        // rates.
        p.rotationSpeed = 600.0f + static_cast<float>(Random::next32() % 600);
        // If no sprite could be made, the key still comes off the board and uses up its slot, but
        // nothing is seen flying.
        if (flying) {
            flying->setPosition(p.position);
            p.sprite = flying.get();
        }
        ++keyIdx_;
        key.sprite->removeFromParentAndCleanup(true);
        // Erased last, because pick is an index and would point at another key once the pool has
        // shifted.
        keys_.erase(keys_.begin() + static_cast<long>(pick));
    }
}

void HXKeyboard::objectWillRemoveFromCache() {
    // Both timers are stopped before the base class does its part, so neither calls into a
    // keyboard that has been taken away, even in the middle of a shake.
    NSObjectScheduling::unschedule(this, schedule_selector(HXKeyboard::preStep));
    NSObjectScheduling::unschedule(this, schedule_selector(HXKeyboard::shakeEnded));
    HXSimpleObject::objectWillRemoveFromCache();
}
