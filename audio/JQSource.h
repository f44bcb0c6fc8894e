// An OpenAL source as the game holds it: a sound's buffer, pan, pitch, gain, a
// second gain factor and a mute. Holders keep a sound alive by holding its source;
// the players treat a source that nobody but themselves holds as released.
#pragma once

#include <AL/al.h>

#include <string>

#include "audio/JQBuffer.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class JQSource : public Object {
public:
    static Ptr<JQSource> source() { return make<JQSource>(); }
    static Ptr<JQSource> sourceWithBuffer(JQBuffer* buffer);
    // Builds a buffer of its own for the file (not shared through a cache).
    static Ptr<JQSource> sourceWithFileName(const std::string& name);

    JQSource();
    ~JQSource() override;

    void play();
    void pause();
    void stop();
    void resume();  // plays only a paused source
    bool isPlaying() const;
    ALint state() const;

    JQBuffer* buffer() const { return buffer_.get(); }
    void setBuffer(JQBuffer* buffer);
    void setBufferID(ALuint bufferID);  // a raw OpenAL buffer; lets go of the held buffer

    float pan() const { return pan_; }
    void setPan(float pan);        // clamped to [−1, 1]; the source sits at (pan, 0, 0)
    float pitch() const { return pitch_; }
    void setPitch(float pitch);    // at least the float epsilon
    float gain() const { return gain_; }
    void setGain(float gain);      // clamped to [0, 1]
    float masterGain() const { return masterGain_; }
    void setMasterGain(float g);   // at least 0
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool looped() const;
    void setLooped(bool looped);

    // Seconds: the buffer's duration over the pitch (0 without a buffer).
    float duration() const;
    ALuint sourceID() const { return alID_; }

    // The physics position (metres) that maps to the pan, by the world's centre
    // (HXWorldCenter): pan = (x − centre.x) × 0.7 ÷ centre.x; y is not used.
    void setB2Pos(Point position);
    Point b2Pos() const;
    static float panForB2Pos(Point position);  // unclamped

private:
    void applyGain();
    ALuint alID_ = 0;
    Ptr<JQBuffer> buffer_;
    float pan_ = 0;
    float pitch_ = 1;
    float gain_ = 1;
    float masterGain_ = 1;
    bool mute_ = false;
};
