// The music source: one long file played by a streaming player (not through the
// effects' pools), with fades: play fades in to full volume, stop fades out and then
// halts and rewinds, mute fades to silence and keeps playing.
#pragma once

#include <string>

#include "audio/JQStreamPlayer.h"

class JQLongAudioSource : public Object, public JQStreamPlayerDelegate {
public:
    static constexpr float kFadeSpeed = 1.8f;  // volume per second

    JQLongAudioSource() = default;
    explicit JQLongAudioSource(const std::string& file) { setAudioSourceFilePath(file); }
    ~JQLongAudioSource() override;

    // A resource name (or an absolute path). The same path again only halts the
    // player where it is; another path loads a new player at volume 0.
    void setAudioSourceFilePath(const std::string& path);
    const std::string& audioSourceFilePath() const { return audioSourceFilePath_; }

    void play();
    void stop();
    void pause();
    void resume();
    bool isPlaying() const;
    int numberOfLoops() const { return numberOfLoops_; }
    void setNumberOfLoops(int n);  // −1 repeats without end
    float volume() const { return targetVolume_; }
    void setVolume(float v) { targetVolume_ = v; }
    bool mute() const { return mute_; }
    void setMute(bool m) { mute_ = m; }
    void update(float dt);

    JQStreamPlayer* audioSourcePlayer() const { return audioSourcePlayer_.get(); }

    void audioPlayerDidFinishPlayingSuccessfully(JQStreamPlayer* player, bool flag) override {}
    void audioPlayerBeginInterruption(JQStreamPlayer* player) override { stop(); }
    void audioPlayerEndInterruption(JQStreamPlayer* player) override { play(); }

private:
    Ptr<JQStreamPlayer> audioSourcePlayer_;
    std::string audioSourceFilePath_;
    int numberOfLoops_ = 0;
    float targetVolume_ = 1.0f;
    bool mute_ = false;
};
