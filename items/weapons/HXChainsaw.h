// The chainsaw drawn between two fingers: a bar from the first end to the second (points),
// two end caps, and a chain of teeth running around them. It has no body: every 0.01 s it
// casts seven rays in a band about one end cap high along the bar; every body a ray meets
// is handled once a pass: a dynamic one is thrown away from the bar's middle, a part of the
// doll is paid for, hurt ("BeingCut") and wounded (its ice shatters), and an explosive that
// allows it goes off. Sparks fly at the first part hit in a pass.
#pragma once

#include <box2d/box2d.h>

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/PhysicParticle.h"
#include "core/HXGameObject.h"
#include "items/framework/HXStrokeNode.h"
#include "engine/QKSprite.h"
#include "platform/Geometry.h"

// A ray's closest fixture (null before any hit), its point, normal and fraction.
using ExplosionRayCastCallback = PhysicParticleQueryCallback;

class HXChainsaw : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr const char* kItemID = "Chainsaw";
    static constexpr const char* kRunSound = "Chaisaw_run.wav";
    static constexpr const char* kCutSound = "Chaisaw_cut.wav";
    static constexpr const char* kSparksFile = "sparkSys.plist";
    static constexpr float kUpdateInterval = 0.01f;
    static constexpr float kCutSoundGap = 0.1f;
    static constexpr unsigned kChainPoints = 22;
    static constexpr int kRays = 7;
    static constexpr float kMoneyPerPart = 0.8f;
    static constexpr float kDamagePerPart = 20.0f;
    static constexpr float kWoundDamage = 5.0f;
    static constexpr float kPushFactor = 10.0f;

    ~HXChainsaw() override;

    // Ends in points on the game layer.
    bool initWithFirstPositionSecondPosition(Point a, Point b);

    void setFirstPart(Point p) { firstPart_ = p; }
    void setSecondPart(Point p) { secondPart_ = p; }
    Point firstPart() const { return firstPart_; }
    Point secondPart() const { return secondPart_; }

    void update(float dt) override;
    // One pass of the seven rays; sets isContactWithGrumbo.
    void useRayCast();
    void placeSystemToPosition(Point p);
    void startCutSound();
    void stopCutSound();
    void objectWillRemoveFromCache() override;

    std::string getItemID() const override { return kItemID; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    // The chain's 22 points (points) for the ends and the chain's distance from the bar.
    static void chainPath(Point a, Point b, float h, b2Vec2 out[kChainPoints]);
    // The seven rays' ends (metres) for the ends (metres), half the cap's height and its width (metres).
    static void rayEnds(const b2Vec2& a, const b2Vec2& b, float halfHeight, float width, b2Vec2 from[kRays],
                        b2Vec2 to[kRays]);

    float bodyWidth() const { return bodyWidth_; }
    bool isContactWithGrumbo() const { return isContactWithGrumbo_; }
    bool needCutSound() const { return needCutSound_; }
    float soundTime() const { return soundTime_; }
    b2Vec2 radH() const { return radH_; }
    int textureHeight() const { return textureHeight_; }
    // Bodies handled in the last pass, parts hit in it, passes so far, spark systems started.
    unsigned lastPassBodies() const { return lastPassBodies_; }
    unsigned lastPassHits() const { return lastPassHits_; }
    unsigned passes() const { return passes_; }
    unsigned sparksStarted() const { return sparksStarted_; }
    QKSprite* middlePartSprite() const { return middlePartSprite_.get(); }
    QKSprite* firstPartSprite() const { return firstPartSprite_.get(); }
    QKSprite* secondPartSprite() const { return secondPartSprite_.get(); }
    HXStrokeNode* chainLower() const { return chainLower_.get(); }

    std::string className() const override { return "HXChainsaw"; }

private:
    void initChainAndTeeth();
    void placeParts();
    Point firstPart_, secondPart_;
    Ptr<QKSprite> middlePartSprite_, firstPartSprite_, secondPartSprite_;
    Ptr<HXStrokeNode> chainLower_;
    b2Vec2 radH_{0, 0};
    int textureHeight_ = 128;
    float bodyWidth_ = 0;
    float money_ = kMoneyPerPart;
    float damage_ = kDamagePerPart;
    bool isContactWithGrumbo_ = false;
    bool needCutSound_ = false;
    float soundTime_ = 0;
    float chainOffset_ = 0;
    unsigned lastPassBodies_ = 0, lastPassHits_ = 0, passes_ = 0, sparksStarted_ = 0;
    unsigned gradeLevel_ = 0;
};
