/*
 * Plays a scene in which a grave appears in a flash, is struck by lightning, breaks open, lets its
 * doll animation run and vanishes in a second flash. Each stage schedules the next with a delayed
 * selector, and step_ records the stage reached. The animation reports its end through
 * animationDidFinish, which leads to removal. Removal may come at any stage, so disappear cancels
 * what is still scheduled and going_ keeps it from running twice. The suicide notification is
 * posted last, when the flash is under way and the bolts are gone.
 */
#include "packs/halloween/HXGrave.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "items/framework/HXFlareEffect.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXGrave, HXBreakUpObject);

namespace {
// Points at the grave constructed last, without owning it, or is null when there is none.
HXGrave*& currentGrave() {
    static HXGrave* g = nullptr;
    return g;
}

void playThunder() {
    // The two low random bits give 0 to 3, so one of thunder_1.wav to thunder_4.wav is played.
    HXAudioPlayer::sharedPlayer()->playSingleSound("thunder_" + std::to_string((Random::next32() & 3) + 1) + ".wav");
}
}  // namespace

HXGrave* HXGrave::liveGrave() { return currentGrave(); }

HXGrave::HXGrave() {
    // The static initialiser runs once per process, so many graves still add a single dump
    // section. Its lambda captures no grave and looks up the current one at each dump, which makes
    // it null between graves.
    static const bool dump = [] {
        StateDump::addSection("grave", [] {
            const HXGrave* g = currentGrave();
            if (!g) return nlohmann::json(nullptr);
            nlohmann::json e;
            e["step"] = g->step();
            const HXGrumboGraveAnimation* a = g->grumboAnimation();
            e["clip"] = a && a->clipped();
            e["returned"] = a && a->isFinished();
            if (a) e["earthLine"] = {a->earthLine().x / HXPTMRatio, a->earthLine().y / HXPTMRatio};
            nlohmann::json fakes = nlohmann::json::array();
            if (a)
                for (const HXNodeDrawer* d : {a->leftArmFake(), a->rightArmFake(), a->headFake()})
                    if (d && d->parent() && d->visible())
                        fakes.push_back({d->position().x / HXPTMRatio, d->position().y / HXPTMRatio});
            e["drawings"] = fakes;
            e["sprays"] = a ? a->sprays() : 0u;
            e["bolts"] = g->bolts();
            e["boltsShown"] = g->lightnings().size();
            e["piecesThrown"] = g->piecesThrown();
            e["graveShown"] = g->sprite() && g->sprite()->visible();
            e["heapZ"] = g->heap() ? g->heap()->zOrder() : 0;
            e["holeScale"] = g->hole() ? g->hole()->scale() : 0.0f;
            return e;
        });
        return true;
    }();
    (void)dump;
    currentGrave() = this;
}

HXGrave::~HXGrave() {
    // A newer grave may already have taken the place; it must not be cleared by the older one's
    // destructor.
    if (currentGrave() == this) currentGrave() = nullptr;
    lightnings_.clear();
    // The animation may outlive the grave if something else holds it, and must then not call back
    // into a destroyed object.
    if (grumboAnimation_) grumboAnimation_->setDelegate(nullptr);
}

// The position passed in serves the base class only: the grave is then set at the world's centre
// line and kGraveY. The doll is first cleared of particles and damage.
bool HXGrave::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXBreakUpObject::initWithDictionaryPosition(dict, position)) return false;
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g) {
        g->cleanGrumboFromParticlesAnimated(false);
        if (HXGrumboDamageHandler* d = g->grumboDamageHandler()) d->removeAllGrumboDamages();
    }
    const b2Vec2 at(HXWorldCenter.x, kGraveY);
    if (objBody_) {
        // A kinematic body is not moved by gravity or collisions, so the grave stays where it is
        // placed.
        objBody_->SetType(b2_kinematicBody);
        objBody_->SetTransform(at, objBody_->GetAngle());
    }
    if (sprite_) {
        sprite_->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        // The grave's sheet stands behind the doll and the drawings climbing out of the earth.
        if (QKNode* sheet = sprite_->parent(); sheet && sheet->parent() && sheet->parent() == HXGameLayer::sharedLayer())
            sheet->parent()->reorderChildZ(sheet, kTombstoneZ);
    }
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    // The earth line lies kEarthDrop below the grave's position. The heap and the doll's animation
    // share this point, so they must be moved together.
    const Point earth(HXWorldCenter.x * HXPTMRatio, (kGraveY - kEarthDrop) * HXPTMRatio);
    graveSprite_ = QKSprite::spriteWithSpriteFrameName(kDirtFrame);
    if (graveSprite_) {
        graveSprite_->setPosition(earth);
        // The heap's picture is pinned 65 per cent of the way up, so most of it hangs below the
        // earth line.
        graveSprite_->setAnchorPoint(Point(0.5f, 0.65f));
        if (layer) layer->addChildZ(graveSprite_.get(), kGraveZ);
        addNode(graveSprite_.get());
    } else {
        qkLogMissingResource(kDirtFrame);
    }
    hole_ = QKSprite::spriteWithSpriteFrameName(kHoleFrame);
    if (hole_ && sprite_) {
        const Size cs = sprite_->contentSize();
        // The hole is a child of the gravestone, so its place is in that sprite's own coordinates:
        // anchor times content size is the point the sprite is positioned by. A 200 x 300 picture
        // anchored at its middle gives (100, 150), less the drop.
        hole_->setPosition(Point(sprite_->anchorPoint().x * cs.width, sprite_->anchorPoint().y * cs.height - kHoleDrop * HXPTMRatio));
        // Stays invisible at scale 0 until showHole grows it.
        hole_->setScale(0);
        sprite_->addChildZ(hole_.get(), -1);
    } else if (!hole_) {
        qkLogMissingResource(kHoleFrame);
    }
    grumboAnimation_ = make<HXGrumboGraveAnimation>();
    grumboAnimation_->initWithGravePositionGraveZOrder(earth, kGraveZ);
    grumboAnimation_->setDelegate(this);
    // Must come before appear: if no flare can be shown, appear makes the grave visible at once,
    // and hiding it afterwards would undo that.
    hideGrave();
    appear();
    return true;
}

// If the flare cannot be performed the callback is run directly, so the grave still appears or
// disappears; the thunder sounds either way.
void HXGrave::showFlareWithCallback(const std::function<void()>& call) {
    if (!HXFlareEffect::performWithCallback(QKCallBlock::actionWithBlock(call).get())) call();
    playThunder();
}

// Starts the clock of the scene: lightning at 1.5 s, pieces at 1.7 s, bolts removed at 2 s and the
// doll's animation at 2.5 s.
void HXGrave::appear() {
    WeakPtr<HXGrave> self(this);
    showFlareWithCallback([self] {
        if (HXGrave* g = self.get()) g->showGrave();
    });
    if (grumboAnimation_) grumboAnimation_->hideGrumbo();
    runSelectorAfterDelay(this, callfunc_selector(HXGrave::showLightning), 1.5f);
    runSelectorAfterDelay(this, callfunc_selector(HXGrave::appearFinished), 2.0f);
}

void HXGrave::showGrave() {
    // A late callback of the first flare must not bring back a grave that is already going.
    if (going_) return;
    if (sprite_) sprite_->setVisible(true);
    if (graveSprite_) graveSprite_->setVisible(true);
}

void HXGrave::hideGrave() {
    if (sprite_) sprite_->setVisible(false);
    if (graveSprite_) graveSprite_->setVisible(false);
}

void HXGrave::showHole() {
    step_ = 3;
    if (hole_) hole_->runAction(QKScaleTo::actionWithDurationScale(0.1f, 1).get());
}

// The bolt starts 1 m above the world, up to 10 m to either side of the centre, and strikes the
// centre line at a height of 13.3 m. The pieces fly 0.2 s later.
void HXGrave::showLightning() {
    step_ = 1;
    HXAudioPlayer::sharedPlayer()->playSingleSound("thunder_tomb.wav");
    const b2Vec2 from(HXWorldCenter.x + (20 * Random::unit() - 10), HXWorldSize.y + 1);
    Ptr<HXLightning> bolt = HXLightning::lightningFromPointToPointConfig(from, b2Vec2(HXWorldCenter.x, 13.3f), LightningConfig{1.5f, 2, 0, 0.1f});
    if (bolt) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(bolt.get(), kLightningZ);
        lightnings_.push_back(bolt);
        // Counts the bolts made and is not lowered when stopLightning removes them.
        ++bolts_;
    }
    runSelectorAfterDelay(this, callfunc_selector(HXGrave::throwPieces), 0.2f);
}

// Harmless to call again: the list is empty after the first time.
void HXGrave::stopLightning() {
    for (auto& bolt : lightnings_) bolt->removeFromParentWithCleanup();
    lightnings_.clear();
}

// Breaks off every part at once and adds a burst of stones, which removes itself when finished.
// The burst is placed before it is restarted so that it starts from the grave.
void HXGrave::throwPieces() {
    step_ = 2;
    for (unsigned i = 0; i < partsCount(); ++i) {
        breakPart(i);
        ++piecesThrown_;
    }
    if (Ptr<QKParticleSystem> stones = HXParticleSystemsCache::systemWithFileZOrder(kStonesFile, kGraveZ)) {
        stones->setPosition(Point((HXWorldCenter.x + 0.43f) * HXPTMRatio, (kGraveY + 3.3f) * HXPTMRatio));
        stones->setAutoRemoveOnFinish(true);
        stones->resetSystem();
    }
}

void HXGrave::appearFinished() {
    stopLightning();
    runSelectorAfterDelay(this, callfunc_selector(HXGrave::startAnimation), 0.5f);
}

void HXGrave::startAnimation() {
    if (grumboAnimation_) grumboAnimation_->start();
}

// The heap goes behind after 0.5 s, and 2 s after the end the grave asks for its own removal.
void HXGrave::animationDidFinish() {
    step_ = 4;
    runSelectorAfterDelay(this, callfunc_selector(HXGrave::reorderHeapBehind), 0.5f);
    runSelectorAfterDelay(this, callfunc_selector(HXGrave::suicide), 2.0f);
}

void HXGrave::reorderHeapBehind() {
    // The heap may already have been taken off its parent when the delay runs out.
    if (graveSprite_ && graveSprite_->parent()) graveSprite_->parent()->reorderChildZ(graveSprite_.get(), kHeapBehindZ);
}

// Leaves through the shared registry instead of calling disappear itself, so it takes the same way
// out as other removals.
void HXGrave::suicide() {
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->removeObjectAnimated(this, false);
}

void HXGrave::objectWillRemoveFromCache() { disappear(); }

// Works from any stage, even before the lightning. The pending stages are cancelled so that none
// of them plays on a grave that is leaving.
void HXGrave::disappear() {
    if (going_) return;
    // Set before the flare starts, because its callback may run at once and showGrave checks this
    // flag.
    going_ = true;
    step_ = 5;
    stopSelector(this, callfunc_selector(HXGrave::reorderHeapBehind));
    if (grumboAnimation_) grumboAnimation_->stop();
    WeakPtr<HXGrave> self(this);
    showFlareWithCallback([self] {
        if (HXGrave* g = self.get()) g->hideGrave();
    });
    stopSelector(this, callfunc_selector(HXGrave::startAnimation));
    stopSelector(this, callfunc_selector(HXGrave::showLightning));
    stopSelector(this, callfunc_selector(HXGrave::appearFinished));
    stopSelector(this, callfunc_selector(HXGrave::throwPieces));
    // The end is put off by 0.1 s, which keeps the notification out of the removal call itself.
    runSelectorAfterDelay(this, callfunc_selector(HXGrave::disappearFinished), 0.1f);
}

void HXGrave::disappearFinished() {
    // A grave removed between the strike and appearFinished still has its bolt on the layer, as
    // that stage was cancelled.
    stopLightning();
    // Comes last, because a listener may drop its reference to the grave in response.
    postSuicideNotification();
}
