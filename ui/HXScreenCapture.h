// The camera of the HUD: a button at the bottom centre of the screen that takes a photo of
// the play field and the doll (made to smile for it, without the HUD) and opens the photo
// screen (HXScreenCaptureMenu) over the game.
//
//   auto camera = HXScreenCapture::captureWithLayer(menuLayer);  // adds its menu at z 95
#pragma once

#include "engine/QKMenuItemSprite.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class HXMenuLayer;
class QKRenderTexture;

class HXScreenCapture : public Object {
public:
    // The tags the photo looks at: game-layer children with kHXPhotoHiddenTag stay out of
    // it, HUD children with kHXPhotoHUDTag are drawn into it.
    static constexpr int kHXPhotoHiddenTag = 16;
    static constexpr int kHXPhotoHUDTag = 15;

    static Ptr<HXScreenCapture> captureWithLayer(HXMenuLayer* layer);
    HXScreenCapture();
    ~HXScreenCapture() override;
    // Makes the camera button ("Icon_CAMERA.png", pressed "Icon_CAMERA_pressed.png") in a
    // menu of touch priority 91, hands that menu to the layer (setFotoMenu) and adds it at
    // z 95. False (logged) without a layer.
    bool initWithLayer(HXMenuLayer* layer);

    // Asked about HUD touches nothing else claimed: never claims them.
    bool touchBegan(Point location);

    // The button's action: shutter sound, the photo, the photo screen pushed as a scene.
    void makePhoto(Object* sender = nullptr);
    // Draws the scene into the target (smiling doll, no tag-16 children, the HUD's tag 15).
    void render(QKRenderTexture* target);
    // Gives the doll a photo mouth when he may smile; restoreGrumbo puts the old one back.
    // Answers whether the mouth was changed.
    bool mutateGrumbo();
    void restoreGrumbo();

    // The camera of the HUD shown now (null when none).
    static HXScreenCapture* current();
    QKMenuItemSprite* photoButton() const { return photoButton_.get(); }
    QKSpriteFrame* previousMouth() const { return previousMouth_.get(); }
    // The mouth the doll had on the last photo: a photo mouth's frame name, or "" when he kept his own.
    const std::string& lastPhotoMouth() const { return lastPhotoMouth_; }
    unsigned photosTaken() const { return photosTaken_; }

    std::string className() const override { return "HXScreenCapture"; }

private:
    WeakPtr<HXMenuLayer> layer_;
    Ptr<QKMenuItemSprite> photoButton_;
    Ptr<QKSpriteFrame> previousMouth_;
    std::string lastPhotoMouth_;
    unsigned photosTaken_ = 0;
};
