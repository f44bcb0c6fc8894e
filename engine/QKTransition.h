// Scene transitions: a transition scene runs in place of the outgoing scene while it
// shows both, then replaces itself with the incoming scene. The director knows
// transition scenes by class ("QKTransitionScene" and its subclasses): it sends them no
// onExit/onEnter of their own around the switch, the transition passes them on.
//   QKTransitionScene – the base: both scenes drawn, the switch at the end
//   QKTransitionFade  – fades to a colour, swaps the scenes, fades back
//
//   director->replaceScene(QKTransitionFade::transitionWithDurationSceneWithColor(0.5f, next, qkBLACK));
#pragma once

#include "engine/QKScene.h"
#include "platform/Geometry.h"

class QKTransitionScene : public QKScene {
public:
    // Null (logged) when the scene is missing or is the one running.
    static Ptr<QKTransitionScene> transitionWithDurationScene(float duration, QKScene* scene);
    QKTransitionScene() = default;
    bool initWithDurationScene(float duration, QKScene* scene);

    void draw() override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

    // Ends the transition: both scenes back to their plain pose, and the switch to the
    // incoming scene on the next tick.
    void finish();
    void hideOutShowIn();

    QKScene* inScene() const { return inScene_.get(); }
    QKScene* outScene() const { return outScene_.get(); }
    float duration() const { return duration_; }

protected:
    // Which scene is drawn over the other; the incoming one by default.
    virtual void sceneOrder() { inSceneOnTop_ = true; }
    void setNewScene(float dt);

    Ptr<QKScene> inScene_, outScene_;
    float duration_ = 0;
    bool inSceneOnTop_ = true;
    bool sendCleanupToScene_ = false;
};

class QKTransitionFade : public QKTransitionScene {
public:
    static constexpr int kSceneFadeTag = 0xFADE;
    static Ptr<QKTransitionFade> transitionWithDurationSceneWithColor(float duration, QKScene* scene,
                                                                        qkColor3B color);
    static Ptr<QKTransitionFade> transitionWithDurationScene(float duration, QKScene* scene) {
        return transitionWithDurationSceneWithColor(duration, scene, qkBLACK);
    }
    QKTransitionFade() = default;
    bool initWithDurationSceneWithColor(float duration, QKScene* scene, qkColor3B color);

    void onEnter() override;
    void onExit() override;
    qkColor3B color() const { return color_; }

private:
    qkColor3B color_;
};
