/*
 * Builds a skeletal animation from a property list, writes it back, and keeps its timed callbacks
 * in order on demand. Reading replaces the node tree and the callback list as a whole. A newly
 * constructed object has no tree until it has been read, and the writer needs one. Adding or
 * inserting a callback just clears a flag, so the sort waits until the list is next asked for.
 */
#include "engine/QKAnimationFile.h"

#include <algorithm>

#include "engine/NSArrayCallbacksRepresentaion.h"
#include "engine/QKAnimationFileCache.h"
#include "platform/Log.h"

QKAnimationFile* QKAnimationFile::fileWithFileName(const std::string& name) {
    return QKAnimationFileCache::fileWithNameShared(name);
}

void QKAnimationFile::makeEmpty() {
    duration_ = kQKAnimationFileDefaultDuration;
    currentTime_ = 0;
    // 2.1 × 60 = 126, so the step is 1/126. setDuration uses the same formula, and the two must
    // stay in line.
    root_ = QKAnimationDataNode::dataNodeWithSpriteNameNameChildrenTimeStep(
        "", "root", {}, 1.0f / (kQKAnimationFileDefaultDuration * 60.0f));
    callbacks_ = Array::create();
    isCallbacksSorted_ = false;
}

bool QKAnimationFile::initWithPlistRepresentation(const Dictionary* plist) {
    if (!plist) {
        makeEmpty();
        return true;
    }
    duration_ = qkAnimationFloatValueForKey(plist, "duration", 0);
    currentTime_ = qkAnimationFloatValueForKey(plist, "curTime", 0);
    root_ = nullptr;
    if (const Value& r = plist->objectForKey("root"); !r.isNull()) {
        root_ = QKAnimationDataNode::dataNodeWithPlistrepresentation(r.dictionary());
        if (!root_) QKLog("animation file: \"root\" cannot be read; the animation has no nodes");
    }
    // Reached when the key is absent, which is silent, and when the node could not be read, which
    // is logged above.
    if (!root_) root_ = make<QKAnimationDataNode>();  // unnamed, no picture, no children, no channels
    callbacks_ = Array::create();
    if (const Value& c = plist->objectForKey("Callbacks"); !c.isNull()) {
        if (c.array())
            callbacks_ = NSArrayCallbacksRepresentaion::arrayWithPlistRepresentationOfObjects<QKAnimationDataCallback>(
                c.array());
        else
            QKLog("animation file: \"Callbacks\" is not an array");
    }
    // A stored YES is taken as it stands: callbacks() then returns the list in file order without
    // sorting.
    isCallbacksSorted_ = plist->boolValueForKeyDefaultValue("isCallbacksSorted", false);
    return true;
}

Ptr<QKAnimationFile> QKAnimationFile::fileWithPlistRepresentation(const Dictionary* plist) {
    auto f = make<QKAnimationFile>();
    f->initWithPlistRepresentation(plist);
    return f;
}

Ptr<Dictionary> QKAnimationFile::plistRepresentation() const {
    auto* self = const_cast<QKAnimationFile*>(this);
    auto d = Dictionary::create();
    d->setObjectForKey(Value(root_->plistRepresentation()), "root");
    d->setObjectForKey(Value(duration_), "duration");
    d->setObjectForKey(Value(currentTime_), "curTime");
    // callbacks() sorts the list if needed and sets the flag, so it has to run before the flag is
    // stored below.
    d->setObjectForKey(Value(NSArrayCallbacksRepresentaion::plistRepresentation<QKAnimationDataCallback>(
                           self->callbacks())),
                       "Callbacks");
    d->setObjectForKey(Value(isCallbacksSorted_), "isCallbacksSorted");
    return d;
}

Ptr<QKAnimationFile> QKAnimationFile::copy() const {
    // The copy carries just the five stored keys, and making it may sort this object's own
    // callbacks.
    auto plist = plistRepresentation();
    return fileWithPlistRepresentation(plist.get());
}

void QKAnimationFile::setDuration(float seconds) {
    if (seconds == duration_) return;
    duration_ = seconds;
    if (root_) root_->setTimeStep(1.0f / (seconds * 60.0f));
}

Array* QKAnimationFile::callbacks() {
    if (!isCallbacksSorted_) {
        // Times are finite (the reader leaves out the others), so the order is strict.
        std::stable_sort(callbacks_->items().begin(), callbacks_->items().end(), [](const Value& a, const Value& b) {
            auto* ca = a.objectAs<QKAnimationDataCallback>();
            auto* cb = b.objectAs<QKAnimationDataCallback>();
            // An entry that is not a callback compares as equal to its neighbours. The stable sort
            // leaves equal entries in the order they had.
            return ca && cb && ca->compare(cb) < 0;
        });
        isCallbacksSorted_ = true;
    }
    return callbacks_.get();
}

void QKAnimationFile::addCallback(QKAnimationDataCallback* c) {
    if (!c) return;
    callbacks_->add(Value(Ptr<QKAnimationDataCallback>(c)));
    isCallbacksSorted_ = false;
}

void QKAnimationFile::insertCallbackAtIndex(QKAnimationDataCallback* c, size_t index) {
    if (!c) return;
    // An index past the end appends: 9 in a list of 3 becomes 3. The position holds until the next
    // sort.
    callbacks_->insert(std::min(index, callbacks_->count()), Value(Ptr<QKAnimationDataCallback>(c)));
    isCallbacksSorted_ = false;
}

void QKAnimationFile::removeCallbackAtIndex(size_t index) {
    // Removal cannot disturb the order, so the flag stays as it is.
    if (index < callbacks_->count()) callbacks_->removeAt(index);
}
