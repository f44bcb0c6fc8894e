// The flying pieces of a cut part: sprites clipped to the piece, carried by particles of
// the light particle pool.
#include <box2d/box2d.h>

#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXPhysicalParticlesCache.h"
#include "damage/HXCutableSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
constexpr int kPieceChildZ = 2;
constexpr int kCornerPieceZ = 1000;

// A copy of a sprite's displayed frame, cut or not.
Ptr<HXCutableSprite> copyOfDisplayedFrame(QKSprite* sprite) {
    Ptr<QKSpriteFrame> frame = sprite->displayedFrame();
    return HXCutableSprite::spriteWithSpriteFrame(frame.get());
}

// Where a point of the part sprite's own space lies in the space of `target`'s parent.
Point partPointInSpaceOf(QKSprite* part, Point local, QKNode* targetParent) {
    const Point world = part->convertToWorldSpace(local);
    return targetParent ? targetParent->convertToNodeSpace(world) : world;
}

// A point of a sprite's frame, given as fractions of its content size, in the sprite's
// node space (a sprite without a relative anchor point has its anchor at the origin).
Point framePointInNodeSpace(QKSprite* sprite, Point fraction) {
    const Size cs = sprite->contentSize();
    Point p(fraction.x * cs.width, fraction.y * cs.height);
    if (!sprite->isRelativeAnchorPoint()) p -= sprite->anchorPointInPixels();
    return p;
}

void startPiece(PhysicParticle* p, QKNode* piece, float restitution) {
    p->sprite = piece;
    piece->setVisible(true);
    p->removeSpriteOnFinish = true;
    p->position = piece->position();
    p->lifeTime = 0.75f;
    p->fadeTime = 0.9f;
    p->restitution = restitution;
    p->dir = Point();
}
}  // namespace

PhysicParticle* HXPhysicalParticlesCache::particleFromSpriteBetweenLines(QKSprite* sprite,
                                                                        const cppArray<b2Line>& lines) {
    if (!sprite || lines.count < 4) {
        QKLog("flying piece: no sprite or fewer than four lines");
        return nullptr;
    }
    Ptr<HXCutableSprite> piece = copyOfDisplayedFrame(sprite);
    if (!piece) return nullptr;
    QKNode* parent = nullptr;
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        parent = batches->getNodeForTexture(sprite->texture());
    if (!parent) parent = sprite->parent();
    if (!parent) {
        QKLog("flying piece: the part sprite is not on the stage");
        return nullptr;
    }
    piece->setRotation(sprite->rotation());
    piece->setColor(sprite->color());
    piece->setAmbientColor(sprite->ambientColor());
    piece->setOffsetsBetween4Lines(lines);
    piece->setCenteredAnchorPoint();
    // The piece starts where its picture was on the part.
    piece->setPosition(partPointInSpaceOf(sprite, framePointInNodeSpace(sprite, piece->anchorPoint()), parent));
    parent->addChildZTag(piece.get(), 0, kQKNodeTagInvalid);

    const Size pcs = piece->contentSize();
    for (HXCutableSprite* child : HXCutableChildrenOf(sprite)) {
        Ptr<HXCutableSprite> copy = copyOfDisplayedFrame(child);
        if (!copy) continue;
        copy->setVisible(child->visible());
        copy->setOpacity(child->opacity());
        copy->setRotation(child->rotation());
        copy->setOffsetsBetween4Lines(lines);
        copy->setPosition(Point(pcs.width / 2, pcs.height / 2));
        piece->addChildZTag(copy.get(), kPieceChildZ, kQKNodeTagInvalid);
    }

    PhysicParticle* p = createDefaultParticle();
    startPiece(p, piece.get(), 0.3f);
    p->rotationSpeed = Random::between(-180.0f, 540.0f);
    return p;
}

PhysicParticle* HXPhysicalParticlesCache::createParticleWithSpritesAndCoords(
    const cppArray<HXCutableSprite*>& sprites, const cppArray<_RelativeQuadOffsets>& coords) {
    if (sprites.count == 0 || !sprites.arr[0] || coords.count < sprites.count) {
        QKLog("flying piece: %u sprites with %u corner records", sprites.count, coords.count);
        return nullptr;
    }
    HXCutableSprite* first = sprites.arr[0];
    Ptr<HXCutableSprite> piece = copyOfDisplayedFrame(first);
    if (!piece) return nullptr;
    piece->setQuadOffsets(HXOffsetsFromCornerCoordinates(coords.arr[0]));
    piece->setColor(first->color());
    piece->setScaleX(first->scaleX());
    piece->setScaleY(first->scaleY());
    const Size pcs = piece->contentSize();
    for (uint32_t i = 1; i < sprites.count; ++i) {
        HXCutableSprite* s = sprites.arr[i];
        if (!s) continue;
        Ptr<HXCutableSprite> copy = copyOfDisplayedFrame(s);
        if (!copy) continue;
        copy->setVisible(s->visible());
        copy->setOpacity(s->opacity());
        copy->setQuadOffsets(HXOffsetsFromCornerCoordinates(coords.arr[i]));
        copy->setPosition(Point(pcs.width / 2, pcs.height / 2));
        piece->addChildZTag(copy.get(), kPieceChildZ, kQKNodeTagInvalid);
    }
    QKNode* layer = HXGameLayer::sharedLayer();
    if (!layer) layer = first->parent();
    if (!layer) {
        QKLog("flying piece: no game layer");
        return nullptr;
    }
    piece->setRotation(first->rotation());
    // The whole frame sits where the part's frame was (its anchor in the middle).
    piece->setPosition(partPointInSpaceOf(first, framePointInNodeSpace(first, Point(0.5f, 0.5f)), layer));
    layer->addChildZTag(piece.get(), kCornerPieceZ, kQKNodeTagInvalid);
    PhysicParticle* p = createDefaultParticle();
    startPiece(p, piece.get(), 0.1f);
    return p;
}
