// A resource folder for the tests: the built resources linked into a fresh folder of the
// run's own, with a fixture catalogue copied over them. The folders go when the process ends.
#pragma once

#include <filesystem>
#include <list>
#include <string>

#include "tests/support/TempDir.h"

inline std::string builtResourcesWithCatalogue(const std::string& name, const std::string& catalogue) {
    namespace fs = std::filesystem;
    static std::list<TempDir> folders;
    const fs::path dir = folders.emplace_back("grumbo-" + name).path();
    for (const auto& e : fs::directory_iterator(GRUMBO_RESOURCES)) {
        std::error_code ec;
        fs::create_symlink(e.path(), dir / e.path().filename(), ec);
    }
    for (const auto& e : fs::directory_iterator(catalogue)) {
        fs::remove(dir / e.path().filename());
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
    }
    return dir.string();
}
