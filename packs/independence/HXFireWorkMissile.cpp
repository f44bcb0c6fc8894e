#include "packs/independence/HXFireWorkMissile.h"

#include <algorithm>

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"

Ptr<QKNode> HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
    const b2Vec2& metres, qkColor4F color, float delay, float duration, float radius, int z, QKNode* parent) {
    if (!parent) return nullptr;
    Ptr<QKSprite> ring = QKSprite::spriteWithFile("FireWorkCircleParticle.png");
    if (!ring) {
        QKLogOnce("firework: no FireWorkCircleParticle.png");
        return nullptr;
    }
    auto byte = [](float c) { return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255); };
    ring->setColor(qkColor3B{byte(color.r), byte(color.g), byte(color.b)});
    ring->setOpacity(byte(color.a));
    ring->setBlendType(QKBlendAdditive);
    ring->setPosition(Point(metres.x * HXPTMRatio, metres.y * HXPTMRatio));
    ring->setScale(0);
    parent->addChildZ(ring.get(), z);
    const float width = std::max(1.0f, ring->contentSize().width);
    const float to = 2 * radius * HXPTMRatio / width;
    ring->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(delay).get(),
                                         QKSpawn::actions({QKScaleTo::actionWithDurationScale(duration, to).get(),
                                                           QKFadeOut::actionWithDuration(duration).get()}).get(),
                                         QKCallBlockN::actionWithBlock([](Object* t) {
                                             static_cast<QKNode*>(t)->removeFromParentAndCleanup(true);
                                         }).get()}).get());
    return ring;
}
