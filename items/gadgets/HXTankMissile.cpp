/*
 * Adds a sound, a flare and shock waves at the shell's body before handing over to the base
 * class's explosion, which runs even when there is no body or layer to show them on.
 */
#include "items/gadgets/HXTankMissile.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTankMissile, HXSimpleObject);

Ptr<QKCallBlockN> HXRemoveNodeAction() {
    return QKCallBlockN::actionWithBlock([](Object* target) {
        if (auto* node = dynamic_cast<QKNode*>(target)) node->removeFromParentAndCleanup(true);
    });
}

void HXTankMissile::explosionAction() {
    if (objBody_) {
        const b2Vec2 at = objBody_->GetPosition();
        const Point p(at.x * HXPTMRatio, at.y * HXPTMRatio);
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kExplosionSound);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
            if (Ptr<QKSprite> flare = QKSprite::spriteWithFile("Flare.png")) {
                flare->setScale(5);
                flare->setBlendType(QKBlendAdditive);
                flare->setPosition(p);
                layer->addChildZ(flare.get(), 800);
                // Growth from scale 5 to 30 takes 0.3 s beside a 0.5 s fade. The removal sits
                // behind the fade in the sequence, so the flare leaves the layer only once it is
                // invisible, and no other code here has to take it away.
                flare->runAction(QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(0.3f, 30).get(),
                                                       QKSequence::actionOneTwo(QKFadeOut::actionWithDuration(0.5f).get(),
                                                                                HXRemoveNodeAction().get())
                                                           .get())
                                     .get());
            }
            runShockWavesAtPosition(at);
            wavesSent_ = 2;
        }
    }
    HXExplosiveObject::explosionAction();
}
