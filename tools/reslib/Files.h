// Small file helpers shared by the resource tools.
#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"

bool readTextFile(const std::string& path, std::string& out);
// Writes through a temporary file and a rename, so a cut-off run never leaves
// half a resource behind.
bool writeFileAtomic(const std::string& path, const std::string& bytes);
bool writeFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes);
std::string fileName(const std::string& path);          // "a/b/Logo.svg" -> "Logo.svg"
std::string stem(const std::string& path);              // "a/b/Logo.svg" -> "Logo"
std::string extension(const std::string& name);         // "Logo.png" -> ".png"
std::string withoutExtension(const std::string& name);  // "Logo.png" -> "Logo"
std::string joinPath(const std::string& dir, const std::string& name);
// What the platform logged while `log` was capturing, as one line (lines joined by
// "; "), or `fallback` when it logged nothing: the reason a platform call failed.
std::string loggedReason(const LogCapture& log, const std::string& fallback);

// Our own property lists must be clean: the text reads as a property list and the
// reader had nothing to say about it (no duplicate keys, a <plist> around the value).
// Answers false with the reader's complaint in `reason`.
bool checkPropertyList(const std::string& text, const std::string& name, std::string& reason);
