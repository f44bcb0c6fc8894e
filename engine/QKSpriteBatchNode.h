// Draws every sprite of one texture that hangs below it, at any depth, with one draw
// call. Each batched sprite keeps its quad in the batch node's texture atlas, in
// depth-first drawing order (children of negative z before their parent, the others
// after); descendants() lists the sprites in that order, entry i holding atlas index i.
// Before drawing, the batch node rebuilds the quads of the sprites that changed.
#pragma once

#include <vector>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "engine/QKTextureAtlas.h"
#include "engine/QKTexturedNode.h"

constexpr unsigned kQKSpriteBatchNodeDefaultCapacity = 29;

class QKSpriteBatchNode : public QKNode, public QKTextureProtocol {
public:
    static Ptr<QKSpriteBatchNode> batchNodeWithTexture(QKTexture2D* texture) {
        return batchNodeWithTextureCapacity(texture, kQKSpriteBatchNodeDefaultCapacity);
    }
    static Ptr<QKSpriteBatchNode> batchNodeWithTextureCapacity(QKTexture2D* texture, unsigned capacity);
    static Ptr<QKSpriteBatchNode> batchNodeWithFile(const std::string& file) {
        return batchNodeWithFileCapacity(file, kQKSpriteBatchNodeDefaultCapacity);
    }
    static Ptr<QKSpriteBatchNode> batchNodeWithFileCapacity(const std::string& file, unsigned capacity);
    static Ptr<QKSpriteBatchNode> spriteSheetWithTexture(QKTexture2D* t) { return batchNodeWithTexture(t); }
    static Ptr<QKSpriteBatchNode> spriteSheetWithTextureCapacity(QKTexture2D* t, unsigned n) {
        return batchNodeWithTextureCapacity(t, n);
    }
    static Ptr<QKSpriteBatchNode> spriteSheetWithFile(const std::string& f) { return batchNodeWithFile(f); }
    static Ptr<QKSpriteBatchNode> spriteSheetWithFileCapacity(const std::string& f, unsigned n) {
        return batchNodeWithFileCapacity(f, n);
    }

    QKSpriteBatchNode() = default;
    ~QKSpriteBatchNode() override;
    bool initWithTextureCapacity(QKTexture2D* texture, unsigned capacity);
    bool initWithFileCapacity(const std::string& file, unsigned capacity);

    // Only sprites are taken; one that finds no room in the atlas is refused (logged).
    QKNode* addChildZTag(QKNode* child, int z, int tag) override;
    void reorderChildZ(QKNode* child, int z) override;
    void removeChildCleanup(QKNode* child, bool cleanup) override;
    void removeChildAtIndexCleanup(unsigned index, bool cleanup);
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Puts the sprite (and its sprite subtree) into the atlas at i; false when the atlas
    // cannot grow (nothing changed then).
    bool insertChildInAtlasAtIndex(QKSprite* sprite, unsigned i);
    void removeSpriteFromAtlas(QKSprite* sprite);
    unsigned atlasIndexForChildAtZ(QKSprite* sprite, int z);
    unsigned highestAtlasIndexInChild(QKSprite* sprite);
    unsigned lowestAtlasIndexInChild(QKSprite* sprite);
    // Gives the subtree depth-first indices from i; answers the next free index.
    unsigned rebuildIndexInOrderAtlasIndex(QKSprite* sprite, unsigned i);
    bool increaseAtlasCapacity();

    void drawSelfWithChildren() override { draw(); }
    void draw() override;

    QKTexture2D* texture() const override { return textureAtlas_ ? textureAtlas_->texture() : nullptr; }
    void setTexture(QKTexture2D* texture) override;
    void setBlendType(int type) override { blendType_ = type; }
    int blendType() const override { return blendType_; }
    // That of the first descendant; false without one.
    bool colorsPlemultiplied() const override;
    void setIsTextureEnvMode(bool on) { isTextureEnvMode_ = on; }
    bool isTextureEnvMode() const { return isTextureEnvMode_; }
    QKTextureAtlas* textureAtlas() const { return textureAtlas_.get(); }
    void setTextureAtlas(QKTextureAtlas* atlas) { textureAtlas_ = atlas; }
    const std::vector<Ptr<QKSprite>>& descendants() const { return descendants_; }

    // A sprite of the atlas's texture and the rect, in batch mode with this node.
    Ptr<QKSprite> createSpriteWithRect(const Rect& rect);
    void initSpriteRect(QKSprite* sprite, const Rect& rect);

private:
    bool roomForQuads(unsigned n);
    unsigned subtreeSpriteCount(QKSprite* sprite) const;
    void insertSubtree(QKSprite* sprite, unsigned i);
    void releaseDescendants();

    Ptr<QKTextureAtlas> textureAtlas_;
    int blendType_ = QKBlendNormal;
    bool isTextureEnvMode_ = false;
    std::vector<Ptr<QKSprite>> descendants_;
};
