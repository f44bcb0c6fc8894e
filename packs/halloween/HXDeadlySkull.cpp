/*
 * Gives a biting skull a particle eye that is loaded, bound to the top jaw and started in init,
 * then stopped in the destructor. Init and the dump take the socket from the same function, so the
 * dump can measure how far the eye stands from where it belongs.
 */
#include "packs/halloween/HXDeadlySkull.h"

#include <cmath>

#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDeadlySkull, HXBitingObject);

// Starts from the middle of the jaw and goes 0.9 m right and 0.4 m down: at 10 points a metre a
// 100 by 60 jaw gives (59, 26).
Point HXDeadlySkull::eyePositionForJawSize(Size jaw) {
    return Point(jaw.width / 2 + 0.9f * HXPTMRatio, jaw.height / 2 - 0.4f * HXPTMRatio);
}

bool HXDeadlySkull::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBitingObject::initWithDictionaryPosition(dict, position)) return false;
    eyeSystem_ = HXParticleSystemsCache::systemWithFile(kEyeFile);
    if (!eyeSystem_) return true;  // logged by the cache: the skull bites without its eye
    // The destructor only stops the system; with this set it stays until its last flames are out
    // and then removes itself.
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

void HXDeadlySkull::addToDump(nlohmann::json& e) const {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    QKSprite* jaw = topJawSprite();
    if (!eyeSystem_ || !jaw || !layer || !eyeSystem_->parent()) return;
    const Point eye = layer->convertToNodeSpace(eyeSystem_->parent()->convertToWorldSpace(eyeSystem_->position()));
    const Point socket = layer->convertToNodeSpace(jaw->convertToWorldSpace(eyePositionForJawSize(jaw->contentSize())));
    Point flame(0, 0);
    const unsigned n = eyeSystem_->particleCount();
    for (unsigned i = 0; i < n; ++i) {
        const Point p = eyeSystem_->particles()[i].position;
        // Free particles already hold world positions; the others are relative to the system and
        // are converted first.
        const Point w = eyeSystem_->positionType() == kQKPositionTypeFree ? p : eyeSystem_->convertToWorldSpace(p);
        // Adding 1/n of each position gives the mean. With no particles the flame stays at (0, 0)
        // and its distance is written as 0.
        flame = flame + layer->convertToNodeSpace(w) * (1.0f / static_cast<float>(n));
    }
    e["eye"] = {{"position", {eye.x, eye.y}},
                {"socket", {socket.x, socket.y}},
                {"fromSocket", std::hypot(eye.x - socket.x, eye.y - socket.y)},
                {"flame", {flame.x, flame.y}}, {"flameFromSocket", n ? std::hypot(flame.x - socket.x, flame.y - socket.y) : 0.0f}};
}
