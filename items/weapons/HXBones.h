// One burnt bone piece of the doll after the nuclear blast: a heavy dynamic body of two
// circles (side by side for the small limbs, one above the other for trunk and head) that
// the registry drops when it is full or when the item changes.
#pragma once

#include "core/HXGameObject.h"
#include "core/HXDecorItemProtocol.h"

class QKSprite;

class HXBones : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kBodyKind = 75;
    static constexpr float kDensity = 40.0f;
    static constexpr float kFriction = 0.7f;

    static Ptr<HXBones> bonesWithSpritePositionSize(QKSprite* sprite, const b2Vec2& position, float size);
    ~HXBones() override;
    bool initWithSpritePositionSize(QKSprite* sprite, const b2Vec2& position, float size) {
        return initWithSpritePositionSizeDensityHandled(sprite, position, size, kDensity, true);
    }
    // The same bone of another density; unhandled, its body hears no contacts.
    bool initWithSpritePositionSizeDensityHandled(QKSprite* sprite, const b2Vec2& position, float size, float density,
                                                  bool handled);

    bool shouldRemoveOnOverload(const std::string& itemID) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return "Bone"; }
    void objectWillRemoveFromCache() override;

    QKSprite* sprite() const { return sprite_.get(); }
    std::string className() const override { return "HXBones"; }

private:
    Ptr<QKSprite> sprite_;
};
