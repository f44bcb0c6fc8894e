/*
 * Checks a web address, records it, then hands it to SDL or, when headless, to the log. A refused
 * address is never recorded, and one mutex guards the record.
 */
#include "platform/Links.h"

#include <mutex>

#include <SDL2/SDL.h>

#include "platform/Log.h"
#include "platform/RunMode.h"

namespace {
std::mutex gLinksMutex;
std::vector<std::string> gOpened;

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

bool Links::isOpenableURL(const std::string& url) {
    size_t rest;
    if (startsWith(url, "https://")) rest = 8;
    else if (startsWith(url, "http://")) rest = 7;
    else return false;
    if (url.size() <= rest || url.size() > 2048) return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and wrongly count as control
        // characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

bool Links::openURL(const std::string& url) {
    if (!isOpenableURL(url)) {
        QKLog("open URL: refused an address that is not a plain http(s) link");
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(gLinksMutex);
        // Recorded before the attempt, so an address SDL fails to open is listed too.
        gOpened.push_back(url);
    }
    if (RunMode::isHeadless()) {
        QKLog("open URL: %s", url.c_str());
        return true;
    }
    // SDL hands the address to the desktop's opener as a single argument.
    if (SDL_OpenURL(url.c_str()) != 0) {
        QKLog("open URL: %s failed: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::vector<std::string> Links::openedURLs() {
    std::lock_guard<std::mutex> lock(gLinksMutex);
    return gOpened;
}

void Links::resetOpenedURLs() {
    std::lock_guard<std::mutex> lock(gLinksMutex);
    gOpened.clear();
}
