// The engine's vertex records: what sprites, atlases, particles and the other
// textured nodes hand to GL. Their layout is the GL layout (stride 24 bytes:
// position at byte 0, colour at byte 12, texture coordinate at byte 16).
#pragma once

#include <cstddef>

#include "platform/Geometry.h"

struct qkVertex3F {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const qkVertex3F& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct qkTex2F {
    float u = 0, v = 0;
    constexpr bool operator==(const qkTex2F& o) const { return u == o.u && v == o.v; }
};

// One vertex: position, colour, texture coordinate.
struct qkV3F_C4B_T2F {
    qkVertex3F vertices;
    qkColor4B colors{255, 255, 255, 255};
    qkTex2F texCoords;
};

// A textured rectangle, its corners in strip order: top-left, bottom-left, top-right, bottom-right.
struct qkV3F_C4B_T2F_Quad {
    qkV3F_C4B_T2F tl, bl, tr, br;
};

// Four texture coordinates in the same corner order.
struct qkTex2FQuad {
    qkTex2F tl, bl, tr, br;
};

static_assert(sizeof(qkV3F_C4B_T2F) == 24, "GL stride of a vertex");
static_assert(offsetof(qkV3F_C4B_T2F, colors) == 12 && offsetof(qkV3F_C4B_T2F, texCoords) == 16,
              "GL offsets of colour and texture coordinate");
static_assert(sizeof(qkV3F_C4B_T2F_Quad) == 96, "a quad is four vertices");
