// The maker's animated logo, the first scene: the letters swing in on a camera orbit,
// the icon rolls onto its place with a gleam and a twinkle, the animated character
// shows, and at 9.5 s the delegate loads the game's services and the scene fades to
// the next one.
#pragma once

#include <vector>

#include "core/HXOrvettiLogoDelegate.h"
#include "engine/QKScene.h"

class QKSprite;
class QKFiniteTimeAction;

class HXOrvettiLogo : public QKScene {
public:
    static constexpr float kShowNextSceneTime = 9.5f;
    static constexpr const char* kMusicFile = "hilight1.wav";
    static constexpr const char* kLogoSoundFile = "orvetti_logo.wav";
    static constexpr const char* kJingleFile = "title_jingle.wav";

    static Ptr<HXOrvettiLogo> sceneWithDelegate(HXOrvettiLogoDelegate* delegate);
    HXOrvettiLogo();
    ~HXOrvettiLogo() override;
    bool initWithDelegate(HXOrvettiLogoDelegate* delegate);

    void visit() override;
    Ptr<QKFiniteTimeAction> actionToChangeApToWithTarget(Point anchor, QKNode* node);

    void startAnimation();
    void showOrvettiLogo();
    void rotateOrvettiLogo();
    void logoMusic();
    void showOrvettiIcon();
    void showOrvettiIconReflection();
    void showOrvettiIconStar();
    void showAnimatedGrumbo();
    void showNextScene();
    void preloadSounds();

    const std::vector<Ptr<QKNode>>& logoSprites() const { return logoSprites_; }
    QKSprite* orvettiIcon() const { return orvettiIcon_.get(); }
    Point starPos() const { return starPos_; }
    // How far the shadow steps with each corner of the icon's roll.
    float shadowStep() const;
    bool hasShownNextScene() const { return shownNextScene_; }

    std::string className() const override { return "HXOrvettiLogo"; }

private:
    HXOrvettiLogoDelegate* delegate_ = nullptr;
    std::vector<Ptr<QKNode>> logoSprites_;
    Ptr<QKSprite> orvettiIcon_;
    Ptr<QKSprite> backGround_;
    Ptr<QKSprite> iconReflectionMask_;
    float orbitCameraDuration_ = 1;
    float delta_ = 0.1f;
    Point starPos_;
    bool shownNextScene_ = false;
};
