// A node that tells its delegate each time its position is set (also to the same value).
#pragma once

#include "engine/QKDelegateRef.h"
#include "engine/QKNode.h"

class QKTrackNode;

class QKTrackNodeDelegate {
public:
    virtual ~QKTrackNodeDelegate() = default;
    virtual void qkTrackNodeMoved(QKTrackNode* node) = 0;
};

class QKTrackNode : public QKNode {
public:
    static Ptr<QKTrackNode> node() { return make<QKTrackNode>(); }

    void setPosition(Point p) override;
    // Not held; a delegate that is a counted object is forgotten when it goes.
    void setDelegate(QKTrackNodeDelegate* d) { delegate_.set(d); }
    QKTrackNodeDelegate* delegate() const { return delegate_.get(); }

private:
    QKDelegateRef<QKTrackNodeDelegate> delegate_;
};
