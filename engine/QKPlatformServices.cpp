// Connects the platform's services to the engine at start-up: the settings file is
// found among the resources, system alerts are drawn by the engine, each service shows
// its state in the state dump (never a secret), and the program's end stops the
// store look-ups still running and takes the alert's view down with the GL.
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSystemAlertView.h"
#include "platform/Analytics.h"
#include "platform/GameService.h"
#include "platform/GameSettings.h"
#include "platform/Links.h"
#include "platform/LocalNotifications.h"
#include "platform/Reachability.h"
#include "platform/StateDump.h"
#include "platform/StoreLookup.h"
#include "platform/SystemAlert.h"
#include "platform/WebPage.h"

namespace {
void installPlatformServices() {
    GameSettings::setPathProvider([](const std::string& name) { return QKBundle::pathForResource(name); });
    SystemAlertCenter::shared().setPresenter(QKSystemAlertPresenter::sharedPresenter());
    QKDirector::addEndPurgeHook([] {
        StoreLookup::cancelBackgroundLookups();
        if (QKSystemAlertView* v = QKSystemAlertPresenter::sharedPresenter()->currentView())
            QKSystemAlertPresenter::sharedPresenter()->dismissAlert(v->alert());
    });

    StateDump::addSection("gameService", [] { return GameService::shared().dumpJson(); });
    StateDump::addSection("analytics", [] { return Analytics::shared().dumpJson(); });
    StateDump::addSection("localNotifications", [] { return LocalNotificationCenter::shared().dumpJson(); });
    StateDump::addSection("systemAlert", [] { return SystemAlertCenter::shared().dumpJson(); });
    StateDump::addSection("links", [] {
        return nlohmann::json{{"opened", Links::openedURLs()}, {"pages", WebPage::presentedJson()}};
    });
    StateDump::addSection("network", [] {
        return nlohmann::json(Reachability::statusName(Reachability::currentReachabilityStatus()));
    });
    StateDump::addSection("gameSettings", [] { return GameSettings::shared().dumpJson(); });
}

[[maybe_unused]] const bool installed = (installPlatformServices(), true);
}  // namespace
