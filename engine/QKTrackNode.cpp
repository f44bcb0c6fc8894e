/*
 * Passes each position to the base class, then tells the delegate, if any.
 */
#include "engine/QKTrackNode.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKTrackNode, QKNode);

void QKTrackNode::setPosition(Point p) {
    QKNode::setPosition(p);
    if (QKTrackNodeDelegate* d = delegate()) d->qkTrackNodeMoved(this);
}

