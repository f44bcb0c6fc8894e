/*
 * Shows the flooded field as a deformable mesh. Each visit has the drawer paint into its render
 * texture, fits the sprite to the current water height, shifts the vertices by the ripple and then
 * draws. The ripple moves vertices up and down, while the explosion ring sets their depth and
 * drives itself by delayed calls, apart from the drawing. Both work from the resting grid recorded
 * by updateStartVertexPosition, so the mesh must exist and setWaterHeight must have run before
 * either shows.
 */
#include "items/weapons/HXWaterScreenSprite.h"

#include <cmath>

#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"

namespace {
}

Ptr<HXWaterScreenSprite> HXWaterScreenSprite::node() {
    auto s = make<HXWaterScreenSprite>();
    return s->init() ? s : nullptr;
}

HXWaterScreenSprite::~HXWaterScreenSprite() {
    // A ring still running has a delayed call pending on this object, which must not fire after it
    // is gone.
    stopSelector(this, callfunc_selector(HXWaterScreenSprite::createExplosionWave));
    if (textureDrawer_) textureDrawer_->stopHotspotAction();
}

bool HXWaterScreenSprite::init() {
    const float s = qkContentScaleFactor();
    waveCount_ = 0;
    widthExplosionWave_ = 150 * s;
    curDistance_ = -150 * s;
    textureDrawer_ = make<HXWaterScreenDrawer>();
    textureDrawer_->init();
    const float w = QKDirector::sharedDirector()->winSize().width;
    QKRenderTexture* rt = textureDrawer_->renderTextureForWater();
    if (rt && rt->texture()) {
        // The height starts at 0; visit gives the frame and the sprite their real height once
        // setWaterHeight has set one.
        spriteFrame_ = QKSpriteFrame::frameWithTextureRect(rt->texture(), Rect(0, 0, w, 0));
        if (!initWithSpriteFrame(spriteFrame_.get())) return false;
        setDisplayFrame(spriteFrame_.get());
    } else if (!initWithTextureRect(nullptr, Rect(0, 0, w, 0))) {
        return false;
    }
    return true;
}

qkColor4B HXWaterScreenSprite::waterColorForVertex(unsigned i) {
    if (i >= kRows * kRowVertices) return qkColor4B{170, 220, 255, 255};
    const unsigned row = i / kRowVertices;
    // Integer steps: row 3 gives 10 + 285 / 5 = 67. Vertices from 54 on are the surface row and
    // took the return above.
    return qkColor4B{static_cast<uint8_t>(10 + 95 * row / 5), 130, 255, 255};
}

void HXWaterScreenSprite::setWaterColor() {
    for (unsigned i = 0; i < vertexCount(); ++i) setColorForVertexAtIndex(waterColorForVertex(i), i);
}

void HXWaterScreenSprite::setWaterHeight(float h) {
    waterHeight_ = h;
    updateStartVertexPosition();
}

void HXWaterScreenSprite::updateStartVertexPosition() {
    const auto& base = wireFrameBase();
    // The fractions are taken once, because the ripple later moves the mesh's own vertices and
    // they no longer show the rest position.
    if (restFractions_.size() != base.size()) {
        // The first call after the mesh is made: its vertices lie at rest.
        restFractions_.clear();
        for (const auto& v : base) restFractions_.emplace_back(v.vertices.x, v.vertices.y);
    }
    const qkVertex3F& bl = quad().bl.vertices;
    const qkVertex3F& tr = quad().tr.vertices;
    startVertexPosition_.resize(base.size());
    for (size_t i = 0; i < base.size(); ++i)
        startVertexPosition_[i] = qkVertex3F{restFractions_[i].x * (tr.x - bl.x), restFractions_[i].y * (tr.y - bl.y),
                                             base[i].vertices.z};
}

void HXWaterScreenSprite::visit() {
    const float w = QKDirector::sharedDirector()->winSize().width;
    if (spriteFrame_) {
        spriteFrame_->setRect(Rect(0, 1, w, waterHeight_));
        if (textureDrawer_ && waterHeight_ > 0) textureDrawer_->updateTextureWithSpriteFrame(spriteFrame_.get());
    }
    setTextureRect(Rect(0, 0, w, waterHeight_));
    setPosition(Point(w / 2, waterHeight_ / 2));
    // Comes after setTextureRect, since the ripple is scaled by the sprite's content height. The
    // phase also advances while the water height is 0 and nothing is drawn.
    createWave();
    if (waterHeight_ > 0) QKWiredSprite::visit();
}

float HXWaterScreenSprite::waveOffsetForVertex(unsigned i, int waveCount) {
    const unsigned column = i % kRowVertices;
    if (i < kRowVertices || column == 0 || column == kColumns) return 0;
    // One period is 120 phase steps. Neighbouring columns lie 15 steps, an eighth of a wave,
    // apart, so the eight cells of a row span one full wave.
    return 1.4f * qkContentScaleFactor() * std::sin((15.0f * static_cast<float>(i) + static_cast<float>(waveCount)) * kAnglePi / 60);
}

void HXWaterScreenSprite::createWave() {
    const auto& base = wireFrameBase();
    const float h = contentSize().height;
    if (restFractions_.size() == base.size() && h > 0) {
        for (unsigned i = 0; i < base.size(); ++i) {
            const float wanted = restFractions_[i].y + waveOffsetForVertex(i, waveCount_) / h;
            // Moves by the difference between the wanted and the present height, so the ripple
            // does not add up over the frames.
            const float dy = (wanted - base[i].vertices.y) * h;
            if (dy != 0) moveVertexAtIndexByByZOrder(i, Point(0, dy), 0);
        }
    }
    // 360 is three whole periods, so the wrap to 0 causes no jump.
    if (++waveCount_ > 360) waveCount_ = 0;
}

float HXWaterScreenSprite::vertexDepth(unsigned i) const {
    return i < wireFrameBase().size() ? wireFrameBase()[i].vertices.z : 0;
}

bool HXWaterScreenSprite::isExplosionWaveRunning() const {
    return isSelectorRun(const_cast<HXWaterScreenSprite*>(this), callfunc_selector(HXWaterScreenSprite::createExplosionWave));
}

void HXWaterScreenSprite::createExplosionWaveWithPosition(Point centre) {
    expPosition_ = centre;
    // Drops the pending step of an earlier ring; otherwise two chains of calls would push the same
    // distance forward.
    stopSelector(this, callfunc_selector(HXWaterScreenSprite::createExplosionWave));
    curDistance_ = -150 * qkContentScaleFactor();
    for (unsigned i = 0; i < vertexCount(); ++i) setToVertexAtIndexZOrder(i, 0);
    createExplosionWave();
}

void HXWaterScreenSprite::createExplosionWave() {
    const float s = qkContentScaleFactor();
    bool inside = false;
    for (unsigned j = 0; j < startVertexPosition_.size() && j < vertexCount(); ++j) {
        const qkVertex3F& v = startVertexPosition_[j];
        const float d = Point(v.x, v.y).distance(expPosition_);
        float z = 0;
        if (curDistance_ < d && d < curDistance_ + widthExplosionWave_) {
            // A half sine across the ring. With s = 1 and curDistance_ = -50 the ring covers 0 to
            // 100, and a vertex at distance 25 gets sin(75 * pi / 150) = 1, the full 35.
            z = 35 * s * std::sin((curDistance_ + widthExplosionWave_ - d) * kAnglePi / widthExplosionWave_);
            inside = true;
        }
        setToVertexAtIndexZOrder(j, z);
    }
    curDistance_ += 20 * s;
    // The first step covers no vertex, so the distance test keeps the ring going while it still
    // emerges from the centre. Later it ends at the first step that finds no vertex inside, which
    // has also set the depths back to 0.
    if (inside || curDistance_ < 0) runSelectorAfterDelay(this, callfunc_selector(HXWaterScreenSprite::createExplosionWave), kWaveStepTime);
    else curDistance_ = -150 * s;
}
