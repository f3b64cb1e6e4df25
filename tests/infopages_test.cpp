/*
 * Tests the information pages that list settings, limits, sensors, autopilot and calibration
 * state, and how they are painted into a headless 800x480 window. Each Build function fills a
 * TInfoPage with placed texts, and FindPageText finds them again by position. PaintInfoPage and
 * the Draw functions then render the page over a window cleared to Under. Pixel checks compare the
 * window with the same text drawn by the font into a reference buffer. The pages read global
 * settings such as UnitsSetting, EngineGaugeConfig, LanguageId and ScreenType, so each test sets
 * them before building, and SetUp resets most of them. ZeroCalibTest drives the fuel-pressure zero
 * calibration through keyboard dispatch, a fake clock and the configuration store.
 */
#include "infopages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "bmpfile.h"
#include "checklist.h"
#include "config_tempdir.h"
#include "configmanager.h"
#include "fgfontmanager.h"
#include "headless_windows.h"
#include "keyboard.h"
#include "menu.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellstate.h"
#include "startup.h"
#include "units.h"
#include "wizards.h"

namespace {

// Window size. At, Snapshot and the window itself all use W as the row stride, so these must stay
// equal to the window's dimensions.
constexpr int W = 800, H = 480;
// The colour the window is cleared to. A pixel that still reads Under shows that nothing was drawn
// there.
constexpr FGPixel Under = 0x102040;  // the page under the overlay
// The paper colour passed to the painters, and the default paper that ExpectText compares against.
constexpr FGPixel Fill = DefaultPanelColour;

std::string TextAt(const TInfoPage& page, int x, int y) {
    const TPageText* t = FindPageText(page, x, y);
    return t ? t->text : "<none>";
}

// Fixture for page tests. It gives each test a fresh window and resets the global settings the
// pages read.
class InfoPageTest : public HeadlessWindowTest {
protected:
    // Fonts are registered once per process. A non-negative first entry means an earlier suite
    // already did it. Registration runs with RUN_DIR as the working directory. The old directory
    // is restored before the count is asserted, so a wrong count does not leave the process in
    // RUN_DIR.
    static void SetUpTestSuite() {
        HeadlessWindowTest::SetUpTestSuite();
        if (DisplayFonts[0] >= 0) return;
        char old[PATH_MAX];
        ASSERT_TRUE(getcwd(old, sizeof old));
        ASSERT_EQ(chdir(RUN_DIR), 0);
        const int registered = RegisterDisplayFonts();
        ASSERT_EQ(chdir(old), 0);
        ASSERT_EQ(registered, DisplayFontCount);
    }
    // Resets shared globals so one test's settings do not leak into the next: English (1033), the
    // Latin font set, the engine screen, zeroed units, gauge and device settings, and device type
    // 29. The window starts at y 60 and is filled with Under.
    void SetUp() override {
        HeadlessWindowTest::SetUp();
        BuildDisplayPalette();
        PanelInk = DefaultPanelColour;
        PanelPaper = 0;
        LanguageId = 1033;
        LanguageFontSet = FontSetLatin;
        ScreenType = ScreenEngine;
        UnitsSetting = {};
        EngineGaugeConfig = {};
        DeviceInfo = {};
        DeviceInfo.deviceType = 29;
        win = new FGWindow(nullptr, 0, 60, W, H, "page", nullptr, 0, Under, 0);
        win->clear(Under);
    }
    // Hides the fuel-pressure calibration so a test that leaves it active cannot draw into later
    // tests.
    void TearDown() override {
        FuelPressCalibState = FuelCalibHidden;
        HeadlessWindowTest::TearDown();
    }

    // Row-major read with no bounds check, so callers must keep x below W and y below H.
    FGPixel At(int x, int y) const { return win->pixels[y * W + x]; }

    // The text drawn at its left end x exactly as the font draws it, on the given paper.
    void ExpectText(int x, int y, const std::string& text, FGPixel ink = 0, FGPixel paper = Fill) const {
        SCOPED_TRACE(text);
        const int font = OverlayRoleFont(PageFontBody);
        ASSERT_TRUE(FGFontManager::is_font(font));
        const int tw = FGFontManager::textwidth(font, text.c_str()), th = FGFontManager::get_font_height(font);
        FGDrawBuffer ref(tw, th, FG_TYPE_BITMAP, paper);
        ref.set_font(font);
        ref.set_mode(0);
        ref.text(0, 0, text.c_str(), ink, paper);
        int differ = 0, inked = 0;
        for (int py = 0; py < th; ++py)
            for (int px = 0; px < tw; ++px) {
                differ += At(x + px, y + py) != ref.pixels[py * tw + px];
                inked += ref.pixels[py * tw + px] == ink;
            }
        EXPECT_EQ(differ, 0) << "at " << x << "," << y;
        EXPECT_GT(inked, 0);
    }
    // A value right-aligned so that it ends at x.
    void ExpectRight(int x, int y, const std::string& text) const {
        // Moves the left end back by the text's width. For example, a value ending at 450 whose
        // text is 24 pixels wide is checked at 426.
        ExpectText(x - FGFontManager::textwidth(OverlayRoleFont(PageFontBody), text.c_str()), y, text);
    }
    // Writes the whole window as a 24-bit BMP under the helper directory. The mkdir result is
    // ignored because the folder may already exist; only the write is checked.
    void Snapshot(const char* name) const {
        const std::string dir = std::string(TEST_HELPER_DIR) + "/snapshots";
        mkdir(dir.c_str(), 0755);
        EXPECT_EQ(BmpWrite24((dir + "/" + name + ".bmp").c_str(), win->pixels, W, H, W), BMP_OK);
    }

    // Created anew in each SetUp.
    FGWindow* win = nullptr;
};

// ---- formatting ----

TEST(InfoPageFormat, FixedPointKeepsTheSign) {
    // The INT64_MIN case has a magnitude that int64_t cannot hold as a positive value, yet all its
    // digits must still come out with the sign.
    struct {
        int64_t value;
        int decimals;
        const char* text;
    } const cases[] = {
        {-15, 1, "-1.5"}, {-5, 1, "-0.5"}, {5, 1, "0.5"}, {0, 1, "0.0"}, {-150, 2, "-1.50"},
        {-7, 2, "-0.07"}, {1234, 2, "12.34"}, {-3, 0, "-3"}, {INT64_MIN, 2, "-92233720368547758.08"},
    };
    // 40 characters is more than the longest expected text, which has 21 characters.
    for (const auto& c : cases) {
        char text[40];
        FormatFixedSigned(text, sizeof text, c.value, c.decimals);
        EXPECT_STREQ(text, c.text) << c.value;
    }
}

// From the products in the comments, selector 1 scales by 31010 and selector 2 by 37242 before the
// rounding shift by 13. Selectors 0 and 3 return the value unchanged, and INT32_MAX comes back
// unchanged instead of overflowing.
TEST(InfoPageFormat, GallonsToLitresShiftsArithmetically) {
    EXPECT_EQ(GallonsToLitres(1, 100), 379);   // (3101000 + 4096) >> 13
    EXPECT_EQ(GallonsToLitres(2, 100), 455);   // (3724200 + 4096) >> 13
    EXPECT_EQ(GallonsToLitres(0, 100), 100);
    EXPECT_EQ(GallonsToLitres(3, -7), -7);
    // (-31010 + 4096) = -26914, and -26914 >> 13 is -3.29 floored to -4, not truncated to -3.
    EXPECT_EQ(GallonsToLitres(1, -1), -4);     // -31010 + 4096 rounds toward minus infinity
    EXPECT_EQ(GallonsToLitres(1, INT32_MAX), INT32_MAX);
}

// A preset name is returned only when all nine fields equal that preset. Changing a single field
// gives "Custom".
TEST(InfoPageFormat, UnitsTitleMatchesOnlyWholePresets) {
    UnitsSetting = {};
    // Assigns the nine fields in a fixed order: airspeed, altitude, temperature, fuel, baro,
    // vertical speed, engine pressure, manifold pressure, distance.
    auto set = [](std::initializer_list<int> v) {
        const int* p = v.begin();
        UnitsSetting.airspeed = p[0], UnitsSetting.altitude = p[1], UnitsSetting.temperature = p[2];
        UnitsSetting.fuel = p[3], UnitsSetting.baro = p[4], UnitsSetting.verticalSpeed = p[5];
        UnitsSetting.enginePress = p[6], UnitsSetting.manifoldPress = p[7], UnitsSetting.distance = p[8];
    };
    set({2, 1, 1, 0, 1, 1, 1, 1, 0});
    EXPECT_STREQ(UnitsTitle(), "Units Metric");
    set({0, 0, 1, 2, 1, 0, 1, 1, 1});
    EXPECT_STREQ(UnitsTitle(), "Units Imperial UK");
    set({0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_STREQ(UnitsTitle(), "Units Imperial US");
    UnitsSetting.distance = 0;  // one entry off
    EXPECT_STREQ(UnitsTitle(), "Units Custom");
}

// ---- units, devices, memories, data sharing ----

TEST_F(InfoPageTest, UnitsBoxesShowTheSelectedUnitsAndNothingForUnknownOnes) {
    // One page object is rebuilt by each call. The second build's texts replace the first's, as
    // the different expectations show.
    static TInfoPage page;
    UnitsSetting.airspeed = UnitMph;
    UnitsSetting.baro = UnitTorr;
    UnitsSetting.distance = 7;  // unknown
    // The second argument selects the layout. Layout 1 moves the value column from x 405 to 425
    // and places the rows at different heights.
    BuildUnitsPage(&page, 0);
    EXPECT_EQ(page.x, 245);
    EXPECT_EQ(page.h, 150);
    EXPECT_EQ(TextAt(page, 255, 200), "Airspeed:");
    EXPECT_EQ(TextAt(page, 405, 200), "mph");
    EXPECT_EQ(TextAt(page, 405, 240), "torr");
    EXPECT_EQ(TextAt(page, 405, 260), "");
    EXPECT_EQ(TextAt(page, 405, 280), "ft/min");
    UnitsSetting.enginePress = UnitKPa;
    UnitsSetting.fuel = UnitUkGallon;
    BuildUnitsPage(&page, 1);
    EXPECT_EQ(TextAt(page, 255, 247), "Engine pressure:");
    EXPECT_EQ(TextAt(page, 425, 247), "");
    EXPECT_EQ(TextAt(page, 425, 267), "gallons");
    // The zeroed temperature setting shows degrees Fahrenheit.
    EXPECT_EQ(TextAt(page, 425, 227), "\xB0" "F");
}

TEST_F(InfoPageTest, DevicesShowPortsAnglesAndMissingDevices) {
    static TInfoPage page;
    // Clears every port so only the GPS (index 1) and transponder (index 7) entries count as
    // connected.
    memset(DevicePort, 0, sizeof DevicePort);
    DevicePort[1].flags = PortConnected;  // GPS
    DevicePort[1].comPort = 2;
    DevicePort[1].baud = 9600;
    DevicePort[1].protocol = 1;
    DevicePort[7].flags = PortConnected;  // transponder
    DevicePort[7].comPort = 1;
    GpsValid = 1;
    CompassSetting = {};
    // Hundredths of a degree: -250 is 2.50 degrees, printed as "- 2° 30'". The positive
    // inclination gets spaces where the sign would go.
    CompassSetting.declination = -250;
    CompassSetting.inclination = 250;
    // Mounting code 9 is shown as "X Front, Y Down".
    CompassSetting.mounting = 9;
    CompassSetting.totalField = 48000;
    // The code is printed as its hexadecimal digits, so 0x7000 reads "7000".
    VfrCodeSetting.code = 0x7000;
    // Step setting 0 reads "8.33 kHz".
    FreqStepSetting.step = 0;
    BuildDevicesPage(&page, 0);
    // The GPS row reads ON-line while GpsValid is set. A device without a connected port reads
    // "Not connected".
    EXPECT_EQ(TextAt(page, 180, 110), "Port: COM2;  Baud rate: 9600;  Protocol: ARNAV;  ON-line");
    EXPECT_EQ(TextAt(page, 180, 130), "Not connected");
    EXPECT_EQ(TextAt(page, 245, 170), "Declination:  - 2\xB0 30'");
    EXPECT_EQ(TextAt(page, 245, 190), "Inclination:    2\xB0 30'");
    EXPECT_EQ(TextAt(page, 440, 170), "Total mag. field (nT):  48000");
    EXPECT_EQ(TextAt(page, 440, 190), "Build In:   X Front, Y Down");
    EXPECT_EQ(TextAt(page, 440, 250), "Frequency step: 8.33 kHz");
    // Nothing answers the transponder's error channel here.
    EXPECT_EQ(TextAt(page, 245, 270), "Port: COM1;  OFF-line");
    EXPECT_EQ(TextAt(page, 440, 270), "VFR default: 7000");
    CompassSetting.declination = -50;
    VfrCodeSetting.code = 0;
    // Layout 1 moves the page to y 115 and the device labels to x 100. A VFR code of 0 reads "not
    // set".
    BuildDevicesPage(&page, 1);
    EXPECT_EQ(page.y, 115);
    EXPECT_EQ(TextAt(page, 100, 160), "GPS:");
    EXPECT_EQ(TextAt(page, 100, 220), "Transponder:");
    EXPECT_EQ(TextAt(page, 440, 220), "VFR default: not set");
    // GpsValid is not reset by SetUp, so it is cleared here.
    GpsValid = 0;
}

TEST_F(InfoPageTest, MemoryFieldsBoundFrequencyAndUnterminatedLabel) {
    static TInfoPage page;
    memset(FreqMemorySetting, 0, sizeof FreqMemorySetting);
    // Frequencies are in hertz and shown in megahertz to three decimals. Just below 118 MHz the
    // field shows dashes; 118 MHz itself is shown.
    FreqMemorySetting[0].frequency = 117999999;
    FreqMemorySetting[1].frequency = 118000000;
    FreqMemorySetting[2].frequency = 136975000;
    // The label fills all 8 bytes with no terminator, and the bytes after it are 'X'. The shown
    // label must stop after 8 characters.
    memcpy(FreqMemorySetting[2].label, "ABCDEFGH", 8);  // all 8 used: no terminator
    memset(FreqMemorySetting[2].reserved, 'X', sizeof FreqMemorySetting[2].reserved);
    BuildMemoryFieldsPage(&page);
    EXPECT_EQ(TextAt(page, 265, 167), "M 1:");
    EXPECT_EQ(TextAt(page, 405, 167), " - - - ");
    EXPECT_EQ(TextAt(page, 405, 187), "118.000");
    EXPECT_EQ(TextAt(page, 405, 207), "136.975");
    EXPECT_EQ(TextAt(page, 445, 207), "ABCDEFGH");
    // An empty label shows dashes. Rows are 20 apart: M 10 is at 167 + 9 x 20 = 347.
    EXPECT_EQ(TextAt(page, 445, 167), " - - - - ");
    EXPECT_EQ(TextAt(page, 265, 347), "M 10:");
    EXPECT_EQ(FindPageText(page, 405, 187)->align, PageAlignRight);
}

// Entry 1 is shown at y 245 and entry 0 at y 265. Priority 1 reads "High", 2 reads "Low", and any
// other value reads the unknown-state text.
TEST_F(InfoPageTest, DataSharingReadsTheFlightPriorityFromSubIdOne) {
    static TInfoPage page;
    DataSharingSetting[0].priority = 2;  // engine screen (EMS)
    DataSharingSetting[1].priority = 1;  // flight screen (EFIS)
    BuildDataSharingPage(&page);
    EXPECT_EQ(TextAt(page, 365, 245), "Low priority");
    EXPECT_EQ(TextAt(page, 365, 265), "High priority");
    DataSharingSetting[1].priority = 9;
    BuildDataSharingPage(&page);
    EXPECT_EQ(TextAt(page, 365, 245), "Unknow state");
}

// ---- autopilot ----

TEST_F(InfoPageTest, ServoPagesMatchDetectedServosById) {
    // With no detected servos, the installed flags decide YES or NO, and the percentage rows show
    // dashes.
    static TInfoPage page;
    ServoSetting[1] = {};
    ServoSetting[1].servoId = 0x1234;  // roll
    ServoSetting[1].installed = 1;
    ServoSetting[0] = {};
    ServoSetting[0].servoId = 0x5678;  // pitch
    DetectedServoCount = 0;
    BuildServoSetupPage(&page);
    EXPECT_EQ(TextAt(page, 430, 200), "YES");
    EXPECT_EQ(TextAt(page, 430, 220), "NO");
    EXPECT_EQ(TextAt(page, 430, 240), " - - -");
    EXPECT_EQ(TextAt(page, 430, 300), " - - -");
    // Detected entries are matched to settings by servo id, not by index. Once the pitch id is
    // detected, the pitch row reads YES even though its installed field is 0. The third member is
    // the flags field, set later on the roll entry.
    DetectedServo[0] = {0x5678, 3, 1};
    DetectedServo[1] = {0x1234, 12, 0};
    DetectedServoCount = 2;
    BuildServoSetupPage(&page);
    EXPECT_EQ(TextAt(page, 430, 220), "YES");
    EXPECT_EQ(TextAt(page, 430, 240), "12 %");
    EXPECT_EQ(TextAt(page, 245, 260), "Pitch Servo Installed:");
    EXPECT_EQ(TextAt(page, 430, 300), "3 %");
    // Deflection reads NOT DONE while the roll entry's flags are 0, even though the pitch entry's
    // flags are 1. It reads FINISHED once both are set.
    BuildServoDeflectionPage(&page);
    EXPECT_EQ(TextAt(page, 415, 232), "NOT DONE");
    EXPECT_EQ(TextAt(page, 495, 252), " - - -");  // roll not calibrated
    EXPECT_EQ(TextAt(page, 495, 272), " - - -");  // nothing reads the lever channel here
    DetectedServo[1].flags = 1;
    BuildServoDeflectionPage(&page);
    EXPECT_EQ(TextAt(page, 415, 232), "FINISHED");
    // DetectedServoCount is a global that SetUp does not reset.
    DetectedServoCount = 0;
}

TEST_F(InfoPageTest, AxisPagesFormatAnglesWithSignAndSpeedsInTheUnit) {
    static TInfoPage page;
    AutopilotSetting = {};
    AutopilotSetting.rollMode = 2;
    AutopilotSetting.rollSensitivity = 7;
    // Angles are in hundredths of a degree and keep their sign: -150 becomes "-1.5 °" and 300
    // becomes "3.0 °".
    AutopilotSetting.maxBank = -150;  // hundredths: -1.5 degrees
    AutopilotSetting.turnRate = 300;
    BuildRollAxisPage(&page);
    EXPECT_EQ(TextAt(page, 430, 220), "7");
    EXPECT_EQ(TextAt(page, 430, 240), "Bank Angle");
    EXPECT_EQ(TextAt(page, 430, 260), "-1.5 \xB0");
    EXPECT_EQ(TextAt(page, 430, 280), "3.0 \xB0");
    // Pitch mode 5 has no name and reads the unknown-state text.
    AutopilotSetting.pitchMode = 5;
    AutopilotSetting.maxPitch = -50;
    // Speeds are in tenths of km/h. The same 100 km/h reads 54 kts or 62 mph depending on the
    // airspeed unit.
    AutopilotSetting.minSpeed = 1000;  // 100 km/h
    AutopilotSetting.maxSpeed = 2500;
    UnitsSetting.airspeed = UnitKnots;
    BuildPitchAxisPage(&page);
    EXPECT_EQ(TextAt(page, 430, 235), "Unknow state");
    EXPECT_EQ(TextAt(page, 430, 255), "-0.5 \xB0");
    EXPECT_EQ(TextAt(page, 430, 275), "54 kts");   // (540 + 5) / 10
    EXPECT_EQ(TextAt(page, 430, 295), "135 kts");  // (1350 + 5) / 10
    UnitsSetting.airspeed = UnitMph;
    BuildPitchAxisPage(&page);
    EXPECT_EQ(TextAt(page, 430, 275), "62 mph");
}

// The overlay painter draws a page by its flag, in the see-through scheme with its raster operations.
TEST_F(InfoPageTest, PainterDrawsUnitsPageSeeThrough) {
    // Scheme 2 is reset and the page flag cleared right after painting, so later tests see the
    // defaults.
    ScreenType = ScreenFlight;
    SetupModeActive = 0;
    UnitsPageShown = 1;
    OverlayScheme = 2;
    PaintOverlays(win);
    OverlayScheme = 0;
    UnitsPageShown = 0;
    const FGPixel filled = Under | 0x808080;
    EXPECT_EQ(At(510, 305), filled);                     // box fill ORed over the page
    EXPECT_EQ(At(245, 250), filled & 0x585858);          // outline ANDed with the scheme's paper
    // One pixel left of the box edge at x 245 is untouched.
    EXPECT_EQ(At(244, 250), Under);
    EXPECT_EQ(PanelInk, DefaultPanelColour);             // the painter restores the panel colours
    // Clearing and repainting with the flag off shows that the painter draws nothing for this
    // page.
    win->clear(Under);
    PaintOverlays(win);
    EXPECT_EQ(At(510, 305), Under);                      // flag cleared: nothing drawn
}

// ---- range and limits ----

void SetLimits() {
    // The cells expected below show how fields map to columns. Seven-field records place their
    // fields in columns 0, 3, 4, 5, 1 and 2. Six-field records (tanks, fuel, EGT, CHT) place
    // theirs in columns 0, 1, 2, 4 and 5. A zero leaves its cell empty.
    LimitRpm = {6000, 5500, 5800, 5900, 0, 0, 0, {}};
    LimitMap = {1500, 0, 1300, 0, 0, 300, 0, {}};
    LimitRotorRpm = {8000, 0, 7000, 7500, 0, 2000, 0, {}};
    LimitOilPress = {100, 50, 70, 80, 8, 15, 0, {}};
    LimitOilTemp = {150, 110, 120, 130, -18, 50, 0, {}};
    LimitWaterCht = {150, 100, 110, 120, 0, 0, 0, {}};
    LimitWaterAux = {150, 100, 110, 120, 0, 0, 0, {}};
    LimitTankLeft = {800, 100, 0, 0, 0, 0, {}};
    LimitTankRight = {800, 100, 0, 0, 0, 0, {}};
    LimitFuelPress = {600, 15, 20, 400, 500, 0, {}};
    LimitFuelFlow = {400, 0, 0, 0, 350, 0, {}};
    LimitEgt = {9000, 0, 0, 8500, 8800, 0, {}};
    LimitCht = {1500, 0, 0, 1200, 1350, 0, {}};
    memset(SupplyLimit, 0, sizeof SupplyLimit);
    // Supply 0 fills row 14 and supply 3 fills row 15. Tenths are shown, so 160 becomes "16.0" and
    // -150 becomes "-15.0".
    SupplyLimit[0].range = 160, SupplyLimit[0].alarmMin = 110, SupplyLimit[0].warningMin = 120;
    SupplyLimit[0].warning = 145, SupplyLimit[0].alarm = 150;
    SupplyLimit[3].range = 400, SupplyLimit[3].alarmMin = -150, SupplyLimit[3].alarm = 300;
}

// One expected table cell. Row and col index the grid; col goes from 0 to 5.
struct TCellCase {
    int row, col;
    const char* text;  // "" = the cell is empty
};
// Left edges of the six value columns, 70 pixels apart. Values are right-aligned to end 55 pixels
// past the left edge.
constexpr int ColumnX[6] = {185, 255, 325, 395, 465, 535};

// Probes each cell at its right end: x is ColumnX + 55 and y is 35 + 20 x row. Row 4, column 3 is
// probed at (450, 115). An empty expectation requires that no text exists there at all. A
// non-empty one must also be right-aligned.
void ExpectCells(const TInfoPage& page, std::initializer_list<TCellCase> cases) {
    for (const TCellCase& c : cases) {
        const int x = ColumnX[c.col] + 55, y = 35 + 20 * c.row;
        const TPageText* t = FindPageText(page, x, y);
        if (!c.text[0]) {
            EXPECT_EQ(t, nullptr) << "row " << c.row << " col " << c.col << ": " << (t ? t->text : "");
            continue;
        }
        ASSERT_NE(t, nullptr) << "row " << c.row << " col " << c.col;
        EXPECT_STREQ(t->text, c.text) << "row " << c.row << " col " << c.col;
        EXPECT_EQ(t->align, PageAlignRight);
    }
}

TEST_F(InfoPageTest, RangeLimitsMetricAtThePlacedRows) {
    SetLimits();
    // Sixteen unit fields set by position, with a metric mix.
    UnitsSetting = {2, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0};
    static TInfoPage page;
    BuildRangeLimitsPage(&page);
    EXPECT_EQ(TextAt(page, 25, 55), "RPM (rpm):");
    EXPECT_EQ(TextAt(page, 25, 75), "MAP (mBar):");
    EXPECT_EQ(TextAt(page, 25, 115), "Oil Press (bar):");
    EXPECT_EQ(TextAt(page, 25, 135), "Oil Temp (\xB0" "C):");
    EXPECT_EQ(TextAt(page, 25, 195), "Left/Total tank (l):");
    EXPECT_EQ(TextAt(page, 25, 255), "Fuel flow (l/h):");
    EXPECT_EQ(TextAt(page, 25, 275), "EGT (\xB0" "C):");
    EXPECT_EQ(TextAt(page, 25, 335), "Current 1 (A):");
    ExpectCells(page, {
        {1, 0, "6000"}, {1, 1, ""}, {1, 3, "5500"}, {1, 4, "5800"}, {1, 5, "5900"},
        {2, 0, "1500"}, {2, 2, "300"}, {2, 4, "1300"}, {2, 5, ""},
        {3, 1, ""}, {3, 2, "2000"}, {3, 4, "7000"}, {3, 5, "7500"},
        {4, 0, "10.0"}, {4, 1, "0.8"}, {4, 2, "1.5"}, {4, 3, "5.0"}, {4, 4, "7.0"}, {4, 5, "8.0"},
        {5, 0, "150"}, {5, 1, "-18"}, {5, 2, "50"}, {5, 3, "110"},
        {6, 3, "100"}, {7, 5, "120"},
        {8, 0, "80.0"}, {8, 1, "10.0"}, {9, 1, "10.0"},
        {10, 0, "6.00"}, {10, 1, "0.15"}, {10, 2, "0.20"}, {10, 4, "4.00"}, {10, 5, "5.00"},
        {11, 0, "40.0"}, {11, 5, "35.0"}, {11, 3, ""},
        {12, 0, "900"}, {12, 4, "850"}, {12, 5, "880"}, {13, 5, "135"},
        {14, 0, "16.0"}, {14, 1, "11.0"}, {14, 2, "12.0"}, {14, 4, "14.5"}, {14, 5, "15.0"},
        {15, 0, "40.0"}, {15, 1, "-15.0"}, {15, 2, ""}, {15, 5, "30.0"},
    });

    // Paints in copy mode for both the box and the text, on the Fill paper.
    PaintInfoPage(win, page, DrawModeCopy, DrawModeCopy, Fill);
    Snapshot("range_limits_metric");
    // Column heads in their colours, the box outline, labels and values where they were put.
    EXPECT_EQ(At(215, 50), 0x000000u);
    EXPECT_EQ(At(285, 50), AlertColour);
    EXPECT_EQ(At(355, 50), WarningColour);
    EXPECT_EQ(At(425, 50), 0x00C800u);
    EXPECT_EQ(At(5, 200), 0x000000u);
    EXPECT_EQ(At(4, 200), Under);
    EXPECT_EQ(At(615, 200), Under);
    // The title is white on black.
    ExpectText(190, 15, "Range ", WhiteColour, 0x000000);
    ExpectText(25, 55, "RPM (rpm):");
    ExpectRight(395 + 55, 115, "5.0");
    ExpectRight(255 + 55, 135, "-18");
    ExpectRight(535 + 55, 235, "5.00");
    ExpectRight(255 + 55, 335, "-15.0");
}

// The columns close under the last row, "Current 3", not through it.
TEST_F(InfoPageTest, RangeLimitsColumnsCloseUnderTheLastRow) {
    SetLimits();
    // Gives the last supply row a range, so it shows "50.0".
    SupplyLimit[5].range = 500;
    static TInfoPage page;
    BuildRangeLimitsPage(&page);
    PaintInfoPage(win, page, DrawModeCopy, DrawModeCopy, Fill);
    ExpectText(25, 415, "Current 3 (A):");
    ExpectRight(185 + 55, 415, "50.0");
    EXPECT_EQ(At(190, 424), Fill);  // no line crosses the row beside its value
    EXPECT_NE(At(215, 439), Fill);  // the outline's bottom line
    EXPECT_EQ(At(215, 440), Fill);
}

TEST_F(InfoPageTest, RangeLimitsUsUnitsConvertEveryRow) {
    SetLimits();
    // US units. Pressures, temperatures and fuel are all converted. For example, 150 °C becomes
    // 302 °F and 1500 mBar becomes 44.3 inHg.
    UnitsSetting = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    static TInfoPage page;
    BuildRangeLimitsPage(&page);
    EXPECT_EQ(TextAt(page, 25, 75), "MAP (inHg):");
    EXPECT_EQ(TextAt(page, 25, 115), "Oil Press (psi):");
    EXPECT_EQ(TextAt(page, 25, 195), "Left/Total tank (gal):");
    EXPECT_EQ(TextAt(page, 25, 255), "Fuel flow (gal/h):");
    ExpectCells(page, {
        {1, 0, "6000"},
        {2, 0, "44.3"}, {2, 2, "8.9"}, {2, 4, "38.4"},
        {4, 0, "145"}, {4, 1, "12"}, {4, 2, "22"}, {4, 3, "73"}, {4, 4, "102"}, {4, 5, "116"},
        // -18 C is 0 F: a minimum of 0 F is not shown.
        {5, 0, "302"}, {5, 1, ""}, {5, 2, "122"}, {5, 3, "230"}, {5, 4, "248"}, {5, 5, "266"},
        {6, 0, "302"}, {6, 3, "212"},
        {8, 0, "21.1"}, {8, 1, "2.6"},
        {10, 0, "87.0"}, {10, 1, "2.2"}, {10, 2, "2.9"}, {10, 4, "58.0"}, {10, 5, "72.5"},
        {11, 0, "10.6"}, {11, 5, "9.2"},
        {12, 0, "1652"}, {12, 4, "1562"}, {12, 5, "1616"}, {13, 5, "275"},
        {14, 0, "16.0"},
    });
    PaintInfoPage(win, page, DrawModeCopy, DrawModeCopy, Fill);
    Snapshot("range_limits_us");
    ExpectText(25, 75, "MAP (inHg):");
    // A pixel just inside the right end of the hidden 0 °F minimum stays Fill, so nothing was
    // drawn there.
    EXPECT_EQ(At(255 + 54, 137), Fill);  // the hidden 0 F minimum
    ExpectRight(465 + 55, 75, "38.4");
    ExpectRight(535 + 55, 255, "9.2");
}

TEST_F(InfoPageTest, RangeLimitsKgPerCm2AddsFiveBeforeDividing) {
    SetLimits();
    UnitsSetting.enginePress = UnitKpCm2;
    static TInfoPage page;
    BuildRangeLimitsPage(&page);
    EXPECT_EQ(TextAt(page, 25, 115), "Oil Press (kg/cm2):");
    ExpectCells(page, {{4, 0, "10.1"}, {4, 1, "0.8"}, {10, 0, "6.11"}, {10, 1, "0.15"}, {10, 5, "5.09"}});
}

// Manifold unit 5 is unknown, so the MAP row loses both its label and its cells. kPa engine
// pressure removes the oil and fuel pressure rows. Russian moves the labels from x 25 to 15.
// LanguageId is restored right after the build, before any assertion can stop the test.
TEST_F(InfoPageTest, RangeLimitsLeavesOutRowsOfUnknownUnitsAndMovesLabelsInRussian) {
    SetLimits();
    UnitsSetting = {};
    UnitsSetting.enginePress = UnitKPa;
    UnitsSetting.manifoldPress = 5;
    LanguageId = LanguageRussian;
    static TInfoPage page;
    BuildRangeLimitsPage(&page);
    LanguageId = 1033;
    EXPECT_EQ(TextAt(page, 15, 55), "RPM (rpm):");
    EXPECT_EQ(FindPageText(page, 15, 75), nullptr);   // MAP
    EXPECT_EQ(FindPageText(page, 15, 115), nullptr);  // oil pressure
    EXPECT_EQ(FindPageText(page, 15, 235), nullptr);  // fuel pressure
    EXPECT_EQ(FindPageText(page, 240, 75), nullptr);
    EXPECT_EQ(TextAt(page, 15, 135), "Oil Temp (\xB0" "F):");
}

// ---- sensors ----

TEST_F(InfoPageTest, SensorsNameTypesByTheirCatalogueList) {
    EngineGaugeConfig.cylinders = 4;
    EngineGaugeConfig.waterChtUsed = 1;  // channel 0x602, list 0x603
    EngineGaugeConfig.waterChtType = 0;
    EngineGaugeConfig.iatUsed = 1;       // channel 0x600, list 0x601
    EngineGaugeConfig.iatType = 0;
    EngineGaugeConfig.twoTanks = 1;
    EngineGaugeConfig.voltsMask = 2;
    memset(SupplyNameSetting, 0, sizeof SupplyNameSetting);
    SupplyNameSetting[1].flags = 1;
    memcpy(SupplyNameSetting[1].name, "LIGHTS", 6);
    static TInfoPage page;
    BuildSensorsPage(&page);
    // The unused sensor reads "not used". With four cylinders, the right column starts with "4x".
    EXPECT_EQ(TextAt(page, 125, 110), "not used");
    EXPECT_EQ(TextAt(page, 5, 210), "Water CHT:");
    EXPECT_EQ(TextAt(page, 125, 210), "4205-05");
    EXPECT_EQ(TextAt(page, 5, 250), "Left tank:");
    EXPECT_EQ(TextAt(page, 5, 270), "Right tank:");
    EXPECT_EQ(TextAt(page, 385, 110), "4x");
    EXPECT_EQ(TextAt(page, 385, 130), "4205-39");
    // voltsMask 2 marks the second supply as used, and that supply shows its stored name "LIGHTS".
    // The first supply keeps "BATTERY" and reads "not used".
    EXPECT_EQ(TextAt(page, 385, 170), "\"BATTERY\", not used");
    EXPECT_EQ(TextAt(page, 385, 190), "\"LIGHTS\", used");
    EXPECT_EQ(TextAt(page, 265, 230), "Current 1:");
    // The box starts left of the screen: it is clipped, nothing breaks.
    SensorsPageShown = 1;
    DrawSensorsPage(win, DrawModeCopy, DrawModeCopy, Fill);
    SensorsPageShown = 0;
    EXPECT_EQ(At(0, 200), Fill);
    EXPECT_EQ(At(624, 200), 0x000000u);
    EXPECT_EQ(At(625, 200), Under);

    // The air-temperature page reuses the same page object. The IAT type 0 names the same part as
    // on the sensors page.
    BuildAirTempSensorsPage(&page);
    EXPECT_EQ(TextAt(page, 250, 200), "4205-39");
    EXPECT_EQ(TextAt(page, 250, 240), "not used");
}

TEST_F(InfoPageTest, ThermocouplesPlaceNumbersAfterTheirLabels) {
    EngineGaugeConfig.cylinders = 2;
    // The first member is the thermocouple number. The EGT 1 number "3" is placed after its label.
    // shiftBy is one plus the index of the text it follows, and 0 means it follows none.
    EngineGaugeConfig.egt[0] = {3, 1};
    EngineGaugeConfig.cht[1] = {9, 0};
    static TInfoPage page;
    BuildThermocouplePage(&page);
    EXPECT_EQ(TextAt(page, 65, 50), "EGT 1:");
    EXPECT_EQ(TextAt(page, 135, 50), "Thermocouple No.");
    const TPageText* number = FindPageText(page, 140, 50);
    ASSERT_NE(number, nullptr);
    EXPECT_STREQ(number->text, "3");
    ASSERT_GT(number->shiftBy, 0);
    EXPECT_STREQ(page.texts[number->shiftBy - 1].text, "Thermocouple No.");
    EXPECT_EQ(TextAt(page, 135, 70), "Not Connected");
    // An unconnected thermocouple has no type text at x 390.
    EXPECT_EQ(FindPageText(page, 390, 70), nullptr);
    EXPECT_EQ(TextAt(page, 65, 100), "CHT 1:");  // half a row below the exhaust slots
    EXPECT_EQ(TextAt(page, 140, 120), "9");
    EXPECT_EQ(TextAt(page, 390, 120), "4205-04H2");
    // The count is clamped to the slots, so the last EGT row is 6, at y 50 + 5 x 20 = 150.
    EngineGaugeConfig.cylinders = 99;  // a damaged count stays inside the slots
    BuildThermocouplePage(&page);
    EXPECT_EQ(TextAt(page, 65, 150), "EGT 6:");
}

// ---- aircraft ----

TEST_F(InfoPageTest, AircraftPageByScreenTypeAndTankCount) {
    // Each case gives a screen type, a tank count and a layout, with the expected box position,
    // height and last row. On screen 1, the full layout keeps the box centred at y 230: removing
    // rows moves the top down by half the lost height.
    memset(&AircraftIdSetting, 0, sizeof AircraftIdSetting);
    MiscSetting[MiscPitchOffset].value = -15;
    MiscSetting[MiscRollOffset].value = -5;
    FuelFlowSetting = {};
    FuelFlowSetting.kFactor = 6000;
    FuelFlowSetting.pressOffset = -25;
    // Sensor setting {2, 243} is shown as "1:2.43".
    RpmSensorSetting[0] = {2, 243};
    struct {
        int screen, tanks;
        int variant;
        int x, top, h;
        int lastRowY;
        const char* lastLabel;
    } const cases[] = {
        {1, 2, 0, 20, 20, 420, 65 + 17 * 20, "Main switch control:"},
        {1, 1, 0, 20, 40, 380, 85 + 15 * 20, "Main switch control:"},
        {1, 0, 0, 20, 70, 320, 115 + 12 * 20, "Main switch control:"},
        {2, 2, 0, 50, 130, 220, 175 + 6 * 20, "Gear Down:"},
        {5, 0, 0, 50, 130, 220, 175 + 6 * 20, "Gear Down:"},
        {1, 2, 1, 20, 180, 100, 245, "Backlight dimmer ctrl:"},
        {3, 1, 1, 50, 180, 100, 245, "Backlight dimmer ctrl:"},
    };
    static TInfoPage page;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << " tanks " << c.tanks << " variant " << c.variant);
        ScreenType = c.screen;
        EngineGaugeConfig.tankUsed = c.tanks > 0;
        EngineGaugeConfig.twoTanks = c.tanks == 2;
        BuildAircraftPage(&page, c.variant);
        EXPECT_EQ(page.x, c.x);
        EXPECT_EQ(page.y, c.top);
        EXPECT_EQ(page.h, c.h);
        EXPECT_EQ(page.w, 500);
        EXPECT_EQ(TextAt(page, c.x + 140, c.top + 10), "Setting and calibration");
        EXPECT_EQ(TextAt(page, c.x + 20, c.lastRowY), c.lastLabel);
        EXPECT_EQ(FindPageText(page, c.x + 20, c.lastRowY + 20), nullptr);
        if (c.variant == 0) {
            EXPECT_EQ(TextAt(page, c.x + 320, c.top + 45), "AIRCRAFT");
        }

        win->clear(Under);
        // A flag of 1 draws the full layout and 2 draws the short one.
        AircraftPageShown = c.variant ? 2 : 1;
        DrawAircraftPage(win, DrawModeCopy, DrawModeCopy, Fill);
        AircraftPageShown = 0;
        // Checks the black outline at the left edge, the Fill just above the bottom, and Under
        // just below the box.
        EXPECT_EQ(At(c.x, c.top + 5), 0x000000u);
        EXPECT_EQ(At(c.x + 5, c.top + c.h - 2), Fill);
        EXPECT_EQ(At(c.x + 5, c.top + c.h + 1), Under);
        ExpectText(c.x + 20, c.lastRowY, c.lastLabel);
        const std::string name = "aircraft_screen" + std::to_string(c.screen) + "_tanks" + std::to_string(c.tanks) +
                                 (c.variant ? "_short" : "_full");
        Snapshot(name.c_str());
    }
    // Flight screens: offsets with their sign.
    ScreenType = ScreenFlight;
    BuildAircraftPage(&page, 0);
    EXPECT_EQ(TextAt(page, 370, 195), "-1.5");
    EXPECT_EQ(TextAt(page, 370, 215), "-0.5");
    // Engine screen, two tanks, US gallons: k-factor per gallon to tens, offset in psi.
    ScreenType = ScreenEngine;
    EngineGaugeConfig.tankUsed = 1;
    EngineGaugeConfig.twoTanks = 1;
    UnitsSetting.fuel = UnitUsGallon;
    UnitsSetting.enginePress = UnitPsi;
    BuildAircraftPage(&page, 0);
    EXPECT_EQ(TextAt(page, 40, 165), "Fuel flow k-factor (gal):");
    EXPECT_EQ(TextAt(page, 340, 165), "22710");  // 6000 x 3.785 = 22712, to tens
    EXPECT_EQ(TextAt(page, 40, 205), "Fuel press offset (psi):");
    EXPECT_EQ(TextAt(page, 340, 205), "-3.60");  // -25 x 145 / 100 x 10 hundredths of psi
    EXPECT_EQ(TextAt(page, 40, 225), "Left tank:");
    EXPECT_EQ(TextAt(page, 40, 265), "Unexhaustible fuel in left tank (gal):");
    EXPECT_EQ(TextAt(page, 340, 345), "1:2.43");
}

// ---- fuel-pressure zero calibration ----

class ZeroCalibTest : public InfoPageTest {
protected:
    // Uses a temporary configuration folder so that SetSS and GetSS work on a real store loaded
    // with all settings. The calibration clock is replaced with a lambda that returns `now`, so
    // tests advance time by hand; 2000 units is 2 s. An offset of 12 in bar reads "0.12 bar".
    void SetUp() override {
        InfoPageTest::SetUp();
        dir = new ConfigTempDir;
        ASSERT_EQ(ConfigManager.Create(), 0);
        ASSERT_EQ(LoadSetting(nullptr, KindAll, 0), 0);
        now = 1000000;
        savedClock = FuelPressCalibClock;
        FuelPressCalibClock = [this] { return now; };
        UnitsSetting.enginePress = UnitBar;
        FuelFlowSetting.pressOffset = 12;
    }
    // Restores the clock and releases the store before deleting its folder, in the reverse order
    // of SetUp.
    void TearDown() override {
        FuelPressCalibClock = savedClock;
        ConfigManager.Release();
        delete dir;
        InfoPageTest::TearDown();
    }
    // Rebuilds the box and reads the message centred at (400, 260).
    std::string Message() {
        static TInfoPage page;
        BuildFuelPressCalibBox(&page);
        return TextAt(page, 400, 260);
    }
    // One paint step. State changes such as Send to Wait and the timeouts happen here, as the
    // tests show.
    void Frame() { DrawFuelPressZeroCalib(win); }
    // The device answers in its command block.
    void Answer(uint8_t status) {
        GyroProcess.status = status;
        ASSERT_EQ(SetSS(SsGyroProcess, 0), 0);
        GyroProcess = {};
    }

    ConfigTempDir* dir = nullptr;
    int64_t now = 0;
    std::function<int64_t()> savedClock;
};

// Set moves from WaitSet to Send1, and the first frame sends the command and waits. Steps of 0,
// 500, 1000 and 499 add up to 1999, which is still waiting. One more unit reaches 2000, and the
// sensor step fails.
TEST_F(ZeroCalibTest, WaitsTwoSecondsThenFailsWithoutAnAnswer) {
    FuelPressCalibState = FuelCalibWaitSet;
    BindFuelPressCalibKeys();
    EXPECT_EQ(Message(), "Press Set to store new value");
    Keyboard.Dispatch(KeySoft4);
    EXPECT_EQ(FuelPressCalibState, FuelCalibSend1);
    Frame();
    EXPECT_EQ(FuelPressCalibState, FuelCalibWait1);
    // The command went to the store as the device would read it.
    GyroProcess = {};
    ASSERT_EQ(GetSS(SsGyroProcess, 0), 0);
    EXPECT_EQ(GyroProcess.request, FuelCalibCommandZero);
    EXPECT_EQ(GyroProcess.sent, 1);
    for (int64_t step : {0, 500, 1000, 499}) {
        now += step;
        Frame();
        EXPECT_EQ(FuelPressCalibState, FuelCalibWait1) << now;
        EXPECT_EQ(Message(), "Please wait...");
    }
    now += 1;  // 2 s after the command
    Frame();
    EXPECT_EQ(FuelPressCalibState, FuelCalibSensorFailed);
    EXPECT_EQ(Message(), "Sensor calibration failed !");
    // The centred message starts at 400 minus half its width and is drawn in ink 0 on PanelInk
    // paper.
    ExpectText(400 - FGFontManager::textwidth(OverlayRoleFont(PageFontBody), "Sensor calibration failed !") / 2, 260,
               "Sensor calibration failed !", 0, PanelInk);
    static TInfoPage box;
    BuildFuelPressCalibBox(&box);
    EXPECT_EQ(TextAt(box, 220, 225), "Offset value: 0.12 bar");
    // OK leaves.
    const EVENT_ITEM* ok = Keyboard.FindBinding(KeyCode(KeySoft4));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->label, 66);
    Keyboard.Dispatch(KeySoft4);
    EXPECT_EQ(FuelPressCalibState, FuelCalibHidden);
}

// An answer of 1 to the first command, followed by 2000 units, gives Done. The second command gets
// no answer, so 2500 units later the ECU step fails on its own.
TEST_F(ZeroCalibTest, ScriptedAnswerSucceedsAndSecondCommandFailsAlone) {
    FuelPressCalibState = FuelCalibSend1;
    Frame();
    Answer(1);
    now += 2000;
    Frame();
    EXPECT_EQ(FuelPressCalibState, FuelCalibDone);
    EXPECT_EQ(Message(), "Calibration has been done.");

    FuelPressCalibState = FuelCalibSend2;
    Frame();
    EXPECT_EQ(FuelPressCalibState, FuelCalibWait2);
    now += 2500;
    Frame();
    EXPECT_EQ(FuelPressCalibState, FuelCalibEcuFailed);
    EXPECT_EQ(Message(), "ECU calibration failed !");
}

// Error states have their own messages, and the hidden state gives an empty one.
TEST_F(ZeroCalibTest, CancelLeavesFromEveryState) {
    char text[64];
    EXPECT_STREQ(FuelPressCalibMessage(FuelCalibSensorError, text, sizeof text), "Sensor error !");
    EXPECT_STREQ(FuelPressCalibMessage(FuelCalibEcuCommError, text, sizeof text), "ECU communication error !");
    EXPECT_STREQ(FuelPressCalibMessage(FuelCalibHidden, text, sizeof text), "");
    // In every visible state, soft key 3 cancels with label 45. Every other key except soft key 4
    // is bound, so none falls through. Cancelling hides the box and clears SoftKeyHold.
    for (int state = FuelCalibWaitSet; state <= FuelCalibEcuFailed; ++state) {
        SCOPED_TRACE(state);
        FuelPressCalibState = state;
        BindFuelPressCalibKeys();
        const EVENT_ITEM* cancel = Keyboard.FindBinding(KeyCode(KeySoft3));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->label, 45);
        // The other keys are held: none reaches the default handler.
        for (char k : std::string(AllKeys))
            if (k != KeySoft3 && k != KeySoft4) EXPECT_NE(Keyboard.FindBinding(KeyCode(k)), nullptr) << k;
        Keyboard.Dispatch(KeySoft3);
        EXPECT_EQ(FuelPressCalibState, FuelCalibHidden);
        EXPECT_EQ(SoftKeyHold, 0);
    }
    // A hidden calibration draws nothing and sends nothing.
    win->clear(Under);
    Frame();
    EXPECT_EQ(At(400, 200), Under);
}

}  // namespace
