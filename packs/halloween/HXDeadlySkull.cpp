#include "packs/halloween/HXDeadlySkull.h"

#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDeadlySkull, HXBitingObject);

Point HXDeadlySkull::eyePositionForJawSize(Size jaw) {
    return Point(jaw.width / 2 + 0.9f * HXPTMRatio, jaw.height / 2 - 0.4f * HXPTMRatio);
}

bool HXDeadlySkull::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBitingObject::initWithDictionaryPosition(dict, position)) return false;
    eyeSystem_ = HXParticleSystemsCache::systemWithFile(kEyeFile);
    if (!eyeSystem_) return true;  // logged by the cache: the skull bites without its eye
    eyeSystem_->setAutoRemoveOnFinish(true);
    QKSprite* jaw = topJawSprite();
    const Size size = jaw ? jaw->contentSize() : Size(0, 0);
    if (jaw) eyeSystem_->bindToNodeRelativePositionUpdateAngle(jaw, eyePositionForJawSize(size), false);
    eyeSystem_->resetSystem();
    return true;
}

HXDeadlySkull::~HXDeadlySkull() {
    if (eyeSystem_) eyeSystem_->stopSystem();
}
