/*
 * Builds the glow as child nodes around one origin, the end of the fill, and stretches them back
 * along the fill. init creates the parts and starts their endless actions: the halo's pulse, the
 * scroll of the streaks and their wander. After that setLeftBorder changes just the streaks' path
 * and the scale of the motion glow, so the running actions carry on undisturbed while the fill
 * moves.
 */
#include "economy/progression/HXExperienceBarEffect.h"

#include <algorithm>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "items/framework/HXStrokeNode.h"
#include "platform/Clock.h"

namespace {
constexpr const char* kTiledGlow = "GUI_XP-BAR_FX_glow-TILED.png";

// Up or down by 3 points, over 4 to 7 s, for ever.
void wander(HXStrokeNode* stroke) {
    const float s = qkContentScaleFactor();
    // The sign of the present height picks the target: a streak at 3 goes to -3, one at 0 or below
    // goes to 3. The middle streak, placed at 0, therefore starts upwards.
    const float y = stroke->position().y > 0 ? -3 * s : 3 * s;
    stroke->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(4 + 3 * Random::unit(), Point(0, y)).get(),
                                           QKCallBlockN::actionWithBlock([](Object* t) {
                                               // Each leg starts the next one itself instead of
                                               // being repeated, so a new random duration is drawn
                                               // every time.
                                               wander(static_cast<HXStrokeNode*>(t));
                                           }).get()}).get());
}
}  // namespace

Ptr<HXExperienceBarEffect> HXExperienceBarEffect::node() {
    Ptr<HXExperienceBarEffect> e = make<HXExperienceBarEffect>();
    e->init();
    return e;
}

bool HXExperienceBarEffect::init() {
    const float s = qkContentScaleFactor();
    motionGlow_ = QKSprite::spriteWithSpriteFrameName("GUI_XP-BAR_FX_glow_1.png");
    if (motionGlow_) {
        // With the anchor at the right edge, a change of scaleX moves the left edge alone and the
        // glow stays fixed to the end of the fill.
        motionGlow_->setAnchorPoint(Point(1, 0.5f));
        addChildZ(motionGlow_.get(), 0);
    }
    if (Ptr<QKSprite> head = QKSprite::spriteWithSpriteFrameName("GUI_XP-BAR_FX_glow_0.png")) addChildZ(head.get(), 5);
    if (Ptr<QKSprite> halo = QKSprite::spriteWithSpriteFrameName("GUI_XP-BAR_FX_glow-ADD.png")) {
        halo->setBlendType(QKBlendAdditive);
        halo->setOpacity(0);
        addChildZ(halo.get(), 10);
        // The first leg rises from 0 to 60; from then on the opacity swings between 20 and 60, 2 s
        // for a full round.
        halo->runAction(QKRepeatForever::actionWithAction(
                            QKSequence::actionOneTwo(QKEaseSineInOut::actionWithAction(QKFadeTo::actionWithDurationOpacity(1.0f, 60).get()).get(),
                                                 QKEaseSineInOut::actionWithAction(QKFadeTo::actionWithDurationOpacity(1.0f, 20).get()).get())
                                .get())
                            .get());
    }
    for (int i = 0; i < 3; ++i) {
        Ptr<HXStrokeNode> stroke = HXStrokeNode::strokeNodeWithTextureNameAndSegmentsCount(kTiledGlow, 2);
        if (!stroke) continue;
        stroke->setBlendType(QKBlendAdditive);
        stroke->setTexScale(0.5f);
        stroke->setPosition(Point(0, 3 * s * (i - 1)));
        const float width = stroke->texture() ? stroke->texture()->contentSize().width : 1;
        const float start = width * Random::unit();
        stroke->setOffset(start);
        cppArray<qkColor4B> colors;
        colors.append(qkColor4B{0, 0, 0, 0});
        colors.append(qkColor4B{128, 128, 128, 128});
        stroke->setPathColor(colors);
        cppArray<b2Vec2> path;
        // Both points coincide, so the streaks have no length until setLeftBorder gives them one.
        path.append(b2Vec2(0, 0));
        path.append(b2Vec2(0, 0));
        stroke->updateVertices(path);
        addChildZ(stroke.get(), 5);
        // The texture scrolls one width over 3, 5 or 7 s, then starts again.
        const float period = 2.0f * (i - 1) + 5;
        stroke->runAction(QKRepeatForever::actionWithAction(
                              QKBlockAction::actionWithDurationUpdateActionStartAction(
                                  period,
                                  [start, width](Object* t, float u) { static_cast<HXStrokeNode*>(t)->setOffset(start + u * width); },
                                  nullptr)
                                  .get())
                              .get());
        wander(stroke.get());
        strokeNodes_.push_back(stroke);
    }
    return true;
}

void HXExperienceBarEffect::setLeftBorder(float x) {
    // The initial value 1 differs from every border at or left of the origin, so the first such
    // call is never skipped, not even for 0.
    if (x == leftBorder_) return;
    leftBorder_ = x;
    const float s = qkContentScaleFactor();
    cppArray<b2Vec2> path;
    // At scale 1 a border of -120 gives a path from -50, a border of -20 one from -20.
    path.append(b2Vec2(std::max(x, -50 * s), 0));
    path.append(b2Vec2(0, 0));
    for (const Ptr<HXStrokeNode>& stroke : strokeNodes_) stroke->updateVertices(path);
    // The glow is squeezed but never stretched past its own width: 80 wide, it gets scale 0.25 at
    // a border of -20 and 1 at -200.
    if (motionGlow_ && motionGlow_->contentSize().width > 0)
        motionGlow_->setScaleX(std::min(-x / motionGlow_->contentSize().width, 1.0f));
}
