// The black mamba: held by its tail at a finger, its head flung at the doll on a sagging
// body drawn as a tapering strip. A head that strikes a part at 10 m/s or more bites once:
// it welds to the part ("SnakeJoint"), and while the bite holds the doll is poisoned, hurt
// and paid for by the second, shaken now and then and made to cry out. The bite ends when
// its pull lies in (3000, 25000) or after 10 s of bite. A part still on the doll is shaken with
// the whole doll and left to turn on its joints, so a bitten head stays on his neck.
#pragma once

#include "items/gadgets/HXFingerLine.h"

class QKSprite;

class HXSnake : public HXFingerLine {
public:
    static constexpr float kDamage = 150, kMoney = 16, kLifeTime = 10;  // per second; s of bite
    static constexpr float kBiteSpeed = 10;                              // m/s
    static constexpr float kPullLow = 3000, kPullHigh = 25000;
    static constexpr float kImpulseDelay = 0.5f, kPainSoundDelay = 2;
    static constexpr unsigned kPoisonPerFrame = 10;
    static constexpr int kKindHolder = 41, kKindHead = 63;
    static constexpr int kBodyZ = 600, kHeadZ = 750;

    HXSnake() : HXFingerLine("SnakeJoint") {}
    ~HXSnake() override;
    bool initWithPosWithAngleDirection(const b2Vec2& p, float angle, float direction);

    void update(float dt) override;
    void draw();
    void handleBeginContact(b2Contact* contact) override;
    void biteGrumbo();
    void destroyJoint();
    void checkTaserRemoving() { removeFromRegistry(false); }

    b2Body* taserBody() const { return flungBody(); }
    b2Body* collidedGrumboPart() const { return collidedGrumboPart_; }
    NewGrumbo* catchedGrumbo() const { return catchedGrumbo_.get(); }
    float lifeTime() const { return lifeTime_; }
    float headDirection() const { return headDirection_; }
    QKNode* head() const { return head_.get(); }
    QKSprite* head2() const { return head2_.get(); }
    unsigned bites() const { return bites_; }
    unsigned impulses() const { return impulses_; }
    float damageDealt() const { return damageDealt_; }
    float moneyAsked() const { return moneyAsked_; }
    void dumpInto(nlohmann::json& j) const override;
    std::string getItemID() const override { return "BlackMamba"; }
    std::string className() const override { return "HXSnake"; }

private:
    void shakeBittenPart(const b2Vec2& impulse);

    float headDirection_ = 1;
    b2Body* collidedGrumboPart_ = nullptr;
    WeakPtr<NewGrumbo> catchedGrumbo_;
    bool poisoning_ = false;
    float lifeTime_ = kLifeTime, diffAngle_ = 0, painSoundDelay_ = 0, impulseDelay_ = 0;
    Ptr<QKNode> head_;
    Ptr<QKSprite> head1_, head2_;
    unsigned bites_ = 0, impulses_ = 0;
    float damageDealt_ = 0, moneyAsked_ = 0;
};
