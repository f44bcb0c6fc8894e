/*
 * Hangs a glowing tab, a pulse and an arrow on the shared game layer and keeps them above a
 * grumbo's head. The outer sprite is the parent of the other two, so moving it moves them all,
 * while opacity is written to each of the three on every tick. initWithGrumbo builds the sprites,
 * calls update once so that the first frame is already right, and then schedules it. The looping
 * actions and the schedule run until objectWillRemoveFromCache ends them, and the destructor takes
 * the sprites off the layer.
 */
#include "minigames/HXMushroomsGrumboMarker.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"

namespace {
// Worked out once, from the first marker's size.
bool gPlaced = false;
// The upper and lower ends of the arrow's travel, in the outer sprite's own coordinates.
Point gP1, gP2;
}  // namespace

Ptr<HXMushroomsGrumboMarker> HXMushroomsGrumboMarker::markerWithGrumbo(NewGrumbo* grumbo) {
    auto m = make<HXMushroomsGrumboMarker>();
    if (!m->initWithGrumbo(grumbo)) return nullptr;
    return m;
}

// Its owner sends objectWillRemoveFromCache before letting it go (the schedule holds it).
HXMushroomsGrumboMarker::~HXMushroomsGrumboMarker() {
    if (markerSprite_) markerSprite_->removeFromParentWithCleanup();
}

float HXMushroomsGrumboMarker::strengthFor(float headY, float h) {
    // With h = 10, a head at 11.5 gives 0.5, one at 10 or lower gives 0 and one at 13 or higher
    // gives 1.
    const float a = (headY - h) / 3;
    // std::clamp hands a NaN back unchanged, and update could not cast that to an integer.
    if (std::isnan(a)) return 0;
    return std::clamp(a, 0.0f, 1.0f);
}

bool HXMushroomsGrumboMarker::initWithGrumbo(NewGrumbo* grumbo) {
    if (!HXGameObject::init()) return false;
    targetGrumbo_ = grumbo;
    markerSprite_ = QKSprite::spriteWithSpriteFrameName("FX_Grumbo-marker_1.png");
    // Anchored at its top middle, so the tab hangs down from the point that update gives it.
    markerSprite_->setAnchorPoint(Point(0.5f, 1));
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(markerSprite_.get(), 300);
    const Size size = markerSprite_->contentSize();
    markerSprite2_ = QKSprite::spriteWithSpriteFrameName("FX_Grumbo-marker_1.png");
    // The pulse shares the tab's top edge; with its anchor there too, a change of y scale moves
    // only its lower end.
    markerSprite2_->setPosition(Point(size.width / 2, size.height));
    markerSprite2_->setAnchorPoint(Point(0.5f, 1));
    markerSprite2_->setBlendType(QKBlendAdditive);
    markerSprite2_->setScaleX(0.8f);
    markerSprite_->addChild(markerSprite2_.get());
    markerSprite2_->runAction(QKRepeatForever::actionWithAction(
                                  QKSequence::actionOneTwo(
                                      QKEaseSineInOut::actionWithAction(QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 0.8f, 0.8f).get()).get(),
                                      QKEaseSineInOut::actionWithAction(QKScaleTo::actionWithDurationScaleXScaleY(0.2f, 0.8f, 0.6f).get()).get())
                                      .get())
                                  .get());
    if (!gPlaced) {
        gP1 = Point(size.width / 2, size.height - HXPTMRatio / 2);
        gP2 = Point(gP1.x, gP1.y - HXPTMRatio / 2);
        gPlaced = true;
    }
    markerArrow_ = QKSprite::spriteWithSpriteFrameName("FX_Grumbo-marker_2.png");
    markerArrow_->setPosition(gP1);
    markerArrow_->setBlendType(QKBlendAdditive);
    markerSprite_->addChild(markerArrow_.get());
    markerArrow_->runAction(QKRepeatForever::actionWithAction(
                                QKSequence::actionOneTwo(
                                    QKEaseSineInOut::actionWithAction(QKMoveTo::actionWithDurationPosition(0.15f, gP2).get()).get(),
                                    QKEaseSineInOut::actionWithAction(QKMoveTo::actionWithDurationPosition(0.15f, gP1).get()).get())
                                    .get())
                                .get());
    update(0);
    NSObjectScheduling::scheduleUpdate(this);
    return true;
}

void HXMushroomsGrumboMarker::update(float) {
    NewGrumbo* g = targetGrumbo_.get();
    // Without a head the sprites keep their last place and opacity.
    if (!g || !g->head()) return;
    const b2Vec2 head = g->head()->GetPosition();
    const float a = strengthFor(head.y, HXWorldSize.y);
    markerSprite_->setOpacity(static_cast<uint8_t>(static_cast<int>(a * 255)));
    markerSprite2_->setOpacity(static_cast<uint8_t>(static_cast<int>(a * 255)));
    // The arrow peaks at half strength: for a = 0.5 the tab gets 127 and the arrow 64.
    markerArrow_->setOpacity(static_cast<uint8_t>(static_cast<int>(a * 128)));
    // x follows the head, y stays at the top of the world; both go from metres to points.
    markerSprite_->setPosition(Point(head.x * HXPTMRatio, HXWorldSize.y * HXPTMRatio));
}

void HXMushroomsGrumboMarker::objectWillRemoveFromCache() {
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
}
