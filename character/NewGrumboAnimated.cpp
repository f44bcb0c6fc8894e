#include "character/NewGrumboAnimated.h"

#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(NewGrumboAnimated, QKNode);

Ptr<NewGrumboAnimated> NewGrumboAnimated::node() {
    auto n = make<NewGrumboAnimated>();
    return n->init() ? n : nullptr;
}

bool NewGrumboAnimated::init() {
    const float s = qkContentScaleFactor();
    body_ = QKSprite::spriteWithSpriteFrameName("Grumbo_Body.png");
    head_ = QKSprite::spriteWithSpriteFrameName("Grumbo_Head.png");
    auto eyes = QKSprite::spriteWithSpriteFrameName("Grumbo_Eyes.png");
    auto mouth = QKSprite::spriteWithSpriteFrameName("Grumbo_mimic_4_l.png");
    auto rightHand = QKSprite::spriteWithSpriteFrameName("Grumbo_Hand_R.png");
    auto leftHand = QKSprite::spriteWithSpriteFrameName("Grumbo_Hand_L.png");
    auto neck = QKSprite::spriteWithSpriteFrameName("Grumbo_rope_NECK.png");
    addChildZTag(body_.get(), 0, kQKNodeTagInvalid);
    head_->setPosition(Point{0, 55.4625f * s});
    addChildZTag(head_.get(), 0, kQKNodeTagInvalid);
    eyes->setPosition(Point{23.55f * s, 30 * s});
    head_->addChildZTag(eyes.get(), 1, kQKNodeTagInvalid);
    mouth->setPosition(Point{23.55f * s, 25.05f * s});
    head_->addChildZTag(mouth.get(), 0, kQKNodeTagInvalid);
    addChildZTag(rightHand.get(), 1, kQKNodeTagInvalid);
    addChildZTag(leftHand.get(), 1, kQKNodeTagInvalid);
    Size bs = body_->contentSize();
    neck->setPosition(Point{bs.width / 2, bs.height / 2 + 29 * s});
    body_->addChildZTag(neck.get(), 1, kQKNodeTagInvalid);

    // The hands fly out to their places and settle.
    leftHand->setRotation(100);
    leftHand->runAction(QKSpawn::actions({QKEaseBackOut::actionWithAction(
                                              QKMoveTo::actionWithDurationPosition(0.25f, Point{-35.8875f * s, 19.14f * s})
                                                  .get())
                                              .get(),
                                          QKEaseElasticOut::actionWithAction(QKRotateTo::actionWithDurationAngle(1.0f, 0).get())
                                              .get()})
                             .get());
    rightHand->setRotation(-100);
    rightHand->runAction(QKSequence::actionOneTwo(
                             QKDelayTime::actionWithDuration(0.05f).get(),
                             QKSpawn::actions({QKEaseBackOut::actionWithAction(
                                                   QKMoveTo::actionWithDurationPosition(0.25f, Point{35.8875f * s, 15.66f * s})
                                                       .get())
                                                   .get(),
                                               QKEaseElasticOut::actionWithAction(
                                                   QKRotateTo::actionWithDurationAngle(1.0f, 0).get())
                                                   .get()})
                                 .get())
                             .get());
    return true;
}
