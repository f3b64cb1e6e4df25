// Directory and file selection over a temporary tree of the data disk.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ent_media.h"
#include "fgdrawbuffer.h"
#include "keyboard.h"
#include "menu.h"
#include "overlays.h"
#include "page_assets.h"
#include "selectdir.h"

namespace {

// These are filled by the result callback: the last result code and how many results arrived. The
// fixture clears both before each test.
int LastResult = 0;
int Results = 0;
void OnResult(int r) {
    LastResult = r;
    ++Results;
}

// Each test gets its own media tree, keyboard and dialog. The dialog is connected to the keyboard
// and to OnResult before it is opened.
class SelectDirTest : public ::testing::Test {
protected:
    TMediaTree tree;
    Tklavesnice keys;
    TSelectDir dlg;

    void SetUp() override {
        LastResult = Results = 0;
        dlg.SetKeyboard(&keys);
        dlg.SetResultCallback(OnResult);
    }
    void Press(TBezelKey key) { keys.Dispatch(key); }
    // Rows list the directories first and then the files, so positions below dirCount are looked
    // up in dirs. Returns -1 when no row has the name.
    int Index(const char* name) const {
        for (int i = 0; i < dlg.entryCount; ++i) {
            const char* n = i < dlg.dirCount ? dlg.dirs[static_cast<size_t>(i)].name
                                             : dlg.files[static_cast<size_t>(i - dlg.dirCount)].name;
            if (std::strcmp(n, name) == 0) return i;
        }
        return -1;
    }
    // Moves the selection with right-knob turns, one row per turn, and fails at once if the name
    // was not found.
    void MoveTo(int index) {
        ASSERT_GE(index, 0);
        while (dlg.selected > index) Press(KeyRightTurnLeft);
        while (dlg.selected < index) Press(KeyRightTurnRight);
        ASSERT_EQ(dlg.selected, index);
    }
};

}  // namespace

TEST_F(SelectDirTest, OpensOnlyWithCallbackAndKeyboard) {
    TSelectDir bare;
    // Open does nothing without both a keyboard and a result callback: first with neither, then
    // with only the keyboard.
    bare.Open(SelectFile, nullptr);
    EXPECT_EQ(bare.open, 0);
    bare.SetKeyboard(&keys);
    bare.Open(SelectFile, nullptr);
    EXPECT_EQ(bare.open, 0);
    dlg.Open(SelectFile, nullptr);
    EXPECT_EQ(dlg.open, 1);
    EXPECT_STREQ(dlg.currentPath, "c:");
    EXPECT_STREQ(keys.GetKeyLabel(KeySoft3), "OK");
    EXPECT_STREQ(keys.GetKeyLabel(KeySoft4), "Cancel");
    EXPECT_STREQ(keys.GetKeyLabel(KeyRightPush), "Select");
}

TEST_F(SelectDirTest, ParentHiddenAtTheRootAndShownBelowIt) {
    // At the root no ".." row is listed. Inside export, ".." is row 0 and counts as a directory,
    // so dirCount is still 1.
    tree.Dir("export");
    tree.File("notes.txt");
    dlg.Open(SelectDirectory, nullptr);
    EXPECT_EQ(Index(".."), -1);
    EXPECT_EQ(dlg.dirCount, 1);
    EXPECT_EQ(dlg.entryCount, 2);
    EXPECT_LT(Index("export"), dlg.dirCount);  // directories first
    MoveTo(Index("export"));
    Press(KeyRightPush);
    EXPECT_STREQ(dlg.currentPath, "c:/export");
    EXPECT_EQ(Index(".."), 0);
    EXPECT_EQ(dlg.dirCount, 1);
}

TEST_F(SelectDirTest, DownTwoAndUpTwoRestoreEachLevel) {
    // Twenty entries per level make the list scroll, so entering and leaving can be checked
    // against the saved scroll position.
    for (int i = 0; i < 20; ++i) tree.Dir("a" + std::to_string(i));
    for (int i = 0; i < 20; ++i) tree.Dir("a17/b" + std::to_string(i));
    tree.Dir("a17/b16/c");
    dlg.Open(SelectDirectory, nullptr);
    FGDrawBuffer win(800, 480, FG_TYPE_BITMAP, 0);
    MoveTo(Index("a17"));
    dlg.Draw(&win);  // settles the scroll position of this level
    const int sel1 = dlg.selected, first1 = dlg.first;
    Press(KeyRightPush);
    MoveTo(Index("b16"));
    dlg.Draw(&win);
    const int sel2 = dlg.selected, first2 = dlg.first;
    Press(KeyRightPush);
    EXPECT_STREQ(dlg.currentPath, "c:/a17/b16");
    MoveTo(Index(".."));
    Press(KeyRightPush);
    EXPECT_EQ(dlg.selected, sel2);
    EXPECT_EQ(dlg.first, first2);
    MoveTo(Index(".."));
    Press(KeyRightPush);
    EXPECT_EQ(dlg.selected, sel1);
    EXPECT_EQ(dlg.first, first1);
    EXPECT_STREQ(dlg.currentPath, "c:");
    // Each level entered saves its selection and first row on cursors. Going back up takes them
    // off again, so the stack is empty at the root.
    EXPECT_TRUE(dlg.cursors.empty());
}

TEST_F(SelectDirTest, ThirtyEntriesScrollWithArrows) {
    LoadPageAssets();
    for (int i = 0; i < 30; ++i) tree.File("f" + std::to_string(100 + i));
    tree.Dir("export");
    dlg.Open(SelectFile, nullptr);
    ASSERT_EQ(dlg.entryCount, 31);
    // 30 files and one directory give 31 rows, of which 14 are visible.
    EXPECT_EQ(dlg.VisibleRows(), 14);
    FGDrawBuffer win(800, 480, FG_TYPE_BITMAP, 0x123456);
    auto px = [&](int x, int y) { return win.pixels[y * win.width + x]; };
    // The list area starts 20 px from the dialog's left edge and 50 px below its top, and it is 70
    // px shorter than the dialog. c is its middle column, where the scroll arrows are drawn 3 px
    // inside the list.
    const int lx = dlg.x + 20, ly = dlg.y + 50, lh = dlg.height - 70, c = lx + (dlg.width - 40) / 2;
    Press(KeyRightTurnLeft);  // at the first entry: nothing changes
    EXPECT_EQ(dlg.selected, 0);
    dlg.Draw(&win);
    EXPECT_EQ(px(c, ly + lh - 3), 0u);         // down arrow
    EXPECT_EQ(px(c, ly + 3), 0xFFFFFFu);       // no up arrow
    MoveTo(20);
    dlg.Draw(&win);
    // The first row shown is 7 because 20 - 14 + 1 = 7, which makes row 20 the last visible one.
    EXPECT_EQ(dlg.first, 7);  // the entry at index 20 is the last row shown
    EXPECT_EQ(px(c, ly + 3), 0u);
    EXPECT_EQ(px(c, ly + lh - 3), 0u);
    // Rows are 20 px high, so the 14th visible row (index 13) starts 10 + 20 * 13 px into the
    // list.
    EXPECT_EQ(px(lx + 6, ly + 10 + 20 * 13 + 10), 0xD2D2E1u);  // selection bar on the last row
    SavePageSnapshot(win, "selectdir_scrolled.bmp");
    MoveTo(30);
    Press(KeyRightTurnRight);  // at the last entry: nothing changes
    EXPECT_EQ(dlg.selected, 30);
    win.clear(0x123456);
    dlg.Draw(&win);
    EXPECT_EQ(px(c, ly + lh - 3), 0xFFFFFFu);  // nothing below
    // With open cleared, Draw leaves the buffer untouched.
    dlg.open = 0;
    win.clear(0x123456);
    dlg.Draw(&win);
    EXPECT_EQ(px(dlg.x + 2, dlg.y + 2), 0x123456u);  // closed: not drawn
}

TEST_F(SelectDirTest, DirectoryModeGivesTheShownDirectoryAsAHostPath) {
    tree.Dir("export");
    tree.Dir("export/old");
    tree.File("export/setup.dat");
    dlg.Open(SelectDirectory, nullptr);
    MoveTo(Index("export"));
    Press(KeyRightPush);
    MoveTo(Index("old"));  // a row selected, not entered
    // In directory mode, OK returns the directory being shown, not the selected row. The host path
    // ends in a slash, and the callback runs exactly once.
    Press(KeySoft3);
    EXPECT_EQ(Results, 1);
    EXPECT_EQ(LastResult, SelectDirOk);
    EXPECT_EQ(dlg.open, 0);
    EXPECT_EQ(std::string(dlg.GetPath()), tree.Path("export") + "/");
}

TEST_F(SelectDirTest, SelectOnAFileConfirmsAndNamesIt) {
    tree.File("checklist.txt");
    dlg.Open(SelectFile, nullptr);
    EXPECT_STREQ(dlg.GetSelectedName(), "checklist.txt");
    Press(KeyRightPush);
    EXPECT_EQ(LastResult, SelectDirOk);
    // The path and the selected name together give the file's full host path.
    EXPECT_EQ(std::string(dlg.GetPath()) + dlg.GetSelectedName(), tree.Path("checklist.txt"));
    dlg.Open(SelectFile, nullptr);
    Press(KeySoft4);
    EXPECT_EQ(LastResult, SelectDirCancel);
}

TEST_F(SelectDirTest, EmptyAndUnreadableListings) {
    dlg.Open(SelectDirectory, nullptr);
    EXPECT_EQ(dlg.entryCount, 0);
    EXPECT_EQ(dlg.GetSelectedName(), nullptr);
    tree.Dir("gone");
    dlg.Open(SelectDirectory, nullptr);
    ASSERT_EQ(dlg.dirCount, 1);
    // The folder is removed after it was listed. Entering it still changes the path, and the new
    // listing holds only "..".
    rmdir(tree.Path("gone").c_str());
    Press(KeyRightPush);
    EXPECT_STREQ(dlg.currentPath, "c:/gone");
    ASSERT_EQ(dlg.entryCount, 1);  // only the way back up
    EXPECT_STREQ(dlg.GetSelectedName(), "..");
    Press(KeyRightPush);
    EXPECT_STREQ(dlg.currentPath, "c:");
    EXPECT_EQ(dlg.entryCount, 0);
    Press(KeyRightPush);  // "Select" in an empty listing confirms the path shown
    EXPECT_EQ(LastResult, SelectDirOk);
}

TEST_F(SelectDirTest, LongNamesAreChosenWholeAndDrawnCutAtTheList) {
    LoadPageAssets();
    // Two 120-character directory names and a file name of NAME_MAX characters push the host path
    // past 254 characters.
    const std::string a(120, 'a'), b(120, 'b'), list(NAME_MAX, 'c');
    tree.Dir(a);
    tree.Dir(a + "/" + b);
    tree.File(a + "/" + b + "/" + list);
    dlg.Open(SelectFile, nullptr);
    Press(KeyRightPush);
    MoveTo(Index(b.c_str()));  // "c:/a.../b...": its host path passes 254 characters
    Press(KeyRightPush);
    ASSERT_EQ(std::string(dlg.currentPath), "c:/" + a + "/" + b);
    MoveTo(Index(list.c_str()));
    FGDrawBuffer win(800, 480, FG_TYPE_BITMAP, 0x123456);
    dlg.Draw(&win);
    // Each row is 20 px high, starting 60 px below the dialog's top. The pixels at the right end
    // of the selected row, and outside the dialog, must not be black text.
    const int lx = dlg.x + 20, lw = dlg.width - 40, rowY = dlg.y + 60 + 20 * dlg.selected;
    for (int y = rowY; y < rowY + 20; ++y)  // the row stops inside the selection bar
        for (int x : {lx + lw - 4, lx + lw - 2, dlg.x + dlg.width + 1, 799}) EXPECT_NE(win.pixels[y * 800 + x], 0u) << x;
    Press(KeyRightPush);
    EXPECT_EQ(LastResult, SelectDirOk);
    EXPECT_EQ(std::string(dlg.GetPath()) + dlg.GetSelectedName(), tree.Path(a + "/" + b + "/" + list));
    // Past what the system can open, a descent or a file is refused and said in the path line.
    SetDiskRoot(tree.Path(tree.NearTheLimit()).c_str());
    dlg.Open(SelectFile, nullptr);
    MoveTo(Index(TMediaTree::TooDeep.c_str()));
    Press(KeyRightPush);
    EXPECT_STREQ(dlg.notice, "Path too long");
    EXPECT_STREQ(dlg.currentPath, "c:");
    MoveTo(Index(TMediaTree::TooLong.c_str()));
    Press(KeyRightPush);
    EXPECT_STREQ(dlg.notice, "Path too long");
    EXPECT_EQ(dlg.open, 1);
}

TEST(SelectDirLinks, TheProgramsDialogTakesTheSoftKeysAndTheOverlayDrawsIt) {
    TMediaTree tree;
    // InstallMenuLinks connects the program-wide dialog to the global Keyboard and sets the
    // overlay's drawing hook.
    InstallMenuLinks();
    EXPECT_EQ(SelectDirDialog.keyboard, &Keyboard);
    ASSERT_NE(OverlayDialogs.DrawSelectDir, nullptr);
    FGDrawBuffer win(800, 480, FG_TYPE_BITMAP, 0x123456);
    OverlayDialogs.DrawSelectDir(&win);
    // The pixel at (160, 40) keeps the background while the dialog is closed and takes the panel
    // colour once it is open.
    EXPECT_EQ(win.pixels[40 * 800 + 160], 0x123456u);  // closed
    SelectDirDialog.SetResultCallback(OnResult);
    SelectDirDialog.Open(SelectDirectory, nullptr);
    OverlayDialogs.DrawSelectDir(&win);
    EXPECT_EQ(win.pixels[40 * 800 + 160], 0xD2D2E1u);  // the panel colour
    Keyboard.Dispatch(KeySoft4);
    EXPECT_EQ(SelectDirDialog.open, 0);
    // Clearing the global keyboard stops the dialog's bindings from reaching later tests.
    Keyboard.Clear();
}

TEST_F(SelectDirTest, EveryListedFolderCanBeEntered) {
    // "c:" as "." keeps host and disk paths equally long: a folder whose path takes all
    // 254 characters is listed and entered.
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    // The working directory is saved and the test moves into the tree's root, so that "." can
    // serve as the disk root.
    ASSERT_EQ(chdir(tree.root.c_str()), 0);
    SetDiskRoot(".");
    // "c:/" plus 251 characters makes 254, and the host path "./" plus the name plus "/" is just
    // as long.
    const std::string full(251, 'x');
    tree.Dir(full);
    dlg.Open(SelectDirectory, nullptr);
    MoveTo(Index(full.c_str()));
    Press(KeyRightPush);
    EXPECT_EQ(std::string(dlg.currentPath), "c:/" + full);
    EXPECT_EQ(std::string(dlg.GetPath()), "./" + full + "/");
    // The old working directory and the tree's disk root are restored for the tests that follow.
    ASSERT_EQ(chdir(old), 0);
    SetDiskRoot(tree.root.c_str());
}
