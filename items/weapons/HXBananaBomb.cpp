/*
 * Uses the cigar's actions as the bomb's fuse: init repeats one puff sequence kPuffs times, and
 * update explodes the bomb once the cigar has no action left. Each cycle starts with
 * smokeController, which shuffles the frames, blows the first through exhaleSmoke at once and
 * schedules the rest. Any other action run on the cigar would delay the explosion.
 */
#include "items/weapons/HXBananaBomb.h"

#include <cmath>
#include <numbers>

#include "core/HXBatchNodeCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBananaBomb, HXExplosiveObject);

namespace {
Ptr<QKSprite> bananaSprite(const char* frame) {
    if (QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame)) return QKSprite::spriteWithSpriteFrameName(frame);
    QKLogLine(std::string("HXBananaBomb: no frame \"") + frame + "\"");
    return nullptr;
}
}  // namespace

HXBananaBomb::~HXBananaBomb() { stopAllLoopedSounds(); }

bool HXBananaBomb::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBananaBombSmall::initWithDictionaryPosition(d, position)) return false;
    const Size fruit = banan_ ? banan_->contentSize() : Size();
    cigara_ = bananaSprite("banana_cigar.png");
    if (cigara_) {
        cigara_->setAnchorPoint(Point(1, 0.5f));
        cigara_->setRotation(kCigarAngle);
        addNode(cigara_.get());
        // The negative z puts the cigar behind the fruit, while the glasses go in front with z 1.
        if (sprite_) sprite_->addChildZ(cigara_.get(), -1);
    }
    glasses_ = bananaSprite("banana_glasses.png");
    if (glasses_) {
        glasses_->setAnchorPoint(Point(1, 1));
        glasses_->setPosition(Point(0.14f * fruit.width, 0.3f * fruit.height));
        addNode(glasses_.get());
        if (sprite_) sprite_->addChildZ(glasses_.get(), 1);
    }
    smokeArray_ = namesForKey(d, "SmokeArray");
    playLoopedSound("fire_loop.wav");
    if (cigara_) {
        // The bomb owns the cigar, which holds these actions, so a strong pointer in the blocks
        // would keep the bomb alive in a cycle.
        WeakPtr<HXBananaBomb> weak(this);
        // A plain call through the bomb, not a member pointer: the sound methods live in a
        // secondary base, and a member pointer's adjusted call trips the sanitizer's type check.
        auto call = [weak](void (*f)(HXBananaBomb*)) {
            return QKCallBlock::actionWithBlock([weak, f] {
                if (Ptr<HXBananaBomb> bomb = weak.lock()) f(bomb.get());
            });
        };
        // The timed steps add up to 1 + 0.05 + 0.15 + 0.15 + 0.65 = 2 s. That is kPuffCycle, which
        // the fuse without a cigar relies on, so change them together.
        auto puff = QKSequence::actionsWithArray({
            call([](HXBananaBomb* b) { b->smokeController(); }),
            QKRotateTo::actionWithDurationAngle(1.0f, 0),
            call([](HXBananaBomb* b) { b->pauseAllSounds(); }),
            QKMoveAnchorBy::actionWithDurationAnchor(0.05f, Point(-0.12f, 0)),
            QKMoveAnchorBy::actionWithDurationAnchor(0.15f, Point(0.15f, 0)),
            QKMoveAnchorBy::actionWithDurationAnchor(0.15f, Point(-0.15f, 0)),
            QKRotateTo::actionWithDurationAngle(0.65f, kCigarAngle),
            call([](HXBananaBomb* b) { b->resumeAllSounds(); }),
        });
        cigara_->runAction(QKRepeat::actionWithActionTimes(puff.get(), kPuffs).get());
    }
    return true;
}

void HXBananaBomb::update(float dt) {
    // Holds the bomb until update returns, even if the base update or explode drops the last other
    // reference.
    Ptr<HXBananaBomb> keep(this);
    HXBananaBombSmall::update(dt);
    lifeTime_ += dt;
    // The base update may already have set the bomb off, and it must not explode twice.
    if (isExploded_) return;
    // Without its cigar the bomb keeps the same six seconds.
    const bool smoked = cigara_ ? cigara_->numberOfRunningActions() == 0 : lifeTime_ >= kPuffs * kPuffCycle;
    if (smoked) explode();
}

void HXBananaBomb::smokeController() {
    ++cyclesStarted_;
    if (smokeArray_.empty()) return;
    // A fresh order each time: the frames taken at random one by one.
    std::vector<std::string> pool = smokeArray_, shuffled;
    while (!pool.empty()) {
        const size_t i = static_cast<size_t>(Random::range(0, static_cast<int>(pool.size()) - 1));
        shuffled.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<long>(i));
    }
    smokeArray_ = shuffled;
    exhaleSmoke(smokeArray_[0]);
    // One random bit picks two or three puffs, as far as the frames go. With three frames and the
    // bit set they come at 0, 0.7 and 1.4 s, inside the 2 s cycle; a single frame gives one puff.
    const bool third = (Random::next32() & 1u) != 0;
    std::vector<Ptr<QKFiniteTimeAction>> later;
    for (size_t k = 1; k < smokeArray_.size() && k <= (third ? 2u : 1u); ++k) {
        // The block keeps its own copy of the name, since the next cycle reorders smokeArray_.
        const std::string frame = smokeArray_[k];
        later.push_back(QKDelayTime::actionWithDuration(kExhaleGap));
        WeakPtr<HXBananaBomb> weak(this);
        later.push_back(QKCallBlock::actionWithBlock([weak, frame] {
            if (Ptr<HXBananaBomb> bomb = weak.lock()) bomb->exhaleSmoke(frame);
        }));
    }
    // Run on the bomb rather than the cigar, so these delays do not count among the actions update
    // waits for.
    if (!later.empty()) NSObjectScheduling::runAction(this, QKSequence::actionsWithArray(later).get());
}

void HXBananaBomb::exhaleSmoke(const std::string& frame) {
    // A delayed puff can come due after the body is gone; it is then dropped and not counted.
    if (!objBody_ || !isLiveBody(objBody_) || !cigara_) return;
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    Ptr<QKSprite> puff = batches ? batches->createSpriteWithFrame(frame) : nullptr;
    if (!puff) return;
    ++puffsBlown_;
    const float P = HXPTMRatio;
    const b2Vec2 at = objBody_->GetPosition();
    // Adds 30 degrees, the size of kCigarAngle, to the body's angle. With the body level and k 40,
    // the puff starts about 34.6 left of the body's centre and 20 below it.
    const float c = objBody_->GetAngle() + std::numbers::pi_v<float> / 6;
    const float k = cigara_->anchorPoint().x * cigara_->contentSize().width;
    puff->setPosition(Point(at.x * P - std::cos(c) * k, at.y * P - std::sin(c) * k));
    puff->setScale(0.1f);
    const float screenHeight = QKDevice::currentDevice() ? QKDevice::currentDevice()->screenSize().height : 640.0f;
    const float r1 = Random::unit(), r2 = Random::unit(), r3 = Random::unit(), r4 = Random::unit();
    // The five actions share kPuffLife, so the puff has fully faded when it is removed. An r2 of
    // 0.25 turns it by -0.5 × -30 = 15 degrees. None of them refers to the bomb.
    auto drift = QKSpawn::actions({
        QKMoveBy::actionWithDurationPosition(kPuffLife, Point(-3 * P, r1 * screenHeight)).get(),
        QKRotateBy::actionWithDurationAngle(kPuffLife, (2 * r2 - 1) * -30).get(),
        QKSkewYBy::actionWithDurationSkew(kPuffLife, r3 * 60.5f).get(),
        QKFadeOut::actionWithDuration(kPuffLife).get(),
        QKScaleTo::actionWithDurationScale(kPuffLife, r4 + 0.5f).get(),
    });
    auto gone = HXGunSprites::removeSelf();
    puff->runAction(QKSequence::actionOneTwo(drift.get(), gone.get()).get());
}
