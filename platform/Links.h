// Opening a link in the user's browser. In a window the address goes to
// SDL_OpenURL; headless it is only logged. Only http and https addresses without
// spaces or control characters are opened; the address is an argument of the
// browser call, never part of a command line.
#pragma once

#include <string>
#include <vector>

namespace Links {
// Answers whether the link was handed on (or logged, headless); a refused address is
// logged and answers false.
bool openURL(const std::string& url);
// Whether the address may be opened.
bool isOpenableURL(const std::string& url);
// The links opened in this run, oldest first (the state dump, tests).
std::vector<std::string> openedURLs();
void resetOpenedURLs();
}  // namespace Links
