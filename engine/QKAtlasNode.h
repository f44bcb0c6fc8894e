// The base of grid-of-tiles nodes (character-map labels, tile maps): one texture
// atlas whose quads the subclass lays out in updateAtlasValues, drawn in the node's
// result colour (no per-vertex colours).
#pragma once

#include <string>

#include "engine/QKTextureAtlas.h"
#include "engine/QKTexturedNode.h"

class QKAtlasNode : public QKTexturedNode {
public:
    static Ptr<QKAtlasNode> atlasWithTileFileTileWidthTileHeightItemsToRender(const std::string& file, int width,
                                                                              int height, unsigned items);
    bool initWithTileFileTileWidthTileHeightItemsToRender(const std::string& file, int width, int height,
                                                         unsigned items);

    void calculateMaxItems();
    // Lays the quads out; the base only logs that a subclass must do it.
    virtual void updateAtlasValues();

    void setTexture(QKTexture2D* texture) override;
    QKTextureAtlas* textureAtlas() const { return textureAtlas_.get(); }
    void setTextureAtlas(QKTextureAtlas* atlas) { textureAtlas_ = atlas; }
    int itemsPerRow() const { return itemsPerRow_; }
    int itemsPerColumn() const { return itemsPerColumn_; }
    int itemWidth() const { return itemWidth_; }
    int itemHeight() const { return itemHeight_; }

    void draw() override;

protected:
    Ptr<QKTextureAtlas> textureAtlas_;
    int itemsPerRow_ = 0, itemsPerColumn_ = 0;
    int itemWidth_ = 0, itemHeight_ = 0;
};
