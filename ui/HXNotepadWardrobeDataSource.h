// The notepad's wardrobe page: the wardrobe menu on one page. While it is pushed the
// wardrobe is open (the play field is cleared and the character made ready), and while
// it is on top the cross-promotion banner stays hidden.
#pragma once

#include "ui/HXNotepad.h"
#include "ui/HXNotepadWidgetPageDataSource.h"

class HXNotepadWardrobeDataSource : public HXNotepadWidgetPageDataSource {
public:
    static Ptr<HXNotepadWardrobeDataSource> dataSource() { return make<HXNotepadWardrobeDataSource>(); }
    std::string headerLabelForNotepad(HXNotepad*) override { return "Wardrobe"; }
    void dataSourceWillPushToNotepad(HXNotepad* notepad) override;
    void dataSourceDidBecomeActiveInNotepad(HXNotepad* notepad) override;
    void dataSourceWillResignActiveInNotepad(HXNotepad* notepad) override;
    void dataSourceDidPopedInNotepad(HXNotepad* notepad) override;
    bool hidesBannerOfNotepad(HXNotepad* notepad) const { return applinksHider.hasHiderForNotepad(notepad); }
    std::string pageKind() const override { return "wardrobe"; }
    std::string className() const override { return "HXNotepadWardrobeDataSource"; }

protected:
    Ptr<QKNode> makeWidget() override;

private:
    cppNotepadApplinksHider applinksHider;
};
