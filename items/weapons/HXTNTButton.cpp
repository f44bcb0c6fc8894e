#include "items/weapons/HXTNTButton.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTNTButton, QKNode);

Ptr<HXTNTButton> HXTNTButton::button() { return make<HXTNTButton>(); }
