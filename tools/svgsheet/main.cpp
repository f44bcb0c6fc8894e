// svgsheet: turns the authored SVG art into what the game loads.
//
//   svgsheet sheet --name Sheet --out DIR frame.svg...
//       one sprite sheet per device variant: Sheet<suffix>.png and Sheet<suffix>.plist,
//       frames named after their SVG files ("Logo.svg" -> "Logo.png")
//   svgsheet image --out DIR [--options Name.json] Name.svg
//       a plain image per device variant: Name<suffix>.png (see ImageOptions)
//   svgsheet list --out FILE sheet-folder...
//       the array of sheet base names the game registers at launch
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/PropertyList.h"
#include "tools/reslib/Devices.h"
#include "tools/reslib/Files.h"
#include "tools/reslib/Image.h"
#include "tools/reslib/Sheet.h"

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "svgsheet: %s\n", message.c_str());
    return 1;
}

using nlohmann::json;

struct Args {
    std::string name, out, options;
    std::vector<std::string> inputs;
};

bool parseArgs(int argc, char** argv, Args& a) {
    for (int i = 2; i < argc; ++i) {
        std::string s = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (s == "--name") {
            if (!value(a.name)) return false;
        } else if (s == "--out") {
            if (!value(a.out)) return false;
        } else if (s == "--options") {
            if (!value(a.options)) return false;
        } else {
            a.inputs.push_back(s);
        }
    }
    return !a.out.empty();
}

// The frames a sheet keeps whole: "sheet.json" beside the SVGs may list their names
// (without ".svg") under "whole": canvases that the game draws into later, which
// must keep their full size even while they are empty.
std::vector<std::string> wholeFrames(const std::string& firstSvg) {
    std::vector<std::string> names;
    std::string text;
    std::string dir = std::filesystem::path(firstSvg).parent_path().string();
    if (!readTextFile(joinPath(dir, "sheet.json"), text)) return names;
    json opts = json::parse(text, nullptr, false);
    if (opts.is_object() && opts.contains("whole") && opts["whole"].is_array())
        for (const auto& n : opts["whole"])
            if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

int makeSheet(const Args& a) {
    if (a.name.empty() || a.inputs.empty()) return fail("sheet needs --name and at least one SVG");
    const std::vector<std::string> whole = wholeFrames(a.inputs.front());
    std::map<int, Sheet> byScale;
    for (const auto& v : kDeviceVariants) {
        if (byScale.count(v.scale)) continue;
        std::vector<SheetFrameSource> frames;
        for (const auto& svg : a.inputs) {
            SheetFrameSource f;
            f.name = stem(svg) + ".png";
            f.keepWhole = std::find(whole.begin(), whole.end(), stem(svg)) != whole.end();
            std::string error;
            if (!renderSvg(svg, v.scale, f.image, error)) return fail(error);
            frames.push_back(std::move(f));
        }
        std::string error;
        if (!packSheet(std::move(frames), byScale[v.scale], error)) return fail(a.name + ": " + error);
    }
    for (const auto& v : kDeviceVariants) {
        std::string base = a.name + v.suffix, error;
        if (!writePng(byScale[v.scale].texture, joinPath(a.out, base + ".png"), error)) return fail(error);
        if (!plist::writeFile(sheetPlist(byScale[v.scale], base + ".png"), joinPath(a.out, base + ".plist")))
            return fail("cannot write " + base + ".plist");
    }
    return 0;
}

// Options of a plain image, from the JSON file beside its SVG (all optional):
//   "fit": "screen"          the document is centred on each device's whole screen,
//                            drawn at the device's scale and cut to the screen's size
//   "rotate": "clockwise"    the result is turned a quarter clockwise (portrait launch images)
//   "suffixes": ["", ...]    the device variants to make (default: all)
//   "files": {"@ret": "Default@2x.png", ...}   file names per variant (default Name<suffix>.png)
int makeImage(const Args& a) {
    if (a.inputs.size() != 1) return fail("image needs exactly one SVG");
    const std::string& svg = a.inputs[0];
    json opts = json::object();
    if (!a.options.empty()) {
        std::string text;
        if (!readTextFile(a.options, text)) return fail("cannot read " + a.options);
        opts = json::parse(text, nullptr, false);
        if (opts.is_discarded() || !opts.is_object()) return fail(a.options + ": not a JSON object");
    }
    bool screen = opts.value("fit", std::string()) == "screen";
    bool rotate = opts.value("rotate", std::string()) == "clockwise";
    std::vector<std::string> suffixes;
    if (opts.contains("suffixes")) {
        for (const auto& s : opts["suffixes"]) suffixes.push_back(s.get<std::string>());
    } else {
        for (const auto& v : kDeviceVariants) suffixes.push_back(v.suffix);
    }
    std::map<std::string, Image> rendered;  // by scale and screen
    for (const auto& v : kDeviceVariants) {
        if (std::find(suffixes.begin(), suffixes.end(), v.suffix) == suffixes.end()) continue;
        std::string key = std::to_string(v.scale) + (screen ? "/" + std::to_string(v.screenWidth) + "x" +
                                                                   std::to_string(v.screenHeight)
                                                             : "");
        if (!rendered.count(key)) {
            Image img;
            std::string error;
            bool ok = screen ? renderSvgCentred(svg, v.scale, v.screenWidth, v.screenHeight, img, error)
                             : renderSvg(svg, v.scale, img, error);
            if (!ok) return fail(error);
            if (rotate) img = rotateClockwise(img);
            rendered[key] = std::move(img);
        }
        std::string file = stem(svg) + v.suffix + ".png";
        if (opts.contains("files") && opts["files"].contains(v.suffix))
            file = opts["files"][v.suffix].get<std::string>();
        std::string error;
        if (!writePng(rendered[key], joinPath(a.out, file), error)) return fail(error);
    }
    return 0;
}

// A sheet folder may hold "sheet.json" with "listed": false for a sheet that a
// scene loads itself (the logo's atlas) and the launch must not register.
int makeList(const Args& a) {
    auto names = Array::create();
    std::vector<std::string> dirs = a.inputs;
    std::sort(dirs.begin(), dirs.end());
    for (const auto& dir : dirs) {
        std::string text;
        if (readTextFile(joinPath(dir, "sheet.json"), text)) {
            json opts = json::parse(text, nullptr, false);
            if (opts.is_discarded() || !opts.is_object()) return fail(dir + "/sheet.json: not a JSON object");
            if (!opts.value("listed", true)) continue;
        }
        names->add(fileName(dir));
    }
    if (!plist::writeFile(names, a.out)) return fail("cannot write " + a.out);
    return 0;
}

}  // namespace

// In a sanitizer build the leak check would stop this tool over the text-shaping
// libraries' own caches, which live until exit (an SVG with lettering, such as a digit
// map, pulls them in). A short-lived build tool loses nothing by skipping that check.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    Args a;
    if (argc < 2 || !parseArgs(argc, argv, a))
        return fail("usage: svgsheet sheet|image|list --out PATH [--name N] [--options F] inputs...");
    std::string cmd = argv[1];
    if (cmd == "sheet") return makeSheet(a);
    if (cmd == "image") return makeImage(a);
    if (cmd == "list") return makeList(a);
    return fail("unknown command " + cmd);
}
