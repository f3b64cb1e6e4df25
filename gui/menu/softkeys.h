// The soft-key labels and modes by name, with their ids as values, beside the label pool
// and the mode table of keyboard.cpp; and the one way to put the menu, the key bindings and the message box
// away together.
#pragma once

#include <cstdint>

#include "bezelkeys.h"

enum TKeyLabelId : uint8_t {
    LabelNone = 0,
    LabelScreen = 1,  // "Screen"
    LabelMenu = 2,  // "Menu"
    LabelMenuBaro = 3,  // "Menu\xB7 Baro"
    LabelMenuHdg = 4,  // "Menu\xB7 HDG"
    LabelVorLoc = 5,  // "VOR/LOC"
    LabelEms = 6,  // "EMS"
    LabelGps = 7,  // "GPS"
    LabelTwr = 8,  // "TWR"
    LabelAp = 9,  // "AP"
    LabelSetEdit = 10,  // "Set \xB7  Edit"
    LabelStartStop = 11,  // "Start/Stop"
    LabelSet = 12,  // "Set"
    LabelReset = 13,  // "Reset"
    LabelConfirm = 14,  // "Confirm"
    LabelComm = 15,  // "COMM"
    LabelXpdr = 16,  // "XPDR"
    LabelComXpdr = 17,  // "COM/XPDR"
    LabelMax = 18,  // "Max"
    LabelBrightness = 19,  // "Brightness"
    LabelSelect = 20,  // "Select"
    LabelSetWeight = 21,  // "Set weight"
    LabelCenter = 22,  // "Center"
    LabelSetPress = 23,  // "Set press"
    LabelQfe = 24,  // "QFE"
    Label1013 = 25,  // "1013.25"
    Label2992 = 26,  // "29.92"
    Label760 = 27,  // "760"
    LabelSetEdit2 = 28,  // "Set \xB7  Edit"
    LabelSetEdit3 = 29,  // "Set \xB7  Edit"
    LabelSetEdit4 = 30,  // "Set \xB7  Edit"
    LabelHide = 31,  // "Hide"
    LabelApr = 32,  // "APR"
    LabelTimer = 33,  // "Timer"
    LabelStatistic = 34,  // "Statistic"
    LabelWarning = 35,  // "Warning"
    LabelChecklist = 36,  // "Checklist "
    LabelBack = 37,  // "Back"
    LabelRepeat = 38,  // "Repeat"
    LabelOff = 39,  // "Off"
    LabelOn = 40,  // "On"
    LabelDisable = 41,  // "Disable"
    LabelNext = 42,  // "Next"
    LabelDone = 43,  // "Done"
    LabelPosition = 44,  // "Position"
    LabelCancel = 45,  // "Cancel"
    LabelEditValue = 46,  // "Edit value"
    LabelPlay = 47,  // "Play"
    LabelStop = 48,  // "Stop"
    LabelNextTrack = 49,  // "Next track"
    LabelPreviewTrack = 50,  // "Preview track"
    LabelMp3Player = 51,  // "MP3 Player"
    LabelDeleteValues = 52,  // "Delete values"
    LabelYes = 53,  // "Yes"
    LabelNo = 54,  // "No"
    LabelVs = 55,  // "V/S"
    LabelNav = 56,  // "NAV"
    LabelTrk = 57,  // "TRK"
    LabelVAp = 58,  // "V/AP"
    LabelHAp = 59,  // "H/AP"
    LabelOffHAp = 60,  // "Off H/AP"
    LabelOffVAp = 61,  // "Off V/AP"
    LabelSetup = 62,  // "Setup"
    LabelSaveAndExit = 63,  // "Save and Exit"
    LabelOnlyExit = 64,  // "Only Exit"
    LabelEfis = 65,  // "EFIS"
    LabelOk = 66,  // "OK"
    LabelDataPort = 67,  // "Data Port"
    LabelPlusMinus = 68,  // " + / -"
    LabelClear = 69,  // "Clear"
    LabelPane = 70,  // "Pane"
    LabelAccess = 71,  // "Access"
    LabelDefault = 72,  // "Default"
    LabelExecute = 73,  // "Execute"
    LabelStopExecution = 74,  // "Stop"
    LabelApFn = 75,  // "AP FN"
    LabelApOff = 76,  // "AP OFF"
    LabelBoth = 77,  // "Both"
    LabelAll = 78,  // "All"
    LabelRoll = 79,  // "Roll"
    LabelRollPlusYaw = 80,  // "Roll+Yaw"
    LabelPitch = 81,  // "Pitch"
    LabelStabilization = 82,  // "Stabilization"
    LabelBugs = 83,  // "Bugs"
    LabelApNav = 84,  // "NAV"
    LabelAxis = 85,  // "Axis"
    LabelControl = 86,  // "Control"
    LabelVolume = 87,  // "Volume"
    LabelSwap = 88,  // "<-->"
    LabelMem = 89,  // "Mem"
    LabelSetSby = 90,  // "Set SBY"
    LabelMode = 91,  // "Mode"
    LabelIdent = 92,  // "IDENT"
    LabelSetSqw = 93,  // "Set Sqw"
    LabelUpdateFw = 94,  // "Update FW"
    LabelPwrOff = 95,  // "Pwr off"
    LabelHorCam = 96,  // "Hor/Cam"
    LabelCamera = 97,  // "Camera"
    LabelHorizont = 98,  // "Horizont"
    LabelCpspInfo = 99,  // "CPSP Info"
    LabelReloadUi = 100,  // "Reload UI"
    LabelVfr1200 = 101,  // "1200"
    LabelVfr7000 = 102,  // "7000"
};

// Soft-key modes (the rows of KeyModes): each gives the six keys' default labels and the
// menu page, and tells the default handler what an unbound key does.
enum TSoftKeyMode : uint8_t {
    KeyModeNone = 0,                 // only bindings
    KeyModeFlight = 1,               // instrument screen
    KeyModeFlightNoScreenKey = 2,    // instrument screen without screen key
    KeyModeSplit = 3,                // instrument screen
    KeyModeHorCam = 4,               // with "Hor/Cam" key
    KeyModeVorLoc = 5,               // with "VOR/LOC" key
    KeyModeGps = 6,                  // with "GPS" key
    KeyModeGpsObs = 7,               // as KeyModeGps, main menu with "OBS Setting"
    KeyModeApr = 8,                  // with "APR" key
    KeyModeEms = 9,                  // with "EMS" key
    KeyModeHorCamVorLoc = 10,        // as KeyModeVorLoc with "Hor/Cam" instead of "COM/XPDR"
    KeyModeHorCamGps = 11,           // as KeyModeGps likewise
    KeyModeHorCamGpsObs = 12,        // as KeyModeGpsObs likewise
    KeyModeHorCamApr = 13,           // as KeyModeApr likewise
    KeyModeHorCamEms = 14,           // as KeyModeEms likewise
    KeyModeEngine = 15,              // engine screen
    KeyModeEngineNoScreenKey = 16,   // engine screen without screen key
    KeyModeSetupInstallerFlight = 17,
    KeyModeSetupInstallerEngine = 18,
    KeyModeSetupUserFlight = 19,
    KeyModeSetupUserEngine = 20,
    KeyModeConfirm = 21,             // popup message list and notices
    KeyModeNoLabels = 22,
    KeyModeCancelOnly = 23,          // power-off countdown
    KeyModeApAxes = 24,              // autopilot panel, axes
    KeyModeApAxesYaw = 25,           // autopilot panel, axes with yaw
    KeyModeApFunctions = 26,         // autopilot panel, functions
    KeyModeApEngaged = 27,           // autopilot panel, engaged
    KeyModeComm = 28,                // COMM panel
    KeyModeXpdr = 29,                // XPDR panel
    KeyModeEnd = 255,                // ends KeyModes
};

// Closes the menu, clears the bindings and closes the message box: the screen's keys
// come back with the next binder.
void CloseMenuKeysAndBox();
