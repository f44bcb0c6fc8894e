// The base of the backgrounds that stand behind the play field. A background says
// whether sniper bullet holes may stay on it.
#pragma once

#include "engine/QKNode.h"

class HXFon : public QKNode {
public:
    virtual bool barretHolesCanBePlaced() const { return true; }
    std::string className() const override { return "HXFon"; }
};
