#include "damage/HXSnowEffect.h"

bool HXSnowEffect::initWithBaseNodeRadius(QKNode* baseNode, float radius) {
    baseNode_ = baseNode;
    radius_ = radius;
    return true;
}
