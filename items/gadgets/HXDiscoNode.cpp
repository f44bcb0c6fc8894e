/*
 * Registers HXDiscoNode by name, with QKNode given as its base.
 */
#include "items/gadgets/HXDiscoNode.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDiscoNode, QKNode);
