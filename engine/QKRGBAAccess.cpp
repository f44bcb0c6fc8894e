#include "engine/QKRGBAAccess.h"

#include "engine/QKColorLayer.h"

uint8_t qkRGBAOpacity(Object* target, uint8_t fallback) {
    if (auto* l = dynamic_cast<QKColorLayer*>(target)) return l->opacity();
    return fallback;
}

void qkRGBASetOpacity(Object* target, uint8_t opacity) {
    if (auto* l = dynamic_cast<QKColorLayer*>(target)) l->setOpacity(opacity);
}

qkColor3B qkRGBAColor(Object* target, qkColor3B fallback) {
    if (auto* l = dynamic_cast<QKColorLayer*>(target)) return l->color();
    return fallback;
}

void qkRGBASetColor(Object* target, qkColor3B color) {
    if (auto* l = dynamic_cast<QKColorLayer*>(target)) l->setColor(color);
}
