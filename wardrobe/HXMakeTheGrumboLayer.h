// The make-the-character pages, in a scene of their own.
#pragma once

#include "engine/QKLayer.h"
#include "engine/QKScene.h"

class HXMakeTheGrumboLayer : public QKLayer {
public:
    static Ptr<QKScene> scene();
    static Ptr<HXMakeTheGrumboLayer> node();
    bool init();
    std::string className() const override { return "HXMakeTheGrumboLayer"; }
};
