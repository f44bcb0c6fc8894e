// One beam of the military laser, drawn between the player's two fingers and offset
// sideways from the line between them. Each beam is cast as two rays, one from each
// end; each ray stops at the first fixture it meets, the beam is drawn up to there, a
// burn particle system glows at the hit and, at most ten times a second per end (by the
// clock, not the game's scaled time), the body hit is "detected": a part of the
// character gets a laser burn, an explosive may go off, an ice block melts.
//
// The object has no body: it schedules its own update. Made by the object factory with
// the array of the two touches as the extra object (initWithDictionaryPositionUserData,
// the position being the sideways offset in metres).
//
// Definition keys: "textureName", "laserColor", "shotSpritesScale" (1), "pathScale" (1),
// "laserSound" (looped), "shotSprites" (end flare frames), "laserParticleSystem".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/cppArray.h"
#include "engine/QKTouch.h"
#include "platform/Geometry.h"

class HXStrokeNode;
class QKParticleSystem;
class QKSprite;

class HXLaser : public HXGameObject, public HXDecorItemProtocol, public HXGameObjectProtocolDefault {
public:
    static constexpr const char* kItemID = "MilitaryLaser";
    static constexpr const char* kCutKey = "HXLaser";
    static constexpr double kDetectInterval = 0.1;  // seconds of clock time between detections of one end
    static constexpr int kZ = 750;

    HXLaser();
    ~HXLaser() override;

    // Without touches there is no beam: refused (logged).
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    // userData: an Array of the touches (QKTouch objects), first finger first.
    bool initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) override;

    // The GL positions of the touches, each moved by the start vector turned by the
    // angle of the line from the first to the last position.
    cppArray<b2Vec2> pointsFromTouches(const QKTouchSet& touches) const;
    static cppArray<b2Vec2> pointsFromPositions(const std::vector<Point>& positions, b2Vec2 startVector);
    static cppArray<b2Vec2> invertArray(const cppArray<b2Vec2>& points);
    void updateLaserOrientationWithTouches(const QKTouchSet& touches);
    void updateSemiPartsWithPoints(const cppArray<b2Vec2>& points);
    // The path cut short at the hit point h (metres) on segment k: what the node takes.
    static cppArray<b2Vec2> shortenedPath(const b2Vec2& h, unsigned k, const cppArray<b2Vec2>& path);
    void setValueToIndexInArrayForStrokeNode(const b2Vec2& h, unsigned k, const cppArray<b2Vec2>& path,
                                             HXStrokeNode* node);
    void resetSystemAfterDetectingBodyAtPosition(QKParticleSystem* system, b2Body* body, Point position);
    void detectBody(b2Body* body);
    void hitGrumboPart(b2Body* body);
    void update(float dt) override;
    void objectWillRemoveFromCache() override;

    std::string getItemID() const override { return kItemID; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    // A beam lives as long as the fingers hold it; the registry never pops it for room.
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    std::string className() const override { return "HXLaser"; }

    // ---- state, for tests and the dump ---------------------------------------------
    const cppArray<b2Vec2>& points() const { return points_; }
    b2Vec2 startVector() const { return startVector_; }
    HXStrokeNode* laserNodeMain() const { return laserNodeMain_.get(); }
    HXStrokeNode* laserNodeMinor() const { return laserNodeMinor_.get(); }
    QKSprite* leftSemiCircle() const { return leftSemiCircle_.get(); }
    QKSprite* rightSemiCircle() const { return rightSemiCircle_.get(); }
    QKParticleSystem* fireSystem() const { return fireSystem_.get(); }
    QKParticleSystem* fireSystemMinor() const { return fireSystemMinor_.get(); }
    qkColor4B laserColor() const { return laserColor_; }
    unsigned leftDetections() const { return leftDetections_; }
    unsigned rightDetections() const { return rightDetections_; }
    bool leftHit() const { return leftHit_; }
    bool rightHit() const { return rightHit_; }
    // The lasers alive, oldest first (the dump).
    static const std::vector<HXLaser*>& liveLasers();

private:
    static double clockNow();
    void stopAndDetach();

    b2Vec2 startVector_{0, 0};
    cppArray<b2Vec2> points_{10};
    Ptr<HXStrokeNode> laserNodeMain_, laserNodeMinor_;
    Ptr<QKSprite> leftSemiCircle_, rightSemiCircle_;
    Ptr<QKParticleSystem> fireSystem_, fireSystemMinor_;
    qkColor4B laserColor_{255, 255, 255, 255};
    std::vector<std::string> shotSpritesArray_;
    float shotSpritesScale_ = 1;
    std::string laserSound_;
    double leftCutFrequency_ = 0, rightCutFrequency_ = 0;
    unsigned leftDetections_ = 0, rightDetections_ = 0;
    bool leftHit_ = false, rightHit_ = false;
    bool scheduled_ = false;
};
