// An icicle stuck in a part of the character: a small body welded rigidly into the part it
// hit, from the part's origin towards the contact, with one or two shards. At most six live;
// the freeze effect takes them all when it breaks a frozen part; one that hits the ground
// faster than 50 m/s splashes and goes. They stay when the player switches items.
#pragma once

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKSprite.h"

class HXIcicleNeedle : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int32_t kKind = 12;
    static constexpr float kSplashSpeed = 50.0f;
    static constexpr int kSplashZ = 700;
    static constexpr const char* kSplashFile = "FX_IciclesGun_SPLASH.plist";
    // The offset of the needle from the part's origin by the part's index (0 trunk, 1 head).
    static float partOffset(int partIndex);

    ~HXIcicleNeedle() override;
    // The needle in part P at the contact point C (metres); the caller registers it.
    bool collideToBodyWorldContactPoint(b2Body* part, const b2Vec2& contact);
    void handleBeginContact(b2Contact* contact) override;
    void splashAndGo();

    std::string getItemID() const override { return "IcicleGun"; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    QKSprite* sprite() const { return sprite_.get(); }
    b2Joint* weld() const { return weld_; }
    b2Body* part() const { return part_; }
    float offset() const { return offset_; }
    unsigned shards() const { return shards_; }

    std::string className() const override { return "HXIcicleNeedle"; }

private:
    Ptr<QKSprite> sprite_;
    b2Joint* weld_ = nullptr;
    b2Body* part_ = nullptr;
    float offset_ = 0;
    unsigned shards_ = 0;
};
