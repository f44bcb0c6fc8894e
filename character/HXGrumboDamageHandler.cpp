#include "character/HXGrumboDamageHandler.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

namespace {
constexpr float kBurnFade = 0.5f;

int partIndexOf(b2Body* part) {
    const GameObjectData* d = part ? HXBodyData(part) : nullptr;
    if (!d || d->type != kGameObjectDataTypeCharacterPart || !d->userInfo) return -1;
    const int index = static_cast<const GrumboPartInfo*>(d->userInfo)->partIndex;
    return index >= 0 && index < 6 ? index : -1;
}

void removeBurnMarks(QKNode* sprite) {
    if (!sprite) return;
    for (int i = 0; i < HXGrumboDamageHandler::kBurnMarksPerPart; ++i)
        while (QKNode* mark = sprite->getChildByTag(HXGrumboDamageHandler::kBurnFirstTag + i))
            mark->removeFromParentAndCleanup(true);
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

void HXGrumboDamageHandler::applyBurnDamageToGrumboPartWithPositionWithAngle(b2Body* part, Point position,
                                                                             float angle) {
    const int index = partIndexOf(part);
    QKSprite* sprite = grumbo_ && index >= 0 ? grumbo_->getSpriteForPart(part) : nullptr;
    if (!sprite) return;
    // The offset is in world axes from the body's position: into the sprite's own axes.
    const float turn = -part->GetAngle();
    const Point local(position.x * std::cos(turn) - position.y * std::sin(turn),
                      position.x * std::sin(turn) + position.y * std::cos(turn));
    const Size s = sprite->contentSize();
    const Point at(s.width * sprite->anchorPoint().x + local.x, s.height * sprite->anchorPoint().y + local.y);

    const int slot = nextBurnMark_[static_cast<size_t>(index)];
    nextBurnMark_[static_cast<size_t>(index)] = (slot + 1) % kBurnMarksPerPart;
    const int tag = kBurnFirstTag + slot;
    Ptr<QKSprite> mark(dynamic_cast<QKSprite*>(sprite->getChildByTag(tag)));
    if (!mark) {
        mark = QKSprite::spriteWithFile(kBurnMarkFile);
        if (!mark) return;  // logged by the loader
        sprite->addChildZTag(mark.get(), kBurnZ, tag);
    }
    mark->stopAllActions();
    mark->setOpacity(255);
    mark->setPosition(at);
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

void HXGrumboDamageHandler::applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(b2Body*, b2Vec2, b2Vec2,
                                                                                     float) {}

void HXGrumboDamageHandler::removeDamagesFromGrumboPart(b2Body* part) {
    if (grumbo_) removeBurnMarks(grumbo_->getSpriteForPart(part));
}

void HXGrumboDamageHandler::removeAllGrumboDamages() {
    if (!grumbo_) return;
    for (int i = 0; i < 6; ++i) removeDamagesFromGrumboPart(grumbo_->getPartBodyForType(i));
}
