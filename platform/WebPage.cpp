/*
 * Keeps an in-memory list of the web pages and message sheets the program asks to present, as JSON
 * entries tagged by kind. Each present call logs, records, then passes its callback, if there is
 * one, to MainQueue::async. One mutex guards the list.
 */
#include "platform/WebPage.h"

#include <mutex>

#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace {
std::mutex gWebPageMutex;
nlohmann::json gPresented = nlohmann::json::array();

void record(nlohmann::json entry) {
    std::lock_guard<std::mutex> lock(gWebPageMutex);
    gPresented.push_back(std::move(entry));
}
}  // namespace

void WebPage::present(const std::string& title, const std::string& url, std::function<void()> onDone) {
    QKLog("web page: %s %s", title.c_str(), url.c_str());
    record({{"kind", "webPage"}, {"title", title}, {"url", url}});
    if (onDone) MainQueue::async(std::move(onDone));
}

bool MessageSheet::isAvailable() { return true; }

void MessageSheet::present(const std::string& initialText, const std::string& imageName,
                           std::function<void(Result)> completion) {
    QKLog("message sheet: \"%s\"%s%s", initialText.c_str(), imageName.empty() ? "" : " with image ",
          imageName.c_str());
    record({{"kind", "messageSheet"}, {"text", initialText}, {"image", imageName}});
    // Done is the one result reported here.
    if (completion) MainQueue::async([completion = std::move(completion)] { completion(Result::Done); });
}

nlohmann::json WebPage::presentedJson() {
    // The copy is made under the lock, so later calls do not alter what the caller holds.
    std::lock_guard<std::mutex> lock(gWebPageMutex);
    return gPresented;
}

void WebPage::resetPresented() {
    std::lock_guard<std::mutex> lock(gWebPageMutex);
    gPresented = nlohmann::json::array();
}
