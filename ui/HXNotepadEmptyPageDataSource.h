// A notepad page that holds no cells yet (decor, profile and extra come later): a
// header, the back arrow and nothing else.
#pragma once

#include "ui/HXNotepadGridDataSource.h"

class HXNotepadEmptyPageDataSource : public HXNotepadGridDataSource {
public:
    static Ptr<HXNotepadEmptyPageDataSource> dataSourceWithHeaderKind(const std::string& header,
                                                                      const std::string& kind);

    std::string headerLabelForNotepad(HXNotepad*) override { return header_; }
    Ptr<QKNode> notepadCellWithIndex(HXNotepad*, unsigned) override { return nullptr; }
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return false; }
    unsigned cellsNumberForNotepad(HXNotepad*) override { return 0; }

    std::string pageKind() const override { return kind_; }
    std::string className() const override { return "HXNotepadEmptyPageDataSource"; }

private:
    std::string header_, kind_;
};
