// A thrown piece of food. When it touches the doll's head (the doll awake, its head not
// frozen, its feeder willing) it notes where it was and is swallowed in its next update:
// the sprite spins, shrinks and slides into the moving mouth for "EatingAnimationTime"
// seconds (default 0.2) while the object itself leaves the registry; the doll opens its
// mouth. A piece that touches anything but the doll vanishes 2 s later.
//
// Subclasses may look whether a swallow is pending (hasPendingSwallow) before they call
// the base's update or grumboWasHit.
#pragma once

#include "engine/cppAutoPointer.h"
#include "items/framework/HXSimpleObject.h"
#include "items/gadgets/HXEatableObjectDelegate.h"

// Where the food was when it touched the head (points, degrees) and its offset to the
// mouth (points).
struct EatableObjectContactData {
    float x = 0, y = 0;
    float rotation = 0;
    float dx = 0, dy = 0;
};

class HXEatableObject : public HXSimpleObject {
public:
    static constexpr float kDefaultEatingAnimationTime = 0.2f;
    static constexpr float kVanishAfterContact = 2.0f;
    static constexpr float kMouthDrop = 0.6f;       // metres below the head's centre
    static constexpr float kSpinDegrees = 190.0f;   // per kSpinTime
    static constexpr float kSpinTime = 0.2f;
    static constexpr float kEndScale = 0.1f;
    static constexpr float kTalkExtra = 0.2f;       // the open mouth outlasts the slide
    static constexpr const char* kHeadPartName = "GrumboHead";
    static constexpr const char* kTalkAnimation = "OpenMouth";

    HXEatableObject();
    ~HXEatableObject() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handleBeginContact(b2Contact* contact) override;
    void grumboWasHit() override;
    void update(float dt) override;

    HXEatableObjectDelegate* delegate() const;
    // Held weakly: a controller that goes is simply not told.
    void setDelegate(HXEatableObjectDelegate* delegate);

    float eatingAnimationTime() const { return eatingAnimationTime_; }
    bool hasPendingSwallow() const { return contactData_.get() != nullptr; }
    const EatableObjectContactData* contactData() const { return contactData_.get(); }
    bool swallowed() const { return swallowed_; }

private:
    void swallow();

    WeakPtr<Object> delegate_;
    float eatingAnimationTime_ = kDefaultEatingAnimationTime;
    cppAutoPointer<EatableObjectContactData*, cppAutoPointerPolicies::PolicyDelete> contactData_;
    bool swallowed_ = false;
};
