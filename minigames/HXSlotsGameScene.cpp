/*
 * Shows the slot machine or the grand prix collection, one at a time, in front of the room's
 * picture and carries out what they ask for. Opening the collection takes the machine off the
 * scene but keeps the object, and close() looks at its sender to decide between going back to the
 * machine and leaving the scene. Multi-touch is a global switch, so init and onEnter turn it off
 * and the destructor turns it on again. Scenes enter themselves in a shared list in init and leave
 * it in the destructor.
 */
#include "minigames/HXSlotsGameScene.h"

#include <algorithm>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLongAudioSource.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlagsManager.h"
#include "economy/HXSpinsBank.h"
#include "engine/EAGLView.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "minigames/HXGrandPrixLayer.h"
#include "minigames/HXSlotsGameLayer.h"
#include "platform/Log.h"
#include "ui/HXWindow.h"

namespace {
// Plain pointers that own nothing, oldest scene first; the destructor must remove its entry or
// currentScene() would follow a dead pointer.
std::vector<HXSlotsGameScene*>& liveScenes() {
    static std::vector<HXSlotsGameScene*> list;
    return list;
}

}  // namespace

Ptr<HXSlotsGameScene> HXSlotsGameScene::node() {
    auto s = make<HXSlotsGameScene>();
    return s->init() ? s : Ptr<HXSlotsGameScene>();
}

HXSlotsGameScene* HXSlotsGameScene::currentScene() {
    // The newest running scene wins. If none is running, for example while another scene covers
    // it, the newest live one is returned.
    for (auto it = liveScenes().rbegin(); it != liveScenes().rend(); ++it)
        if ((*it)->isRunning()) return *it;
    return liveScenes().empty() ? nullptr : liveScenes().back();
}

size_t HXSlotsGameScene::liveCount() { return liveScenes().size(); }

// A missing picture or machine does not make this fail: the scene then goes on without that part,
// so gameLayer() can be null.
bool HXSlotsGameScene::init() {
    liveScenes().push_back(this);
    qkSetMultipleTouchEnabled(false);
    if ((slotsBackground_ = QKSprite::spriteWithSpriteFrameName("GrumboSlots_BG.png"))) {
        slotsBackground_->setPosition(hxWinCenter());
        addChildZ(slotsBackground_.get(), 0);
    }
    if ((gameLayer_ = HXSlotsGameLayer::layerWithDelegate(this))) addChildZ(gameLayer_.get(), 1);
    flagsHandler_ = std::make_unique<HXFlagsHandler>();
    flagsHandler_->addFlagForKey(kHXFlagDisableSpeech);
    // Asked once. With the sound off there is neither music nor a scheduled update, and turning it
    // on later does not start the music in this scene.
    if (HXAudioPlayer::sharedPlayer()->soundIsPlayng()) {
        slotsMusic_ = make<JQLongAudioSource>(kMusic);
        slotsMusic_->setNumberOfLoops(-1);
        slotsMusic_->play();
        QKScheduler::sharedScheduler()->scheduleUpdateForTargetPriorityPaused(this, 0, false);
    }
    return true;
}

HXSlotsGameScene::~HXSlotsGameScene() {
    std::erase(liveScenes(), this);
    QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(this);
    if (slotsMusic_) slotsMusic_->stop();
    slotsMusic_ = nullptr;
    gameLayer_ = nullptr;
    collectionLayer_ = nullptr;
    qkSetMultipleTouchEnabled(true);
    removeAllChildrenWithCleanup(true);
    if (flagsHandler_) flagsHandler_->removeAllFlags();
}

void HXSlotsGameScene::onEnter() {
    QKScene::onEnter();
    // Back from the spins bank, which gives multi-touch back as it closes.
    qkSetMultipleTouchEnabled(false);
}

void HXSlotsGameScene::update(float dt) {
    if (slotsMusic_) slotsMusic_->update(dt);
}

void HXSlotsGameScene::openCollection() {
    Ptr<HXSlotsGameScene> keep(this);
    // Taken off without cleanup and still held by gameLayer_, so close() puts the same machine
    // back; the collection is cleaned up, dropped and built anew next time.
    if (gameLayer_ && gameLayer_->parent()) gameLayer_->removeFromParentAndCleanup(false);
    if (!collectionLayer_) collectionLayer_ = HXGrandPrixLayer::layerWithSceneDelegate(this);
    if (collectionLayer_ && !collectionLayer_->parent()) addChildZ(collectionLayer_.get(), 1);
}

void HXSlotsGameScene::close(Object* sender) {
    if (sender && sender == gameLayer_.get()) {
        if (QKDirector::hasDirector()) QKDirector::sharedDirector()->popScene();
    } else if (sender && sender == collectionLayer_.get()) {
        Ptr<HXSlotsGameScene> keep(this);
        collectionLayer_->removeFromParentAndCleanup(true);
        collectionLayer_ = nullptr;
        if (gameLayer_ && !gameLayer_->parent()) addChildZ(gameLayer_.get(), 1);
    }
}

void HXSlotsGameScene::showSpinsBank() { HXSpinsBank::pushSceneWithDelegate(this); }

void HXSlotsGameScene::bankShouldRemove(QKLayer*) {
    // The bank lies on top of the scene stack here, so this pops the bank and not the slots scene.
    QKDirector::sharedDirector()->popScene();
    if (gameLayer_) gameLayer_->updateLabel();
}

void HXSlotsGameScene::tintBackgroundWithDurationColor(float seconds, qkColor3B color) {
    if (slotsBackground_) slotsBackground_->runAction(QKTintAmbientTo::actionWithDurationColor3B(seconds, color).get());
}
