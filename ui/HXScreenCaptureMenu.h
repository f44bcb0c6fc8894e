// The photo screen, pushed as a scene of its own over the waiting game: the photo in a
// frame with a funny caption the player pages through, Save (the photo with its caption
// into the album; a saved caption hides the button), the microblog and social-network
// composers (TwitterHelper, HXFacebookPostController) and Close. A white flash opens it;
// the doll keeps quiet (its "DisableSpeech" flag) while it exists.
//
// Touches: the screen claims every touch at priority −1000; its buttons' menu is asked
// before it (the modal menus' priority).
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "character/HXFlagsHandler.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKLayer.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKSprite.h"
#include "items/framework/HXShading.h"
#include "platform/Image.h"

class Array;
class HXMenuLayer;
class QKMenu;
class TWViewController;

class HXScreenCaptureMenu : public QKLayer {
public:
    static constexpr int kTouchPriority = -1000;
    static constexpr float kFinalScale = 0.63f;
    static constexpr const char* kTitlesFile = "ScreenshotTitles.plist";
    static constexpr const char* kCaptionFont = "QLM_Font-0.fnt";
    static constexpr const char* kSaveDeniedTitle = "Couldn't Save Photo";
    static constexpr const char* kSaveDeniedMessage =
        "Please go to Settings > Privacy > Photos to allow Ruckamo to save photos to your library.";

    // The screen over the photo in the render target; hud is the menu layer whose touches
    // come back when the screen closes (may be null).
    static Ptr<HXScreenCaptureMenu> menuWithTextureHUDLayer(QKRenderTexture* texture, HXMenuLayer* hud);
    HXScreenCaptureMenu();
    ~HXScreenCaptureMenu() override;
    bool initWithTexture(QKRenderTexture* texture);

    // The captions of the list in random order, each string once, "\n" marks made line breaks.
    static std::vector<std::string> shuffledTitles(const Array* titles);
    // Whether the doll's trunk is in the upper half of the world (the caption then goes below).
    static bool isGrumboTop();

    void flash();
    void updateTitle();
    void nextTitle(Object* sender = nullptr);
    void previosTitle(Object* sender = nullptr);
    void saveFile(Object* sender = nullptr);
    // The album's answer: 0 saved, −3310 not allowed (the alert), anything else ignored.
    void imageDidFinishSavingWithErrorContextInfo(int error);
    void addIndexToSavedTitles();
    bool isSavedIndex() const { return isSavedIndex(currentIndex_); }
    bool isSavedIndex(unsigned index) const;
    // The photo with its caption, without the frame, as it is exported.
    Ptr<QKRenderTexture> getCopyTexture();
    RGBAImage getFinalImage(QKRenderTexture* copy);
    RGBAImage exportedImage() { return getFinalImage(getCopyTexture().get()); }
    void dismiss(Object* sender = nullptr);
    void startLoading();
    void endLoading();
    void postTweet(Object* sender = nullptr);
    void postFacebook(Object* sender = nullptr);
    // "I'm playing ..." with the short link and the version.
    static std::string shareText();

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void onExit() override;

    // ---- state -------------------------------------------------------------------------------
    const std::vector<std::string>& randomTitles() const { return randomTitles_; }
    unsigned currentIndex() const { return currentIndex_; }
    const std::set<std::string>& savedTitles() const { return savedTitles_; }
    bool isTopLabel() const { return isTopLabel_; }
    Point labelStatrPosition() const { return labelStatrPosition_; }
    QKLabelBMFont* label() const { return label_.get(); }
    QKMenuItemSprite* saveOnDevice() const { return saveOnDevice_.get(); }
    QKSprite* screenShotImage() const { return screenShotImage_.get(); }
    QKNode* screenShotWithBorder() const { return screenShotWithBorder_.get(); }
    QKMenu* buttonsMenu() const { return menu_.get(); }
    // The screen on stage now (null when none): the dump and tests.
    static HXScreenCaptureMenu* shownMenu();
    // The dump's "photo" section: the camera, the screen, its captions and buttons, the
    // composer shown, the album; registered once by the camera.
    static void registerStateDump();
    static nlohmann::json dumpJson();
    // Name → rectangle in window points of every button (the dump, scripts).
    std::vector<std::pair<std::string, Rect>> buttonRects() const;

    std::string className() const override { return "HXScreenCaptureMenu"; }

private:
    void buildFrame(float iw, float ih);
    void buildButtons(Point c, float hw, float hh);
    void hideSaveButton();
    void holdButtonsFor(TWViewController* composer);
    void showSaveButton();
    Ptr<QKMenuItemSprite> button(const std::string& frame, const std::string& pressed, SEL_CallFuncO action);

    Ptr<QKRenderTexture> renderTexture_;
    Ptr<QKSprite> screenShotImage_;
    Ptr<QKNode> screenShotWithBorder_;
    Ptr<QKLabelBMFont> label_;
    bool isTopLabel_ = true;
    Point labelStatrPosition_;
    std::vector<std::string> randomTitles_;
    unsigned currentIndex_ = 0;
    std::set<std::string> savedTitles_;
    Ptr<QKMenuItemSprite> saveOnDevice_;
    Ptr<QKMenu> menu_;
    std::vector<std::pair<std::string, WeakPtr<QKMenuItemSprite>>> namedButtons_;
    Ptr<HXShading> shading_;
    HXFlagsHandler flagHandler_;
    WeakPtr<HXMenuLayer> hud_;
    bool loading_ = false;
    bool multiTouchWasOn_ = true;
};
