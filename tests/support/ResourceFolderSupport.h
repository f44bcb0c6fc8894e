// A resource folder for the tests: the built resources linked into a folder of the run's
// own (named after the fixture and the process), with a fixture catalogue copied over them.
#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

inline std::string builtResourcesWithCatalogue(const std::string& name, const std::string& catalogue) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("grumbo-" + name + "-" + std::to_string(::getpid()));
    // A folder left by an earlier process of the same id may link another build's resources.
    std::error_code gone;
    fs::remove_all(dir, gone);
    fs::create_directories(dir);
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
