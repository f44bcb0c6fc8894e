// One node of a skeletal animation's tree: a sprite part or a bone without a picture,
// with its name (unique within the tree: the key under which its sprite and channels
// are found in play), the sprite frame it shows, its z-order among its siblings and its
// animated transform. A parent owns its children; a child's parent pointer is cleared
// when it leaves or the parent goes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/QKAnimatedTransform.h"

// The index answered for a node that is not found.
constexpr int32_t kQKAnimationNotFound = INT32_MAX;

class QKAnimationDataNode : public Object {
public:
    QKAnimationDataNode() = default;
    ~QKAnimationDataNode() override;
    QKAnimationDataNode(const QKAnimationDataNode&) = delete;
    QKAnimationDataNode& operator=(const QKAnimationDataNode&) = delete;

    // An empty sprite name means a node without a picture. The transform is copied.
    bool initWithSpriteNameNameChildrenTransform(const std::string& spriteName, const std::string& name,
                                                 const std::vector<Ptr<QKAnimationDataNode>>& children,
                                                 const QKAnimatedTransform* transform);
    bool initWithSpriteNameNameChildrenTimeStep(const std::string& spriteName, const std::string& name,
                                                const std::vector<Ptr<QKAnimationDataNode>>& children,
                                                float timeStep);
    bool initWithSpriteNameName(const std::string& spriteName, const std::string& name);  // time step 0.01
    bool initWithSpriteName(const std::string& spriteName);  // named after the sprite's last path component
    static Ptr<QKAnimationDataNode> dataNodeWithSpriteNameNameChildrenTransform(
        const std::string& spriteName, const std::string& name, const std::vector<Ptr<QKAnimationDataNode>>& children,
        const QKAnimatedTransform* transform);
    static Ptr<QKAnimationDataNode> dataNodeWithSpriteNameNameChildrenTimeStep(
        const std::string& spriteName, const std::string& name, const std::vector<Ptr<QKAnimationDataNode>>& children,
        float timeStep);
    static Ptr<QKAnimationDataNode> dataNodeWithSpriteNameName(const std::string& spriteName, const std::string& name);
    static Ptr<QKAnimationDataNode> dataNodeWithSpriteName(const std::string& spriteName);

    // "name", "spriteName", "transform", "children", "zOrder", "isStatic", "minKRot", "maxKRot".
    bool initWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKAnimationDataNode> dataNodeWithPlistrepresentation(const Dictionary* plist);
    Ptr<Dictionary> plistRepresentation() const;
    Ptr<QKAnimationDataNode> copy() const;

    // ---- tree ------------------------------------------------------------------------------
    size_t childrenCount() const { return children_.size(); }
    QKAnimationDataNode* childAtIndex(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    int32_t indexOfChild(const QKAnimationDataNode* child) const;
    void addChild(QKAnimationDataNode* child) { insertChildAtIndex(child, children_.size()); }
    // A child named like a node of this tree is renamed "name (1)", "name (2)", … A node
    // cannot become a child of itself or of its own subtree (refused with a log line).
    void insertChildAtIndex(QKAnimationDataNode* child, size_t index);
    void removeChild(QKAnimationDataNode* child);
    void removeChildAtIndex(size_t index);
    QKAnimationDataNode* parent() const { return parent_; }
    QKAnimationDataNode* root();
    int32_t index() const;
    // This node or the first of its subtree (node before children) with the name; null when none.
    QKAnimationDataNode* descendantWithName(std::string_view name);
    bool isGrandParentOfItem(const QKAnimationDataNode* node);
    void enumerateChildrenUsingBlock(const std::function<void(QKAnimationDataNode*, size_t, bool&)>& block) const;
    // Every descendant, node before children; stop skips the node's subtree and its
    // remaining siblings, and the walk goes on after their parent.
    void enumerateDescendantsUsingBlock(const std::function<void(QKAnimationDataNode*, bool&)>& block) const;
    // This node, then each parent up to the root, until stop.
    void enumerateParentsUsingBlock(const std::function<void(QKAnimationDataNode*, bool&)>& block);
    // This node when static; none when neither static nor a parent; else the children's.
    std::vector<QKAnimationDataNode*> staticLeaves();
    const std::vector<Ptr<QKAnimationDataNode>>& children() const { return children_; }

    float timeStep() const { return transform_ ? transform_->timeStep() : 0; }
    // On this node's transform and every descendant's (not on their channels).
    void setTimeStep(float t);
    void modifyTransformTimeWithFactor(float factor);
    void setTransformValueForTimeForKey(float value, float t, const std::string& key);

    std::string description() const override;

    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& spriteName() const { return spriteName_; }  // empty: no picture
    void setSpriteName(const std::string& s) { spriteName_ = s; }
    QKAnimatedTransform* transform() const { return transform_.get(); }
    void setTransform(const QKAnimatedTransform* t);  // stores a copy
    int zOrder() const { return zOrder_; }
    void setZOrder(int z) { zOrder_ = z; }
    float minKinematicRotation() const { return minKRot_; }
    void setMinKinematicRotation(float r) { minKRot_ = r; }
    float maxKinematicRotation() const { return maxKRot_; }
    void setMaxKinematicRotation(float r) { maxKRot_ = r; }
    bool isStatic() const { return isStatic_; }
    void setIsStatic(bool s) { isStatic_ = s; }

private:
    bool readPlist(const Dictionary* plist, int depth);
    void appendNames(std::vector<const std::string*>& names) const;

    std::string name_;
    std::string spriteName_;
    Ptr<QKAnimatedTransform> transform_ = make<QKAnimatedTransform>();
    std::vector<Ptr<QKAnimationDataNode>> children_;
    QKAnimationDataNode* parent_ = nullptr;
    int zOrder_ = 0;
    float minKRot_ = 1.0f, maxKRot_ = -1.0f;
    bool isStatic_ = false;
};
