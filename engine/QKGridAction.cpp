/*
 * Connects deforming actions to the grid of the node they run on. On start an action either
 * carries on with the deformed grid the node already has or installs a fresh one of its own size,
 * and the reuse count kept on the grid decides which. The accessors look the grid up through the
 * target on each call.
 */
#include "engine/QKGridAction.h"

#include "engine/QKNode.h"
#include "platform/Log.h"

void QKGridAction::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    QKNode* node = qkActionTargetNode(target);
    if (!node) return;
    QKGridBase* current = node->grid();
    // A positive count means no new grid is made. The return is taken after a mismatch too, so the
    // node then keeps the grid it had.
    if (current && current->reuseGrid() > 0) {
        // The grid deformed by the actions before stays, as this action's start.
        if (current->active() && current->gridSize() == gridSize_) current->reuse();
        else QKLog("%s: the grid to reuse does not match", className().c_str());
        return;
    }
    // The old grid goes off before the new one is made, so if grid() fails the node is left
    // without an active grid.
    if (current && current->active()) current->setActive(false);
    Ptr<QKGridBase> g = grid();
    if (!g) return;
    node->setGrid(g);
    g->setActive(true);
}

// ---- 3D ----------------------------------------------------------------------------------------

Ptr<QKGridBase> QKGrid3DAction::grid() const { return QKGrid3D::gridWithSize(gridSize_).get(); }

qkVertex3F QKGrid3DAction::vertex(qkGridSize pos) const {
    QKGrid3D* g = targetGrid();
    // The grid can be missing or of the other kind; reads then give zeros and writes do nothing.
    return g ? g->vertex(pos) : qkVertex3F{};
}

qkVertex3F QKGrid3DAction::originalVertex(qkGridSize pos) const {
    QKGrid3D* g = targetGrid();
    return g ? g->originalVertex(pos) : qkVertex3F{};
}

void QKGrid3DAction::setVertex(qkGridSize pos, const qkVertex3F& v) {
    if (QKGrid3D* g = targetGrid()) g->setVertex(pos, v);
}

// ---- tiled -------------------------------------------------------------------------------------

Ptr<QKGridBase> QKTiledGrid3DAction::grid() const { return QKTiledGrid3D::gridWithSize(gridSize_).get(); }

qkQuad3 QKTiledGrid3DAction::tile(qkGridSize pos) const {
    QKTiledGrid3D* g = targetGrid();
    return g ? g->tile(pos) : qkQuad3{};
}

qkQuad3 QKTiledGrid3DAction::originalTile(qkGridSize pos) const {
    QKTiledGrid3D* g = targetGrid();
    return g ? g->originalTile(pos) : qkQuad3{};
}

void QKTiledGrid3DAction::setTile(qkGridSize pos, const qkQuad3& q) {
    if (QKTiledGrid3D* g = targetGrid()) g->setTile(pos, q);
}

// ---- instants ------------------------------------------------------------------------------------

void QKStopGrid::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    QKNode* n = qkActionTargetNode(target);
    // Only the flag changes: the grid stays attached to the node, with its reuse count.
    if (n && n->grid() && n->grid()->active()) n->grid()->setActive(false);
}

void QKReuseGrid::startWithTarget(Object* target) {
    QKActionInstant::startWithTarget(target);
    QKNode* n = qkActionTargetNode(target);
    // Counts add up: a grid at 1 given times_ of 2 ends at 3.
    if (n && n->grid() && n->grid()->active()) n->grid()->setReuseGrid(n->grid()->reuseGrid() + times_);
}
