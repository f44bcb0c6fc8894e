// The claws: three glowing strokes that follow a swiping finger (one along its path, one
// 0.5 m to each side) with a glove at the head of the swipe. The strokes shrink from
// their tail at 1250 points a second (times the content scale) and never grow beyond
// 200 points; while a stroke is longer than 100 points its newest stretch slashes every
// part of the character it crosses (shoved along the swipe, hurt, paid for, cut). That
// stretch is every segment laid since the last frame: a finger may move twice between two
// frames, and a part under the first of those moves is cut as well.
//
// Made by the object factory; the object-creating controller makes one at each new
// touch and hands it the touch through the drag operations. The game layer's own drag
// never picks it. Once spent (its strokes gone after the finger lifted) it asks to go.
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/cppArray.h"

class HXStrokeNode;
class NewGrumbo;
class QKSprite;

class HXClaws : public HXGameObject,
                public HXDragableItemProtocol,
                public HXDecorItemProtocol,
                public HXGameObjectProtocolDefault {
public:
    static constexpr const char* kItemID = "Claws";
    static constexpr unsigned kMaxPoints = 10;
    static constexpr float kTrimSpeed = 1250;      // points a second, times the content scale
    static constexpr float kMaxLength = 200;       // points, times the content scale
    static constexpr float kCuttingLength = 100;   // points, times the content scale
    static constexpr float kGloveAngle = 0.2617994f;  // 15 degrees
    static constexpr float kSideOffset = 0.5f;     // metres
    static constexpr float kImpulse = 400;
    static constexpr float kDamage = 9;
    static constexpr float kMoney = 0.3f;
    static constexpr int kZ = 600;

    HXClaws();
    ~HXClaws() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;

    bool queryTouchPoint(const b2Vec2&) override { return false; }
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;

    void addPointInPosition(const b2Vec2& p);
    void deltaAngle();
    float lenghtCut() const;
    void update(float dt) override;
    // Shortens the strokes from their tail by e points (whole segments when a step would
    // make no progress), down to at most `limit` points; at least one step runs.
    void trimStrokes(float e, float limit);
    // Hits the part once when one of the segments laid since the last frame (the newest
    // at least) crosses its circle.
    void damageGrumboPartFromPositionAndBody(const b2Vec2& q, b2Body* body);
    // True when the segment P1–P2 (points) crosses the circle of radius r around c (metres).
    static bool intersectionCircleRadiusPosistionAndLinePointOnePointTwo(float r, const b2Vec2& c, const b2Vec2& p1,
                                                                        const b2Vec2& p2);
    void removeAllClaws();
    void objectWillRemoveFromCache() override;

    std::string getItemID() const override { return kItemID; }
    bool shouldReleaseOnSwitchItem() const override { return true; }

    // The shared per-point width factors of the strokes.
    static const cppArray<float>& widthTable();

    std::string className() const override { return "HXClaws"; }

    // ---- state, for tests and the dump ---------------------------------------------
    const cppArray<b2Vec2>& centerPoints() const { return centerPoints_; }
    const cppArray<b2Vec2>& upPoints() const { return upPoints_; }
    const cppArray<b2Vec2>& downPoints() const { return downPoints_; }
    b2Vec2 impuls() const { return impuls_; }
    b2Vec2 loop() const { return loop_; }
    int factor() const { return factor_; }
    bool soundFactor() const { return soundFactor_; }
    float alpha() const { return alpha_; }
    bool isSpent() const { return spent_; }
    unsigned hitsMade() const { return hitsMade_; }
    QKSprite* clawsSprite() const { return clawsSprite_.get(); }
    HXStrokeNode* centerClaw() const { return centerClaw_.get(); }
    static const std::vector<HXClaws*>& liveClaws();

private:
    void pushFront(cppArray<b2Vec2>& list, const b2Vec2& p);
    void dropLast();
    void updateStrokes();
    // The character's body, head, left arm, right arm, left leg and right leg, as they are now.
    std::vector<b2Body*> grumboParts() const;

    Ptr<HXStrokeNode> centerClaw_, upClaw_, downClaw_;
    Ptr<QKSprite> clawsSprite_;
    cppArray<b2Vec2> centerPoints_{kMaxPoints + 1}, upPoints_{kMaxPoints + 1}, downPoints_{kMaxPoints + 1};
    b2Vec2 impuls_{0, 0};
    b2Vec2 loop_{0, 0};
    int factor_ = 1;
    bool soundFactor_ = false;
    float alpha_ = 0;
    WeakPtr<NewGrumbo> grumbo_;
    bool spent_ = false;
    bool scheduled_ = false;
    unsigned hitsMade_ = 0;
    unsigned segmentsSinceUpdate_ = 0;  // segments laid at the head since the last frame
    unsigned gradeLevel_ = 0;  // "gradeLevel" of the definition: the money's level
};
