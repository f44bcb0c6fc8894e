// What the director asks of its players and buffer caches on a memory warning.
#pragma once

class JQPurgeable {
public:
    virtual ~JQPurgeable() = default;
    // Lets go of whatever nobody but the owner holds.
    virtual void purgeUnusedSounds() = 0;
};
