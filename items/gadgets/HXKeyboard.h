// The keyboard: a simple object thrown at the doll whose 79 keys are sprites laid on its
// picture. Every impact jiggles them (one shake at a time, 0.45 s); a hit on the doll
// knocks "ObjectsCount" keys loose ("EmittedObjects": "Objects" must be there, only its count
// is used; "EmissionVelocity" and "EmissionVelocityVar" in metres a second), which fly off
// as light particles, spinning and fading, until only 20 keys are left. Three pale trails
// follow it when it flies fast. Dump section "household".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/PhysicParticle.h"
#include "items/framework/HXSimpleObject.h"

class HXKeyboard : public HXSimpleObject {
public:
    static constexpr unsigned kKeysCount = 79;
    static constexpr unsigned kParts = 64;
    static constexpr unsigned kKeysLeft = 20;  // keys that never fly off
    static constexpr float kPreStepInterval = 0.01f;
    static constexpr float kShakeTime = 0.45f;
    static constexpr float kShakeMoveTime = 0.1f;
    static constexpr float kKeyLife = 1.0f, kKeyFade = 1.0f;
    static constexpr float kPictureWidth = 136, kPictureHeight = 272;  // the scale-2 picture, pixels

    struct KeyPlace {
        const char* frame;
        float x, y;  // pixels of the scale-2 picture
    };
    // The keys in the order they are laid.
    static const std::vector<KeyPlace>& keyLayout();
    // A key's position in the keyboard sprite for a content scale: `size` and `anchor` are the
    // sprite's content size and anchor point.
    static Point keyPosition(const KeyPlace& key, Size size, Point anchor, float contentScale);

    HXKeyboard();
    ~HXKeyboard() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void preStep(float dt);
    void grumboWasHit() override;
    void groundWasHit() override;
    void shakeKeys();
    void shakeEnded(float dt);
    void emitObjectsWithDictionary(const Dictionary* dict);
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXKeyboard"; }

    struct Key {
        std::string frame;
        Ptr<QKSprite> sprite;
    };
    const std::vector<Key>& keys() const { return keys_; }
    size_t keysLeft() const { return keys_.size(); }
    bool keysShaking() const { return keysShaking_; }
    unsigned keyIdx() const { return keyIdx_; }
    const PhysicParticle& part(unsigned i) const { return parts_[i]; }
    // Keys in flight (records whose node still shows).
    unsigned flyingKeys() const;
    unsigned shakes() const { return shakes_; }

private:
    std::vector<Key> keys_;
    Ptr<Dictionary> emittedObjects_;
    std::array<PhysicParticle, kParts> parts_;
    unsigned keyIdx_ = 0;
    bool keysShaking_ = false;
    unsigned shakes_ = 0;
};
