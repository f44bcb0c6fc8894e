/*
 * Shows a fresh photo in a frame with a caption that can be changed, and lets the player save or
 * share the picture. initWithTexture builds the whole screen: photo and caption hang on one node
 * that shrinks into place, with the buttons laid out around its final size. The arrows move
 * currentIndex_, and updateTitle then sets the caption and shows or hides the save button, since
 * savedTitles_ remembers saves per caption. Saving puts up a loading overlay that comes down when
 * the album answers or the screen exits. For export the photo and caption are drawn again, without
 * frame or buttons.
 */
#include "ui/HXScreenCaptureMenu.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/EAGLView.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKMenu.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/GameSettings.h"
#include "platform/Log.h"
#include "platform/PhotoAlbum.h"
#include "platform/SecureStore.h"
#include "platform/SocialClient.h"
#include "platform/StateDump.h"
#include "platform/Clock.h"
#include "platform/SystemAlert.h"
#include "platform/Value.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXFacebookPostController.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXScreenCapture.h"
#include "ui/HXTwitterPostController.h"
#include "ui/TwitterHelper.h"

namespace {
// Weak, so it doesn't keep a closed screen alive; shownMenu also asks whether the screen is
// running.
WeakPtr<HXScreenCaptureMenu> gShownMenu;

// Shared by the show and hide animations of the save button, so that either can stop the other
// before it starts.
constexpr int kSaveButtonActionTag = 0x5A7E;

// The border pieces are image files; the long ones repeat along the photo's edges.
Ptr<QKSprite> borderSprite(const std::string& file) {
    Ptr<QKSprite> s = QKSprite::spriteWithFile(file);
    // With repeat wrapping, a texture rect longer than the image tiles it instead of stretching
    // it; buildFrame relies on this for the edges.
    if (s && s->texture()) s->texture()->setTexWrapMode(GL_REPEAT, GL_REPEAT);
    return s;
}

Size sizeOf(const QKNode* n) { return n ? n->contentSize() : Size(); }
}  // namespace

Ptr<HXScreenCaptureMenu> HXScreenCaptureMenu::menuWithTextureHUDLayer(QKRenderTexture* texture, HXMenuLayer* hud) {
    auto m = make<HXScreenCaptureMenu>();
    // Set before the init, so the HUD is already known while the screen is being built.
    m->hud_ = hud;
    if (!m->initWithTexture(texture)) return nullptr;
    return m;
}

HXScreenCaptureMenu::HXScreenCaptureMenu() = default;

HXScreenCaptureMenu::~HXScreenCaptureMenu() {
    // Gives the view back the multi-touch setting that initWithTexture read before switching it
    // off.
    if (QKDirector* d = QKDirector::sharedDirector(); d && d->openGLView()) d->openGLView()->setMultipleTouchEnabled(multiTouchWasOn_);
    if (saveOnDevice_) saveOnDevice_->stopAllActions();
    if (screenShotWithBorder_) screenShotWithBorder_->stopAllActions();
}

// Draws the captions in random order until none are left. Each draw removes every entry with the
// same text, so duplicates show once: {A, B, A} gives A, B or B, A. A null array gives an empty
// list.
std::vector<std::string> HXScreenCaptureMenu::shuffledTitles(const Array* titles) {
    std::vector<std::string> rest;
    if (titles)
        for (const Value& v : titles->items()) {
            if (v.isString()) rest.push_back(v.str());
            else QKLogLine(std::string("photo screen: a caption of ") + kTitlesFile + " is not text; left out");
        }
    std::vector<std::string> out;
    while (!rest.empty()) {
        const std::string pick = rest[Random::next32() % rest.size()];
        // The raw text stays in pick because the erase below compares with it. Were the converted
        // caption compared instead, one with a line break would match nothing and the loop would
        // not end.
        std::string caption = pick;
        // The file writes a line break as the two characters backslash and n; each pair becomes
        // one newline. The search goes on one place further, just after the inserted character.
        for (size_t at = caption.find("\\n"); at != std::string::npos; at = caption.find("\\n", at + 1))
            caption.replace(at, 2, "\n");
        out.push_back(caption);
        rest.erase(std::remove(rest.begin(), rest.end(), pick), rest.end());
    }
    return out;
}

// Tells whether the doll's body is at or above the middle of the world. Without a doll the answer
// is false, which puts the caption at the top.
bool HXScreenCaptureMenu::isGrumboTop() {
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = cache ? cache->getMainCharacter() : nullptr;
    if (!g || !g->body()) return false;
    return g->body()->GetPosition().y >= HXWorldCenter.y;
}

bool HXScreenCaptureMenu::initWithTexture(QKRenderTexture* texture) {
    if (!texture || !texture->texture()) {
        QKLogLine("photo screen: no photo to show");
        return false;
    }
    // Keeps the render target alive as long as the screen shows its texture.
    renderTexture_ = texture;
    QKDirector* director = QKDirector::sharedDirector();
    const Size win = director->winSize();
    const Point c(win.width / 2, win.height / 2);
    // Rounded down so that the margins are whole multiples: a factor of 1.5 counts as 1 here.
    const float s = std::floor(qkContentScaleFactor());

    screenShotImage_ = QKSprite::spriteWithTexture(texture->texture());
    if (!screenShotImage_) return false;
    // The photo's rows are stored bottom up compared with what a sprite expects, so it is mirrored
    // to stand upright.
    screenShotImage_->setScaleY(-1);
    setIsTouchEnabled(true);
    if (EAGLView* view = director->openGLView()) {
        // The old setting must be read before it is switched off, because the destructor writes it
        // back.
        multiTouchWasOn_ = view->multipleTouchEnabled();
        view->setMultipleTouchEnabled(false);
    }
    const float iw = screenShotImage_->contentSize().width, ih = screenShotImage_->contentSize().height;
    // Half the photo's size as it will be after the closing animation, not as it is now; title and
    // buttons are placed by it and so don't have to move.
    const float hw = iw * kFinalScale / 2, hh = ih * kFinalScale / 2;

    if (auto fon = QKSprite::spriteWithSpriteFrameName("Achievements_Fon.png")) {
        fon->setPosition(c);
        const Size fs = fon->contentSize();
        // The larger ratio makes the background cover the window without distortion. A 240 × 200
        // picture in a 480 × 320 window has ratios 2 and 1.6; 2 gives 480 × 400, and the surplus
        // height falls outside.
        if (fs.width > 0 && fs.height > 0) fon->setScale(std::max(win.width / fs.width, win.height / fs.height));
        addChild(fon.get());
    }

    screenShotWithBorder_ = QKNode::node();
    screenShotWithBorder_->setPosition(c);
    addChildZ(screenShotWithBorder_.get(), 1);
    screenShotWithBorder_->addChildZ(screenShotImage_.get(), 1);
    buildFrame(iw, ih);

    // The caption goes to the half the doll is not in, so it doesn't cover him.
    isTopLabel_ = !isGrumboTop();
    // Relative to the bordered node, which sits at the window's centre. With a height of 320 and s
    // = 1 the caption is at 160 - 64 = 96 at the top or 31 - 160 = -129 at the bottom.
    labelStatrPosition_ = isTopLabel_ ? Point(0, c.y - 64 * s) : Point(0, 31 * s - c.y);
    randomTitles_ = shuffledTitles(QKFileCache::arrayWithFileShared(kTitlesFile).get());
    if (randomTitles_.empty()) QKLogLine(std::string("photo screen: no captions in ") + kTitlesFile);
    savedTitles_.clear();
    currentIndex_ = 0;
    // With no captions the label is still made, with empty text, and the screen works on without
    // them.
    label_ = QKLabelBMFont::labelWithStringFntFile(randomTitles_.empty() ? "" : randomTitles_[0], kCaptionFont);
    if (label_) {
        label_->setPosition(labelStatrPosition_);
        screenShotWithBorder_->addChildZ(label_.get(), 2);
    }

    flash();

    if (auto title = QKSprite::spriteWithSpriteFrameName("PHOTOSHOT_title.png")) {
        title->setPosition(Point(c.x, c.y + hh + title->contentSize().height / 2 + 8 * s));
        addChildZ(title.get(), 2);
    }
    buildButtons(c, hw, hh);

    flagHandler_.addFlagForKey(kHXFlagDisableSpeech);

    // The photo shrinks to 0.6 in half a second and settles at kFinalScale in another tenth. Frame
    // and caption are children of this node and shrink with it.
    screenShotWithBorder_->runAction(
        QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.5f, 0.6f).get(),
                                 QKScaleTo::actionWithDurationScale(0.1f, kFinalScale).get())
            .get());
    // Set last, so that a screen whose init failed is not registered.
    gShownMenu = this;
    return true;
}

void HXScreenCaptureMenu::buildFrame(float iw, float ih) {
    QKNode* frame = screenShotWithBorder_.get();
    auto left = borderSprite("PHOTOSHOT_border_SIDE.png");
    auto right = borderSprite("PHOTOSHOT_border_SIDE.png");
    auto top = borderSprite("PHOTOSHOT_border_TOP.png");
    auto bottom = borderSprite("PHOTOSHOT_border_BOTTOM.png");
    // The four edges come together or not at all. A corner that can't be loaded is left out on its
    // own further down.
    if (!left || !right || !top || !bottom) {
        QKLogLine("photo screen: the photo's frame is missing; the photo shows without it");
        return;
    }
    const float sidew = left->contentSize().width;
    const float toph = top->contentSize().height, bottomh = bottom->contentSize().height;
    // The sides are cut to the photo's height and the top and bottom pieces to its width, in the
    // photo's unscaled size, since the parent node does the scaling.
    left->setTextureRect(Rect(0, 0, sidew, ih));
    right->setTextureRect(Rect(0, 0, sidew, ih));
    right->setFlipX(true);
    top->setTextureRect(Rect(0, 0, iw, toph));
    bottom->setTextureRect(Rect(0, 0, iw, bottomh));
    // Each piece is centred half its thickness outside the photo, so its inner edge touches the
    // picture. For a photo 480 wide and a side 10 wide, lx = -240 - 5 = -245, covering -250 to
    // -240.
    const float lx = -iw / 2 - sidew / 2, rx = iw / 2 + sidew / 2;
    const float ty = ih / 2 + toph / 2, by = -ih / 2 - bottomh / 2;
    left->setPosition(Point(lx, 0));
    right->setPosition(Point(rx, 0));
    top->setPosition(Point(0, ty));
    bottom->setPosition(Point(0, by));
    for (auto* piece : {left.get(), right.get(), top.get(), bottom.get()}) frame->addChildZ(piece, 2);
    struct Corner {
        const char* file;
        float x, y;
        bool flip;
    };
    // The corners sit where the centre lines of two edges cross. One image serves left and right,
    // mirrored for the right.
    for (const Corner& k : {Corner{"PHOTOSHOT_border_BOTTOM-corner.png", lx, by, false},
                            Corner{"PHOTOSHOT_border_BOTTOM-corner.png", rx, by, true},
                            Corner{"PHOTOSHOT_border_TOP-corner.png", lx, ty, false},
                            Corner{"PHOTOSHOT_border_TOP-corner.png", rx, ty, true}}) {
        auto corner = QKSprite::spriteWithFile(k.file);
        if (!corner) continue;
        corner->setFlipX(k.flip);
        corner->setPosition(Point(k.x, k.y));
        // One level below the edges at z 2, so the edges cover a corner where they overlap.
        frame->addChildZ(corner.get(), 1);
    }
}

Ptr<QKMenuItemSprite> HXScreenCaptureMenu::button(const std::string& frame, const std::string& pressed,
                                                  SEL_CallFuncO action) {
    auto normal = QKSprite::spriteWithSpriteFrameName(frame);
    auto selected = QKSprite::spriteWithSpriteFrameName(pressed);
    auto item = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(normal.get(), selected.get(), this,
                                                                                   action);
    return item;
}

void HXScreenCaptureMenu::buildButtons(Point c, float hw, float hh) {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = std::floor(qkContentScaleFactor());
    auto close = button("Achievements_Closed.png", "Achievements_Closed_Press.png",
                        callfuncO_selector(HXScreenCaptureMenu::dismiss));
    auto next = button("Achievements_Right.png", "Achievements_Right_Press.png",
                       callfuncO_selector(HXScreenCaptureMenu::nextTitle));
    auto previous = button("Achievements_Left.png", "Achievements_Left_Press.png",
                           callfuncO_selector(HXScreenCaptureMenu::previosTitle));
    auto microblog = button("PHOTOSHOT_button-TWITTER.png", "PHOTOSHOT_button-TWITTER-pressed.png",
                            callfuncO_selector(HXScreenCaptureMenu::postTweet));
    auto social = button("PHOTOSHOT_button-FACEBOOK.png", "PHOTOSHOT_button-FACEBOOK-pressed.png",
                         callfuncO_selector(HXScreenCaptureMenu::postFacebook));
    saveOnDevice_ = button("PHOTOSHOT_button-SAVE.png", "PHOTOSHOT_button-SAVE-pressed.png",
                           callfuncO_selector(HXScreenCaptureMenu::saveFile));
    if (!close || !next || !previous || !microblog || !social || !saveOnDevice_) {
        // menu_ is still unset here and stays so, which is why holdButtonsFor checks it before
        // use.
        QKLogLine("photo screen: a button could not be made");
        return;
    }
    const Size cs = sizeOf(close.get()), ns = sizeOf(next.get()), ps = sizeOf(previous.get());
    const Size ms = sizeOf(microblog.get()), fs = sizeOf(social.get());
    // The centre lies a whole button width and height from the corner, which leaves half a button
    // as margin: 40 wide in a 480 window is centred at 440 and ends at 460.
    close->setPosition(Point(win.width - cs.width, win.height - cs.height));
    next->setPosition(Point(c.x + hw + ns.width / 2 + 10 * s, c.y - hh + ns.height / 2));
    previous->setPosition(Point(c.x - hw - ps.width / 2 - 10 * s, c.y - hh + ps.height / 2));
    // The share row hangs below the photo's lower edge and is lined up from the right: this button
    // first, then the other network's button to its left, then the caption sprite.
    const Point mp(c.x + hw - ms.width / 2 + 6 * s, c.y - hh - ms.height / 2 - 11 * s);
    microblog->setPosition(mp);
    social->setPosition(Point(mp.x - ms.width / 2 - fs.width / 2 - 4 * s, mp.y));
    // Mirrors the microblog button about the window's middle: with mp.x = 380 in a 480 window,
    // save goes to x = 100.
    saveOnDevice_->setPosition(Point(win.width - mp.x, mp.y));
    if (auto shareTo = QKSprite::spriteWithSpriteFrameName("PHOTOSHOT_caption-SHARETO.png")) {
        shareTo->setPosition(
            Point(social->position().x - fs.width / 2 - shareTo->contentSize().width / 2 - 4 * s, mp.y + 2 * s));
        addChildZ(shareTo.get(), 2);
    }
    menu_ = HXAlertMenu::menu();
    for (QKMenuItem* item : {static_cast<QKMenuItem*>(close.get()), static_cast<QKMenuItem*>(previous.get()),
                             static_cast<QKMenuItem*>(next.get()), static_cast<QKMenuItem*>(social.get()),
                             static_cast<QKMenuItem*>(microblog.get()), static_cast<QKMenuItem*>(saveOnDevice_.get())})
        menu_->addChild(item);
    // With the menu at the origin, the items' positions are also positions on this layer, which
    // buttonRects depends on.
    menu_->setPosition(Point());
    addChildZ(menu_.get(), 3);
    namedButtons_ = {{"close", close}, {"previous", previous}, {"next", next},
                     {"social", social}, {"microblog", microblog}, {"save", saveOnDevice_}};
}

std::vector<std::pair<std::string, Rect>> HXScreenCaptureMenu::buttonRects() const {
    std::vector<std::pair<std::string, Rect>> out;
    for (const auto& [name, weak] : namedButtons_) {
        QKMenuItemSprite* item = weak.get();
        if (!item) continue;
        const Size sz = item->contentSize();
        const Point p = item->position();
        // Turns a centre position into a rect by its lower left corner: a 40 × 20 button at (100,
        // 50) gives (80, 40, 40, 20).
        out.emplace_back(name, Rect(p.x - sz.width / 2, p.y - sz.height / 2, sz.width, sz.height));
    }
    return out;
}

HXScreenCaptureMenu* HXScreenCaptureMenu::shownMenu() {
    HXScreenCaptureMenu* m = gShownMenu.get();
    // A screen can outlive its scene while something still holds it; one that is not running
    // counts as not shown.
    return m && m->isRunning() ? m : nullptr;
}

// ---- flash and captions --------------------------------------------------------------------

void HXScreenCaptureMenu::flash() {
    // The white sheet lies at z 1, under the title at 2 and the buttons at 3, so these stay
    // visible through the flash.
    shading_ = HXShading::node();
    if (!shading_) return;
    addChildZ(shading_.get(), 1);
    // Full white is set with a duration of 0 and applied at once by updateShading, so that the
    // one-second fade to clear starts from white.
    shading_->fadeToWithDurationIsFinishZColor(255, 0, false, 1, qkColor3B{255, 255, 255});
    shading_->updateShading();
    shading_->fadeToWithDurationIsFinish(0, 1.0f, true);
}

void HXScreenCaptureMenu::nextTitle(Object*) {
    // Wraps past the end: with three captions, 2 is followed by 0. An empty list leaves the index
    // at 0.
    if (!randomTitles_.empty()) currentIndex_ = currentIndex_ + 1 >= randomTitles_.size() ? 0 : currentIndex_ + 1;
    updateTitle();
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
}

void HXScreenCaptureMenu::previosTitle(Object*) {
    // Index 0 is handled apart because the index is unsigned and 0 - 1 would wrap to a huge
    // number; with three captions it goes to 2.
    if (!randomTitles_.empty())
        currentIndex_ = currentIndex_ == 0 ? static_cast<unsigned>(randomTitles_.size() - 1) : currentIndex_ - 1;
    updateTitle();
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
}

bool HXScreenCaptureMenu::isSavedIndex(unsigned index) const {
    // The set holds indexes as decimal text, so caption 3 is looked up as "3".
    return savedTitles_.count(std::to_string(index)) != 0;
}

void HXScreenCaptureMenu::hideSaveButton() {
    if (!saveOnDevice_) return;
    // Disabled before the check for visibility and before the animation, so a button that is still
    // fading can't start another save.
    saveOnDevice_->setIsEnabled(false);
    if (!saveOnDevice_->visible()) return;
    saveOnDevice_->stopActionByTag(kSaveButtonActionTag);
    // Grows to 1.2 in 0.03 s and shrinks to 0 in 0.07 s, which together last as long as the 0.1 s
    // fade beside them. QKHide runs after both and clears the visible flag that the check above
    // and showSaveButton read.
    auto scale = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.03f, 1.2f).get(),
                                          QKScaleTo::actionWithDurationScale(0.07f, 0).get());
    auto hide = QKSequence::actionOneTwo(
        QKSpawn::actionOneTwo(QKFadeTo::actionWithDurationOpacity(0.1f, 0).get(), scale.get()).get(),
        QKHide::action().get());
    hide->setTag(kSaveButtonActionTag);
    saveOnDevice_->runAction(hide.get());
}

void HXScreenCaptureMenu::showSaveButton() {
    if (!saveOnDevice_) return;
    // A fully shown button is only enabled again, without replaying the animation. One that is
    // hidden or partly faded is brought back.
    if (saveOnDevice_->opacity() != 255 || !saveOnDevice_->visible()) {
        // A hide still under way has to stop first, or its final QKHide would make the button
        // vanish again after it was shown.
        saveOnDevice_->stopActionByTag(kSaveButtonActionTag);
        saveOnDevice_->setVisible(true);
        auto scale = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.07f, 1.2f).get(),
                                              QKScaleTo::actionWithDurationScale(0.03f, 1.0f).get());
        auto show = QKSpawn::actionOneTwo(QKFadeTo::actionWithDurationOpacity(0.1f, 255).get(), scale.get());
        show->setTag(kSaveButtonActionTag);
        saveOnDevice_->runAction(show.get());
    }
    saveOnDevice_->setIsEnabled(true);
}

void HXScreenCaptureMenu::updateTitle() {
    // The button follows the caption, not the photo: once caption 0 is saved, moving to caption 1
    // offers the save again and going back to 0 hides it.
    if (isSavedIndex()) hideSaveButton();
    else showSaveButton();
    // The index check also covers an empty caption list, where index 0 is already out of range.
    if (label_ && currentIndex_ < randomTitles_.size()) label_->setString(randomTitles_[currentIndex_]);
}

// ---- the exported image -----------------------------------------------------------------------

Ptr<QKRenderTexture> HXScreenCaptureMenu::getCopyTexture() {
    const Size win = QKDirector::sharedDirector()->winSize();
    Ptr<QKRenderTexture> copy = QKRenderTexture::renderTextureWithCGSize(win);
    if (!copy || !screenShotImage_) {
        QKLogLine("photo screen: no render target for the exported photo");
        return nullptr;
    }
    // Drawn upright into a target that stores its rows top first, so that reading it back
    // gives the picture as the player sees it on the photo screen.
    const Point c(win.width / 2, win.height / 2);
    const float s = qkContentScaleFactor();
    copy->clear(qkColor4F{0, 0, 0, 1});
    copy->begin();
    // visit is called on the photo directly, so the shrunken parent has no part in it and the
    // picture comes out at full size. Its position must then count from the window's corner, and
    // the old one is put back because the same sprite is still on screen.
    const Point photoAt = screenShotImage_->position();
    screenShotImage_->setPosition(c);
    screenShotImage_->visit();
    screenShotImage_->setPosition(photoAt);
    if (label_) {
        // The on-screen caption position moved from centre to corner coordinates. With a height of
        // 320 and a factor of 1 the top caption is at 320 - 64 = 256, which is 160 + 96, and the
        // bottom one at 31, which is 160 - 129.
        label_->setPosition(isTopLabel_ ? Point(c.x, 2 * c.y - 64 * s) : Point(c.x, 31 * s));
        label_->visit();
        label_->setPosition(labelStatrPosition_);
    }
    copy->end();
    return copy;
}

RGBAImage HXScreenCaptureMenu::getFinalImage(QKRenderTexture* copy) {
    if (!copy) return RGBAImage();
    RGBAImage image = copy->getUIImageFromBuffer();
    // Blending the caption's soft edges can lower the alpha stored in the target, which would
    // leave see-through spots in the exported picture.
    image.makeOpaque();
    return image;
}

// ---- saving -------------------------------------------------------------------------------------

void HXScreenCaptureMenu::saveFile(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    if (loading_) return;  // one save at a time
    RGBAImage image = exportedImage();
    // Comes before the write, so that a callback arriving at once already finds loading_ set and
    // can take the overlay down.
    startLoading();
    WeakPtr<HXScreenCaptureMenu> self(this);
    PhotoAlbum::shared().writeImageToSavedPhotosAlbum(image, [self](int error) {
        // A screen closed meanwhile took its overlay down as it left.
        if (HXScreenCaptureMenu* menu = self.get()) menu->imageDidFinishSavingWithErrorContextInfo(error);
    });
}

void HXScreenCaptureMenu::imageDidFinishSavingWithErrorContextInfo(int error) {
    // Comes first for every result, so touches return after a failure too. Errors other than
    // denied access show no alert and leave the caption unmarked, so it can be saved again.
    endLoading();
    if (error == 0) {
        addIndexToSavedTitles();
    } else if (error == PhotoAlbum::kErrorAccessDenied) {
        SystemAlert::alertWithTitle(kSaveDeniedTitle, kSaveDeniedMessage, nullptr, "OK", {})->show();
    }
}

void HXScreenCaptureMenu::addIndexToSavedTitles() {
    // Marks the caption now shown. The overlay disabled touches during the save, so the arrows
    // could not have changed the index since the image was made.
    savedTitles_.insert(std::to_string(currentIndex_));
    if (!saveOnDevice_) return;
    saveOnDevice_->setIsEnabled(false);
    saveOnDevice_->stopActionByTag(kSaveButtonActionTag);
    auto scale = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.03f, 1.2f).get(),
                                          QKScaleTo::actionWithDurationScale(0.07f, 0).get());
    // The same exit as in hideSaveButton, but after a pause of 0.1 s: the button waits until 0.1,
    // fades and shrinks until 0.2 and is then hidden.
    auto hide = QKSequence::actions(
        {QKDelayTime::actionWithDuration(0.1f).get(),
         QKSpawn::actionOneTwo(QKFadeTo::actionWithDurationOpacity(0.1f, 0).get(), scale.get()).get(),
         QKHide::action().get()});
    hide->setTag(kSaveButtonActionTag);
    saveOnDevice_->runAction(hide.get());
}

void HXScreenCaptureMenu::startLoading() {
    loading_ = true;
    QKDirector::sharedDirector()->addLoadingViewAndDisableTouches();
}

void HXScreenCaptureMenu::endLoading() {
    // Called by both the album's answer and onExit; the flag lets only the first take down the
    // overlay, so each startLoading is matched by one removal.
    if (!loading_) return;
    loading_ = false;
    QKDirector::sharedDirector()->removeLoadingViewAndEnableTouches();
}

// ---- leaving and sharing --------------------------------------------------------------------

void HXScreenCaptureMenu::dismiss(Object*) {
    // Popping the scene may drop the last reference to this screen, while hud_ is still needed on
    // the lines after it.
    Ptr<HXScreenCaptureMenu> keep(this);
    QKDirector::sharedDirector()->popScene();
    if (HXMenuLayer* hud = hud_.get()) hud->setIsTouchEnabled(true);
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
}

// Joins the message, the short link and the version with single spaces; both sharing buttons send
// the same text.
std::string HXScreenCaptureMenu::shareText() {
    return std::string("I'm playing Ruckamo: Brennoch! wow!") + " " + GameSettings::shared().shortLink() + " " +
           HXGlobalStatistic::currentVersion();
}

void HXScreenCaptureMenu::postTweet(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    RGBAImage image = exportedImage();
    // The picture is finished before the composer opens, and the composer returned here decides
    // how long the buttons stay off.
    holdButtonsFor(TwitterHelper::sharedInstance()->presentSendTweetSheetOnViewControllerWithTextImage(this, shareText(), image).get());
}

void HXScreenCaptureMenu::postFacebook(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    RGBAImage image = exportedImage();
    holdButtonsFor(HXFacebookPostController::presentOnNodeWithTextImage(this, shareText(), image).get());
}

// The screen's buttons sleep while a composer covers them.
void HXScreenCaptureMenu::holdButtonsFor(TWViewController* composer) {
    // Without a composer nothing would ever call the close handler, so the buttons must stay on.
    if (!composer || !menu_) return;
    menu_->setIsTouchEnabled(false);
    // The handler may run after this screen is gone, so it holds the menu weakly and does nothing
    // if it no longer exists.
    WeakPtr<QKMenu> menu(menu_.get());
    composer->setOnClose([menu] {
        if (QKMenu* m = menu.get()) m->setIsTouchEnabled(true);
    });
}

// ---- touches -------------------------------------------------------------------------------------

void HXScreenCaptureMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

// Claiming each touch, together with the swallowing asked for above, keeps it from delegates that
// come later in the dispatcher's order, such as a layer underneath.
bool HXScreenCaptureMenu::touchBeganWithEvent(QKTouch*, QKEvent*) { return true; }

void HXScreenCaptureMenu::onExit() {
    // Leaving in the middle of a save must not leave the overlay up and touches off. An answer
    // that arrives later finds loading_ false and removes nothing.
    endLoading();
    QKLayer::onExit();
}

// ---- state dump ------------------------------------------------------------------------------------

void HXScreenCaptureMenu::registerStateDump() {
    // Each camera that is set up calls this, but the section is added only the first time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    StateDump::addSection("photo", [] { return dumpJson(); });
}

nlohmann::json HXScreenCaptureMenu::dumpJson() {
    nlohmann::json j;
    if (HXScreenCapture* camera = HXScreenCapture::current(); camera && camera->photoButton()) {
        QKMenuItemSprite* b = camera->photoButton();
        const Size sz = b->contentSize();
        j["cameraButton"] =
            jsonFromRect(Rect(b->position().x - sz.width / 2, b->position().y - sz.height / 2, sz.width, sz.height));
        // Looks at the button and its menu only; a hidden layer further up doesn't change the
        // value.
        j["cameraShown"] = b->visible() && b->parent() && b->parent()->visible();
        j["photosTaken"] = camera->photosTaken();
        j["lastPhotoMouth"] = camera->lastPhotoMouth();
    } else {
        j["cameraButton"] = nullptr;
    }
    // Null unless a photo screen is running, in which case the dump has "screenShown" as true and
    // the "screen" object as well.
    HXScreenCaptureMenu* m = shownMenu();
    j["screenShown"] = m != nullptr;
    if (m) {
        nlohmann::json screen;
        screen["captions"] = m->randomTitles_;
        screen["currentIndex"] = m->currentIndex_;
        screen["caption"] = m->label_ ? m->label_->string() : "";
        screen["savedTitles"] = m->savedTitles_;
        screen["isTopLabel"] = m->isTopLabel_;
        screen["labelPosition"] = {m->labelStatrPosition_.x, m->labelStatrPosition_.y};
        if (QKMenuItemSprite* save = m->saveOnDevice_.get())
            screen["saveButton"] = {{"visible", save->visible()}, {"enabled", save->isEnabled()},
                                    {"opacity", save->opacity()}, {"scale", save->scale()}};
        nlohmann::json buttons = nlohmann::json::object();
        for (const auto& [name, r] : m->buttonRects()) buttons[name] = jsonFromRect(r);
        screen["buttons"] = buttons;
        screen["saving"] = m->loading_;
        j["screen"] = screen;
    }
    TWViewController* composer = TWViewController::presentedComposer();
    // An empty json value is written as null, so the key is present with or without an open
    // composer.
    j["composer"] = composer ? composer->dumpJson() : nlohmann::json();
    const std::vector<std::string> photos = PhotoAlbum::shared().savedPhotos();
    // Gives the file name of the last photo without its folder, or an empty text for an empty
    // album, where back() must not be called.
    j["album"] = {{"photos", photos.size()},
                  {"last", photos.empty() ? "" : std::filesystem::path(photos.back()).filename().string()},
                  {"accessDenied", PhotoAlbum::shared().accessDenied()}};
    // Only whether access data is held, never the data.
    j["microblogLoggedIn"] = SecureStore::shared().dataForKey(HXTwitterPostController::kAuthDataKey).has_value();
    j["socialSession"] = {{"open", SocialClient::shared().isSessionOpen()},
                          {"permissions", SocialClient::shared().permissions()},
                          {"requests", SocialClient::shared().requestsMade()}};
    return j;
}
