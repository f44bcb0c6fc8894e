// The decorative doll of the logo scene: the character's sprites on one node, the hands
// tied to the body by two simulated ropes. It flies in from the lower right, bounces its
// head, throws its hands up and talks along with the title jingle. No physics world.
#pragma once

#include "engine/QKNode.h"

class QKSprite;
class HXVerletNode;

class NewGrumboAnimated : public QKNode {
public:
    static Ptr<NewGrumboAnimated> node();
    NewGrumboAnimated() = default;
    ~NewGrumboAnimated() override;
    // Builds the doll at the lower right corner (off screen), turned −10°; the animation
    // starts on the next frame. An owner that places the doll elsewhere after this makes
    // that place the end of the flight.
    bool init();
    Ptr<HXVerletNode> initRopeForArmIsRightArmWithBody(QKSprite* hand, int side, QKSprite* body);
    // The ropes' ends hold this node: cleaning up lets go of them, so the doll can go.
    void cleanup() override;
    void startAnimation();
    void playKickingGoodSound();

    QKSprite* bodySprite() const { return body_.get(); }
    QKSprite* headSprite() const { return head_.get(); }
    QKSprite* mouth() const { return mouth_.get(); }
    QKSprite* rightArmSprite() const { return rightHand_.get(); }
    QKSprite* leftArmSprite() const { return leftHand_.get(); }
    HXVerletNode* leftArmRope() const { return leftRope_.get(); }
    HXVerletNode* rightArmRope() const { return rightRope_.get(); }
    // The jingle the doll talks along with (the logo scene preloads it).
    static constexpr const char* kJingleFile = "title_jingle.wav";

    std::string className() const override { return "NewGrumboAnimated"; }

private:
    float scale_ = 1;
    Point startPosition_;
    Ptr<QKSprite> body_, head_, mouth_, rightHand_, leftHand_;
    Ptr<HXVerletNode> leftRope_, rightRope_;
};
