/*
 * Animates the static on a television and throws out its pieces when it breaks. Two interval
 * callbacks work beside update: changeNoizeRect swaps the screen picture while the set is whole,
 * and preStep moves the pieces after the crash. Each stops itself when its sprites are gone, and
 * objectWillRemoveFromCache stops both if the set leaves earlier. The crash is triggered by the
 * break frame index kept in the base class.
 */
#include "items/gadgets/HXTVSet.h"

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXTVSet, HXBreakableObject);

namespace {
// Uniform in [-1, 1].
}  // namespace

// The index wraps round the four pictures and the table is scaled from content scale 2. Piece 5 at
// scale 1 takes row 1 and gives (29, 0, 28.5, 28.5).
Rect HXTVSet::pieceRect(unsigned index, float contentScale) {
    const float* r = kPieceRects[index % 4];
    const float k = contentScale * 0.5f;
    return Rect(r[0] * k, r[1] * k, r[2] * k, r[3] * k);
}

HXTVSet::HXTVSet() {
    pieceImage_.fill(-1);
    // The restitution and the sprite removal set here last for the object's life, while
    // tvCrashParticles sets both times again.
    for (PhysicParticle& p : parts_) {
        p.restitution = 0.4f;
        p.lifeTime = 1.5f;
        p.fadeTime = 1.0f;
        p.removeSpriteOnFinish = true;
    }
}

HXTVSet::~HXTVSet() {
    for (PhysicParticle& p : parts_) PhysicParticleDisposeNodes(&p);
}

bool HXTVSet::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBreakableObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishHouseholdSection();
    if (sprite_) {
        noizeSprite_ = QKSprite::spriteWithSpriteFrameName(kNoizeFrames[0]);
        if (noizeSprite_) {
            const Size s = sprite_->contentSize();
            noizeSprite_->setAnchorPoint(Point(0.5f, 0.5f));
            noizeSprite_->setPosition(Point(0.5f * s.width, 0.56f * s.height));
            // The negative z puts the static behind the set's own picture.
            sprite_->addChildZ(noizeSprite_.get(), -1);
        } else {
            QKLog("HXTVSet: no frame %s", kNoizeFrames[0]);
        }
    }
    currentNoizeRect_ = 0;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXTVSet::changeNoizeRect), kNoizeInterval);
    if (frames_.size() < 2) QKLogLine("HXTVSet: " + itemID_ + " has no break frames; it never falls apart");
    return true;
}

void HXTVSet::changeNoizeRect(float) {
    // update drops the sprite at the crash, and the next tick then ends the schedule.
    if (!noizeSprite_) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXTVSet::changeNoizeRect));
        return;
    }
    currentNoizeRect_ = 1 - currentNoizeRect_;
    if (QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kNoizeFrames[currentNoizeRect_]))
        noizeSprite_->setDisplayFrame(f);
}

void HXTVSet::update(float dt) {
    // A set with one picture has no break stage to reach.
    if (frames_.size() >= 2 && currentFrame_ + 1 == frames_.size()) {
        if (noizeSprite_) noizeSprite_->removeFromParentAndCleanup(true);
        noizeSprite_ = nullptr;
        tvCrashParticles();
        // Moving the index past the last frame makes the crash happen once. With 4 frames it fires
        // at index 3, since 3 + 1 == 4, and index 4 no longer matches.
        ++currentFrame_;
    }
    HXBreakableObject::update(dt);
}

void HXTVSet::tvCrashParticles() {
    ++crashes_;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const b2Vec2 at = objBody_ ? objBody_->GetPosition() : b2Vec2_zero;
    const float ptm = HXPTMRatio;
    for (unsigned i = 0; i < kPieces; ++i) {
        PhysicParticle& p = parts_[i];
        pieceImage_[i] = static_cast<int>(i % 4);
        Ptr<QKSprite> s = QKSprite::spriteWithFileRect(kPiecesImage, pieceRect(i, qkContentScaleFactor()));
        const float ux = Random::minusOneToOneRounded(), uy = Random::minusOneToOneRounded();
        // With random factors between -1 and 1, a piece starts at most 1.5 m from the set's centre
        // on each axis.
        p.position = Point(at.x * ptm + 1.5f * ptm * ux, at.y * ptm + 1.5f * ptm * uy);
        p.lifeTime = 5.0f;
        p.fadeTime = 1.0f;
        p.rotationSpeed = 200 * Random::minusOneToOneRounded();
        const float vx = Random::minusOneToOneRounded(), vy = Random::minusOneToOneRounded();
        p.dir = Point(200 * vx, 200 * vy);
        // A piece without a picture keeps a null sprite, so preStep does not count it as flying.
        if (s) {
            s->setPosition(p.position);
            if (layer) layer->addChildZ(s.get(), 5);
            p.sprite = s.get();
        }
    }
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXTVSet::preStep), kPieceStep);
}

void HXTVSet::preStep(float dt) {
    bool flying = false;
    for (PhysicParticle& p : parts_) {
        PhysicParticleUpdate(&p, dt);
        flying = flying || p.sprite.get();
    }
    // The scheduler holds the set: let go once the pieces are gone.
    if (!flying) NSObjectScheduling::unschedule(this, schedule_selector(HXTVSet::preStep));
}

void HXTVSet::objectWillRemoveFromCache() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXTVSet::preStep));
    // A schedule left running would keep a reference to the set after the registry has let it go.
    NSObjectScheduling::unschedule(this, schedule_selector(HXTVSet::changeNoizeRect));
    HXBreakableObject::objectWillRemoveFromCache();
}
