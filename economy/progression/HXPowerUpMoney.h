// The money power-up (type 2, money boost): the player state doubles the bucks paid while it
// runs; this shows them. Each payout at a point of the play field bursts coins from the hit
// that swirl into the bucks label. Payouts below a buck add up until they reach one.
#pragma once

#include <box2d/box2d.h>

#include "economy/progression/HXPowerUp.h"
#include "ui/HXConfettiSystem.h"

class HXPowerUpMoneySystem : public HXConfettiSystem {
public:
    static constexpr unsigned kCapacity = 50;
    // The coins of a payout: a / 3 bounded to 1 … 20.
    static unsigned coinsForAmount(float amount);

    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void initParticle(sQKParticle* particle) override;
    void update(float dt) override;
    // Coins from a point (metres) of the play field in a direction (degrees).
    void applyMoneyInPositionWithAngle(float amount, const b2Vec2& metres, float angle);
    // The oldest coin makes room when the system is full.
    void addCoin();
    std::string className() const override { return "HXPowerUpMoneySystem"; }
};

class HXPowerUpMoney : public HXPowerUp {
public:
    bool init() override;
    void activate() override;
    void deactivate() override;
    void applyMoneyInPosition(float amount, const b2Vec2& metres) override;
    void applyMoneyWithContact(float amount, b2Contact* contact) override;
    void addBiteSystemAtPositon(Point points);
    void addBiteSpriteAtPosition(Point points);
    nlohmann::json dumpJson() const override;

    HXPowerUpMoneySystem* moneySystem() const { return moneySystem_.get(); }
    float money() const { return money_; }
    unsigned coinsShown() const { return coinsShown_; }

private:
    WeakPtr<HXPowerUpMoneySystem> moneySystem_;
    float money_ = 0;
    unsigned coinsShown_ = 0;
};

// The point of a contact a payout is shown at: the component-wise maximum of its world points
// (entries not filled count as (0, 0)); false when the contact has no point.
bool HXPowerUpContactPoint(b2Contact* contact, b2Vec2& point);
// The bite effects the money and XP power-ups share, on the game layer: a burst of a particle
// file at z 800, and a glow of a frame at z 790 that grows in, fades as it grows on and goes.
void HXPowerUpBiteBurst(const char* file, Point at);
void HXPowerUpBiteGlow(const char* frame, Point at);
