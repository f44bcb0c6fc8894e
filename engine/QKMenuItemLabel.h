// A menu item that shows a label: pressed it grows to 1.2 times its size, disabled it
// takes the disabled colour.
#pragma once

#include "engine/QKLabelProtocol.h"
#include "engine/QKMenuItem.h"
#include "engine/QKProtocols.h"

class QKMenuItemLabel : public QKMenuItem, public QKRGBAProtocol {
public:
    // The label must be a node that shows text (QKLabelProtocol).
    static Ptr<QKMenuItemLabel> itemWithLabelTargetSelector(QKNode* label, Object* target, SEL_CallFuncO sel);
    bool initWithLabelTargetSelector(QKNode* label, Object* target, SEL_CallFuncO sel);

    void setLabel(QKNode* label);
    QKNode* label() const { return label_.get(); }
    void setString(const std::string& text);
    void setDisabledColor(qkColor3B c) { disabledColor_ = c; }
    qkColor3B disabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setIsEnabled(bool on) override;

    void setColor(qkColor3B c) override;
    qkColor3B color() const override;
    uint8_t opacity() const override;
    void setOpacity(uint8_t o) override;

private:
    Ptr<QKNode> label_;
    qkColor3B colorBackup_{255, 255, 255};
    qkColor3B disabledColor_{126, 126, 126};
    float originalScale_ = 1;
};
