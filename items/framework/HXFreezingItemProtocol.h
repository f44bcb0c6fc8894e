// An item that freezes the character on its own hits (hail, snowballs, icicles). Its hits
// do not break the ice it made: the character's contact hook asks the hitting object's
// handler for this protocol before it shatters a frozen part.
#pragma once

class HXFreezingItemProtocol {
public:
    virtual ~HXFreezingItemProtocol() = default;
    // The item's own freeze step (its hit count, then a freeze of the whole character).
    virtual void freezeGrumbo() = 0;
};
