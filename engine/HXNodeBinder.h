// Moves its target, every time it is visited, to the position of its own parent
// (its own visibility is not looked at; it draws nothing and visits no children).
#pragma once

#include "engine/QKNode.h"

class HXNodeBinder : public QKNode {
public:
    static Ptr<HXNodeBinder> nodeWithTarget(QKNode* target);
    ~HXNodeBinder() override;

    void visit() override;
    QKNode* target_() const { return target__.get(); }
    void setTarget_(QKNode* t) { target__ = t; }

private:
    Ptr<QKNode> target__;
};
