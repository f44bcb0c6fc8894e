// The node that shows skeletal animations. Made from one or more animation files, it
// turns the first file's node tree into a tree of sprites inside one sprite batch (so a
// whole creature is one draw call), keeps one QKAnimationData per file under the file's
// name, and before every drawing poses each sprite from the animations' weights and
// phases through its blending layers: the topmost layer whose mask covers the sprite's
// node with a positive total weight decides, as the weighted mean of its animations'
// poses. Time does not advance by itself: the animation actions (QKCustomAnimate and
// kin) or direct calls set each animation's phase and weight. When an animation's phase
// advances with root motion, the node moves by the animation's linear channels; timed
// callbacks go to the delegate as messages.
//
//   Ptr<QKAnimatedNode> walker = QKAnimatedNode::nodeWithAnimationFileName("Walker_walk");
//   walker->setDelegate(this);
//   walker->runAction(QKCustomAnimateForever::actionWithAction(
//       QKCustomAnimate::actionWithDurationAnimationName(1.2f, "Walker_walk").get()).get());
//
// All sprite frames of the first file must lie on one texture and be in the sprite-frame
// cache before the node is made; a frame that is missing or on another texture becomes a
// bone without a picture (logged).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/QKAnimationBlendingLayer.h"
#include "engine/QKAnimationData.h"
#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"

class QKAnimatedNode;

class QKAnimatedNodeDelegate {
public:
    virtual ~QKAnimatedNodeDelegate() = default;
    virtual void animatedNodeDidSendMessage(QKAnimatedNode* node, const std::string& message) = 0;
};

class QKAnimatedNode : public QKNode {
public:
    static Ptr<QKAnimatedNode> nodeWithAnimationFileName(const std::string& name);
    static Ptr<QKAnimatedNode> nodeWithAnimationFileNames(const std::vector<std::string>& names);

    QKAnimatedNode() = default;
    // Each file from the shared cache, added under its name.
    bool initWithAnimationFileNames(const std::vector<std::string>& names);
    bool initWithAnimationFileName(const std::string& name) { return initWithAnimationFileNames({name}); }
    bool initWithAnimationKey(QKAnimationFile* file, const std::string& key);

    // The animation of the file under the name (weight 0, phase 0), in layer 0; the
    // first one also makes the sprites from its tree.
    void addAnimationForKey(QKAnimationFile* file, const std::string& key);
    // A new topmost layer: mask of node name → number, the animations it mixes.
    void addBlendingLayerWithMaskAnimationNames(Dictionary* mask, const std::vector<std::string>& names);

    // By animation name; unknown names are ignored and read 0 (or null).
    void setWeightByAnimationName(float weight, std::string_view name);
    float weightByAnimationName(std::string_view name) const;
    // Sets the phase; with updateLinear the node moves by the root motion between the
    // old and the new phase. The same phase again changes nothing.
    void setTimeByAnimationNameUpdateLinearTransform(float t, std::string_view name, bool updateLinear);
    float timeByAnimationName(std::string_view name) const;
    Array* callbacksByAnimationName(std::string_view name) const;
    QKAnimationData* animationByName(std::string_view name) const;

    // The sprite of a node of the first file ("root" included), or null.
    QKSprite* childByName(std::string_view name) const;
    void sendMessageWithName(const std::string& message);

    // Poses every sprite but the root's by the blending rule.
    void updateValues();
    void updateStartTransform();
    void visit() override;

    bool convertLinearTransform() const { return convertLinearTransform_; }
    void setConvertLinearTransform(bool c) { convertLinearTransform_ = c; }
    QKAnimatedNodeDelegate* delegate() const;
    // Not held. A delegate that is a counted object is dropped when it goes; any other
    // delegate clears itself before it goes.
    void setDelegate(QKAnimatedNodeDelegate* d);

    QKSpriteBatchNode* batchNode() const { return batchNode_.get(); }
    const std::vector<Ptr<QKAnimationBlendingLayer>>& blendingLayers() const { return blendingLayers_; }
    const std::map<std::string, Ptr<QKSprite>, std::less<>>& animatedChildren() const { return animatedChildren_; }
    const std::map<std::string, Ptr<QKAnimationData>, std::less<>>& allAnimations() const { return allAnimations_; }

    void createSpritesWithRootNode(const QKAnimationDataNode* root);
    void addChildFromDataNodeToParent(const QKAnimationDataNode* node, QKNode* parent);

private:
    // One entry per sprite to pose, with its node name.
    struct Posed {
        const std::string* name;
        QKSprite* sprite;
    };

    std::map<std::string, Ptr<QKAnimationData>, std::less<>> allAnimations_;
    std::map<std::string, Ptr<QKSprite>, std::less<>> animatedChildren_;
    std::vector<Posed> posed_;
    std::vector<Ptr<QKAnimationBlendingLayer>> blendingLayers_;
    std::vector<std::vector<const QKAnimationData*>> layerAnimations_;  // updateValues' lookups
    Ptr<QKSpriteBatchNode> batchNode_;
    bool convertLinearTransform_ = false;
    QKAnimatedNodeDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
    bool delegateIsObject_ = false;
    std::string rootName_;
};
