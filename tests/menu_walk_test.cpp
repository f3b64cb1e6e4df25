// The menu road walked with the bezel keys alone: each row starts a headless dashview in a
// fresh run folder (once per run listed, the files of one run kept for the next), feeds it
// key characters from the flight screen, the engine screen and setup, and then checks what
// the frames showed and what reached the setting files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "chandesc.h"
#include "config_tempdir.h"
#include "configfile.h"
#include "fgfontmanager.h"
#include "headless_run.h"
#include "lebytes.h"
#include "measured_block.h"
#include "page_assets.h"
#include "settingvars.h"

namespace {

// ---- key roads; one key or "Wms" (a pause) per word ----
// A bezel key (times over) and a pause.
std::string Keys(TBezelKey key, int times = 1) {
    std::string s;
    for (int i = 0; i < times; ++i) s += std::string(1, key) + " ";
    return s;
}
std::string Pause(int ms) { return "W" + std::to_string(ms) + " "; }
// From the first row of a menu page: the turns down to its item and the push.
std::string To(int page, int item) { return Keys(KeyRightTurnRight, MenuTurnsTo(page, item)) + Keys(KeyRightPush); }
// Flight screen: the main menu's "Enter Setup", "Yes".
std::string Enter() { return Pause(800) + Keys(KeyRightPush) + To(PageFlightMain, ItemEnterSetup) + Keys(KeySoft3) + Pause(300); }
// In setup: the engine (EMS) screen, whose menu is the engine setup page.
const std::string Engine = Keys(KeySoft4) + Pause(300);
// The setup keys back from anywhere in the menu: "Save and Exit", "No".
const std::string Top = Keys(KeySoft1) + Keys(KeySoft4);
const std::string SaveExit = Keys(KeySoft1) + Keys(KeySoft3) + Pause(300);
// The push on a page's first row, "<---".
const std::string Back = Keys(KeyRightPush);
// The engine setup's "Range and Limits".
std::string Limits() { return Keys(KeyRightPush) + To(PageSetupInstallerEngine, ItemRangeLimitsEngine); }
// The flight setup's "Units", then a unit system.
std::string Units(int item) {
    return Keys(KeyRightPush) + To(PageSetupInstallerFlight, ItemUnitsFlight) + To(PageFlightUnitSystem, item) + Pause(200);
}
// The flight setup's "Demo Mode", then an item of it.
std::string Demo(int item) {
    return Keys(KeyRightPush) + To(PageSetupInstallerFlight, ItemDemoMode) + To(PageDemoMode, item) + Pause(1200);
}
// "Data Port" (the installer's), its item, and "OK" in the dialog.
std::string DataPort(int item) { return Keys(KeySoft3) + Pause(200) + To(PageDataPortInstaller, item) + Pause(200); }
// The engine setup's "Other Setting & Calibration" and its item.
std::string OtherSetting(int item) {
    return Keys(KeyRightPush) + To(PageSetupInstallerEngine, ItemOtherSettingCalib) + To(PageOtherEngine, item);
}
// The engine setup's "Configuration and Sensors" and its item.
std::string Configuration(int item) {
    return Keys(KeyRightPush) + To(PageSetupInstallerEngine, ItemSensorsEngine) + To(PageSensorsEngine, item);
}
// A choice of a page, a pause, and the setup keys back.
std::string Choice(int page, int item) { return To(page, item) + Pause(200) + Top; }
// The EGT/CHT count; the backlight's dimmer source, the external dimmer's voltage, the colour;
// the main switch.
std::string Cylinders(int item) { return Configuration(ItemEgtChtNumber) + Choice(PageCylinderCount, item); }
std::string Backlight(int item) { return OtherSetting(ItemBacklightControl) + To(PageBacklightControl, item); }
std::string Dimmer(int item) { return Backlight(ItemDimmerSourceControl) + Choice(PageDimmerSource, item); }
std::string ExternDimmer(int item) {
    return Backlight(ItemDimmerSourceControl) + To(PageDimmerSource, ItemDimmerExternal) + Pause(200) +
           Choice(PageDimmerVoltage, item);
}
std::string Colour(int item) { return Backlight(ItemBacklightColor) + Choice(PageBacklightColour, item); }
// The engine configuration's water/CHT label "CHT".
std::string ChtLabel() { return OtherSetting(ItemWaterChtTemperatureLabel) + To(PageWaterChtLabel, ItemChtLabel) + Pause(200); }
std::string MainSwitch(int item) { return OtherSetting(ItemMainSwitchControl) + Choice(PageMainSwitch, item); }
// The EGT/CHT channels (four cylinders), a CHT slot, "Not Connected".
std::string ChtSlotNone(int item) {
    return Configuration(ItemEgtChtSetting) + To(PageThermoSlotsFour, item) + Pause(200) +
           To(PageThermoChannelJ, ItemNotConnected) + Pause(200) + Top;
}

// The limit record of each channel item of the range-and-limits page, in the page's order:
// its limit page and its editor's title.
struct TChannel {
    int item, page;
    uint16_t id;
    const char* title;
};
const TChannel Channels[] = {
    {ItemLimitsRpm, PageRpmLimits, echRpmEng, "RPM range"},
    {ItemLimitsMap, PageManifoldLimits, echPressMap, "MAP range"},
    {ItemLimitsRotorRpm, PageRotorRpmLimits, echRpmAux, "Rotor RPM range"},
    {ItemLimitsOilPressure, PageOilPressureLimits, echPressOil, "Oil press range"},
    {ItemLimitsOilTemperature, PageOilTemperatureLimits, echTempOil, "Oil tmp range"},
    {ItemLimitsWaterCht, PageWaterChtLimits, echTempWater, "Wat tmp range"},
    {ItemLimitsWaterAux, PageWaterAuxLimits, echTempAux1, "Aux1 tmp range"},
    {ItemLimitsLeftTank, PageLeftTankLimits, echFuelLevel1, "Left tnk range"},
    {ItemLimitsRightTank, PageRightTankLimits, echFuelLevel2, "Right tnk range"},
    {ItemLimitsFuelPressure, PageFuelPressureLimits, echPressFuel, "Fuel pres range"},
    {ItemLimitsFuelFlow, PageFuelFlowLimits, echFuelFlow, "Fuel flow range"},
    {ItemLimitsEgt, PageEgtLimits, echThermo0, "EGT range"},
    {ItemLimitsCht, PageChtLimits, echThermo1, "CHT range"},
    {ItemLimitsVoltage1, PageVoltageLimits, echVolt1, "Voltage 1 range"},
    {ItemLimitsCurrent1, PageCurrentLimits, echCurr1, "Current 1 range"},
    {ItemLimitsVoltage2, PageVoltageLimits, echVolt2, "Voltage 2 range"},
    {ItemLimitsCurrent2, PageCurrentLimits, echCurr2, "Current 2 range"},
    {ItemLimitsVoltage3, PageVoltageLimits, echVolt3, "Voltage 3 range"},
    {ItemLimitsCurrent3, PageCurrentLimits, echCurr3, "Current 3 range"},
};
constexpr int ChannelCount = sizeof Channels / sizeof Channels[0];
// A channel's limit page from the range-and-limits page.
std::string LimitPage(const TChannel& c) { return To(PageEngineRangeLimits, c.item); }
// A limit of the channel's page, a pause for the editor's frame, one step up, "Set".
std::string LimitUp(const TChannel& c, int item) {
    return To(c.page, item) + Pause(300) + Keys(KeyRightTurnRight) + Keys(KeySoft4) + Pause(200);
}
std::string RangeUp(const TChannel& c) { return LimitUp(c, ItemLimitRange); }

typedef std::pair<uint16_t, uint16_t> TKey;  // section id, sub id
typedef std::map<TKey, std::vector<uint8_t>> TSections;

struct TRun {
    std::string keys;
    std::vector<std::string> shows;  // each in some frame of the run, in this order
};
struct TByte {
    TKey key;
    int offset, value;
};
// A part of the page to look in.
struct TArea {
    int x, y, w, h;
};
const TArea WholePage = {0, 0, 800, 480};
// The title row inside the frame of the code entry's box.
const TArea CodeEntryTitle = {575, 375, 190, 40};

// What a row ends with: texts of its last frame; texts that its last run showed in turn
// in the value field of the editor box at the left; whether setup.dat and runtime.dat after
// every run past the row's baseRun are still those after it; texts that every frame of
// its last run shows all or none of, each in its area.
struct TFinish {
    TFinish(const char* end = "") {
        if (*end) ends.push_back(end);
    }
    TFinish(std::vector<std::string> ends, std::vector<std::string> leftBox = {}, bool filesKept = false,
            std::vector<std::pair<std::string, TArea>> together = {})
        : ends(std::move(ends)), leftBox(std::move(leftBox)), filesKept(filesKept), together(std::move(together)) {}
    std::vector<std::string> ends;
    std::vector<std::string> leftBox;
    bool filesKept = false;
    std::vector<std::pair<std::string, TArea>> together;
};
struct TRow {
    std::string name;
    std::vector<TRun> runs;
    int baseRun;                // setup.dat after this run is the "before" (-1: the first start's file)
    std::vector<TKey> changed;  // the sections of setup.dat that differ from before, and no other
    std::vector<TByte> bytes;   // bytes of setup.dat's sections after the last run
    std::string hides;          // the last frame does not show it
    std::string sameAs;         // a file whose sections equal setup.dat's after the last run
    std::vector<std::string> block;  // measured values: "float ID V" words for the block writer
    std::vector<TByte> runtime; // bytes of runtime.dat's sections after the last run
    TFinish finish;
    std::string disk = "";      // made in disk/ first: a folder when it ends in '/', else a file
};

// Every limit page of page 63 in turn, forward or backward, so that each channel's page is
// opened after another channel's editor was used: its range one step up with "Set".
TRow LimitChain(bool forward) {
    std::string keys = Enter() + Engine + Limits();
    std::vector<std::string> titles;
    std::vector<TKey> changed;
    for (int n = 0; n < ChannelCount; ++n) {
        const TChannel& c = Channels[forward ? n : ChannelCount - 1 - n];
        keys += LimitPage(c) + RangeUp(c) + Back;  // back to the range-and-limits page
        titles.push_back(c.title);
        changed.push_back({SsLimit, c.id});
    }
    return {forward ? "every limit page, forward" : "every limit page, backward",
            {{keys + SaveExit, titles}}, -1, changed, {}, "", "", {}, {}, ""};
}

std::vector<TRow> Rows() {
    std::vector<TRow> rows;
    // RPM > Range, MAP > Warning, Voltage 1 > Range in one visit: each its own channel.
    rows.push_back({"three channels in turn",
                    {{Enter() + Engine + Limits() + LimitPage(Channels[0]) + RangeUp(Channels[0]) + Back +
                          LimitPage(Channels[1]) + LimitUp(Channels[1], ItemLimitWarning) + Back + LimitPage(Channels[13]) +
                          RangeUp(Channels[13]) + SaveExit,
                      {"RPM range", "MAP max.W", "Voltage 1 range"}}},
                    -1, {{SsLimit, echRpmEng}, {SsLimit, echPressMap}, {SsLimit, echVolt1}}, {}, "", "", {}, {}, ""});
    rows.push_back(LimitChain(true));
    rows.push_back(LimitChain(false));
    // The left tank's sensor "Not Connected", then its limits: the prompt's OK leads there.
    rows.push_back({"tank not used, OK, range",
                    {{Enter() + Engine + Configuration(ItemSensorLeftTank) + Pause(200) +
                          Choice(PageLeftTankSensor, ItemNotConnected) + Limits() + LimitPage(Channels[7]) + Pause(300) +
                          Keys(KeyRightPush) + Pause(200) + RangeUp(Channels[7]) + SaveExit,
                      {"tank is not used!", "Left tnk range"}}},
                    -1, {{SsSensor, echInternalFuelLev1Raw}, {SsTank, 0}, {SsLimit, echFuelLevel1}}, {}, "", "", {}, {}, ""});
    // Demo ON, quit, start again (still in demo mode), Demo OFF: the user's file is back.
    rows.push_back({"demo on, restart, demo off",
                    {{Enter() + Units(ItemImperialUk) + SaveExit, {}},
                     {Enter() + Demo(ItemDemoOn), {"Demo mode"}},
                     {Pause(1200) + Keys(KeySoft1) + Pause(300) + Enter() + Demo(ItemDemoOff),
                      {"Device is in DEMO MODE!", "Demo mode"}}},
                    0, {}, {}, "Device is in DEMO MODE!", "", {}, {}, ""});
    // "Skyvane Type", "EMS": the demo page stays with its box, page 133 on top.
    rows.push_back({"demo type EMS",
                    {{Enter() + Keys(KeyRightPush) + To(PageSetupInstallerFlight, ItemDemoMode) +
                          To(PageDemoMode, ItemDemoDeviceType) + To(PageDemoDeviceType, ItemDemoEms) + Pause(300),
                      {}}},
                    -1, {}, {}, "", "", {}, {}, "Demo mode"});
    // Brightness stored: the screen's own keys come back at once (no radio: no "COM/XPDR").
    // The brightness two steps down.
    const std::string Darker = Pause(800) + Keys(KeyRightPush) + To(PageFlightMain, ItemBrightness) + Pause(200) +
                               Keys(KeyRightTurnLeft, 2) + Keys(KeyRightPush) + Pause(300);
    rows.push_back({"brightness stored", {{Darker, {"AP"}}}, -1, {}, {}, "COM/XPDR", "", {},
                    {{{SsBrightness, 0}, 0, 900 & 0xFF}, {{SsBrightness, 0}, 1, 900 >> 8}}, ""});
    // Backlight colour "Red" and the water/CHT label "CHT": the configuration record.
    rows.push_back({"backlight colour red",
                    {{Enter() + Engine + Backlight(ItemBacklightColor) + To(PageBacklightColour, ItemRed) + Pause(200) + SaveExit,
                      {}}},
                    -1, {{SsThermoAssign, 0}}, {{{SsThermoAssign, 0}, 2, 1}, {{SsThermoAssign, 0}, 3, 0}}, "", "", {}, {}, ""});
    rows.push_back({"water/CHT label CHT",
                    {{Enter() + Engine + ChtLabel() + SaveExit, {}}},
                    -1, {{SsThermoAssign, 0}}, {{{SsThermoAssign, 0}, 2, 0}, {{SsThermoAssign, 0}, 3, 1}}, "", "", {}, {}, ""});
    // Every dialog's Cancel, then its old OK key: "Data Port" opens its menu again instead.
    const char* results[] = {"Invalid file or path", "Invalid file path", "Error during exporting configuration",
                             "Error during exporting flight data", "Not supported for this system."};
    const int dialogs[] = {ItemImportChecklist, ItemImportConfiguration, ItemExportConfiguration, ItemExportFlightData,
                           ItemExportServiceLog};
    for (int i = 0; i < 5; ++i)
        rows.push_back({std::string("dialog cancel, then OK: ") + results[i],
                        {{Enter() + DataPort(dialogs[i]) + Keys(KeySoft4) + Pause(200) + Keys(KeySoft3) + Pause(300),
                          {"Import Configuration"}}},
                        -1, {}, {}, results[i], "", {}, {}, ""});
    // Export and import of the configuration, export of the flight data.
    rows.push_back({"export configuration",
                    {{Enter() + Units(ItemImperialUk) + SaveExit + Enter() + DataPort(ItemExportConfiguration) + Keys(KeySoft3) +
                          Pause(300),
                      {"Exporting configuration done"}}},
                    -1, {{SsUnits, 0}}, {}, "", "disk/setup.dat", {}, {}, ""});
    rows.push_back({"import configuration",
                    {{Enter() + Units(ItemImperialUk) + SaveExit + Enter() + DataPort(ItemExportConfiguration) + Keys(KeySoft3) +
                          Pause(300) + Keys(KeyRightPush) + Units(ItemMetric) + SaveExit,
                      {}},
                     {Enter() + DataPort(ItemImportConfiguration) + Keys(KeySoft3) + Pause(300) + Keys(KeyRightPush) + SaveExit,
                      {"Importing configuration done"}}},
                    0, {{SsUnits, 0}}, {}, "", "disk/setup.dat", {}, {}, ""});
    // Names whose paths pass 254 characters under HOME: listed cut, the folder chosen, the film opened.
    const std::string folder = "Export-" + std::string(233, 'y'), film = "Long-film-" + std::string(226, 'x') + ".3gp";
    rows.push_back({"export configuration into a long-named folder",
                    {{Enter() + Units(ItemImperialUk) + SaveExit + Enter() + DataPort(ItemExportConfiguration) +
                          Keys(KeyRightPush) + Pause(200) + Keys(KeySoft3) + Pause(300),
                      {"[Export-yyyy", "Exporting configuration done"}}},
                    -1, {{SsUnits, 0}}, {}, "", "disk/" + folder + "/setup.dat", {}, {}, "", folder + "/"});
    rows.push_back({"entertainment film with a long name",
                    {{Pause(800) + Keys(KeyRightPush) + To(PageFlightMain, ItemEntertainment) + Pause(200) + Keys(KeySoft3) +
                          Pause(800) + Keys(KeyLeftPush) + Pause(600) + Keys(KeyLeftPush) + Pause(800),
                      {"Long-film-xxxx", "Wait for start."}}},
                    -1, {}, {}, "", "", {}, {}, "", film});
    // Restricted setup (a stored code, three wrong ones) offers "Import Configuration" but
    // refuses it: the files stay as they were, also after a restart. The brightness two steps
    // down is stored in runtime.dat before the export and again after it.
    // Each wrong code "Done", then "Repeat"; after the third "Confirm" and "OK".
    const std::string Wrong = Keys(KeySoft4) + Pause(200);
    const std::string Restricted = Enter() + Wrong + Keys(KeySoft3) + Pause(200) + Wrong + Keys(KeySoft3) + Pause(200) + Wrong +
                                   Keys(KeySoft4) + Pause(200) + Keys(KeySoft3) + Pause(300);
    const char* const Refused = "In this mode not allowed any modification.";
    // "Change Password": a code of one step up, "Done", the same again, "Done", "Confirm".
    const std::string NewCode = Keys(KeyRightPush) + To(PageSetupInstallerFlight, ItemChangePassword) + Pause(300) +
                                Keys(KeyRightTurnRight) + Keys(KeySoft4) + Pause(200) + Keys(KeyRightTurnRight) + Keys(KeySoft4) +
                                Pause(300) + Keys(KeySoft4) + Pause(200);
    rows.push_back({"restricted import refused",
                    {{Darker + Enter() + DataPort(ItemExportConfiguration) + Keys(KeySoft3) + Pause(300) + Keys(KeyRightPush) +
                          Pause(200) + NewCode + SaveExit + Darker,
                      {}},
                     {Restricted + DataPort(ItemImportChecklist) + Keys(KeySoft3) + Pause(300),
                      {Refused, "Import Configuration", Refused}},
                     {Pause(800), {}}},
                    0, {}, {}, "", "", {}, {}, TFinish({}, {}, true)});
    // The code entry left alone past the soft-key time-out: its box, its title inside it,
    // and its keys stay together, and the digit and "Done" after the pause reach it.
    rows.push_back({"code entry left 7 s",
                    {{Enter() + NewCode + SaveExit + Enter() + Pause(7000) + Keys(KeyRightTurnRight) + Keys(KeySoft4) +
                          Pause(300),
                      {"Enter Setup Password", "SETUP MODE"}}},
                    -1, {{SsPassword, 0}}, {}, "", "", {}, {},
                    TFinish({}, {}, false, {{"Enter Setup Password", CodeEntryTitle}, {"Done", WholePage}})});
    // Units "Imperial (US)" saved: after a restart the flight page names knots, Fahrenheit
    // and inches of mercury.
    rows.push_back({"UnitsChosenInSetupSurviveARestart", {{Enter() + Units(ItemImperialUs) + SaveExit, {}}, {Pause(800), {}}}, -1,
                    {{SsUnits, 0}}, {},
                    "", "", {}, {}, TFinish({"TAS KTS", "OAT \xB0""F ", "inHg"})});
    rows.push_back({"export flight data",
                    {{Enter() + DataPort(ItemExportFlightData) + Keys(KeySoft3) + Pause(300),
                      {"Error during exporting flight data"}}},
                    -1, {}, {}, "", "", {}, {}, ""});
    // A compass heading of 123 and a GPS track of 250: the heading the page shows is taken.
    const std::vector<std::string> block = {"float", "0x807", "123", "float", "0x507", "250"};
    // The heading menu (the left push), its first row "Heading Set".
    rows.push_back({"heading set", {{Pause(1500) + Keys(KeyLeftPush) + Pause(200) + Keys(KeyLeftPush) + Pause(300), {}}}, -1, {},
                    {}, "", "", block, {{{SsDisplay, 0}, 28, 1}, {{SsDisplay, 0}, 32, 123}}, ""});
    rows.push_back({"stabilization",
                    {{Pause(1500) + Keys(KeySoft1) + Pause(200) + Keys(KeySoft2) + Pause(200) + Keys(KeySoft1) + Pause(300), {}}},
                    -1, {}, {}, "", "", block,
                    {{{SsDisplay, 0}, 32, 123},
                     {{SsAutopilotRuntime, 0}, 0, 12300 & 0xFF},
                     {{SsAutopilotRuntime, 0}, 1, 12300 >> 8}},
                    ""});
    // The GPS on COM 1, the towing menu and the camera give mode 12, whose main menu
    // starts with "OBS Setting": each knob step shows the new course in the editor box.
    rows.push_back({"OBS setting",
                    {{Enter() + Keys(KeyRightPush) + To(PageSetupInstallerFlight, ItemExternalDevices) + Pause(200) +
                          To(PageDevicesFlight, ItemGpsDevice) + Pause(200) + To(PageGpsPort, ItemCom1) + Pause(200) + SaveExit +
                          Keys(KeyRightPush) + To(PageFlightMain, ItemOtherSettingFlight) + Pause(200) +
                          To(PageOtherFlightScreens, ItemTowingMenuOn) + Pause(400) + Keys(KeySoft4) + Pause(300) +
                          Keys(KeySoft4) + Pause(300) + Keys(KeyRightPush) + Pause(300) + Keys(KeySoft1) + Pause(200) +
                          Keys(KeySoft1) + Pause(200) + Keys(KeySoft1) + Pause(300) +
                          // the main menu and its first row, "OBS Setting"; then the knob's steps
                          Keys(KeyRightPush) + Pause(300) + Keys(KeyRightPush) + Pause(400) + Keys(KeyRightTurnRight) +
                          Pause(400) + Keys(KeyRightTurnRight) + Pause(400) + Keys(KeyRightTurnRight) + Pause(400) +
                          Keys(KeyRightTurnLeft) + Pause(400),
                      {"OBS Setting"}}},
                    -1, {{SsDevicePort, 2}}, {}, "", "", {}, {}, TFinish({}, {"0", "1", "2", "3", "2"})});
    return rows;
}

// ---- files and frames ----

TSections ReadSections(const std::string& path) {
    TSections s;
    const std::vector<uint8_t> b = FileBytes(path);
    if (b.size() < ConfigHeaderSize) return s;
    for (size_t pos = ConfigHeaderSize; pos + SetupSectHeadSize <= b.size();) {
        const uint16_t length = CfgGet16(&b[pos + 6]);
        const size_t end = pos + SetupSectHeadSize + length;
        if (end > b.size()) break;
        s[{CfgGet16(&b[pos + 2]), CfgGet16(&b[pos + 4])}].assign(b.begin() + pos + SetupSectHeadSize, b.begin() + end);
        pos = SetupSectPacketSize(length) + pos;
    }
    return s;
}

// A setting file's bytes, but for the times of saving that every save writes anew (in the
// file header and each section's head) and the CRCs over them.
std::vector<uint8_t> StoredBytes(const std::string& path) {
    std::vector<uint8_t> b = FileBytes(path);
    if (b.size() < ConfigHeaderSize) return b;
    auto clear = [&](size_t at, size_t n) { std::fill(b.begin() + at, b.begin() + at + n, 0); };
    clear(20, 4);
    clear(60, 2);
    for (size_t pos = ConfigHeaderSize; pos + SetupSectHeadSize <= b.size();) {
        const size_t end = pos + SetupSectPacketSize(CfgGet16(&b[pos + 6]));
        if (end > b.size()) break;
        clear(pos + 8, 4);
        clear(pos + 14, 2);
        clear(end - 2, 2);
        pos = end;
    }
    return b;
}

std::vector<TKey> Differing(const TSections& a, const TSections& b) {
    std::vector<TKey> keys;
    for (const auto& s : a)
        if (!b.count(s.first) || b.at(s.first) != s.second) keys.push_back(s.first);
    for (const auto& s : b)
        if (!a.count(s.first)) keys.push_back(s.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The toolkit's text font and the display fonts.
std::vector<int> AllFonts() {
    std::vector<int> fonts = {DisplayTextFont};
    for (int i = 0; i < DisplayFontCount; ++i)
        if (DisplayFonts[i] >= 0) fonts.push_back(DisplayFonts[i]);
    return fonts;
}

// A text drawn alone in a font: its cell size and ink.
struct TGlyphs {
    int w = 0, h = 0, first = -1;
    std::vector<bool> ink;
};

std::mutex FontLock;  // the font manager is one for the process
std::map<std::pair<int, std::string>, TGlyphs> GlyphCache;
std::vector<int> FontsSeen;  // fonts that showed a looked-for text, in the order found

const TGlyphs& Glyphs(int font, const std::string& text) {
    std::lock_guard<std::mutex> hold(FontLock);
    TGlyphs& g = GlyphCache[{font, text}];
    if (g.first >= 0 || g.w < 0) return g;
    g.w = FGFontManager::textwidth(font, text.c_str());
    g.h = FGFontManager::get_font_height(font);
    if (g.w <= 0 || g.h <= 0) {
        g.w = -1;
        return g;
    }
    FGDrawBuffer cell(g.w, g.h, FG_TYPE_BITMAP, 0);
    cell.set_font(font);
    cell.text(0, 0, text.c_str(), 0xFFFFFF, 0);
    g.ink.resize(size_t(g.w) * g.h);
    for (int i = 0; i < g.w * g.h; ++i)
        if ((g.ink[size_t(i)] = (cell.pixels[i] & 0xFFFFFF) != 0) && g.first < 0) g.first = i;
    return g;
}

// The value field of an editor box drawn at the left (x 20, y 360).
const TArea LeftBoxField = {35, 395, 90, 30};

// As FindText: every ink pixel of the cell in one colour, no other pixel of it in that colour.
// The walk's hot loop: optimised and unchecked even in the sanitizer build, its reads stay
// inside the frame by the loop bounds.
__attribute__((optimize("O2"), no_sanitize("address", "undefined"))) bool ShowsIn(const FGBitmap& frame, int font, const std::string& text,
                                                                                  const TArea& area) {
    const TGlyphs& g = Glyphs(font, text);
    if (g.w <= 0 || g.first < 0) return false;
    const FGPixel* p = frame.pixels;
    const int fw = frame.width;
    for (int y = 60 + area.y; y + g.h <= 60 + area.y + area.h; ++y)
        for (int x = area.x; x + g.w <= area.x + area.w; ++x) {
            const FGPixel colour = p[(y + g.first / g.w) * fw + x + g.first % g.w] & 0xFFFFFF;
            bool match = true;
            for (int j = 0; j < g.h && match; ++j) {
                const FGPixel* row = p + (y + j) * fw + x;
                const size_t k = size_t(j) * g.w;
                for (int i = 0; i < g.w && match; ++i) match = ((row[i] & 0xFFFFFF) == colour) == g.ink[k + i];
            }
            if (match) return true;
        }
    return false;
}

// The first frame from `from` on that shows the text; frames.size() when none. The fonts
// that showed a text before are tried first over every frame, the others only after that.
size_t FindShown(const std::vector<std::unique_ptr<FGBitmap>>& frames, size_t from, const std::string& text,
                 const TArea& area = WholePage, size_t count = SIZE_MAX) {
    std::vector<int> seen, rest;
    {
        std::lock_guard<std::mutex> hold(FontLock);
        seen = FontsSeen;
    }
    for (int font : AllFonts())
        if (std::find(seen.begin(), seen.end(), font) == seen.end()) rest.push_back(font);
    for (const std::vector<int>* fonts : {&seen, &rest})
        for (size_t f = from; f < frames.size() && f - from < count; ++f)
            for (int font : *fonts) {
                if (!ShowsIn(*frames[f], font, text, area)) continue;
                std::lock_guard<std::mutex> hold(FontLock);
                if (std::find(FontsSeen.begin(), FontsSeen.end(), font) == FontsSeen.end()) FontsSeen.push_back(font);
                return f;
            }
    return frames.size();
}

std::string Script(const std::string& keys) {
    std::istringstream words(keys);
    std::string word, out;
    while (words >> word) out += word.size() > 1 && word[0] == 'W' ? "wait " + word.substr(1) + "\n" : word + "\n";
    return out + "wait 600\nquit\n";
}

// A folder to run dashview in, with the assets; HOME is its disk/, the block the shm's.
std::unique_ptr<HeadlessRun> RunFolder(const std::string& dir, const std::string& shm) {
    auto run = std::make_unique<HeadlessRun>(dir, std::vector<std::string>{"Data", "map"});
    MakeRunFolder(dir + "/disk", {});
    run->env = {"HOME=" + dir + "/disk", "HK_SHM_NAME=" + shm};
    return run;
}

// One start of dashview with the keys; its frames, in order, without the closing one.
const std::vector<std::unique_ptr<FGBitmap>>& RunOnce(HeadlessRun& run, const std::string& keys, std::string* failure) {
    if (!run.Script(Script(keys), -1)) *failure = "dashview did not end normally";
    return run.Frames();
}

// A row walked in its own folder, which starts with the setup files of a first start (seed);
// "" when everything it names followed.
std::string Walk(const TRow& row, const std::string& dir, const std::string& shm, const std::string& seed) {
    std::string failure;
    const auto run = RunFolder(dir, shm);
    if (row.disk.size() > 1 && row.disk.back() == '/') mkdir((dir + "/disk/" + row.disk).c_str(), 0755);
    else if (!row.disk.empty()) std::ofstream(dir + "/disk/" + row.disk) << "";
    if (system(("cp '" + seed + "/setup.dat' '" + seed + "/setup.bck' '" + dir + "/'").c_str()) != 0) return "run folder";
    std::unique_ptr<HelperProcess> writer;
    if (!row.block.empty()) {
        std::vector<std::string> args = {"/usr/bin/env", "HK_SHM_NAME=" + shm, std::string(TEST_HELPER_DIR) + "/bench_shm_writer",
                                         "attach"};
        args.insert(args.end(), row.block.begin(), row.block.end());
        for (const char* a : {"wait", "release", "unlink"}) args.push_back(a);
        writer.reset(new HelperProcess(args));
        for (std::string line; (line = writer->Line()) != "ready";)
            if (line.empty()) return "block writer";
    }
    TSections before = ReadSections(dir + "/setup.dat");
    std::vector<uint8_t> keptSetup, keptRuntime;
    for (size_t r = 0; r < row.runs.size(); ++r) {
        const auto& frames = RunOnce(*run, row.runs[r].keys, &failure);
        if (!failure.empty()) return failure + " in run " + std::to_string(r);
        size_t f = 0;
        for (const std::string& text : row.runs[r].shows) {
            f = FindShown(frames, f, text);
            if (f == frames.size()) return "run " + std::to_string(r) + " never showed \"" + text + "\"";
        }
        if (static_cast<int>(r) == row.baseRun) {
            before = ReadSections(dir + "/setup.dat");
            keptSetup = StoredBytes(dir + "/setup.dat");
            keptRuntime = StoredBytes(dir + "/runtime.dat");
        } else if (row.finish.filesKept && static_cast<int>(r) > row.baseRun) {
            if (StoredBytes(dir + "/setup.dat") != keptSetup) return "setup.dat changed in run " + std::to_string(r);
            if (StoredBytes(dir + "/runtime.dat") != keptRuntime) return "runtime.dat changed in run " + std::to_string(r);
        }
    }
    if (writer) writer->Finish();
    const auto& frames = run->Frames();
    size_t boxFrame = 0;
    for (const std::string& text : row.finish.leftBox)
        if ((boxFrame = FindShown(frames, boxFrame, text, LeftBoxField)) == frames.size())
            return "the editor box never showed \"" + text + "\" in turn";
    for (size_t f = 0; f < frames.size() && !row.finish.together.empty(); ++f) {
        size_t shown = 0;
        for (const auto& text : row.finish.together) shown += FindShown(frames, f, text.first, text.second, 1) == f;
        if (shown % row.finish.together.size())
            return "frame " + std::to_string(f) + " shows only " + std::to_string(shown) + " of the texts together";
    }
    if (!row.hides.empty() && !frames.empty() && FindShown(frames, frames.size() - 1, row.hides) < frames.size())
        return "ends showing \"" + row.hides + "\"";
    const TSections after = ReadSections(dir + "/setup.dat");
    std::ostringstream why;
    std::vector<TKey> changed = row.changed;
    std::sort(changed.begin(), changed.end());
    if (Differing(before, after) != changed) {
        why << "setup.dat sections changed:";
        for (const TKey& k : Differing(before, after)) why << std::hex << " " << k.first << "/" << k.second;
        return why.str();
    }
    auto byteAt = [&](const TSections& s, const TByte& b) {
        return s.count(b.key) && b.offset < static_cast<int>(s.at(b.key).size()) ? s.at(b.key)[size_t(b.offset)] : -1;
    };
    for (const TByte& b : row.bytes)
        if (byteAt(after, b) != b.value) return "setup.dat byte " + std::to_string(b.offset) + " of " + std::to_string(b.key.first);
    const TSections runtime = ReadSections(dir + "/runtime.dat");
    for (const TByte& b : row.runtime)
        if (byteAt(runtime, b) != b.value)
            return "runtime.dat byte " + std::to_string(b.offset) + " of " + std::to_string(b.key.first) + " is " +
                   std::to_string(byteAt(runtime, b));
    for (const std::string& text : row.finish.ends)
        if (frames.empty() || FindShown(frames, frames.size() - 1, text) == frames.size())
            return "does not end showing \"" + text + "\"";
    if (!row.sameAs.empty() && (after.empty() || ReadSections(dir + "/" + row.sameAs) != after))
        return row.sameAs + " differs from setup.dat";
    return "";
}

// A first start in base/seed seeds setup.dat, which every row begins from; "" when it did.
std::string Seed(const std::string& base) {
    const std::string seed = base + "/seed";
    std::string failure;
    RunOnce(*RunFolder(seed, "/HKMeasure-menuwalk-seed"), Pause(300), &failure);
    if (failure.empty() && ReadSections(seed + "/setup.dat").empty()) return "the first start wrote no setup.dat";
    return failure;
}

// Every row walked from base/seed, a few at a time: "" for each row that followed.
std::vector<std::string> WalkRows(const std::vector<TRow>& rows, const std::string& base) {
    std::vector<std::string> results(rows.size());
    const std::string seed = base + "/seed";
    const char* shm = getenv("HK_SHM_NAME");
    const std::string shmBase = std::string(shm ? shm : "/HKMeasure-menuwalk") + "-";
    // Rows with measured values share the one block name of the writer; they go one at a
    // time, the others a few at a time.
    std::atomic<size_t> next{0};
    auto worker = [&](bool withBlock) {
        for (size_t i; (i = next++) < rows.size();) {
            if (rows[i].block.empty() == withBlock) continue;
            results[i] = Walk(rows[i], base + "/row" + std::to_string(i), shmBase + std::to_string(i), seed);
        }
    };
    worker(true);
    next = 0;
    std::vector<std::thread> pool;
    for (int t = 0; t < 3; ++t) pool.emplace_back(worker, false);
    for (auto& t : pool) t.join();
    return results;
}

TEST(MenuWalk, EveryRowOpensWhatItNamesAndChangesOnlyItsSetting) {
    if (!HeadlessRun::Built()) TOOL_MISSING() << "dashview is not built";
    LoadPageAssets();
    ConfigTempDir base;
    ASSERT_EQ(Seed(base.Path()), "");
    const std::vector<TRow> rows = Rows();
    const std::vector<std::string> results = WalkRows(rows, base.Path());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(results[i], "") << rows[i].name;
}

// The engine configuration's choice pages: each item stores its value in the configuration
// record, "External" and "<---" store nothing.
TEST(MenuWalk, EngineConfigurationChoicesReachTheRecord) {
    if (!HeadlessRun::Built()) TOOL_MISSING() << "dashview is not built";
    LoadPageAssets();
    ConfigTempDir base;
    ASSERT_EQ(Seed(base.Path()), "");
    const TKey record = {SsThermoAssign, 0};
    // Stored bytes: 0 the cylinder count, 2 the backlight colour, 36 the dimmer, 40 the main switch.
    auto row = [&](const char* name, const std::string& keys, std::vector<std::pair<int, int>> bytes) {
        std::vector<TByte> b;
        for (const auto& ov : bytes) b.push_back({record, ov.first, ov.second});
        return TRow{name, {{Enter() + Engine + keys + SaveExit, {}}}, -1, {record}, b, "", "", {}, {}, ""};
    };
    std::vector<TRow> rows = {
        row("six, 24 V, orange, connected",
            Cylinders(ItemSixCylinders) + ExternDimmer(ItemMax24V) + Colour(ItemOrange) + MainSwitch(ItemConnected),
            {{0, 6}, {2, 2}, {36, 4}, {40, 1}}),
        row("two, 12 V then auto, connected then not",
            Cylinders(ItemTwoCylinders) + ExternDimmer(ItemMax12V) + Dimmer(ItemDimmerAuto) + MainSwitch(ItemConnected) +
                MainSwitch(ItemNotConnected),
            {{0, 2}, {36, 1}, {40, 0}}),
        row("four, 5 V, red",
            Cylinders(ItemTwoCylinders) + Cylinders(ItemFourCylinders) + ExternDimmer(ItemMax5V) + Colour(ItemRed),
            {{0, 4}, {2, 1}, {36, 2}}),
        // "External" opens the dimmer voltage page, whose "<---" leaves the dimmer as it was.
        row("auto, external left unchosen",
            Dimmer(ItemDimmerAuto) + Backlight(ItemDimmerSourceControl) + To(PageDimmerSource, ItemDimmerExternal) +
                Pause(200) + Back + Pause(200) + Top,
            {{36, 1}}),
        row("two, 5 V then manual, orange then green",
            Cylinders(ItemTwoCylinders) + ExternDimmer(ItemMax5V) + Dimmer(ItemDimmerManual) + Colour(ItemOrange) +
                Colour(ItemGreen),
            {{0, 2}, {2, 0}, {36, 0}}),
    };
    // Bytes 4..9 the EGT slots' thermocouples, 10..15 the CHT slots'. A slot the count brings
    // back without a thermocouple takes its own (CHT 4 on 10); one the count kept in sight
    // stays as the installer left it (CHT 1). A slot's change stores the sensor of every
    // thermocouple a slot has then: never 10's.
    rows.push_back(row("CHT 4 and CHT 1 not connected, two, six",
                       ChtSlotNone(ItemCht4) + ChtSlotNone(ItemCht1) + Cylinders(ItemTwoCylinders) + Cylinders(ItemSixCylinders),
                       {{0, 6}, {4, 1}, {9, 6}, {10, 0}, {13, 10}, {15, 12}}));
    // Every thermocouple channel but the tenth.
    for (uint16_t t = echThermo0; t <= echThermo11; ++t)
        if (t != echThermo9) rows.back().changed.push_back({SsSensor, t});
    const std::vector<std::string> results = WalkRows(rows, base.Path());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(results[i], "") << rows[i].name;
}

// The columns of the title blue in the temperature face's title row of the engine page
// (between the half dials, centred on x 402): {-1, -1} when none.
std::pair<int, int> FaceTitleInk(const FGBitmap& frame) {
    std::pair<int, int> ink{-1, -1};
    for (int y = 60 + 480 - 330 - 16; y < 60 + 480 - 330 + 3; ++y)
        for (int x = 359; x < 445; ++x) {
            const FGPixel p = frame.pixels[y * frame.width + x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (b < 180 || b - r < 60 || b - g < 60) continue;
            if (ink.first < 0 || x < ink.first) ink.first = x;
            ink.second = std::max(ink.second, x);
        }
    return ink;
}

// The water/CHT label stored in setup titles the engine page's temperature face after a restart.
TEST(MenuWalk, TemperatureFaceTitleFollowsTheStoredLabel) {
    if (!HeadlessRun::Built()) TOOL_MISSING() << "dashview is not built";
    ConfigTempDir base;
    struct {
        const char* title;
        std::string setup, page;  // setup leaves the engine screen as the start screen
        int minWidth, maxWidth;   // of the title's ink
    } rows[] = {
        // three presses of the screen key
        {"WATER ", "", Pause(800) + Keys(KeySoft4) + Pause(300) + Keys(KeySoft4) + Pause(300) + Keys(KeySoft4) + Pause(300), 34,
         44},
        {"CHT ", Enter() + Engine + ChtLabel() + SaveExit, Pause(800), 18, 28},
    };
    for (const auto& row : rows) {
        const auto run = RunFolder(base.Path() + "/" + row.title, "/HKMeasure-face");
        std::string failure;
        if (!row.setup.empty()) RunOnce(*run, row.setup, &failure);
        const auto& frames = RunOnce(*run, row.page, &failure);
        ASSERT_EQ(failure, "") << row.title;
        ASSERT_FALSE(frames.empty()) << row.title;
        const auto ink = FaceTitleInk(*frames.back());
        const int width = ink.second - ink.first + 1;
        EXPECT_GE(ink.first, 0) << row.title;
        EXPECT_TRUE(width >= row.minWidth && width <= row.maxWidth) << row.title << " ink " << ink.first << ".." << ink.second;
        EXPECT_NEAR((ink.first + ink.second) / 2, 402, 4) << row.title;
    }
}

}  // namespace
