/*
 * Keeps two sequences in step: the quads in the texture atlas and descendants_, so that sprite,
 * list entry and quad share one index. Adding a child first makes room for its sprite subtree,
 * then links it into the node tree, then derives its slot from its neighbours and inserts the
 * subtree sprite by sprite. Removal clears the atlas entries before the child is unlinked. Drawing
 * refreshes the dirty sprites and then submits the atlas once.
 */
#include "engine/QKSpriteBatchNode.h"

#include <algorithm>

#include "engine/QKTextureCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(QKSpriteBatchNode, QKNode);

namespace {
// The children of a node that are sprites, in child order.
std::vector<QKSprite*> spriteChildren(const QKNode* node) {
    std::vector<QKSprite*> out;
    for (auto& c : node->children())
        if (auto* s = dynamic_cast<QKSprite*>(c.get())) out.push_back(s);
    return out;
}

QKSprite* firstSpriteChild(const QKNode* node) {
    for (auto& c : node->children())
        if (auto* s = dynamic_cast<QKSprite*>(c.get())) return s;
    return nullptr;
}

QKSprite* lastSpriteChild(const QKNode* node) {
    const auto& kids = node->children();
    // The test comes before the decrement, so the unsigned counter stops at zero: three children
    // are visited as 2, 1, 0, and an empty list not at all.
    for (size_t k = kids.size(); k-- > 0;)
        if (auto* s = dynamic_cast<QKSprite*>(kids[k].get())) return s;
    return nullptr;
}

// A sibling counts only once it is in the atlas (a subtree is inserted child by child).
bool inAtlas(const QKSprite* s) { return s->atlasIndex() != kQKSpriteIndexNotInitialized; }
}  // namespace

Ptr<QKSpriteBatchNode> QKSpriteBatchNode::batchNodeWithTextureCapacity(QKTexture2D* texture, unsigned capacity) {
    auto b = make<QKSpriteBatchNode>();
    // A failed init gives an empty pointer, so callers must test the result.
    return b->initWithTextureCapacity(texture, capacity) ? b : Ptr<QKSpriteBatchNode>();
}

Ptr<QKSpriteBatchNode> QKSpriteBatchNode::batchNodeWithFileCapacity(const std::string& file, unsigned capacity) {
    auto b = make<QKSpriteBatchNode>();
    return b->initWithFileCapacity(file, capacity) ? b : Ptr<QKSpriteBatchNode>();
}

QKSpriteBatchNode::~QKSpriteBatchNode() { releaseDescendants(); }

// Touches the sprites and the list only. The quads stay in the atlas, so a caller that goes on
// using the node must clear them too.
void QKSpriteBatchNode::releaseDescendants() {
    // Sprites that outlive the batch draw by themselves again.
    for (auto& s : descendants_) s->useSelfRender();
    descendants_.clear();
}

bool QKSpriteBatchNode::initWithTextureCapacity(QKTexture2D* texture, unsigned capacity) {
    textureAtlas_ = QKTextureAtlas::textureAtlasWithTextureCapacity(texture, capacity);
    if (!textureAtlas_) return false;
    children_.reserve(capacity);
    descendants_.reserve(capacity);
    return true;
}

bool QKSpriteBatchNode::initWithFileCapacity(const std::string& file, unsigned capacity) {
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!t) return false;  // logged by the loader
    return initWithTextureCapacity(t, capacity);
}

void QKSpriteBatchNode::setTexture(QKTexture2D* texture) {
    if (textureAtlas_) textureAtlas_->setTexture(texture);
}

bool QKSpriteBatchNode::colorsPlemultiplied() const {
    return descendants_.empty() ? false : descendants_.front()->colorsPlemultiplied();
}

// ---- children ------------------------------------------------------------------------------

QKNode* QKSpriteBatchNode::addChildZTag(QKNode* child, int z, int tag) {
    auto* sprite = dynamic_cast<QKSprite*>(child);
    if (!sprite) {
        QKLog("sprite batch node %s takes only sprites", description().c_str());
        return this;
    }
    if (!textureAtlas_) {
        QKLog("sprite batch node %s has no atlas", description().c_str());
        return this;
    }
    Ptr<QKSprite> keep(sprite);
    // A sprite that is already a child has its quads, so this case comes before the room check.
    // The tag is set first because reorderChildZ reads it back from the child; with an unchanged z
    // only the tag changes.
    if (sprite->parent() == this) {
        sprite->setTag(tag);
        reorderChildZ(sprite, z);
        return this;
    }
    // Room is made first: a sprite that cannot be drawn is not taken at all.
    if (!roomForQuads(subtreeSpriteCount(sprite))) {
        QKLog("sprite batch node %s: no room for %s", description().c_str(), sprite->description().c_str());
        return this;
    }
    QKNode::addChildZTag(sprite, z, tag);
    // Linking has to come before the insertion: atlasIndexForChildAtZ finds the slot from the
    // sprite's place among its siblings.
    if (sprite->parent() != this) return this;
    insertChildInAtlasAtIndex(sprite, atlasIndexForChildAtZ(sprite, z));
    return this;
}

// Moves a child by removing and adding it again, which gives its whole sprite subtree new slots.
// With an unchanged z nothing happens, so the child keeps its place among equals.
void QKSpriteBatchNode::reorderChildZ(QKNode* child, int z) {
    if (!child || child->parent() != this || z == child->zOrder()) return;
    // Removal drops the references of the child list and of descendants_; this one keeps the child
    // alive until it is added again.
    Ptr<QKNode> keep(child);
    const int tag = child->tag();
    removeChildCleanup(child, false);
    addChildZTag(child, z, tag);
}

void QKSpriteBatchNode::removeChildCleanup(QKNode* child, bool cleanup) {
    if (!child || child->parent() != this) return;
    // Done while children_ still holds the child, so the pointer stays valid for the base call
    // after descendants_ has let go of it.
    if (auto* s = dynamic_cast<QKSprite*>(child)) removeSpriteFromAtlas(s);
    QKNode::removeChildCleanup(child, cleanup);
}

void QKSpriteBatchNode::removeChildAtIndexCleanup(unsigned index, bool cleanup) {
    if (index >= children_.size()) return;
    removeChildCleanup(children_[index].get(), cleanup);
}

void QKSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Every batched sprite, at any depth, draws by itself again.
    releaseDescendants();
    QKNode::removeAllChildrenWithCleanup(cleanup);
    // releaseDescendants() leaves the quads in place; dropping them here brings the atlas back in
    // step with the empty list.
    if (textureAtlas_) textureAtlas_->removeAllQuads();
}

// ---- the atlas -------------------------------------------------------------------------------

unsigned QKSpriteBatchNode::subtreeSpriteCount(QKSprite* sprite) const {
    unsigned n = 1;
    for (QKSprite* c : spriteChildren(sprite)) n += subtreeSpriteCount(c);
    return n;
}

// Grows in steps until n more quads fit. With 29 of 29 used and n = 12, capacity goes to 40 and
// then 54, since 41 are needed. Growth already made stays when a later step fails.
bool QKSpriteBatchNode::roomForQuads(unsigned n) {
    while (textureAtlas_->totalQuads() + n > textureAtlas_->capacity())
        if (!increaseAtlasCapacity()) return false;
    return true;
}

bool QKSpriteBatchNode::increaseAtlasCapacity() {
    const unsigned capacity = textureAtlas_->capacity();
    if (capacity >= kQKTextureAtlasMaxQuads) {
        QKLog("sprite batch node %s: the atlas is at its largest (%u quads)", description().c_str(), capacity);
        return false;
    }
    // Grows by about a third, up to the maximum. The added 4 makes even an empty atlas grow (0 to
    // 1, then 2, then 4), without which the loop in roomForQuads could not end.
    const unsigned grown = std::min((capacity * 4 + 4) / 3, kQKTextureAtlasMaxQuads);
    return textureAtlas_->resizeCapacity(grown);
}

bool QKSpriteBatchNode::insertChildInAtlasAtIndex(QKSprite* sprite, unsigned i) {
    if (!sprite || !textureAtlas_) return false;
    // Room is checked for the whole subtree at once, so insertSubtree never has to stop halfway.
    if (!roomForQuads(subtreeSpriteCount(sprite))) {
        QKLog("sprite batch node %s: no room for %s", description().c_str(), sprite->description().c_str());
        return false;
    }
    insertSubtree(sprite, i);
    return true;
}

// Inserts the parent first, then places each child relative to it. Sprite at 5 with children A (z
// -1) and B (z 0): A takes 5 and pushes the parent to 6, then B gets 7. The slot is therefore
// worked out anew for each child.
void QKSpriteBatchNode::insertSubtree(QKSprite* sprite, unsigned i) {
    i = std::min<unsigned>(i, static_cast<unsigned>(descendants_.size()));
    sprite->useBatchNode(this);
    sprite->setAtlasIndex(i);
    // Marks the quad for a rebuild by the next draw().
    sprite->setDirty(true);
    textureAtlas_->insertQuadAtIndex(sprite->quad(), i);
    descendants_.insert(descendants_.begin() + i, Ptr<QKSprite>(sprite));
    for (size_t k = i + 1; k < descendants_.size(); ++k) descendants_[k]->setAtlasIndex(static_cast<unsigned>(k));
    for (QKSprite* c : spriteChildren(sprite)) insertSubtree(c, atlasIndexForChildAtZ(c, c->zOrder()));
}

void QKSpriteBatchNode::removeSpriteFromAtlas(QKSprite* sprite) {
    if (!sprite) return;
    unsigned i = sprite->atlasIndex();
    // The stored index counts only if descendants_ agrees; otherwise the list is searched. A
    // sprite not found there still returns to self rendering, and its children are still visited.
    if (i >= descendants_.size() || descendants_[i].get() != sprite) {
        auto it = std::find(descendants_.begin(), descendants_.end(), sprite);
        i = it == descendants_.end() ? kQKSpriteIndexNotInitialized : static_cast<unsigned>(it - descendants_.begin());
    }
    // The erase below drops the list's reference while the sprite is still needed.
    Ptr<QKSprite> keep(sprite);
    if (i != kQKSpriteIndexNotInitialized) {
        textureAtlas_->removeQuadAtIndex(i);
        descendants_.erase(descendants_.begin() + i);
        for (size_t k = i; k < descendants_.size(); ++k) descendants_[k]->setAtlasIndex(static_cast<unsigned>(k));
    }
    sprite->useSelfRender();
    for (QKSprite* c : spriteChildren(sprite)) removeSpriteFromAtlas(c);
}

// Finds the last index drawn in the subtree, relying on children being in z order: if the last
// sprite child has negative z, all of them lie before the parent. With the parent at 4, a z -1
// child at 3 and a childless z 0 child at 5, the answer is 5.
unsigned QKSpriteBatchNode::highestAtlasIndexInChild(QKSprite* sprite) {
    QKSprite* last = lastSpriteChild(sprite);
    if (!last || last->zOrder() < 0 || !inAtlas(last)) return sprite->atlasIndex();
    return highestAtlasIndexInChild(last);
}

unsigned QKSpriteBatchNode::lowestAtlasIndexInChild(QKSprite* sprite) {
    QKSprite* first = firstSpriteChild(sprite);
    if (!first || first->zOrder() >= 0 || !inAtlas(first)) return sprite->atlasIndex();
    return lowestAtlasIndexInChild(first);
}

unsigned QKSpriteBatchNode::atlasIndexForChildAtZ(QKSprite* sprite, int z) {
    QKNode* parent = sprite->parent() ? sprite->parent() : this;
    const auto& kids = parent->children();
    // New children are mostly the last ones: the search starts at the back.
    size_t at = kids.size();
    for (size_t k = kids.size(); k-- > 0;) {
        if (kids[k].get() == sprite) {
            at = k;
            break;
        }
    }
    QKSprite* prev = nullptr;
    for (size_t k = at; k-- > 0 && !prev;) prev = dynamic_cast<QKSprite*>(kids[k].get());
    QKSprite* next = nullptr;
    for (size_t k = at + 1; k < kids.size() && !next; ++k) next = dynamic_cast<QKSprite*>(kids[k].get());
    // The batch node has no quad of its own, so the sign of z does not matter here: a previous
    // subtree ending at 5 gives 6.
    if (parent == this) return prev ? highestAtlasIndexInChild(prev) + 1 : 0;
    auto* p = dynamic_cast<QKSprite*>(parent);
    if (!p) return static_cast<unsigned>(descendants_.size());
    if (prev) {
        // On the same side of the parent the sprite follows its predecessor's subtree. Otherwise
        // the predecessor lies before the parent and this sprite is the first one after it.
        if ((z < 0) == (prev->zOrder() < 0)) return highestAtlasIndexInChild(prev) + 1;
        return p->atlasIndex() + 1;
    }
    // Taking an occupied slot pushes its holder and all later sprites up by one, so the new sprite
    // is drawn just before them.
    if (z < 0) return (next && next->zOrder() < 0 && inAtlas(next)) ? lowestAtlasIndexInChild(next) : p->atlasIndex();
    return p->atlasIndex() + 1;
}

// Changes only the indices stored in the sprites, not the quads or descendants_. From 5, one
// negative child gets 5, the sprite 6, two further children 7 and 8, and the answer is 9.
unsigned QKSpriteBatchNode::rebuildIndexInOrderAtlasIndex(QKSprite* sprite, unsigned i) {
    const std::vector<QKSprite*> kids = spriteChildren(sprite);
    size_t k = 0;
    for (; k < kids.size() && kids[k]->zOrder() < 0; ++k) i = rebuildIndexInOrderAtlasIndex(kids[k], i);
    sprite->setAtlasIndex(i++);
    for (; k < kids.size(); ++k) i = rebuildIndexInOrderAtlasIndex(kids[k], i);
    return i;
}

// ---- drawing ------------------------------------------------------------------------------------

void QKSpriteBatchNode::draw() {
    if (!textureAtlas_ || textureAtlas_->totalQuads() == 0) return;
    for (auto& s : descendants_)
        if (s->dirty()) s->updateTransform();
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    const bool envMode = blendType_ == QKBlendMultiply && isTextureEnvMode_;
    if (envMode) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        // GL_ADD sums the combiner's arguments where GL_MODULATE multiplies them: 0.5 and 0.25
        // give 0.75 instead of 0.125.
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_ADD);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_ADD);
    }
    textureAtlas_->drawQuads();
    // The texture environment is GL state that outlasts this call, so later draws would add as
    // well if it were not set back.
    if (envMode) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    }
}

Ptr<QKSprite> QKSpriteBatchNode::createSpriteWithRect(const Rect& rect) {
    auto s = make<QKSprite>();
    initSpriteRect(s.get(), rect);
    return s;
}

// Neither links the sprite nor gives it a quad; it gets its atlas slot when it is added as a
// child.
void QKSpriteBatchNode::initSpriteRect(QKSprite* sprite, const Rect& rect) {
    if (!sprite) return;
    sprite->initWithTextureRect(texture(), rect);
    sprite->useBatchNode(this);
}
