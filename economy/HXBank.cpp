#include "economy/HXBank.h"

#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/QKColorLayer.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelTTF.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"

GRUMBO_REGISTER_CLASS(HXBank, QKLayer);

Ptr<QKScene> HXBank::bankSceneWithCloseBlock(CloseBlock close) {
    Ptr<QKScene> scene = QKScene::node();
    Ptr<HXBank> bank = make<HXBank>();
    if (!bank->initWithCloseBlock(std::move(close))) return nullptr;
    scene->addChild(bank.get());
    return scene;
}

bool HXBank::initWithCloseBlock(CloseBlock close) {
    close_ = std::move(close);
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    addChildZ(QKColorLayer::layerWithColor(qkColor4B{38, 70, 110, 255}).get(), 0);
    InAppPurchaseManager* store = InAppPurchaseManager::sharedManager();
    store->loadStore();
    menu_ = QKMenu::menuWithItems({});
    menu_->setPosition(Point(0, 0));
    const auto& ids = InAppPurchaseManager::productIdentifiers();
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool gold = i < 5;
        const int n = static_cast<int>(i % 5);
        char normal[48], pressed[48];
        std::snprintf(normal, sizeof normal, "butt-%s_%d.png", gold ? "GOLD" : "BUCKS", n);
        std::snprintf(pressed, sizeof pressed, "butt-%s_%d_pressed.png", gold ? "GOLD" : "BUCKS", n);
        Ptr<QKSprite> a = QKSprite::spriteWithSpriteFrameName(normal), b = QKSprite::spriteWithSpriteFrameName(pressed);
        if (!a) continue;
        Ptr<QKMenuItemSprite> item = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
            a.get(), b.get(), this, callfuncO_selector(HXBank::packPressed));
        item->setTag(static_cast<int>(i));
        item->setScale(0.55f);
        item->setPosition(Point(win.width * (0.1f + 0.2f * static_cast<float>(n)), win.height * (gold ? 0.62f : 0.3f)));
        menu_->addChild(item.get());
        if (SKProduct* product = store->productWithIdentifier(ids[i]))
            if (Ptr<QKLabelTTF> price = QKLabelTTF::labelWithStringFontNameFontSize(product->localizedPrice(), "Trebuchet MS", 13 * s)) {
                price->setPosition(Point(item->position().x, item->position().y - 30 * s));
                addChildZ(price.get(), 2);
            }
    }
    if (Ptr<QKSprite> a = QKSprite::spriteWithSpriteFrameName("butt-NOTNOW.png")) {
        Ptr<QKSprite> b = QKSprite::spriteWithSpriteFrameName("butt-NOTNOW_active.png");
        Ptr<QKMenuItemSprite> close = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
            a.get(), b.get(), this, callfuncO_selector(HXBank::closePressed));
        close->setPosition(Point(win.width - 50 * s, win.height - 25 * s));
        menu_->addChild(close.get());
    }
    addChildZ(menu_.get(), 3);
    bucks_ = HXBucksLabel::labelAnimated(false);
    gold_ = HXGoldLabel::labelAnimated(false);
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    bucks_->setAmount(state->money());
    gold_->setAmount(state->coinsCount());
    bucks_->setPosition(Point(win.width / 2 - 20 * s, win.height - 25 * s));
    gold_->setPosition(Point(win.width / 2 + 100 * s, win.height - 25 * s));
    addChildZ(bucks_.get(), 2);
    addChildZ(gold_.get(), 2);
    return true;
}

void HXBank::packPressed(Object* sender) {
    auto* item = dynamic_cast<QKNode*>(sender);
    const auto& ids = InAppPurchaseManager::productIdentifiers();
    if (!item || item->tag() < 0 || static_cast<size_t>(item->tag()) >= ids.size()) return;
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    InAppPurchaseManager::sharedManager()->purchase(ids[static_cast<size_t>(item->tag())]);
}

void HXBank::closePressed(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    if (close_) close_();
}
