// Sines and cosines from two tables of 3600 entries (steps of 0.1 degree) for node,
// sprite and particle angles, and in-place helpers that build affine transforms.
// The director builds the tables when it is made and frees them when it goes; a
// lookup without tables builds them first.
#pragma once

#include "platform/Geometry.h"

constexpr int kQKFastTrigTableSize = 3600;

void qkFastTrigInit();  // keeps tables that exist already
void qkFastTrigFree();

// a in radians. Truncated, not rounded: entry (a × 572.9578) mod 3600 for a ≥ 0, and
// 3599 − ((−a × 572.9578) mod 3600) when the sign bit is set (−0.0 reads entry 3599).
float qkFastSin(float a);
float qkFastCos(float a);
int qkFastTrigIndex(float a);
// The table of sines itself (null while freed); tests and tools only.
const float* qkFastSinTable();

// t.tx += t.a x + t.c y; t.ty += t.b x + t.d y.
void qkAffineTranslate(AffineTransform& t, float x, float y);
// a and b times sx, c and d times sy.
void qkAffineScale(AffineTransform& t, float sx, float sy);
// Rotates each row of the linear part by the angle (radians) read from the tables.
void qkAffineRotateFast(AffineTransform& t, float angle);
// t2 = t1 followed by t2.
void qkAffineConcatInto(const AffineTransform& t1, AffineTransform& t2);
// t1 = t1 followed by t2.
void qkAffineConcat(AffineTransform& t1, const AffineTransform& t2);
// Writes the transform into a column-major 4 × 4 GL matrix (a, b, 0, 0, c, d, 0, 0,
// 0, 0, 1, 0, tx, ty, 0, 1).
void qkAffineToGLMatrix(const AffineTransform& t, float m[16]);
