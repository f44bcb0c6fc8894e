#include "ui/HXMenuLayer.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "ui/HXBucksLabel.h"

Ptr<HXMenuLayer> HXMenuLayer::node() {
    Ptr<HXMenuLayer> layer = make<HXMenuLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

HXMenuLayer::HXMenuLayer() = default;
HXMenuLayer::~HXMenuLayer() = default;

HXMenuLayer* HXMenuLayer::currentMenuLayer() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    return scene ? scene->menuLayer() : nullptr;
}

bool HXMenuLayer::init() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    bucksLabel_ = HXBucksLabel::labelWithIcon("hud_bucks.png");
    bucksLabel_->setPosition(Point(24 * s, win.height - 20 * s));
    addChildZ(bucksLabel_.get(), 1);
    goldLabel_ = HXBucksLabel::labelWithIcon("hud_gold.png");
    goldLabel_->setPosition(Point(150 * s, win.height - 20 * s));
    addChildZ(goldLabel_.get(), 1);
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    bucksLabel_->setAmount(state->money());
    goldLabel_->setAmount(state->coinsCount());
    return true;
}

void HXMenuLayer::hideMenuWithSound(bool withSound) {
    if (withSound) HXAudioPlayer::sharedPlayer()->playSingleSound("elements_close.wav");
    isMenuShown_ = false;
}
