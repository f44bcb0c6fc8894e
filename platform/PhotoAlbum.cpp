/*
 * Saves pictures as numbered PNG files in the album folder and lists them again in number order.
 * writeImageToSavedPhotosAlbum does its work through writeImageNow, on the caller's thread, and
 * defers just the completion to the main queue. writeImageNow asks accessDenied first, then
 * prepares the folder, works out the next number from savedPhotos, and writes under a temporary
 * name that is renamed at the end. The state they share is accessOverride_, which wins over the
 * setting while it is 0 or 1.
 */
#include "platform/PhotoAlbum.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "platform/GameSettings.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"

namespace fs = std::filesystem;

namespace {
// Takes names such as IMG_0012.png (number 12). A leftover IMG_0012.png.part gives the tail
// ".png.pa", so an unfinished file is neither listed nor counted. The 7 in the format leaves room
// for the terminating zero in tail.
bool isAlbumPhotoName(const std::string& name, int* number) {
    int n = 0;
    char tail[8] = {};
    if (std::sscanf(name.c_str(), "IMG_%d%7s", &n, tail) != 2 || std::strcmp(tail, ".png") != 0 || n <= 0) return false;
    if (number) *number = n;
    return true;
}
}  // namespace

PhotoAlbum& PhotoAlbum::shared() {
    static PhotoAlbum album;
    return album;
}

std::string PhotoAlbum::albumDirectory() const {
    const std::string data = UserDefaults::dataDirectory();
    if (data.empty()) return "";
    return (fs::path(data) / kFolderName).string();
}

std::vector<std::string> PhotoAlbum::savedPhotos() const {
    std::vector<std::pair<int, std::string>> found;
    std::error_code ec;
    const std::string dir = albumDirectory();
    if (dir.empty() || !fs::is_directory(dir, ec)) return {};
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        int n = 0;
        if (entry.is_regular_file(ec) && isAlbumPhotoName(entry.path().filename().string(), &n))
            found.emplace_back(n, entry.path().string());
    }
    // Directory order is unspecified. The pairs compare by number first, so 10000 comes after
    // 9999, where a sort by name would put IMG_10000 first.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& f : found) paths.push_back(std::move(f.second));
    return paths;
}

bool PhotoAlbum::accessDenied() const {
    if (accessOverride_ >= 0) return accessOverride_ == 1;
    return GameSettings::shared().stringForKey(kAccessSettingKey) == "denied";
}

void PhotoAlbum::setAccessDeniedOverride(bool denied) { accessOverride_ = denied ? 1 : 0; }
void PhotoAlbum::clearAccessOverride() { accessOverride_ = -1; }

int PhotoAlbum::writeImageNow(const RGBAImage& image, std::string* writtenPath) {
    if (accessDenied()) {
        QKLog("photo album: the player has not allowed saving photos");
        return kErrorAccessDenied;
    }
    if (image.empty()) {
        QKLog("photo album: no picture to save");
        return kErrorWriteFailed;
    }
    const std::string dir = albumDirectory();
    std::error_code ec;
    if (dir.empty() || (!fs::is_directory(dir, ec) && !fs::create_directories(dir, ec))) {
        QKLog("photo album: cannot make the album folder %s: %s", dir.c_str(),
              ec ? ec.message().c_str() : "no data folder");
        return kErrorWriteFailed;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        QKLog("photo album: the album folder %s cannot be written: %s", dir.c_str(), std::strerror(errno));
        return kErrorWriteFailed;
    }
    int next = 1;
    // One past the highest number in use, so a gap is not refilled: with photos 1 and 3 the next
    // is 4.
    for (const auto& path : savedPhotos()) {
        int n = 0;
        if (isAlbumPhotoName(fs::path(path).filename().string(), &n)) next = std::max(next, n + 1);
    }
    char name[32];
    std::snprintf(name, sizeof name, "IMG_%04d.png", next);
    const std::string target = (fs::path(dir) / name).string();
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // the final name appears once the PNG is complete.
    const std::string temporary = target + ".part";
    if (!writePNG(temporary, image)) {
        fs::remove(temporary, ec);
        QKLog("photo album: cannot write %s", target.c_str());
        return kErrorWriteFailed;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        QKLog("photo album: cannot write %s", target.c_str());
        return kErrorWriteFailed;
    }
    if (writtenPath) *writtenPath = target;
    return 0;
}

void PhotoAlbum::writeImageToSavedPhotosAlbum(const RGBAImage& image, Completion completion) {
    const int error = writeImageNow(image);
    MainQueue::async([completion = std::move(completion), error] {
        if (completion) completion(error);
    });
}
