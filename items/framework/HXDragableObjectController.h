// The object-creating controller whose new objects are always held by the finger that
// made them, whatever "DragableObjects" says.
#pragma once

#include "items/framework/HXObjectCreateController.h"

class HXDragableObjectController : public HXObjectCreateController {
public:
    bool initWithDictionary(const Dictionary* dict) override;
};
