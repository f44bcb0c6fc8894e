// Gasoline on the field: invisible spots (HXGas) on the static world, on bodies and on
// the character's parts. A burning spot lights its neighbours within 2 m every half
// second, sets the character burning when it stands over it, and hurts it while spots
// on its own parts burn; water puts spots out and their lifetime ends them. One flame
// system (HXGasolineFire, "GasolineFire.plist") draws the fire of all burning spots.
// A singleton made on first use; positions are GL points.
#pragma once

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/QKNode.h"
#include "items/framework/HXGas.h"

class b2Body;
class JQSource;
class QKParticleSystem;

class HXGasolineHelper : public Object {
public:
    static constexpr float kDefaultLifeTime = 40.0f;
    static constexpr unsigned kMaxFirePoints = 500;
    static constexpr int kGasolineOverlayTag = 44;
    static constexpr int kFireZ = 700;
    enum : int { kStateBurning = 1, kStateNotBurning = 2 };

    static HXGasolineHelper* sharedHelper();
    // Clears the field and forgets the singleton (its timers and flame system go with it).
    static void purgeSharedHelper();

    HXGasolineHelper();
    ~HXGasolineHelper() override;

    // ---- placing ---------------------------------------------------------------------
    // A spot on the static world (its y raised to at least one metre); nothing when a
    // static spot lies closer than half a metre.
    void placeGasolineOnStaticBodyInPosition(Point p) { placeGasolineOnStaticBodyInPositionWithLifeTime(p, kDefaultLifeTime); }
    void placeGasolineOnStaticBodyInPositionWithLifeTime(Point p, float lifeTime);
    // A spot on a dynamic body at the world point; nothing when a spot of the body's
    // sprite lies closer than half a metre. On a burning character it burns at once.
    void placeGasolineOnBodyInPosition(b2Body* body, Point p) { placeGasolineOnBodyInPositionWithLifeTime(body, p, kDefaultLifeTime); }
    void placeGasolineOnBodyInPositionWithLifeTime(b2Body* body, Point p, float lifeTime);
    // Fades in the gasoline overlay of a character's part.
    void placeGasolineOnGrumboPart(b2Body* part);
    // Takes the gasoline (overlay and spots) off one part, or off all six.
    void removeGasolineFromGrumboPart(b2Body* part);
    void removeGasolineFromGrumbo();
    unsigned getGasCountForPart(b2Body* body) const;
    // False when a static spot lies closer than half a metre.
    bool checkStaticBodyWithPosition(Point p) const;
    // False when a spot of the sprite lies closer than half a metre (p in the sprite's space).
    bool checkNearGasolineWithPositionForSprite(Point p, const QKNode* sprite) const;

    // ---- fire ------------------------------------------------------------------------
    // Lights every spot within the radius (half a metre without one).
    void setFireInPosition(Point p);
    void setFireInPositionForRadius(Point p, float radius);
    // Puts out and removes burning spots within half a metre, then asks every burning
    // object of the registry to put out its fire there.
    void removeFireInPosition(Point p);
    // Puts out and removes every burning spot at or below the height (points): rising water.
    void removeFireByWaterHeight(float height);
    // Lights (or puts out, ending their life) every spot on the character.
    void setGrumboOnFire(bool on);
    // Removes every spot and its fire from the field.
    void removeGasoline();

    // ---- the timers and the flame system (public for the fire system and the tests) ----
    void updateSprites(float dt = 0);      // every 0.5 s: lifetimes, spreading, overlays
    void checkGrumboPosition(float dt = 0); // every 0.1 s: the character over a flame
    void updateFire();                      // every step of the flame system
    void setState(int state);
    Point getRandomPos() const;

    unsigned fireCount() const { return fireCount_; }
    bool isGrumboFlaming() const { return isGrumboFlaming_; }
    int currentState() const { return currentState_; }
    const std::vector<Ptr<HXGas>>& gasoline() const { return gasoline_; }
    size_t spotCount() const { return gasoline_.size(); }
    size_t burningSpotCount() const;
    unsigned partHas(int part) const { return kPartHas_[static_cast<size_t>(part)]; }
    QKParticleSystem* fireSystem() const { return fireSystem_.get(); }
    JQSource* heroBurnsSound() const { return heroBurnsSound_.get(); }
    // Makes the flame system on the current game layer when it has none (or lost it).
    void ensureFireSystem();

    // The dump section "gasoline": counts, the fire state and the first hundred spots.
    nlohmann::json dumpState() const;

    std::string className() const override { return "HXGasolineHelper"; }

private:
    void addSpot(const Ptr<HXGas>& spot, QKNode* parent);
    void dropSpot(HXGas* spot);

    std::vector<Ptr<HXGas>> gasoline_;
    int currentState_ = kStateNotBurning;
    unsigned fireCount_ = 0;
    std::array<Point, kMaxFirePoints> points_{};
    bool isGrumboFlaming_ = false;
    std::array<unsigned, 6> kPartHas_{};
    Ptr<JQSource> heroBurnsSound_;
    Ptr<QKParticleSystem> fireSystem_;
    bool scheduled_ = false;
};
