// A loaded skeletal animation ("<name>.qkanim", an XML property list): the node tree,
// the duration in seconds, a stored phase ("curTime") and the timed callbacks. Files
// are read in either key-frame encoding ("floatArray" data or point strings) and
// either sample encoding (data with "valuesCount", or an array of numbers), and
// written in the data encodings. A file that cannot be read, or nothing at all, gives
// the empty animation: 2.1 s, a lone root named "root" with the seven default
// channels, no callbacks.
//
// Files are shared through QKAnimationFileCache; an animated node keeps the parts it
// plays (the node transforms and the callback list), not the file.
#pragma once

#include <string>

#include "engine/QKAnimationDataCallback.h"
#include "engine/QKAnimationDataNode.h"

constexpr float kQKAnimationFileDefaultDuration = 2.1f;

class QKAnimationFile : public Object {
public:
    QKAnimationFile() = default;
    // The shared cached file for the name (without extension).
    static QKAnimationFile* fileWithFileName(const std::string& name);

    // Null (or a dictionary that is not a file) gives the empty animation.
    bool initWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKAnimationFile> fileWithPlistRepresentation(const Dictionary* plist);
    // "root", "duration", "curTime", "Callbacks" (sorted) and "isCallbacksSorted" (so YES).
    Ptr<Dictionary> plistRepresentation() const;
    Ptr<QKAnimationFile> copy() const;

    QKAnimationDataNode* rootNode() const { return root_.get(); }
    float duration() const { return duration_; }
    // A new duration gives every node of the tree the time step 1/(60 × duration).
    void setDuration(float seconds);
    float currentTime() const { return currentTime_; }
    void setCurrentTime(float t) { currentTime_ = t; }

    // The callbacks (QKAnimationDataCallback) in ascending time: the file's own list,
    // sorted on first use.
    Array* callbacks();
    void addCallback(QKAnimationDataCallback* c);
    void insertCallbackAtIndex(QKAnimationDataCallback* c, size_t index);
    void removeCallbackAtIndex(size_t index);
    bool isCallbacksSorted() const { return isCallbacksSorted_; }

private:
    void makeEmpty();

    Ptr<QKAnimationDataNode> root_;
    float duration_ = 0;
    float currentTime_ = 0;
    Ptr<Array> callbacks_ = Array::create();
    bool isCallbacksSorted_ = false;
};
