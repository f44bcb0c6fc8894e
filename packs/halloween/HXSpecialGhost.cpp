/*
 * Carries the ghost from birth to removal in three phases. Init takes the base's set-up, drops its
 * joint and ties the body to the doll's trunk by a spring; update then measures the gap each
 * frame; settling does the damage and destroys the body, after which the object lives on without
 * one while delayed selectors run the ending. Both endings lead to deleteLastGhost, which posts
 * the removal notice. The grey splash is a child of the game layer, so the ghost has to take it
 * off itself, in the destructor too.
 */
#include "packs/halloween/HXSpecialGhost.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionManager.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSpecialGhost, HXGameObject);

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265f;
void kick(b2Body* body, float dv) {
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ApplyLinearImpulse(b2Vec2(0, dv * body->GetMass()), body->GetWorldCenter(), true);
}
Ptr<QKCallBlock> removeAction(QKNode* node) {
    Ptr<QKNode> held(node);
    return QKCallBlock::actionWithBlock([held] { held->removeFromParentWithCleanup(); });
}
Point inPoints(b2Vec2 v) { return Point(v.x * HXPTMRatio, v.y * HXPTMRatio); }
}  // namespace

HXSpecialGhost::~HXSpecialGhost() { deleteBinder(); }

bool HXSpecialGhost::initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position,
                                                        Object* userData) {
    if (!HXGhost::initWithDictionaryPositionUserData(dict, position, userData)) return false;
    destroyGhostJoint();
    for (auto& p : parts_)
        if (p) p->setOpacity(255);
    for (auto& node : tails())
        if (auto* tail = dynamic_cast<HXItemTail*>(node.get())) {
            tail->setMinTailSpeed(25);
            tail->setStartAlpha(1.0f);
            tail->setTailFadeFactor(0.93f);
        }
    stopSelector(this, &HXGhost::fadeOutGhost);
    stopSelector(this, &HXGhost::fadeInGhost);
    // Init clears the mark, so setLastGhost has to be called after init and before the ghost
    // settles, when addSpritesAndAnimate reads it.
    lastGhost_ = false;
    ghostSettledIntoGrumbo_ = false;
    if (sprite_) sprite_->setScale(0.85f + 0.15f * (2 * Random::unit() - 1));
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (objBody_) {
        objBody_->SetType(b2_dynamicBody);
        if (g && g->body()) {
            b2DistanceJointDef jd;
            // Initialize sets the length and both limits to the present distance, so the zeros
            // must follow it. With minLength left alone the joint would hold the ghost at its
            // starting distance; maxLength stays as set, which keeps it from straying further out
            // than it began.
            jd.Initialize(g->body(), objBody_, g->body()->GetWorldCenter(), objBody_->GetWorldCenter());
            jd.length = 0;
            jd.minLength = 0;
            jd.collideConnected = false;
            b2SetFrequencyAndDampingRatio(jd, 30.0f, 0.0f);
            HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
            jointM_ = static_cast<b2DistanceJoint*>(world ? world->createJoint(jd) : HXWorld->CreateJoint(&jd));
        } else {
            QKLogLine("HXSpecialGhost: no doll to possess");
        }
        objBody_->ApplyLinearImpulse(b2Vec2(0, -200.0f * objBody_->GetMass()), objBody_->GetWorldCenter(), true);
        objBody_->SetAwake(true);
    }
    return true;
}

void HXSpecialGhost::update(float dt) {
    // Settling or the base's update may lead to the ghost being let go; this reference keeps it
    // alive to the end of the call.
    Ptr<HXSpecialGhost> keep(this);
    // HXSimpleObject is named directly, which passes over whatever HXGhost itself would do in a
    // frame.
    HXSimpleObject::update(dt);
    moveTime_ += dt;
    if (ghostSettledIntoGrumbo_ || !objBody_) return;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g || !g->body()) return;
    // The flash takes its place from objBody_, so it comes before settleIntoGrumbo, which destroys
    // that body. At 1.9 m from the trunk the ghost settles, at exactly 2.0 it does not yet.
    if ((g->body()->GetPosition() - objBody_->GetPosition()).Length() < kSettleDistance) {
        makeSplashAtPosition(objBody_->GetPosition());
        settleIntoGrumbo();
    }
}

void HXSpecialGhost::destroyJointM() {
    if (jointM_) destroyJoint(jointM_);
    jointM_ = nullptr;
}

// Order matters here. The joint goes first, because Box2D frees a body's joints with the body and
// jointM_ would be left dangling; the sideways speed is read while the body still exists; the body
// goes after both. The flag set near the end stops update from measuring the distance again.
void HXSpecialGhost::settleIntoGrumbo() {
    if (ghostSettledIntoGrumbo_) return;
    destroyJointM();
    for (auto& node : tails())
        if (node) node->setVisible(false);
    settleSound_ = "ghost_scream" + std::to_string(Random::range(1, 6)) + ".wav";
    HXAudioPlayer::sharedPlayer()->playSingleSound(settleSound_);
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    const float vx = objBody_ ? objBody_->GetLinearVelocity().x : 0;
    if (g) g->applyDamageFromElementCategory(kDamage, "");
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->addMoneyWithLevel(kMoney, gradeLevel());
    addSpritesAndAnimate();
    if (g && g->actionManager()) {
        auto jump = make<HXGrumboActionJump>();
        // A tenth of the ghost's sideways speed goes into the jump, so 30 m/s gives 3; without a
        // ghost body it is 0.
        if (jump->initWithGrumboAndDirection(g, 0.1f * vx, 2.0f)) g->actionManager()->replaceCurrentAction(jump.get());
    }
    if (g) kick(g->head(), 200);
    if (objBody_) {
        // The tails let go of the body before it is destroyed, so that they do not follow freed
        // memory.
        for (auto& node : tails())
            if (auto* tail = dynamic_cast<HXItemTail*>(node.get())) tail->forgetBody();
        destroyBody(objBody_);
        objBody_ = nullptr;
    }
    if (sprite_) sprite_->setVisible(false);
    ghostSettledIntoGrumbo_ = true;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(kSoulCounter);
}

void HXSpecialGhost::addSpritesAndAnimate() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    static const char* const kParts[] = {"GrumboBody", "GrumboHead", "GrumboLArm", "GrumboRArm", "GrumboLLeg", "GrumboRLeg"};
    if (g && ghost()) {
        for (const char* name : kParts) {
            const Dictionary* entry = ghost()->dictionaryForKey(name);
            QKSprite* part = g->getSpriteForPartName(name);
            if (!entry || !part) continue;
            const bool head = std::string(name) == "GrumboHead";
            std::string mainFrame;
            if (const Array* list = entry->arrayForKey("main")) {
                if (list->count()) mainFrame = list->at(static_cast<size_t>(Random::range(0, static_cast<int>(list->count()) - 1))).asString();
            } else {
                mainFrame = entry->stringValueForKeyDefaultValue("main", "");
            }
            const bool rotated = entry->boolValueForKeyDefaultValue("rotated", false);
            for (const std::string& frame : {entry->stringValueForKeyDefaultValue("backGround", ""), mainFrame}) {
                Ptr<QKSprite> s = frame.empty() ? nullptr : QKSprite::spriteWithSpriteFrameName(frame);
                if (!s) {
                    QKLogLine("HXSpecialGhost: no overlay frame \"" + frame + "\" for " + name);
                    continue;
                }
                if (rotated) s->setFlipX(true);
                const Size c = part->contentSize();
                s->setPosition(Point(c.width / 2, c.height / 2));
                s->setOpacity(0);
                part->addChildZ(s.get(), 600);
                // The head's overlay lasts 0.1 + 0.5 + 0.5 = 1.1 s, the others 0.7 s, both within
                // the 1.2 s an ordinary ghost has left.
                s->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.1f).get(), QKDelayTime::actionWithDuration(0.5f).get(),
                                                  QKFadeOut::actionWithDuration(head ? 0.5f : 0.1f).get(),
                                                  removeAction(s.get()).get()})
                                 .get());
                ++overlays_;
            }
        }
    }
    makeGraySplash();
    // An ordinary ghost goes after 1.2 s, just past the 1.1 s of the splash, which deleteBinder
    // would cut short. The last one stays for the finale: knock-out at 0.6 s, lift at 2.75, scream
    // at 3.0 and, through screamGhost, removal at 3.25.
    if (lastGhost_) {
        runSelectorAfterDelay(this, callfunc_selector(HXSpecialGhost::killGrumbo), 0.6f);
        runSelectorAfterDelay(this, callfunc_selector(HXSpecialGhost::pullGrumboUp), 2.75f);
        runSelectorAfterDelay(this, callfunc_selector(HXSpecialGhost::screamGhost), 3.0f);
    } else {
        runSelectorAfterDelay(this, callfunc_selector(HXSpecialGhost::deleteLastGhost), 1.2f);
    }
}

void HXSpecialGhost::makeGraySplash() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    if (!g || !g->body() || !layer) return;
    if (backSprite_) backSprite_->removeFromParentWithCleanup();
    backSprite_ = QKSprite::spriteWithFile(kSplashFile);
    if (!backSprite_) {
        QKLogLine(std::string("HXSpecialGhost: no image ") + kSplashFile);
        return;
    }
    backSprite_->setScale(30);
    backSprite_->setOpacity(0);
    backSprite_->setPosition(inPoints(g->body()->GetPosition()));
    layer->addChildZ(backSprite_.get(), 300);
    backSprite_->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 140).get(),
                                                QKDelayTime::actionWithDuration(0.5f).get(),
                                                QKFadeOut::actionWithDuration(0.5f).get()})
                               .get());
    if (!binder_) {
        const float headAngle = g->head() ? g->head()->GetAngle() * kRadToDeg : 0;
        binder_ = std::make_unique<CBodyNodeBinder>(backSprite_.get(), g->body(), true, true, headAngle, b2Vec2(0, 0));
    } else {
        binder_->setBody(g->body());
    }
}

void HXSpecialGhost::makeSplashAtPosition(b2Vec2 p) {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    Ptr<QKSprite> flare = layer ? QKSprite::spriteWithFile(kFlareFile) : nullptr;
    if (!flare) return;
    flare->setScale(0.3f * HXPTMRatio);
    flare->setOpacity(0);
    flare->setBlendType(QKBlendAdditive);
    flare->setPosition(inPoints(p));
    layer->addChildZ(flare.get(), 900);
    // Three actions run side by side: growing and shrinking take 0.05 + 0.05 s, the fade keeps the
    // same beat, and the removal at 0.11 s falls just after both.
    flare->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.05f, 20).get(),
                                              QKScaleTo::actionWithDurationScale(0.05f, 0).get())
                         .get());
    flare->runAction(QKSequence::actionOneTwo(QKFadeIn::actionWithDuration(0.05f).get(), QKFadeOut::actionWithDuration(0.05f).get()).get());
    flare->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.11f).get(),
                                              removeAction(flare.get()).get())
                         .get());
}

void HXSpecialGhost::killGrumbo() {
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) g->knockOut(8);
}

void HXSpecialGhost::pullGrumboUp() {
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) {
        kick(g->head(), 50);
        kick(g->body(), 20);
    }
}

void HXSpecialGhost::screamGhost() {
    screamed_ = true;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    const QKDirector* d = QKDirector::sharedDirector();
    // At a content scale of 1 this is 40: the flash starts at 40 / 16 = 2.5 and grows sixteenfold
    // in 0.3 s.
    const float a = 40 * (d ? d->contentScaleFactor() : 1.0f);
    if (g && g->head() && layer) {
        const Point at = inPoints(g->head()->GetPosition());
        // Box2D angles are radians counted anticlockwise, sprite rotation is degrees counted
        // clockwise, hence the sign: 0.5 rad gives about -28.6.
        const float rotation = -g->head()->GetAngle() * kRadToDeg;
        if (Ptr<QKSprite> flash = QKSprite::spriteWithFile(kSplashFile)) {
            flash->setAnchorPoint(Point(0.5f, 0.5f));
            flash->setScale(a / 16);
            flash->setPosition(at);
            flash->setRotation(rotation);
            layer->addChildZ(flash.get(), 1050);
            flash->runAction(QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.3f, a).get(),
                                                      removeAction(flash.get()).get())
                                 .get());
            flash->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.09f).get(), QKFadeOut::actionWithDuration(0.21f).get()).get());
        }
        const std::string frame = ghost() ? ghost()->stringValueForKeyDefaultValue("ghostSpriteOnGrumbo", "") : "";
        if (Ptr<QKSprite> face = frame.empty() ? nullptr : QKSprite::spriteWithSpriteFrameName(frame)) {
            face->setPosition(at);
            face->setRotation(rotation);
            layer->addChildZ(face.get(), 1050);
            face->runAction(QKScaleTo::actionWithDurationScale(0.3f, 13).get());
            face->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.09f).get(), QKFadeOut::actionWithDuration(0.21f).get(),
                                                 removeAction(face.get()).get()})
                                .get());
        }
    }
    HXAudioPlayer::sharedPlayer()->playSingleSound("ghost_main.wav");
    // The ghost may go before flash and face are done: they hang on the layer and remove
    // themselves.
    runSelectorAfterDelay(this, callfunc_selector(HXSpecialGhost::deleteLastGhost), 0.25f);
}

void HXSpecialGhost::deleteBinder() {
    if (!binder_) return;
    // The binder was made with the bare sprite pointer, so it goes before the sprite is released.
    binder_.reset();
    if (backSprite_) backSprite_->removeFromParentWithCleanup();
    backSprite_ = nullptr;
}

void HXSpecialGhost::deleteLastGhost() {
    deleteBinder();
    // Pending delayed calls are dropped, so that none reaches a ghost on its way out; the flag
    // below keeps the notice to one posting.
    NSObjectScheduling::stopAllActions(this);
    if (suicided_) return;
    suicided_ = true;
    postSuicideNotification();
}

void HXSpecialGhost::objectWillRemoveFromCache() {
    // Joint and splash go before the base's teardown, which may take the body and with it the
    // joint jointM_ points to. After settling, the joint is already gone and the first call does
    // nothing.
    destroyJointM();
    deleteBinder();
    HXGhost::objectWillRemoveFromCache();
}
