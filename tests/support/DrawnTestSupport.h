// What the player sees of a node: the rectangle it is drawn in on the screen (its content box
// carried through its own and every ancestor's transform), its drawn size along its own axes,
// whether it shows at all, which frame it shows, the order the nodes are drawn in, and whether a
// sprite's picture is opaque at a point (read from its texture), with the check that the
// pictures of a rig are drawn joined.
#pragma once

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/QKNode.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureAtlas.h"
#include "platform/Geometry.h"

// The axis-aligned box the node's content covers on the stage (points).
inline Rect drawnRect(QKNode* n) { return n->nodeToWorldTransform().apply(Rect(Point(0, 0), n->contentSize())); }

// The box the sprite's picture covers on the stage: its trimmed texture rectangle, without the
// transparent margin of its frame.
inline Rect pictureRect(QKSprite* s) {
    return s->nodeToWorldTransform().apply(Rect(s->offsetPosition(), s->textureRect().size));
}

// Width and height as drawn: the content size times the node's scale on the stage along its own axes.
inline Size drawnSize(QKNode* n) {
    const AffineTransform t = n->nodeToWorldTransform();
    const Size s = n->contentSize();
    return Size(s.width * std::hypot(t.a, t.b), s.height * std::hypot(t.c, t.d));
}

// Shown: the node and every ancestor visible, and the node not wholly transparent.
inline bool shows(QKNode* n) {
    for (QKNode* p = n; p; p = p->parent())
        if (!p->visible()) return false;
    auto* textured = dynamic_cast<QKSprite*>(n);
    return !textured || textured->opacity() > 0;
}

// Whether the sprite shows the sprite frame of that name.
inline bool showsFrame(QKSprite* s, const std::string& name) {
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->cachedSpriteFrameByName(name);
    Ptr<QKSpriteFrame> shown = s ? s->displayedFrame() : nullptr;
    return frame && shown && shown->isEqual(frame);
}

// Whether the point lies in the rectangle grown by the margin on every side.
inline bool rectContains(const Rect& r, Point p, float margin = 0) {
    return p.x >= r.origin.x - margin && p.x <= r.origin.x + r.size.width + margin && p.y >= r.origin.y - margin &&
           p.y <= r.origin.y + r.size.height + margin;
}

// The pixels of the textures the sprites draw from, read once each (RGBA, texel rows in the
// order of the texture's v coordinate).
struct TexturePixels {
    // The alpha of the sprite's picture at a point of the stage: 0 outside its picture.
    int alphaAt(QKSprite* s, Point world) {
        QKTexture2D* tex = s->usesBatchNode() && s->textureAtlas() ? s->textureAtlas()->texture() : s->texture();
        if (!tex || !tex->pixelsWide() || !tex->pixelsHigh()) return 0;
        const Point p = s->convertToNodeSpace(world);
        const Point o = s->offsetPosition();
        const Size r = s->textureRect().size;
        if (r.width <= 0 || r.height <= 0) return 0;
        const float gx = (p.x - o.x) / r.width, gy = (p.y - o.y) / r.height;
        if (gx < 0 || gx >= 1 || gy < 0 || gy >= 1) return 0;
        const qkV3F_C4B_T2F_Quad& q = s->quad();
        const float u = q.bl.texCoords.u + gx * (q.br.texCoords.u - q.bl.texCoords.u) + gy * (q.tl.texCoords.u - q.bl.texCoords.u);
        const float v = q.bl.texCoords.v + gx * (q.br.texCoords.v - q.bl.texCoords.v) + gy * (q.tl.texCoords.v - q.bl.texCoords.v);
        const unsigned w = tex->pixelsWide(), h = tex->pixelsHigh();
        const unsigned x = std::min(w - 1, static_cast<unsigned>(std::max(0.0f, u * w)));
        const unsigned y = std::min(h - 1, static_cast<unsigned>(std::max(0.0f, v * h)));
        const std::vector<uint8_t>& px = pixelsOf(tex);
        return px.empty() ? 0 : px[(static_cast<size_t>(y) * w + x) * 4 + 3];
    }
    // The strongest alpha within `radius` points of the point (a joint at a picture's outline still shows).
    int alphaNear(QKSprite* s, Point world, float radius = 3) {
        int best = 0;
        for (float dx = -radius; dx <= radius; dx += 1)
            for (float dy = -radius; dy <= radius; dy += 1) best = std::max(best, alphaAt(s, Point(world.x + dx, world.y + dy)));
        return best;
    }

private:
    const std::vector<uint8_t>& pixelsOf(QKTexture2D* tex) {
        auto it = read_.find(tex->name());
        if (it != read_.end()) return it->second;
        std::vector<uint8_t> px;
        if (Ptr<QKRenderTexture> rt = QKRenderTexture::renderTextureWithTexture(tex))
            px = rt->bindAndReadPixelsFromRect(Rect(0, 0, static_cast<float>(tex->pixelsWide()), static_cast<float>(tex->pixelsHigh())));
        return read_.emplace(tex->name(), std::move(px)).first->second;
    }
    std::map<GLuint, std::vector<uint8_t>> read_;
};

// Every picture of the tree under `root` that hangs on another one (a shown sprite child of a
// sprite) is drawn joined to it: the point it turns about lies on both pictures. `names` names
// the pictures in the messages.
inline void expectJointed(TexturePixels& pixels, QKNode* root, const std::map<QKNode*, std::string>& names = {}) {
    constexpr int kOpaque = 128;
    auto name = [&](QKNode* n) {
        auto it = names.find(n);
        return it != names.end() ? it->second : std::string("a picture");
    };
    for (const Ptr<QKNode>& child : root->children()) {
        auto* part = dynamic_cast<QKSprite*>(child.get());
        auto* on = dynamic_cast<QKSprite*>(root);
        if (part && on && shows(part) && shows(on)) {
            const Point pivot = on->convertToWorldSpace(part->position());
            EXPECT_GE(pixels.alphaNear(part, pivot), kOpaque) << name(part) << " is drawn off the point it hangs by";
            EXPECT_GE(pixels.alphaNear(on, pivot), kOpaque) << name(part) << " hangs off " << name(on);
        }
        expectJointed(pixels, child.get(), names);
    }
}

// The nodes of the tree under `root` in the order they are drawn: the children below z 0, the
// node, then the others, each child in turn with its own subtree.
inline std::vector<QKNode*> drawOrder(QKNode* root) {
    std::vector<QKNode*> out;
    size_t i = 0;
    const auto& c = root->children();
    for (; i < c.size() && c[i]->zOrder() < 0; ++i)
        for (QKNode* n : drawOrder(c[i].get())) out.push_back(n);
    out.push_back(root);
    for (; i < c.size(); ++i)
        for (QKNode* n : drawOrder(c[i].get())) out.push_back(n);
    return out;
}
// Whether `front` is drawn after (over) `back` in the tree under `root`.
inline bool drawnOver(QKNode* root, QKNode* front, QKNode* back) {
    const std::vector<QKNode*> order = drawOrder(root);
    const auto f = std::find(order.begin(), order.end(), front), b = std::find(order.begin(), order.end(), back);
    return f != order.end() && b != order.end() && f > b;
}
