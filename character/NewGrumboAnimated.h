// The decorative doll of the logo scene: the character's sprites from the "Grumbo"
// sheet stacked on one node, with a gentle idle sway. No physics.
#pragma once

#include "engine/QKNode.h"

class QKSprite;

class NewGrumboAnimated : public QKNode {
public:
    static Ptr<NewGrumboAnimated> node();
    NewGrumboAnimated() = default;
    ~NewGrumboAnimated() override = default;
    bool init();

    QKSprite* bodySprite() const { return body_.get(); }
    QKSprite* headSprite() const { return head_.get(); }

private:
    Ptr<QKSprite> body_;
    Ptr<QKSprite> head_;
};
