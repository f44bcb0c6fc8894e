// Small file helpers shared by the resource tools.
#pragma once

#include <string>
#include <vector>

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
