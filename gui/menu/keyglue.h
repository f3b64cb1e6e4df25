// Key handling and menu glue: what an unbound key does, and the key callbacks.
#pragma once

#include <cstdint>

// An unbound key: (soft-key mode, key code).
void DefaultKeyAction(int mode, int keyCode);
// The VFR squawk key of the transponder panel ('4' in KeyModeXpdr).
void VfrSquawkKey(int32_t argument);

// Commands of the main menu's keys.
enum TMenuKeysCommand : int32_t {
    MenuKeysOpen = -1,     // opens the main menu with its keys
    MenuKeysClose = 0,     // closes it, the keys and the message box
    MenuKeysNext = 1,
    MenuKeysPrev = 2,
    MenuKeysActivate = 3,
};
void MainMenuKeys(int32_t command);
// Commands of the layout selection keys.
enum TScreenSelectCommand : int32_t { ScreenSelectRelease = 0, ScreenSelectNext = 1, ScreenSelectPrev = 2 };
void ScreenSelectKeys(int32_t command);
// The layout ScreenSelectKeys steps to from a type (strip: 3 + the strip index).
int NextScreenType(int type, int command, int layoutCaps, int strip);
// Commands of the flight timer's keys.
enum TTimerCommand : int32_t { TimerRelease = 0, TimerStartStop = 1, TimerReset = 2 };
void TimerKeys(int32_t command);
// Commands of the OBS editor (coarse 10 by the knob's acceleration).
enum TObsCommand : int32_t { ObsRemember = 0, ObsUp = 1, ObsDown = 2, ObsCancel = 3 };
void HeadingBugEditor(int32_t command);
extern int32_t ObsValue;     // degrees 0..359; its box is the value editor "OBS"
// Commands of the brightness slider: down 50, up 50, store.
enum TBrightnessCommand : int32_t { BrightnessDown = 1, BrightnessUp = 2, BrightnessStore = 3 };
// Returns the display's answer for the level.
int BrightnessEditor(int32_t command);
void BrightnessKey(int32_t command);
void SetNavSource(int32_t source);
// The heading the flight page shows, in tenths of a degree: the compass, or the GPS track
// when the compass has no value. False when neither has one.
bool ReadShownHeading(int32_t* tenths);
// Commands of the bore-sight editor: the aircraft symbol offset -50..50 by 2.
enum TBoreSightCommand : int32_t { BoreSightCancel = 0, BoreSightOk = 1, BoreSightDown = 2, BoreSightUp = 3 };
void BoreSightEditor(int32_t command);
int32_t BoreSightStep(int32_t offset, int up);
// Steps of the statistics reset: Yes resets the statistics of the overlay that is shown.
enum TDeleteStatisticsStep : int32_t { DeleteStatisticsAsk = 1, DeleteStatisticsNo = 2, DeleteStatisticsYes = 3 };
void ConfirmDeleteStatistics(int32_t command);
// Answers of the entertainment screen's question.
enum TEntertainerAnswer : int32_t { EntertainerNo = 0, EntertainerYes = 1 };
void OpenEntertainer(int32_t command);

// The overlay painter's setup-menu flag (set by '1' in the setup modes).
extern int SetupMenuShown;
// The refresh's engine-running prompt: pending, acknowledged and its reference time.
extern int EngineRunPromptPending, EngineRunPromptAcked;
extern int64_t EngineRunPromptSec;
extern int32_t EngineRunPromptUsec;

// Seconds of the refresh's clock (the deadlines compare against it).
int RefreshNowSeconds();
