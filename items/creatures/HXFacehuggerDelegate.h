// What a facehugger asks of the one who threw it: may it cling to the doll's head now,
// and the news that it has let go again.
#pragma once

class HXFacehuggerDelegate {
public:
    virtual ~HXFacehuggerDelegate() = default;
    virtual bool grumboReadyForAttachFacehugger() = 0;
    virtual void facehuggerDetached() = 0;
};
