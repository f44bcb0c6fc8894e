// The ropes that tie the character: one simulated rope from the trunk to each arm and
// each leg (on the game layer), each with a knot sprite in its middle and a frayed end
// shown once it tears, and a rope loop on the neck. Ropes thin as they stretch; a torn
// limb's rope stays on the trunk with its far end free until the limb is tied again.
#pragma once

#include <array>

#include <box2d/box2d.h>

#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "items/framework/HXVerletNode.h"
#include "platform/Object.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXGrumboRopes : public Object, public QKUpdatable {
public:
    static constexpr int kRopeZ = 390;
    static constexpr int kNeckZ = 411;
    static constexpr float kDefaultFade = 0.3f;

    HXGrumboRopes() = default;
    ~HXGrumboRopes() override;

    // Builds the neck loop and the four ropes (right arm, left arm, right leg, left leg)
    // and schedules the neck's update. Without a game layer the ropes are built but not
    // shown (nothing draws them).
    bool initWithGrumbo(NewGrumbo* grumbo);
    Ptr<HXVerletNode> initRopeForArmIsRightArmWithBody(b2Body* arm, int side, b2Body* body);
    Ptr<HXVerletNode> initRopeForLegIsRightLegWithBody(b2Body* leg, int side, b2Body* body);

    void update(float dt) override;
    // 1 while the rope's far end is free, else 1.07 − 0.047 × clamp(end distance, 1.5, 10).
    static float getScaleForRope(const HXVerletNode* rope);

    void setRopeForBodyVisibleWithDuration(b2Body* part, bool visible, float duration);
    void setRopeForBodyVisible(b2Body* part, bool visible) { setRopeForBodyVisibleWithDuration(part, visible, kDefaultFade); }
    void setRopesVisibleWithDuration(bool visible, float duration);
    void setRopesVisible(bool visible) { setRopesVisibleWithDuration(visible, kDefaultFade); }
    void tearRopeForBody(b2Body* part);
    void restoreRopeForBody(b2Body* part);
    void setRopeDisabledForBody(bool disabled, b2Body* part);
    void setRopesDisabled(bool disabled);
    void forceRopesPosition(const b2Vec2& p);
    void resetRopesPosition();
    void removeRopeCallbacks();
    // The doll goes: no more updates, closures dropped, ropes and sprites off the layer.
    // (The private scheduler holds what it updates, so this must come before the last release.)
    void stopUpdate();

    HXVerletNode* rightArmRope() const { return ropes_[0].get(); }
    HXVerletNode* leftArmRope() const { return ropes_[1].get(); }
    HXVerletNode* rightLegRope() const { return ropes_[2].get(); }
    HXVerletNode* leftLegRope() const { return ropes_[3].get(); }
    // The rope, knot and frayed end of a limb part type (2..5), else null.
    HXVerletNode* ropeForPartType(int type) const;
    QKSprite* jointForPartType(int type) const;
    QKSprite* endForPartType(int type) const;
    QKSprite* neckRopeSprite() const { return neck_.get(); }
    bool isPartDisabled(int type) const { return type >= 0 && type < 6 && disabledParts_[type]; }

    std::string className() const override { return "HXGrumboRopes"; }
    nlohmann::json stateDumpSection() const;

private:
    static int ropeIndexForPartType(int type);
    // The part type (0..5) of one of the doll's parts, else −1.
    int partTypeOf(const b2Body* part) const;
    Ptr<HXVerletNode> makeRope(int index, b2Body* limb, b2Body* body, const b2Vec2& anchorA, const b2Vec2& anchorB,
                               bool arm, int side);
    static void fadeNode(QKNode* node, bool visible, float duration);

    NewGrumbo* grumbo_ = nullptr;  // the owner; it outlives this
    // right arm, left arm, right leg, left leg
    std::array<Ptr<HXVerletNode>, 4> ropes_;
    std::array<Ptr<QKSprite>, 4> joints_;
    std::array<Ptr<QKSprite>, 4> ends_;
    Ptr<QKSprite> neck_;
    std::array<bool, 6> disabledParts_{};
    bool scheduled_ = false;
};
