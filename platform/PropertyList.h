// XML property lists: reading (with base64 data, dates, and the "{x, y}" and
// "{{x, y}, {w, h}}" string forms) and writing. A malformed document never
// crashes: the reader answers a Null value and logs what was wrong.
#pragma once

#include <string>
#include <string_view>

#include "platform/Value.h"

namespace plist {
// How a read went. Partial: the document was damaged (cut off, not well-formed, or holding values
// that do not parse), and what could be read is answered (salvaging reads only). Only Ok reads whole.
enum class ReadStatus { Ok, Partial, Malformed, Missing, Unreadable };

// What a read found, for a caller that speaks for the file in a line of its own: a read given a
// report logs nothing of the damage or of a file it could not read.
struct ReadReport {
    ReadStatus status = ReadStatus::Ok;
    // The first fault and its line ("Start-end tags mismatch (line 12)"), how many more there were,
    // or why the file could not be read; empty when it read whole.
    std::string problem;
    bool whole() const { return status == ReadStatus::Ok; }
};

// Null (and a log line, but for a read given a report) when malformed. A salvaging read keeps
// every value that parsed and drops what did not (an entry of a dictionary or array, with a log
// line each), so one bad value does not cost the rest; a strict one refuses the whole document.
// A binary property list is refused as such.
Value parse(std::string_view xml, const std::string& nameForLog = "property list", bool salvage = false,
            ReadReport* report = nullptr);
// Null (and a log line, as parse) when missing, unreadable (not a regular file, too large) or malformed.
Value readFile(const std::string& path, bool salvage = false, ReadReport* report = nullptr);
std::string write(const Value& root);           // the XML document
// Writes to a temporary file beside the target, then renames: a write cut off
// half-way leaves the old file whole. Answers false on failure: logged, or, given `why`, said
// there for the caller to log.
bool writeFile(const Value& root, const std::string& path, std::string* why = nullptr);
}  // namespace plist

// The braced string forms of points, sizes and rectangles.
Point pointFromString(std::string_view s);      // "{x, y}"; (0, 0) when malformed
Size sizeFromString(std::string_view s);        // "{w, h}"
Rect rectFromString(std::string_view s);        // "{{x, y}, {w, h}}"
// The same, answering whether the text is the form at all.
bool readPoint(std::string_view s, Point& out);
bool readSize(std::string_view s, Size& out);
bool readRect(std::string_view s, Rect& out);
std::string stringFromPoint(Point p);
std::string stringFromSize(Size s);
std::string stringFromRect(const Rect& r);

// base64 as property lists use it (white space ignored on input).
std::string base64Encode(const uint8_t* bytes, size_t n);
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);
