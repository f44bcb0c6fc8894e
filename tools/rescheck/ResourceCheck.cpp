/*
 * Checks a folder of game resources and gathers what is missing or broken into a ResourceReport.
 * The run first lists the files and parses the property lists; the later checks look names up in
 * those two collections instead of going back to the folder. The sheet check also collects the
 * frame names that the check of named resources accepts in place of files. A problem is recorded
 * and the run goes on, so one pass reports as much as it can; only a folder that cannot be listed
 * ends it early.
 */
#include "tools/rescheck/ResourceCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sndfile.h>

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tools/reslib/Devices.h"
#include "tools/reslib/Files.h"
#include "tools/reslib/Fnt.h"
#include "tools/reslib/Image.h"

namespace {

const std::set<std::string> kPlistExtensions{".plist", ".xml", ".qkanim"};
// A string in a property list counts as a resource name only with one of these endings. Of these
// kinds, .jpg and .mp3 files are checked for presence but not opened.
const std::set<std::string> kNamedExtensions{".png", ".jpg", ".plist", ".xml", ".qkanim", ".wav", ".caf", ".mp3", ".fnt"};
const char* kFrameList = "SpriteFrameFiles.xml";

// Serves a single run: the collections start empty and are not cleared.
class Checker {
public:
    explicit Checker(const std::string& dir) : dir_(dir) {}

    ResourceReport run() {
        std::error_code ec;
        // If the folder cannot be opened, the iterator is already at its end and the loop does
        // nothing; ec is looked at afterwards. Subfolders are not entered.
        for (const auto& e : std::filesystem::directory_iterator(dir_, ec))
            if (e.is_regular_file()) files_.insert(e.path().filename().string());
        if (ec) {
            broken("", "", "cannot list the resource folder " + dir_);
            return report_;
        }
        // The order matters: the checks after this one read plists_, and checkNamedResources()
        // needs the frame names that checkSheets() collects.
        readPlists();
        checkSheets();
        checkFrameList();
        checkNamedResources();
        checkFonts();
        checkImagesAndSounds();
        return report_;
    }

private:
    // Reports a name once for each place that names it, keeping the first detail. The newline
    // keeps the two parts of the key apart, so "ab" with "c" differs from "a" with "bc".
    void missing(const std::string& name, const std::string& by, const std::string& detail) {
        std::string key = name + "\n" + by;
        if (reportedMissing_.insert(key).second) report_.missing.push_back({name, by, detail});
    }
    void broken(const std::string& name, const std::string& by, const std::string& detail) {
        report_.broken.push_back({name, by, detail});
    }

    // The file a device with variant index i finds for a name, or "".
    std::string resolve(const std::string& name, size_t device) const {
        // Counts down from the device's own variant to entry 0, so device 2 tries 2, 1, 0. The
        // order of kDeviceVariants is thus the fallback order, and a device does not find files
        // meant for a later entry.
        for (size_t n = device + 1; n-- > 0;) {
            std::string candidate = nameWithSuffix(name, kDeviceVariants[n].suffix);
            if (files_.count(candidate)) return candidate;
        }
        return "";
    }
    // The devices that find no file for the name ("" when every one does).
    std::string devicesMissing(const std::string& name) const {
        std::string out;
        for (size_t i = 0; i < kDeviceVariants.size(); ++i) {
            if (!resolve(name, i).empty()) continue;
            out += out.empty() ? "for " : ", ";
            // An empty suffix is written as "plain", giving a text such as "for plain, @ret".
            out += *kDeviceVariants[i].suffix ? kDeviceVariants[i].suffix : "plain";
        }
        return out;
    }
    // Counts as one check however many devices there are, and succeeds only if each of them finds
    // a file.
    bool requireFile(const std::string& name, const std::string& by) {
        ++report_.checked;
        std::string gaps = devicesMissing(name);
        if (gaps.empty()) return true;
        missing(name, by, gaps);
        return false;
    }

    void readPlists() {
        for (const auto& f : files_) {
            if (!kPlistExtensions.count(extension(f))) continue;
            ++report_.checked;
            // Must exist before the read to catch what the reader logs. A new one for each file
            // keeps the reasons apart.
            LogCapture log;
            Value v = plist::readFile(joinPath(dir_, f));
            if (v.isNull()) {
                // The list stays out of plists_, so later checks pass over it and it is not
                // reported again as a bad sheet.
                broken(f, "", loggedReason(log, "cannot read " + f));
                continue;
            }
            plists_[f] = std::move(v);
        }
    }

    // A "frames" dictionary is what marks a sheet, not the file's name or ending. Null for other
    // lists.
    static Dictionary* sheetFrames(const Value& v) {
        return v.dictionary() ? v.dictionary()->dictionaryForKey("frames") : nullptr;
    }
    static bool isSheet(const Value& v) { return sheetFrames(v) != nullptr; }

    // Reads each image at most once. A failure is stored as {-1, -1}, so a bad texture is reported
    // a single time though sheets, fonts and the final pass may all ask for it.
    bool imageSize(const std::string& file, int& w, int& h) {
        auto it = imageSizes_.find(file);
        if (it == imageSizes_.end()) {
            Image img;
            std::string error;
            if (!readPng(joinPath(dir_, file), img, error)) {
                broken(file, "", error);
                imageSizes_[file] = {-1, -1};
            } else {
                imageSizes_[file] = {img.width, img.height};
            }
            it = imageSizes_.find(file);
        }
        w = it->second.first;
        h = it->second.second;
        return w >= 0;
    }

    // Every sheet: its texture loads, its frames lie inside it, and the device
    // variants of one sheet hold the same frames.
    void checkSheets() {
        std::map<std::string, std::set<std::string>> framesByBase;
        // A first pass gathers the frames of all variants, because the comparison below needs the
        // complete set for each base name.
        for (const auto& [file, v] : plists_) {
            if (!isSheet(v)) continue;
            std::set<std::string> names;  // frames by the name they are stored under
            for (const auto& [name, frame] : *sheetFrames(v)) {
                names.insert(fileName(name));
                // Aliases count as names that other lists may use, but are not compared between
                // variants.
                if (Array* aliases = frame.dictionary() ? frame.dictionary()->arrayForKey("aliases") : nullptr)
                    for (const Value& a : *aliases)
                        if (a.isString()) frameNames_.insert(a.str());
            }
            frameNames_.insert(names.begin(), names.end());
            framesByBase[baseName(file)].insert(names.begin(), names.end());
            checkSheetTexture(file, v);
        }
        for (const auto& [file, v] : plists_) {
            if (!isSheet(v)) continue;
            const auto& all = framesByBase[baseName(file)];
            for (const auto& name : all) {
                bool has = false;
                for (const auto& [stored, frame] : *sheetFrames(v)) has = has || fileName(stored) == name;
                if (!has) missing(name, file, "a frame its other device variants have");
            }
        }
    }

    // "Logo@ret.plist" -> "Logo.plist"
    static std::string baseName(const std::string& file) {
        std::string out = file;
        for (const auto& d : kDeviceVariants) {
            // An empty suffix would match every name and has nothing to strip.
            if (!*d.suffix) continue;
            std::string ext = extension(out), base = withoutExtension(out);
            std::string s = d.suffix;
            // The strict size test leaves a name that consists of the suffix alone as it is.
            if (base.size() > s.size() && base.compare(base.size() - s.size(), s.size(), s) == 0)
                out = base.substr(0, base.size() - s.size()) + ext;
        }
        return out;
    }

    // Finds the texture's name, first in the metadata and then from the sheet's own name, and
    // holds each frame's rectangle against the image.
    void checkSheetTexture(const std::string& file, const Value& v) {
        std::string texture;
        if (Dictionary* m = v.dictionary()->dictionaryForKey("metadata")) {
            if (m->objectForKey("textureFileName").isString()) texture = m->objectForKey("textureFileName").str();
            else if (m->objectForKey("realTextureFileName").isString())
                texture = m->objectForKey("realTextureFileName").str();
        }
        if (texture.empty()) texture = withoutExtension(file) + ".png";
        ++report_.checked;
        // Looked up by its exact name, without the fallback between variants that requireFile()
        // allows.
        if (!files_.count(texture)) {
            missing(texture, file, "the sheet's texture");
            return;
        }
        int w = 0, h = 0;
        // imageSize() has already recorded the unreadable image, and without its size no rectangle
        // can be judged.
        if (!imageSize(texture, w, h)) return;
        for (const auto& [name, frame] : *sheetFrames(v)) {
            Rect r;
            bool rotated = false;
            Dictionary* f = frame.dictionary();
            if (!f) {
                broken(name, file, "the frame is not a dictionary");
                continue;
            }
            auto isString = [&](const char* key) { return f->objectForKey(key).isString(); };
            auto flag = [&](const char* key) {
                const Value& b = f->objectForKey(key);
                return b.isBool() && b.asBool();
            };
            // Frames come in three layouts: a "textureRect" string, a "frame" string, or separate
            // numbers. The first one present decides, and each string layout has its own rotation
            // flag.
            if (isString("textureRect")) {
                r = rectFromString(f->objectForKey("textureRect").str());
                rotated = flag("textureRotated");
            } else if (isString("frame")) {
                r = rectFromString(f->objectForKey("frame").str());
                rotated = flag("rotated");
            } else {
                // A missing number counts as 0, so a frame with no size at all fails the test
                // below.
                auto number = [&](const char* key) {
                    const Value& n = f->objectForKey(key);
                    return n.isNumber() && !n.isBool() ? static_cast<float>(n.asDouble()) : 0.0f;
                };
                r = Rect(number("x"), number("y"), number("width"), number("height"));
            }
            if (isString("spriteSize")) {
                Size s = sizeFromString(f->objectForKey("spriteSize").str());
                // A nonzero "spriteSize" replaces the size read above; the origin stays.
                if (s.width != 0 || s.height != 0) r.size = s;
            }
            // A rotated frame lies on its side in the texture. One of 30 x 50 at x = 100 covers 50
            // across and reaches 150, which is outside a texture 140 wide, though unrotated it
            // would end at 130.
            double fw = rotated ? r.size.height : r.size.width, fh = rotated ? r.size.width : r.size.height;
            ++report_.checked;
            if (fw <= 0 || fh <= 0 || r.origin.x < 0 || r.origin.y < 0 || r.origin.x + fw > w || r.origin.y + fh > h)
                broken(fileName(name), file, "the frame's rectangle lies outside " + texture);
        }
    }

    // The launch registers the sheets of "SpriteFrameFiles.xml" by base name.
    void checkFrameList() {
        auto it = plists_.find(kFrameList);
        if (it == plists_.end()) return;
        Array* list = it->second.array();
        if (!list) {
            broken(kFrameList, "", "not an array of sheet names");
            return;
        }
        for (const Value& n : *list) {
            if (!n.isString()) {
                broken(kFrameList, "", "an entry that is not a sheet name");
                continue;
            }
            std::string base = n.str();
            requireFile(base + ".png", kFrameList);
            // Without the list on every device there is no point in checking what kind it is.
            if (!requireFile(base + ".plist", kFrameList)) continue;
            for (size_t d = 0; d < kDeviceVariants.size(); ++d) {
                // Devices may find different variants, so each one's file is looked at. One that
                // is absent from plists_ could not be read and is already reported.
                std::string file = resolve(base + ".plist", d);
                auto p = plists_.find(file);
                if (p != plists_.end() && !isSheet(p->second)) broken(file, kFrameList, "not a sprite-sheet property list");
            }
        }
    }

    // Walks nested dictionaries and arrays and collects values, not dictionary keys. Strings with
    // '%' or '/' are skipped, so "boss.png" is taken but "boss_%d.png" is not.
    void collectNames(const Value& v, std::vector<std::string>& out) {
        if (Dictionary* d = v.dictionary()) {
            for (const auto& [key, e] : *d) collectNames(e, out);
        } else if (Array* a = v.array()) {
            for (const Value& e : *a) collectNames(e, out);
        } else if (v.isString()) {
            const std::string& s = v.str();
            if (s.find('%') == std::string::npos && s.find('/') == std::string::npos && kNamedExtensions.count(extension(s)))
                out.push_back(s);
        }
    }

    // Every resource name written in a property list (not a sheet's own) must
    // load on every device: a frame of some sheet, or a file.
    void checkNamedResources() {
        for (const auto& [file, v] : plists_) {
            if (isSheet(v) || file == kFrameList) continue;
            std::vector<std::string> names;
            collectNames(v, names);
            for (const auto& n : names) {
                // A frame on any sheet is enough here, since checkSheets() has already compared
                // the device variants.
                if (extension(n) == ".png" && frameNames_.count(n)) {
                    ++report_.checked;
                    continue;
                }
                requireFile(n, file);
            }
        }
    }

    void checkFonts() {
        for (const auto& f : files_) {
            if (extension(f) != ".fnt") continue;
            ++report_.checked;
            std::string text, error;
            FntFont font;
            if (!readTextFile(joinPath(dir_, f), text) || !parseFnt(text, font, error)) {
                // When the file cannot be read, parseFnt() is not called and error is still empty.
                broken(f, "", error.empty() ? "cannot read" : error);
                continue;
            }
            for (const auto& page : font.pageFiles) {
                ++report_.checked;
                // Pages, like sheet textures, must exist under the exact name.
                if (!files_.count(page)) {
                    missing(page, f, "the font's page");
                    continue;
                }
                int w = 0, h = 0;
                if (!imageSize(page, w, h)) continue;
                for (const auto& c : font.chars)
                    if (c.x < 0 || c.y < 0 || c.x + c.width > w || c.y + c.height > h)
                        broken(f, "", "character " + std::to_string(c.id) + " lies outside " + page);
            }
        }
    }

    void checkImagesAndSounds() {
        for (const auto& f : files_) {
            std::string ext = extension(f);
            if (ext == ".png") {
                ++report_.checked;
                int w, h;
                // Called for its side effect of reporting an image that cannot be read; the size
                // is not used.
                imageSize(f, w, h);
            } else if (ext == ".wav" || ext == ".caf") {
                ++report_.checked;
                // libsndfile wants the format field zero when a file is opened for reading.
                SF_INFO info{};
                SNDFILE* s = sf_open(joinPath(dir_, f).c_str(), SFM_READ, &info);
                if (!s) {
                    // There is no handle after a failed open; with null the library gives the
                    // reason for that last failure. Nothing needs closing either.
                    broken(f, "", sf_strerror(nullptr));
                    continue;
                }
                if (info.frames <= 0) broken(f, "", "the sound holds no samples");
                sf_close(s);
            }
        }
    }

    std::string dir_;
    // Bare file names, without the folder. The sorted set also gives the report a steady order.
    std::set<std::string> files_;
    std::map<std::string, Value> plists_;
    // Frame names without folders, plus aliases, from all sheets.
    std::set<std::string> frameNames_;
    std::map<std::string, std::pair<int, int>> imageSizes_;
    std::set<std::string> reportedMissing_;
    ResourceReport report_;
};

}  // namespace

std::vector<std::string> ResourceReport::lines() const {
    std::vector<std::string> out;
    for (const auto& m : missing) {
        std::string line = "missing resource: " + m.name;
        std::string context = m.namedBy.empty() ? "" : "named by " + m.namedBy;
        if (!m.detail.empty()) context += (context.empty() ? "" : "; ") + m.detail;
        if (!context.empty()) line += " (" + context + ")";
        out.push_back(line);
    }
    for (const auto& b : broken)
        out.push_back("broken resource: " + b.name + (b.namedBy.empty() ? "" : " (named by " + b.namedBy + ")") +
                      ": " + b.detail);
    return out;
}

// Compares with the name as it was reported, so a device suffix is not added or stripped.
bool ResourceReport::isMissing(const std::string& name) const {
    return std::any_of(missing.begin(), missing.end(), [&](const ResourceProblem& p) { return p.name == name; });
}

ResourceReport checkResourceFolder(const std::string& dir) { return Checker(dir).run(); }
