// The loading scene between the logo and the game: shows the loading picture, asks once
// for permission to send notifications and schedules the reminders and holiday
// greetings, looks up a newer store version in the background, then loads the physics
// shapes, the sprite frames and the decoded sounds, reads the textures of the notepad's first
// pages (held by the game scene, so the fade's end keeps them) and fades to the game scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/QKScene.h"
#include "engine/QKTexture2D.h"
#include "platform/SystemAlert.h"

class HXLaunchNode : public QKScene, public SystemAlertDelegate {
public:
    static constexpr int kPermissionAlertTag = 43;
    static constexpr int kUpdateAlertTag = 32;
    static constexpr const char* kNotificationAvailableKey = "notificationAvailible";
    static constexpr const char* kSpriteFrameFilesFile = "SpriteFrameFiles.xml";

    static Ptr<HXLaunchNode> node();
    HXLaunchNode();
    ~HXLaunchNode() override;
    bool init();

    void onEnterTransitionDidFinish() override;
    void askForNotifications();
    void registerNotifications();
    void registerHolidayNotifications();
    void getAppStoreVersionInBackground();
    void obtainedAppStoreVersion(const std::optional<std::string>& version);
    void alertViewDidDismissWithButtonIndex(SystemAlert* alert, int buttonIndex) override;
    void loadGame();
    void loadPhysicShapes();
    void loadSpriteFrames();
    void startGameWithScene(QKScene* scene);
    // The textures of the notepad's pages a new player opens first (its main page, the categories,
    // the first category's first page of items, with their icons, captions and prices), read now.
    static std::vector<Ptr<QKTexture2D>> loadFirstNotepadPages();

    static const std::vector<std::string>& shapeFiles();
    static const std::vector<std::string>& reminderTexts();
    static const std::vector<std::string>& notificationSounds();
    bool isGameLoaded() const { return gameLoaded_; }

    std::string className() const override { return "HXLaunchNode"; }

private:
    void loadGameOnNextFrame();
    bool gameLoaded_ = false;
};
