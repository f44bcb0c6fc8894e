// One animation as an animated node plays it: the transforms of one file's nodes by
// node name (shared with the file), its callbacks (shared, ascending time), the root
// motion gathered from the channels that exclude their ramp, and the two numbers that
// change in play, the current phase and the weight (both start at 0, so a new
// animation shows nothing until its weight is raised).
#pragma once

#include <map>
#include <string>

#include "engine/QKAnimationFile.h"

class QKAnimationData : public Object {
public:
    QKAnimationData() = default;
    bool initWithAEAnimationData(QKAnimationFile* file);
    // Enters the transforms of the node's descendants (the node itself is not entered).
    void addNodeTransforms(const QKAnimationDataNode* node);

    // The named node's pose at the phase; all zeros for a name the animation lacks.
    qkNodeTransform transformForSpriteKey(std::string_view name, float t) const;
    QKAnimatedTransform* transformForName(std::string_view name) const;

    QKAnimatedTransform* linearTransform() const { return linearTransform_.get(); }
    Array* callbacks() const { return callbacks_.get(); }
    float duration() const { return duration_; }
    float weight() const { return weight_; }
    void setWeight(float w) { weight_ = w; }
    float time() const { return currentTime_; }
    void setTime(float t) { currentTime_ = t; }
    const std::map<std::string, Ptr<QKAnimatedTransform>, std::less<>>& nodesAnimatedTransforms() const {
        return nodesAnimatedTransforms_;
    }

private:
    std::map<std::string, Ptr<QKAnimatedTransform>, std::less<>> nodesAnimatedTransforms_;
    std::map<std::string, float, std::less<>> nodesAnimatedMasks_;
    Ptr<Array> callbacks_ = Array::create();
    float duration_ = 0;
    Ptr<QKAnimatedTransform> linearTransform_;
    float currentTime_ = 0;
    float weight_ = 0;
};
