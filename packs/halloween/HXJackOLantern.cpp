/*
 * Adds the back half and the fire to an ordinary explosive as nodes of the object, and puts the
 * fire out before the base class explodes.
 */
#include "packs/halloween/HXJackOLantern.h"

#include "core/CNodeBinder.h"
#include "core/HXGameLayer.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXJackOLantern, HXExplosiveObject);

bool HXJackOLantern::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    back_ = QKSprite::spriteWithSpriteFrameName(kBackFrame);
    if (back_ && layer) {
        layer->addChildZ(back_.get(), kLayerZ);
        addNode(back_.get());
        auto* binder = new CBodyNodeBinder(back_.get(), objBody());
        // Updated once by hand, so that the back half stands on the body before the first regular
        // update.
        binder->update();
        addEntity(binder);
    }
    fireEmitter_ = HXJackOLanternFireSystem::systemWithFile(kFireFile);
    // A missing fire is logged but does not fail the init: the pumpkin still works as an
    // explosive.
    if (!fireEmitter_) {
        qkLogMissingResource(kFireFile);
        return true;
    }
    fireEmitter_->setPosition(Point(-1000, -1000));
    if (layer) layer->addChildZ(fireEmitter_.get(), kLayerZ);
    fireEmitter_->bindToBodyRelativePositionUpdateAngle(objBody(), b2Vec2(0, -0.3f), false);
    fireEmitter_->resetSystem();
    addNode(fireEmitter_.get());
    return true;
}

void HXJackOLantern::explode() {
    // Tested before the base call, so a repeated explode() leaves the fire alone.
    if (fireEmitter_ && !isExploded()) {
        fireEmitter_->stopAllActions();
        fireEmitter_->setPosition(Point(-1000, -1000));
        fireEmitter_->stopSystem();
    }
    HXExplosiveObject::explode();
}
