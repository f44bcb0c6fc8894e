#include "platform/SystemSound.h"

#include <mutex>

#include "platform/Log.h"

namespace {
std::mutex gSystemSoundMutex;
std::vector<int> gRequested;
size_t gVibrations = 0;
}  // namespace

void SystemSound::playSystemSound(int soundID) {
    if (soundID != kVibrate) {
        QKLog("system sound %d: unknown here, not played", soundID);
        return;
    }
    size_t n;
    {
        std::lock_guard<std::mutex> lock(gSystemSoundMutex);
        gRequested.push_back(soundID);
        n = ++gVibrations;
    }
    QKLog("system sound %d: vibrate (%zu so far)", soundID, n);
}

size_t SystemSound::vibrationCount() {
    std::lock_guard<std::mutex> lock(gSystemSoundMutex);
    return gVibrations;
}

std::vector<int> SystemSound::requestedSounds() {
    std::lock_guard<std::mutex> lock(gSystemSoundMutex);
    return gRequested;
}

void SystemSound::reset() {
    std::lock_guard<std::mutex> lock(gSystemSoundMutex);
    gRequested.clear();
    gVibrations = 0;
}
