/*
 * Turns a list of key frames into a uniformly sampled curve and reads values from that curve.
 * Frames from a property list stay raw until first needed, then parseFrames converts them and puts
 * them in time order. updateFunction samples the bezier segments between frames and, for a channel
 * that excludes its linear part, subtracts the straight ramp and keeps it as four numbers. Edits
 * of the frames follow one order: parse, change frames_, then rebuild the curve. A curve may also
 * be loaded or set directly, in which case it stands apart from the frames until the next rebuild.
 */
#include "engine/QKAnimatedTransformValue.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

// Gives a step that can be divided by and that bounds the sample count. Zero, negative, NaN and
// infinite steps become the default, and too fine a step becomes the minimum. The channel's own
// timeStep_ is not altered, so it is saved as it was given.
float qkAnimationSamplingStep(float timeStep) {
    if (!(std::isfinite(timeStep) && timeStep > 0)) {
        QKLog("animation channel: time step %g cannot be sampled; %g is used", timeStep, kQKAnimationDefaultTimeStep);
        return kQKAnimationDefaultTimeStep;
    }
    if (timeStep < kQKAnimationMinTimeStep) {
        QKLog("animation channel: time step %g is finer than %g, which is used", timeStep, kQKAnimationMinTimeStep);
        return kQKAnimationMinTimeStep;
    }
    return timeStep;
}

namespace {
// Samples at j × step for j = 0 … n − 1, n from the rounded 1/step.
uint32_t sampleCount(float step) {
    // The extra 1 counts the sample at phase 0: a step of 0.25 gives 5 samples, from 0 to 1.
    // Rounding absorbs float error in the step: 0.1f inverts to about 9.99999985, which rounds to
    // 10 and gives 11 samples.
    const double n = std::round(1.0 / step) + 1;
    // The clamp comes before the cast, so the number always fits and the sample array stays
    // bounded.
    return static_cast<uint32_t>(std::clamp(n, 1.0, static_cast<double>(kQKFunctionMaxSampledValues)));
}
}  // namespace

bool QKAnimatedTransformValue::initWithDefaultValueAndTimeStep(float value, float timeStep) {
    frames_ = {QKAnimatedTransformFrame::transformFrameWithValueAtTime(value, 0)};
    framesPlistObject_ = nullptr;
    defaultValue_ = value;
    timeStep_ = timeStep;
    // Left null so that sampling waits for the first read through function().
    function_ = nullptr;
    return true;
}

Ptr<QKAnimatedTransformValue> QKAnimatedTransformValue::transformValueWithDefaultValueAndTimeStep(float value,
                                                                                                  float timeStep) {
    auto v = make<QKAnimatedTransformValue>();
    v->initWithDefaultValueAndTimeStep(value, timeStep);
    return v;
}

// ---- property-list form ------------------------------------------------------------------

bool QKAnimatedTransformValue::initWithPlistRepresentation(const Dictionary* plist) {
    if (!plist) {
        QKLog("animation channel: not a dictionary");
        return false;
    }
    frames_.clear();
    framesPlistObject_ = nullptr;
    const Value& frames = plist->objectForKey("frames");
    // The array is only held here; parseFrames converts it on first use, so unreadable frames are
    // reported then and not at load. A missing "frames" becomes an empty array, and one of another
    // type is logged; both leave the channel without frames.
    if (Array* a = frames.array())
        framesPlistObject_ = a;
    else if (!frames.isNull())
        QKLog("animation channel: \"frames\" is not an array");
    else
        framesPlistObject_ = Array::create();
    defaultValue_ = qkAnimationFloatValueForKey(plist, "defaultValue", 0);
    timeStep_ = qkAnimationFloatValueForKey(plist, "timeStep", 0);
    excludeLinear_ = plist->boolValueForKeyDefaultValue("excludeLinear", false);
    // These matter when the saved curve is accepted below: its ramp is already removed, and the
    // four numbers are then the sole record of it. If the curve is sampled again, updateFunction
    // works them out from the frames whenever there are at least two.
    if (excludeLinear_) {
        linearStartTime_ = qkAnimationFloatValueForKey(plist, "linearST", 0);
        linearDeltaTime_ = qkAnimationFloatValueForKey(plist, "linearDT", 0);
        linearStartValue_ = qkAnimationFloatValueForKey(plist, "linearSV", 0);
        linearDeltaValue_ = qkAnimationFloatValueForKey(plist, "linearDV", 0);
    }
    function_ = nullptr;
    // A saved curve is taken as it is, without comparing it to the frames. This keeps a curve that
    // came from setFunction, which the frames could not reproduce.
    if (const Value& f = plist->objectForKey("function"); !f.isNull()) {
        function_ = QKFunction::functionWithPlistRepresentation(f.dictionary());
        if (!function_) QKLog("animation channel: its curve is sampled again from the key frames");
    }
    if (!function_) updateFunction();
    return true;
}

Ptr<QKAnimatedTransformValue> QKAnimatedTransformValue::transformValueWithPlistRepresentation(
    const Dictionary* plist) {
    auto v = make<QKAnimatedTransformValue>();
    return v->initWithPlistRepresentation(plist) ? v : nullptr;
}

Ptr<Dictionary> QKAnimatedTransformValue::plistRepresentation() const {
    auto frames = Array::create();
    for (const auto& f : this->frames()) frames->add(Value(f->plistRepresentation()));
    auto d = Dictionary::create();
    d->setObjectForKey(Value(frames), "frames");
    // Asked for before the ramp numbers are written below, because building the curve can set
    // them.
    d->setObjectForKey(Value(function()->plistRepresentation()), "function");
    d->setObjectForKey(Value(defaultValue_), "defaultValue");
    d->setObjectForKey(Value(timeStep_), "timeStep");
    d->setObjectForKey(Value(excludeLinear_), "excludeLinear");
    d->setObjectForKey(Value(linearStartTime_), "linearST");
    d->setObjectForKey(Value(linearDeltaTime_), "linearDT");
    d->setObjectForKey(Value(linearStartValue_), "linearSV");
    d->setObjectForKey(Value(linearDeltaValue_), "linearDV");
    return d;
}

// ---- key frames --------------------------------------------------------------------------

void QKAnimatedTransformValue::parseFrames() const {
    // The held array doubles as the marker for pending work: once it is null, later calls return
    // at once and frames_ is the truth. Methods that touch frames_ directly must call this first,
    // or they would work on an empty list.
    if (!framesPlistObject_) return;
    // The local reference keeps the array alive after the member is cleared.
    Ptr<Array> raw = framesPlistObject_;
    framesPlistObject_ = nullptr;
    frames_.clear();
    frames_.reserve(raw->count());
    for (const Value& e : *raw)
        if (auto f = QKAnimatedTransformFrame::transformFrameWithPlistRepresentation(e.dictionary())) frames_.push_back(f);
    // Orders by time alone. The stable sort below then leaves frames of equal time in their stored
    // order.
    auto byTime = [](const Ptr<QKAnimatedTransformFrame>& a, const Ptr<QKAnimatedTransformFrame>& b) {
        return a->value().x < b->value().x;
    };
    // firstFrameBeforeTime searches by halving, which needs ascending times; lists already in
    // order skip both the log line and the sort.
    if (!std::is_sorted(frames_.begin(), frames_.end(), byTime)) {
        QKLog("animation channel: key frames out of time order are put in order");
        std::stable_sort(frames_.begin(), frames_.end(), byTime);
    }
}

const std::vector<Ptr<QKAnimatedTransformFrame>>& QKAnimatedTransformValue::frames() const {
    parseFrames();
    return frames_;
}

QKAnimatedTransformFrame* QKAnimatedTransformValue::frameAtIndex(size_t i) const {
    const auto& f = frames();
    return i < f.size() ? f[i].get() : nullptr;
}

// Gives the index of the last frame whose time is at or before t, or −1 when there are no frames
// or t precedes the first. With times 0, 0.3 and 0.7, t = 0.5 moves lo to 1, then rejects index 2
// and answers 1. Among frames of equal time the last one wins.
int QKAnimatedTransformValue::firstFrameBeforeTime(float t) const {
    const auto& f = frames();
    if (f.empty() || t < f.front()->value().x) return -1;
    if (t > f.back()->value().x) return static_cast<int>(f.size()) - 1;
    size_t lo = 0, width = f.size();
    // The answer stays within the width entries that start at lo, and the frame at lo is never
    // later than t.
    while (width > 1) {
        const size_t half = width / 2, probe = lo + half;
        if (t >= f[probe]->value().x) {
            lo = probe;
            width -= half;
        } else {
            width = half;
        }
    }
    return static_cast<int>(lo);
}

bool QKAnimatedTransformValue::isTimeNearFrame(float t, int index) const {
    const auto& f = frames();
    // Callers may pass −1 or one past the end, as addFrameAtTimeWithValue does with both
    // neighbours of a gap.
    if (index < 0 || static_cast<size_t>(index) >= f.size()) return false;
    // The comparison is strict and uses the raw timeStep_, so with a step of 0 no frame counts as
    // near.
    return std::fabs(t - f[static_cast<size_t>(index)]->value().x) < timeStep_;
}

// ---- the curve ---------------------------------------------------------------------------

QKFunction* QKAnimatedTransformValue::function() const {
    ensureFunction();
    return function_.get();
}

void QKAnimatedTransformValue::ensureFunction() const {
    if (!function_) updateFunction();
}

// For a channel that excludes its ramp this is the remainder; linearValueAtTime supplies the rest.
float QKAnimatedTransformValue::valueAtTime(float t) const { return function()->valueAtX(t); }

float QKAnimatedTransformValue::linearValueAtTime(float t) const {
    if (!excludeLinear_) return 0;
    // No ramp has elapsed before the start time, so earlier phases read the start value. With
    // start 0.2, span 0.6, start value 10 and rise 30, phase 0.5 has 0.3 elapsed, half the span,
    // and gives 25.
    const double e = std::clamp(static_cast<double>(t) - linearStartTime_, 0.0, 1.0);
    // A ramp of no span has jumped to its end as soon as it starts.
    if (linearDeltaTime_ == 0) return e > 0 ? linearStartValue_ + linearDeltaValue_ : linearStartValue_;
    return static_cast<float>(linearStartValue_ + e / linearDeltaTime_ * linearDeltaValue_);
}

// Rebuilds the curve from the frames and discards whatever curve was there, including one given to
// setFunction.
void QKAnimatedTransformValue::updateFunction() const {
    function_ = nullptr;
    const auto& f = frames();
    // No segment exists with fewer than two frames, so the curve is a single sample: the lone
    // frame's value, or the default value when there are none.
    if (f.size() < 2) {
        const float v = f.empty() ? defaultValue_ : f[0]->value().y;
        const float at = f.empty() ? 0 : f[0]->value().x;
        function_ = QKFunction::functionWithValuesCountStartXStep(&v, 1, at, 1);
        return;
    }
    const float step = qkAnimationSamplingStep(timeStep_);
    const uint32_t n = sampleCount(step);
    // Handed to the QKFunction at the end of this method and not freed here.
    float* samples = new float[n];
    // Phases only grow, so the segment in use only moves on: one is made at a time.
    int segmentIndex = -1;
    Ptr<QKFunction> segment;
    const int last = static_cast<int>(f.size()) - 1;
    for (uint32_t j = 0; j < n; ++j) {
        // Multiplying, rather than adding step each time, keeps rounding errors from building up
        // along the curve.
        const float t = static_cast<float>(j) * step;
        const int k = firstFrameBeforeTime(t);
        // Before the first frame and from the last one onward, the curve holds the nearest key
        // value; a bezier is used only between two frames.
        if (k < 0) {
            samples[j] = f.front()->value().y;
        } else if (k >= last) {
            samples[j] = f.back()->value().y;
        } else {
            if (k != segmentIndex) {
                const QKAnimatedTransformFrame& a = *f[static_cast<size_t>(k)];
                const QKAnimatedTransformFrame& b = *f[static_cast<size_t>(k) + 1];
                // The segment leaves frame k by its right handle and enters frame k + 1 by its
                // left one.
                const Point points[4] = {a.value(), a.rightControlPoint(), b.leftControlPoint(), b.value()};
                segment = QKFunction::bezierFunctionWithPointsAndStep(points, step);
                segmentIndex = k;
            }
            samples[j] = segment->valueAtX(t);
        }
    }
    if (excludeLinear_) {
        // The four numbers must be in place before the loop below, since linearValueAtTime reads
        // them. The ramp joins the first key to the last, so what remains is 0 at both. With keys
        // (0, 10) and (1, 30), a bezier value of 24 at phase 0.5 is stored as 24 − 20 = 4.
        linearStartTime_ = f.front()->value().x;
        linearDeltaTime_ = f.back()->value().x - linearStartTime_;
        linearStartValue_ = f.front()->value().y;
        linearDeltaValue_ = f.back()->value().y - linearStartValue_;
        for (uint32_t j = 0; j < n; ++j) samples[j] -= linearValueAtTime(static_cast<float>(j) * step);
    }
    function_ = QKFunction::functionWithValuesNoCopyCountStartXStep(samples, n, 0, step);
}

Rect QKAnimatedTransformValue::AABB() const {
    // Joins the curve's box with those of the frames, because handles can reach beyond the curve,
    // and a curve without its ramp can lie far from its key points.
    Rect r = function()->AABB();
    for (const auto& fr : frames()) {
        const Rect b = fr->AABB();
        // Rect takes an origin and a size, so the union is worked out on edges and converted back.
        const float x0 = std::min(r.minX(), b.minX()), x1 = std::max(r.maxX(), b.maxX());
        const float y0 = std::min(r.minY(), b.minY()), y1 = std::max(r.maxY(), b.maxY());
        r = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return r;
}

Ptr<QKMutableAnimatedTransformValue> QKAnimatedTransformValue::valueByApplyingFloatModifier(
    const QKFloatModifier& f) const {
    auto m = mutableCopy();
    m->applyFloatModifier(f);
    return m;
}

Ptr<QKAnimatedTransformValue> QKAnimatedTransformValue::copy() const {
    // An immutable channel is shared instead of duplicated; only a mutable one is rebuilt through
    // its property list.
    if (!isMutable()) return Ptr<QKAnimatedTransformValue>(const_cast<QKAnimatedTransformValue*>(this));
    auto plist = plistRepresentation();
    return transformValueWithPlistRepresentation(plist.get());
}

Ptr<QKMutableAnimatedTransformValue> QKAnimatedTransformValue::mutableCopy() const {
    auto m = make<QKMutableAnimatedTransformValue>();
    // The list carries the sampled curve as well as the frames, so a curve set by setFunction
    // passes to the copy.
    auto plist = plistRepresentation();
    m->initWithPlistRepresentation(plist.get());
    return m;
}

// ---- editing -------------------------------------------------------------------------------

void QKMutableAnimatedTransformValue::setTimeStep(float timeStep) {
    timeStep_ = timeStep;
    // The samples are spaced by the time step, so a new step needs a new curve, taken from the key
    // frames.
    updateFunction();
}

void QKMutableAnimatedTransformValue::setExcludeLinearComponent(bool exclude) {
    // Returning early spares a rebuild, which would also replace a curve set by setFunction.
    if (exclude == excludeLinear_) return;
    excludeLinear_ = exclude;
    updateFunction();
}

// Replaces the curve alone: the frames stay as they are, and no ramp is subtracted from the given
// values. The next rebuild from the frames replaces this curve.
void QKMutableAnimatedTransformValue::sampleFunction(const std::function<float(float)>& f) {
    const float step = qkAnimationSamplingStep(timeStep_);
    const double count = std::floor(1.0 / step + 1);
    const auto n = static_cast<uint32_t>(std::clamp(count, 1.0, static_cast<double>(kQKFunctionMaxSampledValues)));
    float* samples = new float[n];
    for (uint32_t i = 0; i < n; ++i) samples[i] = f(static_cast<float>(i) * step);
    function_ = QKFunction::functionWithValuesNoCopyCountStartXStep(samples, n, 0, step);
}

void QKMutableAnimatedTransformValue::setFunction(const std::function<float(float)>& f) {
    // An empty std::function throws when called, so it is ignored.
    if (f) sampleFunction(f);
}

void QKMutableAnimatedTransformValue::setQKFunction(const QKFunction* f) {
    if (!f) return;
    // The raw pointer is used only during this call. It may be the channel's own curve, as every
    // sample is read before function_ is replaced.
    sampleFunction([f](float x) { return f->valueAtX(x); });
}

// Answers the given index whether or not the frame was stored, so the result does not tell
// success. A null frame, an index past the end, or a time beyond a neighbour's changes nothing:
// between frames at 0.2 and 0.6, a time of 0.7 is refused and 0.6 is accepted.
size_t QKMutableAnimatedTransformValue::setFrameAtIndex(const QKAnimatedTransformFrame* frame, size_t index) {
    parseFrames();
    if (!frame || index >= frames_.size()) return index;
    const float t = frame->value().x;
    if (index > 0 && t < frames_[index - 1]->value().x) return index;
    if (index + 1 < frames_.size() && t > frames_[index + 1]->value().x) return index;
    // Stores an immutable frame, so later changes to the caller's mutable one do not bypass the
    // rebuild.
    frames_[index] = frame->copy();
    updateFunction();
    return index;
}

size_t QKMutableAnimatedTransformValue::addFrameAtTimeWithValue(float t, float value) {
    parseFrames();
    const int k = firstFrameBeforeTime(t);
    // A frame closer than one time step is moved instead of gaining a neighbour, with the earlier
    // frame tried first. With step 0.1 and frames at 0 and 0.5, adding at 0.45 finds index 0 too
    // far and moves index 1 to 0.45.
    for (int near : {k, k + 1}) {
        if (!isTimeNearFrame(t, near)) continue;
        auto moved = frames_[static_cast<size_t>(near)]->mutableCopy();
        // Moving by setValue carries the handles along. The order check in setFrameAtIndex passes,
        // because t lies between frames k and k + 1.
        moved->setValue(Point(t, value));
        return setFrameAtIndex(moved.get(), static_cast<size_t>(near));
    }
    // Inserting after the last frame at or before t keeps the order; k is −1 for an empty channel
    // or an early t, which gives index 0.
    const size_t at = static_cast<size_t>(k + 1);
    frames_.insert(frames_.begin() + static_cast<long>(at), QKAnimatedTransformFrame::transformFrameWithValueAtTime(value, t));
    updateFunction();
    return at;
}

void QKMutableAnimatedTransformValue::removeFrameAtIndex(size_t index) {
    parseFrames();
    if (index >= frames_.size()) return;
    frames_.erase(frames_.begin() + static_cast<long>(index));
    // Once the last frame is gone, the rebuilt curve is the constant default value.
    updateFunction();
}

void QKMutableAnimatedTransformValue::modifyTimeWithFactor(float factor) {
    parseFrames();
    if (frames_.empty()) return;
    // Written as a negation so that NaN is caught along with zero and negative factors. Only the
    // first frame then remains, with its time unscaled, and the curve is constant.
    if (!(factor > 0)) {
        frames_.resize(1);
        updateFunction();
        return;
    }
    // Scales frames in time order until one lands beyond 1; that one and those after it give way
    // to a single frame at 1. With factor 2, frames at 0, 0.4 and 0.8 become 0, 0.8 and 1, the
    // last one read from the old curve at phase 1 / 2 = 0.5.
    for (size_t i = 0; i < frames_.size(); ++i) {
        auto m = frames_[i]->mutableCopy();
        if (m->modifyTimeWithFactor(factor)) {
            frames_[i] = m->copy();
            continue;
        }
        const float end = valueAtTime(1 / factor);  // the curve is still the one before the change
        frames_.resize(i);
        frames_.push_back(QKAnimatedTransformFrame::transformFrameWithValueAtTime(end, 1));
        break;
    }
    // Must wait until the loop is done, since the cut reads the old curve.
    updateFunction();
}

void QKMutableAnimatedTransformValue::applyFloatModifier(const QKFloatModifier& f) {
    parseFrames();
    // Puts a new frame in each place instead of editing the old one, which may be shared with
    // other holders.
    for (auto& fr : frames_) fr = fr->frameByApplyingFloatModifier(f);
    updateFunction();
}
