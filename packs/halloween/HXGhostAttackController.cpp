/*
 * Turns one finger's trace into a timed storm of ghosts. The touch methods convert the finger to
 * world metres and feed it to the figure collector; when that reports the whole drawing complete,
 * a chain of delayed actions on this controller takes over. The tagged action of that chain
 * doubles as the storm flag: while it runs, no new trace and no second storm can begin. Ghosts are
 * held in one array from creation until their suicide notification, and the newest one there
 * steers the next one's type and height. Reset and destruction both have to undo the shake, the
 * loops, the light and the ghosts.
 */
#include "packs/halloween/HXGhostAttackController.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXMenuNotifications.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "packs/halloween/HXCircleDrawer.h"
#include "packs/halloween/HXLinesDrawer.h"
#include "packs/halloween/HXSpecialGhost.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

GRUMBO_REGISTER_CLASS(HXGhostAttackController, HXGameItemController);

namespace {
// Both flags travel as "YES" or "NO" strings, which yes() reads back in addGhostWithParameters.
Ptr<Dictionary> ghostParameters(bool special, bool last) {
    return Dictionary::create({{"isSpecial", Value(std::string(special ? "YES" : "NO"))},
                               {"isLast", Value(std::string(last ? "YES" : "NO"))}});
}
// A missing dictionary counts as false. Strings must match "YES", "1" or "true" exactly, so "yes"
// is false; a value of another type goes through asBool.
bool yes(const Dictionary* d, const char* key) {
    if (!d) return false;
    const Value& v = d->objectForKey(key);
    if (v.isString()) return v.str() == "YES" || v.str() == "1" || v.str() == "true";
    return v.asBool();
}
}  // namespace

HXGhostAttackController::HXGhostAttackController() = default;

// Undoes what the controller did to the shared game: its ghosts leave, the loops stop and the doll
// can be taken again.
HXGhostAttackController::~HXGhostAttackController() {
    for (auto& g : ghostsArray_)
        if (g) g->objectWillRemoveFromCache();
    ghostsArray_.clear();
    // The shake belongs to the shared layer, so it is stopped here only if this controller's own
    // storm is still running it.
    if (shaking_)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
    stopLoopedSound(kWindSound);
    stopLoopedSound(kFingerSound);
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) g->setIsTakeable(true);
    dropDrawer();
    removeDrawer();
}

// Frame names have to be read before addGraphycAndInitDrawers, which indexes three of them. A null
// description is treated as an empty one, and without a drawer dictionary the pentagram can still
// be traced, only without the light.
bool HXGhostAttackController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    controllerDict_ = dict ? Dictionary::create(dict->map()) : Dictionary::create({});
    if (const Dictionary* drawer = controllerDict_->dictionaryForKey("DrawerDictionary"))
        drawerDictionary_ = Dictionary::create(drawer->map());
    else
        QKLogLine("HXGhostAttackController: no \"DrawerDictionary\"; the finger shows no light");
    specialAttackName_ = controllerDict_->stringValueForKeyDefaultValue("SpecialAttack", "");
    if (const Array* names = controllerDict_->arrayForKey("frameNames"))
        for (const Value& v : *names) frameNames_.push_back(v.asString());
    while (frameNames_.size() < 3) frameNames_.push_back("");
    firstTouchMoove_ = true;
    // Paired with setIsTakeable(true) in the destructor; without that the doll would stay fixed
    // after this item is gone.
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) g->setIsTakeable(false);
    // The hint stands clear of the circle to trace and its glow (a metre round it).
    const float r = (kRadius + 1) * HXPTMRatio;
    // The hint is given a square to avoid: with kRadius 8.3 the half side is 9.3 m, so the square
    // is 18.6 m wide, centred on the world and converted to points.
    HXShowHelpMessageClearOf(kHelpKey, HXWorldCenter.x * HXPTMRatio - r, HXWorldCenter.y * HXPTMRatio - r, 2 * r, 2 * r);
    addGraphycAndInitDrawers();
    randomizer_ = NSBackBOOLRandomizer::randomizerWithStackSize(2);
    dumpEntry_ = StateDumpEntry("ghostStorm", "storm", [this] { return dumpJson(); });
    return true;
}

// Points lie 72 degrees apart. Sine is subtracted, so k grows to the left from the top: k = 0
// gives (0, +8.3) from the centre, k = 1 about (-7.9, +2.6), k = 2 about (-4.9, -6.7), and 3 and 4
// mirror 2 and 1.
b2Vec2 HXGhostAttackController::starPoint(unsigned k) {
    const float a = kAngleTwoPi * static_cast<float>(k) / 5;
    return b2Vec2(HXWorldCenter.x - kRadius * std::sin(a), HXWorldCenter.y + kRadius * std::cos(a));
}

// Builds the three figures in the order they are collected: circle, first stroke, second stroke.
// dumpJson depends on this order to know where each stroke was laid out from.
void HXGhostAttackController::addGraphycAndInitDrawers() {
    const b2Vec2 c(HXWorldCenter.x, HXWorldCenter.y);
    Ptr<HXCircleDrawer> circle = HXCircleDrawer::circleDrawerWithParameters(circleParameters{kRadius, c, 8, frameNames_[0]});
    cppArray<sLine> first(2), second(3);
    auto line = [](unsigned a, unsigned b, const std::string& frame) { return sLine{starPoint(a), starPoint(b), frame}; };
    // The first stroke runs 2-0-3, from bottom left over the top to bottom right. The second goes
    // on from there as 3-1-4-2 and ends where the first began, so the five chords close the star
    // without drawing one twice.
    first.append(line(2, 0, frameNames_[1]));
    first.append(line(0, 3, frameNames_[1]));
    second.append(line(3, 1, frameNames_[2]));
    second.append(line(1, 4, frameNames_[2]));
    second.append(line(4, 2, frameNames_[2]));
    std::vector<Ptr<HXFigureDrawer>> drawers;
    if (circle) drawers.push_back(circle);
    if (Ptr<HXLinesDrawer> d = HXLinesDrawer::linesDrawerWithLinesArray(first)) drawers.push_back(d);
    if (Ptr<HXLinesDrawer> d = HXLinesDrawer::linesDrawerWithLinesArray(second)) drawers.push_back(d);
    // The old drawers are told to stop before the collector holding them is replaced.
    if (figureCollector_) figureCollector_->inactivateAll();
    figureCollector_ = HXFigureCollector::collectorWithFigureDrawersArray(drawers);
}

// Arms the controller for a fresh pentagram, after a storm or a game reset.
void HXGhostAttackController::resetFigures() {
    addGraphycAndInitDrawers();
    firstTouchMoove_ = true;
}

// Leaves the collector null until resetFigures builds another, so its users check for null.
void HXGhostAttackController::removeDrawer() { figureCollector_ = nullptr; }

// True from the moment the pentagram is complete until the last ghost's action has run, 2 + 14.4 =
// 16.4 s later. It needs no flag of its own: stopAllActions in gameWillResetObjects ends it too.
bool HXGhostAttackController::stormPending() const {
    return getActionByTag(kStormTag) != nullptr;
}

// Goes from view coordinates to GL coordinates, then into the game layer's own space, so a moved
// or scaled layer still gives the right world point, and last from points to metres.
b2Vec2 HXGhostAttackController::touchPoint(QKTouch* touch) const {
    Point p = QKDirector::sharedDirector()->convertToGL(touch->locationInView());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) p = layer->convertToNodeSpace(p);
    return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
}

// The member is cleared before the light is told to go, so a nested call finds nothing left to
// drop; the local reference keeps the light alive through both calls.
void HXGhostAttackController::dropDrawer() {
    if (!drawerObject_) return;
    Ptr<HXDrawerObject> old = drawerObject_;
    drawerObject_ = nullptr;
    old->deattach();
    old->objectWillRemoveFromCache();
}

// Follows one finger at a time: further touches are ignored while the first is alive, and all of
// them while a storm is pending. The touch is held weakly, so one that vanishes without an end
// does not block the next.
void HXGhostAttackController::touchesBegin(const QKTouchSet& touches) {
    if (currentTouch_.get() || touches.empty() || stormPending()) return;
    QKTouch* touch = touches.front().get();
    currentTouch_ = touch;
    const b2Vec2 p = touchPoint(touch);
    if (figureCollector_) figureCollector_->sentPoint(p);
    firstTouchMoove_ = true;
    lastTouchPosition_ = p;
    // The light is kept only if its initialisation succeeds; tracing does not depend on it.
    if (!drawerObject_ && drawerDictionary_) {
        auto light = make<HXDrawerObject>();
        if (light->initWithDictionaryPosition(drawerDictionary_.get(), p)) {
            drawerObject_ = light;
            drawerObject_->attachToPoint(p);
        }
    }
}

// Works from the remembered touch, not from the set passed in. The light follows on every move,
// even those that add nothing to the drawing.
void HXGhostAttackController::touchesMoved(const QKTouchSet&) {
    QKTouch* touch = currentTouch_.get();
    if (!touch) return;
    // Holds the controller for the whole method, in case a call below drops the last other
    // reference to it.
    Ptr<HXGhostAttackController> keep(this);
    const b2Vec2 p = touchPoint(touch);
    if (drawerObject_) drawerObject_->moveAttachPointTo(p);
    // The first move after a touch is not sent to the figures. It leaves lastTouchPosition_ alone
    // too, so the next move measures its distance from where the finger came down.
    if (firstTouchMoove_) {
        firstTouchMoove_ = false;
        return;
    }
    // The scratching loop sounds only while a figure is being drawn and the finger has moved more
    // than 0.1 m since the last move handled; a resting finger falls silent at its next small
    // move.
    const bool drawing = figureCollector_ && figureCollector_->currentDrawer() && figureCollector_->currentDrawer()->figureIsDrawing();
    setSoundIsPlaying(kFingerSound, (p - lastTouchPosition_).Length() > 0.1f && drawing);
    // sentPoint is true once the whole pentagram is complete. The pending check keeps later moves
    // of the same finger from starting a second storm, as the finger is still tracked at this
    // point.
    if (figureCollector_ && figureCollector_->sentPoint(p) && !stormPending()) {
        dropDrawer();
        startPentagrammEffectWithResetTime(kAfterglow);
        // Needed because the loop may have been started a few lines above for this very move.
        stopLoopedSound(kFingerSound);
    }
    lastTouchPosition_ = p;
}

// Lifting the finger gives up the figure in progress. During a storm the reset is skipped, so the
// completed pentagram stays as it is for its afterglow.
void HXGhostAttackController::touchesEnded(const QKTouchSet&) {
    if (!currentTouch_.get()) return;
    currentTouch_ = nullptr;
    firstTouchMoove_ = true;
    dropDrawer();
    if (!stormPending() && figureCollector_) figureCollector_->resetCurrentFigureDrawer();
    stopLoopedSound(kFingerSound);
}

// Starts two independent timers. With t = 2 the figures go and the ghosts begin at 2 s, and the
// last possessing ghost comes at 16.4 s. The blocks hold the controller weakly, since it owns the
// actions that own them; a strong reference would form a cycle.
void HXGhostAttackController::startPentagrammEffectWithResetTime(float t) {
    ++storms_;
    WeakPtr<HXGhostAttackController> self(this);
    Ptr<QKFiniteTimeAction> storm = QKSequence::actionOneTwo(
        QKDelayTime::actionWithDuration(t + kLastGhostDelay).get(), QKCallBlock::actionWithBlock([self] {
                                                                        if (HXGhostAttackController* c = self.get())
                                                                            c->addGhostWithParameters(ghostParameters(true, true).get());
                                                                    }).get());
    // The tag must be on the action before it runs, because stormPending searches by it.
    storm->setTag(kStormTag);
    runAction(storm.get());
    drawingCompliteSplashAtPosition(Point(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio));
    runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(t).get(), QKCallBlock::actionWithBlock([self] {
                                                                                     if (HXGhostAttackController* c = self.get()) {
                                                                                         c->inactivateFigures();
                                                                                         c->startGhosts();
                                                                                     }
                                                                                 }).get())
                  .get());
}

// A flare swells from nothing to 30 times its size and shrinks again within 0.2 s while fading in
// and out. It is decoration only: without a layer or the picture the storm goes on.
void HXGhostAttackController::drawingCompliteSplashAtPosition(Point p) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    Ptr<QKSprite> flare = layer ? QKSprite::spriteWithFile("Flare.png") : nullptr;
    if (!flare) return;
    flare->setPosition(p);
    flare->setScale(0);
    flare->setBlendType(QKBlendAdditive);
    layer->addChildZ(flare.get(), 800);
    // The block's reference keeps the sprite alive while its own action takes it off the layer.
    Ptr<QKSprite> held = flare;
    flare->runAction(QKSpawn::actionOneTwo(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.1f, 30).get(),
                                                                    QKScaleTo::actionWithDurationScale(0.1f, 0).get())
                                               .get(),
                                           QKSequence::actionOneTwo(QKFadeIn::actionWithDuration(0.1f).get(),
                                                                    QKFadeOut::actionWithDuration(0.1f).get())
                                               .get())
                         .get());
    flare->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.2f).get(),
                                              QKCallBlock::actionWithBlock([held] { held->removeFromParentWithCleanup(); }).get())
                         .get());
}

// The drawers are stopped at once, but the collector is kept 1.2 s longer before it is released.
// From then until the rebuild there is no figure to trace.
void HXGhostAttackController::inactivateFigures() {
    if (figureCollector_) figureCollector_->inactivateAll();
    WeakPtr<HXGhostAttackController> self(this);
    runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(1.2f).get(), QKCallBlock::actionWithBlock([self] {
                                                                                        if (HXGhostAttackController* c = self.get()) c->removeDrawer();
                                                                                    }).get())
                  .get());
}

void HXGhostAttackController::startGhosts() {
    // A finger already holding the doll lets go before the ghosts arrive.
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) g->resetGrumboTouches();
    WeakPtr<HXGhostAttackController> self(this);
    auto add = [self](bool special) {
        return QKCallBlock::actionWithBlock([self, special] {
            if (HXGhostAttackController* c = self.get()) c->addGhostWithParameters(ghostParameters(special, false).get());
        });
    };
    runAction(QKRepeat::actionWithActionTimes(
                  QKSequence::actionOneTwo(add(false).get(), QKDelayTime::actionWithDuration(kGhostGap).get()).get(), kGhosts)
                  .get());
    runAction(QKRepeat::actionWithActionTimes(
                  QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(kPossessingGap).get(), add(true).get()).get(), kPossessing)
                  .get());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
        layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(0.5f * HXPTMRatio, 0), 0.5f);
        // Remembered so that the destructor knows there is a shake to stop.
        shaking_ = true;
    }
    playLoopedSound(kWindSound);
}

// Makes one ghost that enters 4 m outside one side of the world and heads for a point 20 m beyond
// the other. The last possessing ghost also closes the storm.
void HXGhostAttackController::addGhostWithParameters(const Dictionary* parameters) {
    Ptr<HXGhostAttackController> keep(this);
    const bool special = yes(parameters, "isSpecial"), last = yes(parameters, "isLast");
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    const bool toRight = randomizer_ ? randomizer_->getRandomValue() : Random::range(0, 1) == 1;
    b2Vec2 start(toRight ? -4.0f : W + 4, 0), end(toRight ? W + 20 : -20.0f, 0);
    // Starts between 0.3 and 0.8 of the world's height; the end lies at most 2 m higher or lower
    // and is kept inside the world.
    start.y = H * (0.3f + 0.5f * Random::unit());
    end.y = std::clamp(start.y + 2 * (2 * Random::unit() - 1), 0.0f, H);
    unsigned type = 1;
    if (!ghostsArray_.empty()) {
        const HXGhost* previous = ghostsArray_.back().get();
        // Types go round 0, 1, 2 after the newest ghost still held; with none held the type is 1.
        type = (previous->ghostType() + 1) % 3;
        // Ghosts in succession should not overlap: a start less than 2 m from the previous one is
        // moved 3 m towards the middle. With the centre at 12, a previous start at 10 and a new
        // one at 9, the new one becomes 12. The end height is already set, so such a ghost may
        // climb or sink up to 5 m.
        if (std::abs(previous->startPosition().y - start.y) < 2) start.y += start.y < HXWorldCenter.y ? 3.0f : -3.0f;
    }
    Ptr<Dictionary> userData = Dictionary::create({{"endPosition", Value(stringFromPoint(Point(end.x, end.y)))},
                                                   {"ghostType", Value(std::to_string(type))}});
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    // Asked counts every attempt and made only the successes, so a difference between them shows
    // definitions that gave no ghost. The last possessing ghost is counted too, so a full storm
    // asks for 8.
    if (special) ++possessingAsked_;
    else ++ghostsAsked_;
    const std::string name = special ? specialAttackName_ : itemName();
    Ptr<HXGameObject> made = factory ? factory->createNewObjectInPositionWithUserData(name, start, userData.get()) : nullptr;
    if (auto* ghost = dynamic_cast<HXGhost*>(made.get())) {
        if (special) {
            if (auto* s = dynamic_cast<HXSpecialGhost*>(ghost)) s->setLastGhost(last);
            ++possessingMade_;
        } else {
            ++ghostsMade_;
        }
        ghostsArray_.push_back(ghost);
    } else if (made) {
        // An object of another class is not kept in the array, so this controller will not remove
        // it later.
        QKLogLine("HXGhostAttackController: \"" + name + "\" is no ghost");
    }
    // Runs whether or not the ghost could be made; otherwise a missing definition would leave the
    // shake and wind running and no pentagram to trace.
    if (special && last) {
        WeakPtr<HXGhostAttackController> self(this);
        runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(kRebuildDelay).get(), QKCallBlock::actionWithBlock([self] {
                                                                                                  if (HXGhostAttackController* c = self.get()) c->resetFigures();
                                                                                              }).get())
                      .get());
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
        shaking_ = false;
        stopLoopedSound(kWindSound);
    }
}

// The ghost is held locally because erasing it may drop the last reference before it is told to
// leave. Returning at once matters as well, since the erase invalidates the iterator. Objects not
// in the array are ignored.
void HXGhostAttackController::objectDidSuicide(Notification* n) {
    if (!n) return;
    Object* o = n->object().object();
    for (auto it = ghostsArray_.begin(); it != ghostsArray_.end(); ++it)
        if (it->get() == o) {
            Ptr<HXGhost> ghost = *it;
            ghostsArray_.erase(it);
            ghost->objectWillRemoveFromCache();
            return;
        }
}

// Cancels the storm at whatever stage it has reached and leaves a fresh pentagram. Actions are
// stopped first so that no delayed ghost or rebuild follows the reset.
void HXGhostAttackController::gameWillResetObjects() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Ptr<HXGhost>> ghosts;
    // The array is emptied before the ghosts are told to leave, so a suicide notification arriving
    // during the loop cannot change the list being walked.
    ghosts.swap(ghostsArray_);
    for (auto& g : ghosts)
        if (g) g->objectWillRemoveFromCache();
    // With the collector gone, resetFigures builds the new one without first inactivating the old
    // drawers.
    removeDrawer();
    resetFigures();
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
    shaking_ = false;
    dropDrawer();
    currentTouch_ = nullptr;
    stopLoopedSound(kWindSound);
    stopLoopedSound(kFingerSound);
}

// Reports the state without changing it. "figure" is null between the release of the old pentagram
// and the rebuild.
nlohmann::json HXGhostAttackController::dumpJson() const {
    nlohmann::json j;
    nlohmann::json figure(nullptr);
    if (const HXFigureCollector* c = figureCollector_.get()) {
        figure = nlohmann::json::object();
        figure["index"] = c->currentDrawerIndex();
        nlohmann::json list = nlohmann::json::array();
        // Each drawer is appended at the end of its turn, so inside the loop the list's size is
        // the index of the drawer being described: 0 circle, 1 first stroke, 2 second stroke.
        for (const auto& d : c->drawersArray()) {
            nlohmann::json e;
            e["key"] = d->keyForDrawer();
            e["drawing"] = d->figureIsDrawing();
            e["complete"] = d->drawingComplete();
            if (const auto* lines = dynamic_cast<const HXLinesDrawer*>(d.get())) {
                e["kind"] = "lines";
                e["line"] = lines->currentLineIndex();
                const auto& all = lines->linesArray();
                // The first stroke is laid out from P2, the second from P3; traced from the far end
                // the lines were turned round.
                const b2Vec2 laidFrom = starPoint(list.size() == 1 ? 2 : 3);
                e["reversed"] = all.count > 0 && (all[0].startPoint - laidFrom).Length() > 0.01f;
            } else if (const auto* circle = dynamic_cast<const HXCircleDrawer*>(d.get())) {
                e["kind"] = "circle";
                e["reversed"] = !circle->drawInLeftDirection();
                nlohmann::json marks = nlohmann::json::array();
                for (unsigned i = 0; i < circle->checkpointsCount(); ++i) marks.push_back(circle->checkpointCompleted(i));
                e["checkpoints"] = marks;
            }
            list.push_back(e);
        }
        figure["figures"] = list;
        figure["breakOffSounds"] = c->breakOffSounds();
    }
    j["figure"] = figure;
    j["pending"] = stormPending();
    j["storms"] = storms_;
    j["ghostsAsked"] = ghostsAsked_;
    j["possessingAsked"] = possessingAsked_;
    j["ghostsMade"] = ghostsMade_;
    j["possessingMade"] = possessingMade_;
    nlohmann::json ghosts = nlohmann::json::array();
    for (const auto& g : ghostsArray_) {
        nlohmann::json e;
        const auto* s = dynamic_cast<const HXSpecialGhost*>(g.get());
        e["special"] = s != nullptr;
        e["type"] = g->ghostType();
        e["start"] = {g->startPosition().x, g->startPosition().y};
        e["end"] = {g->endPosition().x, g->endPosition().y};
        // Ordinary ghosts report false here, and "last" is written for possessing ones only.
        e["settled"] = s && s->ghostSettledIntoGrumbo();
        if (s) e["last"] = s->lastGhost();
        ghosts.push_back(e);
    }
    j["ghosts"] = ghosts;
    j["fingerLight"] = drawerObject_ != nullptr;
    return j;
}
