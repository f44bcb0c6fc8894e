/*
 * Maps blend types to GL factor pairs; applying and resetting both go through one file-wide cache
 * that is compared before GL is touched.
 */
#include "engine/QKBlend.h"

namespace {
QKBlendFactors gCached{GL_ONE, GL_ZERO};

void applyFactors(QKBlendFactors f) {
    if (f.src == gCached.src && f.dst == gCached.dst) return;
    gCached = f;
    glBlendFunc(f.src, f.dst);
}
}  // namespace

QKBlendFactors qkBlendFactorsForType(int blendType, bool premultiplied) {
    // Straight colours get their multiplication by alpha from the source factor; Multiply has no
    // use for it, as its source factor is zero.
    const GLenum s = premultiplied ? GL_ONE : GL_SRC_ALPHA;
    switch (blendType) {
        case QKBlendAdditive: return {s, GL_ONE};
        case QKBlendMultiply: return {GL_ZERO, GL_SRC_COLOR};
        case QKBlendReplace: return {s, GL_ZERO};
        case QKBlendNormal:
        default: return {s, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void qkApplyBlendType(int blendType, bool premultiplied) {
    applyFactors(qkBlendFactorsForType(blendType, premultiplied));
}

void qkResetBlendFunc() { applyFactors({GL_ONE, GL_ZERO}); }
