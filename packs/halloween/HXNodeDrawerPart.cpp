/*
 * Builds a drawer for a node, or null when its init fails, and brackets the base draw with two
 * projection switches so that nodes drawn afterwards do not inherit the perspective.
 */
#include "packs/halloween/HXNodeDrawerPart.h"

#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXNodeDrawerPart, HXNodeDrawer);

Ptr<HXNodeDrawerPart> HXNodeDrawerPart::drawerWithNode(QKNode* node) {
    auto d = make<HXNodeDrawerPart>();
    return d->initWithNodeApplySelfTransformApplySelfDraw(node, true, false) ? d : Ptr<HXNodeDrawerPart>();
}

void HXNodeDrawerPart::visit() {
    QKDirector* director = QKDirector::sharedDirector();
    if (director) director->setProjection(QKDirector::kQKDirectorProjection3D);
    HXNodeDrawer::visit();
    if (director) director->setProjection(QKDirector::kQKDirectorProjection2D);
}
