// Counts the pulls on the character's six parts and reacts to stretching: with two or
// more pulled parts the pulled joints go soft and the doll complains when they are
// far apart; back at one pull the joints snap back and he sighs with relief.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "character/HXGrumboDragProtocol.h"
#include "character/HXGrumboDragablePart.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "platform/Object.h"

class NewGrumbo;

class HXGrumboTouchHandler : public Object, public HXGrumboDragProtocol {
public:
    static constexpr float kStretchDistance = 5.0f;
    static constexpr float kRelaxedLength = 0.2f;
    static constexpr float kRelaxedFrequency = 2.0f;

    HXGrumboTouchHandler() = default;
    ~HXGrumboTouchHandler() override;
    // The six handles, head, trunk, left arm, right arm, left leg, right leg.
    bool initWithGrumbo(NewGrumbo* grumbo);

    const std::vector<Ptr<HXGrumboDragablePart>>& grumboDragableParts() const { return grumboDragableParts_; }
    HXGrumboDragablePart* getDragableObjectForPart(const b2Body* part) const;
    void detachGrumboPart(b2Body* part);
    void addStretchSourceForPart(b2Body* part);
    // Unpaired removals are ignored (logged): the count stays at zero.
    void removeStretchSourceForPart(b2Body* part);
    unsigned getStretchingParts() const;
    unsigned getTouchedParts() const;

    void partAttached(HXGrumboDragablePart* part) override;
    void partDetached(HXGrumboDragablePart* part) override;
    void stretchingPartsCountWasIncreased();
    void stretchingPartsCountWasDecreased();
    void relaxJointForPart(b2Body* part);
    void resetJointForPart(b2Body* part);
    void relaxJointsForStretchingParts();
    void resetJointsForNonStretchingParts();
    void resetJoints();
    bool checkGrumboStretching() const;
    void updateStretching(float dt);
    bool isStretchingScheduled() const { return stretchingScheduled_; }

private:
    WeakPtr<NewGrumbo> grumbo_;
    std::vector<Ptr<HXGrumboDragablePart>> grumboDragableParts_;
    bool stretchingScheduled_ = false;
};
