/*
 * These helpers read and replace files, take file names apart, and turn captured platform log text
 * into error messages. The name functions work on strings alone, and all cut at the last slash
 * first, so a dot in a folder name is never taken for an extension. A check that needs the
 * platform's reason opens a LogCapture before the call and hands it to loggedReason afterwards.
 */
#include "tools/reslib/Files.h"

#include "platform/PropertyList.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tools/reslib/Devices.h"

bool readTextFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    // Inserting an empty buffer sets the fail bit on ss, which is not tested, so an empty file
    // gives an empty string and true.
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool writeFileAtomic(const std::string& path, const std::string& bytes) {
    // The temporary file sits in the target's own folder, since a rename cannot cross file
    // systems, and the process id keeps parallel runs apart.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            out.close();
            std::remove(tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool writeFileAtomic(const std::string& path, const std::vector<unsigned char>& bytes) {
    return writeFileAtomic(path, std::string(bytes.begin(), bytes.end()));
}

std::string fileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extension(const std::string& name) {
    std::string base = fileName(name);
    size_t dot = base.find_last_of('.');
    // A leading dot is part of the name: ".cache" has no extension, while "a.b.png" gives ".png".
    return dot == std::string::npos || dot == 0 ? std::string() : base.substr(dot);
}

std::string withoutExtension(const std::string& name) {
    std::string ext = extension(name);
    return name.substr(0, name.size() - ext.size());
}

std::string stem(const std::string& path) { return withoutExtension(fileName(path)); }

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string nameWithSuffix(const std::string& name, const std::string& suffix) {
    if (suffix.empty() || fileName(name).find(suffix) != std::string::npos) return name;
    return withoutExtension(name) + suffix + extension(name);
}

std::string loggedReason(const LogCapture& log, const std::string& fallback) {
    std::string out;
    std::string_view text = log.text();
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty()) out += (out.empty() ? "" : "; ") + std::string(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out.empty() ? fallback : out;
}

bool checkPropertyList(const std::string& text, const std::string& name, std::string& reason) {
    LogCapture log;
    bool parsed = !plist::parse(text, name).isNull();
    // Anything logged counts as a complaint, so text that parsed but drew a warning fails too.
    reason = loggedReason(log, "");
    if (!parsed && reason.empty()) reason = name + ": not a property list";
    return parsed && reason.empty();
}
