// One named switch of the character's behaviour, counted by its holders: it reads
// as raised while at least one HXFlagsHandler holds it. The first holder runs
// flagDidRaised (the flag still reads as down inside it), the last one to let go runs
// flagDidDropped (the flag still reads as raised inside it). Hooks that hold further
// flags do it through the flag's own handler, so raising one flag can raise a chain.
#pragma once

#include <initializer_list>
#include <string>

#include "character/HXFlagsHandler.h"
#include "platform/Object.h"

class NewGrumbo;

class HXGrumboFlag : public Object {
public:
    template <class T>
    static Ptr<T> flagWithGrumbo(NewGrumbo* grumbo) {
        auto flag = make<T>();
        flag->initWithGrumbo(grumbo);
        return flag;
    }

    HXGrumboFlag() = default;
    ~HXGrumboFlag() override = default;
    virtual bool initWithGrumbo(NewGrumbo* grumbo);

    virtual void flagDidRaised() {}
    virtual void flagDidDropped() {}

    bool isRaised() const { return holdersCount_ > 0; }
    unsigned holdersCount() const { return holdersCount_; }
    // The character, or null once it is gone.
    NewGrumbo* grumbo() const { return grumbo_.get(); }
    HXFlagsHandler& flagsHandler() { return flagsHandler_; }
    const std::string& key() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }

    // Counting, used by HXFlagsHandler only: a holder came or went.
    void holderDidAdd();
    void holderDidRemove();

protected:
    // Raise hooks hold these flags of the character, drop hooks let them go.
    void holdFlagsForKeys(std::initializer_list<const char*> keys);
    void releaseFlagsForKeys(std::initializer_list<const char*> keys);

private:
    WeakPtr<NewGrumbo> grumbo_;
    HXFlagsHandler flagsHandler_;
    unsigned holdersCount_ = 0;
    std::string key_;
};
