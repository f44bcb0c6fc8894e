#include "minigames/HXSlotsGameScene.h"

#include "economy/HXSpinsBank.h"
#include "engine/QKDirector.h"

Ptr<HXSlotsGameScene> HXSlotsGameScene::node() { return make<HXSlotsGameScene>(); }

void HXSlotsGameScene::showSpinsBank() { HXSpinsBank::pushSceneWithDelegate(this); }

void HXSlotsGameScene::bankShouldRemove(HXBankBase*) { QKDirector::sharedDirector()->popScene(); }
