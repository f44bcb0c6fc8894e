// The bear trap's picture: two jaws ("TrapR.png" on the left, "TrapL.png" on the right, in
// the sprite batches at z 200) and the pressure plate ("TrapCenter.png"). The node itself is
// the sprite of the trap's body, so the frame loop moves and turns it; every frame the three
// pieces take its place and turn. Closing swings the jaws up 80 degrees each in 0.1 s and
// drops the plate.
#pragma once

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXTrapSprite : public QKNode {
public:
    static constexpr float kJawSwing = 80.0f;
    static constexpr float kCloseTime = 0.1f;
    static constexpr int kJawZ = 200;

    bool initWithPos(Point p);
    void update(float dt) override;
    // The size is not used: the jaws close the same on everything.
    void closeTrapForObjectSize(float size);
    void resumeUpdate();
    // Takes the pieces off the field (the trap goes).
    void removeParts();

    QKSprite* leftPart() const { return leftPart_.get(); }
    QKSprite* rightPart() const { return rightPart_.get(); }
    QKSprite* trapButton() const { return trapButton_.get(); }
    bool isClosed() const { return isClosed_; }
    bool isUpdateAngle() const { return isUpdateAngle_; }

    std::string className() const override { return "HXTrapSprite"; }

private:
    Ptr<QKSprite> leftPart_, rightPart_, trapButton_;
    bool isClosed_ = false;
    bool isUpdateAngle_ = true;
};
