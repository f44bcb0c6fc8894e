// The launchers of the fireworks show: small objects owned by the show that each own a few
// sprites of the game layer's sheets. A launcher is built at its installed position hidden
// below the screen, slides up when installed and slides down and goes when removed. Every
// movement of a launcher's sprite or rocket goes through the node's one install slot (the
// action tagged 42), so a new movement always cancels the one still running on that node.
// Positions are points of the game layer; the show's 480 × 320 design frame scales to the window.
#pragma once

#include "core/HXGameObject.h"
#include "engine/QKAction.h"
#include "engine/QKNode.h"
#include "engine/QKSprite.h"

inline constexpr int kInstallActionTag = 42;

// Stops the node's running install action and runs this one in its place (tag 42).
void runInstallAction(QKNode* node, QKAction* action);

class HX4thJulyGun : public HXGameObject {
public:
    template <class T>
    static Ptr<T> gunWithPos(Point p) {
        auto gun = make<T>();
        return gun->initWithPos(p) ? gun : nullptr;
    }
    virtual bool initWithPos(Point p);
    virtual void install() {}
    virtual void deinstall() {}
    void invalidate() { deinstall(); }
    // Slides the sprite below the screen (0.2 s, back-in) and removes it.
    static void removeSprite(QKSprite* sprite);

    Point initPos() const { return initPos_; }
    // The design frame's units in points of the window.
    static float designX(float x);
    static float designY(float y);
    std::string className() const override { return "HX4thJulyGun"; }

protected:
    // A sprite of the frame on its sheet's batch, anchored at its bottom centre, waiting
    // below the screen under the point; null (logged once) without the frame.
    static Ptr<QKSprite> hiddenSprite(const char* frame, Point at);

    Point initPos_;
};
