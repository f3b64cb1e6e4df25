/*
 * Holds the constant soft-key tables and the Tklavesnice methods that route key presses and pick
 * key labels. Label texts sit in one NUL-separated pool that is indexed by label id. KeyModes maps
 * each mode to its menu page and to its first row in KeyLayouts, where each mode owns a seven-row
 * group of default key labels closed by a zero key code. Bind keeps at most one binding per key
 * code, and Dispatch runs a bound callback or else falls back to the default handler. GetKeyLabel
 * prefers a binding's label over the mode's default, and SetMode copies a mode row into the object
 * and opens the mode's menu page.
 */
#include "keyboard.h"

#include <libintl.h>

#include "keyglue.h"
#include "menu.h"
#include "screenkeys.h"
#include "settingvars.h"
#include "softkeys.h"
#include "textpool.h"

// The macro yields its argument unchanged, so the adjacent literals below concatenate into one
// pool while the texts stay marked as catalogue message ids.
#define gettext_noop(s) s

namespace {

// One row of a mode's group: a key and its default label.
constexpr TKeyLayout R(char key, uint8_t label) { return TKeyLayout{KeyCode(key), label, {}}; }
// Key code 0 ends a mode's group, and the label search in GetKeyLabel stops on it, so every group
// in KeyLayouts needs it as its seventh row.
constexpr TKeyLayout GroupEnd = {0, 0, {}};

}  // namespace

// The label texts, NUL-separated; message ids of the catalogues.
constexpr char KeyLabelPool[] =
    gettext_noop("Screen") "\0"  // 1
    gettext_noop("Menu") "\0"  // 2
    gettext_noop("Menu\xB7 Baro") "\0"  // 3
    gettext_noop("Menu\xB7 HDG") "\0"  // 4
    gettext_noop("VOR/LOC") "\0"  // 5
    gettext_noop("EMS") "\0"  // 6
    gettext_noop("GPS") "\0"  // 7
    gettext_noop("TWR") "\0"  // 8
    gettext_noop("AP") "\0"  // 9
    gettext_noop("Set \xB7  Edit") "\0"  // 10
    gettext_noop("Start/Stop") "\0"  // 11
    gettext_noop("Set") "\0"  // 12
    gettext_noop("Reset") "\0"  // 13
    gettext_noop("Confirm") "\0"  // 14
    gettext_noop("COMM") "\0"  // 15
    gettext_noop("XPDR") "\0"  // 16
    gettext_noop("COM/XPDR") "\0"  // 17
    gettext_noop("Max") "\0"  // 18
    gettext_noop("Brightness") "\0"  // 19
    gettext_noop("Select") "\0"  // 20
    gettext_noop("Set weight") "\0"  // 21
    gettext_noop("Center") "\0"  // 22
    gettext_noop("Set press") "\0"  // 23
    gettext_noop("QFE") "\0"  // 24
    gettext_noop("1013.25") "\0"  // 25
    gettext_noop("29.92") "\0"  // 26
    gettext_noop("760") "\0"  // 27
    gettext_noop("Set \xB7  Edit") "\0"  // 28
    gettext_noop("Set \xB7  Edit") "\0"  // 29
    gettext_noop("Set \xB7  Edit") "\0"  // 30
    gettext_noop("Hide") "\0"  // 31
    gettext_noop("APR") "\0"  // 32
    gettext_noop("Timer") "\0"  // 33
    gettext_noop("Statistic") "\0"  // 34
    gettext_noop("Warning") "\0"  // 35
    gettext_noop("Checklist ") "\0"  // 36
    gettext_noop("Back") "\0"  // 37
    gettext_noop("Repeat") "\0"  // 38
    gettext_noop("Off") "\0"  // 39
    gettext_noop("On") "\0"  // 40
    gettext_noop("Disable") "\0"  // 41
    gettext_noop("Next") "\0"  // 42
    gettext_noop("Done") "\0"  // 43
    gettext_noop("Position") "\0"  // 44
    gettext_noop("Cancel") "\0"  // 45
    gettext_noop("Edit value") "\0"  // 46
    gettext_noop("Play") "\0"  // 47
    gettext_noop("Stop") "\0"  // 48
    gettext_noop("Next track") "\0"  // 49
    gettext_noop("Preview track") "\0"  // 50
    gettext_noop("MP3 Player") "\0"  // 51
    gettext_noop("Delete values") "\0"  // 52
    gettext_noop("Yes") "\0"  // 53
    gettext_noop("No") "\0"  // 54
    gettext_noop("V/S") "\0"  // 55
    gettext_noop("NAV") "\0"  // 56
    gettext_noop("TRK") "\0"  // 57
    gettext_noop("V/AP") "\0"  // 58
    gettext_noop("H/AP") "\0"  // 59
    gettext_noop("Off H/AP") "\0"  // 60
    gettext_noop("Off V/AP") "\0"  // 61
    gettext_noop("Setup") "\0"  // 62
    gettext_noop("Save and Exit") "\0"  // 63
    gettext_noop("Only Exit") "\0"  // 64
    gettext_noop("EFIS") "\0"  // 65
    gettext_noop("OK") "\0"  // 66
    gettext_noop("Data Port") "\0"  // 67
    gettext_noop(" + / -") "\0"  // 68
    gettext_noop("Clear") "\0"  // 69
    gettext_noop("Pane") "\0"  // 70
    gettext_noop("Access") "\0"  // 71
    gettext_noop("Default") "\0"  // 72
    gettext_noop("Execute") "\0"  // 73
    gettext_noop("Stop") "\0"  // 74
    gettext_noop("AP FN") "\0"  // 75
    gettext_noop("AP OFF") "\0"  // 76
    gettext_noop("Both") "\0"  // 77
    gettext_noop("All") "\0"  // 78
    gettext_noop("Roll") "\0"  // 79
    gettext_noop("Roll+Yaw") "\0"  // 80
    gettext_noop("Pitch") "\0"  // 81
    gettext_noop("Stabilization") "\0"  // 82
    gettext_noop("Bugs") "\0"  // 83
    gettext_noop("NAV") "\0"  // 84
    gettext_noop("Axis") "\0"  // 85
    gettext_noop("Control") "\0"  // 86
    gettext_noop("Volume") "\0"  // 87
    gettext_noop("<-->") "\0"  // 88
    gettext_noop("Mem") "\0"  // 89
    gettext_noop("Set SBY") "\0"  // 90
    gettext_noop("Mode") "\0"  // 91
    gettext_noop("IDENT") "\0"  // 92
    gettext_noop("Set Sqw") "\0"  // 93
    gettext_noop("Update FW") "\0"  // 94
    gettext_noop("Pwr off") "\0"  // 95
    gettext_noop("Hor/Cam") "\0"  // 96
    gettext_noop("Camera") "\0"  // 97
    gettext_noop("Horizont") "\0"  // 98
    gettext_noop("CPSP Info") "\0"  // 99
    gettext_noop("Reload UI") "\0"  // 100
    gettext_noop("1200") "\0"  // 101
    gettext_noop("7000") "\0"  // 102
;

// Label id n is the n-th text of the pool.
constexpr TPoolRows<TKeyLabel, KeyLabelCount> LabelTable = PoolRows<TKeyLabel, KeyLabelCount>(KeyLabelPool, 255);

// LabelTable is built at compile time from the pool, with 255 as the end id. The rows hold
// KeyLabelCount plus one entries, and the extra row is the one FindKeyLabel's scan stops on.
const TKeyLabel (&KeyLabels)[KeyLabelCount + 1] = LabelTable.rows;

// Modes up to KeyModeApEngaged store their keys in the order '5', '1', '3', '2', '0', '4';
// the label search stops at the first match, so the order never changes a label.
const TKeyMode KeyModes[KeyModeCount + 1] = {
    {KeyModeFlight, 0, PageFlightMain, 0},
    {KeyModeFlightNoScreenKey, 0, PageFlightMain, 7},
    {KeyModeSplit, 0, PageFlightMain, 14},
    {KeyModeHorCam, 0, PageFlightMain, 21},
    {KeyModeVorLoc, 0, PageFlightMain, 28},
    {KeyModeGps, 0, PageFlightMain, 35},
    {KeyModeGpsObs, 0, PageFlightMainObs, 42},
    {KeyModeApr, 0, PageFlightMain, 49},
    {KeyModeEms, 0, PageFlightMain, 56},
    {KeyModeHorCamVorLoc, 0, PageFlightMain, 63},
    {KeyModeHorCamGps, 0, PageFlightMain, 70},
    {KeyModeHorCamGpsObs, 0, PageFlightMainObs, 77},
    {KeyModeHorCamApr, 0, PageFlightMain, 84},
    {KeyModeHorCamEms, 0, PageFlightMain, 91},
    {KeyModeEngine, 0, PageEngineMain, 98},
    {KeyModeEngineNoScreenKey, 0, PageEngineMain, 105},
    {KeyModeSetupInstallerFlight, 0, PageSetupInstallerFlight, 112},
    {KeyModeSetupInstallerEngine, 0, PageSetupInstallerEngine, 119},
    {KeyModeSetupUserFlight, 0, PageSetupUserFlight, 126},
    {KeyModeSetupUserEngine, 0, PageSetupUserEngine, 133},
    {KeyModeConfirm, 0, PageNone, 140},
    {KeyModeNoLabels, 0, PageNone, 147},
    {KeyModeCancelOnly, 0, PageNone, 154},
    {KeyModeApAxes, 0, PageNone, 161},
    {KeyModeApAxesYaw, 0, PageNone, 168},
    {KeyModeApFunctions, 0, PageNone, 175},
    {KeyModeApEngaged, 0, PageNone, 182},
    {KeyModeComm, 0, PageNone, 189},
    {KeyModeXpdr, 0, PageNone, 196},
    {KeyModeEnd, 0, PageNone, 0},
};

// There are 29 groups of seven rows, 203 in all, matching KeyLayoutRows. A mode's layoutRow in
// KeyModes is its group's first row: KeyModeGps has 35, which is the sixth group. Within a group
// the key order does not matter, because lookups match by key code; the Comm and Xpdr groups list
// their keys in another order.
const TKeyLayout KeyLayouts[KeyLayoutRows] = {
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeFlight
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelNone), GroupEnd,
    R(KeySoft4, LabelNone), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeFlightNoScreenKey
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelNone), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeSplit
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelNone), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelNone),  // KeyModeHorCam
        R(KeySoft1, LabelHorCam), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelNone), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeVorLoc
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelVorLoc), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeGps
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelGps), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeGpsObs
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelGps), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeApr
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelApr), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelComXpdr),  // KeyModeEms
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelEms), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelNone),  // KeyModeHorCamVorLoc
        R(KeySoft1, LabelHorCam), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelVorLoc), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelNone),  // KeyModeHorCamGps
        R(KeySoft1, LabelHorCam), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelGps), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelNone),  // KeyModeHorCamGpsObs
        R(KeySoft1, LabelHorCam), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelGps), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelNone),  // KeyModeHorCamApr
        R(KeySoft1, LabelHorCam), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelApr), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenuBaro), R(KeySoft2, LabelNone),  // KeyModeHorCamEms
        R(KeySoft1, LabelHorCam), R(KeyLeftPush, LabelMenuHdg), R(KeySoft3, LabelEms), GroupEnd,
    R(KeySoft4, LabelScreen), R(KeyRightPush, LabelMenu), R(KeySoft2, LabelComXpdr),  // KeyModeEngine
        R(KeySoft1, LabelTimer), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelStatistic), GroupEnd,
    R(KeySoft4, LabelNone), R(KeyRightPush, LabelMenu), R(KeySoft2, LabelChecklist),  // KeyModeEngineNoScreenKey
        R(KeySoft1, LabelTimer), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelStatistic), GroupEnd,
    R(KeySoft4, LabelEms), R(KeyRightPush, LabelMenu), R(KeySoft2, LabelOnlyExit),  // KeyModeSetupInstallerFlight
        R(KeySoft1, LabelSaveAndExit), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelDataPort), GroupEnd,
    R(KeySoft4, LabelEfis), R(KeyRightPush, LabelMenu), R(KeySoft2, LabelOnlyExit),  // KeyModeSetupInstallerEngine
        R(KeySoft1, LabelSaveAndExit), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelDataPort), GroupEnd,
    R(KeySoft4, LabelEms), R(KeyRightPush, LabelMenu), R(KeySoft2, LabelOnlyExit),  // KeyModeSetupUserFlight
        R(KeySoft1, LabelSaveAndExit), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelDataPort), GroupEnd,
    R(KeySoft4, LabelEfis), R(KeyRightPush, LabelMenu), R(KeySoft2, LabelOnlyExit),  // KeyModeSetupUserEngine
        R(KeySoft1, LabelSaveAndExit), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelDataPort), GroupEnd,
    R(KeySoft4, LabelNone), R(KeyRightPush, LabelNone), R(KeySoft2, LabelNone),  // KeyModeConfirm
        R(KeySoft1, LabelConfirm), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelNone), GroupEnd,
    R(KeySoft4, LabelNone), R(KeyRightPush, LabelNone), R(KeySoft2, LabelNone),  // KeyModeNoLabels
        R(KeySoft1, LabelNone), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelNone), GroupEnd,
    R(KeySoft4, LabelCancel), R(KeyRightPush, LabelCancel), R(KeySoft2, LabelCancel),  // KeyModeCancelOnly
        R(KeySoft1, LabelCancel), R(KeyLeftPush, LabelCancel), R(KeySoft3, LabelCancel), GroupEnd,
    R(KeySoft4, LabelCancel), R(KeyRightPush, LabelNone), R(KeySoft2, LabelRoll),  // KeyModeApAxes
        R(KeySoft1, LabelBoth), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelPitch), GroupEnd,
    R(KeySoft4, LabelCancel), R(KeyRightPush, LabelNone), R(KeySoft2, LabelRollPlusYaw),  // KeyModeApAxesYaw
        R(KeySoft1, LabelAll), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelPitch), GroupEnd,
    R(KeySoft4, LabelCancel), R(KeyRightPush, LabelNone), R(KeySoft2, LabelBugs),  // KeyModeApFunctions
        R(KeySoft1, LabelStabilization), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelApNav), GroupEnd,
    R(KeySoft4, LabelCancel), R(KeyRightPush, LabelNone), R(KeySoft2, LabelAxis),  // KeyModeApEngaged
        R(KeySoft1, LabelApOff), R(KeyLeftPush, LabelNone), R(KeySoft3, LabelControl), GroupEnd,
    R(KeyLeftPush, LabelVolume), R(KeyRightPush, LabelSetSby), R(KeySoft1, LabelSwap),  // KeyModeComm
        R(KeySoft2, LabelCancel), R(KeySoft3, LabelMem), R(KeySoft4, LabelXpdr), GroupEnd,
    R(KeyLeftPush, LabelNone), R(KeyRightPush, LabelSetSqw), R(KeySoft1, LabelMode),  // KeyModeXpdr
        R(KeySoft2, LabelIdent), R(KeySoft3, LabelNone), R(KeySoft4, LabelCancel), GroupEnd,
};

// Linear scan that returns the first row with the id, or null once the 255 end row is reached.
const TKeyLabel* FindKeyLabel(int labelId) {
    for (const TKeyLabel* row = KeyLabels; row->id != 255; ++row)
        if (row->id == labelId) return row;
    return nullptr;
}

const char* KeyLabelText(int labelId) {
    // Id 0 means no label, so the search is skipped.
    const TKeyLabel* row = labelId ? FindKeyLabel(labelId) : nullptr;
    // The row's offset points at a NUL-terminated text inside the pool; for example, id 2 gives
    // "Menu". An unknown id gives "".
    return row ? KeyLabelPool + row->offset : "";
}

// Bind erases before appending, so there is at most one match. The pointer is into the vector and
// becomes invalid after any later Bind or Clear.
const EVENT_ITEM* Tklavesnice::FindBinding(int keyCode) const {
    for (const EVENT_ITEM& b : bindings)
        if (b.key == keyCode) return &b;
    return nullptr;
}

void Tklavesnice::Dispatch(int key) {
    // Converted the same way as in Bind, so a key character and its stored binding agree; for
    // example, '0' becomes 0x130.
    const int32_t code = KeyCode(static_cast<char>(key));
    if (const EVENT_ITEM* b = FindBinding(code)) {
        // The callback rebinds freely: take what it needs before the list changes.
        const TKeyCallback callback = b->callback;
        // The callback may call Bind, whose erase and push_back can move or reallocate the vector
        // and leave b dangling. Copying both fields first keeps the call valid.
        const int32_t argument = b->argument;
        if (callback) callback(argument);
        // A binding with a null callback, as BindNone makes, swallows the key: nothing runs and
        // the default handler is not reached.
        return;
    }
    // Only unbound keys get here, passed with the current mode; with no handler installed the key
    // is ignored.
    if (defaultHandler) defaultHandler(mode, code);
}

// Replaces any earlier binding of the key by erasing it and appending the new one, so a rebound
// key moves to the end of the list. The label id is stored in a byte.
void Tklavesnice::Bind(int key, int labelId, TKeyCallback callback, int32_t argument) {
    const int32_t code = KeyCode(static_cast<char>(key));
    // Stopping after the first erase is enough, because the list never holds two bindings for one
    // code.
    for (auto it = bindings.begin(); it != bindings.end(); ++it) {
        if (it->key == code) {
            bindings.erase(it);
            break;
        }
    }
    bindings.push_back(EVENT_ITEM{code, static_cast<uint8_t>(labelId), callback, argument});
}

void Tklavesnice::BindNone(const char* keys) {
    // A null string binds nothing.
    if (!keys) return;
    // Each character gets label 0 and no callback. The key is then silenced in Dispatch, and
    // GetKeyLabel returns "" instead of the mode's default label.
    for (; *keys; ++keys) Bind(*keys, 0, nullptr, 0);
}

// With no bindings left, every key goes to the default handler and shows its mode's default label.
void Tklavesnice::Clear() { bindings.clear(); }

const char* Tklavesnice::GetKeyLabel(int key) {
    const int32_t code = KeyCode(static_cast<char>(key));
    const char* text = "";
    // A binding's label wins even when it is 0, which gives "" rather than falling through to the
    // mode's default.
    if (const EVENT_ITEM* b = FindBinding(code)) {
        text = KeyLabelText(b->label);
    } else if (modeByte != 0 && layoutRow >= 0 && layoutRow < KeyLayoutRows) {
        // Scans the mode's group from its first row until the zero key code ends it or the table
        // ends.
        for (int row = layoutRow; row < KeyLayoutRows && KeyLayouts[row].key != 0; ++row) {
            if (KeyLayouts[row].key == code) {
                text = KeyLabelText(KeyLayouts[row].label);
                break;
            }
        }
    }
    // Empty text is not passed to gettext, because gettext("") returns the catalogue header rather
    // than "".
    return *text ? gettext(text) : "";
}

// Bindings are kept across mode changes; only the mode fields and the menu change here.
void Tklavesnice::SetMode(int newMode) {
    const TKeyMode* found = nullptr;
    // Linear scan of KeyModes up to the KeyModeEnd row.
    for (const TKeyMode* row = KeyModes; row->mode != KeyModeEnd; ++row) {
        if (row->mode == newMode) {
            found = row;
            break;
        }
    }
    // For a mode not in the table, both mode fields become KeyModeNone. menuPage, layoutRow, the
    // bindings and the menu are left as they were.
    if (!found) {
        modeByte = KeyModeNone;
        mode = KeyModeNone;
        return;
    }
    // Each field of the mode row is copied, and layoutRow is what GetKeyLabel later reads for
    // default labels.
    modeByte = found->mode;
    zero = found->zero;
    menuPage = found->page;
    layoutRow = found->layoutRow;
    mode = found->mode;
    // With a menu attached, it gets Show(0) and then, for modes that have a page, the mode's page.
    if (menu) {
        menu->Show(0);
        if (menuPage != 0) menu->OpenPage(menuPage);
    }
    // The transponder group has no label for soft key 3, so this binding supplies one. The label
    // is chosen from the current VFR code setting, and the binding replaces whatever soft key 3
    // had before.
    if (mode == KeyModeXpdr) Bind(KeySoft3, VfrSquawkLabel(VfrCodeSetting.code), VfrSquawkKey, 0);
}
