/*
 * Turns XML property lists into Value trees and back, with helpers for calendar dates, base64 and
 * the braced text of points, sizes and rectangles. readFile loads the text and hands it to parse,
 * which lets pugixml build a document and a Reader walk it recursively; what the Reader failed on
 * or dropped decides the ReadStatus. write and writeFile both run a Writer over the tree, but
 * writeFile refuses a tree the format cannot hold, while write logs the problem and returns what
 * could be written. A Reader or Writer lives for one call, so documents share no state.
 */
#include "platform/PropertyList.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <pugixml.hpp>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace {
// Property lists of the game are a few levels deep; anything deeper is broken or hostile.
constexpr int kMaxDepth = 256;
// No data file of the game comes near this; a bigger one is not a property list of ours.
constexpr size_t kMaxFileSize = 256 * 1024 * 1024;
// The first bytes of a binary property list.
constexpr std::string_view kBinaryMagic = "bplist";
// Seconds from 1970-01-01 to 2001-01-01 (UTC).
constexpr int64_t kEpoch2001 = 978307200;

// A fixed ASCII set instead of std::isspace, so the locale plays no part and the bytes of UTF-8
// text, which may be negative as char, are simply not space.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Lowers the letters of a alone, so b has to be given in lower case, as "nan" and "infinity" are
// below.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// ---- calendar dates -------------------------------------------------------

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivilDate(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day at the end of the year; January
    // and February belong to the year before. 2001-01-01 becomes day 306 of year 2000 (era 5, yoe
    // 0), and 5 * 146097 + 306 - 719468 = 11323 days, which times 86400 is kEpoch2001.
    y -= m <= 2;
    // The y - 399 makes the division round down for negative years, so yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of daysFromCivilDate. Day 11323 gives era 5, doe 306, yoe 0 and mp 10 (January, with
// March as 0), and so 2001-01-01; the last line adds back the year that January and February were
// moved by.
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Leap days are taken out before the division by 365, so the last day of a leap year does not
    // count as a year of its own: doe 1460 gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Reads exactly n decimal digits at pos and checks the bounds itself, so callers may ask past the
// end. After a false, out is not meaningful.
bool digitsAt(std::string_view s, size_t pos, size_t n, unsigned& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + static_cast<unsigned>(s[i] - '0');
    }
    return true;
}

// "2026-12-21T10:00:00Z" (optionally with a fraction of a second) as seconds since 2001.
bool formatDate(double since2001, std::string& out);

// "2026-12-21T10:00:00Z" (optionally with a fraction of a second) as seconds since 2001: only
// the dates the writer can write back (years 1 to 9999, no leap second), so that a loaded save
// can always be saved again.
bool parseDate(std::string_view s, double& out) {
    // These stay unset until the chain below fills them; a failed digitsAt or separator test
    // returns before one is used. The size test comes ahead of the first direct index into s, and
    // 20 characters also cover s[19].
    unsigned y, mo, d, h, mi, se;
    if (!digitsAt(s, 0, 4, y) || s.size() < 20 || s[4] != '-' || !digitsAt(s, 5, 2, mo) || s[7] != '-' ||
        !digitsAt(s, 8, 2, d) || s[10] != 'T' || !digitsAt(s, 11, 2, h) || s[13] != ':' ||
        !digitsAt(s, 14, 2, mi) || s[16] != ':' || !digitsAt(s, 17, 2, se))
        return false;
    size_t i = 19;
    double fraction = 0;
    if (s[i] == '.') {
        double scale = 0.1;
        size_t start = ++i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, scale /= 10) fraction += (s[i] - '0') * scale;
        if (i == start) return false;
    }
    // The size is compared first, so s[i] is not touched when the text ends with the digits of the
    // fraction.
    if (i + 1 != s.size() || s[i] != 'Z') return false;
    static const unsigned monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || h > 23 || mi > 59 || se > 59) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return false;
    int64_t unix = daysFromCivilDate(y, mo, d) * 86400 + h * 3600 + mi * 60 + se;
    out = static_cast<double>(unix - kEpoch2001) + fraction;
    std::string back;
    // Formatting the result is the range test. It matters at the edge: in
    // 9999-12-31T23:59:59.999999 the fraction rounds up to a whole second at this magnitude, which
    // falls into year 10000 and is refused.
    return formatDate(out, back);
}

bool formatDate(double since2001, std::string& out) {
    // NaN and infinity have to be refused before the cast to an integer below, which is undefined
    // for them.
    if (!std::isfinite(since2001)) return false;
    // Rounding down drops parts of a second from the written text: 0.5 comes out as
    // 2001-01-01T00:00:00Z and -0.5 as 2000-12-31T23:59:59Z.
    double whole = std::floor(since2001);
    // Years 1 to 9999: what four digits can say.
    if (whole < -63113904000.0 || whole > 252423993599.0) return false;
    int64_t unix = static_cast<int64_t>(whole) + kEpoch2001;
    // Rounds down for times before 1970 too, which keeps secs within 0 to 86399: unix -1 gives (-1
    // - 86399) / 86400 = -1 day and 86399 seconds, which is 23:59:59.
    int64_t days = unix >= 0 ? unix / 86400 : (unix - 86399) / 86400;
    int64_t secs = unix - days * 86400;
    int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<long long>(y), m, d,
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    out = buf;
    return true;
}

// ---- reading --------------------------------------------------------------

// Line number of a byte offset, for the log.
int lineOf(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    size_t end = std::min(static_cast<size_t>(offset), text.size());
    int line = 1;
    for (size_t i = 0; i < end; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Walks the pugixml tree and builds the Value. A method that meets a fault answers false through
// fail(), and error stays set until a container takes the failure back with recovered(); one that
// no container takes back ends the document. The reading methods assign out on success alone,
// except text(), which clears it first.
struct Reader {
    std::string error;
    ptrdiff_t errorOffset = -1;
    // What the reader accepts but a careful author would not write.
    std::vector<std::pair<std::string, ptrdiff_t>> warnings;
    // A salvaging read drops what fails inside a container and reads on.
    bool salvage = false;
    std::vector<std::pair<std::string, ptrdiff_t>> dropped;

    void warn(const pugi::xml_node& at, std::string what) { warnings.emplace_back(std::move(what), at.offset_debug()); }

    bool fail(const pugi::xml_node& at, std::string what) {
        // The first failure is kept until recovered() clears it. The constant false lets a caller
        // fail and return in one statement.
        if (error.empty()) {
            error = std::move(what);
            errorOffset = at.offset_debug();
        }
        return false;
    }

    // In a salvaging read, the failure just met drops one entry of a container (noted with
    // `what`) and the reading goes on; in a strict one it fails the document.
    bool recovered(const std::string& what = {}) {
        if (!salvage || error.empty()) return false;
        dropped.emplace_back(what.empty() ? std::move(error) : what + ": " + error, errorOffset);
        // The string may have been moved from just above, and fail() records a new failure only
        // when it finds error empty.
        error.clear();
        errorOffset = -1;
        return true;
    }

    // The only children a value may have besides its own: comments and white space.
    static bool isIgnorable(const pugi::xml_node& n) {
        if (n.type() == pugi::node_comment || n.type() == pugi::node_pi || n.type() == pugi::node_declaration ||
            n.type() == pugi::node_doctype)
            return true;
        return (n.type() == pugi::node_pcdata) && trimmed(n.value()).empty();
    }

    // The text of a leaf element (string, integer, ...), CDATA included.
    bool text(const pugi::xml_node& e, std::string& out) {
        // The pieces are joined, so text split by a comment or a CDATA section is still one
        // string. White space is kept; callers that do not want it trim the result.
        out.clear();
        for (pugi::xml_node c : e.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                out += c.value();
            else if (c.type() != pugi::node_comment && c.type() != pugi::node_pi)
                return fail(c, std::string("unexpected <") + c.name() + "> inside <" + e.name() + ">");
        }
        return true;
    }

    bool value(const pugi::xml_node& e, int depth, Value& out) {
        // Bounds the recursion, and with it the stack in use. In a salvaging read, an element that
        // is too deep is dropped from the container around it.
        if (depth > kMaxDepth) return fail(e, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        std::string_view name = e.name();
        if (name == "dict") return dict(e, depth, out);
        if (name == "array") {
            auto a = Array::create();
            for (pugi::xml_node c : e.children()) {
                if (isIgnorable(c)) continue;
                Value item;
                // A dropped item leaves no gap: of 1, a broken item and 3, the array keeps 1 and
                // 3, so later items move down an index.
                if (c.type() != pugi::node_element ? fail(c, "text inside <array>") : value(c, depth + 1, item)) {
                    a->add(std::move(item));
                } else if (!recovered("an item of <array>")) {
                    return false;
                }
            }
            out = Value(a);
            return true;
        }
        if (name == "true" || name == "false") {
            for (pugi::xml_node c : e.children())
                if (!isIgnorable(c)) return fail(c, std::string("<") + e.name() + "> must be empty");
            out = Value(name == "true");
            return true;
        }
        std::string t;
        if (!text(e, t)) return false;
        if (name == "string") {
            out = Value(std::move(t));
            return true;
        }
        if (name == "integer") return integer(e, t, out);
        if (name == "real") return real(e, t, out);
        if (name == "data") {
            std::vector<uint8_t> bytes;
            if (!base64Decode(t, bytes)) return fail(e, "<data> is not valid base64");
            out = Value(Data::create(std::move(bytes)));
            return true;
        }
        if (name == "date") {
            double d = 0;
            if (!parseDate(trimmed(t), d)) return fail(e, "bad <date> \"" + std::string(trimmed(t)) + "\"");
            out = Value::date(d);
            return true;
        }
        return fail(e, "unknown element <" + std::string(name) + ">");
    }

    // Pairs keys with values through haveKey: while it is false a key element must come next,
    // while it is true the name in key waits for its value. Salvaging key a, key b, string x drops
    // a, which has no value, and keeps b with x.
    bool dict(const pugi::xml_node& e, int depth, Value& out) {
        auto d = Dictionary::create();
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node c : e.children()) {
            if (isIgnorable(c)) continue;
            if (c.type() != pugi::node_element) {
                fail(c, "text inside <dict>");
                if (recovered()) continue;
                return false;
            }
            const bool isKey = std::string_view(c.name()) == "key";
            if (haveKey && isKey) {
                fail(c, "<key> \"" + key + "\" has no value");
                if (!recovered()) return false;
                haveKey = false;  // this key starts the next entry
            }
            if (!haveKey) {
                if (!isKey) fail(c, std::string("<") + c.name() + "> in <dict> where a <key> belongs");
                if (isKey && text(c, key)) {
                    haveKey = true;
                    continue;
                }
                if (recovered()) continue;
                return false;
            }
            Value v;
            // Cleared before the value is read, so that a value dropped below takes its key with
            // it and the next element has to be a key again.
            haveKey = false;
            if (!value(c, depth + 1, v)) {
                if (recovered("the value of \"" + key + "\"")) continue;
                return false;
            }
            if (!d->map().insert_or_assign(key, std::move(v)).second)
                warn(c, "<key> \"" + key + "\" appears twice; the last value is kept");
        }
        if (haveKey) {
            fail(e, "<key> \"" + key + "\" has no value");
            if (!recovered()) return false;
        }
        out = Value(d);
        return true;
    }

    // The sign is cut off first and the digits are read unsigned, in base 10 or 16: -0x10 gives
    // magnitude 16 and then -16. from_chars takes no minus sign for an unsigned type, so a second
    // one, as in --5, is refused.
    bool integer(const pugi::xml_node& e, const std::string& t, Value& out) {
        std::string_view s = trimmed(t);
        bool negative = !s.empty() && s[0] == '-';
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
        int base = 10;
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            base = 16;
            s.remove_prefix(2);
        }
        uint64_t magnitude = 0;
        // Text after the digits leaves r.ptr short of the end, and a number past 64 bits sets
        // r.ec; both are refused. A bare 0x stays in base 10 and stops at the x.
        auto r = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
            return fail(e, "bad <integer> \"" + std::string(trimmed(t)) + "\"");
        // Negative numbers down to INT64_MIN; positive ones up to UINT64_MAX (kept as their bits).
        if (negative && magnitude > static_cast<uint64_t>(INT64_MAX) + 1)
            return fail(e, "<integer> out of range \"" + std::string(trimmed(t)) + "\"");
        // The negation is done on the unsigned value, where wrapping is defined; INT64_MIN has no
        // positive signed counterpart that could be negated.
        out = negative ? Value(static_cast<long long>(0 - magnitude)) : Value(static_cast<unsigned long long>(magnitude));
        return true;
    }

    bool real(const pugi::xml_node& e, const std::string& t, Value& out) {
        std::string_view s = trimmed(t);
        double d = 0;
        if (!s.empty() && scanLeadingNumber(s, d) == s.size()) {
            out = Value(d);
            return true;
        }
        std::string_view word = s;
        // The sign matters here because the Writer writes +infinity and -infinity; for nan it is
        // dropped.
        bool negative = !word.empty() && word[0] == '-';
        if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.remove_prefix(1);
        if (equalsNoCase(word, "nan")) {
            out = Value(std::nan(""));
            return true;
        }
        if (equalsNoCase(word, "inf") || equalsNoCase(word, "infinity")) {
            out = Value(negative ? -HUGE_VAL : HUGE_VAL);
            return true;
        }
        return fail(e, "bad <real> \"" + std::string(s) + "\"");
    }
};

// ---- writing --------------------------------------------------------------

struct Writer {
    std::string out;
    std::string problem;

    void escaped(std::string_view s) {
        for (char ch : s) {
            // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for control characters
            // where char is signed.
            auto c = static_cast<unsigned char>(ch);
            switch (ch) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                // A raw carriage return would be read back as a line feed, since XML parsers
                // normalise line ends; the character reference survives.
                case '\r': out += "&#13;"; break;
                default:
                    if (c < 0x20 && ch != '\n' && ch != '\t') {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "&#%u;", c);
                        out += buf;
                    } else {
                        out += ch;
                    }
            }
        }
    }
    void indent(int depth) { out.append(static_cast<size_t>(depth), '\t'); }
    void line(int depth, std::string_view text) {
        indent(depth);
        out += text;
        out += '\n';
    }
    void leaf(const char* tag, std::string_view text, int depth) {
        indent(depth);
        out += '<';
        out += tag;
        out += '>';
        escaped(text);
        out += "</";
        out += tag;
        out += ">\n";
    }

    // Answers false (and notes why) for a value a property list cannot hold; the rest
    // of the document is still written.
    bool value(const Value& v, int depth) {
        switch (v.type()) {
            case Value::Type::Bool: line(depth, v.asBool() ? "<true/>" : "<false/>"); return true;
            case Value::Type::Integer: leaf("integer", v.asString(), depth); return true;
            case Value::Type::Real: {
                double d = v.asDouble();
                if (std::isnan(d))
                    leaf("real", "nan", depth);
                else if (std::isinf(d))
                    leaf("real", d > 0 ? "+infinity" : "-infinity", depth);
                else
                    leaf("real", v.asString(), depth);
                return true;
            }
            case Value::Type::String:
                // XML has no way to say a NUL character: cutting the string there would lose data quietly.
                if (v.str().find('\0') != std::string::npos) return note("a string with a NUL character");
                leaf("string", v.str(), depth);
                return true;
            case Value::Type::Date: {
                std::string text;
                if (!formatDate(v.dateValue(), text)) return note("a date outside the years 1 to 9999");
                leaf("date", text, depth);
                return true;
            }
            case Value::Type::Data: {
                const auto& b = v.data()->bytes();
                leaf("data", base64Encode(b.data(), b.size()), depth);
                return true;
            }
            case Value::Type::Array: {
                if (v.array()->empty()) {
                    line(depth, "<array/>");
                    return true;
                }
                line(depth, "<array>");
                bool ok = true;
                // The call stands left of && so that it also runs for the items after a refused
                // one; with ok first they would be skipped. A null item writes nothing, so 1,
                // null, 3 is written as 1 and 3.
                for (const Value& item : *v.array()) ok = value(item, depth + 1) && ok;
                line(depth, "</array>");
                return ok;
            }
            case Value::Type::Dictionary: {
                if (v.dictionary()->empty()) {
                    line(depth, "<dict/>");
                    return true;
                }
                line(depth, "<dict>");
                bool ok = true;
                for (const auto& [k, item] : *v.dictionary()) {
                    // Tested before the key is written, so an entry refused here leaves neither
                    // key nor value in the document.
                    if (item.isNull() || item.type() == Value::Type::Object) {
                        ok = note("the value of \"" + k + "\" is not a property-list value");
                        continue;
                    }
                    if (k.find('\0') != std::string::npos) {
                        ok = note("a key with a NUL character");
                        continue;
                    }
                    leaf("key", k, depth + 1);
                    ok = value(item, depth + 1) && ok;
                }
                line(depth, "</dict>");
                return ok;
            }
            case Value::Type::Null: return note("an empty value");
            case Value::Type::Object: return note("a " + v.object()->className() + " object");
        }
        return false;
    }
    bool note(std::string what) {
        if (problem.empty()) problem = std::move(what);
        return false;
    }

    bool document(const Value& root) {
        out =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n";
        bool ok = value(root, 0);
        out += "</plist>\n";
        return ok;
    }
};

}  // namespace

namespace plist {

// Without salvage, one failure rejects the document and an empty Value comes back as Malformed.
// With it, a failure inside a container costs that entry and the answer is Partial. A failure of
// the outermost value or of the plist element itself is still Malformed, as no container is there
// to take it back.
Value parse(std::string_view xml, const std::string& nameForLog, bool salvage, ReadReport* report) {
    ReadReport local;
    ReadReport& result = report ? *report : local;
    result = {};
    size_t faults = 0;
    // Each fault is logged at once; with a report the first one is kept for the caller's line.
    auto fault = [&](const char* kind, const std::string& what, ptrdiff_t offset) {
        const std::string where = offset < 0 ? what : what + " (line " + std::to_string(lineOf(xml, offset)) + ")";
        if (!report) QKLog("%s property list %s: %s", kind, nameForLog.c_str(), where.c_str());
        else if (faults == 0) result.problem = where;
        ++faults;
    };
    auto answer = [&](ReadStatus st, Value v) {
        result.status = st;
        // Three dropped entries read as the first one followed by ", and 2 more".
        if (report && faults > 1) result.problem += ", and " + std::to_string(faults - 1) + " more";
        return v;
    };
    if (xml.substr(0, kBinaryMagic.size()) == kBinaryMagic) {
        fault("malformed", "a binary property list; the game reads XML ones only", -1);
        return answer(ReadStatus::Malformed, {});
    }
    Reader reader;
    reader.salvage = salvage;
    pugi::xml_document doc;
    // White-space text nodes are asked for so that a string of spaces alone keeps its content. The
    // price is such nodes between the elements as well, which isIgnorable lets the Reader skip.
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!r) {
        // A salvaging read goes on with what was parsed before the damage.
        if (!salvage || !doc.document_element()) {
            fault("malformed", r.description(), r.offset);
            return answer(ReadStatus::Malformed, {});
        }
        // Put in before the Reader adds its own drops, so the XML damage is the fault that a
        // report keeps in problem.
        reader.dropped.emplace_back(std::string("what follows: ") + r.description(), r.offset);
    }
    pugi::xml_node root = doc.document_element();
    if (!root) reader.fail(root, "no root element");
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node only;
        for (pugi::xml_node c : root.children()) {
            if (Reader::isIgnorable(c)) continue;
            if (only || c.type() != pugi::node_element) {
                reader.fail(c, "more than one value in <plist>");
                break;
            }
            only = c;
        }
        if (!only && reader.error.empty()) reader.fail(root, "<plist> holds no value");
        root = only;
    } else if (root) {
        reader.warn(root, "no <plist> element around the value");
    }
    Value v;
    if (reader.error.empty() && root && reader.value(root, 0, v)) {
        // Warnings go to the log even when there is a report, and they do not change the status.
        for (const auto& [what, offset] : reader.warnings)
            QKLog("property list %s: %s (line %d)", nameForLog.c_str(), what.c_str(), lineOf(xml, offset));
        for (const auto& [what, offset] : reader.dropped) fault("damaged", "dropped " + what, offset);
        return answer(reader.dropped.empty() ? ReadStatus::Ok : ReadStatus::Partial, std::move(v));
    }
    fault("malformed", reader.error, reader.errorOffset);
    return answer(ReadStatus::Malformed, {});
}

// Missing is kept apart from Unreadable, so a caller can treat an absent file differently from one
// that could not be read. Without a report either one is logged; both give an empty Value.
Value readFile(const std::string& path, bool salvage, ReadReport* report) {
    std::string text, why;
    const FileReadStatus read = readWholeFile(path, kMaxFileSize, text, &why);
    if (read == FileReadStatus::Ok) return parse(text, path, salvage, report);
    if (report) {
        report->status = read == FileReadStatus::Missing ? ReadStatus::Missing : ReadStatus::Unreadable;
        report->problem = why;
    } else {
        QKLog("cannot read property list %s: %s", path.c_str(), why.c_str());
    }
    return {};
}

std::string write(const Value& root) {
    Writer w;
    if (!w.document(root)) QKLog("property list written without %s", w.problem.c_str());
    return std::move(w.out);
}

bool writeFile(const Value& root, const std::string& path, std::string* why) {
    auto failed = [&](const std::string& reason) {
        if (why) *why = reason;
        else QKLog("cannot write property list %s: %s", path.c_str(), reason.c_str());
        return false;
    };
    Writer w;
    // Tested before the file is touched, so a tree that cannot be written in full leaves the old
    // file as it is.
    if (!w.document(root)) return failed("it holds " + w.problem);
    if (!writeFileAtomically(path, w.out)) return failed(std::strerror(errno));
    return true;
}

}  // namespace plist

// ---- braced string forms ----------------------------------------------------

namespace {
// A cursor over s: each successful step moves i on. Nothing is rewound after a failed step, so the
// caller has to give up the whole scan.
struct BraceScanner {
    std::string_view s;
    size_t i = 0;
    void space() {
        while (i < s.size() && isSpace(s[i])) ++i;
    }
    bool expect(char c) {
        space();
        if (i >= s.size() || s[i] != c) return false;
        ++i;
        return true;
    }
    bool number(float& out) {
        double d = 0;
        size_t n = scanLeadingNumber(s.substr(i), d);
        if (n == 0) return false;
        i += n;
        out = static_cast<float>(d);
        return true;
    }
    // "{a, b}"
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }
    bool end() {
        space();
        return i == s.size();
    }
};

std::string formatFloat(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}
std::string formatPair(float a, float b) { return "{" + formatFloat(a) + ", " + formatFloat(b) + "}"; }
}  // namespace

// Scans into a local so that out keeps its old value on failure; end() refuses text after the
// closing brace, as in "{1, 2} x". readSize and readRect work the same way.
bool readPoint(std::string_view s, Point& out) {
    BraceScanner sc{s};
    Point p;
    if (!sc.pair(p.x, p.y) || !sc.end()) return false;
    out = p;
    return true;
}

bool readSize(std::string_view s, Size& out) {
    BraceScanner sc{s};
    Size z;
    if (!sc.pair(z.width, z.height) || !sc.end()) return false;
    out = z;
    return true;
}

// Two pairs inside outer braces, as in "{{1, 2}, {3, 4}}": the origin first, then the size.
bool readRect(std::string_view s, Rect& out) {
    BraceScanner sc{s};
    Rect r;
    if (!sc.expect('{') || !sc.pair(r.origin.x, r.origin.y) || !sc.expect(',') || !sc.pair(r.size.width, r.size.height) ||
        !sc.expect('}') || !sc.end())
        return false;
    out = r;
    return true;
}

// Bad text is not reported: a default Point comes back. A caller that must tell the two apart
// needs readPoint; the size and rectangle forms below behave alike.
Point pointFromString(std::string_view s) {
    Point p;
    readPoint(s, p);
    return p;
}

Size sizeFromString(std::string_view s) {
    Size z;
    readSize(s, z);
    return z;
}

Rect rectFromString(std::string_view s) {
    Rect r;
    readRect(s, r);
    return r;
}

std::string stringFromPoint(Point p) { return formatPair(p.x, p.y); }
std::string stringFromSize(Size s) { return formatPair(s.width, s.height); }
std::string stringFromRect(const Rect& r) {
    return "{" + formatPair(r.origin.x, r.origin.y) + ", " + formatPair(r.size.width, r.size.height) + "}";
}

// ---- base64 -----------------------------------------------------------------

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

// Each 3 bytes become 4 characters, with = in place of what is absent at the end. For the 2 bytes
// 4D 61, v is 0x4D6100, its first three sextets are 19, 22 and 4, and the result is "TWE=".
std::string base64Encode(const uint8_t* bytes, size_t n) {
    std::string out;
    out.reserve((n + 2) / 3 * 4);
    for (size_t i = 0; i < n; i += 3) {
        uint32_t v = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < n) v |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < n) v |= bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        out += i + 2 < n ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// White space is skipped and the padding may be left out: "TWE" and "TWE=" both give the bytes 4D
// 61. After a false, out may hold the bytes decoded so far.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t acc = 0;
    int bits = 0;
    int padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = sextet(c);
        if (v < 0 || padding > 0) return false;  // a stray character, or data after the padding
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        // Over a group of four characters bits is left at 6, 4, 2 and 0, and each character but
        // the first completes a byte.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // Left-over bits: 0 (whole groups), 2 or 4 (one or two bytes short); 6 cannot be.
    if (bits >= 6 || padding > 2) return false;
    return true;
}
