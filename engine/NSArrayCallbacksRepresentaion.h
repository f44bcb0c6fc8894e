// Lists of animation model objects to and from their property-list forms: an array
// of objects that have a plistRepresentation becomes the array of their forms, and an
// array of forms becomes objects of one model class, in order.
//
//   Ptr<Array> callbacks = NSArrayCallbacksRepresentaion::arrayWithPlistRepresentationOfObjects<
//       QKAnimationDataCallback>(plist->arrayForKey("Callbacks"));
#pragma once

#include "platform/Log.h"
#include "platform/Value.h"

class NSArrayCallbacksRepresentaion {
public:
    // Each element's form, in order; elements of another class are left out.
    template <class T>
    static Ptr<Array> plistRepresentation(const Array* objects) {
        auto out = Array::create();
        if (!objects) return out;
        for (const Value& v : *objects)
            if (T* o = v.objectAs<T>()) out->add(Value(o->plistRepresentation()));
        return out;
    }

    // An object of T built from each element; elements it cannot read are left out
    // (logged by the class).
    template <class T>
    static Ptr<Array> arrayWithPlistRepresentationOfObjects(const Array* plists) {
        auto out = Array::create();
        if (!plists) return out;
        for (const Value& v : *plists) {
            auto o = make<T>();
            if (o->initWithPlistRepresentation(v.dictionary())) out->add(Value(o));
        }
        return out;
    }
};
