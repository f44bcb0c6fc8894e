/*
 * Runs the handover from one scene to the next. Init records the running scene as the outgoing
 * one, onEnter starts the incoming scene beside it, and draw visits both. When the effect is over,
 * finish schedules setNewScene, which asks the director to put the incoming scene in place; onExit
 * ends the outgoing scene and tells the incoming one that the transition is done. The base starts
 * no effect and does not call finish itself; the fade does so at the end of its action sequence.
 */
#include "engine/QKTransition.h"

#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKCamera.h"
#include "engine/QKColorLayer.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

// Transitions need a duration and a scene: they cannot be made by name.
GRUMBO_REGISTER_ABSTRACT_CLASS(QKTransitionScene, QKScene);
GRUMBO_REGISTER_ABSTRACT_CLASS(QKTransitionFade, QKTransitionScene);

namespace {
// A scene back to its plain pose after a transition moved it.
void resetPose(QKScene* s, bool visible) {
    // outScene_ is null when no scene was running at init.
    if (!s) return;
    s->setVisible(visible);
    s->setPosition(Point());
    s->setScale(1);
    s->setRotation(0);
    if (QKCamera* c = s->camera()) c->restore();
}
}  // namespace

// ---- the base -----------------------------------------------------------------------------------

Ptr<QKTransitionScene> QKTransitionScene::transitionWithDurationScene(float duration, QKScene* scene) {
    auto t = make<QKTransitionScene>();
    return t->initWithDurationScene(duration, scene) ? t : nullptr;
}

bool QKTransitionScene::initWithDurationScene(float duration, QKScene* scene) {
    if (!scene) {
        QKLog("%s: no scene to go to", className().c_str());
        return false;
    }
    QKScene* running = QKDirector::sharedDirector()->runningScene();
    if (scene == running) {
        QKLog("%s: the incoming scene is the one running", className().c_str());
        return false;
    }
    duration_ = duration;
    inScene_ = scene;
    outScene_ = running;
    // Called after both scenes are set, so an override can consult them; draw reads the flag it
    // leaves.
    sceneOrder();
    return true;
}

void QKTransitionScene::draw() {
    QKScene::draw();
    QKScene* first = inSceneOnTop_ ? outScene_.get() : inScene_.get();
    QKScene* second = inSceneOnTop_ ? inScene_.get() : outScene_.get();
    if (first) first->visit();
    if (second) second->visit();
}

void QKTransitionScene::onEnter() {
    QKScene::onEnter();
    if (inScene_) inScene_->onEnter();  // the outgoing scene keeps running meanwhile
}

void QKTransitionScene::onExit() {
    QKScene::onExit();
    if (outScene_) outScene_->onExit();
    if (inScene_) inScene_->onEnterTransitionDidFinish();
}

void QKTransitionScene::cleanup() {
    QKScene::cleanup();
    if (sendCleanupToScene_ && outScene_) outScene_->cleanup();
}

void QKTransitionScene::finish() {
    resetPose(inScene_.get(), true);
    // Hidden until the switch, so the outgoing scene does not show again during the tick in
    // between.
    resetPose(outScene_.get(), false);
    scheduleInterval(schedule_selector(QKTransitionScene::setNewScene), 0);
}

void QKTransitionScene::setNewScene(float) {
    // Interval 0 would fire on every tick, so the first call ends the schedule.
    unschedule(schedule_selector(QKTransitionScene::setNewScene));
    QKDirector* director = QKDirector::sharedDirector();
    // Whether the scene this transition replaced is to be cleaned up (a replace, not a push).
    sendCleanupToScene_ = director->sendCleanupToScene();
    // Comes after the flag is copied, because this replacement is the transition's own and not the
    // one cleanup must answer for.
    director->replaceScene(inScene_.get());
    // Undoes the hiding done by finish: a scene kept after a push must be visible when it returns.
    if (outScene_) outScene_->setVisible(true);
}

void QKTransitionScene::hideOutShowIn() {
    if (inScene_) inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

// ---- fade ------------------------------------------------------------------------------------------

Ptr<QKTransitionFade> QKTransitionFade::transitionWithDurationSceneWithColor(float duration, QKScene* scene,
                                                                             qkColor3B color) {
    auto t = make<QKTransitionFade>();
    return t->initWithDurationSceneWithColor(duration, scene, color) ? t : nullptr;
}

bool QKTransitionFade::initWithDurationSceneWithColor(float duration, QKScene* scene, qkColor3B color) {
    if (!initWithDurationScene(duration, scene)) return false;
    color_ = color;
    return true;
}

void QKTransitionFade::onEnter() {
    QKTransitionScene::onEnter();
    auto layer = make<QKColorLayer>(qkColor4B{color_.r, color_.g, color_.b, 0});
    // Only the outgoing scene shows until hideOutShowIn runs behind the full colour.
    if (inScene_) inScene_->setVisible(false);
    addChildZTag(layer, 2, kSceneFadeTag);
    // A duration of 0.5 fades the layer in for 0.25 s, swaps the scenes while the colour covers
    // them, and fades it out for another 0.25 s before finish.
    const float half = duration_ / 2;
    layer->runAction(
        QKSequence::actions({QKFadeIn::actionWithDuration(half).get(),
                             QKCallFunc::actionWithTargetSelector(this, callfunc_selector(QKTransitionScene::hideOutShowIn)).get(),
                             QKFadeOut::actionWithDuration(half).get(),
                             QKCallFunc::actionWithTargetSelector(this, callfunc_selector(QKTransitionScene::finish)).get()})
            .get());
}

void QKTransitionFade::onExit() {
    QKTransitionScene::onExit();
    // With cleanup: the layer's actions hold this transition.
    removeChildByTagCleanup(kSceneFadeTag, true);
}
