/*
 * Lays out and fills the value boxes, bars and dial needles of the engine instruments, then draws
 * them for the engine page and for the flight screen's engine strip (narrow and wide).
 * PlaceEngineItems and PlaceInstTempItem set positions, fonts, ranges and fixed colours.
 * TakeEngineValues copies each refresh snapshot into the shared item tables and rebuilds
 * EngineErrors. The Draw functions then recolour the items by their zones and paint them for the
 * current ScreenType, along with CAL and ERR marks and the canopy, autopilot and gear pictures.
 * Placement has to run before values are taken, and values have to be taken before drawing,
 * because every stage reads what the one before it wrote.
 */
#include "enginepage.h"

#include <libintl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "configmanager.h"
#include "fgbitmap.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "gui_terr/glview.h"
#include "hkmeasure.h"
#include "hkutils.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "shellstate.h"
#include "units.h"

// Marks table texts for the catalogues; they pass gettext where drawn.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

// Engine page boxes indexed by the Row constants: every thermocouple group, the fuel boxes, the
// six page readouts, and the text and supply rows.
TDisplayItem PageItems[PageItemRows];
// Engine strip boxes indexed by the Strip constants, covering both the narrow and the wide strip
// layouts.
TDisplayItem EngineStripItems[EngineStripItemCount];
// One bar per Bar constant. The same quantity gets its own entry on the page, the narrow strip and
// the wide strip, so each view keeps its own geometry and colours.
TBarItem EngineBars[EngineBarCount];
// Box under the water bar. DrawInstTemp fills it from the page's water row on each call.
TDisplayItem WaterBarItem;
// One needle per dial slot. Slots below DialStripRpm are marked disabled by PlaceDials, and the
// strip slots are laid over their GL faces.
TDialItem EngineDials[DialCount];
// One flag per value, set to 1 when the refresh gave NoValue. TakeEngineValues rebuilds it on each
// call, and every ERR mark reads it.
TEngineErrors EngineErrors;
// Moves the whole thermocouple block up by this many pixels. It is read by PlaceThermocouples and
// again by DrawThermocouples, so boxes and ERR marks stay together only when PlaceEngineItems runs
// after it changes.
int32_t ThermoBlockOffset = 0;
// Optional GL callbacks for the page dials. DrawPageDials tests each of the three for null before
// calling it.
TEngineGLHooks EngineGLHooks = {nullptr, nullptr, nullptr};

namespace {

constexpr int32_t White = WhiteColour;
constexpr int32_t Black = 0x000000;
constexpr int32_t Never = INT32_MAX;  // a zone limit no value reaches
constexpr int BoxFont = 10;          // 16 px
constexpr int ReadoutFont = 12;      // 20 px

// The palette is read on each call, but a colour stored into an item keeps the value read at the
// time it was stored.
int32_t Red() { return static_cast<int32_t>(DisplayPalette.PalRed); }
int32_t Yellow() { return static_cast<int32_t>(DisplayPalette.PalYellow); }
int32_t Silver() { return static_cast<int32_t>(DisplayPalette.PalSilver); }
// Selects the wide strip on ScreenFlightEms. On ScreenEngine it hides the page's thermocouples and
// the page's water bar.
bool WideFlag() { return (DisplaySetting.screenWord & RuntimeFlag0) != 0; }
// Gives 0 when no tank is used, whatever twoTanks holds.
int TankCount() {
    if (!EngineGaugeConfig.tankUsed) return 0;
    return EngineGaugeConfig.twoTanks ? 2 : 1;
}

// Sets geometry and font only; limits and colours keep their previous values.
void SetBox(TDisplayItem& it, int x, int y, int width, int height, int font) {
    it.x = x;
    it.y = y;
    it.width = width;
    it.height = height;
    it.fontCode = font;
}

// A box of a bar: always painted on its alarm colour, which the frame sets.
void SetBarBox(TDisplayItem& it, int x, int y, int width) {
    SetBox(it, x, y, width, 20, BoxFont);
    it.warn = -1;
    it.alarm = ItemNoValue;
}

// dx and dy offset the drawn bar from its anchor, as SetColumn's 40 px shows.
void SetBar(TBarItem& b, int x, int y, int orientation, int width, int height, int dx, int dy) {
    b.x = x;
    b.y = y;
    b.orientation = orientation;
    b.width = width;
    b.height = height;
    b.dx = dx;
    b.dy = dy;
}

// An upward 8 x 80 bar drawn 40 px below its anchor.
void SetColumn(TBarItem& b, int x, int y) { SetBar(b, x, y, BarUp, 8, 80, 0, 40); }

void SetBarColours(TBarItem& b, int32_t normal, int32_t warn, int32_t alarm) {
    b.normalColour = normal;
    b.warnColour = warn;
    b.alarmColour = alarm;
}

// Range of a bar from another record, with zones that never colour it.
void SetPlainRange(TBarItem& b, int32_t min, int32_t max) {
    b.min = min;
    b.max = max;
    // Never lies above every value, so the zones are never entered and all three colours are
    // silver anyway.
    b.warn = b.alarm = Never;
    SetBarColours(b, Silver(), Silver(), Silver());
}

// Range and zones of a bar from a dial's configuration (a zero limit: no zone).
void SetDialRange(TBarItem& b, const TInstrumentConfig& c) {
    b.min = c.minimum;
    b.max = c.maximum;
    // With yellowStart 0, warn becomes Never and the bar has no yellow zone.
    b.warn = c.yellowStart ? c.yellowStart : Never;
    b.alarm = c.redStart ? c.redStart : Never;
    SetBarColours(b, White, Yellow(), Red());
}

// ---- thermocouples ----

struct TThermoGroup {
    // Holds 2 * slots bars, with each cylinder's EGT at an even index and its CHT at the next odd
    // one; PageItems rows from firstRow use the same order.
    TBarItem* bars;
    int firstRow;
    int slots;   // cylinders
    int base;    // y of the first EGT box and ERR mark, before the offset
};

// Any count other than 6, 4 or 2 gives null bars and zero slots. DrawThermocouples returns early
// on that case.
TThermoGroup ThermoGroup(int cylinders) {
    switch (cylinders) {
        case 6: return {ThermoBarsPage, RowThermo6, 6, 308};
        case 4: return {ThermoBarsStrip, RowThermo4, 4, 338};
        case 2: return {ThermoBarsCombined, RowThermo2, 2, 352};
        default: return {nullptr, 0, 0, 0};
    }
}

// Any count other than 6 or 4 falls through to the combined limits.
const TDisplayItem* ThermoLimits(int cylinders) {
    return cylinders == 6 ? ThermoItemsPage : cylinders == 4 ? ThermoItemsStrip : ThermoItemsCombined;
}

// Bars on the left half grow leftwards from an anchor shifted 52 px, so both sides reach outwards
// from the engine.
void PlaceThermoBar(TBarItem& b, int x, int y) {
    if (x < 100)
        SetBar(b, x, y, BarLeft, 48, 8, 52, 0);
    else
        SetBar(b, x, y, BarRight, 48, 8, 0, 0);
    SetBarColours(b, White, Yellow(), Red());
}

// Places all three groups whatever the configured cylinder count, so drawing can switch groups
// without placing again. Example with 6 cylinders and d = 0: slot 3 sits on the left at x 14, with
// EGT at y 364 and CHT at 384, and its bars at x 23 on y 373 and 386.
void PlaceThermocouples() {
    const int d = ThermoBlockOffset;
    // A pilot reads the bar next to the number: each cylinder's pair of bars stands in
    // its boxes' row, on their side of the engine (odd cylinders right, even left).
    static const int barY6[3] = {317, 373, 429};
    static const int barY4[2] = {347, 403};
    static const int barY2[1] = {362};
    static const int egtY6[6] = {308, 308, 364, 364, 420, 420};
    static const int egtY4[4] = {338, 338, 394, 394};
    for (int cylinders : {6, 4, 2}) {
        const TThermoGroup g = ThermoGroup(cylinders);
        const int* barY = cylinders == 6 ? barY6 : cylinders == 4 ? barY4 : barY2;
        const TDisplayItem* limits = ThermoLimits(cylinders);
        for (int slot = 0; slot < g.slots; ++slot) {
            const bool right = slot % 2 == 0;
            const int x = right ? 236 : 14;
            // Two cylinders use one row, with both boxes at 354 - d.
            const int egtY = (cylinders == 6 ? egtY6[slot] : cylinders == 4 ? egtY4[slot] : 354) - d;
            // The last six-cylinder pair puts its CHT boxes at 438 - d, 18 px under the EGT box
            // rather than 20.
            const int chtY = cylinders == 6 && slot >= 4 ? 438 - d : egtY + 20;
            for (int k = 0; k < 2; ++k) {
                // The same index selects the limits, the page row and the bar, so the three tables
                // must share the EGT/CHT order.
                const int i = 2 * slot + k;
                TDisplayItem& it = PageItems[g.firstRow + i];
                SetBox(it, x, k == 0 ? egtY : chtY, 40, 20, BoxFont);
                it.warn = limits[i].warn;
                it.alarm = limits[i].alarm;
                it.textColour = White;
                it.warnColour = Yellow();
                it.alarmColour = Red();
                // Two slots share a row of bars, picked by slot / 2. The CHT bar sits 13 px below
                // the EGT bar.
                PlaceThermoBar(g.bars[i], right ? 173 : 23, barY[slot / 2] - d + 13 * k);
            }
        }
    }
}

// ---- fuel ----

// The page's fuel boxes: each value ends just left of the unit that the background
// writes on its line (at least 2 px before it), and the boxes stand 3 px below their
// bars' feet, under the scales' bottom labels ("E", "0"): the box's paper leaves them whole.
constexpr int FuelBoxWidth = 47;

// Places every fuel bar and box whether or not it is in use. The configuration flags only move
// them, and the draw functions decide what appears.
void PlaceFuel() {
    const int tanks = TankCount();
    const bool flow = EngineGaugeConfig.fuelFlowUsed != 0, press = EngineGaugeConfig.fuelPressUsed != 0;
    // Tanks.
    const int tank1X = tanks == 2 ? 340 : 383;
    SetColumn(EngineBars[BarTank1], tank1X, 184);
    SetBarBox(PageItems[RowTank1], tanks == 2 ? 308 : 351, 307, FuelBoxWidth);
    SetColumn(EngineBars[BarTank2], 448, 184);
    SetBarBox(PageItems[RowTank2], 408, 307, FuelBoxWidth);
    // Pressure and flow: one row, moved up without tanks.
    const int barY = tanks ? 310 : 250, boxY = tanks ? 433 : 373;
    int pressX = 383, pressBox = 352, flowX = 405, flowBox = 365;
    // With only one of pressure and flow in use, the defaults put it near the centre. With both in
    // use, they take the two tank columns.
    if (flow && press) {
        pressX = 340;
        pressBox = 310;
        flowX = 448;
        flowBox = 408;
    }
    SetColumn(EngineBars[BarFuelPress], pressX, barY);
    SetBarBox(PageItems[RowFuelPress], pressBox, boxY, FuelBoxWidth);
    SetColumn(EngineBars[BarFuelFlow], flowX, barY);
    SetBarBox(PageItems[RowFuelFlow], flowBox, boxY, FuelBoxWidth);

    // Each tank's page, narrow and wide bars share the range of TankBar[i].
    for (int i = 0; i < 2; ++i) {
        for (int bar : {BarTank1 + i, BarNarrowTank1 + i, BarWideFuel1 + i})
            SetPlainRange(EngineBars[bar], TankBar[i].min, TankBar[i].max);
    }
    // Only range and zones are set here. DrawEngineBars sets these bars' colours on every frame.
    for (int bar : {BarFuelPress, BarWideFuelPress}) {
        EngineBars[bar].min = FuelPressBar.min;
        EngineBars[bar].max = FuelPressBar.max;
        EngineBars[bar].warn = EngineBars[bar].alarm = Never;  // the frame colours all three zones
    }
    SetPlainRange(EngineBars[BarFuelFlow], FuelFlowBar.min, FuelFlowBar.max);
    SetPlainRange(EngineBars[BarWideFuelFlow], FuelFlowBar.min, FuelFlowBar.max);
}

// ---- the strip ----

void PlaceStrip() {
    // The narrow strip's tank gauges stand one above the other, 140 px apart, with the boxes under
    // them.
    SetBar(EngineBars[BarNarrowTank1], 748, -2, BarUp, 8, 80, 0, 40);
    SetBar(EngineBars[BarNarrowTank2], 748, 138, BarUp, 8, 80, 0, 40);
    SetBarBox(EngineStripItems[StripTank1], 715, 141, 72);  // under the gauge's unit caption
    SetBarBox(EngineStripItems[StripTank2], 715, 282, 72);
    static const int columnX[4] = {582, 637, 692, 747};
    static const int boxX[4] = {561, 616, 671, 726};
    const int upper[4] = {BarWideFuel1, BarWideFuel2, BarWideFuelPress, BarWideFuelFlow};
    // The third lower column holds the water bar, which PlaceInstTempItem places at x 692 and y
    // 267 to match this column.
    const int lower[4] = {BarWideOilPress, BarWideOilTemp, -1, BarWideAux};  // water: the water bar
    for (int i = 0; i < 4; ++i) {
        SetColumn(EngineBars[upper[i]], columnX[i], 130);
        if (lower[i] >= 0) SetColumn(EngineBars[lower[i]], columnX[i], 267);
        // Relies on the four upper boxes and the four lower boxes each being consecutive constants
        // in column order.
        SetBarBox(EngineStripItems[StripBoxFuel1 + i], boxX[i], 253, 50);
        SetBarBox(EngineStripItems[StripBoxOilPress + i], boxX[i], 390, 50);
    }
    // The wide oil bars get their zones from the strip dials, but OilColours later replaces their
    // colours and sets their zones to Never on every frame.
    SetDialRange(EngineBars[BarWideOilPress], EngineDialConfig[DialStripOilPress]);
    SetDialRange(EngineBars[BarWideOilTemp], EngineDialConfig[DialStripOilTemp]);
    SetDialRange(EngineBars[BarWideAux], EngineDialConfig[DialAuxTemp]);
    SetDialRange(EngineBars[BarWater], EngineDialConfig[DialWater]);

    // These readouts belong to the strip dials; DialItem maps slots 6 to 11 onto them.
    SetBox(EngineStripItems[StripRpmNarrow], 580, 110, 81, 20, ReadoutFont);
    SetBox(EngineStripItems[StripMapNarrow], 735, 110, 48, 20, ReadoutFont);
    SetBox(EngineStripItems[StripRpmWide], 612, 108, 77, 20, ReadoutFont);
    SetBox(EngineStripItems[StripFourthWide], 612, 249, 77, 20, ReadoutFont);
    SetBox(EngineStripItems[StripOilPressWide], 590, 390, 50, 18, BoxFont);
    SetBox(EngineStripItems[StripOilTempWide], 666, 390, 50, 18, BoxFont);
}

// ---- dials ----

// Value box of each dial slot.
TDisplayItem* DialItem(int dial) {
    // The page slots 0 to 5 map to page rows, and slots 6 to 11 map to strip items in table order.
    // DialCount must therefore be 12.
    static const int pageRows[6] = {RowRpm, RowOilPress, RowOilTemp, RowFourth, RowAuxTemp, RowWater};
    static const int stripItems[6] = {StripRpmWide, StripOilPressWide, StripOilTempWide,
                                      StripFourthWide, StripRpmNarrow, StripMapNarrow};
    // Callers in this file pass only slots from 0 to DialCount - 1 and dereference the result
    // directly.
    if (dial < 0 || dial >= DialCount) return nullptr;
    return dial < 6 ? &PageItems[pageRows[dial]] : &EngineStripItems[stripItems[dial - 6]];
}

// The strip's GL faces are rendered in setup mode: the strip view starts 243 px from the
// right and the 20-px setup margin shifts the faces up (GL y runs upwards).
constexpr int StripFaceLeft = GLViewWidth - 243;
constexpr int StripFaceBottom = GLViewHeight - 20 - 1;

// A 2-D needle over its GL face: same hub and the same sweep, turned into screen
// degrees (clockwise, y down); five sixths of the face's radius.
void PlaceOnFace(TDialItem& n, const TInstrumentConfig& c) {
    // GL x and y are offsets from the face's origin. The screen y flips them against the bottom
    // row.
    n.cx = StripFaceLeft + c.cx;
    n.cy = StripFaceBottom - c.cy;
    const int32_t span = std::abs(c.endAngle - c.startAngle);
    // The double modulo keeps the angle in 0..359, because C++ % keeps the sign of a negative
    // dividend. Example: a start of 225 with a clockwise 270° span gives (-225 % 360 + 360) % 360
    // = 135, and an end of 405; a radius of 60 becomes 50.
    n.startAngle = ((-c.startAngle) % 360 + 360) % 360;
    n.endAngle = n.startAngle + (c.clockwise ? span : -span);
    n.radius = c.radius * 5 / 6;
}

void PlaceDials() {
    // Every slot gets its scale range, but only the strip slots are laid over faces and enabled.
    for (int dial = 0; dial < DialCount; ++dial) {
        TDialItem& n = EngineDials[dial];
        n.min = EngineDialConfig[dial].minimum;
        n.max = EngineDialConfig[dial].maximum;
        if (dial < DialStripRpm) {
            n.enabled = 0;
            continue;
        }
        PlaceOnFace(n, EngineDialConfig[dial]);
        n.width = 6;
        n.enabled = 1;
        n.colour = White;
    }
    // The page's readouts sit in the boxes that the dial colours (cy - 205, 500 - cy).
    for (int dial = DialRpm; dial <= DialWater; ++dial) {
        // Loops over the page slots DialRpm to DialWater, which must be consecutive. Top dials put
        // their readout at cy - 203, and bottom dials at 502 - cy. That places each 22-px box 2 px
        // inside the 24-px area that ReadoutBox paints.
        const TInstrumentConfig& c = EngineDialConfig[dial];
        TDisplayItem& it = *DialItem(dial);
        switch (dial) {
            case DialRpm:
            // Example: a face centred at cx 200, cy 300 puts its 88-px readout at x 156, y 97.
            case DialFourth: SetBox(it, c.cx - 44, c.cy - 203, 88, 22, ReadoutFont); break;
            case DialOilPress: SetBox(it, c.cx - 44, c.cy - 203, 52, 22, ReadoutFont); break;
            case DialOilTemp: SetBox(it, c.cx - 5, c.cy - 203, 52, 22, ReadoutFont); break;
            case DialAuxTemp: SetBox(it, c.cx - 44, 502 - c.cy, 52, 22, ReadoutFont); break;
            default: SetBox(it, c.cx - 5, 502 - c.cy, 52, 22, ReadoutFont); break;
        }
    }
    for (int dial = 0; dial < DialCount; ++dial) {
        TDisplayItem& it = *DialItem(dial);
        it.warn = 0;  // the readout box carries the zone colour
        it.textColour = White;
    }
}

// Rows 22..29 (air temperatures and times) under the captions of the background,
// rows 4..9 (volts and amps) in its two small-value columns.
void PlaceTextRows() {
    // Even rows go in the column centred at 555, odd rows at 652, and each pair is 50 px lower.
    // Example: i = 5 gives a box at x 604, y 353.
    for (int i = 0; i < 8; ++i) {
        TDisplayItem& it = PageItems[RowIat + i];
        const int cx = i % 2 == 0 ? 555 : 652;
        SetBox(it, cx - 48, 253 + 50 * (i / 2), 96, 20, BoxFont);
        it.value = ItemLabel;
        it.textColour = White;
    }
    for (int i = 0; i < 6; ++i) {
        TDisplayItem& it = PageItems[RowSupply + i];
        // The first three rows are centred at x 79 and the rest at 217, 30 px apart. Example: i =
        // 4 gives x 167, y 279.
        const int cx = i < 3 ? 79 : 217;
        SetBox(it, cx - 50, 249 + 30 * (i % 3), 100, 20, BoxFont);
    }
}

// One decimal for bar and kp/cm2, and none for the other pressure units.
int OilPressDecimals() {
    const int u = UnitsSetting.enginePress;
    return u == UnitBar || u == UnitKpCm2 ? 1 : 0;
}
// psi shows one decimal, kPa none, and every other unit two.
int FuelPressDecimals() {
    switch (UnitsSetting.enginePress) {
        case UnitPsi: return 1;
        case UnitKPa: return 0;
        default: return 2;
    }
}
// The manifold-pressure scale runs in hundredths of inHg, the refresh gives tenths.
int32_t MapOnScale(int32_t map) {
    // NoValue passes through unchanged so it can still be recognised. Example: 295 tenths becomes
    // 2950 hundredths. SatInt32 receives the 64-bit product, so the multiplication itself cannot
    // overflow.
    if (map == NoValue || UnitsSetting.manifoldPress != UnitInHg) return map;
    return SatInt32(static_cast<int64_t>(map) * 10);
}

// With a real value the text is left as it was. Only NoValue replaces it with dashes.
void SetValue(TDisplayItem& it, int32_t v, int decimals) {
    it.value = v;
    it.decimals = decimals;
    if (v == NoValue) SetItemText(it.text, "- - -");
}

// Gives the 0/1 flag stored in EngineErrors.
uint8_t Missing(int32_t v) { return v == NoValue ? 1 : 0; }

// ---- marks ----

void SelectFont16(FGDrawBuffer* w) { SelectDisplayFont(w, LanguageFont(FontEuromode16, FontMsRefSans16)); }

// Translates the text here, so callers pass keys marked with gettext_noop. The mark is black text
// on the given paper, and nothing is drawn without a main window.
void DrawMark(int x, int y, const char* text, int32_t paper) {
    FGDrawBuffer* w = MainWindow;
    if (!w) return;
    SelectFont16(w);
    w->set_mode(DrawModeCopy);
    w->text(x, y, gettext(text), Black, static_cast<FGPixel>(paper));
}

// Where the tanks' marks stand: over their bars, ending 2 px and more before the "1/2"
// of the scale beside them; the wide strip's columns are too narrow for both on one
// row, so there the marks stand under it.
struct TMarkPlace {
    int x, y;
};
// A lone tank's mark moves to the centred bar at 383.
constexpr TMarkPlace PageTankMarks[2] = {{325, 250}, {430, 250}}, PageLoneTankMark = {367, 250};
constexpr TMarkPlace WideTankMarks[2] = {{570, 217}, {625, 217}};
constexpr TMarkPlace StripTankMarks[2] = {{731, 70}, {731, 208}};

// A tank's mark: CAL until calibrated, else ERR with a failed read.
void TankMark(int tank, TMarkPlace p) {
    // The calibration check comes first, so an uncalibrated tank never shows ERR.
    if (!TankSetting[tank].calibrated)
        DrawCalMark(p.x, p.y);
    else if (EngineErrors.fuelLevel[tank])
        DrawErrMark(p.x, p.y);
}

// Both marks share one spot; with both set, ERR is drawn last and covers CAL.
void FuelPressMarks(int x, int y) {
    if (RefreshValues.fuelPressUncalibrated) DrawCalMark(x, y);
    if (EngineErrors.fuelPress) DrawErrMark(x, y);
}

// ---- colours ----

// Limits of a dial, a zero limit meaning none.
bool Above(int32_t v, int32_t limit) { return limit != 0 && v > limit; }
// AtLeast counts a value equal to the limit as inside the zone, whereas Above does not.
bool AtLeast(int32_t v, int32_t limit) { return limit != 0 && v >= limit; }
bool Below(int32_t v, int32_t limit) { return limit != 0 && v < limit; }

// Wide-strip oil colours: the bar and box from the dial's value against its arcs.
void OilColours(int dial, int bar, int box, uint8_t error) {
    // Example with arcs 10, 20, 100, 120 (low red end, low yellow end, yellow start, red start):
    // 15 is yellow and 120 is red. Black paper means the value is in no zone.
    const TInstrumentConfig& c = EngineDialConfig[dial];
    const int32_t v = EngineDials[dial].value;
    TBarItem& b = EngineBars[bar];
    TDisplayItem& it = EngineStripItems[box];
    int32_t colour = White;
    it.alarmColour = Black;
    it.textColour = White;
    // Red is tested first, so a value in both a red and a yellow range shows red.
    if (Below(v, c.lowRedEnd) || AtLeast(v, c.redStart)) {
        colour = it.alarmColour = Red();
    } else if (Below(v, c.lowYellowEnd) || AtLeast(v, c.yellowStart)) {
        colour = it.alarmColour = Yellow();
        if (!error) it.textColour = Black;
    }
    // All three colours are the same and both zones are Never, so the bar takes the single colour
    // chosen here.
    SetBarColours(b, colour, colour, colour);
    b.warn = b.alarm = Never;
}

void BarWith(int bar, TDisplayItem& item, uint32_t channel, uint8_t error) {
    DrawBarWithItem(&EngineBars[bar], &item, channel, error);
}

// Draws only the group for the configured cylinder count. Every bar of the group is drawn, but a
// box appears only where that thermocouple is fitted.
void DrawThermocouples() {
    const int cylinders = EngineGaugeConfig.cylinders;
    const TThermoGroup g = ThermoGroup(cylinders);
    if (!g.bars) return;
    for (int i = 0; i < 2 * g.slots; ++i) DrawBarItem(&g.bars[i]);
    for (int slot = 0; slot < g.slots; ++slot) {
        if (EngineGaugeConfig.egt[slot].thermocouple) DrawDisplayItem(&PageItems[g.firstRow + 2 * slot]);
        if (EngineGaugeConfig.cht[slot].thermocouple) DrawDisplayItem(&PageItems[g.firstRow + 2 * slot + 1]);
    }
    // The ERR marks follow the same offset as the boxes, 56 px per pair of cylinders and 22 px
    // lower for CHT.
    const int base = g.base - ThermoBlockOffset;
    for (int k = 0; k < 2; ++k) {
        for (int slot = 0; slot < g.slots; ++slot) {
            const TThermoSlot& s = k == 0 ? EngineGaugeConfig.egt[slot] : EngineGaugeConfig.cht[slot];
            if (!s.thermocouple || !EngineErrors.thermo[2 * slot + k]) continue;
            // Example with 4 cylinders: the CHT of slot 3 puts its mark at x 78, y 338 - d + 56 +
            // 22 = 416 - d.
            DrawErrMark(slot % 2 == 0 ? 176 : 78, base + 56 * (slot / 2) + 22 * k);
        }
    }
}

// ---- canopy, autopilot and gear ----

struct TSlotPlace {
    // Holds the picture's corner, the first text line and the second text line (ERR) of one status
    // slot.
    int picX, picY, textX, textY, text2X, text2Y;
};

// The engine and flight screens stack slots 35 px apart; other screens line them up 73 px apart.
// Example: slot 1 on the engine screen puts the picture at (720, 246) and ERR at (735, 258).
TSlotPlace CanopySlot(int i) {
    if (ScreenType == ScreenEngine) return {720, 211 + 35 * i, 729, 211 + 35 * i, 735, 223 + 35 * i};
    if (ScreenType == ScreenFlight) return {560, 325 + 35 * i, 569, 325 + 35 * i, 575, 337 + 35 * i};
    return {592 + 73 * i, 424, 601 + 73 * i, 424, 607 + 73 * i, 436};
}

// Mode 1 is active while the bit is set, mode 2 while it is clear, and any other mode is never
// active.
bool InputActive(int mode, int bit) {
    const bool set = (RefreshValues.inputBits & bit) != 0;
    return (mode == 1 && set) || (mode == 2 && !set);
}

// Draws nothing when the picture or the window is missing.
void SlotPicture(int picture, const TSlotPlace& p) {
    FGBitmap* pic = MainPictures[picture];
    if (pic && MainWindow) MainWindow->bitblt(p.picX, p.picY, 0, 0, pic->width, pic->height, pic);
}

// Translates the name here and writes it in red over ERR on the second line.
void SlotError(const char* name, const TSlotPlace& p) {
    FGDrawBuffer* w = MainWindow;
    if (!w) return;
    SelectFont16(w);
    w->set_mode(DrawModeKeyed);
    const FGPixel red = DisplayPalette.PalRed;
    w->text(p.textX, p.textY, gettext(name), red, PageKeyColour);
    w->text(p.text2X, p.text2Y, gettext("ERR "), red, PageKeyColour);
}

}  // namespace

// ERR is written on red paper and CAL on yellow, both in black text.
void DrawErrMark(int x, int y) { DrawMark(x, y, gettext_noop("  ERR  "), Red()); }
void DrawCalMark(int x, int y) { DrawMark(x, y, gettext_noop("  CAL  "), Yellow()); }

// Reads ThermoBlockOffset, the gauge configuration, the units and the palette, so it must run
// again after any of them changes. It also has to run before TakeEngineValues and the draw
// functions.
void PlaceEngineItems() {
    PlaceThermocouples();
    PlaceFuel();
    PlaceStrip();
    PlaceDials();
    PlaceTextRows();
    // Set after placing, so these colours override anything the place functions left in these
    // boxes.
    for (int row : {RowTank1, RowTank2, RowFuelPress, RowFuelFlow}) PageItems[row].textColour = White;
    for (TDisplayItem& it : EngineStripItems) {
        it.textColour = White;
        it.warnColour = Yellow();
    }
}

// Copies one refresh snapshot into the items. The error flags are built first because the draw
// functions pair each value with its flag.
void TakeEngineValues() {
    const TRefreshValues& r = RefreshValues;
    TEngineErrors& e = EngineErrors;
    const bool rotor = EngineGaugeConfig.rotorRpmUsed != 0;
    e.rpm = Missing(r.rpm);
    e.rpmAux = Missing(r.rpmAux);
    e.map = Missing(r.map);
    e.oilPress = Missing(r.oilPress);
    e.oilTemp = Missing(r.oilTemp);
    e.water = Missing(r.water);
    e.auxTemp = Missing(r.auxTemp);
    e.fuelLevel[0] = Missing(r.fuelLevel[0]);
    e.fuelLevel[1] = Missing(r.fuelLevel[1]);
    e.fuelPress = Missing(r.fuelPress);
    e.fuelFlow = Missing(r.fuelFlow);
    // The twelve readings cover six cylinders, with EGT and CHT alternating.
    for (int i = 0; i < 12; ++i) e.thermo[i] = Missing(r.thermo[i]);

    // Dials: the needle on the dial's scale, the box in the display unit.
    const int oilDec = OilPressDecimals(), mapDec = UnitsSetting.manifoldPress == UnitInHg ? 1 : 0;
    // The fourth slot shows rotor rpm when that is in use, and manifold pressure otherwise.
    const int32_t fourthBox = rotor ? r.rpmAux : r.map;
    const int32_t fourthDial = rotor ? r.rpmAux : MapOnScale(r.map);
    // The needle gets MAP on the scale's hundredths, while the box keeps the refresh's tenths.
    // Example in inHg: 295 moves the needle to 2950, and the box shows 295 with one decimal.
    const int32_t dialValue[DialCount] = {r.rpm, r.oilPress, r.oilTemp, fourthDial, r.auxTemp, r.water,
                                          r.rpm, r.oilPress, r.oilTemp, fourthDial, r.rpm, MapOnScale(r.map)};
    const int32_t boxValue[DialCount] = {r.rpm, r.oilPress, r.oilTemp, fourthBox, r.auxTemp, r.water,
                                         r.rpm, r.oilPress, r.oilTemp, fourthBox, r.rpm, r.map};
    // Rotor rpm has no decimals, and MAP shows one in inHg only.
    const int fourthDec = rotor ? 0 : mapDec;
    const int boxDec[DialCount] = {0, oilDec, 0, fourthDec, 0, 0, 0, oilDec, 0, fourthDec, 0, mapDec};
    for (int dial = 0; dial < DialCount; ++dial) {
        EngineDials[dial].value = dialValue[dial];
        SetValue(*DialItem(dial), boxValue[dial], boxDec[dial]);
    }
    // The page draws row 30 with its text rows: blank while the layout has no such dial.
    if (EngineDialConfig[DialAuxTemp].covered) {
        // This runs after the loop, so it replaces the SetValue just done on this row.
        PageItems[RowAuxTemp].value = ItemPlainText;
        PageItems[RowAuxTemp].text[0] = '\0';
    }

    // Bars and their boxes.
    const int fuelDec = FuelPressDecimals();
    // Each tank reading feeds three bars and three boxes with one decimal.
    for (int i = 0; i < 2; ++i) {
        for (int bar : {BarTank1 + i, BarNarrowTank1 + i, BarWideFuel1 + i}) EngineBars[bar].value = r.fuelLevel[i];
        SetValue(PageItems[i == 0 ? RowTank1 : RowTank2], r.fuelLevel[i], 1);
        SetValue(EngineStripItems[StripTank1 + i], r.fuelLevel[i], 1);
        SetValue(EngineStripItems[StripBoxFuel1 + i], r.fuelLevel[i], 1);
    }
    EngineBars[BarFuelPress].value = EngineBars[BarWideFuelPress].value = r.fuelPress;
    SetValue(PageItems[RowFuelPress], r.fuelPress, fuelDec);
    SetValue(EngineStripItems[StripBoxFuelPress], r.fuelPress, fuelDec);
    EngineBars[BarFuelFlow].value = EngineBars[BarWideFuelFlow].value = r.fuelFlow;
    SetValue(PageItems[RowFuelFlow], r.fuelFlow, 1);
    SetValue(EngineStripItems[StripBoxFuelFlow], r.fuelFlow, 1);
    EngineBars[BarWideOilPress].value = r.oilPress;
    SetValue(EngineStripItems[StripBoxOilPress], r.oilPress, oilDec);
    EngineBars[BarWideOilTemp].value = r.oilTemp;
    SetValue(EngineStripItems[StripBoxOilTemp], r.oilTemp, 0);
    EngineBars[BarWideAux].value = r.auxTemp;
    SetValue(EngineStripItems[StripBoxAux], r.auxTemp, 0);

    // Thermocouples of every group (the group drawn follows the cylinder count).
    for (int cylinders : {6, 4, 2}) {
        // Every group is fed with the same readings, so a change of cylinder count shows current
        // values straight away.
        const TThermoGroup g = ThermoGroup(cylinders);
        for (int i = 0; i < 2 * g.slots; ++i) {
            g.bars[i].value = r.thermo[i];
            TDisplayItem& it = PageItems[g.firstRow + i];
            SetValue(it, r.thermo[i], 0);
        }
    }

    // Texts of the page.
    const char* texts[8] = {r.iatText, r.oatText, r.fuelUsedText, r.enduranceText,
                            r.engineTimeText, r.flightTimeText, r.clockText, r.dateText};
    // The texts go in RowIat order and fill the two columns alternately.
    for (int i = 0; i < 8; ++i) SetItemText(PageItems[RowIat + i].text, texts[i]);
    // The supply rows copy SupplyItems. A row that is turned off becomes blank plain text while
    // keeping its limits and colours.
    for (int i = 0; i < 6; ++i) {
        TDisplayItem& it = PageItems[RowSupply + i];
        const TDisplayItem& s = SupplyItems[i];
        // Copies the whole text buffer, so both tables must use the same text size.
        std::memcpy(it.text, s.text, sizeof it.text);
        it.value = SupplyItemOn[i] ? s.value : ItemPlainText;
        if (!SupplyItemOn[i]) it.text[0] = '\0';
        it.decimals = s.decimals;
        it.warn = s.warn;
        it.alarm = s.alarm;
        // A warning colours the box and writes the text black; an unformatted item stays white.
        it.textColour = s.textColour || s.warnColour ? s.textColour : White;
        it.warnColour = s.warnColour;
        it.alarmColour = s.alarmColour;
    }
}

// The page's water bar beside the centre face's scale (which stands left of its axis);
// its ERR mark stands above the oil pressure's mark on its left, whose translations
// run wide.
constexpr int PageWaterBarX = 370, PageWaterErrX = 368, PageWaterErrY = 40;

// Sets the inside-temperature label and value and the water bar's position for the current
// ScreenType, so it must run again when the screen changes.
void PlaceInstTempItem() {
    TDisplayItem& label = PageItems[RowInstTempLabel];
    TDisplayItem& value = PageItems[RowInstTemp];
    // Cuts a longer translation of the label to 16 characters.
    char text[17];
    snprintf(text, sizeof text, "%s", gettext("Inst.Temp."));
    SetItemText(label.text, text);
    for (TDisplayItem* it : {&label, &value}) {
        it->width = 80;
        it->height = 20;
        it->fontCode = BoxFont;
        it->value = ItemPlainText;
        it->textColour = White;
        it->warnColour = it->alarmColour = Red();
    }
    // Like SetBarBox: the box is painted on its alarm colour, which starts black.
    WaterBarItem.warn = -1;
    WaterBarItem.alarm = ItemNoValue;
    WaterBarItem.textColour = White;
    WaterBarItem.alarmColour = Black;
    // The flight screen leaves the water bar and its box where they were.
    TBarItem& water = EngineBars[BarWater];
    switch (ScreenType) {
        case ScreenEngine:
            label.x = value.x = 715;
            label.y = 405;
            value.y = 425;
            SetBar(water, PageWaterBarX, -10, BarUp, 8, 80, 0, 40);
            // The page uses a larger 56 x 30 box in font 18 for water.
            SetBox(WaterBarItem, 375, 146, 56, 30, 18);
            break;
        case ScreenFlight:
            label.x = value.x = 540;
            label.y = 355;
            value.y = 375;
            break;
        default:
            label.x = value.x = 340;
            label.y = 355;
            value.y = 375;
            SetBar(water, 692, 267, BarUp, 8, 80, 0, 40);
            // The wide strip's row font: a 23-px "186" (water in F) would spill out of
            // its 50-px column over the oil temperature's unit.
            SetBox(WaterBarItem, 671, 390, 50, 20, BoxFont);
            break;
    }
}

// Draws the inside-temperature warning, which stays shown only while InstTempShown is set, and
// then the water bar for the page or the wide strip.
void DrawInstTemp() {
    FGDrawBuffer* w = MainWindow;
    if (!w) return;
    TDisplayItem& label = PageItems[RowInstTempLabel];
    TDisplayItem& value = PageItems[RowInstTemp];
    if (InstTempShown) {
        const int32_t t = RefreshValues.instTemp;
        // A reading below 795 clears the flag and hides the warning until the flag is set again
        // elsewhere.
        if (t < 795) {
            InstTempShown = 0;
        } else {
            char number[FixTextSize];
            FixToText(number, t, 1);
            char text[64];
            snprintf(text, sizeof text, "%s %s", number, gettext("\xB0" "C"));
            SetItemText(value.text, text);
            w->set_mode(DrawModeCopy);
            // The red block spans both lines from 2 px above the label and is as wide as the value
            // box.
            w->fillbox(label.x, label.y - 2, value.width, label.height + value.height, DisplayPalette.PalRed);
            DrawDisplayItem(&label);
            DrawDisplayItem(&value);
        }
    }
    // The page water bar shows only on the engine screen without the wide flag. On the flight
    // screen it needs the wide strip in a layout with the engine page.
    const bool pageWater = ScreenType == ScreenEngine && !WideFlag();
    const bool stripWater = ScreenType == ScreenFlightEms && (LayoutCaps & CapEnginePage) && WideFlag();
    if (!EngineGaugeConfig.waterChtUsed || !(pageWater || stripWater)) return;
    TBarItem& bar = EngineBars[BarWater];
    // Takes the needle's value and the page row's value and text, so TakeEngineValues must have
    // run. The box then shows the page readout's formatting.
    bar.value = EngineDials[DialWater].value;
    WaterBarItem.value = PageItems[RowWater].value;
    WaterBarItem.decimals = PageItems[RowWater].decimals;
    SetItemText(WaterBarItem.text, PageItems[RowWater].text);
    DrawBarWithItem(&bar, &WaterBarItem, echTempWater, EngineErrors.water);
    // The page mark uses a fixed spot; the strip mark sits 12 px left of the bar and 70 px below
    // its anchor.
    if (EngineErrors.water) {
        if (ScreenType == ScreenEngine)
            DrawErrMark(PageWaterErrX, PageWaterErrY);
        else
            DrawErrMark(bar.x - 12, bar.y + 70);
    }
}

// Computes the zone colours first, for every screen, and then draws the bars and marks of the
// current screen.
void DrawEngineBars() {
    if (!MainWindow) return;
    const int tanks = TankCount();
    const TEngineErrors& e = EngineErrors;
    // 1. Tanks: red boxes below the low-fuel limit.
    for (int i = 0; i < tanks && i < 2; ++i) {
        // Only tanks in use are recoloured; red appears when the value is below that tank's low
        // limit.
        TDisplayItem* boxes[2] = {&PageItems[i == 0 ? RowTank1 : RowTank2], &EngineStripItems[StripTank1 + i]};
        const bool low = EngineBars[BarTank1 + i].value < TankLowLimit[i];
        for (TDisplayItem* it : boxes) {
            it->alarmColour = low ? Red() : Black;
            it->textColour = White;
        }
    }
    // 2. Fuel pressure against its four limits.
    {
        // FuelPressLimits are read as low red end, low yellow end, high yellow start and high red
        // start. Example with 5, 10, 40, 50: 7 and 45 are yellow, and 4 and 50 are red.
        TBarItem& b = EngineBars[BarFuelPress];
        TDisplayItem& it = PageItems[RowFuelPress];
        const int32_t v = b.value;
        int32_t colour = White;
        it.alarmColour = Black;
        it.textColour = White;
        // Red is tested first, so it wins over yellow.
        if (v < FuelPressLimits[0] || v >= FuelPressLimits[3]) {
            colour = it.alarmColour = Red();
        } else if (v < FuelPressLimits[1] || v >= FuelPressLimits[2]) {
            colour = it.alarmColour = Yellow();
            if (!e.fuelPress) it.textColour = Black;
        }
        // The same colour goes to both pressure bars and to the wide strip's box, so all the views
        // agree.
        SetBarColours(b, colour, colour, colour);
        SetBarColours(EngineBars[BarWideFuelPress], colour, colour, colour);
        EngineStripItems[StripBoxFuelPress].alarmColour = it.alarmColour;
        EngineStripItems[StripBoxFuelPress].textColour = it.textColour;
    }
    // 3. Fuel flow above its high limit.
    {
        TDisplayItem& it = PageItems[RowFuelFlow];
        // The flow alarm limit is converted to the display fuel unit on each call.
        const int32_t high = ConvertFuelQuantity(UnitsSetting.fuel, LimitFuelFlow.alarm);
        it.alarmColour = EngineBars[BarFuelFlow].value > high ? Red() : Black;
        it.textColour = White;
    }
    const bool press = EngineGaugeConfig.fuelPressUsed != 0, flow = EngineGaugeConfig.fuelFlowUsed != 0;
    // The engine page: thermocouples without the wide flag, then the tanks, pressure and flow in
    // use. Their marks are placed relative to the bars.
    if (ScreenType == ScreenEngine) {
        if (!WideFlag()) DrawThermocouples();
        if (tanks >= 1) {
            BarWith(BarTank1, PageItems[RowTank1], echFuelLevel1, e.fuelLevel[0]);
            TankMark(0, tanks == 2 ? PageTankMarks[0] : PageLoneTankMark);
        }
        if (tanks == 2) {
            BarWith(BarTank2, PageItems[RowTank2], echFuelLevel2, e.fuelLevel[1]);
            TankMark(1, PageTankMarks[1]);
        }
        if (press) {
            const TBarItem& b = EngineBars[BarFuelPress];
            BarWith(BarFuelPress, PageItems[RowFuelPress], echPressFuel, e.fuelPress);
            FuelPressMarks(b.x - 10, b.y + 70);
        }
        if (flow) {
            const TBarItem& b = EngineBars[BarFuelFlow];
            BarWith(BarFuelFlow, PageItems[RowFuelFlow], echFuelFlow, e.fuelFlow);
            if (e.fuelFlow) DrawErrMark(b.x - 18, b.y + 70);
        }
        return;
    }
    // Other screens get the colour updates only.
    if (ScreenType != ScreenFlightEms) return;
    // The wide strip: the oil colours are recomputed from the strip dials, and the aux box keeps
    // black paper.
    if (WideFlag()) {
        OilColours(DialStripOilPress, BarWideOilPress, StripBoxOilPress, e.oilPress);
        OilColours(DialStripOilTemp, BarWideOilTemp, StripBoxOilTemp, e.oilTemp);
        EngineStripItems[StripBoxAux].alarmColour = Black;
        if (tanks >= 1) {
            BarWith(BarWideFuel1, EngineStripItems[StripBoxFuel1], echFuelLevel1, e.fuelLevel[0]);
            TankMark(0, WideTankMarks[0]);
        }
        if (tanks == 2) {
            BarWith(BarWideFuel2, EngineStripItems[StripBoxFuel2], echFuelLevel2, e.fuelLevel[1]);
            TankMark(1, WideTankMarks[1]);
        }
        if (press) {
            BarWith(BarWideFuelPress, EngineStripItems[StripBoxFuelPress], echPressFuel, e.fuelPress);
            FuelPressMarks(680, 200);
        }
        if (flow) {
            BarWith(BarWideFuelFlow, EngineStripItems[StripBoxFuelFlow], echFuelFlow, e.fuelFlow);
            if (e.fuelFlow) DrawErrMark(735, 200);
        }
        if (EngineGaugeConfig.oilPressUsed) {
            BarWith(BarWideOilPress, EngineStripItems[StripBoxOilPress], echPressOil, e.oilPress);
            if (e.oilPress) DrawErrMark(570, 337);
        }
        if (EngineGaugeConfig.oilTempUsed) {
            BarWith(BarWideOilTemp, EngineStripItems[StripBoxOilTemp], echTempOil, e.oilTemp);
            if (e.oilTemp) DrawErrMark(625, 337);
        }
        if (EngineGaugeConfig.waterAuxUsed) {
            BarWith(BarWideAux, EngineStripItems[StripBoxAux], echTempAux1, e.auxTemp);
            if (e.auxTemp) DrawErrMark(735, 337);
        }
        return;
    }
    // The narrow strip shows only the tanks.
    if (tanks >= 1) {
        BarWith(BarNarrowTank1, EngineStripItems[StripTank1], echFuelLevel1, e.fuelLevel[0]);
        TankMark(0, StripTankMarks[0]);
    }
    if (tanks == 2) {
        BarWith(BarNarrowTank2, EngineStripItems[StripTank2], echFuelLevel2, e.fuelLevel[1]);
        TankMark(1, StripTankMarks[1]);
    }
}

namespace {

// One dial to draw: its slot, the channel passed to DrawDialWithItem, and its error flag.
struct TDialDraw {
    int dial;
    uint32_t channel;
    uint8_t error;
};

// The zone of a dial's value: 0 none, 1 yellow, 2 red.
int DialZone(int dial, int32_t v, uint8_t error, bool redAllowed) {
    // Only the four oil slots have low zones.
    const TInstrumentConfig& c = EngineDialConfig[dial];
    const bool oil = dial == DialOilPress || dial == DialOilTemp || dial == DialStripOilPress ||
                     dial == DialStripOilTemp;
    // An error suppresses the low yellow test, so a missing oil value does not turn yellow from
    // its low arc.
    const bool zone = Above(v, c.yellowStart) || (oil && !error && Below(v, c.lowYellowEnd));
    if (!zone) return 0;
    // Red needs the value to be in a zone already; when red is not allowed, it shows as yellow.
    const bool red = Above(v, c.redStart) || (oil && Below(v, c.lowRedEnd));
    return red && redAllowed ? 2 : 1;
}

// Colours the readout box by the zone; the value box turns black on yellow.
void ReadoutBox(int dial, int x, int y, int width, int height, uint8_t error, bool redAllowed) {
    // Resets the text colour to white on each call, so a value that leaves its zone loses the
    // black text.
    const int zone = DialZone(dial, EngineDials[dial].value, error, redAllowed);
    TDisplayItem* it = DialItem(dial);
    it->textColour = White;
    if (zone == 0) return;
    // Uses MainWindow unchecked; DrawEngineDials tests it before either dial drawer runs.
    MainWindow->set_mode(DrawModeCopy);
    MainWindow->fillbox(x, y, width, height, zone == 2 ? DisplayPalette.PalRed : DisplayPalette.PalYellow);
    if (zone == 1) it->textColour = Black;
}

// The fourth slot takes its error and channel from rotor rpm or from MAP, matching
// TakeEngineValues.
uint8_t FourthError() {
    return EngineGaugeConfig.rotorRpmUsed ? EngineErrors.rpmAux : EngineErrors.map;
}
uint32_t FourthChannel() { return EngineGaugeConfig.rotorRpmUsed ? echRpmAux : echPressMap; }

// For each uncovered page dial it paints the zone box, moves the GL needle, draws the dial with
// its readout, and adds ERR. The GL clear comes first and the flush last.
void DrawPageDials() {
    if (EngineGLHooks.clear) EngineGLHooks.clear();
    const TEngineErrors& e = EngineErrors;
    const TDialDraw dials[6] = {
        {DialRpm, echRpmEng, e.rpm},       {DialOilPress, echPressOil, e.oilPress},
        {DialOilTemp, echTempOil, e.oilTemp}, {DialFourth, FourthChannel(), FourthError()},
        {DialAuxTemp, echTempAux1, e.auxTemp}, {DialWater, echTempWater, e.water},
    };
    for (const TDialDraw& d : dials) {
        const TInstrumentConfig& c = EngineDialConfig[d.dial];
        // A covered dial is skipped entirely, including its ERR mark.
        if (c.covered) continue;
        const int cx = c.cx, cy = c.cy;
        // The fourth slot turns red only with rotor rpm; MAP stays yellow at most.
        const bool redAllowed = d.dial != DialFourth || EngineGaugeConfig.rotorRpmUsed;
        switch (d.dial) {
            case DialRpm:
            // The box is painted before the dial so that the readout's text lands on it.
            case DialFourth: ReadoutBox(d.dial, cx - 44, cy - 205, 88, 24, d.error, redAllowed); break;
            case DialOilPress: ReadoutBox(d.dial, cx - 44, cy - 205, 52, 24, d.error, true); break;
            case DialOilTemp: ReadoutBox(d.dial, cx - 5, cy - 205, 52, 24, d.error, true); break;
            case DialAuxTemp: ReadoutBox(d.dial, cx - 44, 500 - cy, 52, 24, d.error, true); break;
            default: ReadoutBox(d.dial, cx - 5, 500 - cy, 52, 24, d.error, true); break;
        }
        // The GL needle gets the scale value from EngineDials, the same value the 2-D dial draws.
        if (EngineGLHooks.needle) EngineGLHooks.needle(d.dial, EngineDials[d.dial].value);
        DrawDialWithItem(&EngineDials[d.dial], DialItem(d.dial), d.channel, d.error);
        if (!d.error) continue;
        switch (d.dial) {
            case DialRpm:
            case DialFourth: DrawErrMark(cx - 24, cy - 280); break;
            case DialOilPress: DrawErrMark(cx - 32, cy - 280); break;
            case DialOilTemp: DrawErrMark(cx - 8, cy - 280); break;
            case DialAuxTemp: DrawErrMark(cx - 32, 425 - cy); break;
            default: DrawErrMark(cx - 8, 425 - cy); break;
        }
    }
    if (EngineGLHooks.flush) EngineGLHooks.flush();
}

void DrawStripDials() {
    const TEngineErrors& e = EngineErrors;
    // Gives each strip dial its box rectangle, its ERR spot and whether red is allowed.
    struct TStripDial {
        TDialDraw d;
        int boxX, boxY, boxW, boxH, errX, errY;
        bool redAllowed;
    };
    const bool rotor = EngineGaugeConfig.rotorRpmUsed != 0;
    // The combined MAP never turns red, and the fourth strip slot turns red only with rotor rpm.
    const TStripDial dials[6] = {
        {{DialStripRpm, echRpmEng, e.rpm}, 626, 111, 63, 18, 638, 60, true},
        {{DialStripOilPress, echPressOil, e.oilPress}, 600, 394, 40, 16, 600, 340, true},
        {{DialStripOilTemp, echTempOil, e.oilTemp}, 675, 394, 40, 16, 675, 340, true},
        {{DialStripFourth, FourthChannel(), FourthError()}, 626, 252, 63, 18, 638, 200, rotor},
        {{DialCombinedRpm, echRpmEng, e.rpm}, 598, 111, 63, 18, 610, 60, true},
        {{DialCombinedMap, echPressMap, e.map}, 740, 111, 43, 18, 743, 60, false},
    };
    for (const TStripDial& s : dials) {
        if (EngineDialConfig[s.d.dial].covered) continue;
        ReadoutBox(s.d.dial, s.boxX, s.boxY, s.boxW, s.boxH, s.d.error, s.redAllowed);
        DrawDialWithItem(&EngineDials[s.d.dial], DialItem(s.d.dial), s.d.channel, s.d.error);
        if (s.d.error) DrawErrMark(s.errX, s.errY);
    }
}

}  // namespace

// Only the engine screen and the engine strip have dials.
void DrawEngineDials() {
    if (!MainWindow) return;
    if (ScreenType == ScreenEngine)
        DrawPageDials();
    else if (ScreenType == ScreenFlightEms)
        DrawStripDials();
}

// Fills the status slots in order: canopy, autopilot, then gear. Each shown item takes the next
// slot, so later items move when earlier ones are absent.
void DrawCanopyGear() {
    if (!MainWindow) return;
    const TEngineGaugeConfig& g = EngineGaugeConfig;
    const bool error = RefreshValues.inputError != 0;
    // Example on the engine screen: canopy active, autopilot on and gear down take slots 0, 1 and
    // 2 at y 211, 246 and 281.
    int slot = 0;
    if (g.canopyInput != 0) {
        const TSlotPlace p = CanopySlot(slot);
        if (error) {
            SlotError(gettext_noop("CNPY "), p);
            ++slot;
        } else if (InputActive(g.canopyInput, 0x1)) {
            SlotPicture(PicCnpy, p);
            ++slot;
        }
    }
    // The autopilot picture ignores the input error.
    if (AutopilotActive) SlotPicture(PicApOn, CanopySlot(slot++));
    // Gear is skipped only when neither gear input is configured.
    if (g.gearUpInput == 0 && g.gearDownInput == 0) return;
    // An input error writes GEAR ERR in the next slot and shows no gear picture.
    if (error) {
        SlotError(gettext_noop("GEAR "), CanopySlot(slot));
        return;
    }
    // Up and down can both be active, and each then takes its own slot.
    const bool up = InputActive(g.gearUpInput, 0x2), down = InputActive(g.gearDownInput, 0x4);
    if (up) SlotPicture(PicGearUp, CanopySlot(slot++));
    if (down) SlotPicture(PicGearDown, CanopySlot(slot++));
    // The transit picture shows only when both inputs are configured and neither is active.
    if (!up && !down && g.gearUpInput != 0 && g.gearDownInput != 0) SlotPicture(PicGearTransit, CanopySlot(slot));
}
