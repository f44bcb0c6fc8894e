// A named rectangle of a texture (a sprite sheet) with the trimming data that puts
// it back into its untrimmed image: the rectangle's size is the trimmed image's size
// before any rotation; a rotated frame lies turned by a quarter turn in the texture;
// offset is the trimmed centre's offset from the untrimmed centre.
//
// A frame holds its texture either by the texture cache's key (the image file name),
// so that the cache may drop the texture while nothing draws with it and the frame
// loads it again on demand, or, for a texture the cache does not know, by reference.
#pragma once

#include <string>

#include "engine/QKTexture2D.h"
#include "engine/QKVertex.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class QKSpriteFrame : public Object {
public:
    QKSpriteFrame() = default;

    // Held by key when the texture cache has the texture, else by reference.
    bool initWithTextureRectRotatedOffsetOriginalSize(QKTexture2D* texture, const Rect& rect, bool rotated,
                                                      Point offset, Size originalSize);
    bool initWithTextureRect(QKTexture2D* texture, const Rect& rect) {
        return initWithTextureRectRotatedOffsetOriginalSize(texture, rect, false, Point(), rect.size);
    }
    bool initWithTextureRectOffset(QKTexture2D* texture, const Rect& rect, Point offset) {
        return initWithTextureRectRotatedOffsetOriginalSize(texture, rect, false, offset, rect.size);
    }
    bool initWithTextureRectOffsetOriginalSize(QKTexture2D* texture, const Rect& rect, Point offset, Size size) {
        return initWithTextureRectRotatedOffsetOriginalSize(texture, rect, false, offset, size);
    }
    // Held by key only; nothing is loaded.
    bool initWithTextureNameRectRotatedOffsetOriginalSize(const std::string& key, const Rect& rect, bool rotated,
                                                          Point offset, Size originalSize);

    static Ptr<QKSpriteFrame> frameWithTextureRect(QKTexture2D* texture, const Rect& rect);
    static Ptr<QKSpriteFrame> frameWithTextureRectOffset(QKTexture2D* texture, const Rect& rect, Point offset);
    static Ptr<QKSpriteFrame> frameWithTextureRectOffsetOriginalSize(QKTexture2D* texture, const Rect& rect,
                                                                     Point offset, Size originalSize);
    static Ptr<QKSpriteFrame> frameWithTextureRectRotatedOffsetOriginalSize(QKTexture2D* texture, const Rect& rect,
                                                                            bool rotated, Point offset,
                                                                            Size originalSize);
    static Ptr<QKSpriteFrame> frameWithTextureNameRectRotatedOffsetOriginalSize(const std::string& key,
                                                                                const Rect& rect, bool rotated,
                                                                                Point offset, Size originalSize);

    // The held texture, or the texture cache's texture of the key (loaded when it is
    // not, or no longer, cached); null when there is none.
    QKTexture2D* texture() const;
    // The key, or the cache's key of the held texture ("" when it is not cached).
    std::string textureKey() const;
    // A non-null texture clears the key; a non-empty key releases the texture.
    void setTexture(QKTexture2D* texture);
    void setTextureKey(const std::string& key);
    bool usesRetainedTexture() const { return key_.empty(); }

    // Texture coordinates of the corners tl, bl, tr, br (loads the texture).
    qkTex2FQuad texQuad() const;
    // The trimmed image's place in the untrimmed one, as fractions of the untrimmed size.
    Rect relativeRect() const;

    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    bool rotated() const { return rotated_; }
    void setRotated(bool r) { rotated_ = r; }
    Point offset() const { return offset_; }
    void setOffset(Point p) { offset_ = p; }
    Size originalSize() const { return originalSize_; }
    void setOriginalSize(Size s) { originalSize_ = s; }

    bool isEqual(const Object* other) const;
    unsigned hash() const;
    Ptr<QKSpriteFrame> copy() const;
    std::string description() const override;

private:
    Rect rect_;
    bool rotated_ = false;
    Point offset_;
    Size originalSize_;
    Ptr<QKTexture2D> texture_;
    std::string key_;
};
