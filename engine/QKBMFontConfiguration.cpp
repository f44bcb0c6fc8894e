/*
 * Turns the text of a bitmap font file into tables for glyphs and kerning, and converts text
 * between UTF-8 and code points. Each line is split into a kind and its pairs, and the kind
 * decides which table is filled. Bad lines are counted and skipped, so one log line can sum them
 * up at the end. Lookups then work on the tables alone, with the presence bits deciding which
 * glyph entries count.
 */
#include "engine/QKBMFontConfiguration.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/QKFileUtils.h"
#include "platform/Log.h"

std::vector<unsigned> qkCodePointsOfUTF8(const std::string& text) {
    std::vector<unsigned> out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        unsigned cp = 0;
        // The high bits of the first byte tell how many bytes follow; its remaining bits start the
        // code point.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xe0) == 0xc0) {
            cp = c & 0x1fu;
            extra = 1;
        } else if ((c & 0xf0) == 0xe0) {
            cp = c & 0x0fu;
            extra = 2;
        } else if ((c & 0xf8) == 0xf0) {
            cp = c & 0x07u;
            extra = 3;
        } else {
            // A continuation byte with no lead, or a byte that can start no sequence, is replaced
            // and passed over alone.
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The last byte of the sequence must lie inside the text, which keeps the loop below
        // within bounds.
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            // Each continuation byte adds six bits. For E2 82 AC the value goes 2, then 0x82, then
            // 0x20AC.
            if ((d & 0xc0) != 0x80) ok = false;
            else cp = (cp << 6) | (d & 0x3fu);
        }
        if (!ok) {
            out.push_back(0xfffd);
            // Only the lead byte is passed over, so the bytes after it are examined afresh. A text
            // ending in E2 82 yields two replacements, while E2 followed by "A" yields one and
            // keeps the "A".
            ++i;
            continue;
        }
        out.push_back(cp > 0x10ffff ? 0xfffd : cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string qkUTF8OfCodePoints(const std::vector<unsigned>& codes) {
    std::string s;
    s.reserve(codes.size());
    for (unsigned cp : codes) {
        if (cp > 0x10ffff) cp = 0xfffd;
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xc0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            // The reverse of the decoder: 0x20AC is split into 2, 2 and 0x2C, giving E2 82 AC.
            s += static_cast<char>(0xe0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            s += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            s += static_cast<char>(0xf0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            s += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }
    return s;
}

namespace {

// One line of the file: its kind and its key=value pairs (quoted values keep spaces).
// False when a pair is cut off (a key without "=" or an unclosed quote).
bool splitLine(const std::string& line, std::string& kind, std::map<std::string, std::string>& pairs) {
    pairs.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t k0 = i;
    while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
    kind = line.substr(k0, i - k0);
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) return true;
        const size_t eq = line.find('=', i);
        const size_t space = line.find_first_of(" \t", i);
        // A blank before the next "=" means that this key has no value of its own. Pairs found
        // earlier on the line stay in the map.
        if (eq == std::string::npos || (space != std::string::npos && space < eq)) return false;
        std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < n && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            // The quotes are dropped, so a quoted number reads like a bare one.
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const size_t end = line.find_first_of(" \t", i);
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? n : end;
        }
        // A key repeated on a line keeps its last value.
        pairs[key] = value;
    }
}

// A whole decimal number within int; false for anything else.
bool number(const std::map<std::string, std::string>& p, const char* key, int& out) {
    auto it = p.find(key);
    if (it == p.end() || it->second.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would spoil
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(it->second.c_str(), &end, 10);
    // A leftover character such as the "x" in "12x" fails the number. The limit is a quarter of
    // the int range, so adding two accepted values cannot overflow.
    if (errno || *end || v < INT_MIN / 4 || v > INT_MAX / 4) return false;
    out = static_cast<int>(v);
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // The slash is kept so that a file name can be appended: "fonts/a.fnt" gives "fonts/", and a
    // bare name gives nothing.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Ptr<QKBMFontConfiguration> QKBMFontConfiguration::configurationWithFNTFile(const std::string& file) {
    auto c = make<QKBMFontConfiguration>();
    return c->initWithFNTfile(file) ? c : Ptr<QKBMFontConfiguration>();
}

bool QKBMFontConfiguration::initWithFNTfile(const std::string& file) {
    const std::string path = QKFileUtils::fullPathFromRelativePathShared(file);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        qkLogMissingResource(file);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return initWithStringName(text.str(), file);
}

bool QKBMFontConfiguration::initWithStringName(const std::string& text, const std::string& name) {
    fileName_ = name;
    // Clearing the bits is enough to forget the old glyphs; defs_ keeps stale entries that
    // definitionForChar will not return.
    present_.reset();
    kerning_.clear();
    commonHeight_ = 0;
    atlasName_.clear();
    int broken = 0, beyond = 0, known = 0;
    bool common = false;
    std::string kind;
    std::map<std::string, std::string> p;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lines ending in CR LF would otherwise carry the CR into their last value and make a
        // number there fail.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        const bool whole = splitLine(line, kind, p);
        // These kinds count as proof of a font file, but their pairs are not used. The check
        // therefore comes before the one for cut-off lines.
        if (kind == "info" || kind == "chars" || kind == "kernings") {
            ++known;
            continue;
        }
        if (!whole) {
            ++broken;
            continue;
        }
        if (kind == "common") {
            ++known;
            int h = 0;
            if (number(p, "lineHeight", h) && h > 0) {
                commonHeight_ = h;
                common = true;
            } else {
                ++broken;
            }
        } else if (kind == "page") {
            ++known;
            int id = 0;
            auto f = p.find("file");
            // The first page with id 0 wins. Other well-formed pages are ignored without being
            // counted as broken.
            if (!number(p, "id", id) || f == p.end() || f->second.empty()) ++broken;
            else if (id == 0 && atlasName_.empty()) atlasName_ = folderOf(name) + f->second;
        } else if (kind == "char") {
            ++known;
            qkBMFontDef d;
            int id = 0, x = 0, y = 0, w = 0, h = 0;
            if (!number(p, "id", id) || !number(p, "x", x) || !number(p, "y", y) || !number(p, "width", w) ||
                !number(p, "height", h) || !number(p, "xoffset", d.xOffset) || !number(p, "yoffset", d.yOffset) ||
                !number(p, "xadvance", d.xAdvance) || x < 0 || y < 0 || w < 0 || h < 0) {
                ++broken;
                continue;
            }
            // The table ends at 2047, so a well-formed glyph with code 2048 is counted apart from
            // the broken lines. This test also guards the index below.
            if (id < 0 || id >= static_cast<int>(kQKBMFontMaxChars)) {
                ++beyond;
                continue;
            }
            d.charID = static_cast<unsigned>(id);
            d.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
            // A repeated code replaces the earlier glyph.
            defs_[static_cast<size_t>(id)] = d;
            present_.set(static_cast<size_t>(id));
        } else if (kind == "kerning") {
            ++known;
            int first = 0, second = 0, amount = 0;
            if (!number(p, "first", first) || !number(p, "second", second) || !number(p, "amount", amount) ||
                first < 0 || second < 0 || first > 0xffff || second > 0xffff) {
                ++broken;
                continue;
            }
            // Both codes fit in 16 bits, so each pair has its own key: 65 and 86 give 65 × 65536 +
            // 86 = 4259926. The lookup must build the key in the same way.
            kerning_[static_cast<unsigned long>(first) * 65536ul + static_cast<unsigned long>(second)] = amount;
        } else {
            ++broken;
        }
    }
    // Kinds are counted even when their values are bad, so a damaged font still loads and only a
    // text without one known kind is refused.
    if (known == 0) {
        QKLog("bitmap font %s: not a font file", name.c_str());
        return false;
    }
    if (broken) QKLog("bitmap font %s: %d lines could not be read and were skipped", name.c_str(), broken);
    if (beyond)
        QKLog("bitmap font %s: %d characters with codes outside 0..%u were skipped", name.c_str(), beyond,
              kQKBMFontMaxChars - 1);
    if (!common) QKLog("bitmap font %s: no line height", name.c_str());
    if (atlasName_.empty()) QKLog("bitmap font %s: no atlas page", name.c_str());
    if (present_.none()) QKLog("bitmap font %s: no characters", name.c_str());
    return true;
}

const qkBMFontDef* QKBMFontConfiguration::definitionForChar(unsigned code) const {
    if (code >= kQKBMFontMaxChars || !present_.test(code)) return nullptr;
    // The pointer leads into this font's table: it is valid while the font lives, and reading
    // another text into the font can change what it shows.
    return &defs_[code];
}

int QKBMFontConfiguration::kerningAmountForFirstSecond(unsigned first, unsigned second) const {
    // Codes above 0xffff are turned away because they would spill into the other half of the key
    // and could match a different pair.
    if (kerning_.empty() || first > 0xffff || second > 0xffff) return 0;
    auto it = kerning_.find(static_cast<unsigned long>(first) * 65536ul + second);
    return it == kerning_.end() ? 0 : it->second;
}

void QKBMFontConfiguration::noteMissingChar(unsigned code) {
    // insert reports false for a code already in the set, which keeps a text drawn over and over
    // from filling the log.
    if (!reportedMissing_.insert(code).second) return;
    QKLog("bitmap font %s has no character U+%04X", fileName_.c_str(), code);
}
