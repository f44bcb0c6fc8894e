/*
 * Keeps one quad in step with a texture rectangle, flips, colour and node geometry, and either
 * draws it straight from memory or stores it in a batch's atlas. The factories and init methods
 * all end in setTextureRectRotatedUntrimmedSize, which sets the content size, texture coordinates
 * and trim offset. A self-rendering sprite gets its corner positions there, in its own space. A
 * batched one only raises dirty_, and updateTransform later works out the corners in the batch's
 * space, writes the quad to the atlas and clears the flags. Colour changes skip that wait once the
 * sprite has an atlas index.
 */
#include "engine/QKSprite.h"

#include <cstdio>

#include "engine/QKAnimation.h"
#include "engine/QKFileUtils.h"
#include "engine/QKGL.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureAtlas.h"
#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(QKSprite, QKTexturedNode);

namespace {
// Runs one init call on a new sprite and turns a false result into a null pointer, so a factory's
// caller has a single thing to test.
template <class F>
Ptr<QKSprite> makeSprite(F&& init) {
    auto s = make<QKSprite>();
    return init(*s) ? s : Ptr<QKSprite>();
}

void setQuadPositions(qkV3F_C4B_T2F_Quad& q, float x1, float y1, float x2, float y2) {
    q.bl.vertices = {x1, y1, 0};
    q.br.vertices = {x2, y1, 0};
    q.tl.vertices = {x1, y2, 0};
    q.tr.vertices = {x2, y2, 0};
}
}  // namespace

// ---- creation -------------------------------------------------------------------------------

Ptr<QKSprite> QKSprite::spriteWithTexture(QKTexture2D* t) {
    return makeSprite([&](QKSprite& s) { return s.initWithTexture(t); });
}
Ptr<QKSprite> QKSprite::spriteWithTextureRect(QKTexture2D* t, const Rect& r) {
    return makeSprite([&](QKSprite& s) { return s.initWithTextureRect(t, r); });
}
Ptr<QKSprite> QKSprite::spriteWithFile(const std::string& f) {
    return makeSprite([&](QKSprite& s) { return s.initWithFile(f); });
}
Ptr<QKSprite> QKSprite::spriteWithFileRect(const std::string& f, const Rect& r) {
    return makeSprite([&](QKSprite& s) { return s.initWithFileRect(f, r); });
}
Ptr<QKSprite> QKSprite::spriteWithSpriteFrame(QKSpriteFrame* frame) {
    return makeSprite([&](QKSprite& s) { return s.initWithSpriteFrame(frame); });
}
Ptr<QKSprite> QKSprite::spriteWithSpriteFrameName(const std::string& name) {
    return makeSprite([&](QKSprite& s) { return s.initWithSpriteFrameName(name); });
}
Ptr<QKSprite> QKSprite::spriteWithBatchNodeRect(QKSpriteBatchNode* b, const Rect& r) {
    return makeSprite([&](QKSprite& s) { return s.initWithBatchNodeRect(b, r); });
}
Ptr<QKSprite> QKSprite::spriteWithDefaultPNG() {
    return makeSprite([](QKSprite& s) { return s.initWithDefaultPNG(); });
}

QKSprite::QKSprite() {
    // Virtual calls in a constructor reach this class's versions, not those of a subclass.
    // usesBatchNode_ is false from here on, so the anchor change below marks nothing.
    useSelfRender();
    setAnchorPoint(Point(0.5f, 0.5f));
}

QKSprite::~QKSprite() = default;

bool QKSprite::initWithTexture(QKTexture2D* texture) {
    // A null texture is accepted: the rectangle is then empty and the init still succeeds.
    return initWithTextureRect(texture, Rect(Point(), texture ? texture->contentSize() : Size()));
}

bool QKSprite::initWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    // The texture has to be in place first, because the texture coordinates are the rectangle
    // divided by the texture's pixel size.
    setTexture(texture);
    setTextureRectRotated(rect, false);
    return true;
}

bool QKSprite::initWithFile(const std::string& file) {
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!t) return false;  // logged by the loader
    return initWithTexture(t);
}

bool QKSprite::initWithFileRect(const std::string& file, const Rect& rect) {
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!t) return false;
    return initWithTextureRect(t, rect);
}

bool QKSprite::initWithSpriteFrame(QKSpriteFrame* frame) {
    // No frame still counts as success and leaves an empty sprite without a texture.
    if (!frame) return initWithTextureRect(nullptr, Rect());
    if (!initWithTextureRect(frame->texture(), frame->rect())) return false;
    // The init above laid the frame out as unrotated and untrimmed; this second pass brings in its
    // rotation, offset and original size.
    setDisplayFrame(frame);
    return true;
}

bool QKSprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

bool QKSprite::initWithBatchNodeRect(QKSpriteBatchNode* batch, const Rect& rect) {
    if (!batch) {
        QKLog("sprite: no batch node given");
        return false;
    }
    // The rectangle is set while the sprite still renders itself, so its coordinates come from its
    // own texture. Only then does it switch to the batch; it has no atlas index yet, so nothing is
    // written to the atlas until one is assigned.
    if (!initWithTextureRect(batch->texture(), rect)) return false;
    useBatchNode(batch);
    return true;
}

std::string QKSprite::defaultPNGName() {
    const std::string& suffix = QKFileUtils::sharedFileUtils()->currentSuffix();
    std::string part;
    if (suffix == "@ret") part = "@2x";
    else if (suffix == "@4Inch") part = "-568h@2x";
    else if (suffix == "@HD") part = "HD";
    return "Default" + part + ".png";
}

bool QKSprite::initWithDefaultPNG() { return initWithFile(defaultPNGName()); }

// ---- texture rectangle --------------------------------------------------------------------------

void QKSprite::setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmed) {
    // rect_ and rectRotated_ are stored before the coordinates are computed, since
    // updateTextureCoords reads the rotation from the field and not from an argument. The
    // rectangle's size is in the picture's own axes even when the frame lies turned in the
    // texture.
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmed);
    updateTextureCoords(rect);
    const Point u = unflippedOffsetPositionFromCenter_;
    // Lower-left corner of the trimmed picture inside the untrimmed size. With width 100, a
    // trimmed width of 60 and u.x = 5 it is 20 + 5 = 25; flipped it is 20 − 5 = 15, which was the
    // margin on the right, so the whole frame is mirrored and not just the trimmed part.
    offsetPosition_ = Point((untrimmed.width - rect.size.width) / 2 + (flipX_ ? -u.x : u.x),
                            (untrimmed.height - rect.size.height) / 2 + (flipY_ ? -u.y : u.y));
    if (usesBatchNode_) {
        // The positions in quad_ belong to the batch's space here, so they are left for
        // updateTransform. The new texture coordinates are already in quad_ and reach the atlas
        // with them.
        dirty_ = true;
        return;
    }
    setQuadPositions(quad_, offsetPosition_.x, offsetPosition_.y, offsetPosition_.x + rect.size.width,
                     offsetPosition_.y + rect.size.height);
}

void QKSprite::updateTextureCoords(const Rect& rect) {
    QKTexture2D* tex = texture_.get();
    // A batched sprite is drawn with the atlas's texture, so that one's size is the divisor.
    if (usesBatchNode_) {
        QKTextureAtlas* atlas = textureAtlas();
        tex = atlas ? atlas->texture() : nullptr;
    }
    // Avoids a division by zero; the quad keeps its former coordinates.
    if (!tex || !tex->pixelsWide() || !tex->pixelsHigh()) return;
    const float W = static_cast<float>(tex->pixelsWide()), H = static_cast<float>(tex->pixelsHigh());
    float left = rect.origin.x / W, top = rect.origin.y / H;
    if (!rectRotated_) {
        // v runs down the texture, so the picture's bottom has the larger v. In a 256 × 128
        // texture, a rectangle at (64, 32) of size 64 × 32 gives left 0.25, right 0.5, top 0.25,
        // bottom 0.5.
        float right = left + rect.size.width / W, bottom = top + rect.size.height / H;
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        quad_.bl.texCoords = {left, bottom};
        quad_.br.texCoords = {right, bottom};
        quad_.tl.texCoords = {left, top};
        quad_.tr.texCoords = {right, top};
    } else {
        // Width and height change places: a 40 × 20 picture covers 20 pixels across and 40 down in
        // the texture. The picture's x runs along v and its y along u, which is why flipX swaps
        // top and bottom here and flipY swaps left and right.
        float right = left + rect.size.height / W, bottom = top + rect.size.width / H;
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        quad_.bl.texCoords = {left, top};
        quad_.br.texCoords = {left, bottom};
        quad_.tl.texCoords = {right, top};
        quad_.tr.texCoords = {right, bottom};
    }
}

// ---- frames --------------------------------------------------------------------------------

void QKSprite::setDisplayFrame(QKSpriteFrame* frame) {
    if (!frame) {
        QKLog("setDisplayFrame: no frame for %s", description().c_str());
        return;
    }
    // Must precede the rectangle call at the end, which builds offsetPosition_ from this value.
    unflippedOffsetPositionFromCenter_ = frame->offset();
    QKTexture2D* t = frame->texture();
    const GLuint newName = t ? t->name() : 0, oldName = texture_ ? texture_->name() : 0;
    // Textures are compared by GL name, so another object with the same name does not replace the
    // current one. The null test covers a texture whose name is 0, which would otherwise look the
    // same as having none.
    if (newName != oldName || (!t) != (!texture_)) setTexture(t);
    rectRotated_ = frame->rotated();
    setTextureRectRotatedUntrimmedSize(frame->rect(), frame->rotated(), frame->originalSize());
}

void QKSprite::setDisplayFrameByName(const std::string& name) {
    setDisplayFrame(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
}

void QKSprite::setDisplayFrameIndex(const std::string& animationName, unsigned index) {
    QKAnimation* a = animationByName(animationName);
    // A missing animation or an index past its end is logged, and the frame on show stays.
    if (!a || index >= a->frames().size()) {
        QKLog("setDisplayFrame: no frame %u in animation %s", index, animationName.c_str());
        return;
    }
    setDisplayFrame(a->frames()[index].get());
}

bool QKSprite::isFrameDisplayed(QKSpriteFrame* frame) const {
    if (!frame) return false;
    QKTexture2D* t = frame->texture();
    const GLuint frameName = t ? t->name() : 0, ownName = texture_ ? texture_->name() : 0;
    // The frame's offset is the trimmed centre's, which the sprite keeps as given.
    return frame->rect() == rect_ && frameName == ownName && frame->offset() == unflippedOffsetPositionFromCenter_;
}

Ptr<QKSpriteFrame> QKSprite::displayedFrame() const {
    // Builds a new frame on each call, with the content size as the original size. Flips are not
    // part of it.
    return QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(
        texture_.get(), rect_, rectRotated_, unflippedOffsetPositionFromCenter_, contentSize_);
}

void QKSprite::addAnimation(QKAnimation* animation) {
    // Animations are keyed by name, so a second one with the same name replaces the first.
    if (animation) animations_[animation->name()] = animation;
}

QKAnimation* QKSprite::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

// flag is flipX_ or flipY_ itself. Running the current rectangle through the setter again redoes
// both things a flip affects, the texture coordinates and the mirrored trim offset.
void QKSprite::setFlip(bool& flag, bool f) {
    if (f == flag) return;
    flag = f;
    setTextureRectRotatedUntrimmedSize(rect_, rectRotated_, contentSize_);
}

void QKSprite::setFlipX(bool f) { setFlip(flipX_, f); }
void QKSprite::setFlipY(bool f) { setFlip(flipY_, f); }

void QKSprite::changeAnchorPointToTrimmedCenter() {
    const Size s = contentSize_;
    // An empty size would divide by zero below.
    if (s.width == 0 || s.height == 0) return;
    const Point u = unflippedOffsetPositionFromCenter_;
    // With content 100 × 80 and an offset of (10, −8) the anchor becomes (60 / 100, 32 / 80) =
    // (0.6, 0.4).
    changeAnchorPoint(Point((s.width / 2 + u.x) / s.width, (s.height / 2 + u.y) / s.height));
}

AffineTransform QKSprite::spriteToTextureTransform() const {
    QKTexture2D* t = texture_.get();
    if (!t || !t->pixelsWide() || !t->pixelsHigh()) return AffineTransform::identity();
    const float W = static_cast<float>(t->pixelsWide()), H = static_cast<float>(t->pixelsHigh());
    const Rect& r = rect_;
    // Upright: u = (origin.x + x) / W and v = (origin.y + height − y) / H, so y = 0 lands on the
    // rectangle's lower edge, where v is largest.
    if (!rectRotated_) return AffineTransform::make(1 / W, 0, 0, -1 / H, r.origin.x / W, (r.origin.y + r.size.height) / H);
    // Turned: the picture's x advances v and its y advances u, matching the rotated branch of
    // updateTextureCoords.
    return AffineTransform::make(0, 1 / H, 1 / W, 0, r.origin.x / W, r.origin.y / H);
}

// ---- batch membership ---------------------------------------------------------------------

void QKSprite::useSelfRender() {
    atlasIndex_ = kQKSpriteIndexNotInitialized;
    usesBatchNode_ = false;
    textureAtlas_ = nullptr;
    batchNode_ = nullptr;
    dirty_ = recursiveDirty_ = false;
    // After batching, the quad may still hold corners in the batch's space; they are rebuilt in
    // the sprite's own space.
    setQuadPositions(quad_, offsetPosition_.x, offsetPosition_.y, offsetPosition_.x + rect_.size.width,
                     offsetPosition_.y + rect_.size.height);
}

// Changes the mode and the links only. The atlas index and the dirty flags stay as they are.
void QKSprite::useBatchNode(QKSpriteBatchNode* batch) {
    usesBatchNode_ = true;
    batchNode_ = batch;
    textureAtlas_ = batch ? batch->textureAtlas() : nullptr;
}

QKSpriteBatchNode* QKSprite::batchNode() const { return batchNode_.get(); }
void QKSprite::setBatchNode(QKSpriteBatchNode* b) { batchNode_ = b; }
QKTextureAtlas* QKSprite::textureAtlas() const { return textureAtlas_.get(); }
void QKSprite::setTextureAtlas(QKTextureAtlas* a) { textureAtlas_ = a; }

void QKSprite::setDirtyRecursively(bool d) {
    dirty_ = recursiveDirty_ = d;
    if (!hasChildren_) return;
    for (auto& c : children_)
        if (auto* s = dynamic_cast<QKSprite*>(c.get())) s->setDirtyRecursively(true);
}

void QKSprite::markBatchDirty() {
    // recursiveDirty_ stands for a subtree that is marked already, so several setters in one frame
    // walk the children once. Children are marked too because their corners include this sprite's
    // transform.
    if (!usesBatchNode_ || recursiveDirty_) return;
    if (hasChildren_) {
        setDirtyRecursively(true);
    } else {
        dirty_ = recursiveDirty_ = true;
    }
}

void QKSprite::writeQuadToAtlas() {
    // Without an atlas or an assigned index the quad stays in the sprite alone.
    if (QKTextureAtlas* atlas = textureAtlas(); atlas && atlasIndex_ != kQKSpriteIndexNotInitialized)
        atlas->updateQuadAtIndex(quad_, atlasIndex_);
}

void QKSprite::updateTransform() {
    QKSpriteBatchNode* batch = batchNode();
    // This walk goes past the batch node up to the root, so anything hidden above the batch counts
    // as well. Four equal corners cover no area, which hides the sprite while it keeps its slot in
    // the atlas.
    for (QKNode* n = this; n; n = n->parent()) {
        if (!n->isDrawing()) {
            quad_.bl.vertices = quad_.br.vertices = quad_.tl.vertices = quad_.tr.vertices = qkVertex3F{};
            writeQuadToAtlas();
            dirty_ = recursiveDirty_ = false;
            return;
        }
    }
    AffineTransform m = nodeToParentTransform();
    float z = vertexZ_;
    // Stops below the batch, leaving the corners in the batch's space. Each parent's transform is
    // applied after the child's, and the vertex z values add up: 1 for the sprite and 2 for its
    // parent give 3.
    for (QKNode* p = parent_; p && p != batch; p = p->parent()) {
        m = m.concat(p->nodeToParentTransform());
        z += p->vertexZ();
    }
    updateVerticesForTransformAndVertexZ(m, z);
    writeQuadToAtlas();
    dirty_ = recursiveDirty_ = false;
}

void QKSprite::updateVerticesForTransformAndVertexZ(const AffineTransform& m, float z) {
    float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    // With a non-relative anchor the quad is shifted by the anchor before m is applied: offset 25
    // and anchor 50 start it at −25.
    if (!isRelativeAnchorPoint_) {
        x1 -= anchorPointInPixels_.x;
        y1 -= anchorPointInPixels_.y;
    }
    const float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    // Maps one local corner through m. z is passed on as given, as the transform is
    // two-dimensional.
    auto corner = [&](float x, float y) {
        return qkVertex3F{cut(m.a * x + m.c * y + m.tx), cut(m.b * x + m.d * y + m.ty), z};
    };
    quad_.bl.vertices = corner(x1, y1);
    quad_.br.vertices = corner(x2, y1);
    quad_.tl.vertices = corner(x1, y2);
    quad_.tr.vertices = corner(x2, y2);
}

// ---- children ------------------------------------------------------------------------------

QKNode* QKSprite::addChildZTag(QKNode* child, int z, int tag) {
    if (!child) return QKNode::addChildZTag(child, z, tag);
    // The return value does not tell whether the base class took the child, so the list's size and
    // the child's parent are checked afterwards.
    const size_t before = children_.size();
    QKNode::addChildZTag(child, z, tag);
    if (children_.size() == before || child->parent() != this) return this;  // refused (logged)
    auto* sprite = dynamic_cast<QKSprite*>(child);
    QKSpriteBatchNode* batch = batchNode();
    if (usesBatchNode_ && sprite && batch) {
        if (!batch->insertChildInAtlasAtIndex(sprite, batch->atlasIndexForChildAtZ(sprite, z))) {
            // The base version is called on purpose: the override would ask the batch to remove a
            // sprite that never got into the atlas. It also means hasChildren_ has to be refreshed
            // by hand.
            QKNode::removeChildCleanup(child, false);  // no room in the atlas: refused (logged)
            hasChildren_ = !children_.empty();
            return this;
        }
    }
    // In batch mode a child that is not a sprite leaves the flag alone, since setDirtyRecursively
    // follows sprites only.
    if (!usesBatchNode_ || sprite) hasChildren_ = true;
    return this;
}

void QKSprite::reorderChildZ(QKNode* child, int z) {
    if (!child || child->parent() != this || z == child->zOrder()) return;
    if (usesBatchNode_) {
        // Removing the child may drop the last reference to it; keep holds it until it is added
        // again. Going out and back in is what gives it an atlas place that fits the new z, and no
        // cleanup is asked for because it returns at once.
        Ptr<QKNode> keep(child);
        const int tag = child->tag();
        removeChildCleanup(child, false);
        addChildZTag(child, z, tag);
        return;
    }
    QKNode::reorderChildZ(child, z);
}

void QKSprite::removeChildCleanup(QKNode* child, bool cleanup) {
    if (!child || child->parent() != this) return;
    if (usesBatchNode_) {
        // Leaves the atlas first, while the child is still linked to this parent.
        if (auto* s = dynamic_cast<QKSprite*>(child); s && batchNode()) batchNode()->removeSpriteFromAtlas(s);
    }
    QKNode::removeChildCleanup(child, cleanup);
    hasChildren_ = !children_.empty();
}

void QKSprite::removeAllChildrenWithCleanup(bool cleanup) {
    if (usesBatchNode_ && batchNode()) {
        // A copy, so the loop does not depend on children_ staying unchanged during the batch
        // calls.
        const std::vector<Ptr<QKNode>> kids(children_);
        for (auto& c : kids)
            if (auto* s = dynamic_cast<QKSprite*>(c.get())) batchNode()->removeSpriteFromAtlas(s);
    }
    QKNode::removeAllChildrenWithCleanup(cleanup);
    hasChildren_ = false;
}

// ---- geometry ---------------------------------------------------------------------------------

void QKSprite::setPosition(Point p) {
    // This and the following geometry setters store the value in the base class, then mark the
    // sprite. The mark does nothing for a self-rendering sprite. A setter that changes the
    // transform without it would leave the old corners in the atlas.
    QKNode::setPosition(p);
    markBatchDirty();
}
void QKSprite::setRotation(float r) {
    QKNode::setRotation(r);
    markBatchDirty();
}
void QKSprite::setScaleX(float s) {
    QKNode::setScaleX(s);
    markBatchDirty();
}
void QKSprite::setScaleY(float s) {
    QKNode::setScaleY(s);
    markBatchDirty();
}
void QKSprite::setScale(float s) {
    QKNode::setScale(s);
    markBatchDirty();
}
void QKSprite::setSkewX(float s) {
    QKNode::setSkewX(s);
    markBatchDirty();
}
void QKSprite::setSkewY(float s) {
    QKNode::setSkewY(s);
    markBatchDirty();
}
void QKSprite::setFlipRelativeX(bool f) {
    QKNode::setFlipRelativeX(f);
    markBatchDirty();
}
void QKSprite::setFlipRelativeY(bool f) {
    QKNode::setFlipRelativeY(f);
    markBatchDirty();
}
void QKSprite::setVertexZ(float z) {
    QKNode::setVertexZ(z);
    markBatchDirty();
}
void QKSprite::setAnchorPoint(Point a) {
    QKNode::setAnchorPoint(a);
    markBatchDirty();
}
void QKSprite::setVisible(bool v) {
    // An unchanged value returns early and spares the subtree a rebuild.
    if (v == visible_) return;
    QKNode::setVisible(v);
    markBatchDirty();
}

void QKSprite::setShouldDraw(bool d) {
    if (d == shouldDraw_) return;
    QKNode::setShouldDraw(d);
    dirty_ = recursiveDirty_ = true;
    // The value is handed to every child, sprite or not, over a copy of the list.
    const std::vector<Ptr<QKNode>> kids(children_);
    for (auto& c : kids) c->setShouldDraw(d);
}

// ---- colour -------------------------------------------------------------------------------------

void QKSprite::updateVertexDataWithColor(qkColor4B color) {
    QKTexturedNode::updateVertexDataWithColor(color);
    quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = color;
    if (!usesBatchNode_) return;
    // The corners in quad_ are unaffected by colour, so the quad can go to the atlas right away
    // without a transform pass. With no index yet, the colour waits for the next rebuild.
    if (atlasIndex_ != kQKSpriteIndexNotInitialized) writeQuadToAtlas();
    else dirty_ = true;
}

void QKSprite::setGradient(float) {
    // The top corners keep their colour, and interpolation between the two edges makes the fade.
    quad_.bl.colors = quad_.br.colors = qkColor4B{0, 0, 0, 0};
    if (usesBatchNode_) writeQuadToAtlas();
}

void QKSprite::removeGradient() {
    quad_.bl.colors = quad_.br.colors = resultColor_;
    if (usesBatchNode_) writeQuadToAtlas();
}

// ---- drawing --------------------------------------------------------------------------------------

void QKSprite::draw() {
    // A batched sprite drawn directly (a node drawer, a render texture) draws its quad in
    // its own space; the atlas keeps the positions of the batch.
    const qkV3F_C4B_T2F_Quad batched = quad_;
    // Swaps the batch-space corners for ones in the sprite's own space, for this drawing only.
    if (usesBatchNode_) updateVerticesForTransformAndVertexZ(AffineTransform::identity(), 0);
    prepareQuadDraw();
    // The quad's order tl, bl, tr, br forms the strip's two triangles: tl-bl-tr and bl-tr-br.
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (usesBatchNode_) quad_ = batched;
}

void QKSprite::prepareQuadDraw() {
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    // The pointers lead straight into quad_, so it must not change before the draw call; draw
    // therefore restores the batched quad only afterwards. They are plain memory addresses, which
    // GL takes as such only while no array buffer is bound.
    const auto* base = reinterpret_cast<const uint8_t*>(&quad_);
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
}

void QKSprite::visitWithFilter(GLenum filter) {
    if (!texture_) {
        visit();
        return;
    }
    // Holds the same texture object for the restore, even if the visit gives the sprite another
    // one.
    Ptr<QKTexture2D> t = texture_;
    const qkTexParams saved = t->texParams();
    // The filter belongs to the texture, not the sprite, so children drawn from it during this
    // visit get it too, and it has to be put back for other users.
    t->setTexFilter(filter, filter);
    visit();
    t->setTexFilter(saved.minFilter, saved.magFilter);
}

void QKSprite::visitForceAntiAliasFilter() { visitWithFilter(GL_LINEAR); }
void QKSprite::visitForceAliasFilter() { visitWithFilter(GL_NEAREST); }

std::string QKSprite::description() const {
    char buf[320];
    // snprintf cuts off text that does not fit the buffer. The atlas index passes through int so
    // that the uninitialized value 0xffffffff prints as −1.
    std::snprintf(buf, sizeof buf,
                  " = %08lX | Parent = %08lX | ZOrder = %ld | Rect = (%.2f,%.2f,%.2f,%.2f) | ContentSize = (%.2f, "
                  "%.2f) | atlasIndex = %li>",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(parent_)), static_cast<long>(zOrder_),
                  rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height, contentSize_.width,
                  contentSize_.height, static_cast<long>(static_cast<int>(atlasIndex_)));
    return "<" + className() + buf;
}
