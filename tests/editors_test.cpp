/*
 * Exercises the value editor through its shared globals: the default stepping rules on `Editor`,
 * the key bindings `OpenEditor` puts on `Keyboard`, knob acceleration against a fake clock, the
 * conversion of stored values into the selected unit, the unit-step rounders, the popup list and
 * message text, and what the draw calls leave in a probed window. Several suites point
 * `Editor.value` at a local or bind a handler, so each test clears them before it ends. Later
 * tests would otherwise step through a dangling pointer or dispatch into a stale handler. Popup
 * and unit settings are likewise reset in set-up or at the end.
 */
#include "editors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "checklist.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "hkutils.h"
#include "keyboard.h"
#include "menu.h"
#include "overlays.h"
#include "page_assets.h"
#include "settingvars.h"
#include "shellstate.h"
#include "units.h"
#include "window_probe.h"

namespace {

// ---------------------------------------------------------------- default stepping

struct StepCase {
    const char* name;
    // The cursor is a digit position and base an exponent added to it, so each step is 10^(cursor
    // + base). With base 1 and cursor 0, 1230 goes up by 10 per step to 1250. Rules are handed to
    // `EditorDefaultStep` one by one: 0 moves the position, 1 steps down, 2 steps up.
    int32_t minimum, maximum, value, cursor, base;
    std::vector<int32_t> rules;
    int32_t wantValue, wantCursor;
};

class EditorStepTest : public ::testing::TestWithParam<StepCase> {};

// A step that would leave the limits leaves the value unchanged and moves the cursor one digit
// right instead. From 975 on the tens, two ups give 995, the third would give 1005 and only drops
// to units, and the fourth gives 996.
TEST_P(EditorStepTest, StaysInsideTheLimits) {
    const StepCase& c = GetParam();
    int32_t value = c.value;
    // Only a pointer to the local is stored, so it must be cleared before the local goes out of
    // scope.
    Editor = TEditorRecord{c.minimum, c.maximum, &value, 1, c.base, c.cursor};
    for (int32_t rule : c.rules) EditorDefaultStep(rule);
    EXPECT_EQ(value, c.wantValue);
    EXPECT_EQ(Editor.cursor, c.wantCursor);
    Editor.value = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EditorStepTest,
    ::testing::Values(
        StepCase{"UnitsUpStopsAtMaximum", 0, 999, 995, 0, 0, {2, 2, 2, 2, 2, 2}, 999, 0},
        StepCase{"TensUpAtTheTopFallsBackToUnits", 0, 999, 995, 1, 0, {2}, 995, 0},
        StepCase{"TensUpThenBackToUnits", 0, 999, 975, 1, 0, {2, 2, 2, 2}, 996, 0},
        StepCase{"DownStopsAtMinimum", 0, 999, 3, 0, 0, {1, 1, 1, 1, 1}, 0, 0},
        StepCase{"HundredsDownBelowMinimumFallsBack", 0, 999, 150, 2, 0, {1, 1, 1}, 40, 1},
        StepCase{"PositionCyclesOverTheMaximumsDigits", 0, 50, 0, 0, 0, {0}, 0, 1},
        StepCase{"PositionWrapsAfterTheTens", 0, 50, 0, 1, 0, {0}, 0, 0},
        StepCase{"PositionReachesTheMinimumsDigits", -500, 5, 0, 1, 0, {0}, 0, 2},
        StepCase{"NegativeStepsDownByHundreds", -500, 5, 0, 2, 0, {1, 1, 1, 1, 1, 1}, -500, 1},
        StepCase{"BaseExponentKeepsTheUnitsOut", 0, 9999, 1230, 0, 1, {2, 2}, 1250, 0},
        StepCase{"RulesThreeAndFourUseTheLastStep", 0, 9999, 100, 1, 0, {2, 4, 4, 3}, 120, 1},
        StepCase{"UnknownRuleDoesNothing", 0, 99, 10, 0, 0, {7, -1}, 10, 0}),
    [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

// With no value bound, every step counts as rejected. Up from cursor 2 moves right to 1, and the
// next-digit rule then moves back to 2, since 999 has three digits.
TEST(EditorStep, WithoutAValueOnlyTheCursorMoves) {
    Editor = TEditorRecord{0, 999, nullptr, 1, 0, 2};
    EditorDefaultStep(EditorRuleUp);
    EXPECT_EQ(Editor.cursor, 1);
    EditorDefaultStep(EditorRuleNextDigit);
    EXPECT_EQ(Editor.cursor, 2);
}

// The check against the limits must not overflow: at cursor 9, 10^9 added to INT32_MAX - 3 would
// wrap, so it is rejected like any step past the maximum.
TEST(EditorStep, HugeLimitsDoNotOverflow) {
    int32_t value = INT32_MAX - 3;
    Editor = TEditorRecord{INT32_MIN, INT32_MAX, &value, 1, 0, 9};
    EditorDefaultStep(EditorRuleUp);  // 10^9 would pass the maximum: the cursor moves right
    EXPECT_EQ(value, INT32_MAX - 3);
    EXPECT_EQ(Editor.cursor, 8);
    Editor.cursor = 10;  // beyond any digit
    // A cursor past the widest limit's digits wraps to the units on the next-digit rule.
    EditorDefaultStep(EditorRuleNextDigit);
    EXPECT_EQ(Editor.cursor, 0);
    Editor.value = nullptr;
}

// OpenEditor binds the knob and the keys to the default rules or the handler.
std::vector<int32_t> HandlerCalls;
// Records every command the editor hands to the handler, in order.
void RecordHandler(int32_t command) { HandlerCalls.push_back(command); }

TEST(EditorKeys, DefaultRulesAndHandlerBindings) {
    int32_t value = 10;
    // Step and cursor arguments of 0 leave the knob and the position push on the default rules.
    // Only Set and Cancel reach the handler.
    OpenEditor(0, 50, &value, RecordHandler, 0, 0);
    MarkValueEditor(EdPercent, &value, "Brightness");
    // Right, right, left from 10 nets one unit up, giving 11.
    Keyboard.Dispatch(KeyRightTurnRight);
    Keyboard.Dispatch(KeyRightTurnRight);
    Keyboard.Dispatch(KeyRightTurnLeft);
    EXPECT_EQ(value, 11);
    Keyboard.Dispatch(KeyRightPush);  // position: tens
    Keyboard.Dispatch(KeyRightTurnRight);
    EXPECT_EQ(value, 21);
    EXPECT_EQ(std::string(Keyboard.GetKeyLabel(KeyRightPush)), "Position");
    EXPECT_EQ(std::string(Keyboard.GetKeyLabel(KeySoft3)), "Cancel");
    EXPECT_EQ(std::string(Keyboard.GetKeyLabel(KeySoft4)), "Set");
    HandlerCalls.clear();
    Keyboard.Dispatch(KeySoft4);
    Keyboard.Dispatch(KeySoft3);
    EXPECT_EQ(HandlerCalls, (std::vector<int32_t>{EditorCmdOk, EditorCmdCancel}));
    // The handler here does not close anything, so the box mark opened above is still set after
    // Set and Cancel.
    EXPECT_EQ(ValueEditorMarks[EdPercent].open, 1);

    // With step and cursor arguments the handler gets the knob and the position.
    OpenEditor(0, 50, &value, RecordHandler, EditorCmdDown, 16);
    EXPECT_EQ(ValueEditorMarks[EdPercent].open, 0) << "opening closes the other editors' boxes";
    HandlerCalls.clear();
    // The left push is not bound, so only three commands arrive: down, up and the position code
    // 16.
    for (TBezelKey k : {KeyRightTurnLeft, KeyRightTurnRight, KeyRightPush, KeyLeftPush}) Keyboard.Dispatch(k);
    EXPECT_EQ(HandlerCalls, (std::vector<int32_t>{EditorCmdDown, EditorCmdUp, 16}));
    // Drops the bindings so no later test dispatches into `RecordHandler`.
    Keyboard.Clear();
    Editor.value = nullptr;
}

// ---------------------------------------------------------------- knob acceleration

int64_t FakeUs = 0;

class KnobTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock starts high so the later jump back by ten seconds stays positive.
        FakeUs = 1000000000;
        SetKnobClock([] { return FakeUs; });
    }
    void TearDown() override { SetKnobClock(nullptr); }
    // Turns (1 up, 0 down) each after the pause in ms; the answers.
    std::vector<int> Turns(std::initializer_list<std::pair<int, int>> turns) {
        std::vector<int> r;
        for (auto [up, pauseMs] : turns) {
            // Pauses are turned into microseconds and added before each call, so the gaps seen by
            // `KnobAcceleration` are exact. An answer of 0 means a fine step and 1 a coarse one.
            FakeUs += pauseMs * 1000;
            r.push_back(KnobAcceleration(up));
        }
        return r;
    }
};

// The first turn after a second's rest starts a burst. Its first two turns are fine and the third
// is coarse.
TEST_F(KnobTest, FineFineCoarseWithinABurst) {
    EXPECT_EQ(Turns({{1, 1000}, {1, 50}, {1, 50}}), (std::vector<int>{0, 0, 1}));
    // The burst goes on from its start: the next two in it are fine, coarse.
    EXPECT_EQ(Turns({{1, 50}, {1, 50}}), (std::vector<int>{0, 1}));
}

TEST_F(KnobTest, APauseOf350MsStartsAgain) {
    // The third turn comes exactly 350 ms after the second and answers fine. The two after it
    // repeat the fine, coarse start, so a gap of 350 ms already ends the burst.
    EXPECT_EQ(Turns({{1, 1000}, {1, 100}, {1, 350}, {1, 100}, {1, 100}}), (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(Turns({{1, 349}}), (std::vector<int>{0}));
}

TEST_F(KnobTest, TurningBackCancelsAForwardTurn) {
    // Up, up, down: back to the burst's start, so the next up is fine again.
    EXPECT_EQ(Turns({{1, 1000}, {1, 30}, {0, 30}, {1, 30}, {1, 30}}), (std::vector<int>{0, 0, 0, 0, 1}));
    // Down turns accelerate as well.
    EXPECT_EQ(Turns({{0, 1000}, {0, 30}, {0, 30}}), (std::vector<int>{0, 0, 1}));
}

TEST_F(KnobTest, AClockGoingBackStartsANewBurst) {
    EXPECT_EQ(Turns({{1, 1000}, {1, 50}}), (std::vector<int>{0, 0}));
    // Moves the fake clock ten seconds back. The turn that follows is treated as the start of a
    // new burst, not as a huge or negative pause.
    FakeUs -= 10000000;
    EXPECT_EQ(Turns({{1, 0}, {1, 10}, {1, 10}}), (std::vector<int>{0, 0, 1}));
}

// ---------------------------------------------------------------- the editors' units

struct ViewCase {
    // Each case sets one unit field, reads a stored value through `EditorViewOf` and checks the
    // text and numbers the box would show. The field `ok` is the expected return: 0 for a unit the
    // kind does not offer.
    const char* name;
    int kind;
    int unitField;  // 0 airspeed, 1 altitude, 2 temperature, 3 fuel, 4 vs, 5 engine press, 6 manifold
    int unit;
    int32_t stored;
    const TValueEditorMark* mark;
    int ok;
    const char* wantUnit;
    int32_t wantValue;
    int wantDecimals;
    int wantCursor;  // for editor cursor 0
};

// Zeroes every unit first, so quantities other than the chosen one sit at unit 0.
void SetUnit(int field, int unit) {
    UnitsSetting = {};
    int16_t* f[] = {&UnitsSetting.airspeed,      &UnitsSetting.altitude,    &UnitsSetting.temperature,
                    &UnitsSetting.fuel,          &UnitsSetting.verticalSpeed, &UnitsSetting.enginePress,
                    &UnitsSetting.manifoldPress};
    *f[field] = static_cast<int16_t>(unit);
}

class EditorViewTest : public ::testing::TestWithParam<ViewCase> {};

// As the limit editor marks fuel pressure's warning limits, and its alarm limits.
const TValueEditorMark PaddedUnit = {1, nullptr, nullptr, nullptr, nullptr, 0, 1};
// The two marks differ only in their last field, which adds a trailing blank to the unit text
// ("kg/cm2 " against "kg/cm2").
const TValueEditorMark PlainUnit = {1, nullptr, nullptr, nullptr, nullptr, 0, 0};

TEST_P(EditorViewTest, StoredValueInTheSelectedUnit) {
    const ViewCase& c = GetParam();
    SetUnit(c.unitField, c.unit);
    // The sentinels make any field that `EditorViewOf` leaves unset fail the comparison.
    TEditorView v{"?", -1, -1, -1};
    ASSERT_EQ(EditorViewOf(c.kind, c.mark, c.stored, 0, &v), c.ok);
    if (!c.ok) return;
    EXPECT_STREQ(v.unit, c.wantUnit);
    EXPECT_EQ(v.value, c.wantValue);
    EXPECT_EQ(v.decimals, c.wantDecimals);
    EXPECT_EQ(v.cursor, c.wantCursor);
}

// The stored scales differ by kind. 914 altitude shows as 300 FT or 91 m. A speed limit of 5550
// shows 56 KTS, 64 mph and 103 km/h. A bug speed of 18520 and a minimum air speed of 1852 both
// show 100 KTS. 121500000 shows 121500 with three decimals, which reads as 121.500 MHz.
INSTANTIATE_TEST_SUITE_P(
    Units, EditorViewTest,
    ::testing::Values(
        ViewCase{"AltFeet", EdApAltitude, 1, 0, 914, nullptr, 1, "FT", 300, 0, 0},
        ViewCase{"AltMetres", EdApAltitude, 1, 1, 914, nullptr, 1, "m", 91, 0, 0},
        ViewCase{"AltNegativeFeet", EdApAltitude, 1, 0, -914, nullptr, 1, "FT", -300, 0, 0},
        ViewCase{"LimitKnots", EdSpeedLimit, 0, 0, 5550, nullptr, 1, "KTS", 56, 0, 1},
        ViewCase{"LimitMph", EdSpeedLimit, 0, 1, 5550, nullptr, 1, "mph", 64, 0, 1},
        ViewCase{"LimitKmh", EdSpeedLimit, 0, 2, 5550, nullptr, 1, "km/h", 103, 0, 1},
        ViewCase{"LimitBadUnit", EdSpeedLimit, 0, 3, 5550, nullptr, 0, "", 0, 0, 0},
        ViewCase{"BugSpeedKnots", EdApSpeed, 0, 0, 18520, nullptr, 1, "KTS", 100, 0, 0},
        ViewCase{"ClimbFeetPerMin", EdClimbRate, 4, 0, 50, nullptr, 1, "ft/min", 1000, 0, 3},
        ViewCase{"ClimbMs", EdClimbRate, 4, 1, 50, nullptr, 1, "m/s", 50, 1, 1},
        ViewCase{"ClimbKnots", EdClimbRate, 4, 2, 50, nullptr, 1, "kts", 97, 1, 1},
        ViewCase{"ClimbBadUnit", EdClimbRate, 4, 3, 50, nullptr, 0, "", 0, 0, 0},
        ViewCase{"OilTempF", EdOilTemp, 2, 0, 100, nullptr, 1, "\xB0" "F", 212, 0, 1},
        ViewCase{"OilTempC", EdOilTemp, 2, 1, 100, nullptr, 1, "\xB0" "C", 100, 0, 1},
        ViewCase{"OilTempBadUnit", EdOilTemp, 2, 2, 100, nullptr, 0, "", 0, 0, 0},
        ViewCase{"EgtF", EdThermo, 2, 0, 8000, nullptr, 1, "\xB0" "F", 1472, 0, 1},
        ViewCase{"OilPressPsi", EdOilPressure, 5, 0, 50, nullptr, 1, "psi", 73, 0, 1},
        ViewCase{"OilPressKp", EdOilPressure, 5, 2, 50, nullptr, 1, "kg/cm2", 50, 1, 1},
        ViewCase{"OilPressKPaNotOffered", EdOilPressure, 5, 3, 50, nullptr, 0, "", 0, 0, 0},
        ViewCase{"FuelPressWarnKp", EdFuelPressure, 5, 2, 30, &PaddedUnit, 1, "kg/cm2 ", 30, 2, 1},
        ViewCase{"FuelPressAlarmKp", EdFuelPressure, 5, 2, 30, &PlainUnit, 1, "kg/cm2", 30, 2, 1},
        ViewCase{"MapInHg", EdManifold, 6, 0, 1000, nullptr, 1, "inHg ", 295, 1, 1},
        ViewCase{"MapTorr", EdManifold, 6, 2, 1000, nullptr, 1, "torr ", 750, 0, 1},
        ViewCase{"TankUsGallons", EdTankQuantity, 3, 1, 1000, nullptr, 1, "gal", ConvertFuelQuantity(1, 1000), 1, 1},
        ViewCase{"TankLitres", EdTankQuantity, 3, 0, 1000, nullptr, 1, "l", 1000, 1, 1},
        ViewCase{"KFactorPerGallon", EdKFactor, 3, 1, 10000, nullptr, 1, "p/gal", 37850, 0, 1},
        ViewCase{"MinAirSpeedKnots", EdApAirSpeed, 0, 0, 1852, nullptr, 1, "KTS", 100, 0, 1},
        ViewCase{"Squawk", EdSquawk, 0, 0, 1200, nullptr, 1, "", 1200, -4, 1},
        ViewCase{"RadioMHz", EdRadioFrequency, 0, 0, 121500000, nullptr, 1, "MHz", 121500, 3, 1}),
    [](const ::testing::TestParamInfo<ViewCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- unit-step rounders

TEST(UnitSteps, RoundToTheDisplayStepAndBackWithoutDrift) {
    // Each rounder takes a stored value and a display step, rounds the reading in the other unit
    // to that step, and converts back. For Celsius the step is in tenths of a degree F, so 10
    // means whole degrees F.
    struct Case {
        const char* name;
        int32_t (*fn)(int32_t, int32_t);
        int32_t value, step, want;
    };
    const Case cases[] = {
        {"C in whole F", CelsiusStepFahrenheit, 20, 10, 20},
        {"C in 10 F", CelsiusStepFahrenheit, 21, 100, 21},  // 69.8 F -> 70 F = 21.1 C
        {"C in 5 F", CelsiusStepFahrenheit, 24, 50, 24},     // 75.2 F -> 75 F = 23.9 C
        {"C in 50 F", CelsiusStepFahrenheit, 24, 500, 38},   // 75.2 F -> 100 F = 37.8 C
        {"C negative", CelsiusStepFahrenheit, -40, 50, -40},
        {"inHg hundredths", InHgStep, 1013, 1, 1013},
        {"inHg tenths", InHgStep, 1013, 10, 1013},  // 29.91 -> 29.90 inHg = 1012.5 mbar
        {"psi whole", PsiStep, 50, 1, 50},
        {"psi tens", PsiStep, 50, 10, 48},  // 72 psi -> 70 psi = 48.3
        {"feet whole", FeetStep, 1000, 1, 1000},
        {"feet hundreds", FeetStep, 1000, 100, 1006},  // 3280 ft -> 3300 ft = 1005.8 m
        {"feet negative", FeetStep, -100, 10, -101},  // -328 ft -> -330 ft
    };
    for (const Case& c : cases) EXPECT_EQ(c.fn(c.value, c.step), c.want) << c.name;
    // Whole steps: every stored value survives the round trip.
    for (int32_t v = -300; v <= 3000; v += 7) {
        // At whole steps (10 tenths for Fahrenheit) each stored value from -300 to 3000 in steps
        // of 7 comes back unchanged.
        EXPECT_EQ(InHgStep(v, 1), v) << v;
        EXPECT_EQ(PsiStep(v, 1), v) << v;
        EXPECT_EQ(FeetStep(v, 1), v) << v;
        EXPECT_EQ(CelsiusStepFahrenheit(v, 10), v) << v;
    }
}

// The arguments are a Celsius value, a count of knob steps and a step in tenths of a degree F. The
// result is the Celsius change that moves the Fahrenheit reading by count times step, and it is
// never zero for a nonzero count.
TEST(UnitSteps, CelsiusIncrementMovesTheFahrenheitReading) {
    EXPECT_EQ(CelsiusIncrement(20, 1, 100), 6);   // 68 F + 10 F = 78 F = 25.6 C
    EXPECT_EQ(CelsiusIncrement(20, -2, 50), -6);  // 68 F - 10 F
    EXPECT_EQ(CelsiusIncrement(20, 1, 5), 1);     // half a degree F still moves the value
    EXPECT_EQ(CelsiusIncrement(20, 0, 100), 0);
}

TEST(UnitSteps, SelectedUnitStepGoesBothWays) {
    UnitsSetting = {};
    UnitsSetting.altitude = UnitFeet;
    EXPECT_EQ(ToSelectedUnit(QuantityAltitude, FromSelectedUnit(QuantityAltitude, 3300)), 3300);
    // 1000 reads as 3281 ft, and a step of 100 rounds that to 3300.
    const int32_t m = SelectedUnitStep(QuantityAltitude, 1000, 100);  // 3281 ft -> 3300 ft
    EXPECT_EQ(ToSelectedUnit(QuantityAltitude, m), 3300);
    UnitsSetting.altitude = UnitMetres;
    EXPECT_EQ(SelectedUnitStep(QuantityAltitude, 1234, 10), 1230);
    UnitsSetting.temperature = UnitFahrenheit;
    // 24 C is 75.2 F. Rounded to 10 F that is 80 F, and converting back gives the same reading.
    EXPECT_EQ(ToSelectedUnit(QuantityTemperature, SelectedUnitStep(QuantityTemperature, 24, 10)), 80);
}

TEST(FormatFixedText, ThroughTheSharedFormatter) {
    char b[FixTextSize];
    // 1234 with two decimals gives "12.34". `FormatFixed` must match `FixToText` byte for byte and
    // return null for a null buffer.
    EXPECT_STREQ(FormatFixed(b, 1234, 2), "12.34");
    char direct[FixTextSize];
    FixToText(direct, -5, 1);
    EXPECT_STREQ(FormatFixed(b, -5, 1), direct);
    EXPECT_EQ(FormatFixed(nullptr, 1, 1), nullptr);
}

// ---------------------------------------------------------------- popup list and message text

class PopupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadPageAssets(); }
    // The list is global, so it is cleared both before and after each test.
    void SetUp() override { PopupListAdd(PopupClear, 0, 0); }
    void TearDown() override { PopupListAdd(PopupClear, 0, 0); }
    int font = OverlayRoleFont(10);
};

TEST_F(PopupTest, TwentyOneLinesThenFull) {
    for (int i = 0; i < PopupListMaxLines; ++i) ASSERT_EQ(PopupListAdd("line", font, 0), 0);
    // A full list rejects a line with 254 and keeps its count. `PopupListActive(2)` reports the
    // number of lines and the height is that many font heights.
    EXPECT_EQ(PopupListAdd("one too many", font, 0), 254);
    EXPECT_EQ(PopupListActive(2), PopupListMaxLines);
    EXPECT_EQ(PopupListHeight(), PopupListMaxLines * FGFontManager::get_font_height(font));
    EXPECT_EQ(PopupListActive(3), 0);
}

TEST_F(PopupTest, CommandsShowClearAndRemove) {
    for (const char* command : {PopupClear, PopupRemove}) {
        for (int i = 0; i < 10; ++i) PopupListAdd("a rather long line of the list", font, 4);
        // `PopupShow` makes `PopupListActive(1)` report the list as shown. Both clear and remove
        // must hide it and reset the width and height to 0.
        PopupListAdd(PopupShow, 0, 0);
        EXPECT_EQ(PopupListActive(1), 1);
        const int wide = PopupListWidth();
        EXPECT_GT(wide, 0);
        PopupListAdd(command, 0, 0);
        EXPECT_EQ(PopupListActive(1), 0) << "removal hides the list";
        EXPECT_EQ(PopupListActive(2), 0);
        EXPECT_EQ(PopupListWidth(), 0) << "command " << int(command[0]) << " keeps a stale width";
        EXPECT_EQ(PopupListHeight(), 0);
        PopupListAdd("x", font, 0);
        EXPECT_LT(PopupListWidth(), wide);
        EXPECT_EQ(PopupListHeight(), FGFontManager::get_font_height(font));
        PopupListAdd(PopupClear, 0, 0);
    }
}

TEST_F(PopupTest, LinesAreIndentedCutAndLoseTheirLineFeed) {
    ASSERT_EQ(PopupListAdd("status ok\n", font, 3), 0);
    EXPECT_STREQ(PopupListLine(0), "   status ok");
    const std::string longText(2000, 'x');
    // An indent of 99 is capped at 30 blanks, and the whole line is cut to `PopupLineSize`
    // characters.
    ASSERT_EQ(PopupListAdd(longText.c_str(), font, 99), 0);  // indent capped at 30
    EXPECT_EQ(std::strlen(PopupListLine(1)), PopupLineSize);
    EXPECT_EQ(std::string(PopupListLine(1)).find_first_not_of(' '), 30u);
    // A null text still adds a line and returns 0, making the count 2.
    EXPECT_EQ(PopupListAdd(nullptr, font, 0), 0);
    EXPECT_EQ(PopupListActive(2), 2);
    const int blank = FGFontManager::textwidth(font, " ");
    PopupListAdd(PopupClear, 0, 0);
    PopupListAdd("abc", font, 1);
    // With an indent of 1 the measured width of "abc" comes out as the text plus three blank
    // widths.
    EXPECT_EQ(PopupListWidth(), FGFontManager::textwidth(font, "abc") + 3 * blank);
}

TEST_F(PopupTest, WrappedTextBecomesIndentedLines) {
    // Breaks the text into lines of at most 80 pixels and returns their count, or -1 for a null
    // text. Each line starts with two blanks.
    const int n = PopupListAddWrapped("one two three four five six seven eight nine ten", 80, font);
    ASSERT_GT(n, 1);
    EXPECT_EQ(PopupListActive(2), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(std::string(PopupListLine(i)).substr(0, 2), "  ");
    EXPECT_EQ(PopupListAddWrapped(nullptr, 80, font), -1);
}

TEST(MessageText, IsWrappedInBlanksAndBounded) {
    SetMessageText("Checklist file is not found!");
    // Two blanks are added on each side of the text.
    EXPECT_STREQ(MessageText, "  Checklist file is not found!  ");
    const std::string huge(600, 'm');
    SetMessageText(huge.c_str());
    // Text past `MessageTextSize - 1` characters is cut, but the leading blanks are kept.
    EXPECT_EQ(std::strlen(MessageText), MessageTextSize - 1);
    EXPECT_EQ(std::string(MessageText, 2), "  ");
}

// ---------------------------------------------------------------- drawing

class EditorDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { LoadPageAssets(); }
    FGPixel At(int x, int y) const { return probe.At(x, y); }
    int Count(int x, int y, int w, int h, FGPixel colour) const { return probe.Count(x, y, w, h, colour); }
    static constexpr FGPixel Page = 0x204060;
    ProbedWindow probe{Page};
    FGDrawBuffer& window = probe.window;
};

// The value cells are 15 px wide, with the rightmost at x + 85. The cursor's bar is 15 by 3 px at
// y + 60, which is why a full bar counts 45 red pixels.
TEST_F(EditorDrawTest, NegativeTenthHasItsSignLeftOfTheZero) {
    const int x = 300, y = 200;
    DrawNumericEditor("Pitch offset", "deg", -5, 1, 1, x, y, 0);
    QnhSetting.qnh = StandardQnh;
    UnitsSetting.baro = UnitMbar;
    DrawBaroBox(20, 20, "1013.2", 0x0000FF);
    // Writes the window to a bitmap for inspection. The baro box is drawn only so the snapshot
    // shows it.
    SavePageSnapshot(window, "editor_numeric.bmp");
    const FGPixel red = DisplayPalette.PalRed & 0xFFFFFF;
    // The units digit "5" is the cursor's: red with its bar in the rightmost cell.
    EXPECT_EQ(Count(x + 85, y + 60, 15, 3, red), 45);
    EXPECT_GT(Count(x + 85, y + 37, 15, 22, red), 5);
    // The "0" and the "-" in black, one cell each left of the point; nothing further left.
    EXPECT_GT(Count(x + 65, y + 37, 15, 22, 0), 5);
    EXPECT_GT(Count(x + 50, y + 37, 15, 22, 0), 2);
    // Left of the sign, from the box's frame to the cells, no black pixel appears, so no further
    // zeros are padded in.
    EXPECT_EQ(Count(x + 16, y + 37, 33, 22, 0), 0);
    // The white value box framed at x + 15, 90 wide.
    EXPECT_EQ(At(x + 20, y + 40), 0xFFFFFFu);
    EXPECT_EQ(At(x + 15, y + 50), 0u);
}

// Cursor 1 marks the rightmost cell, and each higher cursor one cell further left: cursor 3 puts
// the bar at x + 55. The zeros between the digit and the cursor are drawn, with the cursor's own
// one in red.
TEST_F(EditorDrawTest, ZerosRunUpToACursorLeftOfTheDigits) {
    const int x = 300, y = 200;
    DrawNumericEditor("RPM range", "rpm", 5, 0, 3, x, y, 0);
    const FGPixel red = DisplayPalette.PalRed & 0xFFFFFF;
    EXPECT_EQ(Count(x + 55, y + 60, 15, 3, red), 45) << "the bar under the hundreds";
    EXPECT_EQ(Count(x + 85, y + 60, 15, 3, red), 0);
    EXPECT_GT(Count(x + 70, y + 37, 15, 22, 0), 5) << "the tens zero";
    EXPECT_GT(Count(x + 55, y + 37, 15, 22, red), 5) << "the hundreds zero in the cursor's colour";
}

TEST_F(EditorDrawTest, TheAutopilotBugsStandAtTheLeftAndABadUnitDrawsNothing) {
    int32_t alt = 914;
    UnitsSetting = {};
    MarkValueEditor(EdApAltitude, &alt);
    // Argument 0 draws only the autopilot bug boxes, which stand at (20, 360). The setup editors'
    // box at the right needs argument 1.
    DrawValueEditors(0);
    EXPECT_EQ(At(40, 410), 0xFFFFFFu) << "the ALT box at (20, 360)";
    EXPECT_EQ(At(660, 410), Page);
    ClearValueEditorMarks();

    window.clear(Page);
    int32_t limit = 5550;
    MarkValueEditor(EdSpeedLimit, &limit, "Vne speed");
    DrawValueEditors(0);
    EXPECT_EQ(At(660, 410), Page) << "setup editors only with all";
    DrawValueEditors(1);
    EXPECT_EQ(At(660, 410), 0xFFFFFFu);
    window.clear(Page);
    // Airspeed unit 7 is outside the list, so the box is drawn not at all, not even as an empty
    // frame.
    UnitsSetting.airspeed = 7;
    DrawValueEditors(1);
    EXPECT_EQ(Count(600, 340, 200, 140, Page), 200 * 140) << "no unit, no box";
    ClearValueEditorMarks();
    UnitsSetting = {};
}

TEST_F(EditorDrawTest, MessageBoxStylesAndPopupList) {
    SetMessageText("Saved");
    DrawMessageBox(MessageStyleRed);
    const int w = FGFontManager::textwidth(OverlayRoleFont(11), MessageText);
    // The box is centred across 780 px. Its black frame is at x and its fill starts inside, in
    // `AlertColour` for the red style and `DefaultPanelColour` for the panel style.
    const int x = (780 - w) / 2;
    EXPECT_EQ(At(x + 2, 252), AlertColour);
    EXPECT_EQ(At(x, 260), 0u);
    DrawMessageBox(MessageStylePanel);
    EXPECT_EQ(At(x + 2, 252), DefaultPanelColour);

    window.clear(Page);
    const int font = OverlayRoleFont(10);
    PopupListAdd(PopupClear, 0, 0);
    PopupListAdd("first", font, 0);
    PopupListAdd("second", font, 0);
    DrawPopupList();
    // Lines added without `PopupShow` draw nothing.
    EXPECT_EQ(Count(0, 0, 800, 480, Page), 800 * 480) << "not shown yet";
    PopupListAdd(PopupShow, 0, 0);
    DrawPopupList();
    // The list is centred in 780 by 460. Its black frame is at the left edge and its panel colour
    // is inside it.
    const int px = (780 - PopupListWidth()) / 2, py = (460 - PopupListHeight()) / 2;
    EXPECT_EQ(At(px, py + 5), 0u);
    EXPECT_EQ(At(px + 3, py + 3), DefaultPanelColour);
    EXPECT_GT(Count(px + 10, py + 10, PopupListWidth(), PopupListHeight(), 0), 20);
    PopupListAdd(PopupClear, 0, 0);
}

TEST_F(EditorDrawTest, EnlargedBaroBoxWithTheSmallFive) {
    UnitsSetting = {};
    UnitsSetting.baro = UnitMbar;
    QnhSetting.qnh = StandardQnh;
    const FGPixel blue = 0x0000FF;
    // At standard QNH in millibars a small "5" is drawn right of "1013.2", 3 px past the text.
    DrawBaroBox(500, 350, "1013.2", blue);
    const int big = LanguageFont(FontEuromode32, FontMsRefSans32);
    const int tw = FGFontManager::textwidth(big, "1013.2");
    EXPECT_GT(Count(500 + 11, 355, tw + 10, 70, blue), 50);
    // The "5" right of the text.
    EXPECT_GT(Count(500 + 11 + tw + 3, 365, 20, 30, blue), 5);
    window.clear(Page);
    // Away from the standard setting the same spot stays empty.
    QnhSetting.qnh = 100000;
    DrawBaroBox(500, 350, "1000", blue);
    const int tw2 = FGFontManager::textwidth(big, "1000");
    EXPECT_EQ(Count(500 + 36 + tw2 + 3, 365, 20, 30, blue), 0) << "no 5 away from the standard setting";
}

}  // namespace
