/*
 * Loads a texture atlas cut into equal tiles, works out how many tiles fit the texture, and draws
 * the atlas's quads in a single colour. The atlas and the node each refer to the texture, so
 * replacing it goes through both.
 */
#include "engine/QKAtlasNode.h"

#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(QKAtlasNode, QKTexturedNode);

Ptr<QKAtlasNode> QKAtlasNode::atlasWithTileFileTileWidthTileHeightItemsToRender(const std::string& file, int w,
                                                                                int h, unsigned items) {
    auto n = make<QKAtlasNode>();
    return n->initWithTileFileTileWidthTileHeightItemsToRender(file, w, h, items) ? n : Ptr<QKAtlasNode>();
}

bool QKAtlasNode::initWithTileFileTileWidthTileHeightItemsToRender(const std::string& file, int w, int h,
                                                                  unsigned items) {
    if (w <= 0 || h <= 0) {
        QKLog("atlas node %s: tiles of %dx%d pixels", file.c_str(), w, h);
        return false;
    }
    itemWidth_ = w;
    itemHeight_ = h;
    textureAtlas_ = QKTextureAtlas::textureAtlasWithFileCapacity(file, items);
    if (!textureAtlas_) return false;
    // The base version is called by name because the atlas already has this texture. It must
    // precede calculateMaxItems, which measures texture_.
    QKTexturedNode::setTexture(textureAtlas_->texture());
    calculateMaxItems();
    return true;
}

void QKAtlasNode::calculateMaxItems() {
    const Size s = texture_ ? texture_->contentSize() : Size();
    // The cast drops a partial tile: a height of 100 with tiles of 16 gives 6, not 6.25.
    itemsPerColumn_ = itemHeight_ > 0 ? static_cast<int>(s.height / static_cast<float>(itemHeight_)) : 0;
    itemsPerRow_ = itemWidth_ > 0 ? static_cast<int>(s.width / static_cast<float>(itemWidth_)) : 0;
}

void QKAtlasNode::updateAtlasValues() { QKLog("QKAtlasNode:Abstract updateAtlasValue not overriden"); }

void QKAtlasNode::setTexture(QKTexture2D* texture) {
    if (textureAtlas_) textureAtlas_->setTexture(texture);
    QKTexturedNode::setTexture(texture);
}

void QKAtlasNode::draw() {
    if (!textureAtlas_) return;
    // With the colour array off, GL uses the one current colour for all vertices. It is switched
    // on again below for whatever draws next.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(resultColor_.r, resultColor_.g, resultColor_.b, resultColor_.a);
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    textureAtlas_->drawQuads();
    glEnableClientState(GL_COLOR_ARRAY);
}
