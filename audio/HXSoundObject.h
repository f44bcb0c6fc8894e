// The audio player's record of a started sound: its source and, for the no-repeat
// windows, the window's length and the time since it opened.
#pragma once

#include "audio/JQSource.h"

class HXSoundObject : public Object {
public:
    HXSoundObject() = default;
    HXSoundObject(JQSource* source, float duration) : source_(source), duration_(duration) {}
    ~HXSoundObject() override;

    JQSource* source() const { return source_.get(); }
    void setSource(JQSource* s) { source_ = s; }
    float duration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    float timePassed() const { return timePassed_; }
    void setTimePassed(float t) { timePassed_ = t; }
    bool stopSoundBeforeRemove() const { return stopSoundBeforeRemove_; }
    void setStopSoundBeforeRemove(bool b) { stopSoundBeforeRemove_ = b; }

    void setGain(float g);
    void setPitch(float p);
    void setPan(float p);

private:
    Ptr<JQSource> source_;
    float duration_ = 0;
    float timePassed_ = 0;
    bool stopSoundBeforeRemove_ = false;
};
