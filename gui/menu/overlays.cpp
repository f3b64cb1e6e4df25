/*
 * Draws everything that lies over the instrument page and keeps the flags that decide which
 * overlays are up. PaintOverlays is the single painter. It reads the show flags, the colour scheme
 * and the power-off state, which the other functions here and the key callbacks set. It draws them
 * in a fixed order, so the message box, alerts, countdown and sliders land on top. GuiMessageBox,
 * CloseMessageBox and ConfirmAlerts raise and clear those flags, and CloseMessageBox ends by
 * rebinding the screen's keys. RequestPowerOff runs the countdown state that DrawPowerOffCountdown
 * and ShowSaveFailure read, and the start-up functions raise setting-read errors and fill the
 * popup list from "last_status".
 */
#include "overlays.h"

#include <libintl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "averdata.h"
#include "checklist.h"
#include "configmanager.h"
#include "displayitems.h"
#include "editors.h"
#include "extremes.h"
#include "fgbase.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "fgwindow.h"
#include "hkmeasure.h"
#include "hkutils.h"
#include "infopages.h"
#include "keyboard.h"
#include "setupeditors.h"
#include "menu.h"
#include "menulinks.h"
#include "readfile.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "screenkeys.h"
#include "shellstate.h"
#include "statusbar.h"
#include "tankcalib.h"
#include "units.h"

// PaintOverlays overwrites PanelInk and PanelPaper under scheme 2 and puts them back to
// DefaultPanelColour and 0 before it draws the dialogs. Outside the setup pages' drawing they
// therefore hold these starting values.
uint32_t PanelInk = DefaultPanelColour;
uint32_t PanelPaper = 0;
int OverlayScheme = 0;

int EngineExtremesShown = 0, FlightExtremesShown = 0, AirportDataShown = 0;
int DemoBoxShown = 0;
int ServoSetupShown = 0, ServoDeflectionShown = 0, RollAxisShown = 0, PitchAxisShown = 0;
int UnitsPageShown = 0, AirspeedLimitsShown = 0, DevicesPageShown = 0, MemoryFieldsShown = 0, DataSharingShown = 0;
int RangeLimitsShown = 0, SensorsPageShown = 0, AirTempSensorsShown = 0, ThermocouplePageShown = 0;
int AircraftPageShown = 0;
int MessageBoxShown = 0, MessageBoxPrompt = 0, MessageBoxStyle = MessageStyleRed;
int LevelSliderShown = 0, PercentSlider1Shown = 0, PercentSlider2Shown = 0;
int AboutBoxShown = 0;
int RuntimeConfigError = 0, MeasureConfigError = 0, StatisticConfigError = 0, FatalSharingError = 0;
long DemoSaveFileLength = 0;
TOverlayDialogs OverlayDialogs = {};

// Both hooks are plain function pointers that can be reassigned, and RequestPowerOff tests each
// for null before calling it. The default one passes the type to RefreshPostToApp with a second
// argument of 0.
void (*PowerOffPostEvent)(int type) = [](int type) { RefreshPostToApp(type, 0); };
// The cast to useconds_t comes before the multiplication, so 10 ms becomes 10000 microseconds in
// that type.
void (*PowerOffSleepMs)(int ms) = [](int ms) { usleep(static_cast<useconds_t>(ms) * 1000); };

namespace {

constexpr uint32_t Black = 0x000000, White = 0xFFFFFF;

// Gives 0 when the buffer's current font is not a valid font or text is null, so callers that
// centre by width treat the text as zero wide.
int TextWidth(FGDrawBuffer* w, const char* text) {
    const int font = w->get_font();
    return FGFontManager::is_font(font) && text ? FGFontManager::textwidth(font, text) : 0;
}

// Selects the font of a role; a role without a font leaves the font as it is.
void RoleFont(FGDrawBuffer* w, int role) {
    const int font = OverlayRoleFont(role);
    if (FGFontManager::is_font(font)) w->set_font(font);
}

// A red alert box around one line, centred in [0, c): x = (c - w) / 2.
void AlertBox(FGDrawBuffer* w, const char* text, int c, int y, int extraW, int h, int textDx, int textDy) {
    // Only the text's width is centred; the box then reaches extraW further right. Example: c =
    // 650 and a 300-pixel text give x = 175, and with extraW 150 the box is 450 wide while the
    // text starts textDx in.
    const int tw = TextWidth(w, text);
    const int x = (c - tw) / 2;
    w->set_mode(DrawModeCopy);
    w->fillbox(x, y, tw + extraW, h, AlertColour);
    w->box(x, y, tw + extraW, h, Black);
    w->text(x + textDx, y + textDy, text, White, AlertColour);
}

// The alert helpers always draw into MainWindow, even when PaintOverlays was handed another
// window.
FGDrawBuffer* Target() { return MainWindow; }

}  // namespace

// ---- scheme ----

void SetOverlayScheme(int kind) {
    // Example for kind 2: scheme 0 becomes 0 % 2 + 1 = 1, scheme 1 becomes 2, and scheme 2 becomes
    // 1.
    if (kind == 0 || kind == 1)
        OverlayScheme = kind;
    else if (kind == 2)
        OverlayScheme = OverlayScheme % 2 + 1;
}

// ---- alert boxes ----

void DrawTemperatureAlert() {
    FGDrawBuffer* w = Target();
    // Draws nothing while OverTempFlag is clear, or once a confirmation has set InstTempShown.
    if (!w || !TemperatureAlertUp()) return;
    const int saved = w->get_font();
    // The role-11 font is used only for this box; the saved font goes back at the end, so the
    // caller's font is unchanged.
    RoleFont(w, 11);
    char number[FixTextSize];
    FixToText(number, RefreshValues.instTemp, 1);
    char text[256];
    // snprintf cuts the joined text at 255 characters, so a long translation is shortened rather
    // than overflowing.
    std::snprintf(text, sizeof text, "%s   %s = %s %s", gettext("Operational Temperature Out of Range!"),
                  gettext("Value"), number, gettext("\xB0" "C"));
    // The text is centred in [0, 650), and a box 75 high at y = 200 stretches 150 pixels past it.
    AlertBox(w, text, 650, 200, 150, 75, 75, 25);
    w->set_font(saved);
}

void DrawApPowerMessage() {
    FGDrawBuffer* w = Target();
    // Without a reader or its values there is no status to test, so nothing is drawn.
    if (!w || !AverReader || !AverReader->Vals) return;
    int32_t status = 0;
    // A negative result means the status could not be read, and no message is shown.
    if (AverReader->Vals->GetVal(echInternalAutopilotStatus, status) < 0) return;
    // Both bits of the mask 5 must be set. When 0x100 and 0x200 are both set, the 0x100 text wins.
    if ((status & 5) != 5) return;
    const char* text = nullptr;
    if (status & 0x100)
        text = gettext("AP: INCREASE ENGINE POWER");
    else if (status & 0x200)
        text = gettext("AP: REDUCE ENGINE POWER");
    // Neither bit set means no message even though the mask test passed.
    if (!text) return;
    const int saved = w->get_font();
    RoleFont(w, 11);
    AlertBox(w, text, 740, 280, 60, 50, 30, 12);
    w->set_font(saved);
}

// Any nonzero flag counts, FatalSharingError included.
int ConfigErrorPending() { return RuntimeConfigError || MeasureConfigError || StatisticConfigError || FatalSharingError; }

int TemperatureAlertUp() { return OverTempFlag && !InstTempShown; }

// ShowSaveFailure checks this so that a save message never covers an error or temperature alert.
int AlertsPending() { return ConfigErrorPending() || TemperatureAlertUp(); }

void DrawConfigErrorBox() {
    FGDrawBuffer* w = Target();
    // The box has a fixed place and size of 480 by 190 at (140, 125), whichever errors are set.
    if (!w || !ConfigErrorPending()) return;
    const int saved = w->get_font();
    w->set_mode(DrawModeCopy);
    w->fillbox(140, 125, 480, 190, AlertColour);
    w->box(140, 125, 480, 190, Black);
    RoleFont(w, 11);
    w->text(255, 145, gettext("Error reading configuration"), White, AlertColour);
    RoleFont(w, 10);
    // A fatal sharing error replaces all the other lines; the three read errors are only listed
    // without it.
    if (FatalSharingError) {
        w->text(165, 175, gettext("Fatal error while sharing data, can not continue"), White, AlertColour);
        w->text(165, 195, gettext("may restart can help"), White, AlertColour);
    } else {
        // Each message present moves the next one 20 pixels down, so the shown lines stack without
        // gaps; the two-line measure message always comes last.
        int y = 175;
        if (RuntimeConfigError) {
            w->text(165, y, gettext("Can not read runtime configuration, default is used"), White, AlertColour);
            y += 20;
        }
        if (StatisticConfigError) {
            w->text(165, y, gettext("Can not read statistic, default values are used"), White, AlertColour);
            y += 20;
        }
        if (MeasureConfigError) {
            w->text(165, y, gettext("Can not read measure and/or instrument setting, please"), White, AlertColour);
            w->text(165, y + 20, gettext("enter setup and set your configuration"), White, AlertColour);
        }
    }
    w->set_font(saved);
}

void DrawPowerOffCountdown() {
    FGDrawBuffer* w = Target();
    // Only the countdown states are drawn. RequestPowerOff starts a countdown only as
    // PowerMainSwitch or PowerKey, with PowerOffCountdown at 20 or 5.
    if (!w || PowerOffState == PowerIdle || PowerOffState == PowerCancelled || PowerOffState == PowerShutting) return;
    const int saved = w->get_font();
    RoleFont(w, 10);
    char text[256];
    std::snprintf(text, sizeof text, "%s %d %s", gettext("Power will be turn off in"), PowerOffCountdown,
                  gettext("sec, pres any key to cancel operation"));
    AlertBox(w, text, 770, 220, 30, 40, 15, 10);
    w->set_font(saved);
}

void DrawDemoModeBox(int show) {
    // With show 0 only the file length is refreshed. A later call with show 1 reports "Save
    // setting" from that stored length.
    if (!show) {
        DemoSaveFileLength = 0;
        // A missing file leaves the length at 0, and an ftell failure (-1) also counts as 0, so
        // both read as "none".
        if (FILE* f = OpenStreamForReading("demosetup.dat")) {
            if (std::fseek(f, 0, SEEK_END) == 0) {
                const long n = std::ftell(f);
                DemoSaveFileLength = n > 0 ? n : 0;
            }
            std::fclose(f);
        }
        return;
    }
    FGDrawBuffer* w = Target();
    if (!w) return;
    const int saved = w->get_font();
    w->set_mode(DrawModeCopy);
    // The 300-wide box starts at 250, so its middle is x = 400; the title is centred on that
    // point.
    w->fillbox(250, 165, 300, 150, DefaultPanelColour);
    w->box(250, 165, 300, 150, Black);
    RoleFont(w, 11);
    const char* title = gettext("Demo mode");
    w->text(400 - TextWidth(w, title) / 2, 175, title, Black, DefaultPanelColour);
    RoleFont(w, 10);
    const char* type;
    // Any model code outside the four known ones shows "Unknown".
    switch (DemoModelCode) {
        case DeviceEfis: type = "EFIS"; break;
        case DeviceEms: type = "EMS"; break;
        case DeviceEfisEms: type = "EFIS + EMS"; break;
        case DeviceRemoteDisplay: type = "Remote Display"; break;
        default: type = "Unknown"; break;
    }
    char reset[32];
    std::snprintf(reset, sizeof reset, "%d s", static_cast<int>(DemoSetting.resetTime));
    // Each row puts its label at x = 265 and its value at x = 410, 20 pixels apart starting from y
    // = 215.
    const char* rows[4][2] = {
        {gettext("Status:"), InDemoMode() ? gettext("ON ") : gettext("OFF ")},
        {gettext("Skyvane type:"), gettext(type)},
        {gettext("Reset time:"), reset},
        {gettext("Save setting:"), DemoSaveFileLength ? gettext("yes") : gettext("none")},
    };
    for (int i = 0; i < 4; ++i) {
        w->text(265, 215 + 20 * i, rows[i][0], Black, DefaultPanelColour);
        w->text(410, 215 + 20 * i, rows[i][1], Black, DefaultPanelColour);
    }
    w->set_font(saved);
}

// ---- the painter ----

void PaintOverlays(FGWindow* window) {
    // A given window is used as a draw buffer; a null window falls back to MainWindow.
    FGDrawBuffer* w = window ? static_cast<FGDrawBuffer*>(window) : MainWindow;
    if (!w) return;
    // 1. The entertainment screen covers everything.
    if (Entertainer || (MenuLinks.EntertainerOpen && MenuLinks.EntertainerOpen())) return;
    const int savedFont = w->get_font();
    // 2. About box.
    if (OverlayDialogs.DrawAboutBox) OverlayDialogs.DrawAboutBox(w);
    // 3. Statistics, checklist, airport data, demo box.
    if (EngineExtremesShown) DrawEngineExtremes(w);
    if (FlightExtremesShown) DrawFlightExtremes(w);
    // The checklist box is shown by its line count rather than by a flag; CloseMessageBox sets the
    // count to 0.
    if (ChecklistBoxLineCount > 0) DrawTextMessageBox(w);
    if (AirportDataShown) DrawAirportData(w);
    // The "Save setting" row relies on DemoSaveFileLength from an earlier DrawDemoModeBox(0).
    if (DemoBoxShown) DrawDemoModeBox(1);
    // 4. Page colours by the scheme.
    int fillOp = 0, textOp = 0;
    // Schemes 0 and 1 draw with ops 0 and the current PanelInk as fill. Scheme 2 on the engine
    // screen sets PanelInk 0, PanelPaper 0xFFFFFF, fill 0x5F5F5F and ops 2 and 3. On other screens
    // it sets the reverse colours with fill 0x808080 and ops 3 and 2.
    uint32_t fill = PanelInk;
    if (OverlayScheme == 2) {
        if (ScreenType == ScreenEngine) {
            PanelInk = 0;
            PanelPaper = 0xFFFFFF;
            fillOp = 2;
            fill = 0x5F5F5F;
            textOp = 3;
        } else {
            PanelInk = 0xFFFFFF;
            PanelPaper = 0x585858;
            fillOp = 3;
            fill = 0x808080;
            textOp = 2;
        }
    }
    // 5. Setup information pages (each tests its own flag).
    DrawServoSetupPage(w, fillOp, textOp, fill);
    DrawServoDeflectionPage(w, fillOp, textOp, fill);
    DrawRollAxisPage(w, fillOp, textOp, fill);
    DrawPitchAxisPage(w, fillOp, textOp, fill);
    DrawUnitsPage(w, fillOp, textOp, fill);
    DrawAirspeedLimitsPage(fillOp, textOp, fill);
    DrawDevicesPage(w, fillOp, textOp, fill);
    DrawMemoryFieldsPage(w, fillOp, textOp, fill);
    DrawDataSharingPage(w, fillOp, textOp, fill);
    DrawRangeLimitsPage(w, fillOp, textOp, fill);
    DrawSensorsPage(w, fillOp, textOp, fill);
    DrawAirTempSensorsPage(w, fillOp, textOp, fill);
    DrawThermocouplePage(w, fillOp, textOp, fill);
    DrawAircraftPage(w, fillOp, textOp, fill);
    // 6. Back to the plain colours and the plain raster mode.
    PanelInk = DefaultPanelColour;
    PanelPaper = 0;
    w->set_mode(DrawModeCopy);
    // 7. Dialogs, editors, popup list, configuration errors.
    DrawFuelPressZeroCalib(w);
    TankCalibration.Draw(w);
    if (OverlayDialogs.DrawSelectDir) OverlayDialogs.DrawSelectDir(w);
    w->set_mode(DrawModeCopy);
    DrawValueEditors(SetupModeActive);
    DrawPopupList();
    DrawConfigErrorBox();
    // 8. The message box.
    if (MessageBoxShown || MessageBoxPrompt) DrawMessageBox(MessageBoxStyle);
    // 9. The setup tag.
    if (SetupModeActive) {
        RoleFont(w, 11);
        const char* tag = gettext("SETUP MODE");
        const int tw = TextWidth(w, tag);
        w->set_mode(DrawModeCopy);
        // The box starts at 770 - tw and is tw + 20 wide, so its right edge is always at 790. The
        // text starts 10 pixels inside the box.
        w->fillbox(770 - tw, 12, tw + 20, 28, AlertColour);
        w->box(770 - tw, 12, tw + 20, 28, Black);
        w->text(780 - tw, 14, tag, Black, AlertColour);
    }
    // 10. Alerts, countdown, sliders, autopilot power.
    DrawTemperatureAlert();
    DrawPowerOffCountdown();
    if (LevelSliderShown) DrawLevelSlider();
    if (PercentSlider1Shown) DrawPercentSlider1();
    if (PercentSlider2Shown) DrawPercentSlider2();
    DrawApPowerMessage();
    w->set_mode(DrawModeCopy);
    w->set_font(savedFont);
}

// ---- message box ----

void GuiMessageBox(const char* text, int alert, int key, int label, void (*callback)(int), int argument) {
    // A null text changes nothing, and the current keys stay bound.
    if (!text) return;
    // The menu and any box are closed first; BindNone then drops every binding, so only key stays
    // active.
    CloseMenuKeysAndBox();
    SetMessageText(text);
    // A nonzero alert keeps MessageBoxStyle as it is and marks the box as a prompt.
    if (alert == 0)
        MessageBoxStyle = MessageStylePanel;
    else
        MessageBoxPrompt = 1;
    MessageBoxShown = 1;
    Keyboard.BindNone(AllKeys);
    Keyboard.Bind(key, label, callback, argument);
    // With the hold set, the soft-key time-out does not take the box away; only key, through
    // callback, closes it.
    SoftKeyHold = 1;
}

void DismissMessage(int /*argument*/) {
    // Clears the box's single binding before CloseMessageBox binds the screen's keys again.
    Keyboard.Clear();
    CloseMessageBox();
}

void CloseMessageBox() {
    MessageBoxShown = MessageBoxPrompt = 0;
    MessageBoxStyle = MessageStyleRed;
    SoftKeyHold = 0;
    LevelSliderShown = PercentSlider1Shown = PercentSlider2Shown = 0;
    EngineExtremesShown = FlightExtremesShown = AirportDataShown = 0;
    ChecklistBoxLineCount = 0;
    DemoBoxShown = 0;
    DemoBannerShown = 0;
    ServoSetupShown = ServoDeflectionShown = RollAxisShown = PitchAxisShown = 0;
    UnitsPageShown = AirspeedLimitsShown = DevicesPageShown = MemoryFieldsShown = DataSharingShown = 0;
    RangeLimitsShown = SensorsPageShown = AirTempSensorsShown = ThermocouplePageShown = 0;
    // A value of 2 survives the close, so the short backlight page stays up.
    if (AircraftPageShown != 2) AircraftPageShown = 0;  // the short backlight page stays
    FuelPressCalibState = FuelCalibHidden;
    ClearValueEditorMarks();
    ResetEditorFlags();
    PopupListHide();
    AboutBoxShown = 0;
    if (OverlayDialogs.CloseAboutBox) OverlayDialogs.CloseAboutBox();
    // Runs last, so the keys are chosen from the state just cleared. Remaining errors or a
    // countdown still yield a prompt mode there.
    BindScreenKeys();
}

void RaiseConfigErrors() {
    // Only raises flags and never clears them. The setup, calibration and checklist kinds and
    // SettingsError all map to the one measure flag.
    const uint32_t damaged = DamagedSettingKinds();
    if (damaged & KindRuntime) RuntimeConfigError = 1;
    if (damaged & KindStatistic) StatisticConfigError = 1;
    if ((damaged & (KindSetup | KindCalib | KindChecklist)) || SettingsError) MeasureConfigError = 1;
}

void ConfirmAlerts() {
    // All four flags are cleared, FatalSharingError included, together with SettingsError and the
    // damaged-settings record.
    RuntimeConfigError = MeasureConfigError = StatisticConfigError = FatalSharingError = 0;
    SettingsError = 0;
    AcceptDamagedSettings();
    if (OverTempFlag) {
        // Acknowledged: the engine page shows the temperature in red instead, and the
        // refresh raises the alert again only after the temperature was back in range.
        OverTempFlag = 0;
        InstTempShown = 1;
    }
}

// ---- power off ----

int RequestPowerOff(int kind) {
    // The miss count is reset on every call, even one with an invalid kind.
    PowerOffMissCount = 0;
    // Valid kinds are 0 to 5; anything else returns -1 and changes nothing.
    if (kind < PowerIdle || kind > PowerSave) return -1;
    // Kinds 0 to 3 only change the countdown state; kinds 4 and 5 shut down.
    if (kind <= PowerKey) {
        // The quit is already on its way: nothing to start or cancel.
        if (PowerOffState == PowerShutting) return 0;
        const bool idle = PowerOffState == PowerIdle || PowerOffState == PowerCancelled;
        int next = kind;
        // Kind 0 turns a cancel back to idle, and anything else into a cancel. Example: state
        // PowerKey with kind 0 gives PowerCancelled with the countdown set to 0.
        if (kind == PowerIdle) {
            if (PowerOffState == PowerCancelled) {
                PowerOffState = PowerIdle;
                return 0;
            }
            next = PowerCancelled;
        }
        if (next == PowerCancelled) PowerOffCountdown = 0;
        // The 20 s main-switch countdown starts only from idle with StatusInputFlags[2] set.
        // Otherwise the request is handled as a key request: 5 s from idle, or no change to a
        // countdown already running.
        if (next == PowerMainSwitch) {
            if (idle && StatusInputFlags[2])
                PowerOffCountdown = 20;
            else
                next = PowerKey;
        }
        if (next == PowerKey) {
            if (!idle) return 0;  // a running countdown is not restarted
            PowerOffCountdown = 5;
        }
        PowerOffState = next;
        // Nothing is drawn over the entertainment screen and its keys bypass the soft keys:
        // it closes, so that the countdown is seen and a key can cancel it.
        if ((next == PowerMainSwitch || next == PowerKey) && MenuLinks.EntertainerOpen &&
            MenuLinks.EntertainerOpen() && MenuLinks.DestroyEntertainer)
            MenuLinks.DestroyEntertainer();
        // Closes the menu and any box so that the countdown is seen.
        CloseMenuKeysAndBox();
        return 0;
    }
    // Once the state is PowerShutting, any further request of kind 4 or 5 returns without
    // repeating the shutdown.
    if (PowerOffState == PowerShutting) return 0;  // never twice
    // PowerSave saves and calls SetBrightness(0, 1) first, then continues on the same path as kind
    // 4.
    if (kind == PowerSave) {
        SaveAtQuit();
        SetBrightness(0, 1);
    }
    // The state is set before the timer call and the events, so a request arriving during them
    // stops at the PowerShutting checks.
    PowerOffState = PowerShutting;
    fg_set_timer(0, nullptr);
    if (PowerOffSleepMs) PowerOffSleepMs(10);
    if (PowerOffPostEvent) {
        PowerOffPostEvent(3);
        // After the 10 ms pause, event 3 is posted and then event 6, in that order.
        PowerOffPostEvent(6);
    }
    return 0;
}

// ---- start-up ----

void LoadLastStatus() {
    // Without the file the popup list is left as it was.
    FILE* f = OpenStreamForReading("last_status");
    if (!f) return;
    PopupListAdd(PopupClear, 0, 0);
    const int font = OverlayRoleFont(10);
    // The extra byte lets fgets read up to PopupLineSize characters plus the terminator.
    char line[PopupLineSize + 1];
    while (std::fgets(line, sizeof line, f)) {
        const size_t n = std::strlen(line);
        // The rest of an overlong line is dropped, not shown as a line of its own.
        if (n > 0 && line[n - 1] != '\n') {
            int c;
            while ((c = std::fgetc(f)) != EOF && c != '\n') {
            }
        }
        // Lines starting with '#' are skipped; for an overlong one, its tail has already been
        // dropped.
        if (line[0] == '#') continue;
        // A nonzero result from the add ends the reading, and the file is still closed.
        if (PopupListAdd(line, font, 0) != 0) break;
    }
    std::fclose(f);
    if (PopupListActive(2) > 0) {
        PopupListAdd(PopupShow, 0, 0);
        Keyboard.Clear();
        Keyboard.SetMode(KeyModeConfirm);
    }
}

int ConfirmLastStatus(int64_t nowSeconds) {
    // With no list shown nothing is renamed, and 0 is returned.
    if (!PopupListActive(1)) return 0;
    char name[32];
    // The new name is the plain decimal seconds; for example, 12345 renames the file to "12345".
    std::snprintf(name, sizeof name, "%lld", static_cast<long long>(nowSeconds));
    const int r = std::rename("last_status", name);
    // The list is cleared even when the rename failed, and the result is then -1.
    PopupListAdd(PopupClear, 0, 0);
    return r == 0 ? 1 : -1;
}

void ShowDemoNotice() {
    // Binds no key of its own. DemoBannerShown makes PromptMode keep KeyModeConfirm until the
    // banner is cleared.
    SetMessageText(gettext("Device is in DEMO MODE!"));
    MessageBoxStyle = MessageStylePanel;
    MessageBoxShown = 1;
    DemoBannerShown = 1;
    Keyboard.Clear();
    Keyboard.SetMode(KeyModeConfirm);
}

// ---- refresh helpers ----

void FormatLimitedValue(TDisplayItem* item, const int32_t* limits, int32_t value, const char* unit) {
    if (!item) return;
    item->textColour = static_cast<int32_t>(White);
    item->warnColour = 0;
    item->value = ItemHighlight;  // the box shows this text on its warning colour
    if (!unit) unit = "";
    // Any value below -9998 counts as a failed reading.
    if (value < -9998) {
        // A failed reading shows no value rather than the last one.
        std::snprintf(item->text, sizeof item->text, " - - - %s ", unit);
        return;
    }
    char number[FixTextSize];
    FixToText(number, value, 1);
    // %.12s caps the number and the unit at 12 characters each, so the text fits item->text.
    std::snprintf(item->text, sizeof item->text, " %.12s %.12s ", number, unit);
    if (!limits) return;
    // A limit of 0 disables that bound, so a bound can never be set exactly at zero.
    const int32_t warnLow = limits[0], warnHigh = limits[1], alarmLow = limits[2], alarmHigh = limits[3];
    // Alarm limits are tested first and win over warnings. Example: with {0, 1000, 0, 1200}, 1250
    // gets AlertColour, 1100 gets WarningColour with text colour 0, and 900 keeps no warning
    // colour.
    if ((alarmHigh != 0 && value > alarmHigh) || (alarmLow != 0 && value < alarmLow)) {
        item->warnColour = static_cast<int32_t>(AlertColour);
    } else if ((warnHigh != 0 && value > warnHigh) || (warnLow != 0 && value < warnLow)) {
        item->warnColour = static_cast<int32_t>(WarningColour);
        item->textColour = 0;
    }
}

// ---- what the shell's links call ----

void ShowFirmwareFailure(const char* text) { GuiMessageBox(text, 1, KeyRightPush, LabelOk, DismissMessage, 0); }

// A failed runtime save, told once by the refresh, and never over another box, an alert,
// the popup list, a countdown, a wizard's keys or the entertainment screen (which hides it).
int ShowSaveFailure() {
    const bool busy = MessageBoxShown || MessageBoxPrompt || SoftKeyHold || AlertsPending() || PopupListActive(1) ||
                      (PowerOffState != PowerIdle && PowerOffState != PowerCancelled) ||
                      (MenuLinks.EntertainerOpen && MenuLinks.EntertainerOpen());
    // Returns 0 without showing anything, so the caller can try again later.
    if (busy) return 0;
    GuiMessageBox(gettext("Setting could not be stored!"), 1, KeySoft4, LabelConfirm, DismissMessage, 0);
    return 1;
}

void LoadStartStatus() {
    // The settings as loaded at start-up: a read error stays on the screen until confirmed.
    const int before = ConfigErrorPending();
    RaiseConfigErrors();
    if (ConfigErrorPending() && !before) BindScreenKeys();
    // The list is loaded after the errors; PromptMode ranks the errors above the popup list, so
    // the errors take the keys first.
    LoadLastStatus();
}
