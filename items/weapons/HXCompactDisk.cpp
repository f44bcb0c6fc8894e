/*
 * Adds two optional light sprites to the saw and swings them by hand. Binders tie the sprites to
 * the body's position, and updateSpecular turns them before the saw's own update, both by the same
 * step and in one shared direction.
 */
#include "items/weapons/HXCompactDisk.h"

#include <cmath>

#include "core/CNodeBinder.h"
#include "core/HXBatchNodeCache.h"
#include "engine/QKBlend.h"
#include "items/weapons/HXGunSprites.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXCompactDisk, HXBuzzsaw);

namespace {
constexpr int kRainbowZ = 1;
constexpr int kGleamZ = 600;
constexpr float kGleamRotation = -45.0f;
}  // namespace

bool HXCompactDisk::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXBuzzsaw::initWithDictionaryPosition(d, position)) return false;
    if (d->has("LightSprite"))
        if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) {
            lightSprite_ = batches->createSpriteWithFrameZ("CD_rainbow.png", kRainbowZ);
            if (lightSprite_) {
                addNode(lightSprite_.get());
                addEntity(new CBodyNodeBinder(lightSprite_.get(), objBody_, false, true));
            }
        }
    if (d->has("LightBlick")) {
        lightBlick_ = HXGunSprites::looseSprite("CD_spec.png");
        if (lightBlick_) {
            lightBlick_->setBlendType(QKBlendAdditive);
            addNode(lightBlick_.get());
            HXGunSprites::addToGameLayer(lightBlick_.get(), kGleamZ);
            lightBlick_->setRotation(kGleamRotation);
            addEntity(new CBodyNodeBinder(lightBlick_.get(), objBody_, false, true));
        }
    }
    cdSpecularDirection_ = 1;
    return true;
}

void HXCompactDisk::update(float dt) {
    updateSpecular(dt);
    HXBuzzsaw::update(dt);
}

void HXCompactDisk::updateSpecular(float dt) {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    const float omega = std::fabs(objBody_->GetAngularVelocity());
    // The size of the spin counts, not its sense; below the limit both sprites keep their last
    // angle.
    if (omega < kSpecularMinOmega) return;
    // A tenth of the disc's own turn: at 60 rad/s a frame of 1/60 s gives 0.1 rad, about 5.7
    // degrees.
    const float step = dt * omega * 0.1f * kAngleRadToDeg * static_cast<float>(cdSpecularDirection_);
    if (lightBlick_) lightBlick_->setRotation(lightBlick_->rotation() + step);
    if (lightSprite_) {
        lightSprite_->setRotation(lightSprite_->rotation() + step);
        const float r = lightSprite_->rotation();
        // The direction is tested along with the angle so that a sprite still beyond the limit
        // after a shorter step back does not flip again. Only the rainbow's angle reverses the
        // swing; without a rainbow the gleam keeps turning one way.
        if ((r >= kRainbowSwing && cdSpecularDirection_ > 0) || (r <= -kRainbowSwing && cdSpecularDirection_ < 0))
            cdSpecularDirection_ = -cdSpecularDirection_;
    }
}
