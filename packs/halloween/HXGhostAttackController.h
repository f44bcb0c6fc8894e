// The ghost storm: the player traces a pentagram with one finger (a circle round the centre
// of the world, then a star in two strokes) under a glowing finger light; when it is complete
// it flashes, and 2 s later the screen shakes to a howling wind while 27 ghosts cross the
// screen and 7 possessing ghosts fly into the doll, and 14.4 s after that the last possessing
// ghost knocks it out. 4 s after the last ghost the pentagram is drawn afresh. While this item
// is selected the doll cannot be dragged.
//
// Description keys: "DrawerDictionary" (the finger light's definition), "SpecialAttack" (the
// possessing ghost's definition name), "frameNames" (three frame names: circle, first and
// second star stroke); the ordinary ghost is the controller's item name. Dump section
// "ghostStorm".
#pragma once

#include <vector>

#include "core/HXGameItemController.h"
#include "engine/NSBackRandomizer.h"
#include "packs/halloween/HXDrawerObject.h"
#include "packs/halloween/HXFigureCollector.h"
#include "packs/halloween/HXGhost.h"
#include "platform/StateDump.h"

class HXGhostAttackController : public HXGameItemController {
public:
    static constexpr int kStormTag = 13;
    static constexpr float kRadius = 8.3f;  // metres
    static constexpr unsigned kGhosts = 27, kPossessing = 7;
    static constexpr float kGhostGap = 0.45f, kPossessingGap = 1.8f, kLastGhostDelay = 14.4f;
    static constexpr float kAfterglow = 2.0f, kRebuildDelay = 4.0f;
    static constexpr const char* kFingerSound = "scroll_finger_loop.wav";
    static constexpr const char* kWindSound = "tornado3.wav";
    static constexpr const char* kHelpKey = "GhostStormHelp";

    HXGhostAttackController();
    ~HXGhostAttackController() override;
    std::string className() const override { return "HXGhostAttackController"; }
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void objectDidSuicide(Notification* n) override;
    void gameWillResetObjects() override;

    void addGraphycAndInitDrawers();
    void resetFigures();
    void removeDrawer();
    void startPentagrammEffectWithResetTime(float t);
    void drawingCompliteSplashAtPosition(Point p);
    void inactivateFigures();
    void startGhosts();
    void addGhostWithParameters(const Dictionary* parameters);

    // The five star points, the first at the top, then counter-clockwise (metres).
    static b2Vec2 starPoint(unsigned k);
    bool stormPending() const;
    HXFigureCollector* figureCollector() const { return figureCollector_.get(); }
    HXDrawerObject* drawerObject() const { return drawerObject_.get(); }
    const std::vector<Ptr<HXGhost>>& ghostsArray() const { return ghostsArray_; }
    unsigned ghostsAsked() const { return ghostsAsked_; }
    unsigned possessingAsked() const { return possessingAsked_; }
    unsigned ghostsMade() const { return ghostsMade_; }
    unsigned possessingMade() const { return possessingMade_; }
    unsigned storms() const { return storms_; }
    nlohmann::json dumpJson() const;

private:
    void dropDrawer();
    b2Vec2 touchPoint(QKTouch* touch) const;

    Ptr<Dictionary> controllerDict_;
    Ptr<Dictionary> drawerDictionary_;
    std::string specialAttackName_;
    std::vector<std::string> frameNames_;
    Ptr<HXFigureCollector> figureCollector_;
    std::vector<Ptr<HXGhost>> ghostsArray_;
    Ptr<HXDrawerObject> drawerObject_;
    Ptr<NSBackBOOLRandomizer> randomizer_;
    WeakPtr<QKTouch> currentTouch_;
    b2Vec2 lastTouchPosition_{0, 0};
    bool firstTouchMoove_ = true;
    bool shaking_ = false;
    unsigned ghostsAsked_ = 0, possessingAsked_ = 0, ghostsMade_ = 0, possessingMade_ = 0, storms_ = 0;
    StateDumpEntry dumpEntry_;
};
