/*
 * Flattens a file's node tree into a map from node name to transform, and gathers the channels
 * with linear sources into one extra transform. Poses are then looked up by name alone, without
 * the tree.
 */
#include "engine/QKAnimationData.h"

bool QKAnimationData::initWithAEAnimationData(QKAnimationFile* file) {
    nodesAnimatedTransforms_.clear();
    nodesAnimatedMasks_.clear();
    // This must be null before the walk, since addNodeTransforms creates it only when null and
    // would otherwise add to the previous file's root motion.
    linearTransform_ = nullptr;
    weight_ = currentTime_ = 0;
    if (!file) return true;
    addNodeTransforms(file->rootNode());
    callbacks_ = file->callbacks();
    duration_ = file->duration();
    return true;
}

void QKAnimationData::addNodeTransforms(const QKAnimationDataNode* node) {
    if (!node) return;
    for (const auto& child : node->children()) {
        QKAnimatedTransform* t = child->transform();
        // Names are the keys, so of two nodes with one name the later in the walk wins.
        nodesAnimatedTransforms_[child->name()] = t;
        nodesAnimatedMasks_[child->name()] = 1.0f;
        if (!t->linearSources().empty()) {
            // The first node found with linear sources sets the time step.
            if (!linearTransform_) linearTransform_ = QKAnimatedTransform::transformWithTimeStep(t->timeStep());
            for (const auto& [key, channel] : t->linearSources())
                linearTransform_->setTransformValueForKey(channel.get(), key);
        }
        addNodeTransforms(child.get());
    }
}

QKAnimatedTransform* QKAnimationData::transformForName(std::string_view name) const {
    auto it = nodesAnimatedTransforms_.find(name);
    return it == nodesAnimatedTransforms_.end() ? nullptr : it->second.get();
}

qkNodeTransform QKAnimationData::transformForSpriteKey(std::string_view name, float t) const {
    const QKAnimatedTransform* tr = transformForName(name);
    return tr ? tr->transformAtTime(t) : kQKZeroNodeTransform;
}
