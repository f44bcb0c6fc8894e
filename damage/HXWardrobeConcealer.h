// Hides the costume pieces worn on the character's parts while a look that cannot be
// worn over a costume is shown, and brings them back. A part's costume is drawn on its
// placeholder child (tag 77 on the part's main sprite). Animation types: 0 erase the
// costume drawing for good, 1 shrink away, 2 fade away, 3 show again; others do nothing.
// When the concealer goes it shows every part's costume again.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/Object.h"

class NewGrumbo;

class HXWardrobeConcealer : public Object {
public:
    enum AnimationType { kClearAtOnce = 0, kShrinkAway = 1, kFadeAway = 2, kShowAgain = 3 };
    static constexpr int kPlaceholderTag = 77;
    static constexpr float kAnimationTime = 0.5f;

    HXWardrobeConcealer();
    ~HXWardrobeConcealer() override;

    // The main character's parts (false, logged, without one).
    bool init();
    bool initWithGrumbo(NewGrumbo* grumbo);

    void clearGrumboPartWithAnimation(b2Body* part, int type);
    void clearAllWardrobeWithAnimation(int type);
    void clearWardrobeGraphics();
    void startAnimationForPartAnimationType(b2Body* part, int type);

private:
    // The parts are read from the character when needed (trunk, head, right arm, left
    // arm, right leg, left leg), so a character that went leaves nothing dangling.
    std::vector<b2Body*> grumboParts() const;

    WeakPtr<NewGrumbo> grumbo_;
};

