// The small files the platform services keep in the data folder (the game service's
// account, the notification schedule): read as one dictionary, written whole.
#pragma once

#include <string>

#include "platform/Value.h"

// The file's dictionary; null when there is no file, and null with a log line naming the
// file and what happens instead (fallback) when it is unreadable.
Ptr<Dictionary> readDataFileDictionary(const std::string& path, const char* owner, const char* fallback);
// Writes the dictionary atomically, making the data folder first; false (logged) on failure.
bool writeDataFileDictionary(const Dictionary* d, const std::string& path);
