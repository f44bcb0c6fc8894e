#include "platform/SystemAlert.h"

#include <algorithm>

#include "platform/Log.h"

Ptr<SystemAlert> SystemAlert::alertWithTitle(const std::string& title, const std::string& message,
                                             SystemAlertDelegate* delegate, const std::string& cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles) {
    Ptr<SystemAlert> a = make<SystemAlert>();
    a->title_ = title;
    a->message_ = message;
    a->hasCancel_ = !cancelButtonTitle.empty();
    if (a->hasCancel_) a->buttons_.push_back(cancelButtonTitle);
    for (const auto& t : otherButtonTitles) a->buttons_.push_back(t);
    a->setDelegate(delegate);
    return a;
}

SystemAlertDelegate* SystemAlert::delegate() const {
    if (delegateIsObject_ && !delegateObject_) return nullptr;
    return delegate_;
}

void SystemAlert::setDelegate(SystemAlertDelegate* d) {
    delegate_ = d;
    Object* o = dynamic_cast<Object*>(d);
    delegateIsObject_ = o != nullptr;
    delegateObject_ = o;
}

void SystemAlert::show() { SystemAlertCenter::shared().enqueue(this); }

bool SystemAlert::isVisible() const { return SystemAlertCenter::shared().currentAlert() == this; }

SystemAlertCenter& SystemAlertCenter::shared() {
    static SystemAlertCenter center;
    return center;
}

void SystemAlertCenter::enqueue(SystemAlert* alert) {
    if (!alert) return;
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Ptr<SystemAlert>& a) { return a.get() == alert; })) return;
    if (alert->numberOfButtons() == 0) {
        // An alert without buttons could never be answered: it gets an "OK".
        alert->buttons_.push_back("OK");
    }
    queue_.emplace_back(alert);
    QKLog("alert: \"%s\" %s", alert->title().c_str(), queue_.size() == 1 ? "shown" : "queued");
    if (queue_.size() == 1 && presenter_) presenter_->presentAlert(alert);
}

bool SystemAlertCenter::answerCurrentAlert(int buttonIndex) {
    if (queue_.empty()) {
        QKLog("alert: no alert is shown to answer");
        return false;
    }
    Ptr<SystemAlert> alert = queue_.front();
    if (buttonIndex < 0 || buttonIndex >= alert->numberOfButtons()) {
        QKLog("alert: \"%s\" has no button %d", alert->title().c_str(), buttonIndex);
        return false;
    }
    queue_.erase(queue_.begin());
    if (presenter_) presenter_->dismissAlert(alert.get());
    const std::string& button = alert->buttonTitles()[static_cast<size_t>(buttonIndex)];
    QKLog("alert: \"%s\" answered \"%s\"", alert->title().c_str(), button.c_str());
    answered_.push_back({{"title", alert->title()}, {"tag", alert->tag()}, {"buttonIndex", buttonIndex}, {"button", button}});
    if (SystemAlertDelegate* d = alert->delegate()) d->alertViewDidDismissWithButtonIndex(alert.get(), buttonIndex);
    if (!queue_.empty() && presenter_) presenter_->presentAlert(queue_.front().get());
    return true;
}

void SystemAlertCenter::setPresenter(SystemAlertPresenter* presenter) {
    if (presenter_ && !queue_.empty()) presenter_->dismissAlert(queue_.front().get());
    presenter_ = presenter;
    if (presenter_ && !queue_.empty()) presenter_->presentAlert(queue_.front().get());
}

nlohmann::json SystemAlertCenter::dumpJson() const {
    nlohmann::json j;
    if (SystemAlert* a = currentAlert()) {
        j["shown"] = {{"title", a->title()}, {"message", a->message()}, {"buttons", a->buttonTitles()}, {"tag", a->tag()}};
    } else {
        j["shown"] = nullptr;
    }
    j["queued"] = queue_.empty() ? 0 : queue_.size() - 1;
    j["answered"] = answered_;
    return j;
}

void SystemAlertCenter::reset() {
    if (presenter_ && !queue_.empty()) presenter_->dismissAlert(queue_.front().get());
    queue_.clear();
    answered_ = nlohmann::json::array();
}
