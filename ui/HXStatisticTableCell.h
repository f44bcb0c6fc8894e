// One row of the statistics table: a strip of a repeating background image (dark or
// light) with the counter's name on the left and its value on the right.
#pragma once

#include <string>

#include "engine/QKNode.h"

class QKLabelBMFont;
class QKSprite;

class HXStatisticTableCell : public QKNode {
public:
    static constexpr const char* kFont = "statisticFon.fnt";
    static constexpr float kRowWidth = 182;  // points
    // 0: dark, 1: light.
    static Ptr<HXStatisticTableCell> cellWithColorType(int type);
    bool initWithColorType(int type);
    static std::string backgroundFileForType(int type);

    // Writes the row; a name too long for the room left of the value is narrowed to it.
    void setKeyValue(const std::string& key, const std::string& value);
    QKLabelBMFont* keyLabel() const { return keyLabel_.get(); }
    QKLabelBMFont* valueLabel() const { return valueLabel_.get(); }
    QKSprite* background() const { return background_.get(); }
    int colorType() const { return type_; }
    std::string className() const override { return "HXStatisticTableCell"; }

private:
    Ptr<QKLabelBMFont> keyLabel_, valueLabel_;
    Ptr<QKSprite> background_;
    int type_ = 0;
};
