#include "character/HXGrumboDamageHandler.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "platform/Log.h"

bool HXGrumboDamageHandler::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    return true;
}

void HXGrumboDamageHandler::applyBurnDamageToGrumboPart(b2Body*) {}

void HXGrumboDamageHandler::applyBurnDamageToGrumboPartWithPositionWithAngle(b2Body*, Point, float) {}

// ---- cut wounds ----------------------------------------------------------------------------

namespace {
constexpr float kRadToDeg = 57.29578f;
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
    // From the world point to the part sprite's own space, kept on the part.
    const b2Vec2 local = HXPTMRatio * part->GetLocalPoint(position);
    const Point anchor = sprite->anchorPointInPixels();
    const Size size = sprite->contentSize();
    wound->setPosition(Point(std::clamp(anchor.x + local.x, 0.0f, size.width),
                             std::clamp(anchor.y + local.y, 0.0f, size.height)));
    // Along the normal in the part's frame (engine rotations run clockwise); a light one
    // without a normal lies at random.
    const float along = normal.LengthSquared() > b2_epsilon * b2_epsilon
                            ? std::atan2(normal.y, normal.x) - part->GetAngle()
                            : Random::unit() * 2 * b2_pi;
    wound->setRotation(-along * kRadToDeg);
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

void HXGrumboDamageHandler::removeDamagesFromGrumboPart(b2Body*) {}

void HXGrumboDamageHandler::removeAllGrumboDamages() {}
