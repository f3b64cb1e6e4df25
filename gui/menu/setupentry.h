// Setup mode: entry with confirmation and an optional four-digit code (three tries, then
// restricted mode), the code entry itself, the password change, and setup exit with or
// without saving. Each state machine is one function taking a step; the soft keys bound
// by one step call the same function with the next.
#pragma once

#include <cstdint>

// Password slots (installer, administrator, user); 0 means no password. They are the
// setup setting 0x4021, kept by "Save and Exit" with the rest of the setup.
extern int32_t (&PasswordSlots)[3];
// A stored password of the role's slot selects that slot (the entry then asks for it).
void SelectStoredPasswordSlot();
// The slot the entry asks for; null until a password is changed (or selected at start).
extern int32_t* SelectedSlot;
extern int32_t PasswordFailures;

// ---- code entry ----
extern int32_t CodeEntryValue;     // 0..9999
extern int32_t CodeEntryFirst;     // the first entry of a new password
extern int32_t CodeEntryPosition;  // 1..4, 4 = thousands digit
extern int CodeEntryShown;
extern const char* CodeEntryTitle;

typedef void (*TPasswordCallback)(int32_t argument);
// The code entry calls callback(argument) on success, callback(argument + 1) otherwise.
void SetPasswordCallback(TPasswordCallback callback, int32_t argument);
// Steps of the code entry, the argument of its keys. It is a value editor: Cancel and
// Set are the editor's, and the knob's pair is the digit pair.
enum TCodeEntryStep : int32_t {
    CodeEntryOpen = 0,        // "Enter Setup Password"
    CodeEntryCancel = 1,      // reports a failure
    CodeEntryDone = 2,        // reports a success
    CodeEntryNew = 3,         // "Enter New Password"
    CodeEntryConfirm = 4,     // "Confirm New Password"
    CodeEntryCompare = 5,     // success when both entries agree
    CodeEntryDigitDown = 7,   // 's'
    CodeEntryDigitUp = 8,     // 'w'
    CodeEntryNextDigit = 9,   // '1': one digit to the right, wrapping
};
void PasswordEntry(int32_t step);
// One digit of a four-digit code stepped without carry (position 1 units .. 4 thousands).
int32_t StepCodeDigit(int32_t value, int position, int up);
// Draws the open code entry over the screen (the overlay painter calls it).
void DrawPasswordEntry();

// Steps of the password change; the code entry reports to PasswordChanged.
enum TChangePasswordStep : int32_t {
    PasswordSelectSlot = -1,  // the slot of the role
    PasswordChanged = 1,      // the entered code goes into the slot
    PasswordMismatch = 2,     // the two entries differed (or the entry was cancelled)
};
void ChangePassword(int32_t step);

// Steps of setup entry: confirmation, code entry, wrong codes, restricted mode.
enum TSetupEntryStep : int32_t {
    SetupEntryStart = 1,       // the menu item: the failures count from 0
    SetupEntryAsk = 2,         // "Are you sure ...?" No / Yes
    SetupEntryCancel = 3,      // "No" and "Cancel"
    SetupEntryYes = 4,         // "Yes" and "Repeat": the code entry, or straight on
    SetupEntryCheck = 5,       // the code entry's success: enters when the code matches
    SetupEntryWrong = 6,       // a wrong code (the code entry's failure)
    SetupEntryRestricted = 7,  // the third wrong code: the restricted-mode notice
};
void enterToSetup(int32_t step);
// Steps of setup exit.
enum TSetupExitStep : int32_t {
    SetupExitAskSave = 1,   // "Save and Exit": asks
    SetupExitNo = 2,        // setup stays on
    SetupExitSave = 3,      // saves and leaves
    SetupExitAskLeave = 4,  // "Only Exit": asks
    SetupExitLeave = 5,     // reloads the setup file and leaves
};
void exitSetup(int32_t step);
