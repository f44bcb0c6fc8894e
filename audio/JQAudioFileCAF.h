// The decoding reader (CAF and any other container the decoder reads): delivers
// 16-bit signed native-endian PCM at the file's own rate and channel count.
#pragma once

#include <sndfile.h>

#include "audio/JQAudioFile.h"

class JQAudioFileCAF : public JQAudioFile {
public:
    // Null (and a log line) when the file cannot be opened.
    static Ptr<JQAudioFileCAF> audioFileWithContentsOfURL(const std::string& path);

    int64_t framesCount() {
        fileSize();  // counted with the size
        return framesCount_;
    }

    // Decoded sounds larger than this are refused (a broken header must not make the
    // game allocate gigabytes).
    static constexpr uint64_t kMaxDecodedBytes = 256ull << 20;

protected:
    friend class JQAudioFile;
    JQAudioFileCAF(std::string path, SNDFILE* file, const SF_INFO& info)
        : JQAudioFile(std::move(path), file, info) {}
    void updateFileFormat() override;
    void updateFileSize() override;
    void updateData() override;

private:
    int64_t framesCount_ = 0;
};
