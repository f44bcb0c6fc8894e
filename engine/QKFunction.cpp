/*
 * Holds a curve as samples at equal x steps and reads it by linear interpolation. The samples come
 * from a caller's array, a cubic bezier segment or a property list, and every successful init ends
 * in take(), which replaces the old samples, stores the inverse step and drops the cached bounds.
 * Positions outside the sampled range answer the nearest end sample, and a curve without samples
 * answers 0.
 */
#include "engine/QKFunction.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"

namespace {
// A sample count from a real number, cut to 0 … the sampling limit (NaN gives 0).
uint32_t boundedCount(double c) {
    if (!(c >= 0)) return 0;
    // The limit is tested before the cast, because converting a double too large for the integer
    // type is undefined.
    return c >= kQKFunctionMaxSampledValues ? kQKFunctionMaxSampledValues : static_cast<uint32_t>(c);
}

// The bisection halves a bracket of [0, 1]; past this many halvings nothing changes.
constexpr int kMaxBisections = 60;

// One coordinate of a cubic bezier at parameter s: s = 0 gives p0 and s = 1 gives p3. It is called
// for x and y separately, so a point on the curve takes two calls with the same s.
double bezier(double p0, double p1, double p2, double p3, double s) {
    const double r = 1 - s;
    return r * r * r * p0 + 3 * s * r * r * p1 + 3 * s * s * r * p2 + s * s * s * p3;
}
}  // namespace

float qkAnimationFloatValueForKey(const Dictionary* d, std::string_view key, float def) {
    if (!d) return def;
    const float v = d->floatValueForKeyDefaultValue(key, def);
    // A NaN or infinity in a file is replaced by the default here, before it can spread through
    // later arithmetic. The key is logged with an explicit length because a string_view need not
    // end in a null character.
    if (std::isfinite(v)) return v;
    QKLog("animation file: \"%.*s\" is not a finite number; %g is used", static_cast<int>(key.size()), key.data(), def);
    return def;
}

QKFunction::~QKFunction() { clear(); }

void QKFunction::clear() {
    // Only an owned buffer is freed. Resetting the pointer and the flag makes a second call, such
    // as the destructor's, do nothing.
    if (freeValues_) delete[] values_;
    values_ = nullptr;
    valuesCount_ = 0;
    freeValues_ = false;
}

// With freeWhenDone the buffer becomes this object's and is released by delete[], so it must come
// from new float[]. Without it, the caller must keep the buffer alive as long as the curve is
// read. The old buffer is freed first, so the one passed in must not be the one already owned.
void QKFunction::take(float* values, uint32_t count, bool freeWhenDone, float startX, float step) {
    clear();
    values_ = values;
    valuesCount_ = values ? count : 0;
    freeValues_ = freeWhenDone;
    startX_ = startX;
    step_ = step;
    // A step of 0 makes this infinite: valueAtX() then answers the first sample up to startX and
    // the last one beyond it.
    invStep_ = 1.0f / step;
    aabb_.reset();
}

// ---- from samples ---------------------------------------------------------------------------

bool QKFunction::initWithValuesCountStartXStep(const float* values, uint32_t count, float startX, float step) {
    float* copy = new float[count ? count : 1];
    if (values && count) std::memcpy(copy, values, sizeof(float) * count);
    // A null array gives an empty curve whatever the count says, so the uninitialized copy is
    // never read.
    take(copy, values ? count : 0, true, startX, step);
    return true;
}

bool QKFunction::initWithValuesNoCopyCountStartXStep(float* values, uint32_t count, float startX, float step) {
    // Ownership passes to this object even though nothing is copied; the caller must not free the
    // buffer.
    take(values, count, true, startX, step);
    return true;
}

bool QKFunction::initWithValuesNoCopyCountFreeWhenDoneStartXStep(float* values, uint32_t count, bool freeWhenDone,
                                                                 float startX, float step) {
    take(values, count, freeWhenDone, startX, step);
    return true;
}

bool QKFunction::initWithValuesArrayStartXStep(const Array* values, float startX, float step) {
    const uint32_t n = values ? static_cast<uint32_t>(values->count()) : 0;
    float* v = new float[n ? n : 1];
    for (uint32_t i = 0; i < n; ++i) v[i] = values->at(i).asFloat();
    take(v, n, true, startX, step);
    return true;
}

Ptr<QKFunction> QKFunction::functionWithValuesCountStartXStep(const float* values, uint32_t count, float startX,
                                                              float step) {
    auto f = make<QKFunction>();
    f->initWithValuesCountStartXStep(values, count, startX, step);
    return f;
}

Ptr<QKFunction> QKFunction::functionWithValuesNoCopyCountStartXStep(float* values, uint32_t count, float startX,
                                                                    float step) {
    auto f = make<QKFunction>();
    f->initWithValuesNoCopyCountStartXStep(values, count, startX, step);
    return f;
}

Ptr<QKFunction> QKFunction::functionWithValuesNoCopyCountFreeWhenDoneStartXStep(float* values, uint32_t count,
                                                                                bool freeWhenDone, float startX,
                                                                                float step) {
    auto f = make<QKFunction>();
    f->initWithValuesNoCopyCountFreeWhenDoneStartXStep(values, count, freeWhenDone, startX, step);
    return f;
}

Ptr<QKFunction> QKFunction::functionWithValuesArrayStartXStep(const Array* values, float startX, float step) {
    auto f = make<QKFunction>();
    f->initWithValuesArrayStartXStep(values, startX, step);
    return f;
}

// ---- from one bezier segment ----------------------------------------------------------------

bool QKFunction::initWithPointsAndValuesCount(const Point p[4], uint32_t requested) {
    // At least two samples are made, the two end points, which also keeps n from being zero in the
    // divisions below.
    const uint32_t count = std::clamp<uint32_t>(requested, 2, kQKFunctionMaxSampledValues);
    const uint32_t n = count - 1;
    // For x from 0 to 1 and 5 samples, n is 4 and dx is 0.25. The ends are copied from the control
    // points, and only the samples at 0.25, 0.5 and 0.75 are solved for.
    const float dx = (p[3].x - p[0].x) / static_cast<float>(n);
    float* v = new float[count];
    v[0] = p[0].y;
    v[n] = p[3].y;
    const float tolerance = static_cast<float>(0.2 * static_cast<double>(dx));
    auto bx = [&](double s) { return bezier(p[0].x, p[1].x, p[2].x, p[3].x, s); };
    double sPrev = 0;
    for (uint32_t i = 1; i < n; ++i) {
        const double fallback = sPrev + 1.0 / n;
        const double target = p[0].x + static_cast<float>(i) * dx;
        auto f = [&](double s) { return bx(s) - target; };
        double lo = 0, hi = 1, s = fallback;
        // Looks for the parameter s at which the curve's x meets the target, by halving a bracket
        // that starts as [0, 1]. If x(s) = s and the target is 0.3, the probes 0.5, 0.25 and 0.375
        // narrow it to [0, 0.5], [0.25, 0.5] and [0.25, 0.375], and so on until the tolerance is
        // met.
        for (int k = 0; k <= kMaxBisections; ++k) {
            const double mid = (lo + hi) / 2;
            // A bracket that no longer narrows (keys out of order, non-finite numbers)
            // ends the search where it is.
            if (std::fabs(hi - lo) <= tolerance || k == kMaxBisections) {
                s = mid;
                break;
            }
            const double fm = f(mid);
            if (fm == 0) {  // the probe hit the target exactly
                s = mid;
                break;
            }
            // A negative product means that x crosses the target between the two probes, so that
            // half is kept.
            if (f(lo) * fm < 0) {
                hi = mid;
            } else if (f(hi) * fm < 0) {
                lo = mid;
            } else {
                s = fallback;  // no sign change: the target lies outside the segment's x range
                break;
            }
        }
        // The sample is the curve's y at the same s; this is what turns a parametric curve into a
        // function of x.
        v[i] = static_cast<float>(bezier(p[0].y, p[1].y, p[2].y, p[3].y, s));
        sPrev = s;
    }
    take(v, count, true, p[0].x, dx);
    return true;
}

bool QKFunction::initWithPointsAndStep(const Point p[4], float step) {
    // The step is a request, not the final spacing. For x from 0 to 1 and a step of 0.3, 3 whole
    // parts give 4 samples, which are spread over the full range at 1/3 apart. A zero step over a
    // positive range gives infinity, hence the sampling limit; a negative or NaN quotient ends up
    // at two samples.
    const double parts = std::floor(static_cast<double>((p[3].x - p[0].x) / step));
    return initWithPointsAndValuesCount(p, boundedCount(parts + 1));
}

Ptr<QKFunction> QKFunction::bezierFunctionWithPointsAndValuesCount(const Point p[4], uint32_t count) {
    auto f = make<QKFunction>();
    f->initWithPointsAndValuesCount(p, count);
    return f;
}

Ptr<QKFunction> QKFunction::bezierFunctionWithPointsAndStep(const Point p[4], float step) {
    auto f = make<QKFunction>();
    f->initWithPointsAndStep(p, step);
    return f;
}

// ---- reading ----------------------------------------------------------------------------------

float QKFunction::valueAtX(float x) const {
    if (valuesCount_ == 0) return 0;
    const double u = static_cast<double>(invStep_) * (static_cast<double>(x) - startX_);
    // Before the first sample (and for an undefined position) the first sample.
    if (!(u > 0)) return values_[0];
    // Returning here guarantees that u fits the integer cast below and that sample k + 1 exists.
    if (u >= static_cast<double>(valuesCount_ - 1)) return values_[valuesCount_ - 1];
    // With startX 0 and step 0.5, x = 0.6 gives u = 1.2, so k = 1 and f = 0.2: the result is 0.8
    // of sample 1 plus 0.2 of sample 2.
    const auto k = static_cast<uint32_t>(u);
    const double f = u - k;
    return static_cast<float>((1 - f) * values_[k] + f * values_[k + 1]);
}

float QKFunction::valueAtIndex(uint32_t index) const {
    // Tested first because valuesCount_ − 1 would wrap round to a huge index for an empty curve.
    if (valuesCount_ == 0) return 0;
    return values_[std::min(index, valuesCount_ - 1)];
}

Rect QKFunction::AABB() const {
    // Computed on first use and kept until take() resets it. If a caller changes a shared buffer
    // after that, the box does not follow.
    if (!aabb_) {
        float lo = firstValue(), hi = firstValue();
        for (uint32_t i = 0; i < valuesCount_; ++i) {
            lo = std::min(lo, values_[i]);
            hi = std::max(hi, values_[i]);
        }
        // There is one gap fewer than samples: 5 samples at a step of 0.25 span a width of 1.
        const float width = valuesCount_ ? static_cast<float>(valuesCount_ - 1) * step_ : 0;
        aabb_ = Rect(startX_, lo, width, hi - lo);
    }
    return *aabb_;
}

// ---- property-list form ------------------------------------------------------------------------

bool QKFunction::initWithPlistRepresentation(const Dictionary* plist) {
    // Everything is checked before take() is called, so a failed read leaves the curve this object
    // already held untouched.
    if (!plist) {
        QKLog("animation curve: no curve dictionary");
        return false;
    }
    const Value& values = plist->objectForKey("values");
    const float startX = plist->floatValueForKeyDefaultValue("startX", 0);
    const float step = plist->floatValueForKeyDefaultValue("step", 0);  // checked below
    std::vector<float> samples;
    if (const Data* data = values.data()) {
        // Bytes that do not fill a whole float are dropped: 10 bytes hold 2 samples.
        const size_t available = data->length() / sizeof(float);
        size_t count = available;
        if (plist->has("valuesCount")) {
            const int64_t asked = plist->objectForKey("valuesCount").asInt();
            // A negative count is read as 0 and is then refused below for having no samples.
            count = asked < 0 ? 0 : static_cast<size_t>(asked);
            if (count > available) {
                QKLog("animation curve: \"valuesCount\" %lld is more than its %zu samples; reading %zu",
                      static_cast<long long>(asked), available, available);
                count = available;
            }
        }
        samples.resize(count);
        if (count) std::memcpy(samples.data(), data->bytes().data(), count * sizeof(float));
    } else if (const Array* array = values.array()) {
        samples.reserve(array->count());
        for (const Value& e : *array) samples.push_back(e.asFloat());
    } else {
        QKLog("animation curve: \"values\" is neither data nor an array");
        return false;
    }
    if (samples.empty()) {
        QKLog("animation curve: no samples");
        return false;
    }
    for (float s : samples)
        if (!std::isfinite(s)) {
            QKLog("animation curve: a sample is not a finite number");
            return false;
        }
    // A single sample has no spacing, so its step is not checked. With two or more, a missing step
    // reads as 0 and is refused.
    if (!std::isfinite(startX) || (samples.size() > 1 && !(std::isfinite(step) && step > 0))) {
        QKLog("animation curve: \"startX\" %g or \"step\" %g is not usable", startX, step);
        return false;
    }
    // The vector frees its own storage, so take() needs a separate block made with new[].
    float* v = new float[samples.size()];
    std::memcpy(v, samples.data(), samples.size() * sizeof(float));
    take(v, static_cast<uint32_t>(samples.size()), true, startX, step);
    return true;
}

Ptr<QKFunction> QKFunction::functionWithPlistRepresentation(const Dictionary* plist) {
    auto f = make<QKFunction>();
    // A curve that cannot be read comes back as null, not as an empty curve, so callers must test
    // the result.
    return f->initWithPlistRepresentation(plist) ? f : nullptr;
}

Ptr<Dictionary> QKFunction::plistRepresentation() const {
    // Samples are written as the device's (little-endian) 32-bit floats.
    std::vector<uint8_t> bytes(sizeof(float) * valuesCount_);
    // An empty curve may have a null buffer, so nothing is copied for it.
    if (valuesCount_) std::memcpy(bytes.data(), values_, bytes.size());
    auto d = Dictionary::create();
    d->setObjectForKey(Value(static_cast<unsigned long long>(valuesCount_)), "valuesCount");
    d->setObjectForKey(Value(Data::create(std::move(bytes))), "values");
    d->setObjectForKey(Value(startX_), "startX");
    d->setObjectForKey(Value(step_), "step");
    return d;
}
