// A text drawn from a character map: an image of equal cells, the first holding the
// map's start character and the others the codes after it, row by row. Characters
// outside the map take their cell's room and draw nothing.
#pragma once

#include <string>

#include "engine/QKAtlasNode.h"
#include "engine/QKLabelProtocol.h"

class QKLabelAtlas : public QKAtlasNode, public QKLabelProtocol {
public:
    // Null, logged, when the image cannot be loaded or the cells are empty.
    static Ptr<QKLabelAtlas> labelWithStringCharMapFileItemWidthItemHeightStartCharMap(const std::string& text,
                                                                                      const std::string& charMapFile,
                                                                                      int itemWidth, int itemHeight,
                                                                                      unsigned startChar);
    bool initWithStringCharMapFileItemWidthItemHeightStartCharMap(const std::string& text,
                                                                  const std::string& charMapFile, int itemWidth,
                                                                  int itemHeight, unsigned startChar);

    void setString(const std::string& text) override;
    std::string string() const override { return string_; }
    void updateAtlasValues() override;

private:
    std::string string_;
    unsigned mapStartChar_ = 0;
};
