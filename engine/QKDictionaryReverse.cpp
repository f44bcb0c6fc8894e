/*
 * Keeps two maps in step: an ordered one from key to object, which holds the objects, and a
 * reverse one from object address to a single key. Storing replaces whatever the key had, and
 * storing null just removes the key.
 */
#include "engine/QKDictionaryReverse.h"

void QKDictionaryReverse::setObjectForKey(Object* object, const std::string& key) {
    // Held across the removal: the old entry may be the object's only holder.
    Ptr<Object> keep(object);
    removeObjectForKey(key);
    if (!object) return;
    straight_[key] = object;
    reverse_[object] = key;
}

void QKDictionaryReverse::removeObjectForKey(const std::string& key) {
    auto it = straight_.find(key);
    if (it == straight_.end()) return;
    Ptr<Object> object = it->second;
    straight_.erase(it);
    auto r = reverse_.find(object.get());
    // With an object stored under "x" and then "y", the reverse entry says "y", so removing "x"
    // leaves it alone.
    if (r == reverse_.end() || r->second != key) return;
    // The object may still be held under another key: the reverse lookup answers that one.
    reverse_.erase(r);
    // Removing "y" instead finds "x" here; among several keys the first in sorted order wins.
    for (const auto& [k, o] : straight_) {
        if (o.get() == object.get()) {
            reverse_[object.get()] = k;
            break;
        }
    }
}

void QKDictionaryReverse::removeObject(const Object* object) {
    auto r = reverse_.find(object);
    if (r == reverse_.end()) return;
    // Every key that holds the object goes.
    for (auto it = straight_.begin(); it != straight_.end();) {
        if (it->second.get() == object) it = straight_.erase(it);
        else ++it;
    }
    // The object may already be gone with its last entry; its address serves here merely as a map
    // key.
    reverse_.erase(object);
}

void QKDictionaryReverse::removeAllObjects() {
    reverse_.clear();
    straight_.clear();
}

Object* QKDictionaryReverse::objectForKey(const std::string& key) const {
    auto it = straight_.find(key);
    return it == straight_.end() ? nullptr : it->second.get();
}

std::string QKDictionaryReverse::keyForObject(const Object* object, bool* found) const {
    auto r = reverse_.find(object);
    if (found) *found = r != reverse_.end();
    return r == reverse_.end() ? std::string() : r->second;
}

std::vector<std::string> QKDictionaryReverse::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(straight_.size());
    for (const auto& [k, o] : straight_) keys.push_back(k);
    return keys;
}
