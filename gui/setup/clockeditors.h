// The time and date editors of the setup.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

// Clock editors; the wall clock and the clock setter are injectable for tests.
void TimeEditor(int32_t command);
void DateEditor(int32_t command);
// Sets the system clock: -1 before 946681200, -2 when refused (shown in a message box).
int SetClock(int64_t seconds);
void SetEditorClocks(std::function<int64_t()> now, std::function<int(int64_t)> setClock);
// Time editor fields (hours, minutes, seconds) and date editor fields (day, month, year).
extern int32_t TimeFields[3], DateFields[3];
extern int64_t EditedTime;  // seconds since 1970 of the time editor
extern struct tm EditedDate;

void ResetClockEditors();
