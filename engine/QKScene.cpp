/*
 * Registers the scene class and sizes a scene once, at construction, from the director's window
 * size.
 */
#include "engine/QKScene.h"

#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKScene, QKNode);

Ptr<QKScene> QKScene::node() { return make<QKScene>(); }

QKScene::QKScene() {
    isRelativeAnchorPoint_ = false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(QKDirector::sharedDirector()->winSize());
}
