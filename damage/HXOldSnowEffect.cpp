/*
 * Fills a part with snow pieces on a fixed set of places: an even grid inside the radius, then the
 * extra places read from a file. Each added particle takes one free place, and removal shakes off
 * up to five busy ones picked at random. The lists of free and busy places are shared with the
 * base class.
 */
#include "damage/HXOldSnowEffect.h"

#include "engine/HXWorldGlobals.h"
#include "damage/QKFallSprite.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInterval.h"
#include "engine/QKNode.h"
#include "platform/Clock.h"

bool HXOldSnowEffect::initWithBaseNodeRadiusAndSpecialPlacesFile(QKNode* baseNode, float radius,
                                                                  const std::string& file) {
    // The default spacing scales with HXPTMRatio: at a ratio of 30 the grid step would be 8
    // points.
    return initWithBaseNodeRadiusDensityAndSpecialPlacesFile(baseNode, radius, HXPTMRatio * 0.26666668f, file);
}

bool HXOldSnowEffect::initWithBaseNodeRadiusDensityAndSpecialPlacesFile(QKNode* baseNode, float radius, float density,
                                                                         const std::string& file) {
    radius_ = radius;
    placesFile_ = file;
    std::vector<Ptr<HXPlace>> places =
        HXPlace::createPlacesWithFrameNameAppearTypeInCircleWithRadiusAndDensityWithRandom(kFrameName, 1, radius, density, false);
    for (Ptr<HXPlace>& p : HXPlace::createPlacesWithFile(file)) places.push_back(p);
    return initWithBaseNodeAndPlaces(baseNode, std::move(places));
}

void HXOldSnowEffect::addSnowParticleToWorldTransform(Point q, const AffineTransform& toWorld) {
    // A full cover returns here, before the delegate is told of new snow.
    if (freePlaces_.empty()) return;
    if (delegate_) delegate_->coveringGrumboWithSnow();
    HXPlace* place = pickFreePlace();
    QKFallSprite* piece = placePiece(place, kPieceZ);
    if (!piece) return;
    bringIn(place, piece, q, toWorld, 1.0f);
    // A squashed clump; a growing one's scale animation takes over.
    piece->setScaleX(Random::between(0.75f, 1.0f));
    piece->setScaleY(Random::between(0.75f, 1.0f));
    occupy(place, piece);
}

void HXOldSnowEffect::removeRandomParticlesAnimated(bool animated) {
    // Emptiness is tested before each pick, because with no busy place the upper bound of the
    // random index would be -1.
    for (int i = 0; i < 5 && !busyPlaces_.empty(); ++i) {
        const size_t pick = static_cast<size_t>(Random::range(0, static_cast<int>(busyPlaces_.size()) - 1));
        if (QKFallSprite* piece = busyPlaces_[pick]->spr()) piece->setScale(Random::between(0.4f, 0.6f));
        shakeOff(pick, animated);
    }
}

void HXOldSnowEffect::meltAll() { HXSnowEffect::meltAll(); }
