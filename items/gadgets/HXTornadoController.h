// The tornado item: while a finger is down a funnel stands on the ground under it and glides
// after it; every 0.1 s it pulls the bodies near its centre line, lifts the low ones, whirls
// the doll's parts faster, throws debris across the screen, makes the doll cry out and pays
// a little. The stage darkens and shakes meanwhile; lifting the finger fades it all out.
#pragma once

#include "core/HXGameItemController.h"
#include "engine/QKParticleSystem.h"
#include "items/gadgets/HXTornado.h"
#include "items/gadgets/HXTornadoMask.h"

class b2Body;

class HXTornadoController : public HXGameItemController {
public:
    static constexpr const char* kSound = "tornado3.wav";
    static constexpr const char* kDustFile = "tornado.plist";
    static constexpr const char* kSwirlFile = "Tornado_swirl.plist";
    static constexpr float kTick = 0.1f;
    static constexpr float kFade = 0.4f;
    static constexpr float kPay = 0.15f;

    HXTornadoController();
    ~HXTornadoController() override;
    bool init() override;
    std::string className() const override { return "HXTornadoController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void controllerWillChangedTo(const std::string* itemID) override;

    void moveToTarget(float dt);
    void updateEmmiter(float dt = 0);
    void updateTornado(float dt = 0);

    // The pull of one body: whether it is taken and the lift factor for its height.
    static bool reaches(float dxMetres);
    static float liftFactor(float heightMetres);
    // The velocity factor of a body: the doll's parts speed up, the rest slow down.
    static float velocityFactor(bool characterPart, float contentScale);

    float tornadoCenterCoord() const { return tornadoCenterCoord_; }
    float target() const { return target_; }
    bool touched() const { return tornadoTouch_.get() != nullptr; }
    QKNode* tornadoNode() const { return tornadoNode_.get(); }
    HXTornado* tornado() const { return tornado_.get(); }
    HXTornadoMask* maskedSprite() const { return maskedSprite_.get(); }
    HXTornadoMask* maskedSprite2() const { return maskedSprite2_.get(); }
    QKParticleSystem* dust() const { return sys_.get(); }
    QKParticleSystem* swirl() const { return swirl_.get(); }
    unsigned ticks() const { return ticks_; }
    unsigned pulled() const { return pulled_; }
    unsigned debris() const { return debris_; }
    static HXTornadoController* liveController();

private:
    void throwDebris();

    float tornadoCenterCoord_ = 0;
    float target_ = 0;
    WeakPtr<QKTouch> tornadoTouch_;
    Ptr<QKNode> tornadoNode_;
    Ptr<HXTornado> tornado_;
    Ptr<QKSprite> mask_;
    Ptr<HXTornadoMask> maskedSprite_, maskedSprite2_;
    Ptr<QKParticleSystem> sys_, swirl_;
    unsigned tornadoGradelevel_ = 0;
    unsigned ticks_ = 0, pulled_ = 0, debris_ = 0;
    bool shaking_ = false;
};
