// The phone's system sounds, of which the game plays only one: the vibration (id 4095).
// Linux has no such service: each request is logged and counted, and the requests of the
// run are kept for the state dump and tests. Callers ask only while the sound switch is on.
#pragma once

#include <cstddef>
#include <vector>

namespace SystemSound {
inline constexpr int kVibrate = 4095;
// Records the request (one log line each); any other id is logged as unknown and not kept.
void playSystemSound(int soundID);
// The vibration requests of this run.
size_t vibrationCount();
// Every id requested so far, oldest first.
std::vector<int> requestedSounds();
void reset();
}  // namespace SystemSound
