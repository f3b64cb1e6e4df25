/*
 * Runs the setup's time and date editors on the shared value editor. Opening reads the wall clock
 * through the replaceable WallNow. Each knob step changes one field of a local broken-down time
 * and refreshes the field arrays that the value-editor marks show. The time editor keeps its value
 * as seconds in EditedTime and the date editor keeps it in EditedDate. OK hands the result to
 * SetClock, which goes through the replaceable SetWallClock. Steps are ignored until command 0
 * sets the matching open flag, and ResetClockEditors clears both flags.
 */
#include "clockeditors.h"

#include <libintl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editors.h"
#include "infopages.h"
#include "keyboard.h"
#include "labeleditors.h"
#include "menu.h"
#include "overlays.h"
#include "settingvars.h"
#include "setupeditors.h"
#include "shellstate.h"

int32_t TimeFields[3] = {0, 0, 0};
int32_t DateFields[3] = {1, 1, 2000};
int64_t EditedTime = 0;
struct tm EditedDate = {};

namespace {

int64_t SystemNow() { return static_cast<int64_t>(time(nullptr)); }

int SystemSetClock(int64_t seconds) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    return clock_settime(CLOCK_REALTIME, &ts) == 0 ? 0 : -1;
}

// Default to the system clock; SetEditorClocks swaps them and restores these defaults when given
// an empty function.
std::function<int64_t()> WallNow = SystemNow;
std::function<int(int64_t)> SetWallClock = SystemSetClock;
int TimeEditorOpen = 0, DateEditorOpen = 0;

struct tm LocalOf(int64_t t) {
    struct tm tm {};
    const time_t tt = static_cast<time_t>(t);
    // localtime_r fills the caller's tm, so two conversions in one step never share a static
    // buffer.
    localtime_r(&tt, &tm);
    return tm;
}

void TimeFieldsOf(int64_t t) {
    const struct tm tm = LocalOf(t);
    TimeFields[0] = tm.tm_hour, TimeFields[1] = tm.tm_min, TimeFields[2] = tm.tm_sec;
}

void DateFieldsOf(const struct tm& tm) {
    // The year shows two digits, for example tm_year 124 shows 24; the month shows 1..12.
    DateFields[0] = tm.tm_mday, DateFields[1] = tm.tm_mon + 1, DateFields[2] = tm.tm_year % 100;
}

int DaysIn(int year, int month) {  // year since 1900, month 0..11
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int y = year + 1900;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The year is converted from years since 1900 before the leap test, so 100 (2000) is a leap
    // year and 0 (1900) is not.
    return month == 1 && leap ? 29 : days[month];
}

// Stays in 0..n-1 for negative v too: Wrap(-1, 60) gives ((-1 % 60) + 60) % 60 = 59.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

void ClockEditorDone() {
    TimeEditorOpen = DateEditorOpen = 0;
    ValueEditorMarks[EdTime].open = 0;
    ValueEditorMarks[EdDate].open = 0;
    // BackToAircraftPage also closes the value editor, so the flags and marks must be cleared
    // first or later steps would still act on a closed editor.
    BackToAircraftPage();
}

// Opens a clock editor on its three fields with the cursor on the last one.
void OpenClockEditor(TEditorHandler handler, int kind, const int32_t* fields, int* openFlag) {
    OpenEditor(0, 0, nullptr, handler, EditorCmdDown, EditorCmdExtra);
    Editor.cursor = 3;
    *openFlag = 1;
    MarkValueEditor(kind, fields);
}

// "Position" (5), OK with the edited time and Cancel; false for the steps.
bool ClockEditorKey(int32_t command, int64_t edited) {
    switch (command) {
        // The cursor cycles seconds, minutes, hours (or year, month, day) as 3, 2, 1, then back to
        // 3.
        case EditorCmdExtra: Editor.cursor = Editor.cursor <= 1 ? 3 : Editor.cursor - 1; return true;
        // The page change comes before SetClock, so a refusal's message box opens over the
        // aircraft page.
        case EditorCmdOk: ClockEditorDone(); SetClock(edited); return true;
        case EditorCmdCancel: ClockEditorDone(); return true;
        default: return false;
    }
}

}  // namespace

void SetEditorClocks(std::function<int64_t()> now, std::function<int(int64_t)> setClock) {
    WallNow = now ? std::move(now) : SystemNow;
    SetWallClock = setClock ? std::move(setClock) : SystemSetClock;
}

int SetClock(int64_t seconds) {
    // Times below this bound are rejected before the clock is touched.
    if (seconds < 946681200) return -1;
    if (SetWallClock(seconds) != 0) {
        // errno is read at once, because the printing below could change it.
        const int err = errno;
        ShellPrint("SetClock: the system refused the time (%s)\n", strerror(err));
        GuiMessageBox(gettext("The clock could not be set."), 0, KeyRightPush, 0, DismissMessage, 0);
        return -2;
    }
    return 0;
}

void TimeEditor(int32_t command) {
    switch (command) {
        case EditorCmdOpen:
            EditedTime = WallNow();
            TimeFieldsOf(EditedTime);
            OpenClockEditor(TimeEditor, EdTime, TimeFields, &TimeEditorOpen);
            return;
        case EditorCmdDown:
        case EditorCmdUp: {
            if (!TimeEditorOpen) return;
            struct tm tm = LocalOf(EditedTime);
            const int d = command == EditorCmdUp ? 1 : -1;
            // Each field wraps on its own without carrying: seconds 59 up gives 0 and the minute
            // stays.
            if (Editor.cursor == 3) tm.tm_sec = Wrap(tm.tm_sec + d, 60);
            else if (Editor.cursor == 2) tm.tm_min = Wrap(tm.tm_min + d, 60);
            else tm.tm_hour = Wrap(tm.tm_hour + d, 24);
            // -1 lets mktime decide daylight saving for the edited local time instead of keeping
            // the old flag.
            tm.tm_isdst = -1;
            EditedTime = static_cast<int64_t>(mktime(&tm));
            TimeFieldsOf(EditedTime);
            return;
        }
        default: ClockEditorKey(command, EditedTime); return;
    }
}

void DateEditor(int32_t command) {
    struct tm& tm = EditedDate;
    switch (command) {
        case EditorCmdOpen:
            tm = LocalOf(WallNow());
            DateFieldsOf(tm);
            OpenClockEditor(DateEditor, EdDate, DateFields, &DateEditorOpen);
            return;
        case EditorCmdDown:
        case EditorCmdUp: {
            if (!DateEditorOpen) return;
            const int d = command == EditorCmdUp ? 1 : -1;
            if (Editor.cursor == 3) {
                // The year stays within 2000..2099, which matches the two-digit field.
                tm.tm_year = std::clamp(tm.tm_year + d, 100, 199);
            } else if (Editor.cursor == 2) {
                tm.tm_mon = Wrap(tm.tm_mon + d, 12);
            } else {
                const int last = DaysIn(tm.tm_year, tm.tm_mon);
                // The day wraps within the current month: 31 up in a 31-day month gives Wrap(31,
                // 31) + 1 = 1.
                tm.tm_mday = Wrap(tm.tm_mday - 1 + d, last) + 1;
            }
            // A day the new month or year lacks (29 February) moves back to its last day.
            tm.tm_mday = std::min(tm.tm_mday, DaysIn(tm.tm_year, tm.tm_mon));
            DateFieldsOf(tm);
            return;
        }
        case EditorCmdOk: {
            // Today's time of day on the edited date.
            struct tm now = LocalOf(WallNow());
            // Only the date comes from the editor; the hour, minute and second are read again at
            // the moment of OK.
            now.tm_mday = tm.tm_mday, now.tm_mon = tm.tm_mon, now.tm_year = tm.tm_year;
            now.tm_isdst = -1;
            ClockEditorKey(command, static_cast<int64_t>(mktime(&now)));
            return;
        }
        // Cancel and "Position" ignore the value, so 0 is passed.
        default: ClockEditorKey(command, 0); return;
    }
}

void ResetClockEditors() { TimeEditorOpen = DateEditorOpen = 0; }
