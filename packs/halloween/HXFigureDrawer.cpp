/*
 * Holds the graphics, hint and tracing flags common to traced figures. Init makes the batch and
 * the hidden shine; the line sprites, the stroke, the shine's path and its colour action are not
 * made here, so a derived class supplies them before startAction. startAction and stopAction work
 * as a pair guarded by animationRunning_, and both do nothing without spriteAction_. The two
 * resets clear the tracing flags but leave the hint's state alone.
 */
#include "packs/halloween/HXFigureDrawer.h"

#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXStrokeNode.h"
#include "platform/Log.h"

namespace {
// Half of a pulse: 1 s up and 1 s down make a 2 s cycle.
constexpr float kPulseTime = 1.0f;
constexpr float kLitTime = 0.5f;
// Longer than kLitTime, so when both fades are started together the fade to 0 finishes last.
constexpr float kFadeOutTime = 1.0f;
constexpr int kShineZ = 10;
constexpr unsigned kLinesCapacity = 5;

Ptr<QKAction> pulseForever() {
    return QKRepeatForever::actionWithAction(
        static_cast<QKActionInterval*>(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(kPulseTime, 255).get(),
                                                             QKFadeTo::actionWithDurationOpacity(kPulseTime, 0).get()})
                                           .get()));
}
}  // namespace

HXFigureDrawer::HXFigureDrawer() = default;

// Defined here because the header only forward-declares the classes its pointers hold. The
// graphics hang on nodes outside the drawer, so each is detached, children before their batch.
HXFigureDrawer::~HXFigureDrawer() {
    NSObjectScheduling::stopAllActions(this);
    for (const auto& s : linesSpritesArray_) s->removeFromParentWithCleanup();
    if (spriteFigureStrokeNode_) spriteFigureStrokeNode_->removeFromParentWithCleanup();
    if (actionSprite_) actionSprite_->removeFromParentWithCleanup();
    if (batchForLines_) batchForLines_->removeFromParentWithCleanup();
}

Ptr<QKAction> HXFigureDrawer::shineFadeAction() {
    // The shine is blended additively, where black adds no light, so tinting to black works as a
    // fade.
    return QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
        QKSequence::actions(
            {QKEaseSineIn::actionWithAction(QKTintTo::actionWithDurationRedGreenBlue(kPulseTime, 255, 255, 255).get()).get(),
             QKEaseSineOut::actionWithAction(QKTintTo::actionWithDurationRedGreenBlue(kPulseTime, 0, 0, 0).get()).get()})
            .get()));
}

bool HXFigureDrawer::init() {
    QKSpriteFrame* line = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kLineFrame);
    if (!line || !line->texture()) {
        // Not a failure: init still answers true, and the figure can be traced without its batch
        // or shine.
        QKLogOnce(std::string("traced figures: no frame \"") + kLineFrame + "\"; the hint is not drawn");
    } else {
        batchForLines_ = QKSpriteBatchNode::batchNodeWithTextureCapacity(line->texture(), kLinesCapacity);
        batchForLines_->setBlendType(QKBlendAdditive);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(batchForLines_.get(), kLinesZ);
        // The shine is drawn by the line batch, which has one texture, so its frame must come from
        // the same texture as the line frame.
        actionSprite_ = QKSprite::spriteWithSpriteFrameName(kShineFrame);
        if (actionSprite_) {
            actionSprite_->setVisible(false);
            actionSprite_->setOpacity(0);
            actionSprite_->setPosition(Point(-100, -100));
            actionSprite_->setBlendType(QKBlendAdditive);
            batchForLines_->addChildZ(actionSprite_.get(), kShineZ);
        } else {
            QKLogOnce(std::string("traced figures: no frame \"") + kShineFrame + "\"; no shine runs along them");
        }
    }
    return true;
}

QKSprite* HXFigureDrawer::actionSprite() const { return actionSprite_.get(); }
QKSpriteBatchNode* HXFigureDrawer::batchForLines() const { return batchForLines_.get(); }
HXStrokeNode* HXFigureDrawer::spriteFigureStrokeNode() const { return spriteFigureStrokeNode_.get(); }

// The pointers are borrowed and hold only while the drawer keeps its sprites; use the list at once
// and do not store it.
std::vector<QKTexturedNode*> HXFigureDrawer::figureNodes() const {
    std::vector<QKTexturedNode*> nodes;
    if (spriteFigureStrokeNode_) nodes.push_back(spriteFigureStrokeNode_.get());
    for (const auto& s : linesSpritesArray_) nodes.push_back(s.get());
    return nodes;
}

bool HXFigureDrawer::sentNewPoint(b2Vec2) { return figureIsDrawing_ && drawingComplete_; }

void HXFigureDrawer::resetParameters() {
    figureIsDrawing_ = false;
    drawingComplete_ = false;
    for (QKTexturedNode* n : figureNodes()) n->runAction(QKFadeTo::actionWithDurationOpacity(kFadeOutTime, 0).get());
    // Stops actions run on the drawer itself; the fades just started belong to the nodes and go
    // on.
    NSObjectScheduling::stopAllActions(this);
}

// A running hint is not stopped: the nodes keep their pulse and animationRunning_ stays set, so
// after a lifted finger the hint goes on.
void HXFigureDrawer::resetCurrentParameters() {
    figureIsDrawing_ = false;
    drawingComplete_ = false;
    for (QKTexturedNode* n : figureNodes()) n->setOpacity(0);
    NSObjectScheduling::stopAllActions(this);
}

void HXFigureDrawer::startAction() {
    // A second start while running would stack another pulse on every node.
    if (animationRunning_ || !spriteAction_) return;
    if (actionSprite_) {
        actionSprite_->setPosition(Point(startPos_.x * HXPTMRatio, startPos_.y * HXPTMRatio));
        actionSprite_->setRotation(startDir_);
        actionSprite_->setVisible(true);
        // Starts black, that is unseen, because the colour action first brightens to white.
        actionSprite_->setColor(qkColor3B{0, 0, 0});
        actionSprite_->runAction(spriteFadeAction_.get());
        actionSprite_->runAction(spriteAction_.get());
    }
    for (QKTexturedNode* n : figureNodes()) n->runAction(pulseForever().get());
    animationRunning_ = true;
}

void HXFigureDrawer::stopAction() {
    if (!animationRunning_ || !spriteAction_) return;
    if (actionSprite_) {
        // Actions are stopped by identity, which is why the two running on the shine are kept as
        // members.
        actionSprite_->stopAction(spriteAction_.get());
        actionSprite_->stopAction(spriteFadeAction_.get());
        actionSprite_->setPosition(Point(startPos_.x * HXPTMRatio, startPos_.y * HXPTMRatio));
        actionSprite_->setRotation(startDir_);
        actionSprite_->setVisible(false);
    }
    animationRunning_ = false;
    for (QKTexturedNode* n : figureNodes()) {
        // The endless pulse has to go first, or it would keep changing the opacity against the
        // fade to 255.
        n->stopAllActions();
        n->runAction(QKFadeTo::actionWithDurationOpacity(kLitTime, 255).get());
    }
}

// Lights the figure whether or not its hint is running; the flags and the shine are not touched.
void HXFigureDrawer::runAppearAllAnimation() {
    for (QKTexturedNode* n : figureNodes()) {
        n->stopAllActions();
        n->runAction(QKFadeTo::actionWithDurationOpacity(kLitTime, 255).get());
    }
}
