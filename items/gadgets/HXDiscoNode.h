// The holder of the disco ball's beams (a plain node, bound to the ball's body).
#pragma once

#include "engine/QKNode.h"

class HXDiscoNode : public QKNode {
public:
    std::string className() const override { return "HXDiscoNode"; }
};
