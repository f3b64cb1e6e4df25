/*
 * Runs the main soft-key menu: a stack of pages over static item, page and text tables, each
 * ending at id -1, plus the state, navigation and drawing of the page on top. OpenPage finds a
 * page and PushPage makes it current, saving the old one on the stack only while the menu is open,
 * building its entry list from the page or the shared pool and counting entries that EntryState
 * reports visible. Next and Prev move the selection and its visible row, and Activate opens a
 * sub-page or calls the page's or the global handler. Show(0) unwinds the stack, and Draw sizes
 * the box from the visible texts and paints a scrolling window of rows. Each interaction pushes
 * MenuCloseTime five seconds past the refresh clock.
 */
#include "menu.h"

#include <libintl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "configmanager.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "hkutils.h"
#include "keyboard.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellstate.h"
#include "units.h"

// The menu and the soft-key table, in this order: the keyboard refers to the menu and
// goes first at exit.
ThlavniMenu MainMenu;
Tklavesnice Keyboard;

namespace {

// Used to turn the bottom offset geoY into a top coordinate.
constexpr int ScreenHeight = 480;
constexpr int RowHeight = 20;
constexpr int CharWidth = 8;  // the width rule assumes a font no wider than this
// The menu closes this many seconds after its last interaction.
constexpr int MenuDeadlineSeconds = 5;

constexpr FGPixel BoxFill = 0xA8B8AC;          // (168, 184, 172)
constexpr FGPixel BoxFrame = 0x000000;
constexpr FGPixel TextInk = 0x000000;
constexpr FGPixel SelectedInk = 0xFFFFFF;
constexpr FGPixel GreyedInk = 0x888888;        // (136, 136, 136)
constexpr FGPixel GreyedSelectedInk = 0x777777;  // (119, 119, 119)
constexpr FGPixel BarFill = 0x585858;          // (88, 88, 88)
constexpr FGPixel BarFrame = 0xFCE000;         // (252, 224, 0)

// Sensor names that device type 30 shows in setup mode.
constexpr int AltTextFirst = TextSensor4205_39, AltTextLast = TextThermoTypeK,
              AltTextShift = TextEmsSensor4205_39 - TextSensor4205_39;
constexpr int AltDeviceType = DeviceEms;

// Every MenuError message is traced with this origin.
const TTraceOrigin MenuOrigin = {"Error: ", "gui/menu", nullptr, 0};

void MenuError(const char* text) { TraceLog(&MenuOrigin, "%s", text); }

// The towing-menu switch: bit 8 of the runtime display word.
constexpr int32_t ScreenWordTowingMenu = 0x100;

// The translated text of an item; "" for the empty text.
const char* ItemText(const TMenuItem* item) {
    // The alternative sensor name is substituted first; a missing text is given as "" without
    // calling gettext.
    const char* text = MenuTextOf(DrawnTextId(item->textId));
    return *text ? gettext(text) : "";
}

// The language the settings ask for, applied when it changed (one try per value).
void CheckLanguage() {
    // -1 means no attempt yet; a value that was tried is not tried again until the setting changes
    // to another one.
    static int tried = -1;
    const int wanted = LanguageSetting.languageId;
    if (wanted == LanguageId || wanted == tried) return;
    tried = wanted;
    SetLanguage(wanted);
}

}  // namespace

// ---------------------------------------------------------------- table look-ups

const TMenuItem* FindItem(int itemId) {
    // Each look-up is a linear scan up to the -1 row and gives nullptr for an unknown id.
    for (const TMenuItem* row = MenuItems; row->id != -1; ++row)
        if (row->id == itemId) return row;
    return nullptr;
}

const TMenuPage* FindPage(int pageId) {
    for (const TMenuPage* row = MenuPages; row->id != -1; ++row)
        if (row->id == pageId) return row;
    return nullptr;
}

const TMenuText* FindText(int textId) {
    for (const TMenuText* row = MenuTexts; row->id != -1; ++row)
        if (row->id == textId) return row;
    return nullptr;
}

const char* MenuTextOf(int textId) {
    const TMenuText* row = FindText(textId);
    // Texts are offsets into MenuTextPool; an unknown id gives "".
    return row ? MenuTextPool + row->offset : "";
}

int DrawnTextId(int textId) {
    // Only in setup mode on that device, ids in the sensor range move by the fixed shift into the
    // parallel EMS name range.
    if (SetupModeActive && DeviceID == AltDeviceType && textId >= AltTextFirst && textId <= AltTextLast)
        return textId + AltTextShift;
    return textId;
}

void RenewMenuDeadline() {
    int64_t sec = 0;
    int32_t usec = 0;
    if (RefreshClock) RefreshClock(&sec, &usec);  // none: the menu closes at the next refresh
    // The deadline is saturated into int32; for example a clock at 100 seconds gives 105.
    MenuCloseTime = SatInt32(sec + MenuDeadlineSeconds);
}

// ---------------------------------------------------------------- item states

int MenuItemState(const TMenuItem* item, int /*pageId*/) {
    // Each on/off pair reports 1 for exactly one of its two items, and both CAN items report 0;
    // EntryState then masks the value with the item's stateMask.
    if (!item) return 0;
    switch (item->id) {
        case ItemTerrainOn: return DisplaySetting.terrainView != 0;
        case ItemTerrainOff: return DisplaySetting.terrainView == 0;
        case ItemHighwayOn: return DisplaySetting.path3d != 0;
        case ItemHighwayOff: return DisplaySetting.path3d == 0;
        case ItemTowingMenuOn: return (DisplaySetting.screenWord & ScreenWordTowingMenu) != 0;
        case ItemTowingMenuOff: return (DisplaySetting.screenWord & ScreenWordTowingMenu) == 0;
        case ItemCanA:
        case ItemCanB: return 0;
        default: return 1;
    }
}

// ---------------------------------------------------------------- the menu

void ThlavniMenu::SetGeometry(int x, int y, int minWidth, int maxHeight, int leftX) {
    geoX = x;
    geoY = y;
    geoMinWidth = minWidth;
    geoMaxHeight = maxHeight;
    geoLeftX = leftX;
}

void ThlavniMenu::Show(int openFlag) {
    open = openFlag ? 1 : 0;
    // The global MenuOpen mirrors the menu's own flag.
    MenuOpen = open;
    if (open) {
        RenewMenuDeadline();
        return;
    }
    // Closing pops back to the first page, resets the left placement and clears the box.
    while (PopPage()) {
    }
    left = 0;
    box = TMenuBox{};
}

int ThlavniMenu::OpenPage(int pageId) {
    const TMenuPage* page = FindPage(pageId);
    // An unknown page gives -1 and leaves the stack as it was.
    if (!page) return -1;
    PushPage(page);
    return 0;
}

int ThlavniMenu::EntryState(int index) {
    // -1 for a missing list, an out-of-range index or an unknown item, which Visible treats as
    // hidden; without an itemState callback the state is 0.
    if (!current.list || index < 0 || index >= current.itemCount) return -1;
    const TMenuItem* item = FindItem(current.list[index]);
    if (!item) return -1;
    return itemState ? (itemState(item, current.pageId) & static_cast<int>(item->stateMask)) : 0;
}

namespace {

bool Visible(int state) { return state >= 0 && !(state & MenuStateHidden); }

// Entries of a list up to its end mark; at most limit.
int ListLength(const int16_t* list, int limit) {
    int n = 0;
    while (n < limit && list[n] != -1) ++n;
    return n;
}

}  // namespace

int ThlavniMenu::PushPage(const TMenuPage* page) {
    if (!page) return -1;
    // While the menu is closed the new page replaces the current one; for example HeadingMenu
    // opens its page before showing the menu, so nothing is stacked.
    if (open) stack.push_back(current);
    current = TmemoryMenu{};
    current.pageId = page->id;
    current.listOffset = page->listOffset;
    current.list = page->list;
    current.handler = page->handler;
    current.handler2 = page->handler2;
    // A list of the pool ends at the pool's end at the latest.
    int limit = INT32_MAX;
    // The pool is used only when the page has no list of its own and its offset lies inside the
    // pool; limit then keeps the count inside the pool.
    if (!current.list && current.listOffset >= 0 && current.listOffset < MenuItemPoolSize) {
        current.list = MenuItemPool + current.listOffset;
        limit = MenuItemPoolSize - current.listOffset;
    }
    // Page 0 gets no entries.
    if (current.pageId != 0 && current.list) {
        current.itemCount = ListLength(current.list, limit);
        for (int i = 0; i < current.itemCount; ++i)
            if (Visible(EntryState(i))) ++current.visibleCount;
    }
    // The first visible entry, searched forward and then backward, or 0 when none is visible.
    current.selected = GetNearestItem(0, MenuForward, 1);
    current.selectedRow = 0;
    current.firstVisible = 0;
    // The box is only computed while open; Draw computes it again anyway.
    box = open ? ComputeBox() : TMenuBox{};
    return 0;
}

int ThlavniMenu::PopPage() {
    if (stack.empty()) return 0;
    // The saved page comes back with its selection and scroll.
    current = stack.back();
    stack.pop_back();
    return 1;
}

int ThlavniMenu::ReplacePage(int pageId, int newPageId) {
    // With an empty stack nothing is popped, so an open menu keeps the old page beneath the new
    // one.
    if (current.pageId != pageId) return 0;
    PopPage();
    OpenPage(newPageId);
    return 1;
}

int ThlavniMenu::NearestOneWay(int start, int direction) {
    if (direction != MenuForward && direction != MenuBackward) {
        MenuError("Invalid direction!");
        return 0;
    }
    // Walks by one in the given direction until a bound or the -1 mark, returning the first
    // visible index or -1.
    for (int i = start; i >= 0 && i < current.itemCount && current.list[i] != -1; i += direction)
        if (Visible(EntryState(i))) return i;
    return -1;
}

int ThlavniMenu::GetNearestItem(int start, int direction, int tryOther) {
    if (direction != MenuForward && direction != MenuBackward) {
        MenuError("Invalid preferred_dir! Not doing a thing ...");
        return current.selected;
    }
    // An empty page selects index 0.
    if (current.itemCount <= 0 || !current.list) return 0;  // no list: nothing to search
    const int last = current.itemCount - 1;
    // The start is clamped, so Next on the last entry stays there: with 5 entries and 4 selected,
    // start 5 becomes 4 and 4 is found again.
    start = std::clamp(start, 0, last);
    int found = NearestOneWay(start, direction);
    if (found == -1 && tryOther) found = NearestOneWay(start, -direction);
    if (found == -1) found = 0;
    return std::clamp(found, 0, last);
}

void ThlavniMenu::Next() {
    RenewMenuDeadline();
    if (current.itemCount <= 0) return;
    const int was = current.selected;
    current.selected = GetNearestItem(was + 1, MenuForward, 1);
    // The visible row moves by one whatever number of hidden entries were skipped, so it counts
    // visible rows only.
    if (current.selected > was) ++current.selectedRow;
    if (current.selected < was) --current.selectedRow;
}

void ThlavniMenu::Prev() {
    RenewMenuDeadline();
    if (current.itemCount <= 0) return;
    const int was = current.selected;
    current.selected = GetNearestItem(was - 1, MenuBackward, 1);
    if (current.selected > was) ++current.selectedRow;
    if (current.selected < was) --current.selectedRow;
    // Prev keeps the row non-negative and scrolls the window up; scrolling down is left to Draw.
    if (current.selectedRow < 0) current.selectedRow = 0;
    if (current.selectedRow < current.firstVisible) current.firstVisible = current.selectedRow;
}

int ThlavniMenu::SelectedItem() const {
    // 0 stands for no valid selection, which Activate ignores.
    if (!current.list || current.selected < 0 || current.selected >= current.itemCount) return 0;
    return current.list[current.selected];
}

void ThlavniMenu::Activate() {
    RenewMenuDeadline();
    const int itemId = SelectedItem();
    const TMenuItem* item = itemId ? FindItem(itemId) : nullptr;
    if (!item) return;
    // A hidden item may still be selected when the settings changed after the push.
    if (EntryState(current.selected) & (MenuStateHidden | MenuStateGreyed)) return;
    // The handlers push, pop and close the menu: nothing below refers into the stack.
    const int pageId = current.pageId;
    const int subPage = item->subPage;
    const TMenuHandler pageHandler = current.handler;
    const TMenuHandler globalHandler = action;
    // A sub-page takes precedence over the page's handler, which takes precedence over the global
    // action.
    if (subPage)
        OpenPage(subPage);
    else if (pageHandler)
        pageHandler(pageId, itemId);
    else if (globalHandler)
        globalHandler(pageId, itemId);
    // The back entry pops after its handler has run; when the handler closed the menu the stack is
    // already empty and nothing happens.
    if (itemId == ItemBack) PopPage();
}

namespace {

// The toolkit's menu font is Windows-1252: Russian takes the Cyrillic text font, Czech the
// Windows-1250 twin of the menu font's face.
int TextFont(int menuFont) {
    if (LanguageFontSet == FontSetCyrillic) return DisplayFonts[FontMsRefSans16];
    return LanguageId == LanguageCzech ? LanguageTextFont(LanguageId) : menuFont;
}

}  // namespace

TMenuBox ThlavniMenu::ComputeBox() {
    TMenuBox b;
    // One row per visible entry plus one extra row, capped at geoMaxHeight; for example 6 visible
    // entries give 140.
    b.height = std::min(RowHeight * current.visibleCount + RowHeight, geoMaxHeight);
    int longest = 0, widest = 0;
    const int textFont = TextFont(font);
    for (int i = 0; i < current.itemCount; ++i) {
        if (!Visible(EntryState(i))) continue;
        const char* text = ItemText(FindItem(current.list[i]));
        longest = std::max(longest, static_cast<int>(std::strlen(text)));
        // A font wider than the rule (Cyrillic) widens the box to its text.
        if (FGFontManager::is_font(textFont)) widest = std::max(widest, FGFontManager::textwidth(textFont, text));
    }
    // The wider of 8 pixels per character and the measured width plus 5, plus a 20-pixel margin;
    // for example 12 characters measured at 90 give max(96, 95) + 20 = 116.
    const int content = std::max(CharWidth * longest, widest + 5) + 20;
    b.width = std::max(geoMinWidth, content);
    b.x = left ? geoLeftX : geoX;
    // A right-anchored box grows to the left so its right edge stays put; a left box grows to the
    // right.
    if (b.width > geoMinWidth && !left) b.x -= b.width - geoMinWidth;
    // geoY is measured from the bottom of the 480-pixel screen.
    b.top = ScreenHeight - geoY - b.height;
    return b;
}

void ThlavniMenu::Draw(FGDrawBuffer* target) {
    surface = target;
    if (!target) return;
    if (!open) {
        // A closed menu starts again at the top when it next opens.
        current.firstVisible = 0;
        return;
    }
    // A page without visible entries, or geometry under 40 pixels, is not drawn.
    if (current.pageId == 0 || current.itemCount <= 0 || current.visibleCount <= 0 || !current.list ||
        geoMinWidth < 40 || geoMaxHeight < 40)
        return;
    CheckLanguage();

    box = ComputeBox();
    const TMenuBox b = box;
    // The window's own drawing state is kept for whoever draws next.
    const unsigned savedMode = target->get_mode();
    const int savedFont = target->get_font();
    const int lineWidth = target->get_line_width();
    target->set_mode(DrawModeCopy);
    target->fillbox(b.x, b.top, b.width, b.height, BoxFill);
    target->box(b.x, b.top, b.width, b.height, BoxFrame);

    // The rows that fit below the extra row; for example 6 visible entries in a box capped at 100
    // give 80 / 20 = 4 rows.
    const int capacity = RowHeight * current.visibleCount > b.height - RowHeight
                             ? (b.height - RowHeight) / RowHeight
                             : current.visibleCount;
    // Scrolls down so the selected row is the last one shown; row 5 with capacity 4 and first row
    // 0 moves the first row to 2.
    if (current.selectedRow - current.firstVisible + 1 > capacity)
        current.firstVisible = current.selectedRow - capacity + 1;
    current.firstVisible = std::max(0, std::min(current.firstVisible, current.visibleCount - 1));

    const int textFont = TextFont(font);
    if (FGFontManager::is_font(textFont)) target->set_font(textFont);
    int visibleIndex = 0, drawn = 0, visibleAfter = 0;
    for (int i = 0; i < current.itemCount; ++i) {
        const int state = EntryState(i);
        if (!Visible(state)) continue;
        const int index = visibleIndex++;
        if (index < current.firstVisible) continue;
        // Entries past the capacity are only counted, for the lower scroll mark.
        if (drawn >= capacity) {
            ++visibleAfter;
            continue;
        }
        const bool greyed = (state & MenuStateGreyed) != 0;
        const int rowTop = b.top + RowHeight * drawn;
        const char* text = ItemText(FindItem(current.list[i]));
        if (i == current.selected) {
            // The selection bar is inset 5 pixels on each side and drawn 10 pixels below the row's
            // top.
            target->fillbox(b.x + 5, rowTop + 10, b.width - 10, RowHeight, BarFill);
            target->box(b.x + 5, rowTop + 10, b.width - 10, RowHeight, BarFrame);
            if (*text) target->text(b.x + 10, rowTop + 12, text, greyed ? GreyedSelectedInk : SelectedInk, BarFill);
        } else if (*text) {
            target->text(b.x + 10, rowTop + 12, text, greyed ? GreyedInk : TextInk, BoxFill);
        }
        ++drawn;
    }

    // Scroll marks: chevrons two pixels wide.
    const int centre = b.x + b.width / 2;
    const int bottom = b.top + b.height;
    target->set_line_width(2);
    // The upper mark shows rows scrolled off above, the lower one rows left below.
    if (current.firstVisible > 0) {
        target->line(centre - 10, b.top + 7, centre, b.top + 3, BoxFrame);
        target->line(centre, b.top + 3, centre + 10, b.top + 7, BoxFrame);
    }
    if (visibleAfter > 0) {
        target->line(centre - 10, bottom - 7, centre, bottom - 3, BoxFrame);
        target->line(centre, bottom - 3, centre + 10, bottom - 7, BoxFrame);
    }
    // The saved line width, font and mode are restored in reverse order.
    target->set_line_width(lineWidth);
    target->set_font(savedFont);
    target->set_mode(savedMode);
}
