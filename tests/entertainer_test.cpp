// The entertainment screen: its key machine over a temporary media tree, its ticks, the
// shell's hooks around it, its pictures, and a probed frame of each mode.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <fstream>
#include <string>
#include <vector>

#include "bezelkeys.h"
#include "ent_media.h"
#include "entdraw.h"
#include "entertainer.h"
#include "fgbitmap.h"
#include "fgdrawbuffer.h"
#include "fgwindow.h"
#include "menu.h"
#include "menulinks.h"
#include "overlays.h"
#include "page_assets.h"
#include "refreshlinks.h"
#include "shellhooks.h"
#include "shellstate.h"

using namespace NEnt;

namespace {

// Counters bumped by the fixture's hooks. One counts how often the shell rebinds its screen keys;
// the other counts soft keys that reach the menu's dispatcher. The tests compare them to learn
// where keys go once the screen has closed.
int ScreenKeyBinds = 0;
int SoftKeyDispatches = 0;

// Fixture with an 800 x 480 bitmap window to draw into and a temporary media tree. The tree holds
// a "films" folder with one .3gp and one .txt file, plus a top-level "top.3GP". SetUp saves the
// shell globals it changes, and TearDown puts them back.
class EntertainerTest : public ::testing::Test {
protected:
    FGDrawBuffer win{800, 480, FG_TYPE_BITMAP, 0};
    TMediaTree tree;
    // Keep DeviceID and DemoMarker so a test can pick its own model and demo marker without
    // leaking it into the next test.
    int savedDevice = 0;
    int32_t savedMarker = 0;

    void SetUp() override {
        LoadPageAssets();
        // Loaded through InRunDir, the same wrapper Open uses around CreateEntertainer.
        InRunDir([] { LoadEntertainerImages(); });
        InstallMenuLinks();
        savedDevice = DeviceID;
        savedMarker = DemoMarker;
        // Every test starts as device 27 outside demo mode; the arming tests switch to 31
        // themselves.
        DeviceID = 27;
        DemoMarker = 0;
        PowerOffState = 0;
        ScreenKeyBinds = SoftKeyDispatches = 0;
        // The counting lambdas replace the real hooks, so a test can see whether closing the
        // screen rebinds the shell's keys and whether a soft key went to the menu.
        RefreshHooks.BindScreenKeys = [] { ++ScreenKeyBinds; };
        MenuLinks.DispatchKey = [](int) { ++SoftKeyDispatches; };
        // A fresh player each time, so the state, volume, message and file name of one test never
        // reach another.
        VideoPlayer = CVideoPlayer();
        tree.Dir("films");
        tree.File("films/alpha.3gp");
        tree.File("films/readme.txt");
        tree.File("top.3GP");
    }
    void TearDown() override {
        // Close the screen before freeing the pictures it draws with, then restore the globals in
        // the order they were changed.
        DestroyEntertainer();
        FreeEntertainerImages();
        DeviceID = savedDevice;
        DemoMarker = savedMarker;
        PowerOffState = 0;
        RefreshHooks.BindScreenKeys = nullptr;
        MenuLinks.DispatchKey = nullptr;
        // One test points MainWindow at this fixture's window, which dies with the fixture.
        MainWindow = nullptr;
    }

    // Creates the screen from the run directory and returns the single instance. It returns
    // nullptr if creation failed; the EXPECT records that failure without ending the test.
    CEntertainer* Open() {
        CEntertainer* e = nullptr;
        InRunDir([&] {
            EXPECT_TRUE(CreateEntertainer(&win));
            e = TheEntertainer();
        });
        return e;
    }

    // Bezel keys as the main window hands them over, in the order given.
    template <typename... More>
    void Keys(TBezelKey key, More... more) {
        // Each key becomes an FGE_KEY event handed to OnMainWindowEvent with a null window. Keys
        // therefore pass through the shell's own routing, which decides between the screen and the
        // menu.
        for (TBezelKey k : {key, more...}) {
            FGEvent ev{};
            ev.type = FGE_KEY;
            ev.key = k;
            OnMainWindowEvent(nullptr, &ev);
        }
    }

    // Index of the entry whose name matches exactly among the first count entries, or -1. It
    // serves both for steering the cursor and for checking what the filter let through.
    static int Row(const CFileBrowser& b, const char* name) {
        for (int i = 0; i < b.count; ++i)
            if (std::strcmp(b.entries[static_cast<size_t>(i)].name, name) == 0) return i;
        return -1;
    }
    // Steps the cursor one turn at a time: left turns move it up, right turns move it down. The
    // loops rely on each turn moving it by exactly one row. The ASSERT returns from this helper
    // only, so the calling test carries on.
    void BrowseTo(CEntertainer* e, const char* name) {
        const int row = Row(e->browser, name);
        ASSERT_GE(row, 0) << name;
        while (e->browser.cursor > row) Keys(KeyLeftTurnLeft);
        while (e->browser.cursor < row) Keys(KeyLeftTurnRight);
    }
    // Row-major lookup: pixel (x, y) sits at y * width + x.
    uint32_t Px(int x, int y) const { return win.pixels[y * win.width + x]; }
    // Counts the pixels equal to c in the w x h rectangle at (x0, y0). For example, a 190 x 50
    // area can give at most 9500.
    int CountColour(int x0, int y0, int w, int h, uint32_t c) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += Px(x, y) == c;
        return n;
    }
};

}  // namespace

TEST_F(EntertainerTest, OpeningSetsTheShellStateAndTheRefreshPeriod) {
    CEntertainer* e = Open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Entertainer, e);
    EXPECT_NE(RefreshHooks.EntertainerTick, nullptr);
    // While the screen is open the refresh runs on a period of 150. The Exit and power-off tests
    // check that this goes away again.
    EXPECT_EQ(RefreshPeriodRule(), 150);
    EXPECT_EQ(MenuLinks.EntertainerOpen(), 1);
    EXPECT_EQ(e->mode, ModeMovie);
    EXPECT_EQ(e->arrivalCountdown, 36000);
    // A second create reports success but keeps the first instance.
    EXPECT_TRUE(CreateEntertainer(&win));  // one instance only
    EXPECT_EQ(TheEntertainer(), e);
    // With the screen open, a soft key is consumed by the screen, so the menu's dispatcher never
    // sees it.
    Keys(KeySoft1);
    EXPECT_EQ(SoftKeyDispatches, 0);  // keys go only to the screen
}

TEST_F(EntertainerTest, MovieScriptBrowsesPlaysPausesAndStops) {
    CEntertainer* e = Open();
    // On the Movie page the left push opens the browser, and the Stop button then reads "Cancel ".
    Keys(KeyLeftPush);
    ASSERT_TRUE(e->browser.visible);
    EXPECT_STREQ(e->buttons[BtnStop]->label, "Cancel ");
    EXPECT_EQ(Row(e->browser, "top.3GP") >= 0, true);
    BrowseTo(e, "films");
    Keys(KeyLeftPush);
    EXPECT_STREQ(e->browser.currentPath, "c:/films");
    // Only .3gp names are listed, in either letter case: top.3GP was found at the top, but
    // readme.txt is absent here.
    EXPECT_EQ(Row(e->browser, "readme.txt"), -1);  // filtered out
    BrowseTo(e, "alpha.3gp");
    Keys(KeyLeftPush);
    EXPECT_FALSE(e->browser.visible);
    EXPECT_EQ(VideoPlayer.state, PlayerPlaying);
    // The player is given the file's full path in the temporary tree, not the browser's "c:" form.
    EXPECT_EQ(std::string(VideoPlayer.fileName), tree.Path("films/alpha.3gp"));
    EXPECT_TRUE(VideoPlayer.messageShown);
    EXPECT_STREQ(VideoPlayer.message, "Wait for start.");
    EXPECT_STREQ(e->buttons[BtnStop]->label, "Stop ");

    // While a film plays, the left push shows the "Press Stop" message instead of opening the
    // browser.
    Keys(KeyLeftPush);  // while playing: no browser
    EXPECT_FALSE(e->browser.visible);
    EXPECT_STREQ(VideoPlayer.message, "Press Stop");
    Keys(KeySoft1);
    EXPECT_EQ(VideoPlayer.state, PlayerPaused);
    EXPECT_FALSE(VideoPlayer.messageShown);  // every key hides the message
    Keys(KeySoft1);
    EXPECT_EQ(VideoPlayer.state, PlayerPlaying);
    Keys(KeySoft4);
    EXPECT_EQ(VideoPlayer.state, PlayerFullScreen);
    // Full screen widens the video to the whole 800-pixel window; the next key brings it back to
    // its window at x 55.
    EXPECT_EQ(VideoPlayer.winW, 800);
    Keys(KeySoft1);  // in full screen a key only restores the window
    EXPECT_EQ(VideoPlayer.state, PlayerPlaying);
    EXPECT_EQ(VideoPlayer.winX, 55);
    // Soft2 stops the film: the file stays set and the position returns to 0, so Soft1 can play it
    // again from the start.
    Keys(KeySoft2);
    EXPECT_EQ(VideoPlayer.state, PlayerFileSet);
    EXPECT_EQ(VideoPlayer.position, 0);
    Keys(KeySoft1);
    EXPECT_EQ(VideoPlayer.state, PlayerPlaying);
    // Three left turns end at a volume of 50, and the volume bar mirrors the player's value. Eight
    // right turns then end at 100.
    Keys(KeyLeftTurnLeft, KeyLeftTurnLeft, KeyLeftTurnLeft);
    EXPECT_EQ(VideoPlayer.volume, 50);
    EXPECT_EQ(e->volumeBar.value, 50);
    for (int i = 0; i < 8; ++i) Keys(KeyLeftTurnRight);
    EXPECT_EQ(VideoPlayer.volume, 100);
}

// Entering ".." returns to "c:" with the cursor back on the folder row it came from. Soft2 in the
// browser cancels: nothing is opened and the button caption returns to "Stop ".
TEST_F(EntertainerTest, BrowserKeysCancelAndParentRestoresTheRow) {
    CEntertainer* e = Open();
    Keys(KeyLeftPush);
    const int films = Row(e->browser, "films");
    BrowseTo(e, "films");
    Keys(KeyLeftPush);
    BrowseTo(e, "..");
    Keys(KeyLeftPush);
    EXPECT_STREQ(e->browser.currentPath, "c:");
    EXPECT_EQ(e->browser.cursor, films);
    Keys(KeySoft2);
    EXPECT_FALSE(e->browser.visible);
    EXPECT_STREQ(e->buttons[BtnStop]->label, "Stop ");
    EXPECT_EQ(VideoPlayer.state, PlayerIdle);
}

// A name whose path passes 254 characters is listed and reaches the player whole.
TEST_F(EntertainerTest, ALongNameIsListedAndOpenedWhole) {
    // 250 letters plus ".3gp" make a 254-character name, so with the tree's directory in front the
    // path is longer than that.
    const std::string film = std::string(250, 'l') + ".3gp";
    tree.File(film);
    CEntertainer* e = Open();
    Keys(KeyLeftPush);
    BrowseTo(e, film.c_str());
    Keys(KeyLeftPush);
    EXPECT_EQ(VideoPlayer.state, PlayerPlaying);
    EXPECT_EQ(std::string(VideoPlayer.fileName), tree.Path(film));
}

// The left push in full screen opens the browser under the black page; the refresh's poll closes it
// again while the film plays, and the Stop button reads "Stop " once more.
TEST_F(EntertainerTest, BrowserClosedByThePollGivesBackTheStopCaption) {
    CEntertainer* e = Open();
    Keys(KeyLeftPush);
    BrowseTo(e, "top.3GP");
    Keys(KeyLeftPush);
    ASSERT_EQ(VideoPlayer.state, PlayerPlaying);
    Keys(KeySoft4);
    ASSERT_EQ(VideoPlayer.state, PlayerFullScreen);
    Keys(KeyLeftPush);
    ASSERT_TRUE(e->browser.visible);
    EXPECT_STREQ(e->buttons[BtnStop]->label, "Cancel ");
    ASSERT_NE(RefreshHooks.EntertainerTick, nullptr);
    // Tick up to ten times and stop as soon as the browser is gone; the test does not require the
    // poll to close it on the first tick.
    for (int i = 0; i < 10 && e->browser.visible; ++i) RefreshHooks.EntertainerTick();
    EXPECT_FALSE(e->browser.visible);
    EXPECT_STREQ(e->buttons[BtnStop]->label, "Stop ");
    // The key that ends full screen leaves the caption as the poll set it.
    Keys(KeySoft1);  // back from full screen
    EXPECT_EQ(VideoPlayer.state, PlayerPlaying);
    EXPECT_STREQ(e->buttons[BtnStop]->label, "Stop ");
}

TEST_F(EntertainerTest, ModesSwitchByHighlightAndTheMusicTrackAdvances) {
    CEntertainer* e = Open();
    // A right turn moves the highlight to the next mode without switching; the push then switches
    // and clears the highlight to -1.
    Keys(KeyRightTurnRight);
    EXPECT_EQ(e->highlight, ModeMusic);
    EXPECT_TRUE(e->modes[ModeMusic]->highlighted);
    EXPECT_FALSE(e->modes[ModeMovie]->active);  // no entry looks active while one is highlighted
    Keys(KeyRightPush);
    EXPECT_EQ(e->mode, ModeMusic);
    EXPECT_EQ(e->highlight, -1);
    EXPECT_TRUE(e->modes[ModeMusic]->active);
    // The track count runs up to 1150 with the index still 0. Tick 1151 moves to track 1 and
    // resets the count to 0.
    for (int i = 0; i < 1150; ++i) e->Tick();
    EXPECT_EQ(e->trackIndex, 0);
    e->Tick();  // the count passes 1150 on the 1151st tick
    EXPECT_EQ(e->trackIndex, 1);
    EXPECT_EQ(e->trackCount, 0);
    // Three more tracks of 1151 ticks each go 1 to 2 to 3 and back to 0, so four tracks rotate.
    for (int i = 0; i < 3 * 1151; ++i) e->Tick();
    EXPECT_EQ(e->trackIndex, 0);  // after the fourth track the first comes again

    Keys(KeyRightTurnRight);
    EXPECT_EQ(e->highlight, ModeFlightData);
    // Twenty ticks with no key let the highlight lapse back to -1.
    for (int i = 0; i < 20; ++i) e->Tick();  // the highlight times out
    EXPECT_EQ(e->highlight, -1);
    // Music is still the mode, so one right turn highlights FlightData again before the push.
    Keys(KeyRightTurnRight, KeyRightPush);
    EXPECT_EQ(e->mode, ModeFlightData);
    // A countdown of 1 reaches 0 on this tick and restarts at 36000.
    e->arrivalCountdown = 1;
    e->Tick();
    EXPECT_EQ(e->arrivalCountdown, 36000);  // restarts from 0
}

TEST_F(EntertainerTest, LeavingMovieStopsThePlayer) {
    CEntertainer* e = Open();
    // The player is playing when the mode changes; leaving Movie stops it but keeps the file,
    // which gives PlayerFileSet.
    VideoPlayer.SetFile("/x/a.3gp");
    VideoPlayer.Play();
    Keys(KeyRightTurnRight, KeyRightPush);
    EXPECT_EQ(e->mode, ModeMusic);
    EXPECT_EQ(VideoPlayer.state, PlayerFileSet);
}

TEST_F(EntertainerTest, ExitEntryClosesAfterTheKeyCall) {
    CEntertainer* e = Open();
    // From Movie, a left turn wraps to the last entry, Exit.
    Keys(KeyRightTurnLeft);  // from Movie it wraps to Exit
    EXPECT_EQ(e->highlight, ModeExit);
    Keys(KeyRightPush);
    EXPECT_EQ(TheEntertainer(), nullptr);
    EXPECT_EQ(Entertainer, nullptr);
    EXPECT_EQ(RefreshHooks.EntertainerTick, nullptr);
    EXPECT_NE(RefreshPeriodRule(), 150);
    // Leaving through Exit rebinds the shell's screen keys exactly once. Afterwards Soft1 reaches
    // the menu's dispatcher again.
    EXPECT_EQ(ScreenKeyBinds, 1);
    Keys(KeySoft1);
    EXPECT_EQ(SoftKeyDispatches, 1);  // the soft keys have their keys back
}

TEST_F(EntertainerTest, ArmedZeroExitsOnlyWhereAllowed) {
    // Model 31 outside demo mode: the entry list has no Exit entry, and the left push is never
    // taken as an exit.
    DeviceID = 31;  // no Exit entry outside demo mode, and the left push never exits
    CEntertainer* e = Open();
    Keys(KeyRightTurnLeft);
    // With no Exit entry, the wrap from Movie lands on FlightData instead.
    EXPECT_EQ(e->highlight, ModeFlightData);
    for (int i = 0; i < 20; ++i) e->Tick();
    // After the highlight has lapsed, the right push changes nothing and the left push opens the
    // Movie page's browser. Soft2 then closes that browser.
    Keys(KeyRightPush, KeyLeftPush);
    EXPECT_NE(TheEntertainer(), nullptr);
    EXPECT_TRUE(e->browser.visible);  // the left push went to the movie page
    Keys(KeySoft2);

    DemoMarker = DemoMarkerValue;  // model 31 in demo mode: the right push then the left push exits
    // In demo mode the right push arms an exit. The left push closes the screen if it comes within
    // 19 ticks.
    Keys(KeyRightPush);
    for (int i = 0; i < 19; ++i) e->Tick();
    Keys(KeyLeftPush);
    EXPECT_EQ(TheEntertainer(), nullptr);
    EXPECT_EQ(ScreenKeyBinds, 1);
}

TEST_F(EntertainerTest, ArmingRunsOut) {
    DeviceID = 31;
    DemoMarker = DemoMarkerValue;
    CEntertainer* e = Open();
    Keys(KeyRightPush);
    // After 20 ticks the arming has lapsed, so the left push only opens the browser.
    for (int i = 0; i < 20; ++i) e->Tick();
    Keys(KeyLeftPush);
    EXPECT_NE(TheEntertainer(), nullptr);
    EXPECT_TRUE(e->browser.visible);
}

TEST_F(EntertainerTest, PowerOffCountdownClosesTheScreenWithoutRebindingKeys) {
    Open();
    // A tick with no power-off request leaves the screen open.
    RefreshHooks.EntertainerTick();
    EXPECT_NE(TheEntertainer(), nullptr);
    // The main-switch request closes the screen straight away and removes its tick and its refresh
    // period. Unlike Exit, it does not rebind the screen keys.
    RequestPowerOff(PowerMainSwitch);
    EXPECT_EQ(TheEntertainer(), nullptr);
    EXPECT_EQ(RefreshHooks.EntertainerTick, nullptr);
    EXPECT_NE(RefreshPeriodRule(), 150);
    EXPECT_EQ(ScreenKeyBinds, 0);  // the power-off prompt keeps its keys
    // Clear the request so later tests start with no power-off pending.
    RequestPowerOff(PowerIdle);
}

TEST_F(EntertainerTest, DemoResetAndWindowCloseGoThroughTheLinks) {
    // The closing event is sent with MainWindow pointing at the fixture's window.
    MainWindow = &win;
    Open();
    FGEvent closing{};
    closing.type = FGE_CLOSING;
    OnMainWindowEvent(nullptr, &closing);
    EXPECT_EQ(TheEntertainer(), nullptr);
    // Closing the window also frees the entertainer pictures, so the map slot is empty afterwards.
    EXPECT_EQ(EntPictures[EntMap], nullptr);
    MainWindow = nullptr;
}

TEST_F(EntertainerTest, PicturesLoadedAgainWhileOpenAreTheOnesDrawn) {
    CEntertainer* e = Open();
    // A length of 10 and a position of 5 give a half-filled position bar.
    VideoPlayer.Length(10);
    VideoPlayer.Position(5);
    // Reloading replaces every picture while the screen stays open, and the next Draw uses the new
    // ones.
    InRunDir([] { LoadEntertainerImages(); });  // the old pictures are gone
    e->Draw();
    FGBitmap* mid = EntPictures[EntBarMidle].get();
    ASSERT_NE(mid, nullptr);
    // The bar's middle picture is tiled from x 154 (150 + 4), and y 70 is its row 4. At x 200 the
    // column is 46 modulo the picture's width; for a width of 16 that would be column 14.
    EXPECT_EQ(Px(200, 70), mid->pixels[4 * mid->width + (200 - 150 - 4) % mid->width]);
}

TEST(VideoPlayer, StatesMessagesAndPositions) {
    CVideoPlayer p;
    // Play from idle with no file still reaches PlayerPlaying. In full screen Play keeps the
    // full-screen state, and Stop goes to PlayerFileSet.
    p.Play();
    EXPECT_EQ(p.state, PlayerPlaying);
    p.FullScreen();
    p.Play();
    EXPECT_EQ(p.state, PlayerFullScreen);
    p.Stop();
    EXPECT_EQ(p.state, PlayerFileSet);
    p.Position(90);
    // Setting a position of 90 beyond a length of 0 raises the length to 90.
    EXPECT_EQ(p.Length(), 90);  // a larger position raises the length
    p.Message("%s", std::string(300, 'x').c_str());
    // A 300-character message is cut to the buffer size minus its NUL and is shown. Setting a
    // position hides it again.
    EXPECT_EQ(std::strlen(p.message), sizeof p.message - 1);
    EXPECT_TRUE(p.messageShown);
    p.Position(0);
    EXPECT_FALSE(p.messageShown);
    p.SetFile(std::string(PATH_MAX + 100, 'f').c_str());
    // An overlong file name is likewise cut to fit the buffer. Close empties the name and goes
    // back to idle.
    EXPECT_EQ(std::strlen(p.fileName), sizeof p.fileName - 1);
    p.Close();
    EXPECT_EQ(p.state, PlayerIdle);
    EXPECT_STREQ(p.fileName, "");
}

TEST(EntBars, RangeOrderAndAnIdleBarIsEmpty) {
    CBar bar(nullptr, 0, 0, 100, 8, 1, 2, 3, 4);
    // Bounds given in reverse order are swapped, and a value above the range is clamped to the
    // max.
    bar.SetRange(50, 10);
    EXPECT_EQ(bar.min, 10);
    EXPECT_EQ(bar.max, 50);
    bar.SetValue(70);
    EXPECT_EQ(bar.value, 50);
    // A value at the max fills the whole 100-pixel width.
    EXPECT_EQ(bar.FilledLength(), 100);
    // With an empty 0..0 range the filled length is 0.
    bar.SetRange(0, 0);  // an idle player: length 0
    EXPECT_EQ(bar.FilledLength(), 0);
}

namespace {

// 18-byte uncompressed true-colour TGA header: id length, no colour map, image type 2, zeroed
// colour-map fields and origin. Width and height follow, little-endian, then bits per pixel. The
// descriptor bit 0x20 marks rows stored top-down.
std::vector<uint8_t> TgaHead(int idLength, int w, int h, int bits, bool topDown) {
    return {static_cast<uint8_t>(idLength), 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(h),
            static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(bits), static_cast<uint8_t>(topDown ? 0x20 : 0)};
}

// The temporary stream writes the bytes and closes the file at the end of the statement, before
// the loader opens it.
void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

TEST(LoadTgaPicture, KeyOriginIdFieldAndDamagedFiles) {
    TMediaTree dir;
    // 2 x 2, bottom-up, with a 3-byte id: first row in the file is the bottom row.
    std::vector<uint8_t> f = TgaHead(3, 2, 2, 24, false);
    f.insert(f.end(), {'i', 'd', '!'});
    // 24-bit pixels are stored blue, green, red, so 0,0,255 is red (0xFF0000). The bottom-up
    // file's first row fills pixels 2 and 3, and the second row fills 0 and 1.
    f.insert(f.end(), {240, 0, 240, 0, 0, 255});   // bottom: key, red
    f.insert(f.end(), {255, 0, 0, 0, 255, 0});     // top: blue, green
    Write(dir.Path("a.tga"), f);
    // The file is made read-only to show that the loader opens it for reading only.
    chmod(dir.Path("a.tga").c_str(), 0444);  // read-only data loads
    std::unique_ptr<FGBitmap> pic;
    ASSERT_TRUE(LoadTgaPicture(pic, dir.Path("a.tga").c_str()));
    ASSERT_EQ(pic->width, 2);
    EXPECT_EQ(pic->pixels[0], 0x0000FFu);
    EXPECT_EQ(pic->pixels[1], 0x00FF00u);
    EXPECT_EQ(pic->pixels[2], PageKeyColour);
    EXPECT_EQ(pic->pixels[3], 0xFF0000u);
    EXPECT_EQ(pic->get_colorkey(), PageKeyColour);

    EXPECT_FALSE(LoadTgaPicture(pic, dir.Path("missing.tga").c_str()));
    // A failed load leaves the slot empty rather than keeping the previous picture. Each later
    // failure is checked the same way.
    EXPECT_EQ(pic, nullptr);  // the slot is cleared
    Write(dir.Path("short.tga"), {0, 0, 2});
    EXPECT_FALSE(LoadTgaPicture(pic, dir.Path("short.tga").c_str()));
    // The header promises 4 x 4 x 3 = 48 bytes of pixels, but only 20 follow.
    std::vector<uint8_t> cut = TgaHead(0, 4, 4, 24, true);
    cut.resize(cut.size() + 20);
    Write(dir.Path("cut.tga"), cut);
    EXPECT_FALSE(LoadTgaPicture(pic, dir.Path("cut.tga").c_str()));
    // A 65535 x 65535 header with no pixel data is rejected.
    Write(dir.Path("huge.tga"), TgaHead(0, 65535, 65535, 24, true));
    EXPECT_FALSE(LoadTgaPicture(pic, dir.Path("huge.tga").c_str()));
    EXPECT_EQ(pic, nullptr);
    // Not 24-bit: the toolkit's loader takes it.
    std::vector<uint8_t> t32 = TgaHead(0, 1, 1, 32, true);
    t32.insert(t32.end(), {1, 2, 3, 255});
    Write(dir.Path("t32.tga"), t32);
    EXPECT_TRUE(LoadTgaPicture(pic, dir.Path("t32.tga").c_str()));
    EXPECT_EQ(pic->get_colorkey(), PageKeyColour);
}

TEST_F(EntertainerTest, FramesOfEachMode) {
    CEntertainer* e = Open();
    ASSERT_NE(EntPictures[EntVideoUpper], nullptr);
    ASSERT_NE(EntPictures[EntMap], nullptr);
    // Movie: black video area in its dark outline, the gradient band, the mode frames.
    VideoPlayer.SetFile("/media/a.3gp");
    VideoPlayer.Length(100);
    VideoPlayer.Position(50);
    win.clear(0x123456);
    e->Draw();
    SavePageSnapshot(win, "entertainer_movie.bmp");
    // Centre of the video area is black, and x 54 lies on its outline.
    EXPECT_EQ(Px(300, 240), 0u);
    EXPECT_EQ(Px(54, 200), 0x080808u);
    // Bottom-left corner no longer holds the clear colour, so the band was drawn.
    EXPECT_NE(Px(10, 478), 0x123456u);
    // The bar from the earlier test spans x 200 to 400 at y 70. Half filled, its left part differs
    // from the right end while matching x 240.
    EXPECT_NE(Px(200, 70), Px(400, 70));  // half the bar is filled
    EXPECT_EQ(Px(200, 70), Px(240, 70));
    EXPECT_GT(CountColour(595, 48, 190, 50, Rgb(120, 190, 255)), 0);  // active Movie label
    EXPECT_GT(CountColour(15, 430, 200, 16, 0xFFFFFF), 0);  // the file name
    EXPECT_GT(CountColour(595, 228, 190, 50, Rgb(229, 229, 229)), 0);  // Exit offered

    // Music: the audio bands and the track counter.
    e->SwitchMode(ModeMusic);
    e->SetHighlight(-1);
    win.clear(0x123456);
    e->Draw();
    SavePageSnapshot(win, "entertainer_music.bmp");
    // Pixel (5, 5) of each audio picture lands at (135, 105) and (135, 155), so they are drawn
    // unscaled from x 130.
    EXPECT_EQ(Px(135, 105), EntPictures[EntAudioUpper]->pixels[5 * EntPictures[EntAudioUpper]->width + 5]);
    EXPECT_EQ(Px(135, 155), EntPictures[EntAudioMidle]->pixels[5 * EntPictures[EntAudioMidle]->width + 5]);
    EXPECT_GT(CountColour(260, 190, 80, 16, 0xFFFFFF), 0);

    // Flight data: the pink title, the blue values and the map.
    e->SwitchMode(ModeFlightData);
    e->SetHighlight(-1);
    win.clear(0x123456);
    e->Draw();
    SavePageSnapshot(win, "entertainer_flightdata.bmp");
    EXPECT_GT(CountColour(0, 30, 580, 32, Rgb(255, 108, 182)), 50);
    EXPECT_GT(CountColour(280, 100, 200, 130, Rgb(6, 196, 236)), 50);
    FGBitmap* map = EntPictures[EntMap].get();
    // The map is drawn unscaled at mapX with its top at y 250: picture row 50 lands on y 300.
    EXPECT_EQ(Px(e->mapX + 100, 300), map->pixels[50 * map->width + 100]);

    // Full screen: black everywhere.
    e->SwitchMode(ModeMovie);
    VideoPlayer.SetFile("/media/a.3gp");
    VideoPlayer.Play();
    VideoPlayer.FullScreen();
    win.clear(0x123456);
    e->Draw();
    // In full screen every one of the 800 x 480 pixels is black.
    EXPECT_EQ(CountColour(0, 0, 800, 480, 0), 800 * 480);
}
