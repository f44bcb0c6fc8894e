/*
 * Runs a blender that holds the doll, mixes him with timed impulses and throws him out. A press of
 * the button only sets flags, and the next update starts a loaded or an empty run from them.
 * Scheduled selectors then carry the run: one set mixes, shakes and adds sprays, and delayed calls
 * end the work, open the lid, throw the doll, rejoin him and make him jump. The contact handlers
 * read the run's flags to choose what collides, sounds or hurts. Removal from the cache cancels
 * pending calls and restores the doll.
 */
#include "items/traps/HXBlender.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXBloodSwitcher.h"
#include "damage/HXBruise.h"
#include "damage/HXStinkyGasEffect.h"
#include "economy/progression/HXProgressionHooks.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBindToNode.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
const char* kWorkLoop = "shredder_work.wav";
}  // namespace

HXBlender::HXBlender() = default;

// The strong reference from lock ends with this call, so the result owns nothing and is null once
// the doll is gone. Callers check it before use.
NewGrumbo* HXBlender::doll() const { return mainGrumbo_.lock().get(); }

HXBlender::~HXBlender() {
    destroyObjBody();
}

// The points are written at twice their size for scale 1: (-60, 150) becomes (-30, 75) at s = 1
// and stays as written at s = 2. Each path ends on its first point, so that createPair can repeat
// it endlessly without a jump.
std::vector<std::vector<Point>> HXBlender::emitterPaths(float s) {
    const float u = s / 2;
    auto P = [u](float x, float y) { return Point(x * u, y * u); };
    return {
        {P(-60, 150), P(0, 60), P(60, 150), P(0, 240), P(-60, 150)},
        {P(-50, 60), P(60, 60), P(0, 240), P(-50, 60)},
        {P(70, 240), P(-70, 240), P(60, 150), P(70, 240)},
        {P(60, 150), P(-70, 240), P(0, 60), P(60, 150)},
        {P(0, 60), P(0, 240), P(-60, 150), P(0, 60)},
        {P(-50, 60), P(60, 150), P(-60, 150), P(70, 240), P(-50, 60)},
        {P(-50, 60), P(0, 240), P(50, 60), P(-60, 150), P(60, 150), P(-50, 60)},
        {P(-50, 60), P(50, 60), P(70, 240), P(-70, 240), P(-50, 60)},
    };
}

void HXBlender::createActionsArray() { actionsArray_ = emitterPaths(qkContentScaleFactor()); }

// Takes half extents in metres and a centre and angle in the body's own frame. The body must exist
// already, and it owns the fixture returned.
b2Fixture* HXBlender::boxFixture(float hx, float hy, const b2Vec2& centre, float angle) {
    b2PolygonShape box;
    box.SetAsBox(hx, hy, centre, angle);
    box.m_radius = 0.01f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 100;
    fd.friction = 0.2f;
    fd.restitution = 0;
    return objBody_->CreateFixture(&fd);
}

bool HXBlender::initAtPosition(const b2Vec2& position) {
    // Without a physics world nothing is built and the caller gets false.
    if (!init() || !HXWorld) return false;
    startPosition_ = position;
    mainGrumbo_ = NewGrumbo::mainCharacter();
    contactEnable_ = buttonAvaliable_ = true;
    money_ = 1.32f, damage_ = 27, blitzPoints_ = 1.5f, soundTime_ = 0;
    createActionsArray();

    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // This sprite is the one recorded in the body's data. The visible picture and, during a run,
    // the spray nodes are its children, so they move and turn with it.
    etalonSprite_ = QKSprite::spriteWithSpriteFrameName("Warhead.png");
    etalonSprite_->setAnchorPoint(Point(0, 0));
    if (layer) layer->addChildZ(etalonSprite_.get(), kZ);
    addNode(etalonSprite_.get());
    mainSprite_ = QKSprite::spriteWithSpriteFrameName("Blender.png");
    mainSprite_->setAnchorPoint(Point(0.55f, 0.15f));
    etalonSprite_->addChildZ(mainSprite_.get(), 10);
    const float s = qkContentScaleFactor();
    buttonActiveSprite_ = QKSprite::spriteWithSpriteFrameName("BlenderButton.png");
    buttonActiveSprite_->setPosition(Point(74 * s, 30 * s));
    // The lit button starts transparent; a run fades it in and out again.
    buttonActiveSprite_->setOpacity(0);
    mainSprite_->addChild(buttonActiveSprite_.get());

    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = position;
    objBody_ = HXWorld->CreateBody(&bd);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, kKind);
    data->sprite = etalonSprite_.get();
    data->setHandler(this);
    HXSetBodyData(objBody_, data);
    // A base, two slanted walls and a box filling the space between them. By position,
    // rightFixture_ is the wall at negative x and leftFixture_ the one at positive x; their tilts
    // of 0.20944 and -0.174533 radians are 12 and -10 degrees.
    boxFixture(3, 1.5f, b2Vec2(0, 0), 0);
    rightFixture_ = boxFixture(1, 4, b2Vec2(-3.2f, 4.7f), 0.20944f);
    leftFixture_ = boxFixture(0.5f, 5.6f, b2Vec2(2.6f, 4.1f), -0.174533f);
    // This box is not a sensor. The pre-solve handler switches off its contacts with the doll's
    // parts, so that he can be inside it while those contacts still report their beginning.
    insideFixture_ = boxFixture(3, 4.3f, b2Vec2(0, 5.6f), 0);
    objBody_->SetSleepingAllowed(false);

    // The button: an invisible menu item over the blender's foot.
    if (layer) {
        if (auto* existing = dynamic_cast<QKMenu*>(layer->getChildByTag(kButtonTag))) {
            existing->setIsTouchEnabled(true);
            menuButton_ = existing;
        } else {
            // Both sprites are fully transparent, so the rectangle matters for its size alone: a
            // touch area of 2 m by 2 m.
            const Rect r(0, 0, 2 * HXPTMRatio, 2 * HXPTMRatio);
            Ptr<QKSprite> normal = QKSprite::spriteWithTextureRect(mainSprite_->texture(), r);
            Ptr<QKSprite> selected = QKSprite::spriteWithTextureRect(mainSprite_->texture(), r);
            normal->setOpacity(0);
            selected->setOpacity(0);
            Ptr<QKMenuItemSprite> item = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
                normal.get(), selected.get(), this, static_cast<SEL_CallFuncO>(&HXBlender::fire));
            Ptr<QKMenu> menu = QKMenu::menuWithItems({item.get()});
            menu->setPosition(Point(0, 0));
            layer->addChildZTag(menu.get(), kButtonZ, kButtonTag);
            addNode(menu.get());
            menuButton_ = menu;
            menuAdded_ = true;
        }
    }
    setObjectDefinitionName("Blender");

    // The dump holds the blender weakly, so it does not keep it alive, and yields an empty object
    // once it is gone.
    dump_ = StateDumpEntry("traps", "blender", [w = WeakPtr<HXBlender>(this)] {
        nlohmann::json j = nlohmann::json::object();
        Ptr<HXBlender> b = w.lock();
        if (!b) return j;
        j["run"] = b->run();
        j["buttonAvailable"] = b->buttonAvaliable();
        j["working"] = b->blenderIsWorking();
        j["loaded"] = b->grumboIsLoaded();
        j["contactEnable"] = b->contactEnable();
        j["mixingPart"] = b->mixingPart();
        j["mixingSteps"] = b->mixingSteps();
        j["emitters"] = b->emitterCount();
        j["lid"] = b->hasUpperFixture();
        j["dragged"] = b->blenderJoint() != nullptr;
        j["grumboInside"] = b->doesGrumboIsIntoBlender();
        if (b2Body* body = b->objBody()) {
            j["position"] = {body->GetWorldCenter().x, body->GetWorldCenter().y};
            j["angle"] = body->GetAngle();
        }
        if (QKNode* m = b->menuButton()) j["button"] = {m->position().x, m->position().y};
        return j;
    });
    return true;
}

QKNode* HXBlender::menuButton() const { return menuButton_.lock().get(); }

// The order of the tests matters. A loaded run reads "loaded" until avaliableButton clears the
// flag at 7.1 s, then "release" while the doll's contacts are off or one of the two late calls is
// pending. If no new run begins, that lasts until 13 s, 6 s after switchOffButton.
std::string HXBlender::run() const {
    if (blenderIsWorking_) return "loaded";
    if (emptyRun_ && !buttonAvaliable_) return "empty";
    if (!contactEnable_ || isSelectorRun(const_cast<HXBlender*>(this), callfunc_selector(HXBlender::grumboJump)) ||
        isSelectorRun(const_cast<HXBlender*>(this), callfunc_selector(HXBlender::enableBlenderContact)))
        return "release";
    return "idle";
}

// Whether the doll is inside is decided at the moment of the press; update acts on the answer in
// its next call.
void HXBlender::fire(Object*) {
    buttonPressed_ = true;
    grumboIsLoaded_ = doesGrumboIsIntoBlender();
}

// One character part farther than kLoadedRadius from the blender's centre of mass is enough for
// false. With no world, no body or no character parts the answer is true.
bool HXBlender::doesGrumboIsIntoBlender() const {
    if (!HXWorld || !objBody_) return true;
    const b2Vec2 centre = objBody_->GetWorldCenter();
    for (b2Body* b = HXWorld->GetBodyList(); b; b = b->GetNext()) {
        const GameObjectData* d = HXBodyData(b);
        if (d && d->type == kGameObjectDataTypeCharacterPart && (b->GetWorldCenter() - centre).Length() > kLoadedRadius)
            return false;
    }
    return true;
}

void HXBlender::update(float dt) {
    Ptr<HXBlender> keep(this);
    // The timer runs on below zero, and a contact sound needs it there. Setting it to 0.3
    // therefore mutes further hits for about 0.3 s.
    soundTime_ -= dt;
    if (!objBody_) return;
    if (QKNode* button = menuButton()) {
        // The point is fixed in the body's frame, so the button follows the blender when it tips
        // over.
        const b2Vec2 p = objBody_->GetWorldPoint(b2Vec2(0.2f, 0.5f));
        button->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    }
    if (buttonPressed_) {
        // Both starts check buttonAvaliable_, so a press made during a run is used up here without
        // starting another one.
        if (grumboIsLoaded_)
            startWork();
        else
            startEmptyWork();
        buttonPressed_ = false;
    }
    if (grumboIsLoaded_ && blenderIsWorking_ && doll()) {
        // A part that strays beyond kKeepRadius is moved until its centre of mass lies on the
        // blender's. SetTransform places the origin, so the offset between the two is subtracted:
        // with the blender's centre at (10, 5) and a part's centre of mass 0.5 m right of its
        // origin, the origin goes to (9.5, 5). The angle is kept, which keeps that offset valid.
        const b2Vec2 centre = objBody_->GetWorldCenter();
        for (b2Body* part : {doll()->body(), doll()->head(), doll()->leftArm(), doll()->leftLeg(),
                             doll()->rightArm(), doll()->rightLeg()})
            if (part && (part->GetWorldCenter() - centre).Length() > kKeepRadius)
                part->SetTransform(centre - (part->GetWorldCenter() - part->GetPosition()), part->GetAngle());
    }
}

void HXBlender::startWork() {
    if (buttonAvaliable_) switchOnButton();
}

void HXBlender::startEmptyWork() {
    if (buttonAvaliable_) pressEmptyBlender();
}

// Skips missing parts and bodies that are not dynamic. The impulse acts at the centre of mass, so
// it adds no spin, and it wakes the part.
void HXBlender::partImpulse(b2Body* part, const b2Vec2& impulse) const {
    if (part && part->GetType() == b2_dynamicBody) part->ApplyLinearImpulse(impulse, part->GetWorldCenter(), true);
}

void HXBlender::switchOnButton() {
    buttonAvaliable_ = false;
    blenderIsWorking_ = true;
    emptyRun_ = false;
    mixingSteps_ = 0;
    if (doll()) {
        if (HXStinkyGasEffect* gas = doll()->stinkyGasEffect()) gas->resetGasAmount();
        // The parts are about to come loose in a narrow space, so they stop colliding with one
        // another until switchOffButton turns that on again.
        doll()->setCollideSelfParts(false);
        if (HXGrumboFace* face = doll()->face()) face->setMood(1);
    }
    // The joints go before the mixing starts, so that its impulses act on separate parts and not
    // on a linked doll.
    destroyGrumboJoints();
    buttonActiveSprite_->stopAllActions();
    buttonActiveSprite_->runAction(QKFadeTo::actionWithDurationOpacity(0.3f, 255).get());
    // The lid closes the top before the first mixing step can push a part out.
    createUpperFixture();
    playLoopedSound(kWorkLoop);
    // The damping holds the blender back against the shaking and the blows from inside;
    // switchOffButton sets both values to 0.
    objBody_->SetLinearDamping(2);
    objBody_->SetAngularDamping(3);
    mixingPart_ = 1;
    // A step each 0.07 s makes about 100 steps in the 7 s before switchOffButton stops them.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXBlender::startMixingGrumbo), 0.07f);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXBlender::shakeBlender), 0.05f);
    // The order of these two calls matters: switchOffButton removes the sprays and plans the throw
    // only while blenderIsWorking_ is set, and avaliableButton clears it 0.1 s later.
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::switchOffButton), 7.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::avaliableButton), 7.1f);
    createEmmiterArray();
}

void HXBlender::destroyGrumboJoints() {
    if (!doll()) return;
    doll()->destroyGrumboJoints();
    // The pushes are given in the blender's frame, towards its base, and turned by its angle.
    // Upright, the head gets (0, -8000); with the blender turned by 90 degrees it gets (8000, 0).
    const float a = objBody_ ? objBody_->GetAngle() : 0;
    partImpulse(doll()->head(), b2Mul(b2Rot(a), b2Vec2(0, -8000)));
    partImpulse(doll()->leftLeg(), b2Mul(b2Rot(a), b2Vec2(0, -4000)));
    partImpulse(doll()->rightLeg(), b2Mul(b2Rot(a), b2Vec2(0, -4000)));
}

void HXBlender::createEmmiterArray() {
    pairCount_ = 0;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXBlender::createPair), 0.1f);
}

// Each tick adds one node that runs round its path for ever, with a particle system bound to it. A
// leg takes 0.15 s, so the first path with its four legs repeats every 0.6 s. The ticks end when
// the paths run out or kEmitters is reached, whichever comes first.
void HXBlender::createPair(float) {
    if (pairCount_ >= actionsArray_.size()) {
        NSObjectScheduling::unschedule(this, schedule_selector(HXBlender::createPair));
        return;
    }
    const bool last = pairCount_ >= kEmitters - 1;
    const std::vector<Point>& path = actionsArray_[pairCount_];
    Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFile("BlenderSys.plist");
    auto node = make<QKNode>();
    node->setPosition(path.front());
    etalonSprite_->addChild(node.get());
    std::vector<Ptr<QKFiniteTimeAction>> moves;
    // Starts at 1 because the node already stands on point 0.
    for (size_t i = 1; i < path.size(); ++i) moves.push_back(QKMoveTo::actionWithDurationPosition(0.15f, path[i]));
    node->runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(QKSequence::actionsWithArray(moves).get())).get());
    if (system) {
        // The spray is the doll's blood, of the type he bleeds now.
        const HXBloodSwitcher* blood = HXBloodSwitcher::sharedBloodSwitcher();
        system->setStartColor(blood->recolored(system->startColor()));
        system->setEndColor(blood->recolored(system->endColor()));
        system->setAutoRemoveOnFinish(true);
        system->resetSystem();
        bindToNodeRelativePositionUpdateAngle(system.get(), node.get(), Point(0, 0), false);
        arrayOfEmmiters_.push_back(system);
    }
    ++pairCount_;
    if (last) NSObjectScheduling::unschedule(this, schedule_selector(HXBlender::createPair));
}

void HXBlender::removeEmmiterArray() {
    // Back to zero, so the next run begins with the first path again.
    pairCount_ = 0;
    NSObjectScheduling::unschedule(this, schedule_selector(HXBlender::createPair));
    for (const auto& s : arrayOfEmmiters_) {
        // The systems are stopped and not taken away at once: particles already out may finish,
        // and each system then removes itself.
        s->setAutoRemoveOnFinish(true);
        s->stopSystem();
    }
    arrayOfEmmiters_.clear();
    // The children are copied first, because removing one changes the list being walked. The main
    // sprite stays, as it carries the picture and the lit button.
    if (etalonSprite_)
        for (const Ptr<QKNode>& child : std::vector<Ptr<QKNode>>(etalonSprite_->children().begin(), etalonSprite_->children().end()))
            if (child.get() != mainSprite_.get()) child->removeFromParentAndCleanup(true);
}

void HXBlender::startMixingGrumbo(float) {
    if (!doll() || !objBody_) return;
    const float theta = objBody_->GetAngle();
    // k runs from -60 to 59 degrees about the blender's upward axis. With the blender upright and
    // k = 30 the direction is 120 degrees, and d is about (-2000, 3464).
    const int k = static_cast<int>(Random::next32() % 120) - 60;
    const float phi = theta + b2_pi / 2 + k * b2_pi / 180;
    const b2Vec2 d = 4000 * b2Vec2(std::cos(phi), std::sin(phi));
    // Six steps make one round of 0.42 s. In a round each of the six parts is pushed once along d
    // and once against it, the body with ten times the impulse of a limb and the head with six
    // times.
    if (mixingPart_ > 6) mixingPart_ = 1;
    NewGrumbo* g = doll();
    switch (mixingPart_) {
        case 1: partImpulse(g->body(), 10 * d), partImpulse(g->leftLeg(), -d); break;
        case 2: partImpulse(g->head(), 6 * d), partImpulse(g->rightArm(), -d); break;
        case 3: partImpulse(g->leftArm(), d), partImpulse(g->rightLeg(), -d); break;
        case 4: partImpulse(g->leftLeg(), d), partImpulse(g->body(), -10 * d); break;
        case 5: partImpulse(g->rightArm(), d), partImpulse(g->head(), -6 * d); break;
        case 6: partImpulse(g->rightLeg(), d), partImpulse(g->leftArm(), -d); break;
        default: break;
    }
    ++mixingPart_;
    ++mixingSteps_;
    g->applyDamageFromElementCategory(damage_, "");
    const auto& names = HXGrumboPartSymbolicNames();
    // The random part decides only where the money and experience appear; if it is missing they
    // appear at the blender. With damage_ at 27 a step brings 27 x 0.0047 = 0.1269 experience.
    b2Body* part = g->getPartForSymbolicName(names[Random::next32() % names.size()]);
    const b2Vec2 at = part ? part->GetPosition() : objBody_->GetPosition();
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) {
        const float earned = stats->addMoneyWithLevel(money_, definitionGradeLevel());
        stats->addBlitzPoints(blitzPoints_);
        stats->powerUpManager().applyMoneyAtPosition(earned, at);
        stats->powerUpManager().addExperienceAtPosition(damage_ * 0.0047f, at);
        stats->missionsManager().postMessageWithInfo("Grumbo_In_Blender", nullptr);
    }
}

void HXBlender::shakeBlender(float) {
    if (!objBody_) return;
    // k lies between 20 and 49, so the weakest shake is (40000, 12000). The direction flips at
    // each call, which makes the blender rattle to and fro, and the fresh strength keeps the
    // pushes uneven.
    const float k = static_cast<float>(Random::next32() % 30 + 20);
    const b2Vec2 impulse = shakeDirection_ ? b2Vec2(2000 * k, 600 * k) : b2Vec2(-2000 * k, -600 * k);
    shakeDirection_ = !shakeDirection_;
    objBody_->ApplyLinearImpulse(impulse, objBody_->GetWorldCenter(), true);
}

void HXBlender::switchOffButton() {
    stopSelector(this, callfunc_selector(HXBlender::switchOffButton));
    NSObjectScheduling::unschedule(this, schedule_selector(HXBlender::startMixingGrumbo));
    // Counted from here, the lid goes at 0.1 s, before the throw at 0.15 s that would otherwise
    // drive the doll into it. From 1 s to 6 s he passes through the blender, so that he can be
    // rejoined at 4.5 s and jump clear without catching on a wall.
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::destroyUpperFixture), 0.1f);
    if (blenderIsWorking_) {
        removeEmmiterArray();
        runSelectorAfterDelay(this, callfunc_selector(HXBlender::finishEffect), 0.15f);
    }
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::grumboJump), 4.5f);
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::disableBlenderContact), 1.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::enableBlenderContact), 6.0f);
    if (doll()) {
        doll()->setCollideSelfParts(true);
        if (HXGrumboFace* face = doll()->face()) face->setMood(2);
    }
    if (objBody_) {
        objBody_->SetLinearDamping(0);
        objBody_->SetAngularDamping(0);
    }
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
        stats->missionsManager().postMessageWithInfo("Blender_Kill", nullptr);
}

// Both kinds of run end here, a loaded one after 7.1 s and an empty one after 2.1 s. The shaking
// and the looped sound therefore last until this call and not just until switchOffButton.
void HXBlender::avaliableButton() {
    stopSelector(this, callfunc_selector(HXBlender::avaliableButton));
    NSObjectScheduling::unschedule(this, schedule_selector(HXBlender::shakeBlender));
    buttonActiveSprite_->runAction(QKFadeTo::actionWithDurationOpacity(0.3f, 0).get());
    blenderIsWorking_ = false;
    if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("toast_ready.wav");
    stopLoopedSound(kWorkLoop);
    buttonAvaliable_ = true;
    emptyRun_ = false;
}

void HXBlender::finishEffect() {
    if (!objBody_ || !doll()) return;
    const float psi = objBody_->GetAngle() + b2_pi / 2;
    const b2Vec2 e(std::cos(psi), std::sin(psi));
    const float x = objBody_->GetPosition().x;
    // The sideways push leads towards the middle of the world. An upright blender left of it gives
    // the doll's body (3000, 20000); one exactly in the middle throws him straight up.
    const float c = x > HXWorldCenter.x ? -3000.0f : (x < HXWorldCenter.x ? 3000.0f : 0.0f);
    partImpulse(doll()->body(), 20000 * e + b2Vec2(c, 0));
    partImpulse(doll()->head(), 9000 * e);
    for (b2Body* limb : {doll()->leftArm(), doll()->leftLeg(), doll()->rightArm(), doll()->rightLeg()})
        partImpulse(limb, 2000 * e);
}

void HXBlender::grumboJump() {
    if (doll()) {
        // The doll is put together before he jumps; the jump follows 0.1 s later.
        doll()->initGrumboJoints();
        doll()->wakeUp();
    }
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::jump), 0.1f);
}

void HXBlender::jump() {
    if (!doll() || !objBody_ || !doll()->body()) return;
    // The jump leads away from the blender: when it stands at or to the right of the doll he gets
    // -3, otherwise 3.
    const bool right = objBody_->GetPosition().x >= doll()->body()->GetPosition().x;
    auto action = make<HXGrumboActionJump>();
    if (HXGrumboActionManager* m = doll()->actionManager())
        if (action->initWithGrumboAndDirection(doll(), right ? -3.0f : 3.0f, 3)) m->replaceCurrentAction(action.get());
}

void HXBlender::createUpperFixture() {
    // The check keeps the blender to one lid, whose pointer would otherwise be overwritten and
    // could no longer be destroyed.
    if (!upperFixture_ && objBody_) upperFixture_ = boxFixture(3, 1, b2Vec2(0, 9.4f), 0);
}

void HXBlender::destroyUpperFixture() {
    if (upperFixture_ && objBody_) objBody_->DestroyFixture(upperFixture_);
    // Cleared so that the next loaded run can make a new lid.
    upperFixture_ = nullptr;
}

void HXBlender::enableBlenderContact() { contactEnable_ = true; }
void HXBlender::disableBlenderContact() { contactEnable_ = false; }

// An empty run has no lid, mixing or spray. The button lights up for 0.5 s and fades for 0.5 s,
// the sound plays after that second, and the shaking goes on until 2.1 s.
void HXBlender::pressEmptyBlender() {
    buttonActiveSprite_->stopAllActions();
    buttonAvaliable_ = false;
    emptyRun_ = true;
    buttonActiveSprite_->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.5f, 255).get(),
                                                        QKFadeTo::actionWithDurationOpacity(0.5f, 0).get(),
                                                        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXBlender::playEmptySound)).get()})
                                       .get());
    playLoopedSound(kWorkLoop);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXBlender::shakeBlender), 0.05f);
    runSelectorAfterDelay(this, callfunc_selector(HXBlender::avaliableButton), 2.1f);
}

void HXBlender::playEmptySound() {
    if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("TargetPi.wav");
}

void HXBlender::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold*) {
    const GameObjectData* a = HXBodyData(contact->GetFixtureA()->GetBody());
    const GameObjectData* b = HXBodyData(contact->GetFixtureB()->GetBody());
    if (!a || !b) return;
    const bool pair = (a->type == kGameObjectDataTypeCharacterPart && b->kind == kKind) ||
                      (b->type == kGameObjectDataTypeCharacterPart && a->kind == kKind);
    if (!pair) return;
    // Box2D enables a contact again at each step, so this has to be repeated for as long as the
    // parts touch. The filling box never holds the doll; the base, walls and lid let him through
    // only while contactEnable_ is false.
    if (contact->GetFixtureA() == insideFixture_ || contact->GetFixtureB() == insideFixture_ || !contactEnable_)
        contact->SetEnabled(false);
}

void HXBlender::handleBeginContact(b2Contact* contact) {
    b2Body* bodyA = contact->GetFixtureA()->GetBody();
    b2Body* bodyB = contact->GetFixtureB()->GetBody();
    GameObjectData* a = HXBodyData(bodyA);
    GameObjectData* b = HXBodyData(bodyB);
    if (!a || !b) return;
    b2Body* other = nullptr;
    GameObjectData* hit = nullptr;
    // The blender may be either side of the contact, so this finds out which one it is and keeps
    // the other as the thing hit.
    if (a->kind == kKind && a->type == kGameObjectDataTypeObject) other = bodyB, hit = b;
    else if (b->kind == kKind && b->type == kGameObjectDataTypeObject) other = bodyA, hit = a;
    if (!other || !objBody_) return;
    const float speed = objBody_->GetLinearVelocity().Length();
    if (hit->type == kGameObjectDataTypeCharacterPart) {
        // At rest a hit needs speed and an expired timer, and costs the doll 1 damage and a
        // bruise. During a run each new contact with a part leaves a wound, without regard to
        // speed or timer.
        if (!blenderIsWorking_) {
            if (soundTime_ < 0 && speed > kHitSpeed) {
                soundTime_ = 0.3f;
                if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("shredder_hit.wav");
                if (doll()) {
                    doll()->applyDamageFromElementCategory(1.0f, "Objects");
                    HXBruise::placeSpotOnGrumboPartGrumboDamage(hit, doll(), 60);
                }
            }
        } else if (doll()) {
            HXBruise::placeWoundOnGrumboPartGrumboDamageDestroyable(hit, doll(), 30, false);
        }
    } else if (hit->type == kGameObjectDataTypeGround) {
        // The ground shares the timer with hits on the doll, so a sound from one also mutes the
        // other for 0.3 s.
        if (speed > kHitSpeed && soundTime_ < 0 && !blenderIsWorking_) {
            if (HXAudioPlayer::sharedPlayer()) HXAudioPlayer::sharedPlayer()->playSingleSound("shredder_drop.wav");
            soundTime_ = 0.3f;
        }
    }
}

void HXBlender::objectWillRemoveFromCache() {
    // Cancelling calls and removing nodes may drop references to the blender; this one holds it
    // until the method ends.
    Ptr<HXBlender> keep(this);
    removeEmmiterArray();
    NSObjectScheduling::unscheduleAllSelectors(this);
    // These delayed calls would otherwise run on a blender already taken out of play. The inner
    // loop repeats because the same selector may be pending more than once, for instance after two
    // runs close together.
    for (auto sel : {callfunc_selector(HXBlender::switchOffButton), callfunc_selector(HXBlender::avaliableButton),
                     callfunc_selector(HXBlender::finishEffect), callfunc_selector(HXBlender::grumboJump),
                     callfunc_selector(HXBlender::jump), callfunc_selector(HXBlender::destroyUpperFixture),
                     callfunc_selector(HXBlender::enableBlenderContact), callfunc_selector(HXBlender::disableBlenderContact)})
        while (isSelectorRun(this, sel)) stopSelector(this, sel);
    // Also stops the empty run's sequence, whose last action would call playEmptySound.
    if (buttonActiveSprite_) buttonActiveSprite_->stopAllActions();
    blenderIsWorking_ = false;
    emptyRun_ = false;
    // The pending call that would have turned contacts on again has just been cancelled, so the
    // flag is set here.
    contactEnable_ = true;
    if (doll()) {
        doll()->setCollideSelfParts(true);
        if (HXGrumboFace* face = doll()->face()) face->setMood(2);
        // The doll is never left in pieces by a run cut short.
        if (doll()->isGrumboHasDisassembledParts()) doll()->initGrumboJoints();
    }
    stopLoopedSound(kWorkLoop);
    if (blenderJoint_ && HXWorld && objBody_) {
        HXWorld->DestroyJoint(blenderJoint_);
    }
    // Cleared so that the joint is not destroyed a second time.
    blenderJoint_ = nullptr;
}
