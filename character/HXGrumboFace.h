// The character's face on the head sprite: eyes and a mouth that follow the mood,
// a talking mouth, and the crossed-out eyes of a knocked-out doll.
//
// Moods: 0 happy, 1 calm, 2 dead, 3 woken up (calm after a moment), 4 sad, 5 angry.
// Every hit lowers the mood a little; it recovers on its own.
#pragma once

#include <box2d/box2d.h>

#include "engine/QKNode.h"

class QKSprite;

class HXGrumboFace : public QKNode {
public:
    static constexpr int kMouthActionTag = 1006;
    static constexpr int kEyesActionTag = 1005;

    // The face drawn on the head sprite, its features at the z order.
    static Ptr<HXGrumboFace> faceWithHeadSpriteZOrder(QKSprite* head, int z);
    HXGrumboFace() = default;
    ~HXGrumboFace() override = default;
    bool initWithHeadSpriteZOrder(QKSprite* head, int z);
    void setHeadBody(b2Body* body) { headBody_ = body; }

    void forcedStopTalking();
    void decreaseMood();
    void setMood(int mood);
    int mood() const { return mood_; }
    void setDead(bool dead);
    bool isDead() const { return dead_; }
    // Moves the mood back towards calm (every 0.1 s).
    void checkMoodForCnange();
    void setEyesAndMouthVisible(bool visible);
    QKSprite* eyes() const { return eyes_.get(); }
    QKSprite* mouth() const { return mouth_.get(); }

private:
    void showFeatures();

    WeakPtr<QKSprite> head_;
    b2Body* headBody_ = nullptr;  // the character's, which outlives its face
    Ptr<QKSprite> eyes_;
    Ptr<QKSprite> mouth_;
    int mood_ = 1;
    float moodLevel_ = 0;
    bool dead_ = false;
};
