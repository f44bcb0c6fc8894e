#include "wardrobe/HXMakeTheGrumboLayer.h"

Ptr<QKScene> HXMakeTheGrumboLayer::scene() {
    Ptr<QKScene> scene = QKScene::node();
    if (Ptr<HXMakeTheGrumboLayer> layer = node()) scene->addChild(layer.get());
    return scene;
}

Ptr<HXMakeTheGrumboLayer> HXMakeTheGrumboLayer::node() {
    Ptr<HXMakeTheGrumboLayer> layer = make<HXMakeTheGrumboLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool HXMakeTheGrumboLayer::init() { return true; }
