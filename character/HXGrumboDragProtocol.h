// Told by a part's drag handle when a finger takes or leaves the part.
#pragma once

class HXGrumboDragablePart;

class HXGrumboDragProtocol {
public:
    virtual ~HXGrumboDragProtocol() = default;
    virtual void partAttached(HXGrumboDragablePart* part) = 0;
    virtual void partDetached(HXGrumboDragablePart* part) = 0;
};
