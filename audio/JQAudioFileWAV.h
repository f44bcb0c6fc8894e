// The WAV reader: the file's own format and its sample bytes as they stand.
#pragma once

#include <sndfile.h>

#include "audio/JQAudioFile.h"

class JQAudioFileWAV : public JQAudioFile {
public:
    // Null (and a log line) when the file cannot be opened.
    static Ptr<JQAudioFileWAV> audioFileWithContentsOfURL(const std::string& path);

protected:
    friend class JQAudioFile;
    JQAudioFileWAV(std::string path, SNDFILE* file, const SF_INFO& info)
        : JQAudioFile(std::move(path), file, info) {}
    void updateFileFormat() override;
    void updateFileSize() override;
    void updateData() override;
};
