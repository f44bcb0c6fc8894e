// Whether the program runs headless (off-screen, scripted) or in a window. Services
// that reach outside the process (the browser, the network) behave differently
// headless: links are only logged and the network counts as not reachable, so a
// scripted run is repeatable and touches nothing outside. Headless until the
// windowed program says otherwise.
#pragma once

namespace RunMode {
bool isHeadless();
void setHeadless(bool headless);
}  // namespace RunMode
