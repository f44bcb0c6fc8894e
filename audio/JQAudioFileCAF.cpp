/*
 * Decodes a sound file to 16-bit PCM in one read. The base class calls the three update methods in
 * the order format, size, data, and each relies on the fields the one before it set. A file that
 * fails a check leaves its size at 0, which makes the data step do nothing and data() answer null.
 */
#include "audio/JQAudioFileCAF.h"

#include "platform/Log.h"

Ptr<JQAudioFileCAF> JQAudioFileCAF::audioFileWithContentsOfURL(const std::string& path) {
    return openReader<JQAudioFileCAF>(path);
}

void JQAudioFileCAF::updateFileFormat() {
    // The decoding target: 16-bit signed packed native PCM, the file's rate and channels.
    JQStreamDescription& d = *fileFormat_;
    // The description stays all zero, so the size step stops at bytesPerFrame 0 and alFormat gives
    // 0.
    if (info_.channels <= 0 || info_.samplerate <= 0) return;
    d.sampleRate = info_.samplerate;
    d.channelsPerFrame = static_cast<uint32_t>(info_.channels);
    d.formatID = kJQAudioFormatLinearPCM;
    d.bitsPerChannel = 16;
    d.framesPerPacket = 1;
    d.bytesPerFrame = d.channelsPerFrame * 2;
    d.bytesPerPacket = d.bytesPerFrame;
    d.formatFlags = kJQAudioFormatFlagIsSignedInteger | kJQAudioFormatFlagIsPacked;
}

void JQAudioFileCAF::updateFileSize() {
    const JQStreamDescription& d = *fileFormat_;
    if (d.bytesPerFrame == 0 || info_.frames <= 0 || info_.frames == SF_COUNT_MAX) return;
    // A stereo frame takes 4 bytes, so the limit allows up to 67,108,864 stereo frames.
    uint64_t size = static_cast<uint64_t>(info_.frames) * d.bytesPerFrame;
    if (size > kMaxDecodedBytes) {
        QKLogOnce("Zelkova: sound file " + path_ + " is too long to decode");
        return;
    }
    framesCount_ = info_.frames;
    fileSize_ = size;
}

void JQAudioFileCAF::updateData() {
    if (fileSize_ == 0 || framesCount_ <= 0) return;
    std::vector<uint8_t> bytes(fileSize_);
    // The file was opened for this one read: it stands at its first frame.
    sf_count_t got = sf_readf_short(file_, reinterpret_cast<short*>(bytes.data()), framesCount_);
    if (got <= 0) {
        QKLogOnce("Zelkova: cannot decode sound file " + path_);
        return;
    }
    if (got < framesCount_) {
        QKLogOnce("Zelkova: sound file " + path_ + " is shorter than its header says");
        // Count, size and buffer shrink together so that fileSize() keeps matching data().
        framesCount_ = got;
        fileSize_ = static_cast<uint64_t>(got) * fileFormat_->bytesPerFrame;
        bytes.resize(fileSize_);
    }
    data_ = Data::create(std::move(bytes));
}
