// The application: starts the game on the GL view (director type, suffixes and scale
// for the device, points per metre, frame interval), runs the logo scene, and carries
// the game through the life cycle: pausing and resuming, saving the player state,
// stopping and restarting the frame loop, memory warnings, the game service's sign-in.
#pragma once

#include <string>

#include "core/HXOrvettiLogoDelegate.h"
#include "engine/EAGLView.h"
#include "platform/Application.h"
#include "platform/Object.h"

class EAGLView;
class QKScene;

// The landscape-only root of the window; its view is the director's GL view.
class RootViewController : public Object {
public:
    static constexpr int kLandscapeRight = 3;
    static constexpr int kLandscapeLeft = 4;
    static constexpr int kLandscapeMask = 24;

    bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    bool shouldAutorotate() const { return true; }
    int supportedInterfaceOrientations() const { return kLandscapeMask; }
    void willRotateToInterfaceOrientationDuration(int orientation, double duration);

    EAGLView* view() const { return view_.get(); }
    void setView(EAGLView* view);

    std::string className() const override { return "RootViewController"; }

private:
    Ptr<EAGLView> view_;
};

// The application window: holds the root view controller.
class AppWindow : public Object {
public:
    RootViewController* rootViewController() const { return root_.get(); }
    void setRootViewController(RootViewController* c) { root_ = c; }
    bool isKeyAndVisible() const { return visible_; }
    void makeKeyAndVisible() { visible_ = true; }
    std::string className() const override { return "UIWindow"; }

private:
    Ptr<RootViewController> root_;
    bool visible_ = false;
};

// The device classes of the start-up table.
struct HXDisplaySetup {
    std::string suffix;
    float contentScale = 1;
    bool retina = false;
};

class VornixAppDelegate : public Object, public ApplicationDelegate, public HXOrvettiLogoDelegate {
public:
    static VornixAppDelegate* sharedDelegate();  // the one made last, or null
    VornixAppDelegate();
    ~VornixAppDelegate() override;

    // The view must be set (the program's GL view) before launching.
    void setGLView(EAGLView* view) { glView_ = view; }

    bool applicationDidFinishLaunchingWithOptions(Dictionary* options) override;
    void applicationWillResignActive() override;
    void applicationDidBecomeActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;
    void applicationDidReceiveMemoryWarning() override;
    void applicationSignificantTimeChange() override;
    void applicationDidReceiveLocalNotification();

    // HXOrvettiLogoDelegate
    void loadData() override;
    void enableSounds() override;
    void restoreSoundsEnabled() override;
    Ptr<QKScene> createNextScene() override;

    void connectToGameCenter();
    void registerForAuthenticationNotification();
    void authenticationChanged();
    void printNewItems();
    void pauseGame();
    void resumeGame();

    AppWindow* window() const { return window_.get(); }
    void setWindow(AppWindow* w) { window_ = w; }
    RootViewController* viewController() const { return viewController_.get(); }
    void setViewController(RootViewController* c) { viewController_ = c; }

    // Suffix, content scale and retina flag for a device.
    static HXDisplaySetup displaySetupForDevice(bool isTablet, bool isRetina, bool is4Inch);

    std::string className() const override { return "VornixAppDelegate"; }

private:
    void authenticationDidChange(class Notification* n);
    Ptr<AppWindow> window_;
    Ptr<RootViewController> viewController_;
    Ptr<EAGLView> glView_;
    bool observingAuthentication_ = false;
};

// The game service can be used: the local player is signed in.
bool HXIsGameCenterAvailable();

// Writes the build lines to the log (start of the program).
void HXLogBuildInformation();
