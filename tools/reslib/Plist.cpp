/*
 * Property lists are converted between XML text and PlistValue trees, and brace-style sizes,
 * points and rectangles between numbers and strings. Reading goes from readPlistFile to
 * parsePlist, which checks the root, then down through parseValue and parseDict, which call each
 * other for nested containers. The first error stops the descent and travels up in error. Writing
 * walks the tree the same way, one tab deeper per level.
 */
#include "tools/reslib/Plist.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "tools/reslib/Files.h"

namespace {

// Declared early because parseDict and parseValue are mutually recursive.
bool parseValue(const pugi::xml_node& node, PlistValue& out, std::string& error);

std::string where(const pugi::xml_node& node) {
    return "<" + std::string(node.name()) + "> at offset " + std::to_string(node.offset_debug());
}

// Elements are taken in pairs, a <key> and the element after it; nodes that are not elements are
// skipped in between.
bool parseDict(const pugi::xml_node& node, PlistValue& out, std::string& error) {
    out = PlistValue::object();
    pugi::xml_node child = node.first_child();
    while (child) {
        if (child.type() != pugi::node_element) {
            child = child.next_sibling();
            continue;
        }
        if (std::string(child.name()) != "key") {
            error = "expected <key> in <dict>, found " + where(child);
            return false;
        }
        std::string key = child.text().get();
        // The next element is the value whatever its name. Two <key> elements in a row make the
        // second one the value, which parseValue then rejects as unknown.
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        if (out.contains(key)) {
            error = "key \"" + key + "\" appears twice in one <dict>";
            return false;
        }
        PlistValue v;
        if (!parseValue(value, v, error)) return false;
        out[key] = std::move(v);
        // The scan resumes after the value; resuming after the key would meet the value where a
        // <key> is expected.
        child = value.next_sibling();
    }
    return true;
}

bool parseValue(const pugi::xml_node& node, PlistValue& out, std::string& error) {
    std::string name = node.name();
    std::string text = node.text().get();
    if (name == "dict") return parseDict(node, out, error);
    if (name == "array") {
        out = PlistValue::array();
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element) continue;
            PlistValue v;
            if (!parseValue(c, v, error)) return false;
            out.push_back(std::move(v));
        }
        return true;
    }
    // Dates and data keep only their text, so writePlist writes them back as <string>.
    if (name == "string" || name == "date" || name == "data") {
        out = text;
        return true;
    }
    if (name == "integer") {
        char* end = nullptr;
        long long v = std::strtoll(text.c_str(), &end, 10);
        // The whole text must be used up: "12px" stops at "p" and is refused. Empty text needs its
        // own test, because there end already points at the terminator.
        if (text.empty() || *end != '\0') {
            error = "not an integer: \"" + text + "\" in " + where(node);
            return false;
        }
        out = v;
        return true;
    }
    if (name == "real") {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // strtod also accepts "inf" and "nan" and returns infinity on overflow, so finiteness is
        // tested separately.
        if (text.empty() || *end != '\0' || !std::isfinite(v)) {
            error = "not a real number: \"" + text + "\" in " + where(node);
            return false;
        }
        out = v;
        return true;
    }
    if (name == "true" || name == "false") {
        out = name == "true";
        return true;
    }
    error = "unknown element " + where(node);
    return false;
}

void writeValue(std::ostringstream& o, const PlistValue& v, int depth) {
    std::string pad(static_cast<size_t>(depth), '\t');
    // Only the characters that matter in element text are replaced; quotes may stand as they are
    // outside attributes.
    auto escape = [](const std::string& s) {
        std::string r;
        for (char c : s) {
            switch (c) {
                case '&': r += "&amp;"; break;
                case '<': r += "&lt;"; break;
                case '>': r += "&gt;"; break;
                default: r += c;
            }
        }
        return r;
    };
    if (v.is_object()) {
        if (v.empty()) {
            o << pad << "<dict/>\n";
            return;
        }
        o << pad << "<dict>\n";
        for (auto it = v.begin(); it != v.end(); ++it) {
            o << pad << "\t<key>" << escape(it.key()) << "</key>\n";
            writeValue(o, it.value(), depth + 1);
        }
        o << pad << "</dict>\n";
    } else if (v.is_array()) {
        if (v.empty()) {
            o << pad << "<array/>\n";
            return;
        }
        o << pad << "<array>\n";
        for (const auto& e : v) writeValue(o, e, depth + 1);
        o << pad << "</array>\n";
    } else if (v.is_boolean()) {
        o << pad << (v.get<bool>() ? "<true/>" : "<false/>") << "\n";
    } else if (v.is_number_integer()) {
        // Integers are handled before the general number branch, so a whole number stored as an
        // integer stays an <integer>.
        o << pad << "<integer>" << v.get<long long>() << "</integer>\n";
    } else if (v.is_number()) {
        char buf[64];
        // Nine significant digits hide binary noise: 0.1 is written as 0.1, where seventeen digits
        // would show 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.9g", v.get<double>());
        o << pad << "<real>" << buf << "</real>\n";
    } else if (v.is_string()) {
        o << pad << "<string>" << escape(v.get<std::string>()) << "</string>\n";
    } else {
        // A null, or another kind not handled above, becomes an empty string, so its key still has
        // a value when parseDict reads it back.
        o << pad << "<string></string>\n";
    }
}

// The %g format drops trailing zeros, so 64.0 becomes "64" and 12.5 stays "12.5"; it keeps six
// significant digits.
std::string number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

}  // namespace

// On failure out may hold a partly built tree, so use it only when the answer is true.
bool parsePlist(const std::string& xml, PlistValue& out, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        error = std::string("not XML: ") + r.description() + " at offset " + std::to_string(r.offset);
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        error = "no <plist> root element";
        return false;
    }
    pugi::xml_node value;
    int values = 0;
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        // The first element is kept while counting goes on, so the error can tell how many there
        // were.
        if (!values++) value = c;
    }
    if (values != 1) {
        error = "<plist> must hold exactly one value, it holds " + std::to_string(values);
        return false;
    }
    return parseValue(value, out, error);
}

bool readPlistFile(const std::string& path, PlistValue& out, std::string& error) {
    std::string text;
    if (!readTextFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    if (!parsePlist(text, out, error)) {
        error = fileName(path) + ": " + error;
        return false;
    }
    return true;
}

std::string writePlist(const PlistValue& root) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n";
    writeValue(o, root, 0);
    o << "</plist>\n";
    return o.str();
}

std::string plistSize(double w, double h) { return "{" + number(w) + "," + number(h) + "}"; }
std::string plistPoint(double x, double y) { return "{" + number(x) + "," + number(y) + "}"; }
// A rectangle nests its point and size: 1, 2, 30, 40 gives "{{1,2},{30,40}}".
std::string plistRect(double x, double y, double w, double h) {
    return "{" + plistPoint(x, y) + "," + plistSize(w, h) + "}";
}

// Braces, commas and other characters merely separate numbers: "{{1,2},{30,40}}" with max 4 fills
// 1, 2, 30, 40 and returns 4. The array must have room for max values, and the caller compares the
// returned count with what it needs.
int parseBracedNumbers(const std::string& s, double* out, int max) {
    int n = 0;
    const char* p = s.c_str();
    while (*p && n < max) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            double v = std::strtod(p, &end);
            // A lone sign or dot starts like a number but converts to nothing; stepping over it
            // keeps the loop from standing still.
            if (end == p) {
                ++p;
                continue;
            }
            out[n++] = v;
            p = end;
        } else {
            ++p;
        }
    }
    return n;
}
