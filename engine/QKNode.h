// The base of everything the engine draws. A node has a geometry (position of its
// anchor point in the parent, rotation clockwise in degrees, scale, skew, relative
// flips, content size), a place in the scene graph (parent, children sorted by
// z-order, tag), a run state (running while part of the running scene; its actions
// and scheduled selectors pause with it), an ambient colour that its subtree inherits
// multiplicatively, an optional scissor rectangle, and it draws itself and its
// subtree in visit().
//
// A parent owns its children; a child's parent is a plain pointer that the parent
// clears when the child leaves or the parent goes. Actions and selectors run on the
// shared action manager and scheduler.
#pragma once

#include <string>
#include <vector>

#include "engine/QKScheduler.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Selector.h"

class QKAction;
class QKFiniteTimeAction;
class QKCamera;
class QKGridBase;

constexpr int kQKNodeTagInvalid = -1;

// A node's geometry as the skeletal animation system reads and writes it.
struct qkNodeTransform {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, skewX = 0, skewY = 0;
};
void qkAnimTransformScale(qkNodeTransform& t, float factor);
qkNodeTransform qkAnimTransformAdd(const qkNodeTransform& a, const qkNodeTransform& b);
qkNodeTransform qkAnimTransformSubtract(const qkNodeTransform& a, const qkNodeTransform& b);

constexpr qkColor4F qkWhite4F{1, 1, 1, 1};

class b2Body;
struct b2Vec2;
class QKNode : public Object, public QKUpdatable {
public:
    static Ptr<QKNode> node();
    QKNode();
    ~QKNode() override;
    QKNode(const QKNode&) = delete;
    QKNode& operator=(const QKNode&) = delete;

    // ---- geometry ------------------------------------------------------------------
    virtual void setRotation(float degrees);
    float rotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    float skewX() const { return skewX_; }
    virtual void setSkewY(float degrees);
    float skewY() const { return skewY_; }
    virtual void setScaleX(float s);
    float scaleX() const { return scaleX_; }
    virtual void setScaleY(float s);
    float scaleY() const { return scaleY_; }
    virtual void setScale(float s);
    float scale() const { return scaleX_; }
    virtual void setFlipRelativeX(bool f);
    bool flipRelativeX() const { return flipRelativeX_; }
    virtual void setFlipRelativeY(bool f);
    bool flipRelativeY() const { return flipRelativeY_; }
    virtual void setPosition(Point p);
    Point position() const { return position_; }
    void setIsRelativeAnchorPoint(bool r);
    bool isRelativeAnchorPoint() const { return isRelativeAnchorPoint_; }
    virtual void setAnchorPoint(Point a);
    Point anchorPoint() const { return anchorPoint_; }
    Point anchorPointInPixels() const { return anchorPointInPixels_; }
    // Moves the anchor point and the position together so that the node stays where
    // it is on screen (rotation is taken into account; scale, skew and flips are not).
    virtual void changeAnchorPoint(Point a);
    virtual void setContentSize(Size s);
    virtual Size contentSize() const { return contentSize_; }
    virtual void setVertexZ(float z);
    float vertexZ() const { return vertexZ_; }
    // The box (0, 0, width, height) carried into the parent's space.
    Rect boundingBox();
    // The middle of the content in the parent's space, ignoring scale and rotation.
    Point centerPosition() const;
    void setCenterPosition(Point c);
    // Position (in half content-scale units), rotation, scales and skews as one record.
    void setQKNodeTransform(const qkNodeTransform& t);
    qkNodeTransform QKNodeTransform() const;

    // ---- run state and drawing flags ---------------------------------------------------
    bool isRunning() const { return isRunning_; }
    virtual void setVisible(bool v);
    bool visible() const { return visible_; }
    virtual void setShouldDraw(bool d);
    bool shouldDraw() const { return shouldDraw_; }
    bool isDrawing() const { return visible_ && shouldDraw_; }
    void setIsRenderInSubPixel(bool on);
    bool isRenderInSubPixel() const { return isRenderInSubPixel_; }
    // In window coordinates; off while its width or height is 0.
    void setScissorRect(const Rect& r) { scissorRect_ = r; }
    const Rect& scissorRect() const { return scissorRect_; }
    virtual void disappear() { setVisible(false); }
    void setUserData(void* d) { userData_ = d; }
    void* userData() const { return userData_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    int zOrder() const { return zOrder_; }
    QKNode* parent() const { return parent_; }
    virtual void setParent(QKNode* p) { parent_ = p; }
    const std::vector<Ptr<QKNode>>& children() const { return children_; }
    // The node's camera, made on first use.
    QKCamera* camera();
    QKGridBase* grid() const { return grid_; }
    void setGrid(QKGridBase* grid);  // held

    // ---- ambient colour -----------------------------------------------------------------
    void setAmbientColor(const qkColor4F& c);
    const qkColor4F& ambientColor() const { return ambientColor_; }
    const qkColor4F& totalAmbientColor() const { return totalAmbientColor_; }
    static qkColor4F totalAmbientColorFromNode(const QKNode* node);
    // Total = the parent's total × this node's colour; then every child's.
    virtual void updateTotalAmbientColor();

    // ---- scene graph -------------------------------------------------------------------
    // A node that has a parent moves (without cleanup, so it keeps its actions).
    virtual QKNode* addChildZTag(QKNode* child, int z, int tag);
    QKNode* addChildZ(QKNode* child, int z);
    QKNode* addChild(QKNode* child);
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParentWithCleanup() { removeFromParentAndCleanup(true); }
    virtual void removeChildCleanup(QKNode* child, bool cleanup);
    void removeChildByTagCleanup(int tag, bool cleanup);
    QKNode* getChildByTag(int tag) const;
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChildZ(QKNode* child, int z);
    // Stops the actions and unschedules the selectors of this node and its subtree.
    virtual void cleanup();
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();

    // ---- actions and scheduling ----------------------------------------------------------
    // Added paused while the node is not running; answers the action.
    QKAction* runAction(QKAction* action);
    // Runs the action, then removes the node from its parent with cleanup.
    QKAction* runActionAndAutoremove(QKFiniteTimeAction* action);

    // Binding: this node follows another node, or a physics body (the binding runs as
    // one of the node's actions until it is stopped).
    void bindToNode(QKNode* source);
    void bindToNodeRelativePosition(QKNode* source, Point relativePosition);
    void bindToNodeRelativePositionRelativeAngle(QKNode* source, Point relativePosition, float relativeAngle);
    void bindToNodeRelativePositionUpdateAngle(QKNode* source, Point relativePosition, bool updateAngle);
    void bindToBody(b2Body* body);
    void bindToBodyRelativePosition(b2Body* body, const b2Vec2& relativePosition);
    void bindToBodyRelativePositionRelativeAngle(b2Body* body, const b2Vec2& relativePosition, float relativeAngle);
    void bindToBodyRelativePositionUpdateAngle(b2Body* body, const b2Vec2& relativePosition, bool updateAngle);
    void stopAllActions();
    void stopAction(QKAction* action);
    void stopActionByTag(int tag);
    QKAction* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE sel) { scheduleInterval(sel, 0); }
    void scheduleInterval(SEL_SCHEDULE sel, float seconds);
    void unschedule(SEL_SCHEDULE sel);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    void update(float dt) override {}

    // ---- transforms and conversions -------------------------------------------------------
    virtual AffineTransform nodeToParentTransform();
    AffineTransform parentToNodeTransform();
    AffineTransform nodeToWorldTransform();
    AffineTransform worldToNodeTransform();
    Point convertToNodeSpace(Point world);
    Point convertToParentSpace(Point p);
    Point convertToWorldSpace(Point p);
    Point convertVectorToNodeSpace(Point v);
    Point convertVectorToParentSpace(Point v);
    Point convertVectorToWorldSpace(Point v);
    Point convertToNodeSpaceAR(Point world);
    Point convertToWorldSpaceAR(Point p);
    Point convertToParentSpaceAR(Point p);
    // Lower edges inside, upper edges outside; a node of zero size contains nothing.
    virtual bool containsWorldPoint(Point world);
    // Degrees, clockwise, of the node's x axis in world space.
    float nodeToWorldRotation();

    // ---- drawing -------------------------------------------------------------------------
    virtual void visit() { visitWithTransform(true); }
    void visitWithTransform(bool applyTransform);
    // Children of negative z, then draw(), then the other children.
    virtual void drawSelfWithChildren();
    virtual void draw() {}
    // Multiplies the current GL matrix by this node's transform.
    void transform();
    // The transforms of every ancestor, from the root down to the parent.
    void transformAncestors();

    std::string description() const override;

protected:
    // Sets the three transform caches dirty.
    void setDirty() { isTransformDirty_ = isInverseDirty_ = isTransformGLDirty_ = true; }
    void insertChild(QKNode* child, int z);
    // A translation component as the transform uses it: cut toward zero unless the
    // node renders in sub-pixels.
    float cut(float v) const { return isRenderInSubPixel_ ? v : std::trunc(v); }
    // The hooks of the camera and of grid effects, reached only while camera_ or grid_
    // is set. applyCamera moves the GL matrix to the camera's eye; beginGrid starts the
    // grid's capture and answers whether the grid is active; endGrid finishes it.
    virtual void applyCamera();
    virtual bool beginGrid();
    virtual void endGrid();

    float rotation_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    bool flipRelativeX_ = false, flipRelativeY_ = false;
    Point position_;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    bool shouldDraw_ = true;
    Point anchorPointInPixels_;
    Point anchorPoint_;
    bool isRelativeAnchorPoint_ = true;
    Size contentSize_;
    AffineTransform transform_;
    AffineTransform inverse_;
    float transformGL_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float vertexZ_ = 0;
    QKCamera* camera_ = nullptr;  // owned; made by camera()
    QKGridBase* grid_ = nullptr;  // held; set by grid effects
    int zOrder_ = 0;
    std::vector<Ptr<QKNode>> children_;
    QKNode* parent_ = nullptr;
    int tag_ = kQKNodeTagInvalid;
    void* userData_ = nullptr;
    Rect scissorRect_;
    bool isRenderInSubPixel_ = false;
    qkColor4F ambientColor_ = qkWhite4F;
    qkColor4F totalAmbientColor_ = qkWhite4F;
    bool isTransformDirty_ = true, isInverseDirty_ = true, isTransformGLDirty_ = true;
    bool isRunning_ = false;
};
