// Draws a node that lives elsewhere in the scene graph at the drawer's own turn in
// the drawing order: with the drawer's transform (a copy drawn where the drawer is)
// or with the node's own world transform (drawn where it is, only earlier or later).
// With applySelfDraw false the node no longer draws in its own place while the
// drawer is on stage. For that draw the node takes the drawer's ambient colour.
//
// A drawer may be the child of a batched sprite: the batch marks only sprites dirty.
#pragma once

#include "engine/QKNode.h"

class HXNodeDrawer : public QKNode {
public:
    static Ptr<HXNodeDrawer> drawerWithNodeApplySelfTransform(QKNode* node, bool applySelfTransform) {
        return drawerWithNodeApplySelfTransformApplySelfDraw(node, applySelfTransform, false);
    }
    static Ptr<HXNodeDrawer> drawerWithNodeApplySelfTransformApplySelfDraw(QKNode* node, bool applySelfTransform,
                                                                           bool applySelfDraw);
    HXNodeDrawer() = default;
    ~HXNodeDrawer() override;
    bool initWithNodeApplySelfTransformApplySelfDraw(QKNode* node, bool applySelfTransform, bool applySelfDraw);

    void onEnter() override;
    void onExit() override;
    void visit() override;

    QKNode* drawingNode() const { return drawingNode_.get(); }
    bool applySelfTransform() const { return applySelfTransform_; }
    bool applySelfDraw() const { return applySelfDraw_; }

protected:
    bool applySelfTransform_ = false;
    bool applySelfDraw_ = false;
    Ptr<QKNode> drawingNode_;

private:
    bool drawing_ = false;  // inside this drawer's own draw of the node
};
