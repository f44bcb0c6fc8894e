// Texture settings and the small GL helpers beside the blend types: the parsers of
// colour values, GL enum names and pixel-format names that the texture loader reads
// from "TextureParameters.plist", and the multiplication of the current GL matrix
// by an affine transform.
#pragma once

#include <GLES/gl.h>

#include <string_view>

#include "platform/Geometry.h"
#include "platform/Value.h"

// Min filter, mag filter, S wrap mode, T wrap mode.
struct qkTexParams {
    GLenum minFilter = GL_LINEAR;
    GLenum magFilter = GL_LINEAR;
    GLenum wrapS = GL_CLAMP_TO_EDGE;
    GLenum wrapT = GL_CLAMP_TO_EDGE;
    constexpr bool operator==(const qkTexParams& o) const {
        return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
    }
};

// "white" is opaque white; "black" and any other string transparent black; a
// dictionary gives its "r", "g", "b", "a" floats (missing ones 0); anything else 0.
qkColor4F qkColor4FFromPlistValue(const Value& value);

// The GL enum of a filter or wrap-mode name ("GL_LINEAR", "GL_REPEAT", ...); the
// default for an unknown or empty name.
GLenum qkGLEnumFromName(std::string_view name, GLenum defaultValue);

// Filters from "filter" (both) or "minFilter"/"magFilter", wrap modes from "wrapMode"
// (both) or "sWrapMode"/"tWrapMode"; linear and clamp-to-edge by default and without
// a dictionary.
qkTexParams qkTexParamsFromDictionary(const Dictionary* dict);

// "Automatic" 0, "RGBA8" 1, "RGB565" 2, "A8" 3, "RGBA4" 4, "RGB5A1" 5, "Default" 1;
// any other name 0.
unsigned qkPixelFormatFromName(std::string_view name);

// Multiplies the current GL matrix by the transform.
void qkGLMultAffineTransform(const AffineTransform& t);

// The smallest power of two not below x (1 for 0).
unsigned qkNextPowerOfTwo(unsigned x);
