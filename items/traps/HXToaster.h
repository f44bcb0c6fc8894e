// The toaster: an object of the registry with a body, built from its definition like any
// simple object. Other items look for it by class (a claymore does not dig in next to one).
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXToaster : public HXSimpleObject {
public:
};
