// The taser: an invisible gun under the finger and a dart flung at the nearest doll on two
// wires. A dart striking a part at 10 m/s or more sticks ("TaserJoint") and shocks the doll
// while the finger stays down: the shock look, burn marks on the part, 10 health and 0.5
// bucks per second per update (the scene updates the taser once for each of its two bodies).
#pragma once

#include "items/gadgets/HXFingerLine.h"

class QKSprite;
class HXTaser;

class HXTaserClingDelegate {
public:
    virtual ~HXTaserClingDelegate() = default;
    virtual void grumboClingedWithTaser(HXTaser* taser) = 0;
    virtual void grumboDeClingedWithTaser(HXTaser* taser) = 0;
};

class HXTaser : public HXFingerLine {
public:
    static constexpr float kStrikeSpeed = 10;
    static constexpr float kDamage = 10, kMoney = 0.5f;  // per second of each update
    static constexpr int kKind = 41, kSpriteZ = 300, kWireZ = 200;

    HXTaser() : HXFingerLine("TaserJoint") {}
    ~HXTaser() override;
    bool initWithPosWithAngle(const b2Vec2& p, float angle);

    void handleBeginContact(b2Contact* contact) override;
    void update(float dt) override;
    void destroyJoint();
    void checkTaserRemoving() { removeFromRegistry(false); }

    b2Body* taserBody() const { return flungBody(); }
    bool isShoking() const { return isShoking_; }
    b2Body* collidedGrumboPart() const { return collidedGrumboPart_; }
    void setDelegate(HXTaserClingDelegate* d, Object* owner) {
        delegate_ = d;
        delegateOwner_ = owner;
    }
    float damageDealt() const { return damageDealt_; }
    void dumpInto(nlohmann::json& j) const override;
    std::string getItemID() const override { return "Taser"; }
    std::string className() const override { return "HXTaser"; }

private:
    HXTaserClingDelegate* delegate() const { return delegateOwner_ ? delegate_ : nullptr; }
    b2Body* collidedGrumboPart_ = nullptr;
    WeakPtr<NewGrumbo> catchedGrumbo_;
    bool isShoking_ = false;
    HXTaserClingDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateOwner_;
    Ptr<QKSprite> dart_;
    float damageDealt_ = 0;
};
