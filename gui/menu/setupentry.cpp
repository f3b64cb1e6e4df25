/*
 * Guards entry to and exit from setup mode through step functions that the soft keys call back
 * with a step number. enterToSetup asks for confirmation and opens the four-digit code entry
 * (PasswordEntry) when the role's slot holds a nonzero code. It then compares the result, counts
 * failures and, after the third, offers a restricted mode. The code entry reports to the callback
 * set by SetPasswordCallback, passing its argument on success and argument + 1 on failure.
 * DrawPasswordEntry paints the entry each frame and drops it once its keys are gone. exitSetup
 * asks, then saves or reloads the setup settings and restores the screen and its keys.
 */
#include "setupentry.h"

#include <libintl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "checklist.h"
#include "configmanager.h"
#include "editors.h"
#include "fgbitmap.h"
#include "fgdrawbuffer.h"
#include "fgfontmanager.h"
#include "hkutils.h"
#include "initialsetting.h"
#include "keyboard.h"
#include "menu.h"
#include "overlays.h"
#include "refreshlinks.h"
#include "screenkeys.h"
#include "shellhooks.h"
#include "shellstate.h"

// The three stored setup codes: 0 installer, 1 administrator, 2 user, the same indexing as
// SelectStoredPasswordSlot. A slot holding 0 means no code, so SetupEntryYes skips the entry for
// it.
int32_t (&PasswordSlots)[3] = PasswordSetting.slot;
// Points into PasswordSlots or is null; while null, SetupEntryCheck lets any code in.
int32_t* SelectedSlot = nullptr;
// Wrong codes since SetupEntryStart; the third one leads to the restricted notice.
int32_t PasswordFailures = 0;
// The digits being entered, 0..9999; CodeEntryFirst keeps the first new code for the compare step.
int32_t CodeEntryValue = 0;
int32_t CodeEntryFirst = 0;
// Cursor digit 1..4, where 1 is the units and 4 the thousands (leftmost, where the entry starts).
int32_t CodeEntryPosition = 4;
int CodeEntryShown = 0;
const char* CodeEntryTitle = "";

// Marks table texts for the catalogues; they pass gettext where used.
#ifndef gettext_noop
#define gettext_noop(s) s
#endif

namespace {

constexpr const char* SupportAddress = "support@skyvane.example";

// Whom FinishCodeEntry reports to, and the step it passes on success (failure passes the next
// one).
TPasswordCallback EntryCallback = nullptr;
int32_t EntryArgument = 0;

// The code entry's titles: enter, new, confirm.
const char* const CodeEntryTitles[3] = {gettext_noop("Enter Setup Password"), gettext_noop("Enter New Password"),
                                        gettext_noop("Confirm New Password")};

// The confirmation box of a question with "No" and "Yes" going to the given steps.
void AskYesNo(const char* question, void (*callback)(int32_t), int32_t no, int32_t yes) {
    // The hold keeps the soft keys from timing out, and every key is unbound first so that only No
    // and Yes answer.
    SetMessageText(question);
    MessageBoxShown = 1;
    MessageBoxStyle = MessageStylePanel;
    SoftKeyHold = 1;
    Keyboard.BindNone(AllKeys);
    Keyboard.Bind(KeySoft4, LabelNo, callback, no);
    Keyboard.Bind(KeySoft3, LabelYes, callback, yes);
}

void DropConfirmation() {
    MessageBoxShown = 0;
    SoftKeyHold = 0;
}

void TakeStoreOwnership(bool take) {
    // While setup is active the store is owned by this process id; 0 releases it.
    if (ConfigManager.Store()) ConfigManager.Store()->SetOwner(take ? static_cast<int>(getpid()) : 0);
}

void OpenCodeEntry(const char* title) {
    CodeEntryTitle = title;
    // The editor steps CodeEntryValue within 0..9999 and reports the knob as CodeEntryDigitDown
    // and the step after it. Value and cursor are reset after opening, so each entry starts at
    // 0000 on the thousands digit.
    OpenEditor(0, 9999, &CodeEntryValue, PasswordEntry, CodeEntryDigitDown, 0);
    Keyboard.Bind(KeyRightPush, LabelPosition, PasswordEntry, CodeEntryNextDigit);
    CodeEntryValue = 0;
    CodeEntryPosition = 4;
    CodeEntryShown = 1;
    // Four digits by knob take longer than the soft-key time-out: the keys stay the
    // entry's until it is finished or cancelled.
    SoftKeyHold = 1;
}

// The entry lives on its keys: whatever took them (an alert, a power-off countdown, a
// demo reset) took the entry too, and its box must not stay behind.
bool CodeEntryHasKeys() {
    // The right knob's turn binding stands for the entry's keys: if anything rebinds it, the entry
    // counts as gone.
    const EVENT_ITEM* up = Keyboard.FindBinding(KeyCode(KeyRightTurnRight));
    return up && up->callback == PasswordEntry;
}

// One font for the three titles, so that it does not change between new and confirm:
// the title font when the widest of them fits the room, else the body font, else the
// caption font.
int CodeEntryTitleFont(int room) {
    // Tries role 11, then 10, and returns role 8 without checking its width.
    for (int role : {11, 10}) {
        const int font = OverlayRoleFont(role);
        if (!FGFontManager::is_font(font)) continue;
        int widest = 0;
        for (const char* title : CodeEntryTitles) widest = std::max(widest, FGFontManager::textwidth(font, gettext(title)));
        if (widest <= room) return font;
    }
    return OverlayRoleFont(8);
}

// Ends the code entry and reports to the callback, which is forgotten first.
void FinishCodeEntry(int success) {
    // The callback is copied and cleared before it runs, so a callback that sets a new one (for a
    // further entry) keeps it.
    TPasswordCallback callback = EntryCallback;
    const int32_t argument = EntryArgument;
    EntryCallback = nullptr;
    Keyboard.Clear();
    CodeEntryShown = 0;
    CloseMessageBox();
    // Cancel counts as failure, so for setup entry a cancelled entry arrives as SetupEntryWrong.
    if (callback) callback(success ? argument : argument + 1);
}

const char* EntryQuestion() {
    // Chosen by which slot SelectedSlot points at; with none selected the question names no role.
    if (SelectedSlot == &PasswordSlots[2]) return gettext("Are you sure you want to enter to setup as USER ?");
    if (SelectedSlot == &PasswordSlots[1])
        return gettext("Are you sure you want to enter to setup as ADMINISTRATOR ?");
    if (SelectedSlot == &PasswordSlots[0]) return gettext("Are you sure you want to enter to setup as INSTALLER ?");
    return gettext("Are you sure you want to enter to setup?");
}

void RestrictedNotice() {
    const int body = LanguageTextFont(LanguageId), heading = OverlayRoleFont(11);
    char support[160];
    snprintf(support, sizeof support, "%s \"%s\" %s", gettext("Send saved file at"), SupportAddress,
             gettext("with advanced description."));
    // The popup's lines sit between the PopupClear and PopupShow markers, with a heading font for
    // the title and the language's body font for the rest.
    PopupListAdd(PopupClear, 0, 0);
    PopupListAdd(gettext("Enter setup in restricted mode"), heading, 0);
    PopupListAdd(" ", body, 0);
    PopupListAdd(gettext("You will admittance in setup mode with restricted access."), body, 0);
    PopupListAdd(gettext("In this mode not allowed any modification."), body, 0);
    PopupListAdd(gettext("If you forgot password, you have to export service log by Data Port."), body, 0);
    PopupListAdd(support, body, 0);
    PopupListAdd(gettext("You receive spare password for once using."), body, 0);
    PopupListAdd(" ", body, 0);
    PopupListAdd(gettext("Press OK button for continue"), body, 0);
    PopupListAdd(" ", body, 0);
    PopupListAdd(PopupShow, 0, 0);
}

// The end of both exits: the screen, the pages and the keys come back.
void LeaveSetup(int screenType) {
    // Only a remote display in demo mode resets the demo before the screen returns.
    if (DeviceID == DeviceRemoteDisplay && InDemoMode()) ResetDemo(true);
    SelectScreen(screenType);
    InitialSetting();
    Keyboard.Clear();
    BindScreenKeys();
}

}  // namespace

void SetPasswordCallback(TPasswordCallback callback, int32_t argument) {
    EntryCallback = callback;
    EntryArgument = argument;
}

int32_t StepCodeDigit(int32_t value, int position, int up) {
    // Positions outside 1..4 and values outside 0..9999 come back unchanged.
    if (position < 1 || position > 4 || value < 0 || value > 9999) return value;
    static const int32_t power[4] = {1, 10, 100, 1000};
    const int32_t d = power[position - 1];
    const int digit = value / d % 10;
    // Adding 9 modulo 10 steps down, without carry into the next digit: 1234 at position 2 (d =
    // 10, digit 3) gives 1244 up and 1224 down, and 1204 down gives 1294.
    const int moved = (digit + (up ? 1 : 9)) % 10;
    return value + (moved - digit) * d;
}

// The editor binds its Cancel and Set and the knob's pair to these steps.
static_assert(int{CodeEntryCancel} == EditorCmdCancel && int{CodeEntryDone} == EditorCmdOk, "the editor's keys");
static_assert(CodeEntryDigitUp == CodeEntryDigitDown + 1, "the knob's pair");

void PasswordEntry(int32_t step) {
    switch (step) {
        case CodeEntryOpen:
            // Open binds Done to report; New binds Set to the confirm step, which asks for the
            // code again.
            OpenCodeEntry(gettext(CodeEntryTitles[0]));
            Keyboard.Bind(KeySoft4, LabelDone, PasswordEntry, CodeEntryDone);
            break;
        case CodeEntryCancel: FinishCodeEntry(0); break;
        case CodeEntryDone: FinishCodeEntry(1); break;
        case CodeEntryNew:
            OpenCodeEntry(gettext(CodeEntryTitles[1]));
            Keyboard.Bind(KeySoft4, LabelSet, PasswordEntry, CodeEntryConfirm);
            break;
        case CodeEntryConfirm:
            // The first code is kept and the digits cleared, and Set now leads to Compare, which
            // reports success only when both codes match.
            CodeEntryFirst = CodeEntryValue;
            CodeEntryTitle = gettext(CodeEntryTitles[2]);
            Keyboard.Bind(KeySoft4, LabelSet, PasswordEntry, CodeEntryCompare);
            CodeEntryValue = 0;
            CodeEntryPosition = 4;
            break;
        case CodeEntryCompare: FinishCodeEntry(CodeEntryValue == CodeEntryFirst); break;
        case CodeEntryDigitDown:
        case CodeEntryDigitUp:
            CodeEntryValue = StepCodeDigit(CodeEntryValue, CodeEntryPosition, step == CodeEntryDigitUp);
            break;
        // Moves one digit to the right, from 4 toward 1, then wraps back to 4.
        case CodeEntryNextDigit: CodeEntryPosition = CodeEntryPosition <= 1 ? 4 : CodeEntryPosition - 1; break;
        default: break;
    }
}

void DrawPasswordEntry() {
    // Keys taken by something else: the entry is dropped silently, so its callback never hears of
    // it.
    if (CodeEntryShown && !CodeEntryHasKeys()) {
        CodeEntryShown = 0;
        EntryCallback = nullptr;
    }
    if (!CodeEntryShown || !MainWindow) return;
    FGDrawBuffer* w = MainWindow;
    FGBitmap* picture = MainPictures[Pic3dNastaveni];
    // Without the picture, the layout below still assumes a 200-pixel frame.
    const int pictureWidth = picture ? picture->width : 200;
    w->set_mode(DrawModeKeyed);
    if (picture) w->bitblt(570, 375, 0, 0, picture->width, picture->height, picture);
    w->set_mode(DrawModeCopy);
    // Inside the picture's frame, in black as the other editors' titles on that picture.
    const int titleFont = CodeEntryTitleFont(pictureWidth - 10);
    SelectDisplayFont(w, titleFont);
    const char* title = CodeEntryTitle ? CodeEntryTitle : "";
    const int titleWidth = FGFontManager::is_font(w->get_font()) ? FGFontManager::textwidth(w->get_font(), title) : 0;
    w->set_mode(DrawModeKeyed);
    // Centred on x 670, the middle of a 200-wide picture at 570.
    w->text(670 - titleWidth / 2, 385, title, 0x000000, PageKeyColour);
    w->set_mode(DrawModeCopy);
    // A 100-pixel digit box centred in the picture.
    const int boxX = 570 + (pictureWidth - 100) / 2;
    w->fillbox(boxX, 410, 100, 30, WhiteColour);
    w->box(boxX, 410, 100, 30, 0x000000);
    char digits[8];
    // Always four zero-padded characters, so digits[4 - i] is the digit of position i: position 4
    // shows digits[0], the thousands.
    snprintf(digits, sizeof digits, "%0*d", 4, static_cast<int>(CodeEntryValue % 10000));
    SelectDisplayFont(w, DisplayFonts[FontEuromode23]);
    const int right = 570 + (pictureWidth + 100) / 2;
    const uint32_t highlight = DisplayPalette.PalRed;
    for (int i = 1; i <= 4; ++i) {
        // Only the digit under the cursor is shown; the others stay masked as '*'.
        const char shown[2] = {i == CodeEntryPosition ? digits[4 - i] : '*', '\0'};
        // Each position is 21 pixels further left, so position 1 is the rightmost.
        w->text(right - 5 - 21 * i, 412, shown, i == CodeEntryPosition ? highlight : 0x000000, WhiteColour);
    }
    // A red bar under the cursor digit.
    w->fillbox(right - 8 - 21 * CodeEntryPosition, 435, 21, 3, highlight);
}

// The code entry reports success as its argument and failure as the next.
static_assert(PasswordMismatch == PasswordChanged + 1, "the code entry's report");

void ChangePassword(int32_t step) {
    switch (step) {
        case PasswordSelectSlot:
            // The restricted role selects no slot and leaves the previous selection.
            if (SetupRole == RoleInstaller) SelectedSlot = &PasswordSlots[0];
            if (SetupRole == RoleAdministrator) SelectedSlot = &PasswordSlots[1];
            if (SetupRole == RoleUser) SelectedSlot = &PasswordSlots[2];
            break;
        case PasswordChanged:
            if (SelectedSlot) {
                *SelectedSlot = CodeEntryValue;
                SetSS(SsPassword, 0);
            }
            // A zero code is announced as deleted, because a zero slot means no code is asked for.
            if (CodeEntryValue == 0)
                GuiMessageBox(gettext("Password was deleted."), 1, KeySoft4, LabelConfirm, DismissMessage, 0);
            else
                GuiMessageBox(gettext("Password changed."), 0, KeySoft4, LabelConfirm, DismissMessage, 0);
            break;
        case PasswordMismatch:
            GuiMessageBox(gettext("Password mismatch, no change affected!"), 1, KeySoft4, LabelConfirm, DismissMessage, 0);
            break;
        default: break;
    }
}

void SelectStoredPasswordSlot() {
    // Unlike ChangePassword, this selects a slot only when it already holds a code.
    const int index = SetupRole == RoleInstaller ? 0 : SetupRole == RoleAdministrator ? 1 : SetupRole == RoleUser ? 2 : -1;
    if (index >= 0 && PasswordSlots[index] != 0) SelectedSlot = &PasswordSlots[index];
}

static_assert(SetupEntryWrong == SetupEntryCheck + 1, "the code entry's report");

void enterToSetup(int32_t step) {
    HookPrintf(">>enterToSetup(%d)\n", static_cast<int>(step));
    switch (step) {
        case SetupEntryStart:
            PasswordFailures = 0;
            // A selection made earlier is kept.
            if (!SelectedSlot) SelectStoredPasswordSlot();
            [[fallthrough]];
        case SetupEntryAsk:
            Keyboard.Clear();
            CloseMessageBox();
            AskYesNo(EntryQuestion(), enterToSetup, SetupEntryCancel, SetupEntryYes);
            break;
        case SetupEntryCancel:
            PopupListAdd(PopupClear, 0, 0);
            DropConfirmation();
            Keyboard.Clear();
            CloseMessageBox();
            break;
        case SetupEntryYes:
            DropConfirmation();
            Keyboard.Clear();
            // With no code stored, the entry is skipped: value 0 goes straight to the check. The
            // return avoids repeating the exit trace, which the nested call already printed.
            if (SelectedSlot && *SelectedSlot != 0) {
                SetPasswordCallback(enterToSetup, SetupEntryCheck);
                PasswordEntry(CodeEntryOpen);
            } else {
                CodeEntryValue = 0;
                HookPrintf("<<enterToSetup\n");
                enterToSetup(SetupEntryCheck);
                return;
            }
            break;
        case SetupEntryCheck:
            PopupListAdd(PopupClear, 0, 0);
            // A selected slot holding 0 also passes here, since CodeEntryValue was cleared to 0.
            if (!SelectedSlot || CodeEntryValue == *SelectedSlot) {
                HookPrintf(">>GlobalEnterSetup()\n");
                SoftKeyHold = 0;
                SetupModeActive = 1;
                TakeStoreOwnership(true);
                SelectScreen(ScreenType);
                Keyboard.Clear();
                BindScreenKeys();
                break;
            }
            [[fallthrough]];
        case SetupEntryWrong:
            // The count reaches 3 on the third wrong code (0, 1, 2 before the increment).
            if (++PasswordFailures > 2) {
                GuiMessageBox(gettext("Incorrect password was entered three times!"), 1, KeySoft4, LabelConfirm,
                              enterToSetup, SetupEntryRestricted);
            } else {
                // The box answers to the right push, and Repeat and Cancel on the soft keys lead
                // back to the entry or out.
                GuiMessageBox(gettext("Incorrect password"), 1, KeyRightPush, 0, nullptr, 0);
                Keyboard.Bind(KeySoft3, LabelRepeat, enterToSetup, SetupEntryYes);
                Keyboard.Bind(KeySoft4, LabelCancel, enterToSetup, SetupEntryCancel);
            }
            break;
        case SetupEntryRestricted:
            SetupRole = RoleRestricted;
            // Setting the value to the stored code makes the OK step's check pass with the
            // restricted role.
            CodeEntryValue = SelectedSlot ? *SelectedSlot : 0;
            Keyboard.Clear();
            CloseMessageBox();
            // The pushes and soft keys are cleared so that only OK and Cancel, bound below,
            // respond.
            Keyboard.BindNone(KeySet<KeyLeftPush, KeyRightPush, KeySoft1, KeySoft2, KeySoft3, KeySoft4>);
            RestrictedNotice();
            SoftKeyHold = 1;
            Keyboard.Bind(KeySoft3, LabelOk, enterToSetup, SetupEntryCheck);
            Keyboard.Bind(KeySoft4, LabelCancel, enterToSetup, SetupEntryCancel);
            break;
        default: break;
    }
    HookPrintf("<<enterToSetup\n");
}

void exitSetup(int32_t step) {
    HookPrintf(">>exitSetup(%d)\n", static_cast<int>(step));
    switch (step) {
        case SetupExitAskSave:
        case SetupExitAskLeave: {
            const bool save = step == SetupExitAskSave;
            Keyboard.Clear();
            CloseMessageBox();
            AskYesNo(save ? gettext("Are you sure you want to save configuration and exit setup?")
                          : gettext("Are you sure you want to exit setup without saving changes?"),
                     exitSetup, SetupExitNo, save ? SetupExitSave : SetupExitLeave);
            break;
        }
        case SetupExitNo:
            DropConfirmation();
            Keyboard.Clear();
            CloseMessageBox();
            break;
        case SetupExitSave: {
            DropConfirmation();
            Keyboard.Clear();
            // The screen type is read before saving; LeaveSetup restores it.
            const int type = ScreenType;
            StoreScreenType(type);
            SetSS(SsDisplay, 0);
            // A nonzero result is a failed save.
            if (SaveSetting(nullptr, KindStatistic | KindRuntime | KindSetup) != 0) {
                // Nothing is lost: setup stays on until the save succeeds or the user leaves.
                GuiMessageBox(gettext("Configuration was not saved! Setup stays on."), 1, KeySoft4, LabelConfirm,
                              DismissMessage, 0);
                break;
            }
            SetupModeActive = 0;
            TakeStoreOwnership(false);
            LeaveSetup(type);
            break;
        }
        case SetupExitLeave: {
            DropConfirmation();
            Keyboard.Clear();
            const int type = ScreenType;
            // Reloading the setup settings discards the changes made in setup before leaving.
            LoadSetting(nullptr, KindSetup, 1);
            SetupModeActive = 0;
            TakeStoreOwnership(false);
            LeaveSetup(type);
            break;
        }
        default: break;
    }
    HookPrintf("<<exitSetup\n");
}
