// XML property lists: reading (with base64 data, dates, and the "{x, y}" and
// "{{x, y}, {w, h}}" string forms) and writing. A malformed document never
// crashes: the reader answers a Null value and logs what was wrong.
#pragma once

#include <string>
#include <string_view>

#include "platform/Value.h"

namespace plist {
Value parse(std::string_view xml, const std::string& nameForLog = "property list");
Value readFile(const std::string& path);        // Null (and a log line) when missing or malformed
std::string write(const Value& root);           // the XML document
// Writes to a temporary file beside the target, then renames: a write cut off
// half-way leaves the old file whole. Answers false (and logs) on failure.
bool writeFile(const Value& root, const std::string& path);
}  // namespace plist

// The braced string forms of points, sizes and rectangles.
Point pointFromString(std::string_view s);      // "{x, y}"; (0, 0) when malformed
Size sizeFromString(std::string_view s);        // "{w, h}"
Rect rectFromString(std::string_view s);        // "{{x, y}, {w, h}}"
std::string stringFromPoint(Point p);
std::string stringFromSize(Size s);
std::string stringFromRect(const Rect& r);

// base64 as property lists use it (white space ignored on input).
std::string base64Encode(const uint8_t* bytes, size_t n);
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);
