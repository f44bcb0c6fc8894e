// One burnt bone of the witch cauldron's skeleton: two circles of its size, thrown
// without gravity until it is dropped; until then, and until it has fallen below 21 m,
// it passes the world's top edge. Once colliding, a hit faster than 25 m/s cracks with
// "Egg.wav" (one sound a 0.15 s window). The registry may take it to make room, and it
// goes when the player picks another item.
#pragma once

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"

class QKSprite;

class HXWitchCauldronBone : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr float kCollisionHeight = 21;
    static constexpr float kHitSpeed = 25;

    ~HXWitchCauldronBone() override;
    bool initWithSpritePositionSize(QKSprite* sprite, const b2Vec2& position, float size);
    void setCollisionRequest(bool on) { collisionRequest_ = on; }
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;

    std::string getItemID() const override { return "WitchCauldronBone"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }

    bool collisionRequest() const { return collisionRequest_; }
    bool collisionEnabled() const { return collisionEnabled_; }
    bool hitRequest() const { return hitRequest_; }
    unsigned cracks() const { return cracks_; }
    QKSprite* sprite() const { return sprite_.get(); }
    std::string className() const override { return "HXWitchCauldronBone"; }

private:
    Ptr<QKSprite> sprite_;
    bool collisionRequest_ = false;
    bool collisionEnabled_ = false;
    bool hitRequest_ = false;
    unsigned cracks_ = 0;
};
