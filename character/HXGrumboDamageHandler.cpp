#include "character/HXGrumboDamageHandler.h"

bool HXGrumboDamageHandler::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    return true;
}

void HXGrumboDamageHandler::applyBurnDamageToGrumboPart(b2Body*) {}

void HXGrumboDamageHandler::applyBurnDamageToGrumboPartWithPositionWithAngle(b2Body*, Point, float) {}

void HXGrumboDamageHandler::applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(b2Body*, b2Vec2, b2Vec2,
                                                                                     float) {}

void HXGrumboDamageHandler::removeDamagesFromGrumboPart(b2Body*) {}

void HXGrumboDamageHandler::removeAllGrumboDamages() {}
