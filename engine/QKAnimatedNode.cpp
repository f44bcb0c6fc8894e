/*
 * Builds a tree of sprites from an animation file and poses it from weighted animations before
 * each drawing. The first file added makes the sprites and the bottom layer; later ones add just
 * their data and their name in that layer. Callers then set weights and phases by animation name,
 * and visit() turns these into sprite poses through posed_, the flat list made together with the
 * tree. Setting a phase can also move the whole node, and messages go to a delegate that is not
 * held.
 */
#include "engine/QKAnimatedNode.h"

#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"

namespace {
// The first frame of the tree below the node (depth first) that the frame cache holds.
QKSpriteFrame* firstLoadedFrame(const QKAnimationDataNode* node) {
    // The node passed in is not tested itself, just what lies below it. Null means that no frame
    // down there is loaded.
    for (const auto& c : node->children()) {
        if (!c->spriteName().empty()) {
            if (QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                    lastPathComponent(c->spriteName())))
                return f;
        }
        if (QKSpriteFrame* f = firstLoadedFrame(c.get())) return f;
    }
    return nullptr;
}
}  // namespace

Ptr<QKAnimatedNode> QKAnimatedNode::nodeWithAnimationFileName(const std::string& name) {
    return nodeWithAnimationFileNames({name});
}

Ptr<QKAnimatedNode> QKAnimatedNode::nodeWithAnimationFileNames(const std::vector<std::string>& names) {
    auto n = make<QKAnimatedNode>();
    n->initWithAnimationFileNames(names);
    return n;
}

bool QKAnimatedNode::initWithAnimationFileNames(const std::vector<std::string>& names) {
    // A null file is logged and skipped by addAnimationForKey(), so the result is true even when
    // nothing was added.
    for (const auto& name : names) addAnimationForKey(QKAnimationFile::fileWithFileName(name), name);
    return true;
}

bool QKAnimatedNode::initWithAnimationKey(QKAnimationFile* file, const std::string& key) {
    addAnimationForKey(file, key);
    return true;
}

void QKAnimatedNode::addAnimationForKey(QKAnimationFile* file, const std::string& key) {
    if (!file) {
        QKLog("animated node: no animation file for \"%s\"", key.c_str());
        return;
    }
    auto data = make<QKAnimationData>();
    data->initWithAEAnimationData(file);
    // Stored before the sprites are made, because updateStartTransform() takes the first pose from
    // allAnimations_.
    allAnimations_[key] = data;
    // Both being empty marks the first file. If that file yields no sprites, its layer still
    // exists, so a later file does not try again.
    if (animatedChildren_.empty() && blendingLayers_.empty()) createSpritesWithRootNode(file->rootNode());
    // A file without a root node has made no layer, and front() below needs one.
    if (blendingLayers_.empty()) addBlendingLayerWithMaskAnimationNames(Dictionary::create().get(), {});
    blendingLayers_.front()->addAnimationName(key);
}

void QKAnimatedNode::addBlendingLayerWithMaskAnimationNames(Dictionary* mask, const std::vector<std::string>& names) {
    blendingLayers_.push_back(QKAnimationBlendingLayer::layerWithMaskAndAnimationNames(mask, names));
}

// ---- making the sprites -----------------------------------------------------------------------

void QKAnimatedNode::createSpritesWithRootNode(const QKAnimationDataNode* root) {
    if (!root) return;
    rootName_ = root->name();
    QKSpriteFrame* frame = firstLoadedFrame(root);
    // The whole batch draws from one texture, and the first loaded frame decides which.
    QKTexture2D* texture = frame ? QKTextureCache::sharedTextureCache()->addImage(frame->textureKey()) : nullptr;
    if (!texture) {
        QKLog("animated node: no sprite frame of animation tree \"%s\" is loaded; nothing is drawn",
              root->name().c_str());
    } else {
        batchNode_ = QKSpriteBatchNode::batchNodeWithTexture(texture);
        addChild(batchNode_.get());
        addChildFromDataNodeToParent(root, batchNode_.get());
    }
    // The mask gives 1 to each node that has a sprite. The layer starts without animations;
    // addAnimationForKey() enters the names.
    auto mask = Dictionary::create();
    for (const auto& [name, sprite] : animatedChildren_) mask->setObjectForKey(Value(1.0f), name);
    addBlendingLayerWithMaskAnimationNames(mask.get(), {});
    // The entries point at the map's own keys, which std::map leaves in place when others are
    // added. Whoever erases from animatedChildren_ must rebuild this list too.
    posed_.clear();
    for (const auto& [name, sprite] : animatedChildren_)
        if (name != "root" && name != rootName_) posed_.push_back({&name, sprite.get()});
    updateStartTransform();
}

void QKAnimatedNode::addChildFromDataNodeToParent(const QKAnimationDataNode* node, QKNode* parent) {
    if (!node || !parent || !batchNode_) return;
    QKTexture2D* texture = batchNode_->texture();
    Ptr<QKSprite> sprite;
    if (!node->spriteName().empty()) {
        const std::string frameName = lastPathComponent(node->spriteName());
        QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
        if (frame && frame->texture() == texture)
            sprite = QKSprite::spriteWithSpriteFrame(frame);
        else if (frame)
            QKLog("animated node: frame %s is not on the texture of the animation's other frames; it is not drawn",
                  frameName.c_str());
    }
    // A node without a picture is a bone: an empty sprite that carries its children.
    if (!sprite) sprite = QKSprite::spriteWithTextureRect(texture, Rect());
    if (!sprite) return;
    sprite->setAnchorPoint(node->transform()->anchorPoint());
    // Of two nodes with the same name the later one takes the entry, so it alone is posed and
    // found by name.
    animatedChildren_[node->name()] = sprite;
    parent->addChildZ(sprite.get(), node->zOrder());
    for (const auto& c : node->children()) addChildFromDataNodeToParent(c.get(), sprite.get());
}

void QKAnimatedNode::updateStartTransform() {
    if (allAnimations_.empty()) return;
    // The map is sorted by name, so this is the lowest name and not the one added first. With
    // "walk" added before "idle", a later call poses from "idle".
    const QKAnimationData* first = allAnimations_.begin()->second.get();
    for (const Posed& p : posed_) p.sprite->setQKNodeTransform(first->transformForSpriteKey(*p.name, 0));
}

// ---- posing -------------------------------------------------------------------------------------

void QKAnimatedNode::updateValues() {
    // Each layer's animations are looked up once per pass, not once per sprite.
    layerAnimations_.resize(blendingLayers_.size());
    for (size_t i = 0; i < blendingLayers_.size(); ++i) {
        // The inner lists are members that are cleared and refilled, so their storage serves again
        // in the next pass. Names without an animation are left out.
        layerAnimations_[i].clear();
        for (const auto& name : blendingLayers_[i]->animationNames())
            if (const QKAnimationData* a = animationByName(name)) layerAnimations_[i].push_back(a);
    }
    for (const Posed& p : posed_) {
        // Runs from the topmost layer down; testing before the decrement ends the loop at 0
        // without wrapping the unsigned index.
        for (size_t i = blendingLayers_.size(); i-- > 0;) {
            const float m = blendingLayers_[i]->maskValueForName(*p.name);
            if (m <= 0) continue;
            float total = 0;
            for (const QKAnimationData* a : layerAnimations_[i]) total += a->weight() * m;
            // Written this way round so that NaN is turned away as well. A layer without weight
            // for this sprite hands it to the layer below, and the division by total is not
            // reached with 0.
            if (!(total > 0)) continue;
            qkNodeTransform pose = kQKZeroNodeTransform;
            for (const QKAnimationData* a : layerAnimations_[i]) {
                if (!(a->weight() > 0)) continue;
                qkNodeTransform t = a->transformForSpriteKey(*p.name, a->time());
                qkAnimTransformScale(t, a->weight() / total);
                pose = qkAnimTransformAdd(pose, t);
            }
            p.sprite->setQKNodeTransform(pose);
            // The first layer to get this far decides, and lower ones are not mixed in. If none
            // does, the sprite keeps the pose it had.
            break;
        }
    }
}

void QKAnimatedNode::visit() {
    // Posing comes first, so that this drawing already shows the weights and phases set since the
    // last one.
    updateValues();
    QKNode::visit();
}

// ---- by name ------------------------------------------------------------------------------------

QKAnimationData* QKAnimatedNode::animationByName(std::string_view name) const {
    auto it = allAnimations_.find(name);
    return it == allAnimations_.end() ? nullptr : it->second.get();
}

void QKAnimatedNode::setWeightByAnimationName(float weight, std::string_view name) {
    if (QKAnimationData* a = animationByName(name)) a->setWeight(weight);
}

float QKAnimatedNode::weightByAnimationName(std::string_view name) const {
    const QKAnimationData* a = animationByName(name);
    return a ? a->weight() : 0;
}

float QKAnimatedNode::timeByAnimationName(std::string_view name) const {
    const QKAnimationData* a = animationByName(name);
    return a ? a->time() : 0;
}

Array* QKAnimatedNode::callbacksByAnimationName(std::string_view name) const {
    const QKAnimationData* a = animationByName(name);
    return a ? a->callbacks() : nullptr;
}

void QKAnimatedNode::setTimeByAnimationNameUpdateLinearTransform(float t, std::string_view name, bool updateLinear) {
    QKAnimationData* a = animationByName(name);
    if (!a || a->time() == t) return;
    if (updateLinear && a->linearTransform()) {
        // New phase minus old: a channel at x = 10 for the old phase and 25 for the new one moves
        // the node by 15, and going back in phase moves it back.
        qkNodeTransform delta = qkAnimTransformSubtract(a->linearTransform()->linearTransformAtTime(t),
                                                        a->linearTransform()->linearTransformAtTime(a->time()));
        if (convertLinearTransform_) {
            // The delta is turned from the node's own space into its parent's, the space in which
            // the node's position is kept.
            const Point moved = convertVectorToParentSpace(Point(delta.x, delta.y));
            delta.x = moved.x;
            delta.y = moved.y;
            // Mirroring on one axis reverses the sense of rotation, mirroring on both does not.
            // With scaleX -1 and scaleY 1 a turn of 10 becomes -10; a relative flip on one axis as
            // well makes it 10 again.
            if ((scaleX() < 0) != (scaleY() < 0)) delta.rotation = -delta.rotation;
            if (flipRelativeX() != flipRelativeY()) delta.rotation = -delta.rotation;
        }
        setQKNodeTransform(qkAnimTransformAdd(QKNodeTransform(), delta));
    }
    // The phase is set last because the delta above still reads the old one through time().
    a->setTime(t);
}

QKSprite* QKAnimatedNode::childByName(std::string_view name) const {
    auto it = animatedChildren_.find(name);
    return it == animatedChildren_.end() ? nullptr : it->second.get();
}

// ---- messages ------------------------------------------------------------------------------------

QKAnimatedNodeDelegate* QKAnimatedNode::delegate() const {
    // For a counted object the weak reference tells whether it still exists; once it is gone, the
    // raw pointer is no longer handed out.
    if (delegateIsObject_ && !delegateObject_) return nullptr;
    return delegate_;
}

void QKAnimatedNode::setDelegate(QKAnimatedNodeDelegate* d) {
    delegate_ = d;
    auto* o = dynamic_cast<Object*>(d);
    delegateObject_ = o;
    // Tells a weak reference that was empty from the start, because the delegate is no Object,
    // from one whose object has gone. Setting null leaves this false, and delegate() then returns
    // null.
    delegateIsObject_ = o != nullptr;
}

void QKAnimatedNode::sendMessageWithName(const std::string& message) {
    if (QKAnimatedNodeDelegate* d = delegate()) d->animatedNodeDidSendMessage(this, message);
}
