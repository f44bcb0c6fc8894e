#include "minigames/HXSlotsGameScene.h"

Ptr<HXSlotsGameScene> HXSlotsGameScene::node() { return make<HXSlotsGameScene>(); }
