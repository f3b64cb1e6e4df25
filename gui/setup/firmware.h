// The firmware update of the setup's data port.
#pragma once

// Firmware update: the file "update/fwu.tls" under the working directory.
constexpr const char* FirmwareFile = "update/fwu.tls";
bool FirmwareFilePresent();
// 0 started; -1 nothing to download (no file); -2 no updater on this system.
int StartFirmwareDownload();
