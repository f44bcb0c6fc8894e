/*
 * Registers the alert in the class registry, naming HXAlertView beside it.
 */
#include "ui/HXFullVesionUpdateAd.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFullVesionUpdateAd, HXAlertView);
