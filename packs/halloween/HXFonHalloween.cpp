/*
 * Sets up the Halloween background by handing a frame, plain white colours and a list of six grass
 * layers to the Independence Day base.
 */
#include "packs/halloween/HXFonHalloween.h"

#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFonHalloween, HXFonIndDay);

Point HXFonHalloween::grassPosition() {
    const float w = QKDirector::hasDirector() ? QKDirector::sharedDirector()->winSize().width : 0;
    return Point(w / 2, QKDevice::currentDevice()->isIPad() ? 30 : 0);
}

const std::vector<sFonIndDayPart>& HXFonHalloween::halloweenParts() {
    static const std::vector<sFonIndDayPart> parts = [] {
        std::vector<sFonIndDayPart> out;
        // The position goes in as a function and is not called here, so the static list does not
        // freeze a window size.
        for (int i = 0; i < 6; ++i)
            out.push_back({"BG_grass_" + std::to_string(i) + ".png", grassPosition, {0, 1.0f, 0.1f, 0.2f, 0.3f},
                           {1.0f, 0.003f, 0.1f, 0.2f, 0.3f}});
        return out;
    }();
    return parts;
}

HXFonHalloween::HXFonHalloween() : HXFonIndDay(NoParts{}) {
    // Called from this constructor, not the base one, so virtual calls made during the init reach
    // this class's overrides.
    initWithMainColorNoMoneyColorMainSpriteFramePartsParameters(qkColor3B{255, 255, 255}, qkColor3B{255, 255, 255},
                                                                kFrame, halloweenParts());
    setBarretHolesCanBePlaced(false);
}
