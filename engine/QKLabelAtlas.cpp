/*
 * Lays a string out as one row of equal quads cut from a character map. Setting the text stores
 * it, grows the atlas if needed, rebuilds all quads and then sizes the node. It works on bytes,
 * not code points, so a multi-byte UTF-8 character takes one cell of room per byte.
 */
#include "engine/QKLabelAtlas.h"

#include <algorithm>

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKLabelAtlas, QKAtlasNode);

Ptr<QKLabelAtlas> QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
    const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight, unsigned startChar) {
    auto l = make<QKLabelAtlas>();
    return l->initWithStringCharMapFileItemWidthItemHeightStartCharMap(text, charMapFile, itemWidth, itemHeight,
                                                                       startChar)
               ? l
               : Ptr<QKLabelAtlas>();
}

bool QKLabelAtlas::initWithStringCharMapFileItemWidthItemHeightStartCharMap(const std::string& text,
                                                                           const std::string& charMapFile,
                                                                           int itemWidth, int itemHeight,
                                                                           unsigned startChar) {
    const auto n = static_cast<unsigned>(std::max<size_t>(1, std::min<size_t>(text.size(), kQKTextureAtlasMaxQuads)));
    if (!initWithTileFileTileWidthTileHeightItemsToRender(charMapFile, itemWidth, itemHeight, n)) return false;
    // Must be set before setString, which maps characters to cells with it at once.
    mapStartChar_ = startChar;
    setString(text);
    return true;
}

void QKLabelAtlas::setString(const std::string& text) {
    string_ = text.size() > kQKTextureAtlasMaxQuads ? text.substr(0, kQKTextureAtlasMaxQuads) : text;
    const auto n = static_cast<unsigned>(string_.size());
    // The atlas grows here and is not shrunk for a shorter text. This has to come before the
    // rebuild, whose loop stops at the capacity.
    if (textureAtlas_ && n > textureAtlas_->capacity()) textureAtlas_->resizeCapacity(n);
    updateAtlasValues();
    setContentSize(Size(static_cast<float>(n) * static_cast<float>(itemWidth_), static_cast<float>(itemHeight_)));
}

void QKLabelAtlas::updateAtlasValues() {
    if (!textureAtlas_) return;
    QKTexture2D* tex = textureAtlas_->texture();
    // Cleared before the checks below, so a label without a usable texture keeps no quads of its
    // former text.
    textureAtlas_->removeAllQuads();
    if (!tex || !tex->pixelsWide() || !tex->pixelsHigh() || itemsPerRow_ <= 0) return;
    const float W = static_cast<float>(tex->pixelsWide()), H = static_cast<float>(tex->pixelsHigh());
    const float iw = static_cast<float>(itemWidth_), ih = static_cast<float>(itemHeight_);
    const unsigned cells = static_cast<unsigned>(itemsPerRow_) * static_cast<unsigned>(std::max(itemsPerColumn_, 0));
    unsigned drawn = 0;
    // i gives the place on screen and drawn the index in the atlas. A skipped character leaves a
    // gap in the row but none among the quads.
    for (size_t i = 0; i < string_.size() && drawn < textureAtlas_->capacity(); ++i) {
        // Where char is signed, a byte above 127 would otherwise turn into a huge code and miss
        // its cell.
        const unsigned c = static_cast<unsigned char>(string_[i]);
        if (c < mapStartChar_ || c - mapStartChar_ >= cells) continue;
        const unsigned cell = c - mapStartChar_;
        // With 16 cells of 16 pixels per row in a 256-pixel square image and start character 32,
        // code 65 is cell 33: column 1, row 2, so left is 0.0625 and top 0.125.
        const float left = static_cast<float>(cell % static_cast<unsigned>(itemsPerRow_)) * iw / W;
        const float top = static_cast<float>(cell / static_cast<unsigned>(itemsPerRow_)) * ih / H;
        const float right = left + iw / W, bottom = top + ih / H;
        const float x = static_cast<float>(i) * iw;
        qkV3F_C4B_T2F_Quad q;
        // Texture rows run downwards and node coordinates upwards, so the smaller v goes with the
        // vertices at height ih.
        q.tl.texCoords = {left, top};
        q.tr.texCoords = {right, top};
        q.bl.texCoords = {left, bottom};
        q.br.texCoords = {right, bottom};
        q.bl.vertices = {x, 0, 0};
        q.br.vertices = {x + iw, 0, 0};
        q.tl.vertices = {x, ih, 0};
        q.tr.vertices = {x + iw, ih, 0};
        textureAtlas_->insertQuadAtIndex(q, drawn++);
    }
}
