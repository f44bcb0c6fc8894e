// Blend types: every drawing node carries one and sets the GL blend factors through
// qkApplyBlendType right before it draws, with whether its colours are premultiplied
// by alpha. The last pair passed to GL is cached, so a run of nodes with the same
// blend makes one glBlendFunc call. Nothing else may call glBlendFunc.
#pragma once

#include <GLES/gl.h>

enum QKBlendType : int {
    QKBlendNormal = 0,    // S, 1 − source alpha
    QKBlendAdditive = 1,  // S, 1
    QKBlendMultiply = 2,  // 0, source colour
    QKBlendReplace = 3,   // S, 0
};
// S is GL_ONE for premultiplied colours and GL_SRC_ALPHA otherwise.

struct QKBlendFactors {
    GLenum src;
    GLenum dst;
};

// The factor pair of a blend type (an unknown type blends as Normal).
QKBlendFactors qkBlendFactorsForType(int blendType, bool premultiplied);

void qkApplyBlendType(int blendType, bool premultiplied);

// Back to (GL_ONE, GL_ZERO), the state of a fresh context, through the same cache. Call
// it once after making a new context current so that the cache matches it.
void qkResetBlendFunc();
