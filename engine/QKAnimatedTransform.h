// The animated channels of one node of a skeletal animation: seven channels in pose
// order ("posX", "posY", "rot", "scX", "scY", "skX", "skY"), the anchor point of the
// node's sprite and the node's time step. transformAtTime gives the node's pose at a
// phase; the channels that exclude their straight ramp are also listed as the linear
// sources, from which an animation gathers its root motion.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/QKAnimatedTransformValue.h"
#include "engine/QKNode.h"

// The start of every weighted sum of poses: all seven numbers 0, scales included.
constexpr qkNodeTransform kQKZeroNodeTransform{0, 0, 0, 0, 0, 0, 0};

constexpr int kQKAnimationChannelCount = 7;
// The channel keys in pose order, and each key's place in the pose record.
extern const std::array<const char*, kQKAnimationChannelCount> kQKAnimationChannelKeys;
extern const std::array<float qkNodeTransform::*, kQKAnimationChannelCount> kQKAnimationChannelFields;
// The index of a channel key, −1 for another key.
int qkAnimationChannelIndex(std::string_view key);

class QKAnimatedTransform : public Object {
public:
    using Channels = std::map<std::string, Ptr<QKAnimatedTransformValue>, std::less<>>;

    // No channels, anchor (0.5, 0.5).
    QKAnimatedTransform() = default;
    // The seven channels with their defaults (0, 0, 0, 1, 1, 0, 0) at this time step.
    bool initWithTimeStep(float timeStep);
    static Ptr<QKAnimatedTransform> transformWithTimeStep(float timeStep);

    // "timeStep", "anchorPoint" ((0, 0) when absent) and "transformValues".
    bool initWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKAnimatedTransform> transformWithPlistRepresentation(const Dictionary* plist);
    Ptr<Dictionary> plistRepresentation() const;

    // A channel without a channel reads 0.
    qkNodeTransform transformAtTime(float t) const;
    qkNodeTransform linearTransformAtTime(float t) const;

    QKAnimatedTransformValue* transformValueForKey(std::string_view key) const;
    void enumerateTransformValuesUsingBlock(
        const std::function<void(const std::string& key, QKAnimatedTransformValue* value, bool& stop)>& block) const;
    void setTransformValueForKey(QKAnimatedTransformValue* value, const std::string& key) {
        setTransformValueForKeyEnsureTimeStep(value, key, true);
    }
    // With ensure, a channel of another time step is stored as a copy resampled at this one.
    void setTransformValueForKeyEnsureTimeStep(QKAnimatedTransformValue* value, const std::string& key, bool ensure);
    // Adds or moves a key frame of the channel under the key; nothing without one.
    void setTransformValueForTimeForKey(float value, float t, const std::string& key);
    void modifyTransformTimeWithFactor(float factor);

    float timeStep() const { return timeStep_; }
    void setTimeStep(float t) { timeStep_ = t; }  // the channels keep their own
    Point anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Point p) { anchorPoint_ = p; }
    const Channels& transformValues() const { return transformValues_; }
    // The channels that exclude their ramp, by key; empty when there are none.
    const Channels& linearSources() const { return linearSources_; }

    Ptr<QKAnimatedTransform> copy() const;

private:
    Channels transformValues_;
    Channels linearSources_;
    std::array<QKAnimatedTransformValue*, kQKAnimationChannelCount> slots_{};
    float timeStep_ = 0;
    Point anchorPoint_{0.5f, 0.5f};
};
