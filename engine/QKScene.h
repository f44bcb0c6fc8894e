// The root of a scene graph that the director runs: a node as large as the window,
// anchored at its middle but placed by its lower-left corner.
#pragma once

#include "engine/QKNode.h"

class QKScene : public QKNode {
public:
    static Ptr<QKScene> node();
    QKScene();
};
