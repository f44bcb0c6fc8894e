/*
 * Builds a list cell that sends three pictures and a button into the menu layer. They are children
 * of that layer, not of the cell, so the cell tracks them in animatedSprites_ and must take them
 * away itself. A non-empty list means they are on show: init and notepadWillOpen fill it,
 * notepadWillHide and the destructor empty it, and a repeated show or hide returns at once.
 */
#include "ui/HXSpinoffLastPageItemCell.h"

#include <cstdio>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNotepadFixedPageDataSource.h"
#include "ui/HXSpinoffGetItButton.h"
#include "audio/HXAudioPlayer.h"

Ptr<HXSpinoffLastPageItemCell> HXSpinoffLastPageItemCell::cellWithNotepad(HXNotepad* notepad) {
    Ptr<HXSpinoffLastPageItemCell> cell = make<HXSpinoffLastPageItemCell>();
    if (!cell->initWithNotepad(notepad)) return nullptr;
    return cell;
}

bool HXSpinoffLastPageItemCell::initWithNotepad(HXNotepad* notepad) {
    if (!initWithIconFrameLabel("Stuff-GetFullVersion.png", "")) return false;
    applinksHider.addHiderForNotepad(notepad);
    const float s = qkContentScaleFactor(), u = s / 2;
    // The offsets are written for scale 2: 208 stays 208 there and becomes 104 at scale 1.
    if (QKSprite* icon = image()) icon->setPosition(Point(208 * u, 494 * u));
    setKey(Value(std::string(kFullVersionKey)));
    setIsFrameStatic(true);
    HXMenuLayer* layer = HXMenuLayer::currentMenuLayer();
    animatedParent_ = layer;
    const float H = QKDirector::sharedDirector()->winSize().height;
    const Point screen(100 * s, H - 210 * s);
    // With H = 960 and scale 2 the screen point is (200, 540); in a layer that is neither moved
    // nor scaled the start point ends up at (200, 700) once 80 * s is added.
    startPosition_ = layer ? layer->convertToNodeSpace(screen) : screen;
    startPosition_.y += 80 * s;
    // The pictures start with the cell's creation; a notepadWillOpen that follows finds the list
    // filled and does nothing.
    showAnimatedSprites();
    return true;
}

HXSpinoffLastPageItemCell::~HXSpinoffLastPageItemCell() {
    hideAnimatedSprites();
    animatedSprites_.clear();
}

void HXSpinoffLastPageItemCell::showAnimatedSprites() {
    QKNode* parent = animatedParent_.get();
    // The layer is held weakly: with none at init, or once it is gone, there is nowhere to put the
    // sprites and the list stays empty.
    if (!animatedSprites_.empty() || !parent) return;
    const float s = qkContentScaleFactor();
    for (int i = 0; i < 3; ++i) {
        char frame[64];
        std::snprintf(frame, sizeof frame, "QLM-RM_FREE_interface_%d.png", i);
        Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(frame);
        if (!sprite) continue;
        sprite->setPosition(startPosition_);
        sprite->setScale(0.5f);
        // Invisible through the delay; QKShow reveals the picture as its flight begins.
        sprite->setVisible(false);
        parent->addChildZ(sprite.get(), kPicturesZ);
        sprite->changeAnchorPointToTrimmedCenter();
        Ptr<QKFiniteTimeAction> out = QKSpawn::actions(
            {QKShow::action().get(),
             QKEaseElasticOut::actionWithActionPeriod(QKMoveBy::actionWithDurationPosition(0.5f, Point(270 * s, 0)).get(), 0.5f)
                 .get(),
             QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get()});
        // The delays are 0.4, 0.5 and 0.6 s, so the pictures leave one after another, each with
        // its own whoosh, and the button follows at 0.7 s.
        sprite->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.4f + 0.1f * static_cast<float>(i)).get(),
                                               QKCallBlock::actionWithBlock([] {
                                                   HXAudioPlayer::sharedPlayer()->playSystemSound("darts_whoosh.wav");
                                               }).get(),
                                               out.get()})
                              .get());
        animatedSprites_.push_back(sprite);
    }
    Ptr<HXSpinoffGetItButton> button =
        HXSpinoffGetItButton::spinoffGetItButtonWithSpriteFrameName("QLM-RM_FREE_interface_GETITNOW-butt.png");
    if (button) {
        button->setPosition(Point(startPosition_.x + 270 * s, startPosition_.y - 150 * s));
        // The button pulses its content; this grow-in scales the button itself.
        button->setScale(0.01f);
        parent->addChild(button.get());
        button->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.7f).get(),
                                               QKEaseElasticOut::actionWithActionPeriod(
                                                   QKScaleTo::actionWithDurationScale(0.3f, 1.0f).get(), 0.5f)
                                                   .get()})
                              .get());
        animatedSprites_.push_back(button);
    }
}

// The nodes outlive this call: their parent holds them while they shrink, and the last block
// removes the node it is handed. It captures nothing of the cell, so the destructor can start this
// too.
void HXSpinoffLastPageItemCell::hideAnimatedSprites() {
    if (animatedSprites_.empty()) return;
    for (size_t j = 0; j < animatedSprites_.size(); ++j) {
        QKNode* node = animatedSprites_[j].get();
        // A fly-in still waiting or under way would otherwise scale the node up again while it
        // shrinks.
        node->stopAllActions();
        node->runAction(QKSequence::actions(
                            {QKDelayTime::actionWithDuration(0.01f * static_cast<float>(j)).get(),
                             QKEaseElasticIn::actionWithActionPeriod(QKScaleTo::actionWithDurationScale(0.1f, 0).get(), 0.65f).get(),
                             QKCallBlockN::actionWithBlock([](Object* n) {
                                 if (auto* gone = dynamic_cast<QKNode*>(n)) gone->removeFromParentAndCleanup(true);
                             }).get()})
                            .get());
    }
    animatedSprites_.clear();
}
