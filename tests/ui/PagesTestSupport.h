// The notepad's further pages on the menu test stage: the page sheets loaded, and a
// quick way to push a page and reach its cells by key.
#pragma once

#include <filesystem>
#include <string>

#include "engine/QKFileUtils.h"
#include "tests/ui/NotepadTestSupport.h"
#include "ui/HXMenuItemCell.h"

struct PagesTest : NotepadTest {
    void SetUp() override {
        NotepadTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* sheet : {"NotepadPages", "Pages", "Photo"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                             std::string(sheet) + ".png");
    }
    // The item cell of the page shown with that key (null when none).
    HXMenuItemCell* cellWithKey(const std::string& key) {
        for (HXMenuItemCell* c : notepad->currentItemCells())
            if (c->keyText() == key) return c;
        return nullptr;
    }
    // A tap on the cell through the notepad (touch down and up on its centre).
    void tapCell(HXMenuItemCell* cell) {
        ASSERT_TRUE(cell);
        const Point at = cell->position();
        notepad->touchBeganAtPoint(at);
        notepad->touchEndedAtPoint(at);
    }
    // Runs fn with the resources less one file (then restores them).
    template <class Fn>
    void withoutResource(const std::string& file, Fn&& fn) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(dataDir) / ("without-" + file);
        fs::create_directories(dir);
        for (const auto& e : fs::directory_iterator(menuResourceFolder()))
            if (e.path().filename() != file) fs::create_symlink(e.path(), dir / e.path().filename());
        const std::string saved = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(dir.string());
        QKFileCache::sharedFileCache()->removeAllObjects();
        fn(dir);
        QKBundle::setResourceDirectory(saved);
        QKFileCache::sharedFileCache()->removeAllObjects();
    }
    static size_t lines(const std::string& text) {
        size_t n = 0;
        for (char c : text) n += c == '\n';
        return n;
    }
};
