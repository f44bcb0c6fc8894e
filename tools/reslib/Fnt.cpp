/*
 * Fonts go to and from the line-based text form, with FntFont as the common structure. The parser
 * takes each line's first word as its kind, splits the rest into a map with pairs, and reads
 * numbers through num. Lines of other kinds are skipped, and the checks on required parts run only
 * once the whole text has been read.
 */
#include "tools/reslib/Fnt.h"

#include <cstdlib>
#include <sstream>

namespace {

// key=value pairs of one line; quoted values keep their spaces.
std::map<std::string, std::string> pairs(const std::string& line) {
    std::map<std::string, std::string> out;
    // The search starts at the first space, past the kind word; a line without a space gives an
    // empty map.
    size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        size_t v = eq + 1;
        std::string value;
        if (v < line.size() && line[v] == '"') {
            size_t close = line.find('"', v + 1);
            if (close == std::string::npos) close = line.size();
            value = line.substr(v + 1, close - v - 1);
            // Continuing after the closing quote keeps spaces inside the value: face="My Font"
            // size=32 gives My Font, then size. With no closing quote the value runs to the end of
            // the line and the loop stops.
            i = close + 1;
        } else {
            size_t end = line.find(' ', v);
            value = line.substr(v, end == std::string::npos ? std::string::npos : end - v);
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// A missing key counts as 0, so optional fields need no test by the caller.
int num(const std::map<std::string, std::string>& p, const char* key) {
    auto it = p.find(key);
    return it == p.end() ? 0 : std::atoi(it->second.c_str());
}

}  // namespace

std::string writeFnt(const FntFont& f) {
    std::ostringstream o;
    o << "info face=\"" << f.face << "\" size=" << f.size
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    // The page count comes from pageFiles; the pages field is filled by parseFnt and not used
    // here.
    o << "common lineHeight=" << f.lineHeight << " base=" << f.base << " scaleW=" << f.scaleW
      << " scaleH=" << f.scaleH << " pages=" << f.pageFiles.size() << " packed=0\n";
    for (size_t i = 0; i < f.pageFiles.size(); ++i) o << "page id=" << i << " file=\"" << f.pageFiles[i] << "\"\n";
    o << "chars count=" << f.chars.size() << "\n";
    for (const auto& c : f.chars)
        o << "char id=" << c.id << " x=" << c.x << " y=" << c.y << " width=" << c.width << " height=" << c.height
          << " xoffset=" << c.xoffset << " yoffset=" << c.yoffset << " xadvance=" << c.xadvance
          << " page=0 chnl=15\n";
    if (!f.kernings.empty()) {
        o << "kernings count=" << f.kernings.size() << "\n";
        for (const auto& k : f.kernings)
            o << "kerning first=" << k.first << " second=" << k.second << " amount=" << k.amount << "\n";
    }
    return o.str();
}

bool parseFnt(const std::string& text, FntFont& out, std::string& error) {
    // The reset drops data from an earlier parse. After a failure, out holds whatever was read up
    // to then.
    out = FntFont{};
    std::istringstream in(text);
    std::string line;
    bool common = false;
    while (std::getline(in, line)) {
        // Text with CRLF line ends would otherwise keep the carriage return in the last value of a
        // line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string kind = line.substr(0, line.find(' '));
        auto p = pairs(line);
        if (kind == "info") {
            out.face = p["face"];
            out.size = num(p, "size");
        } else if (kind == "common") {
            common = true;
            out.lineHeight = num(p, "lineHeight");
            out.base = num(p, "base");
            out.scaleW = num(p, "scaleW");
            out.scaleH = num(p, "scaleH");
            out.pages = num(p, "pages");
        } else if (kind == "page") {
            out.pageFiles.push_back(p["file"]);
        } else if (kind == "char") {
            // The values are positional and must follow the field order of FntChar.
            out.chars.push_back({num(p, "id"), num(p, "x"), num(p, "y"), num(p, "width"), num(p, "height"),
                                 num(p, "xoffset"), num(p, "yoffset"), num(p, "xadvance")});
        } else if (kind == "kerning") {
            out.kernings.push_back({num(p, "first"), num(p, "second"), num(p, "amount")});
        }
    }
    if (!common || out.lineHeight <= 0) {
        error = "no common line with a line height";
        return false;
    }
    // A page line without a file key stores an empty name, which is why the first name is tested
    // as well as the list.
    if (out.pageFiles.empty() || out.pageFiles[0].empty()) {
        error = "no page file";
        return false;
    }
    if (out.chars.empty()) {
        error = "no characters";
        return false;
    }
    return true;
}
