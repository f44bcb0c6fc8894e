// What a gluing item (adhesive tape, super glue) adopts so that the character can tell it
// before it destroys a joint the item holds on one of its parts (a part torn off): the
// item forgets the joint, and the character destroys it.
#pragma once

class b2Joint;

class HXJointDelegate {
public:
    virtual ~HXJointDelegate() = default;
    // The joint is about to be destroyed by someone else; it must not be touched after.
    virtual void jontWillBeDestroyed(b2Joint* joint) = 0;
};
