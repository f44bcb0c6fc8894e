// Grid actions: interval actions that deform the grid through which their target node
// is drawn (QKGrid.h).
//   QKGridAction         – gives the target the action's grid, or reuses the target's
//   QKGrid3DAction       – on a QKGrid3D: vertex, originalVertex, setVertex
//   QKTiledGrid3DAction  – on a QKTiledGrid3D: tile, originalTile, setTile
//   QKStopGrid           – switches the target's grid off
//   QKReuseGrid          – lets the next grid actions keep the deformed grid as their start
#pragma once

#include "engine/QKActionInterval.h"
#include "engine/QKGrid.h"
#include "engine/QKNode.h"

class QKGridAction : public QKActionInterval {
public:
    QKGridAction(float d, qkGridSize size) : QKActionInterval(d), gridSize_(size) {}
    void startWithTarget(Object* target) override;
    Ptr<QKFiniteTimeAction> reverse() const override { return nullptr; }
    // A new grid of the action's size (null when it cannot be made).
    virtual Ptr<QKGridBase> grid() const = 0;
    qkGridSize gridSize() const { return gridSize_; }

protected:
    // The target node's grid when it is of that kind; null otherwise.
    template <class G>
    G* targetGridOf() const {
        QKNode* n = qkActionTargetNode(target_);
        return n ? dynamic_cast<G*>(n->grid()) : nullptr;
    }
    qkGridSize gridSize_;
};

class QKGrid3DAction : public QKGridAction {
public:
    using QKGridAction::QKGridAction;
    Ptr<QKGridBase> grid() const override;
    qkVertex3F vertex(qkGridSize pos) const;
    qkVertex3F originalVertex(qkGridSize pos) const;
    void setVertex(qkGridSize pos, const qkVertex3F& v);

protected:
    QKGrid3D* targetGrid() const { return targetGridOf<QKGrid3D>(); }
};

class QKTiledGrid3DAction : public QKGridAction {
public:
    using QKGridAction::QKGridAction;
    Ptr<QKGridBase> grid() const override;
    qkQuad3 tile(qkGridSize pos) const;
    qkQuad3 originalTile(qkGridSize pos) const;
    void setTile(qkGridSize pos, const qkQuad3& q);

protected:
    QKTiledGrid3D* targetGrid() const { return targetGridOf<QKTiledGrid3D>(); }
};

class QKStopGrid : public QKActionInstant {
public:
    static Ptr<QKStopGrid> action() { return make<QKStopGrid>(); }
    QK_PLAIN_ACTION_COPY(QKStopGrid)
    void startWithTarget(Object* target) override;
};

class QKReuseGrid : public QKActionInstant {
public:
    static Ptr<QKReuseGrid> actionWithTimes(int times) { return make<QKReuseGrid>(times); }
    explicit QKReuseGrid(int times) : times_(times) {}
    QK_PLAIN_ACTION_COPY(QKReuseGrid)
    void startWithTarget(Object* target) override;

private:
    int times_;
};
