/*
 * Runs the skeleton's show as a chain of delayed selectors on the holder. init() draws the landing
 * positions and moves the doll away, then throwBones() schedules the single throws, the parking
 * and the start of the drop, which in turn schedules one dropBone() per bone. The steps share
 * bones_, filled by the throws, and positions_, used up by the parking, so their order in time
 * matters.
 */
#include "packs/halloween/HXWitchCauldronBones.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/Value.h"

// The last value is the circle radius handed to the bone, which also settles how its circles lie:
// 0.9 and 1.1 give upright shapes, 0.4 flat ones. The small pieces come as mirrored pairs that
// share a frame.
const HXWitchCauldronBones::BoneKind HXWitchCauldronBones::kBoneTable[kBones] = {
    {"SkeletonBurn2.png", false, 0.9f}, {"SkeletonBurn1.png", false, 1.1f}, {"SkeletonBurn3.png", true, 0.4f},
    {"SkeletonBurn3.png", false, 0.4f}, {"SkeletonBurn4.png", true, 0.4f},  {"SkeletonBurn4.png", false, 0.4f},
};

namespace {
float gap() { return 0.15f + 0.02f * Random::minusOneToOne(); }
}  // namespace

HXWitchCauldronBones::~HXWitchCauldronBones() { releaseBones(); }

bool HXWitchCauldronBones::init() {
    bones_.clear();
    positions_.clear();
    setRandomPositions();
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        if (NewGrumbo* g = stats->grumbo()) {
            g->setNewPosition(b2Vec2(0, -200));
            if (HXGrumboParticleEffect* e = g->particleEffect()) e->stopAllSystems();
        }
    return true;
}

// Drawn in points and stored in metres. The first slot lies within 20 to 130 points; the other
// five start 90 apart with up to 40 of scatter (480 to 520, 570 to 610 and so on up to 840 to
// 880), so neighbours among them stay at least 50 points apart.
void HXWitchCauldronBones::setRandomPositions() {
    positions_.push_back((20 + 110 * Random::unit()) / HXPTMRatio);
    for (int i = 0; i < 5; ++i) positions_.push_back((480 + 40 * Random::unit() + 90 * static_cast<float>(i)) / HXPTMRatio);
}

// Delays add up, so the sixth throw comes after about 5 * 0.15 = 0.75 s, well before the parking
// at 2 s, which can only move bones that already exist.
void HXWitchCauldronBones::throwBones() {
    float at = 0;
    for (int n = 0; n < kBones; ++n) {
        if (n > 0) at += gap();
        runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXWitchCauldronBones::createAndThrowBoneWithNumber),
                                        Dictionary::create({{"number", Value(n)}}).get(), at);
    }
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldronBones::preparePositionToBoneParts), 2.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXWitchCauldronBones::dropBones), 3.0f);
}

void HXWitchCauldronBones::createAndThrowBoneWithNumber(Object* number) {
    const auto* box = dynamic_cast<const Dictionary*>(number);
    const long n = box ? box->intValueForKeyDefaultValue("number", -1) : -1;
    // A missing or wrongly typed argument ends up as -1 and is dropped here, before it can index
    // the table.
    if (n < 0 || n >= kBones) return;
    const BoneKind& kind = kBoneTable[n];
    const b2Vec2 at(10, HXGroundHeight() + 3);
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    Ptr<QKSprite> sprite = batches ? batches->createSpriteWithFrameZ(kind.frame, 200) : QKSprite::spriteWithSpriteFrameName(kind.frame);
    if (!sprite) return;
    sprite->setFlipX(kind.flipX);
    auto bone = make<HXWitchCauldronBone>();
    if (!bone->initWithSpritePositionSize(sprite.get(), at, kind.size)) return;
    sprite->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    bones_.push_back(bone);
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(bone.get());
    if (b2Body* body = bone->objBody()) {
        const float m = body->GetMass();
        // Scaling by mass gives large and small bones the same launch speed, 70 m/s upwards plus a
        // random sideways part. The push acts 0.1 m beside the centre of mass, so the bone also
        // spins.
        body->ApplyLinearImpulse(b2Vec2(15 * m * Random::minusOneToOne(), 70 * m), body->GetWorldCenter() + b2Vec2(0.1f, 0), true);
    }
    if (HXAudioPlayer* a = HXAudioPlayer::sharedPlayer()) a->playSingleSound("bones_" + std::to_string(1 + Random::next32() % 3) + ".wav");
}

void HXWitchCauldronBones::preparePositionToBoneParts() {
    for (const auto& bone : bones_) {
        b2Body* body = bone->objBody();
        if (!body || positions_.empty()) continue;
        const size_t i = Random::next32() % positions_.size();
        const float x = positions_[i];
        // A used position is taken out, so no two bones share one. If the list runs out, the
        // remaining bones stay where they are.
        positions_.erase(positions_.begin() + static_cast<long>(i));
        // With gravity still off, a bone without velocity hangs at the parking height until it is
        // dropped.
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetTransform(b2Vec2(x, kParkHeight), body->GetAngle());
    }
}

void HXWitchCauldronBones::dropBones() {
    float at = 0;
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (i > 0) at += gap();
        runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXWitchCauldronBones::dropBone), bones_[i].get(), at);
    }
}

void HXWitchCauldronBones::dropBone(Object* o) {
    auto* bone = dynamic_cast<HXWitchCauldronBone*>(o);
    b2Body* body = bone ? bone->objBody() : nullptr;
    if (!body) return;
    body->SetGravityScale(1);
    // This is only a request: the bone is still at 31 m and starts to collide in its own update()
    // after falling below 21 m.
    bone->setCollisionRequest(true);
    body->ApplyLinearImpulse(b2Vec2(0, -70 * body->GetMass()), body->GetWorldCenter(), true);
}

void HXWitchCauldronBones::removeBones() {
    // Pending throws and drops go first, or a late one could add a bone after the list has been
    // emptied.
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    releaseBones();
}

void HXWitchCauldronBones::releaseBones() {
    std::vector<Ptr<HXWitchCauldronBone>> bones;
    // The swap empties the member before the registry is called, while the local list keeps the
    // bones alive until the loop is done.
    bones.swap(bones_);
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& bone : bones) {
        if (registry) registry->removeObjectAnimated(bone.get(), false);
        NSObjectScheduling::unscheduleAllSelectors(bone.get());
        NSObjectScheduling::stopAllActions(bone.get());
    }
    positions_.clear();
}
