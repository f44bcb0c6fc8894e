/*
 * Builds the lit board from sprite frames, then lets two separate action loops drive it: one
 * changes the text, the other plays the bulb programme. A text change goes from a random choice to
 * setTextSpriteFrameName, whose fade runs on the text sprite while the repeating loop runs on the
 * board. The bulb programme starts in runBulbsAnimations, which calls the all-on, chase and
 * alternating methods, and these end in actions on single bulbs. Its waits are matched to the
 * length of those flashes, so a change to one calls for a change to the other.
 */
#include "minigames/HXSlotsTextBoard.h"

#include <cstdio>

#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"

namespace {
std::string welcomeFrame(unsigned n) {
    char name[64];
    std::snprintf(name, sizeof name, "GrumboSlots_TXT_%u.png", n);
    return name;
}

// Wraps a method as an action step. The pointer is weak so that an endless loop run by the board
// does not own the board; a step that fires once the board is gone does nothing.
Ptr<QKFiniteTimeAction> call(WeakPtr<HXSlotsTextBoard> weak, void (HXSlotsTextBoard::*f)()) {
    return QKCallBlock::actionWithBlock([weak, f] {
        if (Ptr<HXSlotsTextBoard> b = weak.lock()) ((*b).*f)();
    });
}
}  // namespace

// Lists the bulbs clockwise from the left side: 2 on the left, 26 on top, 4 on the right, 26 below
// and 2 back up the left, 60 in all, which equals kBulbs. The order matters, since the chase takes
// its delay from the index and the alternating pattern uses its parity.
const std::vector<Point>& HXSlotsTextBoard::bulbPositions() {
    static const std::vector<Point> list = [] {
        std::vector<Point> p = {Point(0.23f, 1.63f), Point(0.567f, 2.2f)};
        static constexpr float top[26] = {1.23f,  1.9f,   2.567f, 3.23f,  3.9f,   4.567f, 5.23f,  5.9f,   6.57f,
                                          7.23f,  7.9f,   8.57f,  9.23f,  9.9f,   10.57f, 11.23f, 11.9f,  12.57f,
                                          13.23f, 13.9f,  14.57f, 15.23f, 15.9f,  16.57f, 17.23f, 17.9f};
        for (float x : top) p.push_back(Point(x, 2.367f));
        for (Point q : {Point(18.6f, 2.2f), Point(18.93f, 1.63f), Point(18.93f, 0.93f), Point(18.6f, 0.367f)})
            p.push_back(q);
        static constexpr float bottom[26] = {17.9f, 17.23f, 16.57f, 15.9f, 15.23f, 14.57f, 13.9f, 13.23f, 12.57f,
                                             11.9f, 11.23f, 10.57f, 9.9f,  9.23f,  8.57f,  7.9f,  7.23f,  6.57f,
                                             5.9f,  5.23f,  4.57f,  3.9f,  3.23f,  2.57f,  1.9f,  1.23f};
        for (float x : bottom) p.push_back(Point(x, 0.23f));
        p.push_back(Point(0.57f, 0.367f));
        p.push_back(Point(0.23f, 0.93f));
        return p;
    }();
    return list;
}

Ptr<HXSlotsTextBoard> HXSlotsTextBoard::node() {
    auto b = make<HXSlotsTextBoard>();
    return b->init() ? b : Ptr<HXSlotsTextBoard>();
}

// An absent frame only leaves its own part out; the result is still true. Without the bulb frame
// bulbs_ stays empty and the bulb methods loop over nothing.
bool HXSlotsTextBoard::init() {
    if (Ptr<QKSprite> line = QKSprite::spriteWithSpriteFrameName("GrumboSlots_TEXTLINE.png")) {
        line->setAnchorPoint(Point(0.5f, 0.5f));
        addChildZ(line.get(), 0);
    }
    curWelcomeTextNumber_ = static_cast<unsigned>(Random::range(0, kWelcomeTexts - 1));
    textFrameName_ = welcomeFrame(curWelcomeTextNumber_);
    if ((textSprite_ = QKSprite::spriteWithSpriteFrameName(textFrameName_))) addChildZ(textSprite_.get(), 2);
    QKSpriteFrame* bulb = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("Light_YELLOW.png");
    if (bulb && bulb->texture()) {
        lightsBatchNode_ = QKSpriteBatchNode::batchNodeWithTextureCapacity(bulb->texture(), kBulbs);
        lightsBatchNode_->setBlendType(QKBlendAdditive);
        addChildZ(lightsBatchNode_.get(), 3);
        // The bulbs are placed from the text line's lower-left corner; the line is centred.
        Size line(19.16f * HXPTMRatio, 2.6f * HXPTMRatio);
        if (QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("GrumboSlots_TEXTLINE.png"))
            line = f->originalSize();
        for (Point m : bulbPositions()) {
            Ptr<QKSprite> b = QKSprite::spriteWithSpriteFrame(bulb);
            b->setScale(0.5f);
            b->setOpacity(0);
            // Moves the origin from the lower-left corner to the centre. With the fallback size of
            // 19.16 by 2.6 m, the first bulb at (0.23, 1.63) lands at (-9.35, 0.33) m, times
            // HXPTMRatio.
            b->setPosition(Point(m.x * HXPTMRatio - line.width / 2, m.y * HXPTMRatio - line.height / 2));
            lightsBatchNode_->addChild(b.get());
            bulbs_.push_back(b);
        }
    }
    runBulbsAnimations();
    // The first text stands for 4 s, as long as a later one is fully lit: 4.8 s less the 0.8 s
    // that its change takes.
    runSelectorAfterDelay(this, callfunc_selector(HXSlotsTextBoard::runTextChanging), 4.0f);
    return true;
}

void HXSlotsTextBoard::setTextSpriteFrameName(const std::string& frame) {
    textFrameName_ = frame;
    if (!textSprite_) return;
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    if (!f) return;
    Ptr<QKSprite> text = textSprite_;
    // Drops a change still under way, its swap included, so the latest request wins and fades on
    // from the present opacity.
    text->stopAllActions();
    // Holds the frame until the swap 0.24 s later, whatever the cache does in the meantime.
    Ptr<QKSpriteFrame> keep(f);
    text->runAction(QKSequence::actions({
        QKFadeTo::actionWithDurationOpacity(0.24f, 0).get(),
        QKCallBlockN::actionWithBlock([keep](Object* target) {
            if (auto* s = dynamic_cast<QKSprite*>(target)) s->setDisplayFrame(keep.get());
        }).get(),
        QKDelayTime::actionWithDuration(0.32f).get(),
        QKFadeTo::actionWithDurationOpacity(0.24f, 255).get(),
    }).get());
}

void HXSlotsTextBoard::setRandomWinText() {
    stopTextChanging();
    // A restart may still be pending from init or an earlier win; left in place it could replace
    // this text before its 3 s are up.
    stopSelector(this, callfunc_selector(HXSlotsTextBoard::runTextChanging));
    char name[64];
    std::snprintf(name, sizeof name, "GrumboSlots_TXT_Win_%d.png", Random::range(0, kWinTexts - 1));
    setTextSpriteFrameName(name);
    runSelectorAfterDelay(this, callfunc_selector(HXSlotsTextBoard::runTextChanging), kWinTextTime);
}

void HXSlotsTextBoard::setRandomWelcomeText() {
    // Draws again until the number differs, so the same welcome text does not come twice running.
    // This needs kWelcomeTexts above 1, or the loop would not end.
    unsigned n = curWelcomeTextNumber_;
    while (n == curWelcomeTextNumber_) n = static_cast<unsigned>(Random::range(0, kWelcomeTexts - 1));
    curWelcomeTextNumber_ = n;
    setTextSpriteFrameName(welcomeFrame(n));
}

// Ends the old loop first, so a second call does not leave two running. The text changes at once
// and then every kTextInterval.
void HXSlotsTextBoard::runTextChanging() {
    stopTextChanging();
    Ptr<QKAction> loop = QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
        QKSequence::actions({call(WeakPtr<HXSlotsTextBoard>(this), &HXSlotsTextBoard::setRandomWelcomeText).get(),
                             QKDelayTime::actionWithDuration(kTextInterval).get()}).get()));
    // The tag lets stopTextChanging end this loop alone; stopping all actions would also end the
    // bulb programme, which runs on the same node.
    loop->setTag(kTextChangingTag);
    runAction(loop.get());
}

void HXSlotsTextBoard::stopTextChanging() { stopActionByTag(kTextChangingTag); }

// ---- bulbs -----------------------------------------------------------------------------------

void HXSlotsTextBoard::runSimpleAnimationForBulb(QKSprite* bulb) {
    if (!bulb) return;
    // A new flash replaces an unfinished one instead of competing with it for the opacity. It
    // lasts 0.1 + 0.25 + 0.05 + 0.1 = 0.5 s, the shortest wait that follows it in the programme.
    bulb->stopAllActions();
    bulb->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.1f, 255).get(),
                                         QKDelayTime::actionWithDuration(0.25f).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.05f, 80).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.1f, 0).get()}).get());
}

// The chase flash: quicker to full light and slower to fade than the simple one, but also 0.5 s
// long. An index past the end is ignored.
void HXSlotsTextBoard::runAnimationForBulbWithNumber(unsigned index) {
    if (index >= bulbs_.size()) return;
    QKSprite* bulb = bulbs_[index].get();
    bulb->stopAllActions();
    bulb->runAction(QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.05f, 255).get(),
                                         QKDelayTime::actionWithDuration(0.05f).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.1f, 80).get(),
                                         QKFadeTo::actionWithDurationOpacity(0.3f, 0).get()}).get());
}

void HXSlotsTextBoard::runSimpleBulbsOnAnimation() {
    for (auto& b : bulbs_) runSimpleAnimationForBulb(b.get());
}

void HXSlotsTextBoard::runEvenBulbsOnAnimation() {
    for (size_t i = 0; i < bulbs_.size(); i += 2) runSimpleAnimationForBulb(bulbs_[i].get());
}

void HXSlotsTextBoard::runOddBulbsOnAnimation() {
    for (size_t i = 1; i < bulbs_.size(); i += 2) runSimpleAnimationForBulb(bulbs_[i].get());
}

// Sends a flash round the frame, each bulb 0.025 s after the one before. Bulb 59 starts at 1.475 s
// and is dark at 1.975 s, just inside the 2 s the programme leaves for it.
void HXSlotsTextBoard::runCicleAnimationForBulbs() {
    WeakPtr<HXSlotsTextBoard> weak(this);
    for (unsigned k = 0; k < bulbs_.size(); ++k) {
        // Each bulb's flash waits on the bulb itself, so that the board's own actions stay few.
        QKSprite* bulb = bulbs_[k].get();
        // The flash begins by stopping the bulb's actions, this sequence among them; that cuts
        // nothing off, since the call is its last step.
        bulb->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(0.025f * static_cast<float>(k)).get(),
                                             QKCallBlock::actionWithBlock([weak, k] {
                                                 if (Ptr<HXSlotsTextBoard> b = weak.lock())
                                                     b->runAnimationForBulbWithNumber(k);
                                             }).get()}).get());
    }
}

void HXSlotsTextBoard::runAlternatelyBulbsAnimation() {
    WeakPtr<HXSlotsTextBoard> weak(this);
    Ptr<QKFiniteTimeAction> pass = QKSequence::actions({
        call(weak, &HXSlotsTextBoard::runEvenBulbsOnAnimation).get(), QKDelayTime::actionWithDuration(0.5f).get(),
        call(weak, &HXSlotsTextBoard::runOddBulbsOnAnimation).get(), QKDelayTime::actionWithDuration(0.5f).get()});
    // Three passes of 0.5 s even and 0.5 s odd fill the 3 s wait that follows this step in the
    // programme.
    runAction(QKRepeat::actionWithActionTimes(pass.get(), 3).get());
}

Ptr<QKFiniteTimeAction> HXSlotsTextBoard::delayAction() { return QKDelayTime::actionWithDuration(1 + Random::unit()); }

void HXSlotsTextBoard::runBulbsAnimations() {
    WeakPtr<HXSlotsTextBoard> weak(this);
    auto all = [&] { return call(weak, &HXSlotsTextBoard::runSimpleBulbsOnAnimation); };
    auto wait = [](float s) { return Ptr<QKFiniteTimeAction>(QKDelayTime::actionWithDuration(s)); };
    // Both pauses are drawn once, when the programme is built, so its repeats use the same two
    // lengths.
    Ptr<QKFiniteTimeAction> d1 = delayAction(), d2 = delayAction();
    Ptr<QKFiniteTimeAction> pass = QKSequence::actionsWithArray({
        d1, all(), wait(0.5f), call(weak, &HXSlotsTextBoard::runCicleAnimationForBulbs), wait(2), all(), wait(1), d2,
        all(), wait(0.5f), call(weak, &HXSlotsTextBoard::runAlternatelyBulbsAnimation), wait(3), all(), wait(0.5f)});
    runAction(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(pass.get())).get());
}
