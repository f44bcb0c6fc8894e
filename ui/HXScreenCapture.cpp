/*
 * Takes a photo of the game by drawing it once more into a texture, then opens the photo screen on
 * the result. captureWithLayer builds the camera button and puts it on the HUD; a press runs
 * makePhoto, which creates the target, has render fill it and pushes a scene that shows it. Inside
 * render, mutateGrumbo and restoreGrumbo bracket the drawing and share previousMouth_, so the
 * changed mouth is seen in the photo but not in the game. The HUD layer is held weakly and checked
 * before it is drawn.
 */
#include "ui/HXScreenCapture.h"

#include <vector>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXAcidEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXOverlayedGrumboEffect.h"
#include "engine/QKDirector.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKScene.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXScreenCaptureMenu.h"
#include "ui/QKUnderMenu.h"

namespace {
WeakPtr<HXScreenCapture> gCurrent;
}  // namespace

HXScreenCapture* HXScreenCapture::current() { return gCurrent.get(); }

Ptr<HXScreenCapture> HXScreenCapture::captureWithLayer(HXMenuLayer* layer) {
    auto c = make<HXScreenCapture>();
    if (!c->initWithLayer(layer)) return nullptr;
    return c;
}

HXScreenCapture::HXScreenCapture() = default;
HXScreenCapture::~HXScreenCapture() = default;

bool HXScreenCapture::initWithLayer(HXMenuLayer* layer) {
    if (!layer) {
        QKLogLine("HXScreenCapture: no HUD layer for the camera button");
        return false;
    }
    layer_ = layer;
    auto normal = QKSprite::spriteWithSpriteFrameName("Icon_CAMERA.png");
    auto pressed = QKSprite::spriteWithSpriteFrameName("Icon_CAMERA_pressed.png");
    photoButton_ = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
        normal.get(), pressed.get(), this, callfuncO_selector(HXScreenCapture::makePhoto));
    if (!photoButton_) return false;
    const Size win = QKDirector::sharedDirector()->winSize();
    // Half the button's height lifts its lower edge to the screen's bottom, and the scale factor
    // adds a small gap: 60 high at factor 2 gives y = 32, with the edge at 2.
    photoButton_->setPosition(
        Point(win.width / 2, photoButton_->contentSize().height / 2 + 1 * qkContentScaleFactor()));
    auto menu = QKUnderMenu::menuWithItems({photoButton_.get()});
    if (!menu) return false;
    menu->setPosition(Point());
    layer->setFotoMenu(menu.get());
    layer->addChildZ(menu.get(), 95);
    // Reached only when the button and its menu exist, so a camera that fails to build leaves
    // current() as it was.
    gCurrent = this;
    HXScreenCaptureMenu::registerStateDump();
    return true;
}

bool HXScreenCapture::touchBegan(Point) { return false; }

bool HXScreenCapture::mutateGrumbo() {
    // Both are cleared before the checks: after an early return restoreGrumbo finds nothing to
    // undo, and the dump doesn't show the mouth of an earlier photo.
    previousMouth_ = nullptr;
    lastPhotoMouth_.clear();
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    NewGrumbo* g = statistic ? statistic->grumbo() : nullptr;
    if (!g || !g->face() || !g->face()->mouth()) return false;
    HXGrumboFace* face = g->face();
    if (g->isKnockedOut() || face->isGrumboTalking() || face->isCrazyEyesTurnOn() || g->isGrumboHasDisassembledParts())
        return false;
    if (g->freezeEffect()->isGrumboHasEffectedParts() || g->burnEffect()->isGrumboHasEffectedParts() ||
        g->acidEffect()->hasMeltedParts())
        return false;
    const std::vector<std::string> mouths = HXGrumboFace::getPhotoMouthFrames();
    // Also keeps the remainder below from dividing by zero.
    if (mouths.empty()) return false;
    // The old frame must be read before the new one is set, or restoreGrumbo would put the photo
    // mouth back.
    previousMouth_ = face->mouth()->displayedFrame();
    lastPhotoMouth_ = mouths[Random::next32() % mouths.size()];
    face->mouth()->setDisplayFrameByName(lastPhotoMouth_);
    return true;
}

void HXScreenCapture::restoreGrumbo() {
    if (!previousMouth_) return;
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    NewGrumbo* g = statistic ? statistic->grumbo() : nullptr;
    if (g && g->face() && g->face()->mouth()) g->face()->mouth()->setDisplayFrame(previousMouth_.get());
    previousMouth_ = nullptr;
}

void HXScreenCapture::render(QKRenderTexture* target) {
    if (!target) return;
    mutateGrumbo();
    QKDirector* director = QKDirector::sharedDirector();
    target->clear(qkColor4F{0, 0, 0, 1});
    target->begin();
    const int projection = director->projection();
    // The 3D projection holds for the game's children only; the former one returns before the
    // HUD's pieces are drawn.
    director->setProjection(QKDirector::kQKDirectorProjection3D);
    HXGameScene* scene = HXGameScene::sharedGameScene();
    if (QKNode* game = scene ? scene->gameLayer() : nullptr) {
        const std::vector<Ptr<QKNode>> children = game->children();  // a visit may reorder them
        for (const auto& child : children)
            if (child && child->tag() != kHXPhotoHiddenTag) child->visit();
    }
    director->setProjection(projection);
    if (HXMenuLayer* hud = layer_.get()) {
        const std::vector<Ptr<QKNode>> children = hud->children();
        for (const auto& child : children)
            if (child && child->tag() == kHXPhotoHUDTag) child->visit();
    }
    target->end();
    restoreGrumbo();
    ++photosTaken_;
}

void HXScreenCapture::makePhoto(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("shutter_sound.wav");
    const Size win = QKDirector::sharedDirector()->winSize();
    Ptr<QKRenderTexture> target = QKRenderTexture::renderTextureWithCGSize(win);
    if (!target) {
        QKLogLine("HXScreenCapture: no render target for the photo");
        return;
    }
    // Goes together with the y scale of -1 that the photo screen gives this texture; change one
    // and the picture turns over.
    target->setInverseYDrawing(false);
    render(target.get());
    WeakPtr<HXMenuLayer> hud = layer_;
    // The scene is built inside the callback, so the callback owns the target until then, while
    // the HUD is held weakly and may be null by that time.
    QKDirector::sharedDirector()->pushScene([target, hud]() -> Ptr<QKScene> {
        auto scene = QKScene::node();
        auto screen = HXScreenCaptureMenu::menuWithTextureHUDLayer(target.get(), hud.get());
        if (screen) scene->addChild(screen.get());
        return scene;
    });
}
