// A state-dump section for one kind of item controller: it shows the selected controller
// of the game layer through `fill` when it is a C, and null otherwise. Added once per kind.
#pragma once

#include <nlohmann/json.hpp>

#include "core/HXGameLayer.h"
#include "platform/StateDump.h"

template <class C>
void HXAddSelectedControllerSection(const char* name, nlohmann::json (*fill)(const C&)) {
    static const bool added = [name, fill] {
        StateDump::addSection(name, [fill] {
            HXGameLayer* layer = HXGameLayer::sharedLayer();
            auto* c = layer ? dynamic_cast<C*>(layer->selectedItemController()) : nullptr;
            return c ? fill(*c) : nlohmann::json(nullptr);
        });
        return true;
    }();
    (void)added;
}
