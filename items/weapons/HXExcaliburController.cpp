/*
 * Runs the scene as a chain started by one tap: touchesBegin() leads to createExcalibur(), at once
 * or after a jump, and that schedules createSword(). The controller holds stone and sword weakly
 * and links them, the sword reporting to the stone and the stone to the controller. The tap makes
 * the character untakeable; the sword's own initialisation gives him back, so each path that ends
 * before a sword exists has to do it instead.
 */
#include "items/weapons/HXExcaliburController.h"

#include <cmath>

#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionSleep.h"
#include "character/NewGrumbo.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "items/weapons/HXExcalibur.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXExcaliburController, HXObjectCreateController);

namespace {
// One slot for the controller constructed last; the state dump reads it through current().
HXExcaliburController*& currentExcaliburController() {
    static HXExcaliburController* c = nullptr;
    return c;
}
}  // namespace

HXExcaliburController* HXExcaliburController::current() { return currentExcaliburController(); }

HXExcaliburController::HXExcaliburController() {
    currentExcaliburController() = this;
    // A function-local static, so the section is added once however many controllers are built.
    // The callback captures nothing and looks up the current controller and sword at each dump, so
    // it holds no pointer that could go stale.
    static const bool dump = [] {
        StateDump::addSection("sword", [] {
            nlohmann::json j;
            HXExcaliburController* c = HXExcaliburController::current();
            j["controller"] = c != nullptr;
            if (c) j["phase"] = c->phase();
            if (HXExcalibur* s = HXExcalibur::liveSword()) {
                j["inStone"] = s->isSwordInStone();
                j["resting"] = s->isResting();
                j["pulled"] = s->pulledHeight();
                j["taken"] = s->isObjectTaken();
                j["flare"] = s->flareSprite() != nullptr;
                if (b2Body* b = s->objBody()) {
                    j["position"] = nlohmann::json::array({b->GetPosition().x, b->GetPosition().y});
                    const b2Vec2 handle = b->GetWorldPoint(s->touchAnchor());
                    j["handle"] = nlohmann::json::array({handle.x, handle.y});
                    j["dynamic"] = b->GetType() == b2_dynamicBody;
                }
            }
            return j;
        });
        return true;
    }();
    (void)dump;
}

HXExcaliburController::~HXExcaliburController() {
    // A newer controller may have taken the slot before this one is destroyed; its entry must not
    // be wiped.
    if (currentExcaliburController() == this) currentExcaliburController() = nullptr;
}

bool HXExcaliburController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    isFirstTap_ = true;
    stoneInfo_ = dict ? dict->stringValueForKeyDefaultValue("StoneInfo", "") : "";
    if (stoneInfo_.empty()) QKLog("HXExcaliburController: no \"StoneInfo\"; the sword has no stone to rest in");
    return true;
}

std::string HXExcaliburController::phase() const {
    if (isFirstTap_) return "waiting";
    // The sword is asked before the stone, because both are alive while the sword falls and rests,
    // and the stone's answer would hide those phases.
    if (Ptr<HXExcalibur> sword = excalibur_.lock()) {
        if (!sword->isSwordInStone()) return "free";
        return sword->isResting() ? "inStone" : "swordFalling";
    }
    if (stone_.lock()) return "stoneFalling";
    return "jumping";
}

void HXExcaliburController::touchesBegin(const QKTouchSet& touches) {
    if (!isFirstTap_ || touches.empty()) return;
    // Cleared before anything else, so further taps during the jump or the falls cannot start a
    // second chain.
    isFirstTap_ = false;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    b2Body* trunk = g ? g->body() : nullptr;
    if (g) {
        if (HXGrumboActionManager* actions = g->actionManager(); actions && actions->isCurrentAction<HXGrumboActionSleep>())
            actions->stopCurrentAction();
        g->setIsTakeable(false);
        // Ends a drag already in progress; the flag above is changed separately from the touches
        // the character holds.
        g->resetGrumboTouches();
    }
    // Without a trunk there is nobody to move. With the middle at x = 10, a trunk at 14.5 is clear
    // and the stone is made now, while one at 13 has to jump first.
    if (!trunk || std::fabs(trunk->GetPosition().x - HXWorldCenter.x) > kClearance) {
        createExcalibur();
        return;
    }
    // Directs the jump away from the middle on the side where he already stands; exactly in the
    // middle counts as left.
    const float side = trunk->GetPosition().x > HXWorldCenter.x ? 5.0f : -5.0f;
    auto jump = make<HXGrumboActionJumpToSide>();
    if (g->actionManager() && jump->initWithGrumboAndDirection(g, side, 2.5f)) g->actionManager()->replaceCurrentAction(jump.get());
    // Scheduled whether or not the jump could be started, so the stone comes in either case.
    runSelectorAfterDelay(this, callfunc_selector(HXExcaliburController::createExcalibur), kDelay);
}

void HXExcaliburController::createExcalibur() {
    Ptr<HXGameObject> made =
        HXObjectFactory::sharedFactory()->createNewObjectInPosition(stoneInfo_, b2Vec2(HXWorldCenter.x, kStoneHeight));
    auto* stone = dynamic_cast<HXExcaliburStone*>(made.get());
    if (!stone) {
        // Without a stone the sword would hang in the air: nothing falls, the tap is spent.
        QKLog("HXExcaliburController: the stone \"%s\" could not be made; no sword", stoneInfo_.c_str());
        // The factory may have built an object of another class from this definition; it is asked
        // to remove itself rather than be left on the stage.
        if (made) made->postSuicideNotification();
        if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->setIsTakeable(true);
        return;
    }
    stone_ = stone;
    stone->setDelegate(this);
    // The stone's drop takes 0.2 seconds, so with a delay of one second it is at rest before the
    // sword is made.
    runSelectorAfterDelay(this, callfunc_selector(HXExcaliburController::createSword), kDelay);
}

void HXExcaliburController::createSword() {
    Ptr<HXGameObject> made = createObjectAtPos(b2Vec2(HXWorldCenter.x, kSwordHeight));
    auto* sword = dynamic_cast<HXExcalibur*>(made.get());
    if (!sword) {
        QKLog("HXExcaliburController: the sword could not be made");
        // Normally the sword's initialisation makes the character takeable again; with no sword it
        // has to happen here.
        if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->setIsTakeable(true);
        return;
    }
    excalibur_ = sword;
    // If the stone has died during the delay this passes null, and the sword will come free with
    // nobody to tell.
    sword->setDelegate(stone_.lock().get());
}

// Called by the stone as it starts to break. Only the weak pointer is dropped; the stone finishes
// its animation and removes itself.
void HXExcaliburController::removeExcaliburStone() { stone_ = nullptr; }

// Loops because the same call may be queued more than once; it goes on until none with that tag is
// left.
void HXExcaliburController::cancelPendingCalls() {
    for (auto call : {callfunc_selector(HXExcaliburController::createExcalibur), callfunc_selector(HXExcaliburController::createSword)})
        while (isSelectorRunTag(this, qkSelectorTag(call))) stopSelectorTag(this, qkSelectorTag(call));
}

void HXExcaliburController::letStoneGo() {
    if (Ptr<HXExcaliburStone> stone = stone_.lock()) stone->objectWillRemoveFromCache();
    stone_ = nullptr;
}

// Pending calls have to be cancelled, or a stone or sword from the round before would fall into
// the new one while isFirstTap_ already allows another tap.
void HXExcaliburController::gameWillResetObjects() {
    isFirstTap_ = true;
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->setIsTakeable(true);
    cancelPendingCalls();
    letStoneGo();
    excalibur_ = nullptr;
}

// Removal can come between the tap and the sword, when the character is still untakeable and calls
// are pending on this object. Both are settled before the base class takes over.
void HXExcaliburController::removeRequested() {
    cancelPendingCalls();
    letStoneGo();
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) g->setIsTakeable(true);
    HXObjectCreateController::removeRequested();
}
