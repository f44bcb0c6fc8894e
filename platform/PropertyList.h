// XML property lists: reading (with base64 data, dates, and the "{x, y}" and
// "{{x, y}, {w, h}}" string forms) and writing. A malformed document never
// crashes: the reader answers a Null value and logs what was wrong.
#pragma once

#include <string>
#include <string_view>

#include "platform/Value.h"

namespace plist {
// How a read went. Partial: the document was damaged, and what could be read is answered
// (salvaging reads only; every dropped value is logged).
enum class ReadStatus { Ok, Partial, Malformed, Missing, Unreadable };

// Null (and a log line) when malformed. A salvaging read keeps every value that parsed and
// drops what did not (an entry of a dictionary or array, with a log line each), so one bad
// value does not cost the rest; a strict one refuses the whole document.
Value parse(std::string_view xml, const std::string& nameForLog = "property list", bool salvage = false,
            ReadStatus* status = nullptr);
// Null (and a log line) when missing, unreadable (not a regular file, too large) or malformed.
Value readFile(const std::string& path, bool salvage = false, ReadStatus* status = nullptr);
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
