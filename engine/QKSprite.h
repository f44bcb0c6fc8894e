// One rectangle of a texture drawn as a quad of four coloured, textured vertices
// (tl, bl, tr, br). A sprite draws by itself, or as a member of a sprite batch node
// whose texture atlas holds its quad: then geometry changes only mark it dirty and
// the batch node rebuilds its quad before drawing.
//
// Frames may be trimmed (the texture rectangle is smaller than the untrimmed size,
// which is the content size, and sits at an offset inside it) and may lie rotated by
// a quarter turn in the texture. Hidden or not-drawn batched sprites, and those with
// a hidden or not-drawn ancestor, collapse their quad to a point.
#pragma once

#include <map>
#include <string>

#include "engine/QKTexturedNode.h"
#include "engine/QKVertex.h"

class QKAnimation;
class QKSpriteBatchNode;
class QKSpriteFrame;
class QKTextureAtlas;

constexpr unsigned kQKSpriteIndexNotInitialized = 0xffffffffu;

class QKSprite : public QKTexturedNode {
public:
    // ---- creation --------------------------------------------------------------------
    static Ptr<QKSprite> spriteWithTexture(QKTexture2D* texture);
    static Ptr<QKSprite> spriteWithTextureRect(QKTexture2D* texture, const Rect& rect);
    // Null when the image cannot be loaded.
    static Ptr<QKSprite> spriteWithFile(const std::string& file);
    static Ptr<QKSprite> spriteWithFileRect(const std::string& file, const Rect& rect);
    static Ptr<QKSprite> spriteWithSpriteFrame(QKSpriteFrame* frame);
    // An unknown name gives a sprite that draws nothing (the frame cache logs the name).
    static Ptr<QKSprite> spriteWithSpriteFrameName(const std::string& name);
    static Ptr<QKSprite> spriteWithBatchNodeRect(QKSpriteBatchNode* batch, const Rect& rect);
    static Ptr<QKSprite> spriteWithSpriteSheetRect(QKSpriteBatchNode* batch, const Rect& rect) {
        return spriteWithBatchNodeRect(batch, rect);
    }
    // The launch image of the running device ("Default.png", "Default@2x.png", ...).
    static Ptr<QKSprite> spriteWithDefaultPNG();

    QKSprite();
    ~QKSprite() override;

    bool initWithTexture(QKTexture2D* texture);
    virtual bool initWithTextureRect(QKTexture2D* texture, const Rect& rect);
    bool initWithFile(const std::string& file);
    bool initWithFileRect(const std::string& file, const Rect& rect);
    bool initWithSpriteFrame(QKSpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithBatchNodeRect(QKSpriteBatchNode* batch, const Rect& rect);
    bool initWithSpriteSheetRect(QKSpriteBatchNode* batch, const Rect& rect) { return initWithBatchNodeRect(batch, rect); }
    bool initWithDefaultPNG();
    // The launch image's name for the current device suffix.
    static std::string defaultPNGName();

    // ---- texture rectangle and frames ----------------------------------------------------
    virtual void setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRectRotatedUntrimmedSize(rect, rectRotated_, rect.size); }
    void setTextureRectRotated(const Rect& rect, bool rotated) {
        setTextureRectRotatedUntrimmedSize(rect, rotated, rect.size);
    }
    const Rect& textureRect() const { return rect_; }
    bool textureRectRotated() const { return rectRotated_; }
    virtual void updateTextureCoords(const Rect& rect);

    void setDisplayFrame(QKSpriteFrame* frame);
    void setDisplayFrameByName(const std::string& name);
    void setDisplayFrameIndex(const std::string& animationName, unsigned index);
    bool isFrameDisplayed(QKSpriteFrame* frame) const;
    Ptr<QKSpriteFrame> displayedFrame() const;
    void addAnimation(QKAnimation* animation);
    QKAnimation* animationByName(const std::string& name) const;

    void setFlipX(bool f);
    bool flipX() const { return flipX_; }
    void setFlipY(bool f);
    bool flipY() const { return flipY_; }

    // Moves the anchor to the centre of the trimmed picture without moving the sprite.
    void changeAnchorPointToTrimmedCenter();
    // From the texture rectangle (pixels from its lower-left corner, y up) to texture
    // coordinates (u right, v down); flips and the trim offset are not included.
    AffineTransform spriteToTextureTransform() const;

    Point offsetPosition() const { return offsetPosition_; }
    Point unflippedOffsetPositionFromCenter() const { return unflippedOffsetPositionFromCenter_; }
    const qkV3F_C4B_T2F_Quad& quad() const { return quad_; }
    void setQuad(const qkV3F_C4B_T2F_Quad& q) { quad_ = q; }

    // ---- batch membership ------------------------------------------------------------------
    virtual void useSelfRender();
    virtual void useBatchNode(QKSpriteBatchNode* batch);
    void useSpriteSheetRender(QKSpriteBatchNode* batch) { useBatchNode(batch); }
    bool usesBatchNode() const { return usesBatchNode_; }
    void setUsesBatchNode(bool b) { usesBatchNode_ = b; }
    QKSpriteBatchNode* batchNode() const;
    void setBatchNode(QKSpriteBatchNode* b);
    QKTextureAtlas* textureAtlas() const;
    void setTextureAtlas(QKTextureAtlas* a);
    unsigned atlasIndex() const { return atlasIndex_; }
    void setAtlasIndex(unsigned i) { atlasIndex_ = i; }
    bool dirty() const { return dirty_; }
    using QKNode::setDirty;
    void setDirty(bool d) { dirty_ = d; }
    bool recursiveDirty() const { return recursiveDirty_; }
    virtual void setDirtyRecursively(bool d);
    bool hasChildren() const { return hasChildren_; }
    // Rebuilds the quad in the atlas (batch mode).
    void updateTransform();
    virtual void updateVerticesForTransformAndVertexZ(const AffineTransform& m, float z);

    // ---- node overrides ----------------------------------------------------------------------
    QKNode* addChildZTag(QKNode* child, int z, int tag) override;
    void reorderChildZ(QKNode* child, int z) override;
    void removeChildCleanup(QKNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setPosition(Point p) override;
    void setRotation(float r) override;
    void setScaleX(float s) override;
    void setScaleY(float s) override;
    void setScale(float s) override;
    void setSkewX(float s) override;
    void setSkewY(float s) override;
    void setFlipRelativeX(bool f) override;
    void setFlipRelativeY(bool f) override;
    void setVertexZ(float z) override;
    void setAnchorPoint(Point a) override;
    void setVisible(bool v) override;
    void setShouldDraw(bool d) override;

    void updateVertexDataWithColor(qkColor4B color) override;

    // ---- drawing -------------------------------------------------------------------------------
    void draw() override;
    // One visit with the texture filtered linearly (anti-alias) or by nearest texel (alias).
    void visitForceAntiAliasFilter();
    void visitForceAliasFilter();
    // Fades the sprite out toward its lower edge (both bottom vertices transparent)
    // until the next colour update or removeGradient.
    void setGradient(float bottomAlpha);
    void removeGradient();

    std::string description() const override;

protected:
    // The blend function, the texture and the quad's arrays of a drawing by itself.
    void prepareQuadDraw();
    // Marks a batched sprite (and its subtree) for a rebuild after a geometry change.
    void markBatchDirty();
    void writeQuadToAtlas();
    void visitWithFilter(GLenum filter);
    void setFlip(bool& flag, bool f);

    WeakPtr<QKTextureAtlas> textureAtlas_;
    unsigned atlasIndex_ = kQKSpriteIndexNotInitialized;
    WeakPtr<QKSpriteBatchNode> batchNode_;
    bool dirty_ = false;
    bool recursiveDirty_ = false;
    bool hasChildren_ = false;
    bool usesBatchNode_ = false;
    Rect rect_;
    bool rectRotated_ = false;
    Point offsetPosition_;
    Point unflippedOffsetPositionFromCenter_;
    qkV3F_C4B_T2F_Quad quad_;
    bool flipX_ = false, flipY_ = false;
    std::map<std::string, Ptr<QKAnimation>> animations_;
};
