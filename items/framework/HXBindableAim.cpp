/*
 * Adds an owned binder to the aim; removeBinder nulls the pointer, so fading and then destruction
 * delete it once.
 */
#include "items/framework/HXBindableAim.h"

Ptr<HXBindableAim> HXBindableAim::aim() {
    auto a = make<HXBindableAim>();
    if (!a->init()) return nullptr;
    return a;
}

HXBindableAim::~HXBindableAim() { removeBinder(); }

void HXBindableAim::removeBinder() {
    delete binder_;
    binder_ = nullptr;
}

void HXBindableAim::fade() {
    removeBinder();
    HXAim::fade();
}
