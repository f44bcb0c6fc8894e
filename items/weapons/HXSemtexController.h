// The semtex item's controller. A tap places a charge (at most twelve, none within 4 m of
// the right edge or 3 m of another, nor while a firing runs), wired to the previous charge
// or, for the first, to the nearest of the top, left and bottom screen edges. Two wire ends
// hang at the right edge ("Semtex1.png" red above, "Semtex2.png" blue below, tags 378 and
// 377 on the game layer): dragging the blue end up onto the red one sparks a short circuit
// ("short_circuit.wav"), and the charges go off one by one in placing order, one every
// 0.2 s. A short circuit locks out the next for 0.5 s. Picking another item slides the
// ends out; picking semtex again while they are still there reuses them.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "core/HXGameItemController.h"
#include "core/HXSparklerParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/weapons/HXSemtex.h"

class HXSemtexController : public HXGameItemController {
public:
    static constexpr int kBlueEndTag = 377;
    static constexpr int kRedEndTag = 378;
    static constexpr int kEndsZ = 10;
    static constexpr int kSparksZ = 760;
    static constexpr unsigned kMaxCharges = 12;
    static constexpr float kRightMargin = 4.0f;   // metres kept free at the right edge
    static constexpr float kSpacing = 3.0f;       // metres between charges
    static constexpr float kEdgeStart = 0.57f;    // metres outside the screen edge
    static constexpr float kGrabRadius = 2.5f;    // metres around the blue end
    static constexpr float kLockOut = 0.5f;       // seconds after a short circuit
    static constexpr float kFireInterval = 0.2f;
    static constexpr float kCommandDelay = 0.08f;
    static constexpr const char* kItemID = "Semtex";
    static constexpr const char* kDefinition = "Semtex";

    ~HXSemtexController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXSemtexController"; }

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override;
    void controllerWillChangedTo(const std::string* itemID) override;
    void removeRequested() override;

    bool isAvailableLocation(Point p) const;
    void explodeSemtex(float dt);
    void explodeCommand(float dt);
    void moveBlueRopeToInitialPosition();

    // Where the first charge's wire starts for a tap at p (points): the nearest of the top,
    // left and bottom edges, just outside the screen (ties go to the bottom).
    static Point edgeStartFor(Point p);
    // The blue end's rest height and the contact limit (points).
    static float restHeight();
    static float contactHeight();

    const std::vector<Ptr<HXSemtex>>& semtexArray() const { return semtexArray_; }
    QKSprite* redContactRope() const { return redContactRope_.get(); }
    QKSprite* blueContactRope() const { return blueContactRope_.get(); }
    HXSparklerParticleSystem* sparklerSystem() const { return sparklerSystem_.get(); }
    bool isExploded() const { return isExploded_; }
    bool locked() const { return contactDate_.has_value(); }
    bool holdsBlueEnd() const { return !touchMap_.empty(); }
    unsigned shortCircuits() const { return shortCircuits_; }
    // The semtex controller selected now, or null.
    static HXSemtexController* current();

private:
    static double now();
    void stopSparks();
    void removeCharges();

    std::vector<std::pair<const QKTouch*, Ptr<QKSprite>>> touchMap_;  // keys compared only
    const QKTouch* semtexTouch_ = nullptr;                             // compared only
    std::vector<Ptr<HXSemtex>> semtexArray_;
    Ptr<QKSprite> redContactRope_, blueContactRope_;
    Ptr<HXSparklerParticleSystem> sparklerSystem_;
    bool isExploded_ = false;
    std::optional<double> contactDate_;
    unsigned shortCircuits_ = 0;
};
