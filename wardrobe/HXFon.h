// The base of the backgrounds: a full-screen picture (fonSprite, centred on the screen)
// behind everything on the game layer, its mirror images round it for when the stage shakes. Making a background sets the help bubble's text
// colours that suit it; a background says whether bullet holes may stay on it.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXFon : public QKNode {
public:
    HXFon() = default;
    bool initWithMainColorNoMoneyColor(qkColor3B mainColor, qkColor3B noMoneyColor);
    // The initialiser of every background; false (logged) when the frame is missing, and
    // the background then stands without its picture.
    bool initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B mainColor, qkColor3B noMoneyColor,
                                                      const std::string& frameName);
    // Called just before the loader takes the background away.
    virtual void fonWillBeRemoved() {}

    QKSprite* fonSprite() const { return fonSprite_.get(); }
    const std::string& frameName() const { return frameName_; }
    virtual bool barretHolesCanBePlaced() const { return barretHolesCanBePlaced_; }
    void setBarretHolesCanBePlaced(bool on) { barretHolesCanBePlaced_ = on; }

    // The device classes the backgrounds lay themselves out for: content scale exactly 1,
    // any other tablet, a phone with a 568-point side, any other phone.
    enum DeviceClass { kScale1 = 0, kTablet, kPhone4Inch, kPhone };
    static DeviceClass deviceClass();
    // One layout value a device class: the running device's.
    template <class T>
    static T forDevice(const T (&byClass)[4]) {
        return byClass[deviceClass()];
    }
    // Where the holiday background's decorations ("Curtain_LEFT.png", "Curtain_RIGHT.png",
    // "Pennants.png", "Curtain_TOP.png") stand on the running device; (0, 0) for others.
    static Point positionForDecorationFrame(const std::string& frameName) {
        return positionForDecorationFrameOnDevice(frameName, deviceClass());
    }
    static Point positionForDecorationFrameOnDevice(const std::string& frameName, DeviceClass device);
    // The last accelerometer sample (x, y) of the motion handler, false (and (0, 0)) when
    // there is none yet; ground is +1 when the ground side is 0, else -1.
    static bool lastTilt(Point& xy, float& ground);
    // What a background adds to the state dump's "background" section.
    virtual void addToDump(nlohmann::json& j) const {}

    std::string className() const override { return "HXFon"; }

private:
    void addMirroredEdges();

    Ptr<QKSprite> fonSprite_;
    std::string frameName_;
    bool barretHolesCanBePlaced_ = true;
};
