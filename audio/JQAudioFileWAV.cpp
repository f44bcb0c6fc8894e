/*
 * Reads a sound file's samples as raw bytes and describes them as they are stored, without
 * decoding. The format step maps the library's encoding to a stream description, and the size and
 * data steps work from its bytes per frame. An encoding that is not linear PCM gets no size, so
 * its data is never read.
 */
#include "audio/JQAudioFileWAV.h"

#include "platform/Log.h"

Ptr<JQAudioFileWAV> JQAudioFileWAV::audioFileWithContentsOfURL(const std::string& path) {
    return openReader<JQAudioFileWAV>(path);
}

void JQAudioFileWAV::updateFileFormat() {
    JQStreamDescription& d = *fileFormat_;
    d.sampleRate = info_.samplerate;
    d.channelsPerFrame = static_cast<uint32_t>(info_.channels);
    d.framesPerPacket = 1;
    unsigned bits = 0;
    uint32_t flags = kJQAudioFormatFlagIsPacked;
    switch (info_.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_U8: bits = 8; break;
        case SF_FORMAT_PCM_S8: bits = 8; flags |= kJQAudioFormatFlagIsSignedInteger; break;
        case SF_FORMAT_PCM_16: bits = 16; flags |= kJQAudioFormatFlagIsSignedInteger; break;
        case SF_FORMAT_PCM_24: bits = 24; flags |= kJQAudioFormatFlagIsSignedInteger; break;
        case SF_FORMAT_PCM_32: bits = 32; flags |= kJQAudioFormatFlagIsSignedInteger; break;
        case SF_FORMAT_FLOAT: bits = 32; flags |= kJQAudioFormatFlagIsFloat; break;
        case SF_FORMAT_DOUBLE: bits = 64; flags |= kJQAudioFormatFlagIsFloat; break;
        default:
            // A compressed encoding (u-law, ADPCM, ...): not linear PCM, so no OpenAL format.
            d.formatID = static_cast<uint32_t>(info_.format & SF_FORMAT_SUBMASK);
            // The bit depth and frame size stay 0, and the foreign formatID makes updateFileSize
            // stop.
            return;
    }
    // Single-byte samples have no byte order. For wider ones the library tells whether they differ
    // from the machine's order, which on a little-endian machine means big-endian.
    if (bits > 8 && sf_command(file_, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE)
        flags |= kJQAudioFormatFlagIsBigEndian;
    d.formatID = kJQAudioFormatLinearPCM;
    d.formatFlags = flags;
    d.bitsPerChannel = bits;
    // Samples are packed, so 24-bit stereo takes 2 * 3 = 6 bytes a frame.
    d.bytesPerFrame = d.channelsPerFrame * (bits / 8);
    d.bytesPerPacket = d.bytesPerFrame;
}

void JQAudioFileWAV::updateFileSize() {
    const JQStreamDescription& d = *fileFormat_;
    if (d.formatID != kJQAudioFormatLinearPCM || info_.frames <= 0) return;
    fileSize_ = static_cast<uint64_t>(info_.frames) * d.bytesPerFrame;
}

void JQAudioFileWAV::updateData() {
    if (fileSize_ == 0) return;
    std::vector<uint8_t> bytes(fileSize_);
    // The raw read counts bytes and converts nothing, so the bytes match the description above.
    sf_count_t got = sf_read_raw(file_, bytes.data(), static_cast<sf_count_t>(bytes.size()));
    uint32_t frame = fileFormat_->bytesPerFrame ? fileFormat_->bytesPerFrame : 1;
    // Rounds down to whole frames: 1001 bytes at 4 a frame keep 1000. An error or an empty read
    // gives 0.
    uint64_t whole = got > 0 ? static_cast<uint64_t>(got) / frame * frame : 0;
    if (whole == 0) {
        QKLogOnce("Zelkova: cannot read sound file " + path_);
        return;
    }
    if (whole < fileSize_) {
        // A truncated file: keep the whole frames that are there.
        QKLogOnce("Zelkova: sound file " + path_ + " is shorter than its header says");
        bytes.resize(whole);
        fileSize_ = whole;
    }
    data_ = Data::create(std::move(bytes));
}
