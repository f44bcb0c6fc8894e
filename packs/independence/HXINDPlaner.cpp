/*
 * Builds a sprite with up to two particle systems bound to it, so moving and turning the sprite is
 * enough to carry the smoke along. There is no update here: HXINDPlane sets the sprite's position
 * and rotation. The systems are kept so that the destructor can stop them.
 */
#include "packs/independence/HXINDPlaner.h"

#include "core/HXBatchNodeCache.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKBindToNode.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXINDPlaner, HXGameObject);

HXINDPlaner::~HXINDPlaner() {
    sprite_ = nullptr;
    for (auto& system : systemsArray_) system->stopSystem();
    systemsArray_.clear();
}

bool HXINDPlaner::initWithPrimeEmiterColor(int color) {
    if (!HXGameObject::init()) return false;
    objBody_ = nullptr;
    setIsObjectTakeable(false);
    systemsArray_.reserve(2);
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    sprite_ = batches ? batches->createSpriteWithFrame("Plane.png") : nullptr;
    // An empty sprite stands in for a missing frame, so the smoke still has a node to follow and
    // init can succeed.
    if (!sprite_) {
        QKLogLine("HXINDPlaner: no sprite frame Plane.png");
        sprite_ = make<QKSprite>();
    }
    const float h = sprite_->contentSize().height;
    struct Stripe {
        const char* file;
        float y;  // of the sprite's height
    } stripes[] = {{color == kColorBlue ? "INDPlaneEmmiterBLUE.plist" : "INDPlaneEmmiterRED.plist", 0.7f},
                   {"INDPlaneEmmiter.plist", 0.3f}};
    for (const Stripe& stripe : stripes) {
        Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFile(stripe.file);
        if (!system) continue;
        system->setAutoRemoveOnFinish(true);
        // The heights are fractions of the sprite's own: 28 and 12 for a sprite 40 high.
        bindToNodeRelativePositionUpdateAngle(system.get(), sprite_.get(), Point(-0.5f * HXPTMRatio, stripe.y * h), false);
        system->resetSystem();
        systemsArray_.push_back(system);
    }
    addNode(sprite_.get());
    return true;
}
