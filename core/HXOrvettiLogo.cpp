/*
 * Plays a timed logo scene and then fades to the scene its delegate supplies. Initialisation loads
 * the pictures and sounds and schedules startAnimation, which queues each stage with a delay
 * counted from that one moment. The stages pass their results on through members: the letters in
 * logoSprites_ are built before they are turned, and the gleam and the star need the icon in
 * orvettiIcon_. Layout numbers are points multiplied by the content scale factor.
 */
#include "core/HXOrvettiLogo.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumboAnimated.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionCamera.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "engine/QKTransition.h"
#include "items/framework/HXMaskedSprite.h"

namespace {
constexpr float kEaseRate = 2.0f;

Ptr<QKFiniteTimeAction> easeInOut(QKActionInterval* a) { return QKEaseInOut::actionWithActionRate(a, kEaseRate); }
Ptr<QKFiniteTimeAction> backOut(QKActionInterval* a) { return QKEaseBackOut::actionWithAction(a); }

// Removes the node it runs on.
Ptr<QKFiniteTimeAction> removeSelf(QKNode* node) {
    // The node owns the actions it runs, so a strong pointer in the block would let the node keep
    // itself alive. The locked pointer also holds it while it is taken from its parent, and a node
    // that is already gone is skipped.
    WeakPtr<QKNode> weak(node);
    return QKCallBlock::actionWithBlock([weak] {
        if (Ptr<QKNode> n = weak.lock()) n->removeFromParentAndCleanup(true);
    });
}
}  // namespace

Ptr<HXOrvettiLogo> HXOrvettiLogo::sceneWithDelegate(HXOrvettiLogoDelegate* delegate) {
    Ptr<HXOrvettiLogo> scene = make<HXOrvettiLogo>();
    if (!scene->initWithDelegate(delegate)) return nullptr;
    return scene;
}

HXOrvettiLogo::HXOrvettiLogo() = default;
HXOrvettiLogo::~HXOrvettiLogo() = default;

// The shadow's slide for one middle step of the icon's roll. The value is already chosen for the
// scale, so the caller must not multiply it again.
float HXOrvettiLogo::shadowStep() const { return qkContentScaleFactor() == 1.0f ? -22.0f : -42.5f; }

bool HXOrvettiLogo::initWithDelegate(HXOrvettiLogoDelegate* delegate) {
    // 1.
    delegate_ = delegate;
    logoSprites_.clear();
    orbitCameraDuration_ = 1;
    delta_ = 0.1f;
    const float s = qkContentScaleFactor();
    starPos_ = s == 1.0f ? Point(10, 35) : Point(20, 71);
    // 2. The logo's pictures and the character's sheet.
    QKTextureCache* textures = QKTextureCache::sharedTextureCache();
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    // The letters and shadows are later fetched by frame name, so the frames have to be registered
    // here; without the atlas those sprites are left out.
    if (QKTexture2D* atlas = textures->addImage("OrvettiLogoAtlas.png"))
        frames->addSpriteFramesWithFileTexture("OrvettiLogoAtlas.plist", atlas);
    // Loaded ahead so that the timed stages find the pictures in the cache. Failures pass here
    // because each stage checks its own sprites.
    for (const char* image : {"OrvettiLogoReflection.png", "OrvettiIconReflection.png", "OrvettiIconStar.png",
                              "OrvettiIcon.png"})
        textures->addImage(image);
    if (QKTexture2D* sheet = textures->addImage("Grumbo.png")) frames->addSpriteFramesWithFileTexture("Grumbo.plist", sheet);
    // 3. The launch picture behind, turned to landscape.
    backGround_ = QKSprite::spriteWithDefaultPNG();
    if (backGround_) {
        // No position is set, so the picture turns about its top left corner at the origin. A
        // portrait picture of 320 by 480 then covers 480 by 320 up and to the right of it.
        backGround_->setAnchorPoint(Point(0, 1));
        backGround_->setRotation(-90);
        addChild(backGround_.get());
    }
    // 4. Sound on for the logo.
    if (delegate_) delegate_->enableSounds();
    preloadSounds();
    // 5. On the next frame.
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::startAnimation), 0);
    return true;
}

void HXOrvettiLogo::preloadSounds() {
    HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
    for (const char* file : {kMusicFile, kLogoSoundFile, kJingleFile}) player->bufferSingleSound(file);
}

// The letters' camera swings need perspective to look like turns in depth. The director is shared,
// so the flat projection is set again once this scene is drawn.
void HXOrvettiLogo::visit() {
    QKDirector* director = QKDirector::sharedDirector();
    director->setProjection(QKDirector::kQKDirectorProjection3D);
    QKScene::visit();
    director->setProjection(QKDirector::kQKDirectorProjection2D);
}

Ptr<QKFiniteTimeAction> HXOrvettiLogo::actionToChangeApToWithTarget(Point anchor, QKNode* node) {
    // Goes into a sequence directly before a rotation, so that the turn that follows uses the new
    // pivot.
    Ptr<QKCallFuncI> change = QKCallFuncI::actionWithTarget(node);
    // The node keeps its place on screen: only the pivot moves.
    change->invoke(&QKNode::changeAnchorPoint, anchor);
    return change;
}

void HXOrvettiLogo::startAnimation() {
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::showOrvettiLogo), 0.2f);
    // Shares its delay with the line above and has to come after it: with logoSprites_ still
    // empty, no letter would turn.
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::rotateOrvettiLogo), 0.2f);
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::showOrvettiIcon), 2.5f);
    // The icon's roll starts at 2.5 s and lasts 2.1 s, so the gleam at 4.0 s and the star at 4.5 s
    // fall into its last, slow step, which runs from 3.6 to 4.6 s.
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::showOrvettiIconReflection), 4.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::showOrvettiIconStar), 4.5f);
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::showAnimatedGrumbo), 7.0f);
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::showNextScene), kShowNextSceneTime);
}

void HXOrvettiLogo::logoMusic() { HXAudioPlayer::sharedPlayer()->soundForFile(kMusicFile); }

void HXOrvettiLogo::showOrvettiLogo() {
    // One orbit duration from now is when rotateOrvettiLogo reveals the first letter, so the music
    // starts with it.
    runSelectorAfterDelay(this, callfunc_selector(HXOrvettiLogo::logoMusic), orbitCameraDuration_);
    const float s = qkContentScaleFactor();
    const Point c = QKDirector::sharedDirector()->winCenter();
    Ptr<QKSprite> reflection = QKSprite::spriteWithFile("OrvettiLogoReflection.png");
    if (reflection) {
        reflection->setPosition(Point(0, c.y - 4 * s + 15 * s));
        addChild(reflection.get());
        reflection->setPosition(reflection->position() + Point(25 * s, -25 * s));
        // Hidden because it serves only as the mask of the mirrored letters. As a child it stays
        // alive after the local pointer is gone.
        reflection->setVisible(false);
    }
    // With a scale of 1 the letters stand 30 points apart from -149 to 61 relative to the centre;
    // the ninth is drawn 7.5 closer, at 83.5 instead of 91.
    float x = c.x - 149 * s;
    for (int n = 1; n <= 9; ++n) {
        if (n == 9) x -= 7.5f * s;
        // Letter, shadow and mirrored copy share one node, so a single camera action turns them
        // together.
        Ptr<QKNode> letterNode = QKNode::node();
        letterNode->setPosition(Point(x, c.y - 4 * s));
        const std::string frame = "OrvettiLogo_" + std::to_string(n) + ".png";
        if (Ptr<QKSprite> letter = QKSprite::spriteWithSpriteFrameName(frame)) {
            letter->setAnchorPoint(Point(0.5f, 0));
            letterNode->addChildZ(letter.get(), 2);
        }
        if (Ptr<QKSprite> shadow = QKSprite::spriteWithSpriteFrameName("OrvettiShadow.png")) {
            shadow->setPosition(Point(0, s));
            letterNode->addChildZ(shadow.get(), 1);
        }
        if (Ptr<HXMaskedSprite> mirrored = HXMaskedSprite::spriteWithSpriteFrameName(frame)) {
            mirrored->setMask(reflection.get());
            mirrored->setAnchorPoint(Point(0.5f, 0));
            mirrored->setPosition(Point(0, 2 * s));
            mirrored->setFlipRelativeY(true);
            letterNode->addChildZ(mirrored.get(), 0);
        }
        addChild(letterNode.get());
        // Added even if a picture is missing, since the index sets the angle and the delay of each
        // letter's swing.
        logoSprites_.push_back(letterNode);
        x += 30 * s;
    }
}

void HXOrvettiLogo::rotateOrvettiLogo() {
    for (size_t i = 0; i < logoSprites_.size(); ++i) {
        // Played while the letter is hidden, to bring its camera to the starting angle: -115
        // degrees for the first letter, rising by 5 each to -75 for the ninth.
        Ptr<QKOrbitCamera> orbit = QKOrbitCamera::actionWithDurationRadiusDeltaRadiusAngleZDeltaAngleZAngleXDeltaAngleX(
            orbitCameraDuration_, 1000, 0, 0, -115.0f + 5.0f * static_cast<float>(i), 0, 0);
        // The swing back into the plane (camera actions have no reverse of their own).
        const float swing = -115.0f + 5.0f * static_cast<float>(i);
        // Starts where the hidden orbit ended and takes away the same angle, so the letter ends
        // flat: the third goes from -105 by +105 to 0.
        Ptr<QKFiniteTimeAction> back =
            QKOrbitCamera::actionWithDurationRadiusDeltaRadiusAngleZDeltaAngleZAngleXDeltaAngleX(
                orbitCameraDuration_, 1000, 0, swing, -swing, 0, 0);
        // Letter i appears 1 + 0.1 i seconds into its sequence and swings for one more second, so
        // the ninth comes to rest after 2.8 s. Hiding must come first, or the preparing orbit
        // would be seen.
        std::vector<Ptr<QKFiniteTimeAction>> steps{QKHide::action(), orbit,
                                                   QKDelayTime::actionWithDuration(static_cast<float>(i) * delta_),
                                                   QKShow::action()};
        if (back) steps.push_back(back);
        logoSprites_[i]->runAction(QKSequence::actionsWithArray(steps).get());
    }
}

void HXOrvettiLogo::showOrvettiIcon() {
    HXAudioPlayer::sharedPlayer()->soundForFile(kLogoSoundFile);
    const float s = qkContentScaleFactor();
    const Point c = QKDirector::sharedDirector()->winCenter();
    iconReflectionMask_ = QKSprite::spriteWithFile("OrvettiLogoReflection.png");
    if (iconReflectionMask_) {
        iconReflectionMask_->setPosition(Point(0, c.y + 15 * s));
        addChild(iconReflectionMask_.get());
        iconReflectionMask_->setPosition(iconReflectionMask_->position() + Point(25 * s, -25 * s));
        iconReflectionMask_->setVisible(false);
    }
    orvettiIcon_ = QKSprite::spriteWithFile("OrvettiIcon.png");
    // Without the icon the rest of this stage is dropped, and the gleam and star stages test the
    // same member and do nothing.
    if (!orvettiIcon_) return;
    const Point iconPos(c.x + 264 * s, c.y + 17.5f * s);
    orvettiIcon_->setPosition(iconPos);
    addChildZ(orvettiIcon_.get(), 2);
    Ptr<QKSprite> shadow = QKSprite::spriteWithSpriteFrameName("OrvettiShadow.png");
    if (shadow) {
        shadow->setPosition(Point(iconPos.x, c.y - 3 * s));
        addChildZ(shadow.get(), 1);
    }
    Ptr<HXMaskedSprite> mirrored = HXMaskedSprite::spriteWithFile("OrvettiIcon.png");
    if (mirrored) {
        mirrored->setMask(iconReflectionMask_.get());
        mirrored->setFlipRelativeY(true);
        // The flipped copy sits one icon height lower, less 2 scaled points: for a height of 80
        // and a scale of 1 it is 78 below the icon.
        mirrored->setPosition(Point(iconPos.x, iconPos.y + 2 * s - orvettiIcon_->contentSize().height));
        addChildZ(mirrored.get(), 0);
    }
    // The roll: the icon pivots on its corners like a hexagon, the reflection mirrors
    // it and the shadow slides along.
    struct Step {
        Point iconAnchor, reflectionAnchor;
        float angle, duration;
        bool shadowFixed;  // the first and last steps move by -10.5 points
    };
    // The angles add up to 30 + 5 × 60 + 30 = 360 degrees, so the icon ends upright after one full
    // roll. Changing one angle means changing another to match.
    const Step steps[] = {
        {{0.5f, 0}, {0.5f, 1}, 30, 0.1f, true},      {{0, 0.25f}, {0, 0.72f}, 60, 0.1f, false},
        {{0, 0.73f}, {0, 0.25f}, 60, 0.15f, false},  {{0.5f, 1}, {0.5f, 0}, 60, 0.2f, false},
        {{1, 0.73f}, {1, 0.25f}, 60, 0.25f, false},  {{1, 0.25f}, {1, 0.73f}, 60, 0.3f, false},
        {{0.5f, 0}, {0.5f, 1}, 30, 1.0f, true},
    };
    const float m = shadowStep();
    std::vector<Ptr<QKFiniteTimeAction>> icon, reflection, shade;
    const size_t last = std::size(steps) - 1;
    for (size_t i = 0; i <= last; ++i) {
        const Step& st = steps[i];
        // The last step uses the back-out ease, which runs slightly past its end and settles; the
        // others speed up and slow down.
        auto ease = [&](QKActionInterval* a) { return i == last ? backOut(a) : easeInOut(a); };
        icon.push_back(actionToChangeApToWithTarget(st.iconAnchor, orvettiIcon_.get()));
        icon.push_back(ease(QKRotateBy::actionWithDurationAngle(st.duration, -st.angle).get()));
        if (mirrored) {
            reflection.push_back(actionToChangeApToWithTarget(st.reflectionAnchor, mirrored.get()));
            reflection.push_back(ease(QKRotateBy::actionWithDurationAngle(st.duration, st.angle).get()));
        }
        // At a scale of 1 the shadow travels 2 × 10.5 + 5 × 22 = 131 points to the left in all.
        const float dx = st.shadowFixed ? -10.5f * s : m;
        shade.push_back(ease(QKMoveBy::actionWithDurationPosition(st.duration, Point(dx, 0)).get()));
    }
    // The three sequences start together and take the same time per step, as the pivot changes
    // take none, so icon, reflection and shadow stay in step. A changed duration in the table
    // reaches all three.
    orvettiIcon_->runAction(QKSequence::actionsWithArray(icon).get());
    if (mirrored) mirrored->runAction(QKSequence::actionsWithArray(reflection).get());
    if (shadow) shadow->runAction(QKSequence::actionsWithArray(shade).get());
}

void HXOrvettiLogo::showOrvettiIconReflection() {
    if (!orvettiIcon_) return;
    const float s = qkContentScaleFactor();
    Ptr<HXMaskedSprite> gleam = HXMaskedSprite::spriteWithFile("OrvettiIconReflection.png");
    if (!gleam) return;
    Rect r = gleam->textureRect();
    // Narrows the part of the picture that is drawn to a strip 100 scaled points wide.
    r.size.width = 100 * s;
    gleam->setTextureRect(r);
    gleam->setRotation(-30);
    const Point p = orvettiIcon_->position();
    gleam->setPosition(p + Point(-25 * s, 25 * s));
    gleam->setBlendType(1);
    gleam->setOpacity(200);
    // The icon is the mask, so the strip shows only where it passes over the icon on its diagonal
    // way from upper left to lower right.
    gleam->setMask(orvettiIcon_.get());
    addChildZ(gleam.get(), 3);
    gleam->runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.35f, p + Point(25 * s, -25 * s)).get(),
                                          removeSelf(gleam.get()).get()})
                         .get());
}

void HXOrvettiLogo::showOrvettiIconStar() {
    if (!orvettiIcon_) return;
    Ptr<QKSprite> star = QKSprite::spriteWithFile("OrvettiIconStar.png");
    if (!star) return;
    // Starts transparent and at size zero, so nothing shows before the twinkle begins.
    star->setOpacity(0);
    star->setScale(0);
    star->setPosition(orvettiIcon_->position() + starPos_);
    addChildZ(star.get(), 3);
    Ptr<QKFiniteTimeAction> twinkle = QKSpawn::actions(
        {QKFadeTo::actionWithDurationOpacity(0.25f, 255).get(),
         QKSequence::actions({QKScaleTo::actionWithDurationScale(0.25f, 1).get(),
                              QKScaleTo::actionWithDurationScale(0.25f, 0).get()})
             .get(),
         QKRotateBy::actionWithDurationAngle(0.5f, 180).get()});
    // The spawn lasts as long as its longest part, 0.5 s: the star grows for 0.25 s, shrinks for
    // 0.25 s and turns by 180 degrees meanwhile. It is removed only when it is back at size zero.
    star->runAction(QKSequence::actions({twinkle.get(), removeSelf(star.get()).get()}).get());
}

void HXOrvettiLogo::showAnimatedGrumbo() {
    Ptr<NewGrumboAnimated> doll = NewGrumboAnimated::node();
    if (!doll) return;
    // Left of the name, standing on the horizon.
    const float s = qkContentScaleFactor();
    const Point c = QKDirector::sharedDirector()->winCenter();
    doll->setPosition(Point(c.x - 215 * s, c.y + 26 * s));
    // Layer 4 puts the figure in front of the icon on 2 and of the gleam and star on 3.
    addChildZ(doll.get(), 4);
}

void HXOrvettiLogo::showNextScene() {
    if (shownNextScene_) return;
    // Set before the delegate is called, so a second call, even one made during loadData, does
    // nothing.
    shownNextScene_ = true;
    Ptr<QKScene> next;
    if (delegate_) {
        // The data is loaded before the next scene is created, so that the scene can be built from
        // it, and the sound setting changed in initWithDelegate is given back in between.
        delegate_->loadData();
        delegate_->restoreSoundsEnabled();
        next = delegate_->createNextScene();
    }
    // Without a delegate or a next scene the logo stays on screen, and as the flag is already set,
    // later calls do not try again.
    if (!next) return;
    QKDirector::sharedDirector()->replaceScene(QKTransitionFade::transitionWithDurationScene(0.5f, next.get()).get());
}
