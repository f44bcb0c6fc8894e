#include "character/HXGrumboDamageHandler.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXBloodSwitcher.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
constexpr float kBurnFade = 0.5f;

int damagedPartIndex(b2Body* part) {
    const GameObjectData* d = part ? HXBodyData(part) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart || !d->userInfo) return -1;
    const int index = static_cast<const GrumboPartInfo*>(d->userInfo)->partIndex;
    return index >= 0 && index < 6 ? index : -1;
}

void removeChildrenTagged(QKNode* sprite, int firstTag, int lastTag) {
    if (!sprite) return;
    for (int tag = firstTag; tag <= lastTag; ++tag)
        while (QKNode* mark = sprite->getChildByTag(tag)) mark->removeFromParentAndCleanup(true);
}
}  // namespace

bool HXGrumboDamageHandler::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    return true;
}

void HXGrumboDamageHandler::applyBurnDamageToGrumboPart(b2Body* part) {
    QKSprite* sprite = grumbo_ ? grumbo_->getSpriteForPart(part) : nullptr;
    if (!sprite) return;
    // A random place within the middle of the part, as an offset from its centre.
    const Size s = sprite->contentSize();
    const Point offset((Random::unit() - 0.5f) * 0.6f * s.width, (Random::unit() - 0.5f) * 0.6f * s.height);
    const float turn = part->GetAngle();
    const Point world(offset.x * std::cos(turn) - offset.y * std::sin(turn),
                      offset.x * std::sin(turn) + offset.y * std::cos(turn));
    applyBurnDamageToGrumboPartWithPositionWithAngle(part, world, Random::between(0, 360));
}

Point HXGrumboDamageHandler::partSpritePointForOffset(QKSprite* sprite, Point offset) {
    // A part sprite draws its picture round its anchor point, which stands on the body's
    // position: with no relative anchor point (the doll's parts) that is its own origin.
    const Point centre = sprite->isRelativeAnchorPoint() ? sprite->anchorPointInPixels() : Point();
    return Point(centre.x + offset.x, centre.y + offset.y);
}

Point HXGrumboDamageHandler::keepOnPartOutline(QKSprite* sprite, Point at, float radius) {
    // The parts are round pictures: the disc inside their outline reaches this far from the
    // picture's middle towards the edge of its box (the feet and hands, whose circles are
    // drawn a little off the middle, the least).
    constexpr float kOutlineReach = 0.85f;
    const Size s = sprite->contentSize();
    const Point origin = sprite->isRelativeAnchorPoint() ? Point() : sprite->anchorPointInPixels();
    const Point middle(s.width / 2 - origin.x, s.height / 2 - origin.y);
    const float room = std::max(0.0f, kOutlineReach * std::min(s.width, s.height) / 2 - radius);
    const Point off(at.x - middle.x, at.y - middle.y);
    const float d = std::hypot(off.x, off.y);
    if (d <= room) return at;
    return Point(middle.x + off.x * room / d, middle.y + off.y * room / d);
}

void HXGrumboDamageHandler::applyBurnDamageToGrumboPartWithPositionWithAngle(b2Body* part, Point position,
                                                                             float angle) {
    const int index = damagedPartIndex(part);
    QKSprite* sprite = grumbo_ && index >= 0 ? grumbo_->getSpriteForPart(part) : nullptr;
    if (!sprite) return;
    // The offset is in world axes from the body's position: into the sprite's own axes.
    const float turn = -part->GetAngle();
    const Point local(position.x * std::cos(turn) - position.y * std::sin(turn),
                      position.x * std::sin(turn) + position.y * std::cos(turn));

    const int slot = nextBurnMark_[static_cast<size_t>(index)];
    nextBurnMark_[static_cast<size_t>(index)] = (slot + 1) % kBurnMarksPerPart;
    const int tag = kBurnFirstTag + slot;
    Ptr<QKSprite> mark(dynamic_cast<QKSprite*>(sprite->getChildByTag(tag)));
    if (!mark) {
        // The part sprites are drawn by the doll's batch node, which draws every child with
        // its own sheet: the mark must be a frame of that sheet.
        if (!QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kBurnMarkFrame)) {
            qkLogMissingResource(kBurnMarkFrame);
            return;
        }
        mark = QKSprite::spriteWithSpriteFrameName(kBurnMarkFrame);
        if (!mark) return;
        sprite->addChildZTag(mark.get(), kBurnZ, tag);
        HXBruise::publishMarksDump();  // the dump lists it with the marks
    }
    mark->stopAllActions();
    mark->setOpacity(255);
    // A hit on the part's outline burns the skin just inside it: the scorch, turned any way,
    // stays on the round part.
    const Size m = mark->contentSize();
    mark->setPosition(keepOnPartOutline(sprite, partSpritePointForOffset(sprite, local), std::max(m.width, m.height) / 2));
    mark->setRotation(angle);
    Ptr<QKFiniteTimeAction> fade = QKSequence::actions(
        {QKDelayTime::actionWithDuration(kBurnLifeTime).get(), QKFadeTo::actionWithDurationOpacity(kBurnFade, 0).get()});
    mark->runActionAndAutoremove(fade.get());
}

int HXGrumboDamageHandler::burnMarkCount(b2Body* part) const {
    QKSprite* sprite = grumbo_ ? grumbo_->getSpriteForPart(part) : nullptr;
    if (!sprite) return 0;
    int n = 0;
    for (int i = 0; i < kBurnMarksPerPart; ++i)
        if (sprite->getChildByTag(kBurnFirstTag + i)) ++n;
    return n;
}

// ---- cut wounds ----------------------------------------------------------------------------

namespace {
constexpr float kCutWoundFadeIn = 0.15f, kCutWoundHold = 12.0f, kCutWoundFadeOut = 3.0f;

// The free tag for a new cut wound on the sprite; when all are taken, the oldest wound's.
int cutWoundTagOn(QKSprite* sprite, unsigned& serial) {
    for (int tag = HXGrumboDamageHandler::kCutWoundFirstTag; tag <= HXGrumboDamageHandler::kCutWoundLastTag; ++tag)
        if (!sprite->getChildByTag(tag)) return tag;
    const int count = HXGrumboDamageHandler::kCutWoundLastTag - HXGrumboDamageHandler::kCutWoundFirstTag + 1;
    return HXGrumboDamageHandler::kCutWoundFirstTag + static_cast<int>(serial++ % static_cast<unsigned>(count));
}
}  // namespace

void HXGrumboDamageHandler::applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(b2Body* part, b2Vec2 position,
                                                                                     b2Vec2 normal, float damage) {
    NewGrumbo* grumbo = grumbo_;
    if (!grumbo || !part || !grumbo->isGrumboPart(part)) return;
    QKSprite* sprite = grumbo->getSpriteForPart(part);
    if (!sprite) return;
    if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect())
        if (freeze->isPartFrozen(grumbo->getPartTypeForBodyPart(part))) return;  // the ice takes no wound
    const bool heavy = damage >= kHeavyCutWoundDamage;
    const char* frame = heavy ? kHeavyCutWoundFrame : kLightCutWoundFrame;
    if (!QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame)) {
        qkLogMissingResource(frame);
        return;
    }
    const int tag = cutWoundTagOn(sprite, cutWoundSerial_);
    if (QKNode* old = sprite->getChildByTag(tag)) sprite->removeChildCleanup(old, true);
    Ptr<QKSprite> wound = QKSprite::spriteWithSpriteFrameName(frame);
    if (!wound) return;
    // From the world point to the part sprite's own space, kept on the round part.
    const b2Vec2 local = HXPTMRatio * part->GetLocalPoint(position);
    const Size w = wound->contentSize();
    wound->setPosition(keepOnPartOutline(sprite, partSpritePointForOffset(sprite, Point(local.x, local.y)),
                                         std::max(w.width, w.height) / 2));
    // Along the normal in the part's frame (engine rotations run clockwise); a light one
    // without a normal lies at random.
    const float along = normal.LengthSquared() > b2_epsilon * b2_epsilon
                            ? std::atan2(normal.y, normal.x) - part->GetAngle()
                            : Random::unit() * 2 * b2_pi;
    wound->setRotation(-along * kAngleRadToDeg);
    wound->setColor(HXBloodSwitcher::sharedBloodSwitcher()->currentBloodColor());
    HXBruise::publishMarksDump();  // the dump lists it with the marks
    wound->setOpacity(0);
    sprite->addChildZTag(wound.get(), kCutWoundZ, tag);
    wound->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(kCutWoundFadeIn, 255).get(),
                                          QKDelayTime::actionWithDuration(kCutWoundHold).get(),
                                          QKFadeOut::actionWithDuration(kCutWoundFadeOut).get(),
                                          QKCallBlockN::actionWithBlock([](Object* target) {
                                              if (auto* node = dynamic_cast<QKNode*>(target))
                                                  node->removeFromParentAndCleanup(true);
                                          }).get()})
                         .get());
}

void HXGrumboDamageHandler::removeDamagesFromGrumboPart(b2Body* part) {
    if (!grumbo_) return;
    QKSprite* sprite = grumbo_->getSpriteForPart(part);
    removeChildrenTagged(sprite, kBurnFirstTag, kBurnFirstTag + kBurnMarksPerPart - 1);
    removeChildrenTagged(sprite, kCutWoundFirstTag, kCutWoundLastTag);
}

void HXGrumboDamageHandler::removeAllGrumboDamages() {
    if (!grumbo_) return;
    for (int i = 0; i < 6; ++i) removeDamagesFromGrumboPart(grumbo_->getPartBodyForType(i));
}
