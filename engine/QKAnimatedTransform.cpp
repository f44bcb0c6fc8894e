/*
 * Holds the pose curves of one node as a map from key to channel and evaluates them at a phase.
 * Storing goes through setTransformValueForKeyEnsureTimeStep, which keeps three views in step: the
 * owning map, the list of linear sources, and slots_, an array of raw pointers in pose order. The
 * two pose readers walk slots_ alone, so evaluation does no string lookup. Loading, copying and
 * editing rebuild or replace channels through that same method.
 */
#include "engine/QKAnimatedTransform.h"

#include "platform/Log.h"

// The position in this list is the channel index shared by kQKAnimationChannelFields, kDefaults
// and slots_, so a change of order here must be made in all of them.
const std::array<const char*, kQKAnimationChannelCount> kQKAnimationChannelKeys = {"posX", "posY", "rot", "scX",
                                                                                   "scY",  "skX",  "skY"};
// Pointers to members let the pose readers fill the record in a loop: index 2 pairs "rot" with
// rotation.
const std::array<float qkNodeTransform::*, kQKAnimationChannelCount> kQKAnimationChannelFields = {
    &qkNodeTransform::x,      &qkNodeTransform::y,     &qkNodeTransform::rotation, &qkNodeTransform::scaleX,
    &qkNodeTransform::scaleY, &qkNodeTransform::skewX, &qkNodeTransform::skewY};

// Compares text, not pointers, and needs an exact match: "rot" gives 2, "rotation" gives −1.
int qkAnimationChannelIndex(std::string_view key) {
    for (int i = 0; i < kQKAnimationChannelCount; ++i)
        if (key == kQKAnimationChannelKeys[static_cast<size_t>(i)]) return i;
    return -1;
}

namespace {
// Scales start at 1 and the rest at 0, so a fresh transform leaves its node undistorted.
constexpr float kDefaults[kQKAnimationChannelCount] = {0, 0, 0, 1, 1, 0, 0};
}

bool QKAnimatedTransform::initWithTimeStep(float timeStep) {
    timeStep_ = timeStep;
    for (int i = 0; i < kQKAnimationChannelCount; ++i) {
        auto v = QKAnimatedTransformValue::transformValueWithDefaultValueAndTimeStep(kDefaults[i], timeStep);
        // The values were just made with this time step, so there is nothing to resample and
        // ensure is false.
        setTransformValueForKeyEnsureTimeStep(v.get(), kQKAnimationChannelKeys[static_cast<size_t>(i)], false);
    }
    return true;
}

Ptr<QKAnimatedTransform> QKAnimatedTransform::transformWithTimeStep(float timeStep) {
    auto t = make<QKAnimatedTransform>();
    t->initWithTimeStep(timeStep);
    return t;
}

bool QKAnimatedTransform::initWithPlistRepresentation(const Dictionary* plist) {
    // The map and slots_ are emptied together, because slots_ points at channels that the map
    // owns. After a null plist the transform has no channels, time step 0 and anchor (0, 0).
    transformValues_.clear();
    linearSources_.clear();
    slots_.fill(nullptr);
    timeStep_ = 0;
    anchorPoint_ = Point(0, 0);
    if (!plist) return true;  // an empty transform
    timeStep_ = qkAnimationFloatValueForKey(plist, "timeStep", 0);
    if (const Dictionary* a = plist->dictionaryForKey("anchorPoint")) {
        anchorPoint_ = Point(qkAnimationFloatValueForKey(a, "x", 0), qkAnimationFloatValueForKey(a, "y", 0));
    }
    if (const Dictionary* values = plist->dictionaryForKey("transformValues")) {
        for (const auto& [key, v] : *values) {
            // One unreadable channel is logged and skipped while the others still load. A channel
            // keeps the time step it was saved with, even where it differs from the transform's,
            // so its saved curve is not resampled here.
            auto channel = QKAnimatedTransformValue::transformValueWithPlistRepresentation(v.dictionary());
            if (channel)
                setTransformValueForKeyEnsureTimeStep(channel.get(), key, false);
            else
                QKLog("animation transform: channel \"%s\" is left out", key.c_str());
        }
    }
    return true;
}

Ptr<QKAnimatedTransform> QKAnimatedTransform::transformWithPlistRepresentation(const Dictionary* plist) {
    auto t = make<QKAnimatedTransform>();
    t->initWithPlistRepresentation(plist);
    return t;
}

Ptr<Dictionary> QKAnimatedTransform::plistRepresentation() const {
    auto values = Dictionary::create();
    // Walks the map rather than slots_, so channels under keys outside the seven are written too.
    for (const auto& [key, v] : transformValues_) values->setObjectForKey(Value(v->plistRepresentation()), key);
    auto d = Dictionary::create();
    d->setObjectForKey(Value(values), "transformValues");
    d->setObjectForKey(Value(timeStep_), "timeStep");
    d->setObjectForKey(Value(Dictionary::dictionaryFromCGPoint(anchorPoint_)), "anchorPoint");
    return d;
}

qkNodeTransform QKAnimatedTransform::transformAtTime(float t) const {
    // Starting from the zero pose means a missing channel contributes 0, scales included: without
    // "scX" the pose has scaleX 0, not 1.
    qkNodeTransform r = kQKZeroNodeTransform;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) r.*kQKAnimationChannelFields[i] = slots_[i]->valueAtTime(t);
    return r;
}

// Gives the ramps that transformAtTime leaves out. A channel that does not exclude its ramp reads
// 0 here, so adding the two poses counts no motion twice.
qkNodeTransform QKAnimatedTransform::linearTransformAtTime(float t) const {
    qkNodeTransform r = kQKZeroNodeTransform;
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i]) r.*kQKAnimationChannelFields[i] = slots_[i]->linearValueAtTime(t);
    return r;
}

QKAnimatedTransformValue* QKAnimatedTransform::transformValueForKey(std::string_view key) const {
    auto it = transformValues_.find(key);
    return it == transformValues_.end() ? nullptr : it->second.get();
}

void QKAnimatedTransform::enumerateTransformValuesUsingBlock(
    const std::function<void(const std::string&, QKAnimatedTransformValue*, bool&)>& block) const {
    bool stop = false;
    // The copied map shares the channels but keeps its own references, so the block still gets a
    // live pointer after it replaces an entry.
    const Channels held = transformValues_;  // the block may store channels
    for (const auto& [key, v] : held) {
        block(key, v.get(), stop);
        if (stop) break;
    }
}

void QKAnimatedTransform::setTransformValueForKeyEnsureTimeStep(QKAnimatedTransformValue* value,
                                                               const std::string& key, bool ensure) {
    if (!value) return;
    // Holds the value during the store, since the entry being replaced may be the same object.
    Ptr<QKAnimatedTransformValue> v(value);
    if (ensure && value->timeStep() != timeStep_) {
        // A mutable value is resampled in place, so the caller's own object changes; an immutable
        // one is copied first and left as it was.
        Ptr<QKMutableAnimatedTransformValue> m = value->isMutable()
                                                     ? Ptr<QKMutableAnimatedTransformValue>(
                                                           static_cast<QKMutableAnimatedTransformValue*>(value))
                                                     : value->mutableCopy();
        m->setTimeStep(timeStep_);
        v = m;
    }
    transformValues_[key] = v;
    // The flag is read at this moment. Changing it later on a stored mutable channel does not
    // update linearSources_ until the channel is stored again.
    if (v->excludeLinearComponent())
        linearSources_[key] = v;
    else
        linearSources_.erase(key);
    // The raw pointer stays valid because the map entry above owns the same object. A key outside
    // the seven is kept in the map but never reaches a pose.
    if (int i = qkAnimationChannelIndex(key); i >= 0) slots_[static_cast<size_t>(i)] = v.get();
}

// The first edit swaps an immutable channel for a mutable copy; later edits change that copy in
// place. The frame is added before the channel is brought to the transform's time step, so the
// nearness test in addFrameAtTimeWithValue uses the channel's own step.
void QKAnimatedTransform::setTransformValueForTimeForKey(float value, float t, const std::string& key) {
    QKAnimatedTransformValue* old = transformValueForKey(key);
    if (!old) return;
    Ptr<QKMutableAnimatedTransformValue> m =
        old->isMutable() ? Ptr<QKMutableAnimatedTransformValue>(static_cast<QKMutableAnimatedTransformValue*>(old))
                         : old->mutableCopy();
    m->addFrameAtTimeWithValue(t, value);
    setTransformValueForKey(m.get(), key);
}

void QKAnimatedTransform::modifyTransformTimeWithFactor(float factor) {
    const Channels held = transformValues_;
    for (const auto& [key, v] : held) {
        // Each channel is copied before its times are scaled, so holders of the old one see no
        // change. Passing false keeps each channel's own time step.
        auto m = v->mutableCopy();
        m->modifyTimeWithFactor(factor);
        setTransformValueForKeyEnsureTimeStep(m.get(), key, false);
    }
}

Ptr<QKAnimatedTransform> QKAnimatedTransform::copy() const {
    // The round trip gives the copy its own channel objects, so editing a mutable channel in one
    // transform leaves the other alone.
    auto plist = plistRepresentation();
    return transformWithPlistRepresentation(plist.get());
}
