/*
 * Keeps a node's geometry, its place in the tree and its run state, and turns these into GL
 * drawing. Setters store a value and mark three cached matrices stale; the matrices are rebuilt
 * when a conversion or a visit next asks for them. A visit walks down the tree, multiplying each
 * node's matrix onto the GL stack, with camera, grid and scissor applied on the way. Adding and
 * removing children sends enter, exit and cleanup calls through the subtree, and these resume,
 * pause or drop the node's work in the shared scheduler and action manager.
 */
#include "engine/QKNode.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/QKAction.h"
#include "engine/QKActionManager.h"
#include "engine/QKBindToBody.h"
#include "engine/QKBindToNode.h"
#include "engine/QKCamera.h"
#include "engine/QKDirector.h"
#include "engine/QKFastTrig.h"
#include "engine/QKGrid.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_ROOT_CLASS(QKNode);

namespace {
qkColor4F multiply(const qkColor4F& a, const qkColor4F& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Runs a finite action, then takes its node out of the scene graph with cleanup.
class QKAutoremoveAction : public QKAction {
public:
    explicit QKAutoremoveAction(QKFiniteTimeAction* inner) : inner_(inner) {}
    // The copy wraps its own copy of the inner action, so the two can run on different nodes
    // without sharing progress. Its done_ starts false even when this one has finished.
    Ptr<QKAction> copy() const override {
        auto inner = ptr_cast<QKFiniteTimeAction>(inner_->copy());
        return make<QKAutoremoveAction>(inner.get());
    }
    bool isDone() const override { return done_; }
    void startWithTarget(Object* target) override {
        QKAction::startWithTarget(target);
        done_ = false;
        inner_->startWithTarget(target);
    }
    void step(float dt) override {
        if (done_) return;
        inner_->step(dt);
        if (!inner_->isDone()) return;
        // Set before the removal, because cleanup of the node reaches back to this action through
        // stopAllActions(). Stopping the wrapper before the inner action is done leaves the node
        // in its parent, as the removal happens in this step alone.
        done_ = true;
        inner_->stop();
        // The removal stops this action too; the action manager holds it until the step returns.
        if (auto* node = dynamic_cast<QKNode*>(originalTarget_)) node->removeFromParentWithCleanup();
    }

private:
    Ptr<QKFiniteTimeAction> inner_;
    bool done_ = false;
};
}  // namespace

// Scales the fields as plain numbers, the two scales included, so a weighted blend comes out right
// when its weights add up to 1: x of 10 at 0.25 plus x of 20 at 0.75 gives 2.5 + 15 = 17.5.
void qkAnimTransformScale(qkNodeTransform& t, float f) {
    t.x *= f;
    t.y *= f;
    t.rotation *= f;
    t.scaleX *= f;
    t.scaleY *= f;
    t.skewX *= f;
    t.skewY *= f;
}

qkNodeTransform qkAnimTransformAdd(const qkNodeTransform& a, const qkNodeTransform& b) {
    return {a.x + b.x, a.y + b.y, a.rotation + b.rotation, a.scaleX + b.scaleX,
            a.scaleY + b.scaleY, a.skewX + b.skewX, a.skewY + b.skewY};
}

// Gives a difference, not a geometry to set on a node: two equal records yield scaleX and scaleY
// of 0. Adding the result to b with qkAnimTransformAdd() leads back to a, up to rounding.
qkNodeTransform qkAnimTransformSubtract(const qkNodeTransform& a, const qkNodeTransform& b) {
    return {a.x - b.x, a.y - b.y, a.rotation - b.rotation, a.scaleX - b.scaleX,
            a.scaleY - b.scaleY, a.skewX - b.skewX, a.skewY - b.skewY};
}

// ---- creation ----------------------------------------------------------------------------

Ptr<QKNode> QKNode::node() { return make<QKNode>(); }

QKNode::QKNode() = default;

QKNode::~QKNode() {
    // A child that someone else holds outlives this node, so its plain parent pointer has to be
    // cleared here or it would dangle.
    for (auto& c : children_) c->setParent(nullptr);
    // The camera and the grid are raw pointers with a counted hold, so unlike the children they
    // are released by hand.
    if (camera_) camera_->release();
    if (grid_) grid_->release();
}

std::string QKNode::description() const {
    char buf[128];
    // For class name QKNode, address 0x12ABCD and tag 7 the text is "<QKNode = 0012ABCD | Tag =
    // 7>".
    std::snprintf(buf, sizeof buf, " = %08lX | Tag = %i>", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)),
                  tag_);
    return "<" + className() + buf;
}

// ---- geometry ------------------------------------------------------------------------------

void QKNode::setRotation(float degrees) {
    rotation_ = degrees;
    // The descendants need no mark: their caches hold child-to-parent matrices, and world
    // transforms are put together afresh on each call.
    setDirty();
}

void QKNode::setSkewX(float degrees) {
    skewX_ = degrees;
    setDirty();
}

void QKNode::setSkewY(float degrees) {
    skewY_ = degrees;
    setDirty();
}

void QKNode::setScaleX(float s) {
    scaleX_ = s;
    setDirty();
}

void QKNode::setScaleY(float s) {
    scaleY_ = s;
    setDirty();
}

void QKNode::setScale(float s) {
    scaleX_ = scaleY_ = s;
    setDirty();
}

void QKNode::setFlipRelativeX(bool f) {
    flipRelativeX_ = f;
    setDirty();
}

void QKNode::setFlipRelativeY(bool f) {
    flipRelativeY_ = f;
    setDirty();
}

void QKNode::setPosition(Point p) {
    position_ = p;
    setDirty();
}

void QKNode::setIsRelativeAnchorPoint(bool r) {
    isRelativeAnchorPoint_ = r;
    setDirty();
}

// The anchor is a fraction of the content size, and its pixel form is kept in step here and in
// setContentSize(): (0.5, 0.5) of a 100 x 40 node is (50, 20). The position stays, so the picture
// shifts; changeAnchorPoint() makes up for that.
void QKNode::setAnchorPoint(Point a) {
    if (a == anchorPoint_) return;
    anchorPoint_ = a;
    anchorPointInPixels_ = Point(a.x * contentSize_.width, a.y * contentSize_.height);
    setDirty();
}

// The anchor fraction stays and its pixel form follows the new size, so a node anchored at its
// middle grows evenly to both sides of its position.
void QKNode::setContentSize(Size s) {
    if (s == contentSize_) return;
    contentSize_ = s;
    anchorPointInPixels_ = Point(anchorPoint_.x * s.width, anchorPoint_.y * s.height);
    setDirty();
}

// Needs no setDirty(), since the depth is not part of the cached matrices: transform() applies it
// as a separate GL translation.
void QKNode::setVertexZ(float z) { vertexZ_ = z; }

void QKNode::setIsRenderInSubPixel(bool on) {
    if (on == isRenderInSubPixel_) return;
    isRenderInSubPixel_ = on;
    setDirty();  // the cached transform holds translations cut (or not) by the old setting
}

void QKNode::changeAnchorPoint(Point a) {
    // Negated because the node's rotation runs clockwise while sin and cos turn counter-clockwise.
    const float theta = -rotation_ * kAngleDegToRad;
    const float s = std::sin(theta), c = std::cos(theta);
    auto rotated = [&](Point p) { return Point(p.x * c - p.y * s, p.x * s + p.y * c); };
    // The order matters, because setAnchorPoint() rewrites anchorPointInPixels_: the old offset is
    // taken off before it and the new one put on after. Unrotated, 100 x 40, at (10, 10), going
    // from anchor (0, 0) to (0.5, 0.5), the position becomes (60, 30).
    setPosition(position_ - rotated(anchorPointInPixels_));
    setAnchorPoint(a);
    setPosition(position_ + rotated(anchorPointInPixels_));
}

Rect QKNode::boundingBox() {
    const Size s = contentSize();
    return nodeToParentTransform().apply(Rect(0, 0, s.width, s.height));
}

// With position (100, 100), size 100 x 40 and anchor (0, 0) this gives (150, 120).
// setCenterPosition() undoes the same sum, so the two must change together.
Point QKNode::centerPosition() const {
    const Size s = contentSize();
    return position_ - anchorPointInPixels_ + Point(s.width / 2, s.height / 2);
}

void QKNode::setCenterPosition(Point c) {
    const Size s = contentSize();
    setPosition(c + anchorPointInPixels_ - Point(s.width / 2, s.height / 2));
}

namespace {
// Half the content scale factor, the unit of record positions (never 0).
float recordUnit() {
    const float h = qkHalfContentScaleFactor();
    // QKNodeTransform() divides by this value, hence the fallback for a factor that is zero or
    // negative.
    return h > 0 ? h : 0.5f;
}
}  // namespace

void QKNode::setQKNodeTransform(const qkNodeTransform& t) {
    const float h = recordUnit();
    setPosition(Point(t.x * h, t.y * h));
    setRotation(t.rotation);
    setScaleX(t.scaleX);
    setScaleY(t.scaleY);
    setSkewX(t.skewX);
    setSkewY(t.skewY);
}

// The reverse of setQKNodeTransform(): with a unit of 0.5, a position of 100 is written as 200 and
// read back as 100. Flips, anchor and content size are not in the record.
qkNodeTransform QKNode::QKNodeTransform() const {
    const float h = recordUnit();
    return {position_.x / h, position_.y / h, rotation_, scaleX_, scaleY_, skewX_, skewY_};
}

// ---- flags -----------------------------------------------------------------------------------

void QKNode::setVisible(bool v) { visible_ = v; }

void QKNode::setShouldDraw(bool d) { shouldDraw_ = d; }

// ---- ambient colour --------------------------------------------------------------------------

void QKNode::setAmbientColor(const qkColor4F& c) {
    if (c == ambientColor_) return;
    ambientColor_ = c;
    updateTotalAmbientColor();
}

qkColor4F QKNode::totalAmbientColorFromNode(const QKNode* node) {
    // White is the neutral factor, so a node without a parent has its own colour as its total.
    return node ? node->totalAmbientColor_ : qkWhite4F;
}

void QKNode::updateTotalAmbientColor() {
    // The own total must be ready before the loop, as the children multiply by it. A parent total
    // of 0.5 in red and an own red of 0.5 give 0.25, which the children then start from.
    totalAmbientColor_ = multiply(totalAmbientColorFromNode(parent_), ambientColor_);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->updateTotalAmbientColor();
}

// ---- scene graph -------------------------------------------------------------------------------

void QKNode::insertChild(QKNode* child, int z) {
    // Finds the first sibling with a greater z, so a child goes behind those of equal z and they
    // draw in the order they were added. Inserting z 0 among -1, 0, 0, 2 puts it at index 3. The
    // array must already be sorted, and drawSelfWithChildren() relies on that too.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const Ptr<QKNode>& c) { return zz < c->zOrder_; });
    children_.insert(pos, Ptr<QKNode>(child));
    child->zOrder_ = z;
}

QKNode* QKNode::addChildZTag(QKNode* child, int z, int tag) {
    if (!child) {
        QKLog("addChild: no child given to %s", description().c_str());
        return this;
    }
    // The walk starts at this node, so adding a node to itself is refused as well. A cycle would
    // make the loops over parent_ and the recursive visits endless.
    for (QKNode* n = this; n; n = n->parent_) {
        if (n == child) {
            QKLog("addChild: %s cannot become a child of its own subtree", child->description().c_str());
            return this;
        }
    }
    // The old parent's array may have the last hold on the child; without this one it would be
    // destroyed between leaving there and arriving here.
    Ptr<QKNode> keep(child);
    if (QKNode* old = child->parent_) {
        old->removeChildCleanup(child, false);
        // removeChildCleanup() is virtual and an override may keep the child, so the result is
        // checked before the child lands in two arrays. When the old parent is this node, the
        // child is simply put in again, behind its equals in z.
        if (child->parent_) {
            QKLog("addChild: %s would not let %s go", old->description().c_str(), child->description().c_str());
            return this;
        }
    }
    insertChild(child, z);
    child->tag_ = tag;
    // Parent, array place and tag are all set before onEnter(), so code run on entering can
    // already use them.
    child->setParent(this);
    if (isRunning_) {
        child->onEnter();
        child->updateTotalAmbientColor();
    }
    return this;
}

// A null child is passed on with a tag of 0, so that the check and the log stay in addChildZTag().
QKNode* QKNode::addChildZ(QKNode* child, int z) { return addChildZTag(child, z, child ? child->tag_ : 0); }

QKNode* QKNode::addChild(QKNode* child) {
    return addChildZTag(child, child ? child->zOrder_ : 0, child ? child->tag_ : 0);
}

void QKNode::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChildCleanup(this, cleanup);
}

void QKNode::removeChildCleanup(QKNode* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    Ptr<QKNode> keep(child);  // the array's hold ends below; the child goes when this call ends
    // Exit and cleanup run while the child still has its parent, so their overrides can reach it.
    if (isRunning_) child->onExit();
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
    // Looked up after the callbacks, which may have changed the array and made an earlier iterator
    // invalid.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void QKNode::removeChildByTagCleanup(int tag, bool cleanup) {
    if (QKNode* c = getChildByTag(tag)) removeChildCleanup(c, cleanup);
}

// Looks at direct children only; where several share a tag, the first in z-order is found.
QKNode* QKNode::getChildByTag(int tag) const {
    for (auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

void QKNode::removeAllChildrenWithCleanup(bool doCleanup) {
    // The children hear onExit and cleanup while still in the array; a child added
    // meanwhile stays.
    const std::vector<Ptr<QKNode>> kids(children_);
    for (auto& c : kids) {
        if (c->parent_ != this) continue;
        if (isRunning_) c->onExit();
        if (doCleanup) c->cleanup();
        c->setParent(nullptr);
    }
    // The loop cleared the parent of each child it removed, and that is how those are told from
    // children added in the meantime.
    std::erase_if(children_, [this](const Ptr<QKNode>& c) { return c->parent_ != this; });
}

void QKNode::reorderChildZ(QKNode* child, int z) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Erasing drops the array's hold, so the child is kept alive until it is inserted again. Even
    // with an unchanged z it moves behind its siblings of equal z.
    Ptr<QKNode> keep(child);
    children_.erase(it);
    insertChild(child, z);
}

// Children are walked over a copy in the calls below: a child may add or remove
// siblings when it enters, exits or is cleaned up. A child that left meanwhile is skipped.

void QKNode::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    const std::vector<Ptr<QKNode>> kids(children_);
    for (auto& c : kids) {
        if (c->parent_ == this) c->cleanup();
    }
}

// Children enter first, while this node still counts as not running. An action this node starts
// before the resume below is added paused and gets going there.
void QKNode::onEnter() {
    const std::vector<Ptr<QKNode>> kids(children_);
    for (auto& c : kids) {
        if (c->parent_ == this) c->onEnter();
    }
    resumeSchedulerAndActions();
    isRunning_ = true;
}

void QKNode::onEnterTransitionDidFinish() {
    const std::vector<Ptr<QKNode>> kids(children_);
    for (auto& c : kids) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

void QKNode::onExit() {
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added to this node by one of them is not sent
    // onEnter() while the subtree is going down.
    isRunning_ = false;
    const std::vector<Ptr<QKNode>> kids(children_);
    for (auto& c : kids) {
        if (c->parent_ == this) c->onExit();
    }
}

// ---- actions and scheduling --------------------------------------------------------------------

QKAction* QKNode::runAction(QKAction* action) {
    QKActionManager::sharedManager()->addActionTargetPaused(action, this, !isRunning_);
    return action;
}

QKAction* QKNode::runActionAndAutoremove(QKFiniteTimeAction* action) {
    if (!action) {
        QKLog("runActionAndAutoremove: no action for %s", description().c_str());
        return nullptr;
    }
    // The caller gets the wrapper, not the action passed in, so stopAction() needs the returned
    // one. The temporary Ptr ends here, and the action manager's hold keeps the wrapper alive.
    return runAction(make<QKAutoremoveAction>(action).get());
}

void QKNode::stopAllActions() { QKActionManager::sharedManager()->removeAllActionsFromTarget(this); }

void QKNode::stopAction(QKAction* action) { QKActionManager::sharedManager()->removeAction(action); }

void QKNode::stopActionByTag(int tag) { QKActionManager::sharedManager()->removeActionByTagTarget(tag, this); }

QKAction* QKNode::getActionByTag(int tag) const {
    return QKActionManager::sharedManager()->getActionByTagTarget(tag, const_cast<QKNode*>(this));
}

unsigned QKNode::numberOfRunningActions() const {
    return QKActionManager::sharedManager()->numberOfRunningActionsInTarget(const_cast<QKNode*>(this));
}

void QKNode::scheduleUpdateWithPriority(int priority) {
    QKScheduler::sharedScheduler()->scheduleUpdateForTargetPriorityPaused(this, priority, !isRunning_);
}

void QKNode::unscheduleUpdate() { QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(this); }

void QKNode::scheduleInterval(SEL_SCHEDULE sel, float seconds) {
    if (!sel) return;
    QKScheduler::sharedScheduler()->scheduleSelectorForTargetIntervalPaused(sel, this, seconds, !isRunning_);
}

void QKNode::unschedule(SEL_SCHEDULE sel) {
    if (!sel) return;
    QKScheduler::sharedScheduler()->unscheduleSelectorForTarget(sel, this);
}

void QKNode::unscheduleAllSelectors() { QKScheduler::sharedScheduler()->unscheduleAllSelectorsForTarget(this); }

void QKNode::pauseSchedulerAndActions() {
    QKScheduler::sharedScheduler()->pauseTarget(this);
    QKActionManager::sharedManager()->pauseTarget(this);
}

void QKNode::resumeSchedulerAndActions() {
    QKScheduler::sharedScheduler()->resumeTarget(this);
    QKActionManager::sharedManager()->resumeTarget(this);
}

// ---- transforms ------------------------------------------------------------------------------

AffineTransform QKNode::nodeToParentTransform() {
    if (!isTransformDirty_) return transform_;
    // Built from the outside in, so that a point of the node goes through: minus the
    // anchor, scale and flips, skew, rotation, plus the position.
    AffineTransform t;
    // Cutting drops the fraction: 10.7 becomes 10 and -10.7 becomes -10. Position and anchor are
    // cut separately, so the sum can differ from cutting the total.
    if (position_ != Point()) qkAffineTranslate(t, cut(position_.x), cut(position_.y));
    if (rotation_ != 0) qkAffineRotateFast(t, -rotation_ * kAngleDegToRad);
    if (skewX_ != 0 || skewY_ != 0) {
        const AffineTransform skew = AffineTransform::make(1, std::tan(skewY_ * kAngleDegToRad),
                                                           std::tan(skewX_ * kAngleDegToRad), 1, 0, 0);
        qkAffineConcatInto(skew, t);
    }
    if (scaleX_ != 1 || scaleY_ != 1 || flipRelativeX_ || flipRelativeY_) {
        qkAffineScale(t, flipRelativeX_ ? -scaleX_ : scaleX_, flipRelativeY_ ? -scaleY_ : scaleY_);
    }
    if (isRelativeAnchorPoint_ && anchorPointInPixels_ != Point()) {
        qkAffineTranslate(t, cut(-anchorPointInPixels_.x), cut(-anchorPointInPixels_.y));
    }
    transform_ = t;
    isTransformDirty_ = false;
    return transform_;
}

AffineTransform QKNode::parentToNodeTransform() {
    // The inverse has a flag of its own because nodeToParentTransform() clears just its own; one
    // shared flag would leave the inverse stale after a forward call.
    if (isInverseDirty_) {
        inverse_ = nodeToParentTransform().inverted();
        isInverseDirty_ = false;
    }
    return inverse_;
}

AffineTransform QKNode::nodeToWorldTransform() {
    AffineTransform t = nodeToParentTransform();
    // Goes from the node outwards, so a point passes through its own matrix first and the root's
    // last. Cameras, grids and vertexZ take no part, so a node moved by a camera is drawn
    // elsewhere than this says.
    for (QKNode* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

// Walks the ancestors and inverts on each call; to convert many points, take the transform once
// and apply it to them.
AffineTransform QKNode::worldToNodeTransform() { return nodeToWorldTransform().inverted(); }

Point QKNode::convertToNodeSpace(Point world) { return worldToNodeTransform().apply(world); }
Point QKNode::convertToParentSpace(Point p) { return nodeToParentTransform().apply(p); }
Point QKNode::convertToWorldSpace(Point p) { return nodeToWorldTransform().apply(p); }
Point QKNode::convertVectorToNodeSpace(Point v) { return worldToNodeTransform().applyVector(v); }
Point QKNode::convertVectorToParentSpace(Point v) { return nodeToParentTransform().applyVector(v); }
Point QKNode::convertVectorToWorldSpace(Point v) { return nodeToWorldTransform().applyVector(v); }
// The AR forms measure from the anchor point instead of the lower left corner: with the anchor at
// (50, 20), node point (60, 20) comes out as (10, 0). The two below add the anchor back before
// converting.
Point QKNode::convertToNodeSpaceAR(Point world) { return convertToNodeSpace(world) - anchorPointInPixels_; }
Point QKNode::convertToWorldSpaceAR(Point p) { return convertToWorldSpace(p + anchorPointInPixels_); }
Point QKNode::convertToParentSpaceAR(Point p) { return convertToParentSpace(p + anchorPointInPixels_); }

bool QKNode::containsWorldPoint(Point world) {
    const Size s = contentSize();
    // Written as a negated test so that a NaN size is turned away too.
    if (!(s.width > 0) || !(s.height > 0)) return false;
    const Point q = convertToNodeSpace(world);
    return q.x >= 0 && q.x < s.width && q.y >= 0 && q.y < s.height;
}

float QKNode::nodeToWorldRotation() {
    // Subtracting the two points cancels the translation and leaves the direction of the x axis.
    // For a node turned 90 degrees that is (0, -1), atan2 gives -90, and the sign change makes it
    // 90. Results lie within -180 to 180, so a rotation of 270 reads as -90.
    const Point d = convertToWorldSpace(Point(1, 0)) - convertToWorldSpace(Point(0, 0));
    return -std::atan2(d.y, d.x) * kAngleRadToDeg;
}

// ---- camera and grid ----------------------------------------------------------------------------

QKCamera* QKNode::camera() {
    // Asking for the camera is enough to create it, and from then on transform() calls
    // applyCamera() for this node.
    if (!camera_) camera_ = new QKCamera();
    return camera_;
}

void QKNode::setGrid(QKGridBase* grid) {
    if (grid == grid_) return;
    // The new grid is retained before the old one is released, in case the old one holds the last
    // reference to it. Null takes the grid off.
    if (grid) grid->retain();
    if (grid_) grid_->release();
    grid_ = grid;
}

// The camera looks from the anchor point; a node drawn through an active grid has its
// camera applied by the grid instead, all but its pan: that moves the picture the grid
// captures, so that what a pan (a shake) brings in from beyond the window's edge is in it.
void QKNode::applyCamera() {
    if (grid_ && grid_->active()) {
        if (camera_->dirty()) {
            const Point pan = camera_->position();
            glTranslatef(-pan.x, -pan.y, 0);
        }
        return;
    }
    if (anchorPointInPixels_ == Point()) {
        camera_->locate();
        return;
    }
    // Cut the same way as in nodeToParentTransform(), so the camera turns about the very point the
    // matrix placed.
    const float ax = cut(anchorPointInPixels_.x), ay = cut(anchorPointInPixels_.y);
    glTranslatef(ax, ay, 0);
    camera_->locate();
    glTranslatef(-ax, -ay, 0);
}

bool QKNode::beginGrid() {
    if (!grid_->active()) return false;
    grid_->beforeDraw();
    return true;
}

void QKNode::endGrid() { grid_->afterDraw(this); }

// ---- drawing -----------------------------------------------------------------------------------

void QKNode::transform() {
    if (isTransformGLDirty_) {
        // This copy is refreshed on its own flag, so an override of nodeToParentTransform() whose
        // result changes must also call setDirty(), or drawing goes on with the old matrix.
        qkAffineToGLMatrix(nodeToParentTransform(), transformGL_);
        isTransformGLDirty_ = false;
    }
    glMultMatrixf(transformGL_);
    if (vertexZ_ != 0) glTranslatef(0, 0, vertexZ_);
    if (camera_) applyCamera();
}

// Recurses to the root before multiplying, because GL applies the last multiplied matrix to a
// point first.
void QKNode::transformAncestors() {
    if (!parent_) return;
    parent_->transformAncestors();
    parent_->transform();
}

void QKNode::visitWithTransform(bool applyTransform) {
    // Hides the whole subtree, since the children are visited from here. Actions and schedules go
    // on, as the run state is not touched.
    if (!visible_ || !shouldDraw_) return;
    // The rectangle replaces any box in force; after the subtree the test is off.
    const bool scissor = scissorRect_.size.width != 0 && scissorRect_.size.height != 0;
    if (scissor) {
        // The size may be negative and still switch the test on; GL rejects negative sizes, hence
        // the absolute values.
        glScissor(static_cast<GLint>(scissorRect_.minX()), static_cast<GLint>(scissorRect_.minY()),
                  static_cast<GLsizei>(std::fabs(scissorRect_.size.width)),
                  static_cast<GLsizei>(std::fabs(scissorRect_.size.height)));
        glEnable(GL_SCISSOR_TEST);
    }
    glPushMatrix();
    // An inactive grid gives false here, so the node draws as if it had none and endGrid() runs
    // only after a matching beginGrid().
    const bool gridActive = grid_ && beginGrid();
    if (gridActive) transformAncestors();
    if (applyTransform) transform();
    drawSelfWithChildren();
    if (gridActive) endGrid();
    glPopMatrix();
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

void QKNode::drawSelfWithChildren() {
    size_t i = 0;
    // Relies on the z-order of the array: with children at -2, -1, 0 and 3, the first two are
    // drawn beneath this node and the others over it. The index carries on into the second loop,
    // so no child is visited twice.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit();
    draw();
    for (; i < children_.size(); ++i) children_[i]->visit();
}

// ---- binding ------------------------------------------------------------------

void QKNode::bindToNode(QKNode* source) { ::bindToNode(this, source); }
// The leading :: picks the free function; without it the name would be looked up in the class and
// find this member instead.
void QKNode::bindToNodeRelativePosition(QKNode* source, Point rel) { ::bindToNodeRelativePosition(this, source, rel); }
void QKNode::bindToNodeRelativePositionRelativeAngle(QKNode* source, Point rel, float angle) {
    ::bindToNodeRelativePositionRelativeAngle(this, source, rel, angle);
}
void QKNode::bindToNodeRelativePositionUpdateAngle(QKNode* source, Point rel, bool update) {
    ::bindToNodeRelativePositionUpdateAngle(this, source, rel, update);
}
void QKNode::bindToBody(b2Body* body) { ::bindToBody(this, body); }
void QKNode::bindToBodyRelativePosition(b2Body* body, const b2Vec2& rel) { ::bindToBodyRelativePosition(this, body, rel); }
void QKNode::bindToBodyRelativePositionRelativeAngle(b2Body* body, const b2Vec2& rel, float angle) {
    ::bindToBodyRelativePositionRelativeAngle(this, body, rel, angle);
}
void QKNode::bindToBodyRelativePositionUpdateAngle(b2Body* body, const b2Vec2& rel, bool update) {
    ::bindToBodyRelativePositionUpdateAngle(this, body, rel, update);
}
