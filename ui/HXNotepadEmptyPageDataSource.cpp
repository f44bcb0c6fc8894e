/*
 * Creates a page source and stores the two strings from which its header and page kind are later
 * answered.
 */
#include "ui/HXNotepadEmptyPageDataSource.h"

Ptr<HXNotepadEmptyPageDataSource> HXNotepadEmptyPageDataSource::dataSourceWithHeaderKind(const std::string& header,
                                                                                         const std::string& kind) {
    Ptr<HXNotepadEmptyPageDataSource> source = make<HXNotepadEmptyPageDataSource>();
    source->header_ = header;
    source->kind_ = kind;
    return source;
}
