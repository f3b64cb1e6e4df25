// The status bar, the soft-key buttons and captions and the level sliders drawn
// into an 800 x 480 buffer used as the main window, probed at known pixels.
#include "statusbar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aver_block.h"
#include "averdata.h"
#include "configmanager.h"
#include "fgbitmap.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "page_assets.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "settingvars.h"
#include "shellhooks.h"
#include "shellstate.h"
#include "units.h"
// The bench's bezel geometry (constants only).
#include "../bench/Unit1.h"

namespace {

// Colours that the probes compare against; Bg is also the clear colour of the buffer, so a pixel
// that still equals Bg was not drawn by the call under test.
constexpr FGPixel Bg = 0x303030;
constexpr FGPixel Black = 0x000000;
constexpr FGPixel White = 0xFFFFFF;
constexpr FGPixel Focus = 0xFCE000;
constexpr FGPixel Green = 0x00F800;

// Installed as SoftKeyLabel in SetUp: KeySoft2 gets an empty label so the tests can see that a key
// without text gets no button, and every key not listed yields nullptr.
const char* Labels(int key) {
    switch (key) {
        case KeyLeftPush: return "MENU";
        case KeySoft1: return "BARO";
        case KeySoft2: return "";
        case KeySoft3: return "NAV";
        case KeySoft4: return "MAP";
        case KeyRightPush: return "PAGE";
        default: return nullptr;
    }
}

// SetUp points MainWindow at this fixture's buffer; TearDown puts back each global a test may
// change, since those globals outlive the test and would leak into the next one.
class StatusBar : public ::testing::Test {
protected:
    // The page pictures are loaded once for the suite and freed after its last test; the button
    // probes read them from MainPictures.
    static void SetUpTestSuite() { LoadPageAssets(); }
    static void TearDownTestSuite() { FreeMainPictures(); }

    void SetUp() override {
        MainWindow = &win;
        SoftKeyLabel = Labels;
        LayoutCaps = CapEnginePage | CapFlightPage;
        // 15 is the rest height that the caption-bar test expects the bar to grow from and shrink
        // back to.
        KeyBarHeight = 15;
        // With NoValue the battery text carries no minutes unless a test writes batRemain.
        RefreshValues.batRemain = NoValue;
    }
    void TearDown() override {
        MainWindow = nullptr;
        SoftKeyLabel = nullptr;
        KeyPressed = 0;
        KeyAlarmBlink = 0;
        std::memset(StatusInputFlags, 0, sizeof StatusInputFlags);
        PowerOffMonitoring = PowerOffMissCount = 0;
        OneSecondCountdown[0] = OneSecondCountdown[1] = 0;
        DemoMarker = 0;
        RefreshValues = TRefreshValues{};
        BrightnessSetting.level = 500;
        // Emptying the first character of each caption keeps labels copied by one test's
        // UpdateSoftKeyCaptions out of the next test.
        for (TDisplayItem& it : SoftKeyCaptions6) it.text[0] = '\0';
    }

    // Clearing to Bg first means each probe sees only what this one call of DrawStatusBar drew;
    // each call also moves KeyBarHeight one step, as the growth test shows.
    void Frame() {
        win.clear(Bg);
        DrawStatusBar(&win);
    }
    // Row-major with an 800-pixel stride and no bounds check, so callers keep x in [0, 800) and y
    // in [0, 480).
    FGPixel At(int x, int y) const { return win.pixels[y * 800 + x]; }
    // Counts pixels of colour c in the half-open box [x0, x1) x [y0, y1); the count is 0 when x1
    // <= x0 or y1 <= y0.
    int Count(int x0, int y0, int x1, int y1, FGPixel c) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += At(x, y) == c;
        return n;
    }
    static int StatusFont() { return DisplayFonts[FontEuromode16]; }
    // The framed status text at (x, 0): yellow frame exactly the text's width wide.
    void ExpectFramed(int x, const char* text) const {
        const int tw = FGFontManager::textwidth(StatusFont(), text);
        EXPECT_EQ(At(x, 0), Focus) << text;
        EXPECT_EQ(At(x + tw - 1, 16), Focus) << text;
        EXPECT_EQ(At(x + tw - 1, 8), Focus) << text;
        // The column just past the text is not yellow, so the frame is exactly as wide as the
        // text.
        EXPECT_NE(At(x + tw, 8), Focus) << text;
        // More than 20 yellow and more than 20 black pixels inside the frame show yellow glyphs on
        // a black ground.
        EXPECT_GT(Count(x + 1, 1, x + tw - 1, 16, Focus), 20) << text;
        EXPECT_GT(Count(x + 1, 1, x + tw - 1, 16, Black), 20) << text;
    }

    FGDrawBuffer win{800, 480, FG_TYPE_BITMAP, Bg};
};

TEST_F(StatusBar, CaptionBarGrowsWhileAKeyIsPressedAndShrinksAfter) {
    KeyPressed = 1;
    // The bar grows 3 px per frame while the key is held, 15 to 18, 21 and 24, then stops at 25;
    // the black top row at 480 - h with background just above it proves the drawn height matches
    // KeyBarHeight.
    const int heights[5] = {18, 21, 24, 25, 25};
    for (int h : heights) {
        Frame();
        EXPECT_EQ(KeyBarHeight, h);
        EXPECT_EQ(At(400, 480 - h), Black) << h;
        EXPECT_EQ(At(400, 479 - h), Bg) << h;
    }
    KeyPressed = 0;
    // After release it shrinks 3 px per frame, 25 to 22, 19 and 16, then stops at 15.
    for (int h : {22, 19, 16, 15, 15}) {
        Frame();
        EXPECT_EQ(KeyBarHeight, h);
    }
}

TEST_F(StatusBar, ButtonsOnlyAtFullHeightAndOnlyForKeysWithLabels) {
    const FGBitmap* wide = MainPictures[PicTlacitko];
    const FGBitmap* narrow = MainPictures[PicTlacitko1];
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    // The face colour is read from the picture itself, so the probe holds whatever the artwork is.
    const FGPixel face = wide->pixels[10 * wide->width + 50];
    KeyPressed = 1;
    // The first three frames, at heights 18, 21 and 24, draw no button face anywhere in the bottom
    // 25 rows.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_EQ(Count(0, 455, 800, 480, face), 0) << "frame " << i;
    }
    Frame();   // 25: the buttons appear
    // Wide buttons sit at y 458; probing 50 and 10 into a button hits the same pixel as the
    // picture sample above.
    EXPECT_EQ(At(119 + 50, 458 + 10), face);            // the first soft key has a label
    // The left push uses the 90 px picture, probed at its middle column 45.
    EXPECT_EQ(At(10 + 45, 458 + 10), narrow->pixels[10 * narrow->width + 45]);   // the left push, 90 px
    EXPECT_NE(At(239 + 50, 458 + 10), face);            // the second soft key has none
    EXPECT_EQ(At(579 + 50, 458 + 10), face);
    // The red set while the alarm blinks.
    KeyAlarmBlink = 1;
    Frame();
    const FGBitmap* red = MainPictures[PicTlacitkoRed];
    // With KeyAlarmBlink set, the same spot takes the pixel of the red picture.
    EXPECT_EQ(At(119 + 50, 458 + 10), red->pixels[10 * red->width + 50]);
}

TEST_F(StatusBar, CaptionsTakeTheLabelsCentredOnTheirButtons) {
    // Labels are copied into SoftKeyCaptions6 in key order: index 0 is the left push, 2 the empty
    // second soft key, 5 the right push.
    UpdateSoftKeyCaptions(0);
    EXPECT_STREQ(SoftKeyCaptions6[0].text, "MENU");
    EXPECT_STREQ(SoftKeyCaptions6[2].text, "");
    EXPECT_STREQ(SoftKeyCaptions6[5].text, "PAGE");
    Frame();
    // "BARO" centred in the 100 px of the first soft key at x 119.
    const int font = DisplayFonts[FontEuromode14];
    const int tw = FGFontManager::textwidth(font, "BARO");
    // Centring example: a text 40 px wide gives x0 = 119 + 30 = 149.
    const int x0 = 119 + (100 - tw) / 2;
    EXPECT_GT(Count(x0, 458, x0 + tw, 480, White), 15);
    // No white to the left or right of the text within the button's [119, 219) columns.
    EXPECT_EQ(Count(119, 458, x0 - 1, 480, White), 0);
    EXPECT_EQ(Count(x0 + tw + 1, 458, 219, 480, White), 0);
    // A held key: the larger font, 7 px higher, once.
    KeyPressed = 1;
    UpdateSoftKeyCaptions(21);
    // A second update with the key still held leaves y at 455 rather than moving it again.
    UpdateSoftKeyCaptions(30);
    EXPECT_EQ(SoftKeyCaptions6[1].fontCode, 11);
    EXPECT_EQ(SoftKeyCaptions6[1].y, 455);
    KeyPressed = 0;
    // Release brings back font code 8 and y 462, which is 455 + 7.
    UpdateSoftKeyCaptions(30);
    EXPECT_EQ(SoftKeyCaptions6[1].fontCode, 8);
    EXPECT_EQ(SoftKeyCaptions6[1].y, 462);
}

// The bezel of the bench: each of its keys under the caption that the display draws for
// it, the knobs' pushes too. The captions are found in the frame as the
// runs of their ink along the caption bar.
TEST_F(StatusBar, EachBezelKeySitsUnderItsCaption) {
    // One label for every key gives all six captions ink and so six runs; it is set before
    // UpdateSoftKeyCaptions because the captions take their text at that call.
    SoftKeyLabel = [](int) { return "MENU"; };
    UpdateSoftKeyCaptions(0);
    Frame();
    std::vector<std::pair<int, int>> runs;  // first and last column with caption ink
    for (int x = 0; x < 800; ++x) {
        if (Count(x, 458, x + 1, 480, White) == 0) continue;
        // A gap of more than 12 columns starts a new run, while the gaps between letters are
        // smaller; ink at 130 then 140 stays in one run, ink at 130 then 150 starts a second.
        if (runs.empty() || x - runs.back().second > 12)
            runs.push_back({x, x});
        else
            runs.back().second = x;
    }
    ASSERT_EQ(runs.size(), 6u);
    struct Row {
        char key;
        int button;  // its bezel button
    } rows[] = {{KeyLeftPush, 0}, {KeySoft1, 6}, {KeySoft2, 7}, {KeySoft3, 8}, {KeySoft4, 9}, {KeyRightPush, 3}};
    for (int i = 0; i < 6; ++i) {
        const TBezelButton& b = BezelButtons[rows[i].button];
        ASSERT_EQ(b.character, rows[i].key);
        // Middle of the run, rounded up, shifted by DisplayOffsetX into bezel coordinates; a run
        // from 130 to 169 gives (130 + 169 + 1) / 2 = 150.
        const int caption = (runs[size_t(i)].first + runs[size_t(i)].second + 1) / 2 + DisplayOffsetX;
        EXPECT_NEAR(b.x + b.w / 2, caption, 2) << "key " << rows[i].key;
    }
    // Each knob's centre must equal the centre of its push button, 0 for the left knob and 3 for
    // the right.
    EXPECT_EQ(KnobCentreX[0], BezelButtons[0].x + BezelButtons[0].w / 2);
    EXPECT_EQ(KnobCentreX[1], BezelButtons[3].x + BezelButtons[3].w / 2);
}

TEST_F(StatusBar, EightKeyButtonsFollowTheirCaptionItems) {
    // CapEightKeys moves the buttons onto SoftKeyCaptions8; forcing the bar to 25 lets this single
    // frame draw them.
    LayoutCaps |= CapEightKeys;
    KeyPressed = 1;
    KeyBarHeight = 25;
    Frame();
    const FGBitmap* n78 = MainPictures[PicTlacitko2];
    const FGBitmap* n90 = MainPictures[PicTlacitko1];
    // The pushes use the 78 px picture placed 3 px into the caption item and probed at column 39;
    // the soft keys use the 90 px picture placed 5 px in, probed at column 45.
    EXPECT_EQ(At(SoftKeyCaptions8[0].x + 3 + 39, 468), n78->pixels[10 * n78->width + 39]);   // the left push
    EXPECT_EQ(At(SoftKeyCaptions8[1].x + 5 + 45, 468), n90->pixels[10 * n90->width + 45]);   // the first soft key
    EXPECT_EQ(At(SoftKeyCaptions8[7].x + 3 + 39, 468), n78->pixels[10 * n78->width + 39]);   // the right push
    EXPECT_NE(At(SoftKeyCaptions8[3].x + 5 + 45, 468), n90->pixels[10 * n90->width + 45]);   // '6': no label
}

TEST_F(StatusBar, StatusLineByPowerInputs) {
    Frame();
    EXPECT_EQ(Count(0, 0, 400, 18, Focus), 0);   // nothing to say

    // Input 0 is the battery; without batRemain its text shows no minutes.
    StatusInputFlags[0] = 1;
    Frame();
    ExpectFramed(0, " BATTERY POWER  ");
    // A batRemain of 9000 is shown divided by 60, as 150 min.
    RefreshValues.batRemain = 150 * 60;
    Frame();
    ExpectFramed(0, " BATTERY POWER: 150 min ");

    StatusInputFlags[0] = 0;
    StatusInputFlags[1] = 1;
    Frame();
    ExpectFramed(0, " EXTERNAL POWER ");

    StatusInputFlags[1] = 0;
    // With both inputs cleared, power-off monitoring with two misses gives the main-switch text.
    PowerOffMonitoring = 1;
    PowerOffMissCount = 2;
    Frame();
    ExpectFramed(0, " MAIN SWITCH OFF ");

    OneSecondCountdown[CountdownSquelch] = 2;   // overwrites the power text
    CommRuntime.squelch = 1;
    Frame();
    ExpectFramed(0, " Squelch ON ");
    // TearDown does not reset CommRuntime, so the test clears squelch itself.
    CommRuntime.squelch = 0;
}

TEST_F(StatusBar, PowerDetailWithoutChannelsShowsDashes) {
    // No channels are subscribed in this fixture, so the volt fields read as dashes.
    OneSecondCountdown[CountdownPowerDetail] = 3;
    Frame();
    const int font = StatusFont();
    const int w = FGFontManager::textwidth(font, " MAIN INPUT POWER:  - - - V ");
    // The detail frame reaches down to row 50, below the status line, with black just inside its
    // corner at (w - 2, 49).
    EXPECT_EQ(At(w - 1, 50), Focus);
    EXPECT_EQ(At(w - 1, 25), Focus);
    EXPECT_NE(At(w, 25), Focus);
    EXPECT_EQ(At(w - 2, 49), Black);
    EXPECT_GT(Count(1, 33, w - 1, 49, Focus), 30);
}

TEST_F(StatusBar, DemoMarkCentredAtTheBottom) {
    DemoMarker = DemoMarkerValue;
    Frame();
    const int tw = FGFontManager::textwidth(StatusFont(), "DEMO MODE");
    // The sentinels leave last at -1 when no ink is found, which the ASSERT then catches.
    int first = 800, last = -1;
    for (int y = 468; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            if (At(x, y) == 0xF80000) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_GE(last, 0);
    EXPECT_GE(first, 400 - tw / 2);
    EXPECT_LE(last, 400 - tw / 2 + tw);
    // The ink stays within a text-width span centred on x 400, and its midpoint lies within 5 px
    // of 400.
    EXPECT_LT(std::abs((first + last) / 2 - 400), 6);
}

// ---------------------------------------------------------------- sliders

TEST_F(StatusBar, LevelSliderFillsByBrightnessAndClamps) {
    // The brightness slider's white frame spans 300 x 30 from (239, 200); level 500 of 1000 fills
    // half of 300, that is columns 239 to 388.
    win.clear(Bg);
    BrightnessSetting.level = 500;
    DrawLevelSlider();
    EXPECT_EQ(At(239, 200), White);          // frame corner
    EXPECT_EQ(At(239 + 299, 229), White);
    EXPECT_EQ(At(239 + 149, 215), Green);    // 150 px filled
    EXPECT_EQ(At(239 + 150, 215), 0u);       // the empty part has its own ground
    win.clear(Bg);
    // A level above 1000 is written back as 1000, so the setting itself changes; the fill then
    // reaches column 298, just inside the frame.
    BrightnessSetting.level = 1200;
    DrawLevelSlider();
    EXPECT_EQ(BrightnessSetting.level, 1000);
    EXPECT_EQ(At(239 + 298, 215), Green);
    win.clear(Bg);
    // A negative level is written back as 0 and nothing is filled.
    BrightnessSetting.level = -40;
    DrawLevelSlider();
    EXPECT_EQ(BrightnessSetting.level, 0);
    EXPECT_EQ(Count(239, 200, 539, 230, Green), 0);
}

TEST_F(StatusBar, PercentSlidersAtTheirPlaces) {
    win.clear(Bg);
    // Volume 40 fills 120 of 300 px from x 45, up to column 164; squelch 250 is written back as
    // 100 and fills the second slider to column 445 + 298.
    CommRuntime.volume = 40;
    CommRuntime.squelchLevel = 250;
    DrawPercentSlider1();
    DrawPercentSlider2();
    EXPECT_EQ(At(45 + 119, 425), Green);
    EXPECT_EQ(At(45 + 120, 425), 0u);
    EXPECT_EQ(CommRuntime.squelchLevel, 100);
    EXPECT_EQ(At(445 + 298, 425), Green);
    EXPECT_EQ(At(445, 410), White);
    EXPECT_EQ(At(445 + 299, 439), White);
}

TEST_F(StatusBar, SnapshotOfTheStatusBar) {
    UpdateSoftKeyCaptions(0);
    KeyPressed = 1;
    KeyBarHeight = 25;
    StatusInputFlags[0] = 1;
    RefreshValues.batRemain = 75 * 60;
    DemoMarker = DemoMarkerValue;
    Frame();
    BrightnessSetting.level = 650;
    DrawLevelSlider();
    CommRuntime.volume = 70;
    CommRuntime.squelchLevel = 30;
    DrawPercentSlider1();
    DrawPercentSlider2();
    // The frame is saved to a bitmap before the probes, so it is written even when a probe fails.
    SavePageSnapshot(win, "status_bar.bmp");
    // On the battery with its time known, and the two sliders filled to 70 and 30 %.
    ExpectFramed(0, " BATTERY POWER: 75 min ");
    // 70 % of 300 is 210 px, columns 45 to 254; 30 % is 90 px, columns 445 to 534.
    EXPECT_EQ(At(45 + 209, 425), Green);
    EXPECT_NE(At(45 + 210, 425), Green);
    EXPECT_EQ(At(445 + 89, 425), Green);
    EXPECT_NE(At(445 + 90, 425), Green);
}

// ---------------------------------------------------------------- values from the block

class StatusBarBlock : public AverBlockTest {
protected:
    static void SetUpTestSuite() { LoadPageAssets(); }
    static void TearDownTestSuite() { FreeMainPictures(); }
    void SetUp() override {
        // The base fixture is set up before the display channels are subscribed and the window is
        // pointed at this buffer.
        AverBlockTest::SetUp();
        SubscribeDisplayChannels();
        MainWindow = &win;
        win.clear(Bg);
    }
    void TearDown() override {
        MainWindow = nullptr;
        // The countdown is cleared here because this fixture's TearDown, not StatusBar's, runs
        // after these tests.
        OneSecondCountdown[CountdownPowerDetail] = 0;
        AverBlockTest::TearDown();
    }
    FGPixel At(int x, int y) const { return win.pixels[y * 800 + x]; }
    // The window shows text at (x, y) as the status font draws it, ink on paper.
    void ExpectText(int x, int y, const char* text, FGPixel ink, FGPixel paper) const {
        // The expected text is drawn into a separate buffer with the same font and colours; rows y
        // + 1 to y + 14 and the inner columns are then compared pixel for pixel, with the text's
        // edge columns left out.
        FGDrawBuffer ref(800, 480, FG_TYPE_BITMAP, Bg);
        ref.set_font(DisplayFonts[FontEuromode16]);
        ref.text(x, y, text, ink, paper);
        const int tw = FGFontManager::textwidth(DisplayFonts[FontEuromode16], text);
        int differ = 0;
        for (int py = y + 1; py < y + 15; ++py)
            for (int px = x + 1; px < x + tw - 1; ++px) differ += At(px, py) != ref.pixels[py * 800 + px];
        EXPECT_EQ(differ, 0) << text;
    }
    FGDrawBuffer win{800, 480, FG_TYPE_BITMAP, Bg};
};

TEST_F(StatusBarBlock, PowerDetailShowsVoltsAndTenths) {
    // 12.64 is shown to one decimal as 12.6; the main input has no value written, so it shows
    // dashes on the third line, at row 32.
    ASSERT_GE(writer->SetVal(echInternalBat1, 12.64f), 0);
    ASSERT_GE(writer->SetVal(echInternalExtBat, 13.8f), 0);
    OneSecondCountdown[CountdownPowerDetail] = 2;
    DrawStatusBar(&win);
    ExpectText(0, 1, " BATTERY POWER:  12.6 V ", Focus, Black);
    ExpectText(0, 17, " EXTERNAL POWER:  13.8 V ", Focus, Black);
    ExpectText(0, 32, " MAIN INPUT POWER:  - - - V ", Focus, Black);
}

TEST_F(StatusBarBlock, RecordingLineWithTheGyroTimeStamp) {
    ASSERT_GE(writer->SetVal(echInternalInputStatus, 0x8000), 0);
    const uint64_t stamp = MakeMeasStamp(1700000000u, 250000u);
    ASSERT_GE(writer->SetVal(echInercialGyroX, 1.5f, &stamp), 0);
    aver->Tick();
    DrawStatusBar(&win);
    const int tw = FGFontManager::textwidth(DisplayFonts[FontEuromode16], " SD CARD: rec ");
    // The SD card frame starts at x 40 on the status line.
    EXPECT_EQ(At(40, 0), Focus);
    EXPECT_EQ(At(40 + tw - 1, 8), Focus);
    // The stamp's two parts appear joined by a dot, the second part padded to six digits.
    ExpectText(0, 150, "[R] 1700000000.250000  ", White, Black);
}

}  // namespace
