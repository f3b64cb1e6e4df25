// The panels of the main window, and the one table of the links by which the shell
// reaches the menus, soft keys, overlays, setup, wizards and the entertainment screen.
#include <libintl.h>

#include "aboutbox.h"
#include "baroeditor.h"
#include "editors.h"
#include "entertainer.h"
#include "entlinks.h"
#include "flightpage.h"
#include "keyboard.h"
#include "keyglue.h"
#include "menu.h"
#include "menuaction.h"
#include "menulinks.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "screenkeys.h"
#include "selectdir.h"
#include "setupentry.h"
#include "statusbar.h"
#include "tankcalib.h"
#include "wizards.h"

namespace {

constexpr int MenuFont = 6;

struct TMainPanels {
    TopFGPanel* top = nullptr;
    MenuFGPanel* menu = nullptr;
} Panels;

// Sets the menu's geometry, hands MainMenu the MenuAction dispatcher and the item-state callback,
// then gives Keyboard the menu and a default handler.
void StartMenus() {
    MainMenu.SetGeometry(625, 35, 170, 445, 10);
    MainMenu.action = MenuAction;
    MainMenu.itemState = MenuItemState;
    MainMenu.font = MenuFont;
    Keyboard.SetMenu(&MainMenu);
    Keyboard.SetDefaultHandler(DefaultKeyAction);
}

// Deletes the menu panel before the top panel and nulls each pointer, so calling it again, as
// OpenPanels does on every open, deletes nothing twice.
void ClosePanels() {
    delete Panels.menu;
    Panels.menu = nullptr;
    delete Panels.top;
    Panels.top = nullptr;
}

// The overlays first: controls draw in creation order, so the menu lies on top.
void OpenPanels(FGWindow* main) {
    // Any panels from an earlier window go first, so reopening never leaves a second pair behind;
    // a null window leaves both pointers null.
    ClosePanels();
    if (!main) return;
    Panels.top = new TopFGPanel(0, 0, 0, 0, main, PaintOverlays);
    Panels.menu = new MenuFGPanel(0, 0, 0, 0, main, &MainMenu);
}

void DispatchKey(int key) { Keyboard.Dispatch(key); }

const char* KeyLabel(int key) { return Keyboard.GetKeyLabel(key); }

}  // namespace

MenuFGPanel::MenuFGPanel(int x, int y, int w, int h, FGWindow* window, ThlavniMenu* m)
    : FGPanel(x, y, w, h, "", window, 0, 0, 0), menu(m) {}

void MenuFGPanel::Draw() {
    // Draws only while this panel's page is the parent's current page, and only with both a menu
    // and a parent set.
    if (menu && parent && page == parent->current_page) menu->Draw(parent);
}

TopFGPanel::TopFGPanel(int x, int y, int w, int h, FGWindow* window, void (*fn)(FGWindow*))
    : FGPanel(x, y, w, h, "", window, 0, 0, 0), parentWindow(window), drawFn(fn) {}

void TopFGPanel::Draw() {
    // Nothing is drawn unless both the window and the paint callback were given.
    if (parentWindow && drawFn) drawFn(parentWindow);
}

// Fills the shared link tables with this module's functions; entries the shell fills for itself
// are left untouched.
void InstallMenuLinks() {
    TMenuLinks& menu = MenuLinks;
    menu.StartMenus = StartMenus;
    menu.OpenPanels = OpenPanels;
    menu.ClosePanels = ClosePanels;
    menu.DispatchKey = DispatchKey;
    // Adapts RequestPowerOff to the argument-less slot, always asking for PowerIdle.
    menu.PowerOffReset = [] { RequestPowerOff(PowerIdle); };
    menu.ShowDemoNotice = ShowDemoNotice;
    menu.LoadLastStatus = LoadStartStatus;
    menu.CloseMessageBox = CloseMessageBox;
    menu.DrawBaroBox = DrawBaroBox;
    menu.EntertainerOpen = EntLinkOpen;
    menu.EntertainerKey = EntLinkKey;
    menu.EntertainerDraw = EntLinkDraw;
    menu.CreateEntertainer = EntLinkCreate;
    menu.DestroyEntertainer = DestroyEntertainer;
    menu.LoadEntertainerImages = LoadEntertainerImages;
    menu.FreeEntertainerImages = FreeEntertainerImages;
    menu.CloseVideoPlayer = EntLinkCloseVideoPlayer;

    // The shell's own entries (RepaintMainWindow, EntertainerTick, JpdStartStamp) are
    // not the menus' to fill.
    TRefreshHooks& refresh = RefreshHooks;
    refresh.BindScreenKeys = BindScreenKeys;
    refresh.RequestPowerOff = RequestPowerOff;
    refresh.FormatLimitedValue = FormatLimitedValue;
    refresh.ShowFirmwareFailure = ShowFirmwareFailure;
    refresh.ShowSaveFailure = ShowSaveFailure;
    refresh.CloseMenu = [] { MainMenu.Show(0); };
    refresh.ClearSoftKeys = ClearScreenKeys;
    refresh.CloseBaroEditor = [] { BaroSettingEditor(BaroSet); };
    refresh.CloseBoreSightEditor = [] { BoreSightEditor(BoreSightCancel); };
    refresh.SquawkEditorChanged = [] { SquawkEditorState = 0; };
    refresh.ApplyXpdrMode = SetXpdrMode;
    // Sends XpdrModeTick on each tick only while IdentHold is set; otherwise the tick does
    // nothing.
    refresh.XpdrIdentTick = [] {
        if (IdentHold) SetXpdrMode(XpdrModeTick);
    };
    refresh.WizardTicks = WizardTicks;
    refresh.DemoVideoRestart = EntLinkRestartDemoVideo;

    OverlayDialogs.DrawAboutBox = [](FGDrawBuffer*) { AboutBox.Draw(); };
    OverlayDialogs.CloseAboutBox = [] { AboutBox.SetSurface(nullptr); };
    OverlayDialogs.DrawSelectDir = [](FGDrawBuffer* window) { SelectDirDialog.Draw(window); };
    // Converts BoreSightEditOpen to 1 or 0 for the flight page's symbol adjust flag.
    FlightPageHooks.symbolAdjustMode = []() -> uint8_t { return BoreSightEditOpen != 0; };
    SoftKeyLabel = KeyLabel;
    DrawCodeEntry = DrawPasswordEntry;
    // The directory dialog and the tank calibration both read keys from the same Keyboard that
    // StartMenus gives the menu.
    SelectDirDialog.SetKeyboard(&Keyboard);
    TankCalibration.SetKeyboard(&Keyboard);
}
