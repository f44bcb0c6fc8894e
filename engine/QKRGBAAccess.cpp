#include "engine/QKRGBAAccess.h"

#include "engine/QKColorLayer.h"
#include "engine/QKTexturedNode.h"

uint8_t qkRGBAOpacity(Object* target, uint8_t fallback) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) return p->opacity();
    if (auto* l = dynamic_cast<QKColorLayer*>(target)) return l->opacity();
    return fallback;
}

void qkRGBASetOpacity(Object* target, uint8_t opacity) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) p->setOpacity(opacity);
    else if (auto* l = dynamic_cast<QKColorLayer*>(target)) l->setOpacity(opacity);
}

qkColor3B qkRGBAColor(Object* target, qkColor3B fallback) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) return p->color();
    if (auto* l = dynamic_cast<QKColorLayer*>(target)) return l->color();
    return fallback;
}

void qkRGBASetColor(Object* target, qkColor3B color) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) p->setColor(color);
    else if (auto* l = dynamic_cast<QKColorLayer*>(target)) l->setColor(color);
}
