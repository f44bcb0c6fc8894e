// The in-application web page and the message-posting sheet. Neither can be shown
// here: the page is logged ("web page: TITLE ADDRESS") and closes at once, so its
// Done handler runs on the next main-queue drain as if the player had closed it; the
// sheet logs the message it was given and finishes with Done. Main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace WebPage {
// Presents a page with a title; onDone runs once the page has closed.
void present(const std::string& title, const std::string& url, std::function<void()> onDone);
}  // namespace WebPage

namespace MessageSheet {
enum class Result { Cancelled = 0, Done = 1 };
// Whether the platform offers the sheet (it does).
bool isAvailable();
// Presents the sheet with its text (and the name of an attached image, if any);
// completion runs on the next main-queue drain.
void present(const std::string& initialText, const std::string& imageName, std::function<void(Result)> completion);
}  // namespace MessageSheet

namespace WebPage {
// The pages and sheets presented in this run, oldest first (the state dump).
nlohmann::json presentedJson();
void resetPresented();
}  // namespace WebPage
