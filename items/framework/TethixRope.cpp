/*
 * Builds a chain of points and sticks and keeps one sprite on each stick. Creation lays the points
 * out, measures the sticks from them and then adds sprites to the batch node. Each update pins the
 * two ends, lets the inner points fall and then pulls the sticks back toward their rest lengths;
 * the sprites follow only when updateSprites is called afterwards. The rope owns its points and
 * sticks, but holds the batch node weakly and the bodies as plain pointers.
 */
#include "items/framework/TethixRope.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "platform/Log.h"

TethixRope::TethixRope() = default;
TethixRope::~TethixRope() { removeSprites(); }

// A missing body answers a default Point, so a rope built from two points should be driven with
// the calls that take points, not with update(dt) or reset().
Point TethixRope::bodyPosition(b2Body* body) const {
    if (!body) return Point();
    const b2Vec2& p = body->GetPosition();
    return Point(p.x * HXPTMRatio, p.y * HXPTMRatio);
}

bool TethixRope::initBody2SpriteSheet(b2Body* a, b2Body* b, QKSpriteBatchNode* sheet) {
    bodyA_ = a;
    bodyB_ = b;
    sheet_ = sheet;
    createRopePointB(bodyPosition(a), bodyPosition(b));
    return true;
}

bool TethixRope::initWithPointsPointBSpriteSheet(Point a, Point b, QKSpriteBatchNode* sheet) {
    sheet_ = sheet;
    createRopePointB(a, b);
    return true;
}

void TethixRope::createRopePointB(Point a, Point b) {
    createRopePointBSegmentFactorAntisagHackFixedSpriteWidth(a, b, static_cast<int>(HXPTMRatio * 0.5f), 0.5f, false);
}

void TethixRope::layOut(Point a, Point b) {
    const float d = std::hypot(b.x - a.x, b.y - a.y);
    const float s = d / static_cast<float>(numPoints_ - 1);
    const Point dir = d > 0 ? Point((b.x - a.x) / d, (b.y - a.y) / d) : Point();
    // With ends 160 apart, 10 points and anti-sag 0.5, s is 17.8 and the step 8.9, so the last
    // point lies at 80, half-way to b, until an update pins it. Ends on the same spot put every
    // point on a.
    const float step = (1 - antiSag_) * s;
    for (int i = 0; i < numPoints_; ++i) {
        const auto k = step * static_cast<float>(i);
        points_[static_cast<size_t>(i)]->setPosY(a.x + dir.x * k, a.y + dir.y * k);
    }
}

void TethixRope::createRopePointBSegmentFactorAntisagHackFixedSpriteWidth(Point a, Point b, int segmentFactor,
                                                                         float antisag, bool fixedSpriteWidth) {
    // The batch node holds the old sprites as children too, so they must be taken out before the
    // list is rebuilt.
    removeSprites();
    points_.clear();
    sticks_.clear();
    const float d = std::hypot(b.x - a.x, b.y - a.y);
    numPoints_ = segmentFactor > 0 ? static_cast<int>(d / static_cast<float>(segmentFactor)) : 0;
    // With segments of 16, ends 20 apart give 1 point, which is raised to 2. One point would make
    // the spacing divide by zero and leave no stick.
    if (numPoints_ < 2) {
        QKLog("sprite rope: ends %.1f points apart make %d points with segments of %d; the rope gets 2", d,
              numPoints_, segmentFactor);
        numPoints_ = 2;
    }
    antiSag_ = antisag;
    for (int i = 0; i < numPoints_; ++i) points_.push_back(make<TethixPoint>());
    // Must come before the sticks are made, since each takes the present distance of its points as
    // its rest length; unplaced points would all give 0.
    layOut(a, b);
    for (int i = 0; i + 1 < numPoints_; ++i) {
        auto stick = make<TethixStick>();
        stick->initWithPointb(points_[static_cast<size_t>(i)].get(), points_[static_cast<size_t>(i) + 1].get());
        sticks_.push_back(stick);
    }
    Ptr<QKSpriteBatchNode> sheet(sheet_.get());
    if (!sheet || sticks_.empty()) return;
    QKTexture2D* texture = sheet->texture();
    const float w = texture ? static_cast<float>(texture->pixelsWide()) : 0;
    const float h = texture ? static_cast<float>(texture->pixelsHigh()) : 0;
    // The sprite length comes from the full distance of the ends, not from the shortened sticks,
    // so the sprites cover the rope once it is stretched.
    const float s = d / static_cast<float>(numPoints_ - 1);
    const Rect rect(0, 0, fixedSpriteWidth ? w : s, h);
    for (const Ptr<TethixStick>& stick : sticks_) {
        Ptr<QKSprite> sprite = QKSprite::spriteWithBatchNodeRect(sheet.get(), rect);
        if (!sprite) continue;
        placeSprite(sprite.get(), stick.get());
        sheet->addChild(sprite.get());
        sprites_.push_back(sprite);
    }
}

void TethixRope::resetWithPointsPointB(Point a, Point b) {
    // Places the existing points again and stops their motion; their number and the sticks' rest
    // lengths stay as created.
    if (numPoints_ >= 2) layOut(a, b);
}

void TethixRope::reset() { resetWithPointsPointB(bodyPosition(bodyA_), bodyPosition(bodyB_)); }

void TethixRope::updateWithPointsPointBDt(Point a, Point b, float dt) {
    if (numPoints_ < 2) return;
    // Pinned anew on every step, because contracting the sticks moves the end points too.
    points_.front()->setPosY(a.x, a.y);
    points_.back()->setPosY(b.x, b.y);
    for (size_t i = 1; i + 1 < points_.size(); ++i) {
        // Gravity goes first so that update counts it as motion: a point at rest at y 100 with dt
        // 0.1 drops to 99, then to 98 with oldy 99, and keeps falling.
        points_[i]->applyGravity(dt);
        points_[i]->update();
    }
    // Correcting one stick disturbs its neighbours, so several passes spread the error along the
    // chain.
    for (int pass = 0; pass < 4; ++pass)
        for (const Ptr<TethixStick>& stick : sticks_) stick->contract();
}

void TethixRope::update(float dt) { updateWithPointsPointBDt(bodyPosition(bodyA_), bodyPosition(bodyB_), dt); }

void TethixRope::placeSprite(QKSprite* sprite, const TethixStick* stick) const {
    const TethixPoint* a = stick->getPointA();
    const TethixPoint* b = stick->getPointB();
    sprite->setPosition(Point((a->x() + b->x()) / 2, (a->y() + b->y()) / 2));
    // The sprite's x axis points from b to a, and the sign is flipped because rotation runs
    // clockwise: a (0, 0) and b (10, 10) give 135 degrees.
    sprite->setRotation(-std::atan2(a->y() - b->y(), a->x() - b->x()) * 57.29578f);
}

void TethixRope::updateSprites() {
    if (!sheet_.get() || sticks_.empty()) return;
    for (size_t i = 0; i < sprites_.size() && i < sticks_.size(); ++i) placeSprite(sprites_[i].get(), sticks_[i].get());
}

void TethixRope::setColorAndScaleXAndScaleY(qkColor3B color, float scaleX, float scaleY) {
    if (!sheet_.get() || sticks_.empty()) return;
    for (const Ptr<QKSprite>& s : sprites_) {
        s->setColor(color);
        s->setScaleX(scaleX);
        s->setScaleY(scaleY);
    }
}

void TethixRope::removeSprites() {
    for (const Ptr<QKSprite>& s : sprites_) s->removeFromParentWithCleanup();
    sprites_.clear();
}
