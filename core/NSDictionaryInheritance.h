// Definitions that inherit: a child dictionary merged over its parent. Keys may carry
// markers: "K<remove>" deletes K; "K<override>" with a dictionary replaces K whole; any
// other dictionary value merges with the parent's by the same rules (at any depth);
// every other value replaces the parent's.
#pragma once

#include "platform/Value.h"

inline constexpr const char* kInheritanceRemoveMarker = "<remove>";
inline constexpr const char* kInheritanceOverrideMarker = "<override>";

// A new dictionary: the child over the parent (a null parent counts as empty).
Ptr<Dictionary> subClassWithParent(const Dictionary* child, const Dictionary* parent);
