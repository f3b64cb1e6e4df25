// The table-driven menu and the soft-key table: the constant tables checked whole, the
// page stack, moves, scrolling, activation and drawing, and the key bindings and labels.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fgdrawbuffer.h"
#include "keyboard.h"
#include "menu.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellstate.h"
#include "trace_capture.h"

namespace {

// ---------------------------------------------------------------- tables

TEST(MenuTables, CountsIdsAndPoolTexts) {
    // These sets catch duplicate ids within each table, and the last one catches two pages that
    // share one list start.
    std::set<int> texts, items, pages, starts;
    int n = 0;
    // The table ends at an entry whose id is -1, so n counts the real entries and must agree with
    // MenuTextCount.
    for (const TMenuText* t = MenuTexts; t->id != -1; ++t, ++n) {
        EXPECT_TRUE(texts.insert(t->id).second) << t->id;
        // A text's stored length must equal strlen from its offset, so each pool text ends at a
        // NUL right after its last character.
        EXPECT_EQ(std::strlen(MenuTextPool + t->offset), static_cast<size_t>(t->length)) << t->id;
        // Offset 0 has no byte before it, so only later offsets are checked for a NUL just before
        // them.
        if (t->offset > 0) {
            EXPECT_EQ(MenuTextPool[t->offset - 1], '\0') << t->id;  // starts a text
        }
    }
    EXPECT_EQ(n, MenuTextCount);
    n = 0;
    // subPage 0 means the item opens nothing, so only a nonzero subPage must name an existing
    // page.
    for (const TMenuItem* i = MenuItems; i->id != -1; ++i, ++n) {
        EXPECT_TRUE(items.insert(i->id).second) << i->id;
        EXPECT_NE(FindText(i->textId), nullptr) << i->id;
        if (i->subPage) EXPECT_NE(FindPage(i->subPage), nullptr) << i->id;
    }
    EXPECT_EQ(n, MenuItemCount);
    // Item ids 1 to 445 must each appear exactly once, except 358 and 359, which must not appear
    // at all.
    for (int id = 1; id <= 445; ++id) EXPECT_EQ(items.count(id), id == 358 || id == 359 ? 0u : 1u) << id;
    n = 0;
    // Pages in these tables carry no list pointer and no handler; their entries are found through
    // listOffset in MenuItemPool.
    for (const TMenuPage* p = MenuPages; p->id != -1; ++p, ++n) {
        EXPECT_TRUE(pages.insert(p->id).second) << p->id;
        EXPECT_EQ(p->list, nullptr);
        EXPECT_EQ(p->handler, nullptr);
        // These are ASSERTs, not EXPECTs, because the offset is dereferenced below and a bad one
        // must end the test first.
        ASSERT_GE(p->listOffset, 0);
        ASSERT_LT(p->listOffset, MenuItemPoolSize);
        // The offset starts a list of its own, not the middle or end of another page's.
        if (p->listOffset > 0) {
            // The entry just before a later list must be the -1 that ends the previous list.
            EXPECT_EQ(MenuItemPool[p->listOffset - 1], -1) << p->id;
        }
        EXPECT_TRUE(starts.insert(p->listOffset).second) << p->id;
        int entries = 0;
        // The walk follows the list to its -1, and the ASSERT ends the test once the walk runs
        // past MenuItemPoolSize.
        for (const int16_t* e = MenuItemPool + p->listOffset; *e != -1; ++e, ++entries) {
            ASSERT_LT(e - MenuItemPool, MenuItemPoolSize);
            EXPECT_NE(FindItem(*e), nullptr) << "page " << p->id << " item " << *e;
        }
        // Every page holds between 1 and 20 entries.
        EXPECT_GT(entries, 0) << p->id;
        EXPECT_LE(entries, 20) << p->id;  // no page of the tables scrolls (page 63 fills 20 rows)
    }
    EXPECT_EQ(n, MenuPageCount);
    // Page ids 1 to 149 must all exist except 137.
    for (int id = 1; id <= 149; ++id) EXPECT_EQ(pages.count(id), id == 137 ? 0u : 1u) << id;
    // Lookups of ids that no table holds give nullptr: the skipped item 358, page 0, and text -1,
    // which is the sentinel id.
    EXPECT_EQ(FindItem(358), nullptr);
    EXPECT_EQ(FindPage(0), nullptr);
    EXPECT_EQ(FindText(-1), nullptr);
}

// stateMask must be 1 for exactly the listed items and 0 for every other item.
TEST(MenuTables, HiddenMasksSubPagesAndTexts) {
    const std::set<int> hidden = {289, 290, 291, 292, 293, 294, 385, 388, 389, 435, 436, 437,
                                  440, 441, 442, 443, 444};
    for (const TMenuItem* i = MenuItems; i->id != -1; ++i)
        EXPECT_EQ(i->stateMask, hidden.count(i->id) ? 1u : 0u) << i->id;
    // These spot checks give, for each item, its text through MenuTextOf and the page it opens (0
    // for none).
    struct Row { int item; const char* text; int subPage; } rows[] = {
        {1, "<---", 0}, {8, "Other Setting", 123}, {15, "Exit Menu", 0}, {18, "Brightness", 0},
        {100, "Vs  - Stall Speed", 0}, {128, "Left / Total  Tank", 0}, {166, "Extern. Signal", 98},
        {212, "4205-39", 0}, {237, "Type K", 0}, {376, "Autopilot Activation - Stab. Act.& Deact. ", 0},
        {435, "Rotax ECU", 148}, {440, "Meren\xE9 provozn\xED veliciny", 0},
        {445, "Fuel quantity Time of Average ", 0},
    };
    for (const Row& r : rows) {
        const TMenuItem* item = FindItem(r.item);
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(MenuTextOf(item->textId), r.text) << r.item;
        EXPECT_EQ(item->subPage, r.subPage) << r.item;
    }
    // The sensor names keep text ids 201..226; the alternates lie 27 higher.
    for (int id = 212; id <= 237; ++id) EXPECT_EQ(FindItem(id)->textId, id - 11);
    EXPECT_STREQ(MenuTextOf(201 + 27), "4305-28");
    EXPECT_STREQ(MenuTextOf(226 + 27), "Type K");
}

// The helper collects a page's list up to its -1; the page must exist, because FindPage's result
// is dereferenced.
TEST(MenuTables, PageListsAsListed) {
    auto list = [](int page) {
        std::vector<int> v;
        for (const int16_t* e = MenuItemPool + FindPage(page)->listOffset; *e != -1; ++e) v.push_back(*e);
        return v;
    };
    EXPECT_EQ(list(1), (std::vector<int>{18, 2, 3, 14, 8, 295, 288, 313, 15}));
    EXPECT_EQ(list(14), (std::vector<int>{1, 29, 4, 30, 31, 5, 6, 7, 16}));
    EXPECT_EQ(list(67), (std::vector<int>{1, 140, 144}));
    EXPECT_EQ(list(135), (std::vector<int>{1, 347, 348, 350, 351, 349, 352}));
    EXPECT_EQ(list(136), (std::vector<int>{354, 355, 356}));
    EXPECT_EQ(list(149), (std::vector<int>{1, 442, 443, 444}));
    // Page 63 has the full 20 entries, the most that the tables check allows.
    EXPECT_EQ(list(63).size(), 20u);
    // Pages that no item opens: the key callbacks, modes and actions open them.
    std::set<int> opened;
    // The set also gets 0 from items that open nothing; a page is "unopened" when no item's
    // subPage names it.
    for (const TMenuItem* i = MenuItems; i->id != -1; ++i) opened.insert(i->subPage);
    std::vector<int> unopened;
    for (const TMenuPage* p = MenuPages; p->id != -1; ++p)
        if (!opened.count(p->id)) unopened.push_back(p->id);
    const std::vector<int> expected = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,
                                       14,  15,  16,  17,  18,  19,  20,  21,  22,  25,  34,  37,  41,
                                       42,  48,  49,  50,  53,  54,  63,  67,  68,  77,  78,  79,  80,
                                       88,  89,  102, 103, 104, 105, 106, 110, 111, 112, 113, 114, 115,
                                       116, 126, 132, 136, 138, 139, 143, 145, 146, 147};
    EXPECT_EQ(unopened, expected);
}

// ---------------------------------------------------------------- the menu

std::vector<std::pair<int, int>> Actions;
// The activation hook that the fixture installs: each call appends the page and item it was given.
void RecordAction(int page, int item) { Actions.emplace_back(page, item); }

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        // The drawing tests show what these values set: a box at x 625 and 170 wide, its bottom 35
        // above the screen edge, 445 high at most, and x 10 for the left-hand menu.
        m.SetGeometry(625, 35, 170, 445, 10);
        // MenuItemState makes the hidden items follow DisplaySetting. Both that setting and
        // SetupModeActive are globals, so they are reset for each test.
        m.itemState = MenuItemState;
        m.action = RecordAction;
        Actions.clear();
        DisplaySetting = {};
        SetupModeActive = 0;
    }
    // DisplaySetting is global, so it is cleared again here so that no switch leaks into later
    // tests.
    void TearDown() override { DisplaySetting = {}; }
    int Selected() const { return m.SelectedItem(); }
    ThlavniMenu m;
};

TEST_F(Menu, ClosedOpenPageReplacesOpenPushesAndShowZeroUnwinds) {
    // While the menu is closed, OpenPage replaces the bottom page instead of pushing one, so the
    // stack stays empty.
    EXPECT_EQ(m.OpenPage(PageFlightMain), 0);
    EXPECT_EQ(m.OpenPage(PageChecklistsBack), 0);  // closed: replaces the bottom page
    EXPECT_TRUE(m.stack.empty());
    // An unknown page id gives -1 and leaves the current page as it was.
    EXPECT_EQ(m.OpenPage(500), -1);
    EXPECT_EQ(m.CurrentPage(), PageChecklistsBack);
    m.Show(1);
    EXPECT_EQ(MenuOpen, 1);
    m.Next();
    m.Next();  // 4 "Before Start Engine"
    EXPECT_EQ(m.OpenPage(PageEngineRangeLimits), 0);
    m.Next();
    EXPECT_EQ(m.OpenPage(PageRpmLimits), 0);
    EXPECT_EQ(m.OpenPage(PageRollServo), 0);
    EXPECT_EQ(m.stack.size(), 3u);
    // ReplacePage acts only when its first page is the current one; otherwise it returns 0 and
    // changes nothing.
    EXPECT_EQ(m.ReplacePage(PageServoSetup, PagePitchServo), 0);  // not the current page
    EXPECT_EQ(m.ReplacePage(PageRollServo, PagePitchServo), 1);
    EXPECT_EQ(m.CurrentPage(), PagePitchServo);
    // Each PopPage that leaves a page returns 1 and restores the page below it.
    EXPECT_EQ(m.PopPage(), 1);
    EXPECT_EQ(m.CurrentPage(), PageRpmLimits);
    EXPECT_EQ(m.PopPage(), 1);
    EXPECT_EQ(Selected(), ItemLimitsRpm);  // page 63 keeps its selection
    // Show(0) unwinds the whole stack to the bottom page, which gets back the selection it had
    // when the first page was pushed.
    m.Show(0);
    EXPECT_EQ(MenuOpen, 0);
    EXPECT_EQ(m.CurrentPage(), PageChecklistsBack);
    EXPECT_EQ(Selected(), ItemBeforeStartEngine);
    // The bottom page is never popped: PopPage returns 0 and the page stays.
    EXPECT_EQ(m.PopPage(), 0);
    EXPECT_EQ(m.CurrentPage(), PageChecklistsBack);
}

TEST_F(Menu, MovesSkipHiddenItemsAndNeverWrap) {
    DisplaySetting.terrainView = 1;  // "3D Terrain ON" hidden
    DisplaySetting.screenWord = 0x100;  // towing menu on: "Towing Menu ON" hidden
    m.OpenPage(PageOtherFlightScreens);  // 1, 289-294
    m.Show(1);
    // With three items hidden, the rows count only the visible ones: Back 0, TerrainOff 1,
    // HighwayOn 2, TowingMenuOff 3. A Next on the last row or a Prev on the first one stays where
    // it is.
    struct Step { char key; int item; int row; } steps[] = {
        {'p', ItemBack, 0}, {'n', ItemTerrainOff, 1}, {'n', ItemHighwayOn, 2}, {'n', ItemTowingMenuOff, 3},
        {'n', ItemTowingMenuOff, 3}, {'p', ItemHighwayOn, 2}, {'p', ItemTerrainOff, 1}, {'p', ItemBack, 0},
        {'p', ItemBack, 0},
    };
    for (const Step& s : steps) {
        s.key == 'n' ? m.Next() : m.Prev();
        EXPECT_EQ(Selected(), s.item) << s.key;
        EXPECT_EQ(m.current.selectedRow, s.row) << s.key;
    }
    // Four of the page's seven entries are visible: TerrainOn, HighwayOff and TowingMenuOn are
    // hidden.
    EXPECT_EQ(m.current.visibleCount, 4);
    // The switch changes: the other item shows at once, without reopening the page.
    DisplaySetting.terrainView = 0;
    // Item states are read at each move, so a Next from Back now stops on TerrainOn.
    m.Next();
    EXPECT_EQ(Selected(), ItemTerrainOn);
}

TEST_F(Menu, ActivationOpensSubPagesPassesItemsAndBackPops) {
    m.OpenPage(PageFlightMain);
    m.Show(1);
    // The four moves go from Brightness (18) through 2, 3 and 14 to 8, "Other Setting", following
    // page 1's list.
    for (int i = 0; i < 4; ++i) m.Next();
    EXPECT_EQ(Selected(), ItemOtherSettingFlight);
    m.Activate();  // "Other Setting" opens page 123
    EXPECT_EQ(m.CurrentPage(), PageOtherFlightScreens);
    // Opening a sub-page does not call the action hook.
    EXPECT_TRUE(Actions.empty());
    m.Activate();  // "<---": the action sees it, then the page is left
    EXPECT_EQ(Actions, (std::vector<std::pair<int, int>>{{PageOtherFlightScreens, ItemBack}}));
    EXPECT_EQ(m.CurrentPage(), PageFlightMain);
    // After the pop, page 1 shows the item that opened the sub-page.
    EXPECT_EQ(Selected(), ItemOtherSettingFlight);
    // The next entry of page 1 is 295, "Enter Setup".
    m.Next();
    m.Activate();  // "Enter Setup" has no sub-page
    EXPECT_EQ(Actions.back(), (std::pair<int, int>(PageFlightMain, ItemEnterSetup)));
    EXPECT_EQ(m.CurrentPage(), PageFlightMain);
    // "<---" on the bottom page: the action only.
    m.Show(0);
    // The menu is closed here, so this replaces the bottom page, whose first row "<---" is
    // selected.
    m.OpenPage(PageChecklistsBack);
    m.Activate();
    EXPECT_EQ(Actions.back(), (std::pair<int, int>(PageChecklistsBack, ItemBack)));
    EXPECT_EQ(m.CurrentPage(), PageChecklistsBack);
}

TEST_F(Menu, HiddenSelectionIsRefusedAndActionsMayCloseTheMenu) {
    m.OpenPage(PageOtherFlightScreens);
    m.Show(1);
    // With every switch off, TerrainOn is visible and is the first row after Back.
    m.Next();
    EXPECT_EQ(Selected(), ItemTerrainOn);
    DisplaySetting.terrainView = 1;  // the selected item hides after the push
    // Activate checks the state again: the selection is hidden now, so no action runs.
    m.Activate();
    EXPECT_TRUE(Actions.empty());
    // An action that closes the menu and opens pages while the activation runs.
    ThlavniMenu& g = MainMenu;
    g.SetGeometry(625, 35, 170, 445, 10);
    g.itemState = MenuItemState;
    g.action = [](int page, int item) {
        RecordAction(page, item);
        MainMenu.Show(0);
        MainMenu.OpenPage(PageChecklists);
    };
    g.OpenPage(PageFlightMain);
    g.Show(1);
    g.OpenPage(PageOtherFlightScreens);
    // The stack now holds page 1 at the bottom, then pages 123 and 22.
    g.OpenPage(PageDataSharing);
    g.Activate();  // item 1 of page 22
    EXPECT_EQ(Actions.back(), (std::pair<int, int>(PageDataSharing, ItemBack)));
    // The pop that "<---" normally brings does not undo what the action did: the closed menu's
    // bottom page stays PageChecklists.
    EXPECT_EQ(g.CurrentPage(), PageChecklists);
    g.Show(0);
    // The global's hooks are cleared so that later users of MainMenu do not call this lambda.
    g.action = nullptr;
    g.itemState = nullptr;
}

TEST_F(Menu, EmptyListsAndBadDirections) {
    // Items 385 and 388 carry stateMask 1, and 4000 names no item, so the expectations below take
    // none of them as visible.
    static const int16_t allHidden[] = {385, 388, 4000, -1};
    // listOffset -1 with a list pointer: the page's entries come from that list and not from the
    // pool.
    const TMenuPage hiddenPage = {200, -1, allHidden, nullptr, nullptr};
    const TMenuPage noList = {201, -1, nullptr, nullptr, nullptr};
    m.Show(1);
    for (const TMenuPage* p : {&hiddenPage, &noList}) {
        // A page with nothing to select still pushes and returns 0, with selection and visible
        // count both at 0.
        EXPECT_EQ(m.PushPage(p), 0);
        EXPECT_EQ(m.current.selected, 0);
        EXPECT_EQ(m.current.visibleCount, 0);
        m.Next();
        m.Prev();
        // On a page with nothing to select, moves change nothing and activation calls no action.
        m.Activate();
        EXPECT_EQ(m.current.selected, 0);
    }
    EXPECT_EQ(m.current.itemCount, 0);
    EXPECT_TRUE(Actions.empty());
    m.OpenPage(PageFlightMain);
    m.Next();
    // While the capture lives, trace output collects into Traced, which the two finds below
    // search.
    TTraceCapture trace;
    // A preferred direction of 2 is refused with an error trace, and the call gives 1.
    EXPECT_EQ(m.GetNearestItem(0, 2, 1), 1);
    // Direction 0 is refused with its own error trace, and the call gives 0.
    EXPECT_EQ(m.NearestOneWay(0, 0), 0);
    EXPECT_NE(Traced.find("gui/menu:\tError: Invalid preferred_dir! Not doing a thing ..."), std::string::npos);
    EXPECT_NE(Traced.find("gui/menu:\tError: Invalid direction!"), std::string::npos);
}

TEST_F(Menu, ItemStatesFollowTheRuntimeSwitches) {
    // State 1 means hidden and 0 shown. Terrain hides On when set and Off when clear, path3d works
    // the same way for Highway, and screenWord bit 0x100 hides TowingMenuOn while its absence
    // hides TowingMenuOff.
    struct Case { int terrain, path, word; int item; int state; } cases[] = {
        {1, 0, 0, ItemTerrainOn, 1}, {0, 0, 0, ItemTerrainOn, 0}, {0, 0, 0, ItemTerrainOff, 1},
        {1, 0, 0, ItemTerrainOff, 0}, {0, 1, 0, ItemHighwayOn, 1}, {0, 0, 0, ItemHighwayOff, 1},
        {0, 1, 0, ItemHighwayOff, 0}, {0, 0, 0x100, ItemTowingMenuOn, 1}, {0, 0, 0x001, ItemTowingMenuOn, 0},
        {0, 0, 0x001, ItemTowingMenuOff, 1}, {0, 0, 0x100, ItemTowingMenuOff, 0}, {0, 0, 0, ItemCanA, 0},
        {0, 0, 0, ItemCanB, 0}, {0, 0, 0, ItemModeVerticalSpeed, 1}, {0, 0, 0, ItemExitMenu, 1},
    };
    for (const Case& c : cases) {
        DisplaySetting.terrainView = c.terrain;
        DisplaySetting.path3d = c.path;
        DisplaySetting.screenWord = c.word;
        EXPECT_EQ(MenuItemState(FindItem(c.item), PageOtherFlightScreens), c.state) << c.item << " word " << c.word;
    }
    // A null item gives state 0.
    EXPECT_EQ(MenuItemState(nullptr, 1), 0);
}

TEST_F(Menu, SensorNamesOfDeviceThirtyInSetupOnly) {
    // DeviceID is global, so it is saved here and restored after the cases.
    const int savedDevice = DeviceID;
    // Only device 30 in setup moves text ids 201 to 226 up by 27 (201 to 228, 226 to 253). The ids
    // 200 and 227 just outside that range, setup off, or device 31 keep the id.
    const struct { int device; int setup; int text; int drawn; } cases[] = {
        {30, 1, 201, 228}, {30, 1, 226, 253}, {30, 1, 200, 200}, {30, 1, 227, 227},
        {30, 0, 201, 201}, {31, 1, 201, 201},
    };
    for (const auto& c : cases) {
        DeviceID = c.device;
        SetupModeActive = static_cast<uint8_t>(c.setup);
        EXPECT_EQ(DrawnTextId(c.text), c.drawn) << c.device << " " << c.setup << " " << c.text;
    }
    DeviceID = savedDevice;
    SetupModeActive = 0;
}

// Drawing: the box, the bar and the scroll marks.
class MenuDraw : public Menu {
protected:
    // The expected colours of background, box fill, selection bar and bar frame; the box outline
    // is 0.
    static constexpr FGPixel Bg = 0x102030, Fill = 0xA8B8AC, Bar = 0x585858, BarFrame = 0xFCE000;
    // Each frame starts from Bg, so a pixel still equal to Bg proves that Draw left it alone.
    void Frame() {
        win.clear(Bg);
        m.Draw(&win);
    }
    // Pixels are stored row by row at the buffer's 800-pixel width.
    FGPixel At(int x, int y) const { return win.pixels[y * 800 + x]; }
    FGDrawBuffer win{800, 480, FG_TYPE_BITMAP, Bg};
};

TEST_F(MenuDraw, PageOneSitsAboveTheKeysAtTheRight) {
    m.OpenPage(PageFlightMain);
    Frame();
    EXPECT_EQ(At(700, 400), Bg);  // closed: nothing
    m.Show(1);
    Frame();
    // Nine rows: 200 high, bottom edge 35 above the screen's bottom, 170 wide at 625.
    EXPECT_EQ(At(625, 245), 0u);
    EXPECT_EQ(At(794, 444), 0u);
    EXPECT_EQ(At(624, 300), Bg);
    EXPECT_EQ(At(795, 300), Bg);
    EXPECT_EQ(At(700, 244), Bg);
    EXPECT_EQ(At(700, 445), Bg);
    // Just inside the outline, the box is filled.
    EXPECT_EQ(At(627, 300), Fill);
    // The bar of the first row at (630, 255), 160 x 20.
    EXPECT_EQ(At(630, 255), BarFrame);
    EXPECT_EQ(At(789, 274), BarFrame);
    EXPECT_EQ(At(785, 265), Bar);
    m.Next();
    Frame();
    // After Next, the first row's bar is gone and the bar sits 20 pixels lower, on the second row.
    EXPECT_EQ(At(785, 265), Fill);
    EXPECT_EQ(At(785, 285), Bar);
    EXPECT_EQ(m.box.x, 625);
    EXPECT_EQ(m.box.top, 245);
}

TEST_F(MenuDraw, WideTextsGrowLeftAndTheLeftMenuGrowsRight) {
    m.OpenPage(PageExternalButton);  // widest text: 42 characters, 356 pixels
    m.Show(1);
    Frame();
    // The box widens to the widest text while its right edge stays at 795 (625 + 170), so x
    // becomes 439.
    EXPECT_EQ(m.box.width, 356);
    EXPECT_EQ(m.box.x, 795 - 356);
    EXPECT_EQ(At(794, 400), 0u);
    EXPECT_EQ(At(795 - 356, 400), 0u);
    EXPECT_EQ(At(795 - 357, 400), Bg);
    m.Show(0);
    // With left set, the box sits at x 10 and grows rightward; this page's texts fit the default
    // 170.
    m.left = 1;
    m.OpenPage(PageHeadingBugs);
    m.Show(1);
    Frame();
    EXPECT_EQ(m.box.x, 10);
    EXPECT_EQ(m.box.width, 170);
    EXPECT_EQ(At(10, 400), 0u);
    // Closing the menu resets left to 0.
    m.Show(0);
    EXPECT_EQ(m.left, 0);
}

TEST_F(MenuDraw, LongPagesScrollWithChevrons) {
    // The ids 300 to 329 and a -1: a list longer than the 21 rows that fit.
    static int16_t longList[31];
    for (int i = 0; i < 30; ++i) longList[i] = static_cast<int16_t>(300 + i);  // 30 visible items
    longList[30] = -1;
    const TMenuPage page = {202, -1, longList, nullptr, nullptr};
    m.Show(1);
    m.PushPage(&page);
    Frame();
    // The height stops at the 445 cap, so the top reaches y 0.
    EXPECT_EQ(m.box.height, 445);  // 21 rows
    EXPECT_EQ(m.box.top, 0);
    const int centre = m.box.x + m.box.width / 2;
    // The chevrons are tested as black pixels at the box's centre column, 3 pixels inside its top
    // and bottom edges.
    auto up = [&] { return At(centre, 3) == 0u; };
    auto down = [&] { return At(centre, 445 - 3) == 0u; };
    EXPECT_FALSE(up());
    EXPECT_TRUE(down());
    // 21 moves select index 21, one past the last shown row (0 to 20), so the window slides by
    // one.
    for (int i = 0; i < 21; ++i) m.Next();
    Frame();
    EXPECT_EQ(m.current.firstVisible, 1);
    EXPECT_TRUE(up());
    EXPECT_TRUE(down());
    // 20 more moves would reach 41, but the selection stops at the last item 29; the window then
    // starts at 29 - 20 = 9.
    for (int i = 0; i < 20; ++i) m.Next();
    Frame();
    EXPECT_EQ(m.current.selected, 29);
    EXPECT_EQ(m.current.firstVisible, 9);
    EXPECT_TRUE(up());
    EXPECT_FALSE(down());
    // 29 moves back return to index 0, and the window follows it up to 0.
    for (int i = 0; i < 29; ++i) m.Prev();
    Frame();
    EXPECT_EQ(m.current.firstVisible, 0);
    EXPECT_FALSE(up());
}

// ---------------------------------------------------------------- soft keys

std::vector<std::string> Calls;
// The binding callback: it records the argument it was bound with.
void Cb(int32_t arg) { Calls.push_back("cb" + std::to_string(arg)); }
// The default handler gets the current mode and the key code when a key has no callback of its
// own.
void Default(int mode, int key) { Calls.push_back("def" + std::to_string(mode) + ":" + std::to_string(key)); }

class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        Calls.clear();
        k.SetDefaultHandler(Default);
    }
    // An empty string stands for "no label" in every comparison.
    std::string Label(char c) { return k.GetKeyLabel(c); }
    Tklavesnice k;
};

constexpr int UnknownKeyMode = 99;  // no row of KeyModes

TEST_F(Keys, SpecEdgeCases) {
    // The mode's table gives this key a label but no callback, so Dispatch reaches the default
    // handler with mode 17 and key code 306.
    k.SetMode(KeyModeSetupInstallerFlight);
    EXPECT_EQ(Label(KeySoft1), "Save and Exit");
    k.Dispatch(KeySoft1);
    EXPECT_EQ(Calls, std::vector<std::string>{"def17:306"});
    // Label id 0 leaves the key without a label, while its callback still runs with argument 3.
    k.Bind(KeyRightPush, 0, Cb, 3);
    EXPECT_EQ(Label(KeyRightPush), "");
    k.Dispatch(KeyRightPush);
    EXPECT_EQ(Calls.back(), "cb3");
    // A second Bind of the same key keeps one binding for it, placed last, with the newest label
    // (20 is "Select") and callback.
    k.Bind(KeyRightPush, 42, Cb, 4);
    k.Bind(KeyRightTurnRight, 0, Cb, 5);
    k.Bind(KeyRightPush, 20, Cb, 6);
    ASSERT_EQ(k.bindings.size(), 2u);
    EXPECT_EQ(k.bindings.back().key, KeyCode(KeyRightPush));
    EXPECT_EQ(Label(KeyRightPush), "Select");
    k.Dispatch(KeyRightPush);
    EXPECT_EQ(Calls.back(), "cb6");
    Calls.clear();
    // Bound to nothing, every key neither calls a callback nor reaches the default handler, and
    // none has a label.
    k.BindNone(AllKeys);
    for (char c : std::string(AllKeys)) {
        k.Dispatch(c);
        EXPECT_EQ(Label(c), "");
    }
    EXPECT_TRUE(Calls.empty());
    k.Clear();
    k.SetMode(KeyModeNoLabels);
    // The first six characters of AllKeys are the pushes and the soft keys.
    for (char c : std::string(AllKeys, 6)) EXPECT_EQ(Label(c), "");
    k.SetMode(KeyModeCancelOnly);
    for (char c : std::string(AllKeys, 6)) EXPECT_EQ(Label(c), "Cancel");
    // The Cancel labels come with no callbacks, so the key goes to the default handler with mode
    // 23.
    k.Dispatch(KeyLeftTurnRight);
    EXPECT_EQ(Calls.back(), "def23:353");
    // An unknown mode falls back to KeyModeNone, 0, which the default handler then receives.
    k.SetMode(UnknownKeyMode);  // labels only from bindings
    EXPECT_EQ(k.GetMode(), KeyModeNone);
    EXPECT_EQ(Label(KeySoft2), "");
    k.Dispatch(KeySoft2);
    EXPECT_EQ(Calls.back(), "def0:307");
}

TEST_F(Keys, LabelsOfEveryMode) {
    // The pushes and soft keys in the order of AllKeys; "-" no label.
    const char* rows[29][6] = {
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "-", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "-", "-"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "-", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "Hor/Cam", "-", "-", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "VOR/LOC", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "GPS", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "GPS", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "APR", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "-", "COM/XPDR", "EMS", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "Hor/Cam", "-", "VOR/LOC", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "Hor/Cam", "-", "GPS", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "Hor/Cam", "-", "GPS", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "Hor/Cam", "-", "APR", "Screen"},
        {"Menu\xB7 HDG", "Menu\xB7 Baro", "Hor/Cam", "-", "EMS", "Screen"},
        {"-", "Menu", "Timer", "COM/XPDR", "Statistic", "Screen"},
        {"-", "Menu", "Timer", "Checklist ", "Statistic", "-"},
        {"-", "Menu", "Save and Exit", "Only Exit", "Data Port", "EMS"},
        {"-", "Menu", "Save and Exit", "Only Exit", "Data Port", "EFIS"},
        {"-", "Menu", "Save and Exit", "Only Exit", "Data Port", "EMS"},
        {"-", "Menu", "Save and Exit", "Only Exit", "Data Port", "EFIS"},
        {"-", "-", "Confirm", "-", "-", "-"},
        {"-", "-", "-", "-", "-", "-"},
        {"Cancel", "Cancel", "Cancel", "Cancel", "Cancel", "Cancel"},
        {"-", "-", "Both", "Roll", "Pitch", "Cancel"},
        {"-", "-", "All", "Roll+Yaw", "Pitch", "Cancel"},
        {"-", "-", "Stabilization", "Bugs", "NAV", "Cancel"},
        {"-", "-", "AP OFF", "Axis", "Control", "Cancel"},
        {"Volume", "Set SBY", "<-->", "Cancel", "Mem", "XPDR"},
        {"-", "Set Sqw", "Mode", "IDENT", "-", "Cancel"},
    };
    // Only 20 values are given, so the modes 21 to 29 expect menu page 0.
    const int pages[29] = {1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 5, 1, 1, 10, 10, 18, 19, 16, 17};
    VfrCodeSetting.code = 0x0123;  // mode 29's third soft key: no label for another code
    for (int mode = 1; mode <= 29; ++mode) {
        k.Clear();
        k.SetMode(mode);
        EXPECT_EQ(k.menuPage, pages[mode - 1]) << mode;
        // Each mode takes seven rows of the layout table.
        EXPECT_EQ(k.layoutRow, 7 * (mode - 1));
        for (int key = 0; key < 6; ++key) {
            // "-" in the table becomes the empty label.
            const std::string want = std::strcmp(rows[mode - 1][key], "-") ? rows[mode - 1][key] : "";
            EXPECT_EQ(Label(AllKeys[key]), want) << "mode " << mode << " key " << key;
        }
        // The knob turns never get a label in any mode.
        for (char c : std::string(KnobTurnKeys)) EXPECT_EQ(Label(c), "");
    }
    // Label ids 1 to 102 all exist; id 0 has none.
    for (int id = 1; id <= 102; ++id) ASSERT_NE(FindKeyLabel(id), nullptr);
    EXPECT_EQ(FindKeyLabel(0), nullptr);
    EXPECT_STREQ(KeyLabelText(10), "Set \xB7  Edit");
}

TEST_F(Keys, ModeTwentyNineBindsTheVfrKeyByTheCode) {
    // For the codes 0x1200 and 0x7000, the third soft key's label is the code's digits; for 0x7700
    // the key is still bound but has no label.
    const struct { uint16_t code; const char* label; } cases[] = {{0x1200, "1200"}, {0x7000, "7000"}, {0x7700, ""}};
    for (const auto& c : cases) {
        VfrCodeSetting.code = c.code;
        k.Clear();
        k.SetMode(KeyModeXpdr);
        ASSERT_NE(k.FindBinding(KeyCode(KeySoft3)), nullptr);
        EXPECT_EQ(Label(KeySoft3), c.label) << c.code;
    }
    // The global code is left at 0x7000 for the tests that follow.
    VfrCodeSetting.code = 0x7000;
}

TEST_F(Keys, ModesOpenTheirPageInTheClosedMenuAndUnknownModesLeaveIt) {
    ThlavniMenu menu;
    // Once linked, SetMode can open the mode's page in this menu.
    k.SetMenu(&menu);
    menu.OpenPage(PageChecklistsBack);
    menu.Show(1);
    menu.OpenPage(PageDataSharing);
    // The engine mode closes the open menu, empties its stack and makes PageEngineMain the bottom
    // page.
    k.SetMode(KeyModeEngine);
    EXPECT_EQ(menu.open, 0);
    EXPECT_TRUE(menu.stack.empty());
    EXPECT_EQ(menu.CurrentPage(), PageEngineMain);
    k.SetMode(KeyModeCancelOnly);  // no page opens nothing
    EXPECT_EQ(menu.CurrentPage(), PageEngineMain);
    menu.Show(1);
    // An unknown mode leaves the open menu as it is, and the global MenuOpen stays 1.
    k.SetMode(UnknownKeyMode);
    EXPECT_EQ(menu.open, 1);
    EXPECT_EQ(MenuOpen, 1);
    menu.Show(0);
}

// A callback that rebinds every key while the dispatch runs.
Tklavesnice* Rebinding;
// Clears every binding of the dispatching object, then binds 64 times over the six keys, so only
// the last bind per key is kept.
void Rebind(int32_t arg) {
    Calls.push_back("rebind" + std::to_string(arg));
    Rebinding->Clear();
    for (int i = 0; i < 64; ++i) Rebinding->Bind(AllKeys[i % 6], 0, Cb, i);
}

TEST_F(Keys, CallbacksRebindWhileTheyRun) {
    Rebinding = &k;
    // Each key is bound with label 1, and its argument is its own character value.
    for (char c : std::string(AllKeys)) k.Bind(c, 1, Rebind, c);
    k.Dispatch(KeyRightTurnRight);
    // The argument 119 is the character value of KeyRightTurnRight; only one callback ran.
    EXPECT_EQ(Calls, std::vector<std::string>{"rebind119"});
    // The rebuilt bindings hold one entry for each of the six keys.
    EXPECT_EQ(k.bindings.size(), 6u);
    k.Dispatch(KeyRightTurnRight);
    // KeyRightTurnRight lost its binding in the rebuild, so it reaches the default handler with
    // mode 0 and code 375.
    EXPECT_EQ(Calls.back(), "def0:375");
    k.Dispatch(KeySoft4);
    EXPECT_EQ(Calls.back(), "cb59");  // the last binding of the fourth soft key
}

}  // namespace
