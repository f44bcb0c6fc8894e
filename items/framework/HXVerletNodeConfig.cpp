/*
 * Converts a node's anchor from points to metres through world space; without a node the anchor is
 * ignored and the origin used.
 */
#include "items/framework/HXVerletNodeConfig.h"

#include "engine/HXWorldGlobals.h"

b2Vec2 HXVerletNodeConfigSprite::endPosition(QKNode* node, const b2Vec2& anchor) const {
    Point p = node ? node->convertToWorldSpaceAR(Point(anchor.x, anchor.y)) : Point();
    if (parent) p = parent->convertToNodeSpaceAR(p);
    return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
}
