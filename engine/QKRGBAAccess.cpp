/*
 * Reaches an object's colour and opacity through a run-time cast to QKRGBAProtocol, so callers
 * need not know its class. A null target fails the cast just like an object of another kind.
 */
#include "engine/QKRGBAAccess.h"

#include "engine/QKProtocols.h"

uint8_t qkRGBAOpacity(Object* target, uint8_t fallback) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) return p->opacity();
    return fallback;
}

void qkRGBASetOpacity(Object* target, uint8_t opacity) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) p->setOpacity(opacity);
}

qkColor3B qkRGBAColor(Object* target, qkColor3B fallback) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) return p->color();
    return fallback;
}

void qkRGBASetColor(Object* target, qkColor3B color) {
    if (auto* p = dynamic_cast<QKRGBAProtocol*>(target)) p->setColor(color);
}
