/*
 * Turns the strings and dictionaries of a plist into GL values, and supplies two small numeric
 * helpers. An unknown name ends in a default instead of an error. The filter and wrap names of a
 * dictionary pass through the one name table in qkGLEnumFromName.
 */
#include "engine/QKTexParams.h"

#include <map>
#include <string>

qkColor4F qkColor4FFromPlistValue(const Value& value) {
    if (value.isString()) return value.str() == "white" ? qkColor4F{1, 1, 1, 1} : qkColor4F{};
    if (const Dictionary* d = value.dictionary()) {
        // Without an "a" entry alpha is 0, so the colour adds nothing where it is multiplied by
        // its alpha.
        return {d->floatValueForKeyDefaultValue("r", 0), d->floatValueForKeyDefaultValue("g", 0),
                d->floatValueForKeyDefaultValue("b", 0), d->floatValueForKeyDefaultValue("a", 0)};
    }
    return {};
}

GLenum qkGLEnumFromName(std::string_view name, GLenum defaultValue) {
    // Built once (thread-safe static), also when the first caller is a loading thread.
    static const std::map<std::string, GLenum, std::less<>> names = {
        {"GL_NEAREST", GL_NEAREST},
        {"GL_LINEAR", GL_LINEAR},
        {"GL_NEAREST_MIPMAP_NEAREST", GL_NEAREST_MIPMAP_NEAREST},
        {"GL_LINEAR_MIPMAP_NEAREST", GL_LINEAR_MIPMAP_NEAREST},
        {"GL_NEAREST_MIPMAP_LINEAR", GL_NEAREST_MIPMAP_LINEAR},
        {"GL_LINEAR_MIPMAP_LINEAR", GL_LINEAR_MIPMAP_LINEAR},
        {"GL_CLAMP_TO_EDGE", GL_CLAMP_TO_EDGE},
        {"GL_REPEAT", GL_REPEAT},
    };
    auto it = names.find(name);
    return it == names.end() ? defaultValue : it->second;
}

qkTexParams qkTexParamsFromDictionary(const Dictionary* dict) {
    qkTexParams p;
    if (!dict) return p;
    auto name = [dict](std::string_view key) -> std::string_view { return dict->objectForKey(key).str(); };
    // A "filter" entry wins: "minFilter" and "magFilter" are then not read.
    if (dict->has("filter")) {
        p.minFilter = p.magFilter = qkGLEnumFromName(name("filter"), GL_LINEAR);
    } else {
        p.minFilter = qkGLEnumFromName(name("minFilter"), GL_LINEAR);
        p.magFilter = qkGLEnumFromName(name("magFilter"), GL_LINEAR);
    }
    if (dict->has("wrapMode")) {
        p.wrapS = p.wrapT = qkGLEnumFromName(name("wrapMode"), GL_CLAMP_TO_EDGE);
    } else {
        p.wrapS = qkGLEnumFromName(name("sWrapMode"), GL_CLAMP_TO_EDGE);
        p.wrapT = qkGLEnumFromName(name("tWrapMode"), GL_CLAMP_TO_EDGE);
    }
    return p;
}

unsigned qkPixelFormatFromName(std::string_view name) {
    // The texture code casts these numbers to its pixel formats, so they must stay in step with
    // the kQKTexture2DPixelFormat values.
    static const std::pair<std::string_view, unsigned> formats[] = {
        {"Automatic", 0}, {"RGBA8", 1}, {"RGB565", 2}, {"A8", 3}, {"RGBA4", 4}, {"RGB5A1", 5}, {"Default", 1}};
    for (const auto& [n, f] : formats)
        if (n == name) return f;
    return 0;
}

void qkGLMultAffineTransform(const AffineTransform& t) {
    // Column-major, as GL reads it: the translation sits in elements 12 and 13.
    static GLfloat m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[12] = t.tx;
    m[13] = t.ty;
    glMultMatrixf(m);
}

unsigned qkNextPowerOfTwo(unsigned x) {
    // 100 gives 128. The bound in the loop stops at the top bit; one more shift would make p 0 and
    // the loop endless.
    unsigned p = 1;
    while (p < x && p < 0x80000000u) p <<= 1;
    return p;
}
