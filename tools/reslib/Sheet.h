// Sprite sheets: frames trimmed of their transparent borders, packed into one
// power-of-two texture (turned a quarter clockwise where that packs tighter),
// and described by a format-3 frame property list.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"
#include "tools/reslib/Image.h"

struct SheetFrameSource {
    std::string name;   // the frame's name, "Logo.png"
    Image image;        // the untrimmed image
    bool keepWhole = false;  // stored untrimmed (canvases that later drawing fills), even when empty
};

struct SheetFrame {
    std::string name;
    PixelRect textureRect;        // origin in the texture; size of the trimmed image before rotation
    bool rotated = false;         // stored a quarter turn clockwise (occupies h by w pixels)
    double offsetX = 0, offsetY = 0;  // trimmed centre minus untrimmed centre, y up
    int sourceWidth = 0, sourceHeight = 0;
    bool keptWhole = false;  // stored untrimmed on purpose (see SheetFrameSource)
};

struct Sheet {
    Image texture;
    std::vector<SheetFrame> frames;  // by name
};

enum class SheetRotation { Never, Allowed, TallFrames };

struct SheetOptions {
    SheetRotation rotation = SheetRotation::Allowed;  // TallFrames turns every tall frame (tests)
    int maxSize = 4096;
};

// Places rectangles of the given sizes, each with a transparent pixel around
// it, into the smallest power-of-two texture (at most maxSize on a side) that
// holds them; answers the texture size and each rectangle's top-left corner.
bool packRects(const std::vector<PixelRect>& sizes, int maxSize, int& width, int& height,
               std::vector<PixelRect>& places);

bool packSheet(std::vector<SheetFrameSource> sources, Sheet& out, std::string& error,
               const SheetOptions& options = {});
// The frame property list: "frames" keyed by frame name and "metadata" with
// "format" 3, "size" and "textureFileName".
Ptr<Dictionary> sheetPlist(const Sheet& sheet, const std::string& textureFileName);

// Reads a frame property list (formats 1 to 3) and its texture back into the
// untrimmed image of every frame, by frame name.
bool readSheetFrames(const std::string& plistPath, const std::string& texturePath,
                     std::vector<std::pair<std::string, Image>>& frames, std::string& error);
