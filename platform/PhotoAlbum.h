// The saved-photos album: on Linux a folder of PNG files, "Photos/" in the game's data
// folder (IMG_0001.png, IMG_0002.png, ...). Writing answers through a completion on the
// main thread (the next drain of the main queue), with 0 on success or an error code:
// kErrorAccessDenied when the player has not allowed the game to save photos (the
// setting "PhotoAlbumAccess" of GameSettings.plist is "denied"), kErrorWriteFailed when
// the folder or the file cannot be written (one log line).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Image.h"

class PhotoAlbum {
public:
    static constexpr int kErrorAccessDenied = -3310;
    static constexpr int kErrorWriteFailed = -3300;
    static constexpr const char* kAccessSettingKey = "PhotoAlbumAccess";  // "denied" refuses
    static constexpr const char* kFolderName = "Photos";

    static PhotoAlbum& shared();

    using Completion = std::function<void(int error)>;
    void writeImageToSavedPhotosAlbum(const RGBAImage& image, Completion completion);

    // The album folder; "" when there is no data folder.
    std::string albumDirectory() const;
    // The photos in the album, oldest first (full paths).
    std::vector<std::string> savedPhotos() const;
    bool accessDenied() const;
    // Tests: refuse (or allow) whatever the settings say; cleared by clearAccessOverride.
    void setAccessDeniedOverride(bool denied);
    void clearAccessOverride();

    // Writes at once and answers the error code (what the completion then receives).
    int writeImageNow(const RGBAImage& image, std::string* writtenPath = nullptr);

private:
    int accessOverride_ = -1;  // −1 none, 0 allowed, 1 denied
};
