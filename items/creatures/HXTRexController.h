// The T-Rex item: a touch anywhere makes the tyrannosaur (its start point does not depend on
// the touch); one at a time. When the player picks another item the doll gets its face back,
// becomes draggable again and, when the T-Rex tore it apart, is put together again.
#pragma once

#include <string>

#include "items/framework/HXObjectCreateController.h"

class NewGrumbo;

class HXTRexController : public HXObjectCreateController {
public:
    static constexpr const char* kItemID = "TRex";
    void touchesBegin(const QKTouchSet& touches) override;
    void controllerWillChangedTo(const std::string* itemID) override;
    void gameDidResetObjects() override;
    static bool isNeedResetGrumbo(NewGrumbo* grumbo);
    std::string className() const override { return "HXTRexController"; }
};
