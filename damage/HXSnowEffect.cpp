/*
 * Moves places between a free and a busy list as pieces arrive on and leave a character part.
 * Adding picks a free place, puts a sprite on the base node, starts its way in and marks the place
 * busy; shaking off, melting and removing free the place again. Shaken pieces pass to the base
 * node's parent and into fallSprites_, where update moves them until they are low enough to drop.
 * Both lists share their place objects with allPlaces_.
 */
#include "damage/HXSnowEffect.h"

#include <algorithm>

#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXOldSnowEffect.h"
#include "damage/QKFallSprite.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKNode.h"
#include "platform/Clock.h"
#include "platform/StateDump.h"

namespace {
void removePiece(QKFallSprite* piece) {
    if (piece) piece->removeFromParentAndCleanup(true);
}

// What a tester needs of the snow and foam on the main character's parts.
void addSnowDumpSection() {
    // Each holder's init comes through here, so the flag keeps the section from being added more
    // than once.
    static bool added = false;
    if (added) return;
    added = true;
    StateDump::addSection("snow", []() -> nlohmann::json {
        NewGrumbo* g = NewGrumbo::mainCharacter();
        if (!g) return nlohmann::json();
        nlohmann::json parts = nlohmann::json::array();
        for (int i = 0; i < kGrumboPartsCount; ++i) {
            GrumboPartInfo* info = g->partInfo(static_cast<tGrumboPart>(i));
            auto holder = [](HXSnowEffect* h) -> nlohmann::json {
                // A part without a holder still gets a null entry, so the position in the array
                // remains the part's index.
                if (!h) return nullptr;
                return {{"places", h->placesCount()}, {"busy", h->getOnGrumboParticles()}, {"falling", h->fallingCount()}};
            };
            parts.push_back({{"foam", holder(info ? info->snow : nullptr)}, {"snow", holder(info ? info->oldSnow : nullptr)}});
        }
        return nlohmann::json{{"parts", parts}};
    });
}
}  // namespace

HXSnowEffect::~HXSnowEffect() = default;

bool HXSnowEffect::initWithBaseNodeAndPlaces(QKNode* baseNode, std::vector<Ptr<HXPlace>> places) {
    parent_ = baseNode;
    // Copies the pointers, not the places, before the argument is moved into freePlaces_; a sprite
    // set through one list is seen through the other.
    allPlaces_ = places;
    freePlaces_ = std::move(places);
    busyPlaces_.clear();
    addSnowDumpSection();
    return baseNode != nullptr;
}

bool HXSnowEffect::initWithBaseNodeRadiusAndSpecialPlacesFile(QKNode* baseNode, float radius, const std::string& file) {
    return initWithBaseNodeRadiusDensityAndSpecialPlacesFile(baseNode, radius, HXPTMRatio * 0.5f, file);
}

bool HXSnowEffect::initWithBaseNodeRadiusDensityAndSpecialPlacesFile(QKNode* baseNode, float radius, float density,
                                                                      const std::string& file) {
    radius_ = radius;
    placesFile_ = file;
    std::vector<Ptr<HXPlace>> places = HXPlace::createSnowPlacesInCircleWithRadiusAndDensity(radius, density);
    for (Ptr<HXPlace>& p : HXPlace::createPlacesWithFile(file)) places.push_back(p);
    return initWithBaseNodeAndPlaces(baseNode, std::move(places));
}

HXPlace* HXSnowEffect::pickFreePlace() {
    if (freePlaces_.empty()) return nullptr;
    // The upper bound is inclusive, so 8 free places give an index from 0 to 7. The empty check
    // above keeps the range from becoming 0 to -1.
    return freePlaces_[static_cast<size_t>(Random::range(0, static_cast<int>(freePlaces_.size()) - 1))].get();
}

QKFallSprite* HXSnowEffect::placePiece(HXPlace* place, int zBase) {
    if (!place || !parent_) return nullptr;
    Ptr<QKFallSprite> piece = QKFallSprite::spriteWithSpriteFrameName(place->frameName());
    if (!piece) return nullptr;  // the frame cache logged the missing frame
    piece->setColor(color_);
    // The base node now holds the piece, which keeps the returned raw pointer valid. With a zBase
    // of 700, a place with z 2 draws at 702.
    parent_->addChildZ(piece.get(), place->z() + zBase);
    return piece.get();
}

// Expects a place from the free list; for any other it only sets the sprite and leaves both lists
// alone. The pointer is copied to busyPlaces_ before the erase, which invalidates the iterator.
void HXSnowEffect::occupy(HXPlace* place, QKFallSprite* piece) {
    place->setSpr(piece);
    auto it = std::find_if(freePlaces_.begin(), freePlaces_.end(), [&](const Ptr<HXPlace>& p) { return p.get() == place; });
    if (it == freePlaces_.end()) return;
    busyPlaces_.push_back(*it);
    freePlaces_.erase(it);
}

void HXSnowEffect::addSnowParticleToWorldTransform(Point q, const AffineTransform& toWorld) {
    HXPlace* place = pickFreePlace();
    if (!place) return;
    QKFallSprite* piece = placePiece(place, kPieceZ);
    if (!piece) return;
    // The final scale is between 0.4 and 1.0: a draw of 6 gives 1 - 0.6 = 0.4. The place becomes
    // busy only after its piece exists, so a missing frame leaves it free.
    bringIn(place, piece, q, toWorld, 1 - static_cast<float>(Random::range(0, 6)) / 10);
    occupy(place, piece);
}

// Growing pieces ignore q and toWorld, flying ones ignore growTo. A flight start goes from the
// emitter's space to world space and then into the base node's space, where the place's position
// is also expressed.
void HXSnowEffect::bringIn(HXPlace* place, QKFallSprite* piece, Point q, const AffineTransform& toWorld, float growTo) {
    if (place->appearType() == 1) {
        piece->setPosition(place->pos());
        piece->setScale(0);
        piece->runAction(QKEaseBackOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.2f, growTo).get()).get());
    } else {
        piece->setPosition(parent_->convertToNodeSpace(toWorld.apply(q)));
        piece->runAction(QKMoveTo::actionWithDurationPosition(0.2f, place->pos()).get());
    }
}

// Counts attempts, not successes, so it ends even when no piece can be created and the places stay
// free.
void HXSnowEffect::addParticles(int count) {
    for (int i = 0; i < count && !freePlaces_.empty(); ++i)
        addSnowParticleToWorldTransform(Point(0, 0), AffineTransform::identity());
}

void HXSnowEffect::renewParticles() {
    const size_t busy = busyPlaces_.size(), free = freePlaces_.size();
    const bool few = busy + free < 10;
    // The time is gathered by update, so calls in between do nothing. Holders with fewer than 10
    // places renew every 0.5 s at most, larger ones every 0.1 s.
    if (lastRenewTimePast_ < (few ? 0.5f : 0.1f)) return;
    lastRenewTimePast_ = 0;
    addSnowParticleToWorldTransform(Point(0, 0), AffineTransform::identity());
    // Old pieces pop again only once at least half the places are covered: of 12 places, 6 busy go
    // on and 5 busy stop here.
    if (busyPlaces_.size() < freePlaces_.size() || busyPlaces_.empty()) return;
    const int repops = few ? 1 : 3;
    for (int i = 0; i < repops; ++i) {
        // The index carries over between calls, so pieces take turns. It is checked on each pass
        // because the list may have shrunk since the last call.
        if (renewIndex_ >= static_cast<int>(busyPlaces_.size())) renewIndex_ = 0;
        if (QKFallSprite* piece = busyPlaces_[static_cast<size_t>(renewIndex_)]->spr()) {
            piece->setScale(0);
            piece->stopAllActions();
            const float to = 1 - static_cast<float>(Random::range(0, 6)) / 10;
            piece->runAction(QKEaseBackOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.4f, to).get()).get());
        }
        ++renewIndex_;
    }
}

// busyIndex must be below busyPlaces_.size(). The place is free again at once, whether its piece
// falls or vanishes.
void HXSnowEffect::shakeOff(size_t busyIndex, bool animated) {
    Ptr<HXPlace> place = busyPlaces_[busyIndex];
    busyPlaces_.erase(busyPlaces_.begin() + static_cast<long>(busyIndex));
    freePlaces_.push_back(place);
    // Keeps the piece alive while the place and the base node let go of it.
    Ptr<QKFallSprite> piece(place->spr());
    place->setSpr(nullptr);
    if (!piece) return;
    QKNode* ground = parent_ ? parent_->parent() : nullptr;
    if (!animated || !ground) {
        removePiece(piece.get());
        return;
    }
    // Worked out while the piece is still a child of the base node, so it keeps its spot on screen
    // after changing parents.
    const Point at = parent_->nodeToParentTransform().apply(piece->position());
    piece->stopAllActions();
    piece->removeFromParentAndCleanup(false);
    piece->setPosition(at);
    ground->addChildZ(piece.get(), parent_->zOrder() + 1);
    // Throws the piece sideways at -600 to 600 points a second and upwards at 0 to 600; a sideways
    // draw of 0.75 gives 300.
    piece->setCurVelocity(Point(600 * (2 * Random::unit() - 1), 600 * Random::unit()));
    fallSprites_.push_back(piece);
}

void HXSnowEffect::removeParticlesAnimated(int count, bool animated) {
    // Asking for 5 with 3 busy removes 3. Each pass shortens the list by one, so the random range
    // is taken anew and never runs empty.
    count = std::min(count, static_cast<int>(busyPlaces_.size()));
    for (int i = 0; i < count; ++i)
        shakeOff(static_cast<size_t>(Random::range(0, static_cast<int>(busyPlaces_.size()) - 1)), animated);
}

void HXSnowEffect::removeRandomParticlesAnimated(bool animated) {
    if (!busyPlaces_.empty()) removeParticlesAnimated(5, animated);
}

void HXSnowEffect::removeAllParticlesAnimated(bool animated) {
    removeParticlesAnimated(static_cast<int>(busyPlaces_.size()), animated);
}

void HXSnowEffect::meltAll() {
    for (const Ptr<HXPlace>& place : busyPlaces_) {
        if (QKFallSprite* piece = place->spr()) {
            piece->stopAllActions();
            // The piece owns the action and the action owns the block, so a strong reference here
            // would form a cycle.
            WeakPtr<QKFallSprite> weak(piece);
            piece->runAction(QKSequence::actionOneTwo(QKFadeOut::actionWithDuration(0.8f).get(),
                                                      QKCallBlock::actionWithBlock([weak] { removePiece(weak.get()); }).get())
                                 .get());
        }
        // The place is free at once, so a new piece may arrive while the old one is still fading
        // over 0.8 s.
        place->setSpr(nullptr);
        freePlaces_.push_back(place);
    }
    busyPlaces_.clear();
}

void HXSnowEffect::removeAll() {
    for (const Ptr<HXPlace>& place : busyPlaces_) {
        removePiece(place->spr());
        place->setSpr(nullptr);
        freePlaces_.push_back(place);
    }
    busyPlaces_.clear();
}

void HXSnowEffect::meltAllGrumboParts(NewGrumbo* grumbo) {
    if (!grumbo) return;
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (GrumboPartInfo* info = grumbo->partInfo(static_cast<tGrumboPart>(i)); info && info->oldSnow)
            info->oldSnow->meltAll();
}

void HXSnowEffect::update(float dt) {
    lastRenewTimePast_ += dt;
    for (auto it = fallSprites_.begin(); it != fallSprites_.end();) {
        QKFallSprite* piece = it->get();
        // Also drops pieces that something else has taken off their parent, which nobody would see
        // fall.
        if (piece->position().y < kFallOffY || !piece->parent()) {
            removePiece(piece);
            it = fallSprites_.erase(it);
            continue;
        }
        const Point v = piece->curVelocity();
        // Moves with the velocity from before this frame's pull: at 300 points a second and a dt
        // of 0.02, the piece shifts 6 points.
        piece->setPosition(Point(piece->position().x + dt * v.x, piece->position().y + dt * v.y));
        piece->setCurVelocity(Point(v.x, v.y - HXPTMRatio));  // per frame, as pieces always fell
        ++it;
    }
    NewGrumbo* main = NewGrumbo::mainCharacter();
    if (main && main->particleEffect() && main->particleEffect()->currentState() == HXGrumboParticleEffect::kStateBurning &&
        !busyPlaces_.empty() && dynamic_cast<HXOldSnowEffect*>(this))
        meltAll();  // fire melts the snow of every part (each part's holder melts its own); foam stays
}
