// An OpenAL buffer of one sound's samples. OpenAL keeps its own copy of the samples
// (the uploading path that copies; the in-place static-data extension is used only
// where OpenAL offers it, and then the buffer keeps the bytes alive).
#pragma once

#include <AL/al.h>

#include <string>

#include "platform/Object.h"
#include "platform/Value.h"

class JQAudioFile;

class JQBuffer : public Object {
public:
    // Each answers null when there is nothing to build from.
    static Ptr<JQBuffer> bufferWithDataFormatSampleRate(Data* data, ALenum format, int sampleRate);
    static Ptr<JQBuffer> bufferWithAudioFile(JQAudioFile* file);
    static Ptr<JQBuffer> bufferWithFileName(const std::string& name);  // name or absolute path

    JQBuffer() = default;
    ~JQBuffer() override;
    bool initWithDataFormatSampleRate(Data* data, ALenum format, int sampleRate);
    bool initWithAudioFile(JQAudioFile* file);
    bool initWithFileName(const std::string& name);

    ALuint bufferID() const { return alID_; }
    // Seconds, from what OpenAL reports of the buffer; 0 when it reports no layout.
    float duration() const;

private:
    ALuint alID_ = 0;
    Ptr<Data> data_;  // held only for the in-place upload
};
