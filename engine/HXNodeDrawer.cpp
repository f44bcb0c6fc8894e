/*
 * Borrows a node for one extra draw per visit, switching its draw flag and ambient colour around
 * that draw. Entering the stage sets the flag to applySelfDraw_; leaving it, or destroying the
 * drawer, sets it to true whatever it was before.
 */
#include "engine/HXNodeDrawer.h"

#include <GLES/gl.h>

#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXNodeDrawer, QKNode);

Ptr<HXNodeDrawer> HXNodeDrawer::drawerWithNodeApplySelfTransformApplySelfDraw(QKNode* node, bool applySelfTransform,
                                                                               bool applySelfDraw) {
    auto d = make<HXNodeDrawer>();
    return d->initWithNodeApplySelfTransformApplySelfDraw(node, applySelfTransform, applySelfDraw)
               ? d
               : Ptr<HXNodeDrawer>();
}

bool HXNodeDrawer::initWithNodeApplySelfTransformApplySelfDraw(QKNode* node, bool applySelfTransform,
                                                               bool applySelfDraw) {
    if (!node) {
        QKLog("node drawer: no node to draw");
        return false;
    }
    applySelfTransform_ = applySelfTransform;
    applySelfDraw_ = applySelfDraw;
    drawingNode_ = node;
    return true;
}

HXNodeDrawer::~HXNodeDrawer() {
    if (drawingNode_) drawingNode_->setShouldDraw(true);
}

void HXNodeDrawer::onEnter() {
    QKNode::onEnter();
    if (drawingNode_) drawingNode_->setShouldDraw(applySelfDraw_);
}

void HXNodeDrawer::onExit() {
    QKNode::onExit();
    if (drawingNode_) drawingNode_->setShouldDraw(true);
}

void HXNodeDrawer::visit() {
    // A drawer inside the node it draws is reached again from that draw: the node is
    // drawn once, not without end.
    if (!visible_ || !drawingNode_ || drawing_) return;
    drawing_ = true;
    QKNode* n = drawingNode_.get();
    const qkColor4F remembered = n->ambientColor();
    glPushMatrix();
    // onEnter() may have switched the node off, so it is switched on for this draw and put back
    // afterwards.
    n->setShouldDraw(true);
    if (ambientColor_ != n->ambientColor()) n->setAmbientColor(ambientColor_);
    if (applySelfTransform_) {
        transform();
        // The drawer's transform is already on the matrix, so the node is told to leave out its
        // own.
        n->visitWithTransform(false);
    } else {
        // Starting from identity drops the drawer's ancestors, so that only the node's own chain
        // places it.
        glLoadIdentity();
        n->transformAncestors();
        n->visit();
    }
    n->setShouldDraw(applySelfDraw_);
    glPopMatrix();
    // Same test as before the draw: with equal colours nothing was changed.
    if (remembered != ambientColor_) n->setAmbientColor(remembered);
    drawing_ = false;
}
