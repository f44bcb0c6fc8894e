/*
 * Turns angles into sines and cosines by reading two heap tables that all lookups share. An angle
 * is scaled to tenths of a degree, cut to a whole number and wrapped to the table size. The
 * rotation helper reads both tables at one index; the other transform helpers are plain arithmetic
 * and need no table.
 */
#include "engine/QKFastTrig.h"

#include <cmath>
#include <cstring>

namespace {
float* gSin = nullptr;
float* gCos = nullptr;

constexpr float kTenthsPerRadian = 572.9578f;
constexpr float kRadiansPerTenth = 0.0017453292f;

// The integer part of x ≥ 0 modulo the table size. Angles too large (or not a number)
// for an unsigned conversion are first brought into range, so no lookup misbehaves.
unsigned tableSteps(float x) {
    // Written as a negated test so that NaN, which fails every comparison, also takes this branch.
    // NaN and infinities then read entry 0.
    if (!(x < 4294967040.0f)) {
        x = std::isfinite(x) ? std::fmod(x, static_cast<float>(kQKFastTrigTableSize)) : 0.0f;
    }
    return static_cast<unsigned>(x) % kQKFastTrigTableSize;
}

void ensureTables() {
    if (!gSin || !gCos) qkFastTrigInit();
}
}  // namespace

void qkFastTrigInit() {
    if (gSin && gCos) return;
    // If the second allocation threw earlier, one table exists without the other; freeing first
    // keeps it from leaking.
    qkFastTrigFree();
    gSin = new float[kQKFastTrigTableSize];
    gCos = new float[kQKFastTrigTableSize];
    for (int i = 0; i < kQKFastTrigTableSize; ++i) {
        gSin[i] = std::sin(static_cast<float>(i) * kRadiansPerTenth);
        gCos[i] = std::cos(static_cast<float>(i) * kRadiansPerTenth);
    }
}

void qkFastTrigFree() {
    delete[] gSin;
    delete[] gCos;
    gSin = gCos = nullptr;
}

const float* qkFastSinTable() { return gSin; }

int qkFastTrigIndex(float a) {
    // −0.01 scales to 5.73, is cut to 5 and reads entry 3594; +0.01 reads entry 5.
    if (std::signbit(a)) return kQKFastTrigTableSize - 1 - static_cast<int>(tableSteps(-a * kTenthsPerRadian));
    return static_cast<int>(tableSteps(a * kTenthsPerRadian));
}

float qkFastSin(float a) {
    ensureTables();
    return gSin[qkFastTrigIndex(a)];
}

float qkFastCos(float a) {
    ensureTables();
    return gCos[qkFastTrigIndex(a)];
}

void qkAffineTranslate(AffineTransform& t, float x, float y) {
    t.tx += t.a * x + t.c * y;
    t.ty += t.b * x + t.d * y;
}

void qkAffineScale(AffineTransform& t, float sx, float sy) {
    t.a *= sx;
    t.b *= sx;
    t.c *= sy;
    t.d *= sy;
}

void qkAffineRotateFast(AffineTransform& t, float angle) {
    ensureTables();
    const int i = qkFastTrigIndex(angle);
    const float s = gSin[i], k = gCos[i];
    // The old values are copied first, since each result needs both numbers of its pair.
    const float a = t.a, b = t.b, c = t.c, d = t.d;
    t.a = a * k - b * s;
    t.b = a * s + b * k;
    t.c = c * k - d * s;
    t.d = c * s + d * k;
}

void qkAffineConcatInto(const AffineTransform& t1, AffineTransform& t2) { t2 = t1.concat(t2); }

void qkAffineConcat(AffineTransform& t1, const AffineTransform& t2) { t1 = t1.concat(t2); }

void qkAffineToGLMatrix(const AffineTransform& t, float m[16]) {
    const float values[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    std::memcpy(m, values, sizeof values);
}
