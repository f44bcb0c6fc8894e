// The office: the desk, the window and a wall clock that shows the local time.
#pragma once

#include "wardrobe/HXFon.h"
#include "wardrobe/HXOfficeClock.h"

class HXFonOffice : public HXFon {
public:
    static constexpr const char* kFrame = "Office.png";
    HXFonOffice();
    HXOfficeClock* clock() const { return clock_.get(); }
    // Where the clock stands in the picture on the running device.
    static Point clockPosition();
    std::string className() const override { return "HXFonOffice"; }

private:
    Ptr<HXOfficeClock> clock_;
};
