#include "ui/HXGoldLabel.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGoldLabel, HXBucksLabel);

Ptr<HXGoldLabel> HXGoldLabel::labelAnimated(bool animated) {
    Ptr<HXGoldLabel> label = make<HXGoldLabel>();
    return label->initAnimated(animated) ? label : nullptr;
}

bool HXGoldLabel::initAnimated(bool animated) {
    HXBucksLabel::initAnimated(animated);
    return initWithIcon(kGoldIcon);
}
