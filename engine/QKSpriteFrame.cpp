/*
 * Describes a rectangle of a texture and converts it to texture coordinates and to its place in
 * the untrimmed image. The factories end in one of two init methods, which store the geometry and
 * then choose how the texture is held. The two setters keep key and reference exclusive, and an
 * empty key_ means that the frame relies on texture_. Lookup, comparison and copying all follow
 * that rule.
 */
#include "engine/QKSpriteFrame.h"

#include <cstdio>

#include "engine/QKTextureCache.h"

bool QKSpriteFrame::initWithTextureRectRotatedOffsetOriginalSize(QKTexture2D* texture, const Rect& rect,
                                                                 bool rotated, Point offset, Size originalSize) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    // The choice is made once, here: a texture that enters the cache later stays held by
    // reference.
    const std::string key = QKTextureCache::sharedTextureCache()->keyForTexture(texture);
    if (!key.empty()) setTextureKey(key);
    else setTexture(texture);
    return true;
}

bool QKSpriteFrame::initWithTextureNameRectRotatedOffsetOriginalSize(const std::string& key, const Rect& rect,
                                                                     bool rotated, Point offset, Size originalSize) {
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    setTextureKey(key);
    return true;
}

Ptr<QKSpriteFrame> QKSpriteFrame::frameWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    // The original size is the rectangle's own, so relativeRect() gives a width and height of 1
    // for a rectangle that is not empty.
    return frameWithTextureRectRotatedOffsetOriginalSize(texture, rect, false, Point(), rect.size);
}

Ptr<QKSpriteFrame> QKSpriteFrame::frameWithTextureRectOffset(QKTexture2D* texture, const Rect& rect, Point offset) {
    return frameWithTextureRectRotatedOffsetOriginalSize(texture, rect, false, offset, rect.size);
}

Ptr<QKSpriteFrame> QKSpriteFrame::frameWithTextureRectOffsetOriginalSize(QKTexture2D* texture, const Rect& rect,
                                                                         Point offset, Size originalSize) {
    return frameWithTextureRectRotatedOffsetOriginalSize(texture, rect, false, offset, originalSize);
}

Ptr<QKSpriteFrame> QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(QKTexture2D* texture,
                                                                                const Rect& rect, bool rotated,
                                                                                Point offset, Size originalSize) {
    auto f = make<QKSpriteFrame>();
    f->initWithTextureRectRotatedOffsetOriginalSize(texture, rect, rotated, offset, originalSize);
    return f;
}

Ptr<QKSpriteFrame> QKSpriteFrame::frameWithTextureNameRectRotatedOffsetOriginalSize(const std::string& key,
                                                                                    const Rect& rect, bool rotated,
                                                                                    Point offset,
                                                                                    Size originalSize) {
    auto f = make<QKSpriteFrame>();
    f->initWithTextureNameRectRotatedOffsetOriginalSize(key, rect, rotated, offset, originalSize);
    return f;
}

QKTexture2D* QKSpriteFrame::texture() const {
    // The cache is asked on each call and the result is not stored, so the frame itself does not
    // keep this texture alive.
    if (!key_.empty()) return QKTextureCache::sharedTextureCache()->addImage(key_);
    return texture_.get();
}

std::string QKSpriteFrame::textureKey() const {
    if (!key_.empty()) return key_;
    return QKTextureCache::sharedTextureCache()->keyForTexture(texture_.get());
}

void QKSpriteFrame::setTexture(QKTexture2D* texture) {
    texture_ = texture;
    // A null texture leaves the key alone, so a frame held by key can still find its texture.
    if (texture) key_.clear();
}

void QKSpriteFrame::setTextureKey(const std::string& key) {
    key_ = key;
    // An empty key leaves texture_ as it is; the frame then relies on that reference, which may be
    // null.
    if (!key.empty()) texture_ = nullptr;
}

qkTex2FQuad QKSpriteFrame::texQuad() const {
    qkTex2FQuad q;
    QKTexture2D* t = texture();
    // Without a texture or with a zero dimension the quad is returned as constructed, which also
    // avoids dividing by zero.
    if (!t || !t->pixelsWide() || !t->pixelsHigh()) return q;
    const float W = static_cast<float>(t->pixelsWide()), H = static_cast<float>(t->pixelsHigh());
    const float l = rect_.origin.x / W, top = rect_.origin.y / H;
    if (!rotated_) {
        // Pixels become fractions of the texture: in a 256 by 128 texture, a 32 by 16 rectangle at
        // (64, 32) gives l = top = 0.25 and r = b = 0.375.
        const float r = (rect_.origin.x + rect_.size.width) / W, b = (rect_.origin.y + rect_.size.height) / H;
        q.tl = {l, top};
        q.bl = {l, b};
        q.tr = {r, top};
        q.br = {r, b};
    } else {
        // rect_ holds the size before rotation, so width and height swap places in the texture:
        // the same rectangle now ends at r = 0.3125 and b = 0.5. The image's top edge runs down
        // the right side, from tl at (r, top) to tr at (r, b).
        const float r = (rect_.origin.x + rect_.size.height) / W, b = (rect_.origin.y + rect_.size.width) / H;
        q.tl = {r, top};
        q.bl = {l, top};
        q.tr = {r, b};
        q.br = {l, b};
    }
    return q;
}

Rect QKSpriteFrame::relativeRect() const {
    const float ow = originalSize_.width, oh = originalSize_.height;
    if (ow == 0 || oh == 0) return {};
    // Half the size difference is the margin of a centred image, and the offset shifts it from
    // there. A 60 by 30 rectangle from a 100 by 50 original with offset (10, 5) gives x = (20 +
    // 10) / 100 = 0.3, y = (10 + 5) / 50 = 0.3 and a size of 0.6 by 0.6.
    return {((ow - rect_.size.width) / 2 + offset_.x) / ow, ((oh - rect_.size.height) / 2 + offset_.y) / oh,
            rect_.size.width / ow, rect_.size.height / oh};
}

bool QKSpriteFrame::isEqual(const Object* other) const {
    const auto* f = dynamic_cast<const QKSpriteFrame*>(other);
    if (!f) return false;
    if (f->rect_ != rect_ || f->rotated_ != rotated_ || f->offset_ != offset_ || f->originalSize_ != originalSize_)
        return false;
    // A frame held by key never equals one held by reference, even for the same image, as the
    // cache is not consulted.
    if (usesRetainedTexture() != f->usesRetainedTexture()) return false;
    return usesRetainedTexture() ? texture_.get() == f->texture_.get() : key_ == f->key_;
}

// Uses only geometry that isEqual compares too, so equal frames hash alike. Frames that differ
// only in rotation or texture collide, and isEqual has to tell them apart.
unsigned QKSpriteFrame::hash() const {
    // Converting a negative float to unsigned is undefined, so sums at or below zero count as 0:
    // an offset of (-3, 1) adds nothing.
    auto truncated = [](float v) { return v > 0 ? static_cast<unsigned>(v) : 0u; };
    return truncated(offset_.x + offset_.y) +
           truncated(rect_.origin.x + rect_.origin.y + rect_.size.width + rect_.size.height) +
           truncated(originalSize_.width + originalSize_.height);
}

// Copies the fields directly, so the way of holding the texture carries over without a cache
// lookup; a held texture is shared, not duplicated.
Ptr<QKSpriteFrame> QKSpriteFrame::copy() const {
    auto f = make<QKSpriteFrame>();
    f->rect_ = rect_;
    f->rotated_ = rotated_;
    f->offset_ = offset_;
    f->originalSize_ = originalSize_;
    f->texture_ = texture_;
    f->key_ = key_;
    return f;
}

std::string QKSpriteFrame::description() const {
    char buf[200];
    // The size limit cuts longer text short instead of overrunning the buffer.
    std::snprintf(buf, sizeof buf, "<%s = %08lX | Rect = (%.2f,%.2f,%.2f,%.2f) | Offset = (%.2f,%2.f)>",
                  className().c_str(), static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)), rect_.origin.x,
                  rect_.origin.y, rect_.size.width, rect_.size.height, offset_.x, offset_.y);
    return buf;
}
