/*
 * Finds loose sprites by name, trying the loaded frames before the image files, and puts nodes on
 * the layer or takes them off.
 */
#include "items/weapons/HXGunSprites.h"

#include <set>

#include "core/HXGameLayer.h"
#include "engine/QKActionInstant.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScene.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"

Ptr<QKSprite> HXGunSprites::looseSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    if (QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) return QKSprite::spriteWithSpriteFrameName(name);
    if (!QKFileUtils::fullPathFromRelativePathShared(name).empty())
        if (Ptr<QKSprite> s = QKSprite::spriteWithFile(name)) return s;
    static std::set<std::string> logged;
    // The insert succeeds only the first time a name is seen, so a picture asked for at every shot
    // is logged once.
    if (logged.insert(name).second) QKLogLine("HXGunSprites: no frame or image named " + name);
    return nullptr;
}

void HXGunSprites::addToGameLayer(QKNode* node, int z) {
    if (!node) return;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addChildZ(node, z);
    else if (QKScene* scene = QKDirector::sharedDirector()->runningScene())
        scene->addChildZ(node, z);
}

Ptr<QKFiniteTimeAction> HXGunSprites::removeSelf() {
    // Acts on whichever node runs it. Put it last in a sequence, since the parent lets go of the
    // node here.
    return QKCallBlockN::actionWithBlock([](Object* target) {
        if (auto* node = dynamic_cast<QKNode*>(target)) node->removeFromParentAndCleanup(true);
    });
}
