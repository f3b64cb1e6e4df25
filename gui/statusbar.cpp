/*
 * Draws the bottom strip of the main window: the key bar, the soft-key buttons and captions, the
 * status notices and the percent and level sliders. DrawStatusBar runs one frame of it, easing
 * KeyBarHeight towards its raised or resting height, drawing buttons only when fully raised, then
 * the caption rows and the status texts over the page. UpdateSoftKeyCaptions must run before it to
 * fill the captions from SoftKeyLabel and switch their size while a key is held. KeyAlarmBlink
 * picks the red button pictures. The sliders draw straight into MainWindow and clamp the runtime
 * values they show.
 */
#include "statusbar.h"

#include <libintl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "averdata.h"
#include "configmanager.h"
#include "fgbitmap.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "hkmeasure.h"
#include "refresh.h"
#include "refreshlinks.h"
#include "shellstate.h"
#include "units.h"

// Height of the black key bar, kept between 15 and 25; DrawStatusBar moves it by 3 per frame, so
// raising goes 15, 18, 21, 24, 25.
int KeyBarHeight = 15;
// Nonzero makes DrawKeyButton use the red button pictures.
int KeyAlarmBlink = 0;
// Caption hook; when it is null or returns null the key gets an empty caption and no button.
const char* (*SoftKeyLabel)(int key) = nullptr;

namespace {

constexpr FGPixel DemoRed = 0xF80000;
constexpr FGPixel SliderGreen = 0x00F800;
constexpr int CaptionFont = 8;
constexpr int CaptionY = 462;  // the resting place; a held key raises the captions by 7

// A white, 16-high label row in the small caption font at the resting height.
constexpr TDisplayItem Caption(int x, int width) {
    return TDisplayItem{x, CaptionY, {}, ItemLabel, 0, CaptionFont, width, 16, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
}

}  // namespace

// Rows 0..7 follow the key order of UpdateSoftKeyCaptions; the last, full-width row is drawn but
// never filled by it.
TDisplayItem SoftKeyCaptions8[SoftKeyCaptions8Rows] = {
    Caption(4, 84),    Caption(94, 100),  Caption(194, 100), Caption(294, 100), Caption(394, 100),
    Caption(494, 100), Caption(594, 100), Caption(700, 84),  Caption(0, 800),
};
// Six key captions, then a 120-wide centre row that UpdateSoftKeyCaptions leaves untouched.
TDisplayItem SoftKeyCaptions6[SoftKeyCaptions6Rows] = {
    Caption(10, 90),  Caption(119, 100), Caption(239, 100), Caption(459, 100),
    Caption(579, 100), Caption(699, 90), Caption(339, 120),
};

namespace {

bool EightKeys() { return (LayoutCaps & CapEightKeys) != 0; }

// Never null, so callers can test the first character for an empty label.
const char* Label(int key) {
    const char* label = SoftKeyLabel ? SoftKeyLabel(key) : nullptr;
    return label ? label : "";
}

// The status font: 16 px of the language's font set.
int StatusFont() { return LanguageFont(FontEuromode16, FontMsRefSans16); }

// True only when the reader exists and GetValue returns 0.
bool Read(uint32_t id, int32_t& value) {
    return AverReader && AverReader->GetValue(id, value) == 0;
}

// A channel read straight from the block in a fixed-point type (7: 2, 8: 3 decimals).
bool ReadFixed(uint32_t id, int type, int32_t& value, uint64_t* stamp = nullptr) {
    // Fails without a reader or block, on a negative result, or when the channel holds NoValue.
    if (!AverReader || !AverReader->Vals) return false;
    return AverReader->Vals->GetVal(id, value, type, stamp) >= 0 && value != NoValue;
}

// Text opaque at (x, y) in the focus colour with a frame of the text's width, 17 high.
void FramedText(FGDrawBuffer* w, int x, int y, const char* text) {
    w->set_mode(DrawModeCopy);
    w->text(x, y, text, DisplayPalette.PalFocusYellow, DisplayPalette.PalBlack);
    w->box(x, y, FGFontManager::textwidth(w->get_font(), text), 17, DisplayPalette.PalFocusYellow);
}

void StatusLine(FGDrawBuffer* w) {
    char text[128] = "";
    // Battery power outranks external power; the main-switch notice shows only when neither did,
    // and a running squelch countdown replaces whatever text was chosen.
    if (StatusInputFlags[0]) {
        // batRemain is shown divided by 60 with "min": 1800 shows 30.
        if (RefreshValues.batRemain == NoValue)
            std::snprintf(text, sizeof text, " %s  ", gettext("BATTERY POWER"));
        else
            std::snprintf(text, sizeof text, " %s: %d %s ", gettext("BATTERY POWER"),
                          static_cast<int>(RefreshValues.batRemain / 60), gettext("min"));
    } else if (StatusInputFlags[1]) {
        std::snprintf(text, sizeof text, " %s ", gettext("EXTERNAL POWER"));
    }
    if (!text[0] && PowerOffMonitoring && PowerOffMissCount != 0)
        std::snprintf(text, sizeof text, " %s ", gettext("MAIN SWITCH OFF"));
    if (OneSecondCountdown[CountdownSquelch] > 0)
        std::snprintf(text, sizeof text, " %s %s ", gettext("Squelch"),
                      (CommRuntime.squelch & 1) ? gettext("ON") : gettext("OFF"));
    if (text[0]) FramedText(w, 0, 0, text);
}

// "%d.%d" volts and tenths of a channel in units of 10^-decimals V.
void Volts(char* buffer, size_t size, uint32_t id, int type, int32_t perVolt) {
    int32_t v;
    if (!ReadFixed(id, type, v)) {
        std::snprintf(buffer, size, "- - -");
        return;
    }
    // Divides down to tenths of a volt: type 8 with perVolt 1000 turns 12345 into 123, that is
    // 12.3 V.
    FormatTenths(buffer, size, v / (perVolt / 10));
}

void PowerDetail(FGDrawBuffer* w) {
    if (OneSecondCountdown[CountdownPowerDetail] <= 0) return;
    char values[3][32];
    Volts(values[0], sizeof values[0], echInternalBat1, 8, 1000);
    Volts(values[1], sizeof values[1], echInternalExtBat, 7, 100);
    Volts(values[2], sizeof values[2], echInternalMainPwrs, 7, 100);
    const char* labels[3] = {gettext("BATTERY POWER:"), gettext("EXTERNAL POWER:"), gettext("MAIN INPUT POWER:")};
    char lines[3][128];
    int widths[3];
    const int font = w->get_font();
    for (int i = 0; i < 3; ++i) {
        std::snprintf(lines[i], sizeof lines[i], " %s  %s %s ", labels[i], values[i], gettext("V"));
        widths[i] = FGFontManager::textwidth(font, lines[i]);
    }
    // The widest line sets the box; its 51 rows cover the lines at y 1, 17 and 32.
    const int width = std::max(std::max(widths[0], widths[1]), widths[2]);
    w->set_mode(DrawModeCopy);
    w->fillbox(0, 0, width, 51, DisplayPalette.PalBlack);
    const int ys[3] = {1, 17, 32};
    for (int i = 0; i < 3; ++i) w->text(0, ys[i], lines[i], DisplayPalette.PalFocusYellow, DisplayPalette.PalBlack);
    w->box(0, 0, width, 51, DisplayPalette.PalFocusYellow);
}

void DemoMark(FGDrawBuffer* w) {
    if (!InDemoMode()) return;
    const char* text = gettext("DEMO MODE");
    w->set_mode(DrawModeKeyed);
    // Centred on x 400 of the 800-pixel window; keyed mode leaves the key-colour ground undrawn.
    w->text(400 - FGFontManager::textwidth(w->get_font(), text) / 2, 468, text, DemoRed, PageKeyColour);
}

void Recording(FGDrawBuffer* w) {
    int32_t input;
    // Only bit 0x8000 of the input status turns the recording notice on.
    if (!Read(echInternalInputStatus, input) || !(input & 0x8000)) return;
    FramedText(w, 40, 0, " SD CARD: rec ");
    int32_t v;
    uint64_t stamp = 0;
    int64_t sec;
    int32_t usec;
    // The gyro sample's stamp gives seconds in its low 32 bits and microseconds in its high 32;
    // without a sample RefreshClock supplies the time.
    if (ReadFixed(echInercialGyroX, 7, v, &stamp)) {
        sec = static_cast<int64_t>(stamp & 0xFFFFFFFFu);
        usec = static_cast<int32_t>(stamp >> 32);
    } else {
        RefreshClock(&sec, &usec);
    }
    char text[64];
    std::snprintf(text, sizeof text, "[R] %ld.%06ld  ", static_cast<long>(sec), static_cast<long>(usec));
    w->set_mode(DrawModeCopy);
    w->text(0, 150, text, WhiteColour, DisplayPalette.PalBlack);
}

void KeyButtons(FGDrawBuffer* w) {
    struct TButton {
        int key, x, width;
    };
    // Buttons sit under caption rows 0..7, inset 3 or 5 px; the outer keys are 78 wide, the inner
    // ones 90.
    if (EightKeys()) {
        static const int keys[6] = {'2', '3', '6', '7', '4', '5'};
        if (Label('0')[0]) DrawKeyButton(w, SoftKeyCaptions8[0].x + 3, 458, 78, 19);
        for (int i = 0; i < 6; ++i)
            if (Label(keys[i])[0]) DrawKeyButton(w, SoftKeyCaptions8[1 + i].x + 5, 458, 90, 19);
        if (Label('1')[0]) DrawKeyButton(w, SoftKeyCaptions8[7].x + 3, 458, 78, 19);
        return;
    }
    static const TButton buttons[6] = {{'0', 10, 90},  {'2', 119, 100}, {'3', 239, 100},
                                       {'4', 459, 100}, {'5', 579, 100}, {'1', 699, 90}};
    for (const TButton& b : buttons)
        if (Label(b.key)[0]) DrawKeyButton(w, b.x, 458, b.width, 19);
}

// A 300 x 30 track whose first fill pixels are green.
void Slider(int x, int y, int32_t fill) {
    FGDrawBuffer* w = MainWindow;
    if (!w) return;
    w->set_mode(DrawModeCopy);
    w->fillbox(x, y, fill, 30, SliderGreen);
    // The empty part gets its own ground: the slider stands over gauges and tapes.
    if (fill < 300) w->fillbox(x + fill, y, 300 - fill, 30, DisplayPalette.PalBlack);
    w->box(x, y, 300, 30, WhiteColour);
}

}  // namespace

void UpdateSoftKeyCaptions(int keyHold) {
    static const int keys8[8] = {'0', '2', '3', '6', '7', '4', '5', '1'};
    static const int keys6[6] = {'0', '2', '3', '4', '5', '1'};
    const bool eight = EightKeys();
    TDisplayItem* items = eight ? SoftKeyCaptions8 : SoftKeyCaptions6;
    const int n = eight ? 8 : 6;
    // Held captions grow only after keyHold passes 20 with a key pressed.
    const bool big = KeyPressed && keyHold > 20;
    const int bigFont = eight ? 10 : 11;
    for (int i = 0; i < n; ++i) {
        TDisplayItem& it = items[i];
        SetItemText(it.text, Label(eight ? keys8[i] : keys6[i]));
        // The font code doubles as the state: y moves only when the font changes, so repeated
        // calls don't keep shifting the caption, and the 7 px come back with CaptionFont.
        if (big && it.fontCode != bigFont) {
            it.fontCode = bigFont;
            it.y -= 7;
        } else if (!big && it.fontCode != CaptionFont) {
            it.fontCode = CaptionFont;
            it.y += 7;
        }
    }
}

void DrawKeyButton(FGDrawBuffer* window, int x, int y, int width, int /*height*/) {
    if (!window) return;
    const bool red = KeyAlarmBlink != 0;
    const int set[3] = {red ? PicTlacitkoRed : PicTlacitko, red ? PicTlacitko1Red : PicTlacitko1,
                        red ? PicTlacitko2Red : PicTlacitko2};
    // All three pictures of the set must be loaded, else no button is drawn.
    for (int slot : set)
        if (!MainPictures[slot]) return;
    // Width picks the picture: 100 takes the plain one, 90 the "1" one, any other width the "2"
    // one; 20 rows are always copied.
    FGBitmap* pic = MainPictures[width == 100 ? set[0] : width == 90 ? set[1] : set[2]];
    window->bitblt(x, y, 0, 0, width, 20, pic);
}

void DrawStatusBar(FGDrawBuffer* window) {
    FGDrawBuffer* w = window;
    if (!w) return;
    // A panel or prompt that holds the keys outlasts the key time-out: its keys keep
    // their buttons while it is open, so that it looks open.
    const bool raised = KeyPressed || SoftKeyHold;
    // With a key down from 15 this gives 18, 21, 24, then stays at 25; released, it drops back by
    // 3 to 15.
    KeyBarHeight = raised ? std::min(KeyBarHeight + 3, 25) : std::max(KeyBarHeight - 3, 15);
    w->set_mode(DrawModeCopy);
    w->fillbox(0, 480 - KeyBarHeight, 800, KeyBarHeight, DisplayPalette.PalBlack);
    // Buttons appear only once the bar has finished rising.
    if (raised && KeyBarHeight == 25) KeyButtons(w);
    TDisplayItem* items = EightKeys() ? SoftKeyCaptions8 : SoftKeyCaptions6;
    const int n = EightKeys() ? SoftKeyCaptions8Rows : SoftKeyCaptions6Rows;
    for (int i = 0; i < n; ++i) DrawDisplayItem(&items[i]);

    SelectDisplayFont(w, StatusFont());
    StatusLine(w);
    PowerDetail(w);
    DemoMark(w);
    Recording(w);
    // DemoMark may leave keyed mode set; later drawing expects copy mode.
    w->set_mode(DrawModeCopy);
}

void DrawPercentSlider1() {
    // The stored volume itself is clamped; 75 fills 225 of the 300 pixels.
    if (CommRuntime.volume > 100) CommRuntime.volume = 100;
    Slider(45, 410, CommRuntime.volume * 300 / 100);
}

void DrawPercentSlider2() {
    if (CommRuntime.squelchLevel > 100) CommRuntime.squelchLevel = 100;
    Slider(445, 410, CommRuntime.squelchLevel * 300 / 100);
}

void DrawLevelSlider() {
    int32_t& level = BrightnessSetting.level;
    // Clamps the setting in place to 0..1000; 500 fills 150 pixels.
    level = std::min(std::max(level, 0), 1000);
    Slider(239, 200, level * 300 / 1000);
}
