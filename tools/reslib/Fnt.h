// The text form of bitmap fonts (".fnt"): "info", "common", "page", "chars",
// "char", "kernings" and "kerning" lines of key=value pairs.
#pragma once

#include <map>
#include <string>
#include <vector>

struct FntChar {
    int id = 0, x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FntKerning {
    int first = 0, second = 0, amount = 0;
};

struct FntFont {
    std::string face;
    int size = 0, lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::vector<std::string> pageFiles;
    std::vector<FntChar> chars;
    std::vector<FntKerning> kernings;
};

std::string writeFnt(const FntFont& font);
// Reads what the label reader needs; answers false with a reason for a file
// without a common line, a page, or chars.
bool parseFnt(const std::string& text, FntFont& out, std::string& error);
