// The menu's constant tables: texts, items and pages. Texts are message ids of the
// catalogues in the fonts' code page (Windows-1252).
#include <iterator>

#include "menu.h"
#include "textpool.h"

// Expands to its argument, so each entry below is just a string literal and the adjacent literals
// with their "\0" separators join into one char array; the name only lets xgettext, which knows
// gettext_noop by default, extract the strings as messages, and nothing is translated here. Equal
// strings such as the two "Other Setting" entries keep separate text ids, but a catalogue holds
// one translation per message id, so both always show the same translated text.
#define gettext_noop(s) s

// Texts in text-id order (MenuTextId), NUL-separated. TextEmsSensor4205_39 ..
// TextEmsThermoTypeK are the sensor names drawn in place of TextSensor4205_39 ..
// TextThermoTypeK in setup mode on the engine monitor.
constexpr char MenuTextPool[] =
    gettext_noop("<---") "\0"  // TextBack
    gettext_noop("Checklist") "\0"  // TextChecklist
    gettext_noop("Statistic") "\0"  // TextStatistic
    gettext_noop("Before Start Engine") "\0"  // TextBeforeStartEngine
    gettext_noop("Before take off") "\0"  // TextBeforeTakeOff
    gettext_noop("Landing") "\0"  // TextLanding
    gettext_noop("After landing") "\0"  // TextAfterLanding
    gettext_noop("Other Setting") "\0"  // TextOtherSettingFlight
    gettext_noop("Other Setting") "\0"  // TextOtherSettingEngine
    gettext_noop("Voice Warning") "\0"  // TextVoiceWarningHolds
    gettext_noop("Voice Warning") "\0"  // TextVoiceWarningStatistic
    gettext_noop("Tank Quantity") "\0"  // TextTankQuantity
    gettext_noop("Volt & Current") "\0"  // TextVoltAndCurrent
    gettext_noop("Entertainment") "\0"  // TextEntertainment
    gettext_noop("Exit Menu") "\0"  // TextExitMenu
    gettext_noop("Shut Down") "\0"  // TextShutDown
    gettext_noop("Heading Set") "\0"  // TextHeadingSet
    gettext_noop("Brightness") "\0"  // TextBrightness
    gettext_noop("Bore Sight") "\0"  // TextBoreSight
    gettext_noop("Nav Source") "\0"  // TextNavSource
    gettext_noop("OBS Setting") "\0"  // TextObsSetting
    gettext_noop("ALT Bug") "\0"  // TextAltBug
    gettext_noop("IAS Bug") "\0"  // TextIasBug
    gettext_noop("VOR/LOC") "\0"  // TextNavVorLoc
    gettext_noop("APR") "\0"  // TextNavApr
    gettext_noop("GPS") "\0"  // TextNavGps
    gettext_noop("Off") "\0"  // TextNavOff
    gettext_noop("Setup Menu") "\0"  // TextSetupMenu
    gettext_noop("Preflight Check") "\0"  // TextPreflightCheck
    gettext_noop("Starting Engine") "\0"  // TextStartingEngine
    gettext_noop("Engine runup") "\0"  // TextEngineRunup
    gettext_noop("Units") "\0"  // TextUnitsFlight
    gettext_noop("Range and Limits") "\0"  // TextRangeLimitsFlight
    gettext_noop("Range and Limits") "\0"  // TextRangeLimitsEngine
    gettext_noop("External Devices") "\0"  // TextExternalDevices
    gettext_noop("COMM") "\0"  // TextCommDevice
    gettext_noop("XPDR") "\0"  // TextXpdrDevice
    gettext_noop("SL30 nav com") "\0"  // TextSl30NavCom
    gettext_noop("GPS") "\0"  // TextGpsDevice
    gettext_noop("Remote Compass") "\0"  // TextRemoteCompass
    gettext_noop("Altitude Encoder") "\0"  // TextAltitudeEncoder
    gettext_noop("Type") "\0"  // TextCommType
    gettext_noop("Type") "\0"  // TextXpdrType
    gettext_noop("Becker CM 4201") "\0"  // TextCommModel
    gettext_noop("Becker BXP 6402-XR-(XX)") "\0"  // TextXpdrModel
    gettext_noop("No Device") "\0"  // TextNoDevice
    gettext_noop("Connected") "\0"  // TextConnected
    gettext_noop("Not Connected") "\0"  // TextNotConnected
    gettext_noop("Service Communication") "\0"  // TextServiceCommunication
    gettext_noop("CO Guardian") "\0"  // TextCoGuardian
    gettext_noop("EFIS Data Sharing") "\0"  // TextEfisDataSharing
    gettext_noop("EMS Data Sharing") "\0"  // TextEmsDataSharing
    gettext_noop("Off") "\0"  // TextSharingOff
    gettext_noop("Low Priority") "\0"  // TextSharingLow
    gettext_noop("High Priority") "\0"  // TextSharingHigh
    gettext_noop("Baro pressure") "\0"  // TextBaroPressure
    gettext_noop("Distance") "\0"  // TextDistance
    gettext_noop("VSI") "\0"  // TextVsi
    gettext_noop("Altitude") "\0"  // TextAltitude
    gettext_noop("Airspeed") "\0"  // TextCustomAirspeed
    gettext_noop("MAN pressure") "\0"  // TextManPressure
    gettext_noop("Temperature") "\0"  // TextTemperature
    gettext_noop("Pressure") "\0"  // TextPressure
    gettext_noop("Quantity") "\0"  // TextQuantity
    gettext_noop("Metric") "\0"  // TextMetric
    gettext_noop("Imperial (UK)") "\0"  // TextImperialUk
    gettext_noop("Imperial (US)") "\0"  // TextImperialUs
    gettext_noop("Custom") "\0"  // TextCustomFlight
    gettext_noop("Custom") "\0"  // TextCustomEngine
    gettext_noop("Airspeed") "\0"  // TextAirspeedCaption
    gettext_noop("km/h") "\0"  // TextKmh
    gettext_noop("kts") "\0"  // TextKts
    gettext_noop("mph") "\0"  // TextMph
    gettext_noop("feet") "\0"  // TextFeet
    gettext_noop("metre") "\0"  // TextMetre
    gettext_noop("Fahrenheit") "\0"  // TextFahrenheit
    gettext_noop("Celsius") "\0"  // TextCelsius
    gettext_noop("Litre") "\0"  // TextLitre
    gettext_noop("Gallons US") "\0"  // TextGallonsUs
    gettext_noop("Gallons UK") "\0"  // TextGallonsUk
    gettext_noop("inHg") "\0"  // TextBaroInHg
    gettext_noop("mBar") "\0"  // TextBaroMbar
    gettext_noop("torr") "\0"  // TextBaroTorr
    gettext_noop("inHg") "\0"  // TextManInHg
    gettext_noop("mBar") "\0"  // TextManMbar
    gettext_noop("torr") "\0"  // TextManTorr
    gettext_noop("mmHg") "\0"  // TextMmHg
    gettext_noop("ft/min") "\0"  // TextFtMin
    gettext_noop("m/s") "\0"  // TextMetresPerSecond
    gettext_noop("Bar") "\0"  // TextBar
    gettext_noop("psi") "\0"  // TextPsi
    gettext_noop("kg/cm2") "\0"  // TextKgCm2
    gettext_noop("kPa") "\0"  // TextKpa
    gettext_noop("Kilometers") "\0"  // TextKilometers
    gettext_noop("Nautical Miles") "\0"  // TextNauticalMiles
    gettext_noop("Statute Miles") "\0"  // TextStatuteMiles
    gettext_noop("Units") "\0"  // TextUnitsEngine
    gettext_noop("Airspeed") "\0"  // TextAirspeedLimits
    gettext_noop("kts") "\0"  // TextVsKts
    gettext_noop("Vs  - Stall Speed") "\0"  // TextVs
    gettext_noop("Vfe - Maximum Flap extended") "\0"  // TextVfe
    gettext_noop("Vno - Maximum Structural Cruising") "\0"  // TextVno
    gettext_noop("Vne - Never exceed") "\0"  // TextVne
    gettext_noop("Com 1") "\0"  // TextCom1
    gettext_noop("Com 2") "\0"  // TextCom2
    gettext_noop("Baud: 115200") "\0"  // TextBaud115200
    gettext_noop("Baud: 57600") "\0"  // TextBaud57600
    gettext_noop("Baud: 38400") "\0"  // TextBaud38400
    gettext_noop("Baud: 19200") "\0"  // TextBaud19200
    gettext_noop("Baud: 9600") "\0"  // TextBaud9600
    gettext_noop("Baud: 4800") "\0"  // TextBaud4800
    gettext_noop("Protocol: NMEA") "\0"  // TextProtocolNmea
    gettext_noop("Protocol: ARNAV") "\0"  // TextProtocolArnav
    gettext_noop("Protocol: ICARUS") "\0"  // TextProtocolIcarus
    gettext_noop("Import Checklist") "\0"  // TextImportChecklist
    gettext_noop("Import Configuration") "\0"  // TextImportConfiguration
    gettext_noop("Export Configuration") "\0"  // TextExportConfiguration
    gettext_noop("Export Flight data") "\0"  // TextExportFlightData
    gettext_noop("Update Firmware") "\0"  // TextUpdateFirmware
    gettext_noop("Export Service Log") "\0"  // TextExportServiceLog
    gettext_noop("RPM") "\0"  // TextLimitsRpm
    gettext_noop("MAP") "\0"  // TextLimitsMap
    gettext_noop("Rotor RPM") "\0"  // TextLimitsRotorRpm
    gettext_noop("Oil Pressure") "\0"  // TextLimitsOilPressure
    gettext_noop("Oil Temperature") "\0"  // TextLimitsOilTemperature
    gettext_noop("Water CHT Temperature") "\0"  // TextLimitsWaterCht
    gettext_noop("Water Aux Temperature") "\0"  // TextLimitsWaterAux
    gettext_noop("Left / Total  Tank") "\0"  // TextLimitsLeftTank
    gettext_noop("Right Tank") "\0"  // TextLimitsRightTank
    gettext_noop("Fuel Pressure") "\0"  // TextLimitsFuelPressure
    gettext_noop("Fuel Flow") "\0"  // TextLimitsFuelFlow
    gettext_noop("EGT") "\0"  // TextLimitsEgt
    gettext_noop("CHT") "\0"  // TextLimitsCht
    gettext_noop("Voltage 1") "\0"  // TextLimitsVoltage1
    gettext_noop("Current 1") "\0"  // TextLimitsCurrent1
    gettext_noop("Voltage 2") "\0"  // TextLimitsVoltage2
    gettext_noop("Current 2") "\0"  // TextLimitsCurrent2
    gettext_noop("Voltage 3") "\0"  // TextLimitsVoltage3
    gettext_noop("Current 3") "\0"  // TextLimitsCurrent3
    gettext_noop("Range") "\0"  // TextLimitRange
    gettext_noop("Alarm") "\0"  // TextLimitAlarm
    gettext_noop("Warning") "\0"  // TextLimitWarning
    gettext_noop("Normal") "\0"  // TextLimitNormal
    gettext_noop("Alarm min") "\0"  // TextLimitAlarmMin
    gettext_noop("Warning min") "\0"  // TextLimitWarningMin
    gettext_noop("Configuration & Sensors") "\0"  // TextSensorsFlight
    gettext_noop("Configuration & Sensors") "\0"  // TextSensorsEngine
    gettext_noop("IAT") "\0"  // TextSensorIat
    gettext_noop("OAT") "\0"  // TextSensorOat
    gettext_noop("AUXT") "\0"  // TextSensorAuxt
    gettext_noop("AUX Input / Output") "\0"  // TextAuxInputOutput
    gettext_noop("CNPY") "\0"  // TextCanopy
    gettext_noop("Gear UP") "\0"  // TextGearUp
    gettext_noop("Gear DOWN") "\0"  // TextGearDown
    gettext_noop("Extern. Signal") "\0"  // TextExternSignal
    gettext_noop("Voltage") "\0"  // TextVoltageInputs
    gettext_noop("Current") "\0"  // TextCurrentInputs
    gettext_noop("Main Switch Control") "\0"  // TextMainSwitchControl
    gettext_noop("Yes - HI") "\0"  // TextInputHigh
    gettext_noop("Yes - LO") "\0"  // TextInputLow
    gettext_noop("Max 5V") "\0"  // TextMax5V
    gettext_noop("Max 12V") "\0"  // TextMax12V
    gettext_noop("Max 24V") "\0"  // TextMax24V
    gettext_noop("Yes") "\0"  // TextYes
    gettext_noop("No") "\0"  // TextNo
    gettext_noop("Voltage 1 - Yes") "\0"  // TextVoltage1Yes
    gettext_noop("Voltage 1 - No") "\0"  // TextVoltage1No
    gettext_noop("Voltage 1 - Label") "\0"  // TextVoltage1Label
    gettext_noop("Voltage 2 - Yes") "\0"  // TextVoltage2Yes
    gettext_noop("Voltage 2 - No") "\0"  // TextVoltage2No
    gettext_noop("Voltage 2 - Label") "\0"  // TextVoltage2Label
    gettext_noop("Voltage 3 - Yes") "\0"  // TextVoltage3Yes
    gettext_noop("Voltage 3 - No") "\0"  // TextVoltage3No
    gettext_noop("Voltage 3 - Label") "\0"  // TextVoltage3Label
    gettext_noop("Current 1 - Yes") "\0"  // TextCurrent1Yes
    gettext_noop("Current 1 - No") "\0"  // TextCurrent1No
    gettext_noop("Current 1 - Label") "\0"  // TextCurrent1Label
    gettext_noop("Current 2 - Yes") "\0"  // TextCurrent2Yes
    gettext_noop("Current 2 - No") "\0"  // TextCurrent2No
    gettext_noop("Current 2 - Label") "\0"  // TextCurrent2Label
    gettext_noop("Current 3 - Yes") "\0"  // TextCurrent3Yes
    gettext_noop("Current 3 - No") "\0"  // TextCurrent3No
    gettext_noop("Current 3 - Label") "\0"  // TextCurrent3Label
    gettext_noop("EGT, CHT Number") "\0"  // TextEgtChtNumber
    gettext_noop("EGT, CHT Setting") "\0"  // TextEgtChtSetting
    gettext_noop("Two Cylinders") "\0"  // TextTwoCylinders
    gettext_noop("Four Cylinders") "\0"  // TextFourCylinders
    gettext_noop("Six Cylinders") "\0"  // TextSixCylinders
    gettext_noop("EGT 1") "\0"  // TextEgt1
    gettext_noop("EGT 2") "\0"  // TextEgt2
    gettext_noop("EGT 3") "\0"  // TextEgt3
    gettext_noop("EGT 4") "\0"  // TextEgt4
    gettext_noop("EGT 5") "\0"  // TextEgt5
    gettext_noop("EGT 6") "\0"  // TextEgt6
    gettext_noop("CHT 1") "\0"  // TextCht1
    gettext_noop("CHT 2") "\0"  // TextCht2
    gettext_noop("CHT 3") "\0"  // TextCht3
    gettext_noop("CHT 4") "\0"  // TextCht4
    gettext_noop("CHT 5") "\0"  // TextCht5
    gettext_noop("CHT 6") "\0"  // TextCht6
    gettext_noop("4205-39") "\0"  // TextSensor4205_39
    gettext_noop("4205-24") "\0"  // TextSensor4205_24
    gettext_noop("4205-33") "\0"  // TextSensor4205_33
    gettext_noop("4205-21") "\0"  // TextSensor4205_21
    gettext_noop("4205-22") "\0"  // TextSensor4205_22
    gettext_noop("4205-23") "\0"  // TextSensor4205_23
    gettext_noop("4205-37") "\0"  // TextSensor4205_37
    gettext_noop("4205-38") "\0"  // TextSensor4205_38
    gettext_noop("4205-15") "\0"  // TextSensor4205_15
    gettext_noop("4205-07") "\0"  // TextSensor4205_07
    gettext_noop("4205-08") "\0"  // TextSensor4205_08
    gettext_noop("4205-05") "\0"  // TextSensor4205_05
    gettext_noop("4205-06") "\0"  // TextSensor4205_06
    gettext_noop("4205-16") "\0"  // TextSensor4205_16
    gettext_noop("4205-17") "\0"  // TextSensor4205_17
    gettext_noop("4205-04H2 (Type J)") "\0"  // TextSensor4205_04H2
    gettext_noop("4205-04H4 (Type J)") "\0"  // TextSensor4205_04H4
    gettext_noop("4205-04H8 (Type J)") "\0"  // TextSensor4205_04H8
    gettext_noop("4205-36 (Type J)") "\0"  // TextSensor4205_36
    gettext_noop("4205-03 (Type K)") "\0"  // TextSensor4205_03
    gettext_noop("4205-18 (Type K)") "\0"  // TextSensor4205_18
    gettext_noop("4205-40") "\0"  // TextSensor4205_40
    gettext_noop("4205-42") "\0"  // TextSensor4205_42
    gettext_noop("4205-45") "\0"  // TextSensor4205_45
    gettext_noop("Type J") "\0"  // TextThermoTypeJ
    gettext_noop("Type K") "\0"  // TextThermoTypeK
    gettext_noop("Thermocouple No. 1") "\0"  // TextThermocoupleNo1
    gettext_noop("4305-28") "\0"  // TextEmsSensor4205_39
    gettext_noop("4305-22") "\0"  // TextEmsSensor4205_24
    gettext_noop("4305-24") "\0"  // TextEmsSensor4205_33
    gettext_noop("4305-19") "\0"  // TextEmsSensor4205_21
    gettext_noop("4305-20") "\0"  // TextEmsSensor4205_22
    gettext_noop("4305-21") "\0"  // TextEmsSensor4205_23
    gettext_noop("4305-26") "\0"  // TextEmsSensor4205_37
    gettext_noop("4305-27") "\0"  // TextEmsSensor4205_38
    gettext_noop("4305-13") "\0"  // TextEmsSensor4205_15
    gettext_noop("4305-05") "\0"  // TextEmsSensor4205_07
    gettext_noop("4305-06") "\0"  // TextEmsSensor4205_08
    gettext_noop("4305-03") "\0"  // TextEmsSensor4205_05
    gettext_noop("4305-04") "\0"  // TextEmsSensor4205_06
    gettext_noop("4305-14") "\0"  // TextEmsSensor4205_16
    gettext_noop("4305-15") "\0"  // TextEmsSensor4205_17
    gettext_noop("4305-02H2 (Type J)") "\0"  // TextEmsSensor4205_04H2
    gettext_noop("4305-02H4 (Type J)") "\0"  // TextEmsSensor4205_04H4
    gettext_noop("4305-02H8 (Type J)") "\0"  // TextEmsSensor4205_04H8
    gettext_noop("4305-25 (Type J)") "\0"  // TextEmsSensor4205_36
    gettext_noop("4305-01 (Type K)") "\0"  // TextEmsSensor4205_03
    gettext_noop("4305-16 (Type K)") "\0"  // TextEmsSensor4205_18
    gettext_noop("4305-29") "\0"  // TextEmsSensor4205_40
    gettext_noop("4305-31") "\0"  // TextEmsSensor4205_42
    gettext_noop("4305-33") "\0"  // TextEmsSensor4205_45
    gettext_noop("Type J") "\0"  // TextEmsThermoTypeJ
    gettext_noop("Type K") "\0"  // TextEmsThermoTypeK
    gettext_noop("Thermocouple No. 2") "\0"  // TextThermocoupleNo2
    gettext_noop("Thermocouple No. 3") "\0"  // TextThermocoupleNo3
    gettext_noop("Thermocouple No. 4") "\0"  // TextThermocoupleNo4
    gettext_noop("Thermocouple No. 5") "\0"  // TextThermocoupleNo5
    gettext_noop("Thermocouple No. 6") "\0"  // TextThermocoupleNo6
    gettext_noop("Thermocouple No. 7") "\0"  // TextThermocoupleNo7
    gettext_noop("Thermocouple No. 8") "\0"  // TextThermocoupleNo8
    gettext_noop("Thermocouple No. 9") "\0"  // TextThermocoupleNo9
    gettext_noop("Thermocouple No. 10") "\0"  // TextThermocoupleNo10
    gettext_noop("Thermocouple No. 11") "\0"  // TextThermocoupleNo11
    gettext_noop("Thermocouple No. 12") "\0"  // TextThermocoupleNo12
    gettext_noop("Input") "\0"  // TextThermoInput
    gettext_noop("Sensor Type") "\0"  // TextSensorTypeK
    gettext_noop("Sensor Type") "\0"  // TextSensorTypeJ
    gettext_noop("Other Setting & Calibration") "\0"  // TextOtherSettingCalib
    gettext_noop("Fuel Flow") "\0"  // TextFuelFlowSetting
    gettext_noop("Fuel Calibration") "\0"  // TextFuelCalibration
    gettext_noop("RPM Setting") "\0"  // TextRpmSetting
    gettext_noop("Rotor RPM Setting") "\0"  // TextRotorRpmSetting
    gettext_noop("Engine Time Threshold") "\0"  // TextEngineTimeThreshold
    gettext_noop("Aircraft Identification") "\0"  // TextAircraftIdentification
    gettext_noop("Time") "\0"  // TextTime
    gettext_noop("Date") "\0"  // TextDate
    gettext_noop("Total  Tank") "\0"  // TextCalibTotalTank
    gettext_noop("Left Tank") "\0"  // TextCalibLeftTank
    gettext_noop("Right Tank") "\0"  // TextCalibRightTank
    gettext_noop("Set Unexhaustible Fuel") "\0"  // TextUnusableFuel
    gettext_noop("Total  Tank") "\0"  // TextUnusableTotalTank
    gettext_noop("K-Factor") "\0"  // TextKFactor
    gettext_noop("Time of Average Flow") "\0"  // TextTimeOfAverageFlow
    gettext_noop("Pulses Per Rev") "\0"  // TextRpmPulses
    gettext_noop("Reduction Ratio") "\0"  // TextRpmRatio
    gettext_noop("Fuel Pressure - set zero press") "\0"  // TextFuelPressZero
    gettext_noop("MAP - set zero press") "\0"  // TextMapZero
    gettext_noop("Pitch Setting") "\0"  // TextPitchSetting
    gettext_noop("Roll Setting") "\0"  // TextRollSetting
    gettext_noop("Backlight Control") "\0"  // TextBacklightControl
    gettext_noop("Manual") "\0"  // TextDimmerManual
    gettext_noop("External") "\0"  // TextDimmerExternal
    gettext_noop("Auto") "\0"  // TextDimmerAuto
    gettext_noop("Dimmer Source Control") "\0"  // TextDimmerSourceControl
    gettext_noop("Backlight Color") "\0"  // TextBacklightColor
    gettext_noop("Green") "\0"  // TextGreen
    gettext_noop("Red") "\0"  // TextRed
    gettext_noop("Orange") "\0"  // TextOrange
    gettext_noop("Power Off") "\0"  // TextPowerOff
    gettext_noop("3D Terrain ON") "\0"  // TextTerrainOn
    gettext_noop("3D Terrain OFF") "\0"  // TextTerrainOff
    gettext_noop("Highway ON") "\0"  // TextHighwayOn
    gettext_noop("Highway OFF") "\0"  // TextHighwayOff
    gettext_noop("Towing Menu ON") "\0"  // TextTowingMenuOn
    gettext_noop("Towing Menu OFF") "\0"  // TextTowingMenuOff
    gettext_noop("Enter Setup") "\0"  // TextEnterSetup
    gettext_noop("Message 1") "\0"  // TextMessage1
    gettext_noop("Message 2") "\0"  // TextMessage2
    gettext_noop("Message 3") "\0"  // TextMessage3
    gettext_noop("Message 4") "\0"  // TextMessage4
    gettext_noop("Message 5") "\0"  // TextMessage5
    gettext_noop("Message 6") "\0"  // TextMessage6
    gettext_noop("Message 7") "\0"  // TextMessage7
    gettext_noop("Message 8") "\0"  // TextMessage8
    gettext_noop("Message 9") "\0"  // TextMessage9
    gettext_noop("Message 10") "\0"  // TextMessage10
    gettext_noop("Stop Playing") "\0"  // TextStopPlaying
    gettext_noop("Alt ON") "\0"  // TextAltOn
    gettext_noop("Alt OFF") "\0"  // TextAltOff
    gettext_noop("IAS ON") "\0"  // TextIasOn
    gettext_noop("IAS OFF") "\0"  // TextIasOff
    gettext_noop("HDG ON") "\0"  // TextHdgOn
    gettext_noop("HDG OFF") "\0"  // TextHdgOff
    gettext_noop("About") "\0"  // TextAbout
    gettext_noop("Demo Mode") "\0"  // TextDemoMode
    gettext_noop("Demo ON") "\0"  // TextDemoOn
    gettext_noop("Demo OFF") "\0"  // TextDemoOff
    gettext_noop("Skyvane Type") "\0"  // TextDemoDeviceType
    gettext_noop("Reset Time") "\0"  // TextDemoResetTime
    gettext_noop("Limit Airspeed") "\0"  // TextLimitAirspeed
    gettext_noop("Limit RPM") "\0"  // TextLimitRpm
    gettext_noop("Save Setting") "\0"  // TextSaveSetting
    gettext_noop("EMS") "\0"  // TextDemoEms
    gettext_noop("EFIS") "\0"  // TextDemoEfis
    gettext_noop("EFIS + EMS") "\0"  // TextDemoEfisEms
    gettext_noop("Remote Display") "\0"  // TextDemoRemote
    gettext_noop("Reset to 30 sec") "\0"  // TextReset30s
    gettext_noop("Reset to 1 min") "\0"  // TextReset1min
    gettext_noop("Reset to 2 min") "\0"  // TextReset2min
    gettext_noop("Reset to 3 min") "\0"  // TextReset3min
    gettext_noop("Reset to 4 min") "\0"  // TextReset4min
    gettext_noop("Reset to 5 min") "\0"  // TextReset5min
    gettext_noop("Reset to 10 min") "\0"  // TextReset10min
    gettext_noop("Change Password") "\0"  // TextChangePassword
    gettext_noop("Water CHT Temperature Label") "\0"  // TextWaterChtTemperatureLabel
    gettext_noop("WATER") "\0"  // TextWaterLabel
    gettext_noop("Settings") "\0"  // TextCompassSettings
    gettext_noop("Calibration") "\0"  // TextCompassCalibration
    gettext_noop("Declination") "\0"  // TextDeclination
    gettext_noop("Inclination") "\0"  // TextInclination
    gettext_noop("Total Mag. Field") "\0"  // TextTotalMagField
    gettext_noop("Build In") "\0"  // TextBuildIn
    gettext_noop("X Front, Y Left") "\0"  // TextMountXFrontYLeft
    gettext_noop("X Front, Y Down") "\0"  // TextMountXFrontYDown
    gettext_noop("X Up, Y Right") "\0"  // TextMountXUpYRight
    gettext_noop("Language") "\0"  // TextLanguage
    gettext_noop("English") "\0"  // TextEnglish
    gettext_noop("Czech") "\0"  // TextCzech
    gettext_noop("French") "\0"  // TextFrench
    gettext_noop("German") "\0"  // TextGerman
    gettext_noop("Italian") "\0"  // TextItalian
    gettext_noop("Russian") "\0"  // TextRussian
    gettext_noop("Spanish") "\0"  // TextSpanish
    gettext_noop("As User") "\0"  // TextAsUser
    gettext_noop("As Administrator") "\0"  // TextAsAdministrator
    gettext_noop("As Installer") "\0"  // TextAsInstaller
    gettext_noop("Autopilot Setup") "\0"  // TextAutopilotSetup
    gettext_noop("Servo Setup") "\0"  // TextServoSetup
    gettext_noop("Servo Deflection Calibration") "\0"  // TextServoDeflectionCalibration
    gettext_noop("External Button") "\0"  // TextExternalButton
    gettext_noop("Pitch Axis Setup") "\0"  // TextPitchAxisSetup
    gettext_noop("Roll Axis Setup") "\0"  // TextRollAxisSetup
    gettext_noop("Servo Roll") "\0"  // TextServoRoll
    gettext_noop("Servo Pitch") "\0"  // TextServoPitch
    gettext_noop("Servo Yaw") "\0"  // TextServoYaw
    gettext_noop("Detection") "\0"  // TextDetection
    gettext_noop("Installed - YES") "\0"  // TextServoInstalledYes
    gettext_noop("Installed - NO") "\0"  // TextServoInstalledNo
    gettext_noop("Slip") "\0"  // TextSlip
    gettext_noop("Deflection Calibration") "\0"  // TextDeflectionCalibration
    gettext_noop("Deflection Test") "\0"  // TextDeflectionTest
    gettext_noop("Autopilot Activation - Deact. Only") "\0"  // TextApActivationDeactOnly
    gettext_noop("Autopilot Activation - Prev. Act.& Deact.") "\0"  // TextApActivationPrevious
    gettext_noop("Autopilot Activation - Stab. Act.& Deact. ") "\0"  // TextApActivationStabilised
    gettext_noop("Hold On Function - Enable") "\0"  // TextHoldOnEnable
    gettext_noop("Hold On Function - Disable") "\0"  // TextHoldOnDisable
    gettext_noop("Control Sensitivity") "\0"  // TextRollSensitivity
    gettext_noop("Mode - Turn Rate") "\0"  // TextModeTurnRate
    gettext_noop("Mode - Bank Angle") "\0"  // TextModeBankAngle
    gettext_noop("Max. Bank Angle") "\0"  // TextMaxBankAngle
    gettext_noop("Turn Rate Target") "\0"  // TextTurnRateTarget
    gettext_noop("Mode - Vertical Speed ") "\0"  // TextModeVerticalSpeed
    gettext_noop("Mode - Longitudinal Angle") "\0"  // TextModeLongitudinalAngle
    gettext_noop("Max. Longitudinal Angle ") "\0"  // TextMaxLongitudinalAngle
    gettext_noop("Max. Climb Speed") "\0"  // TextMaxClimbSpeed
    gettext_noop("Max. Descent Speed") "\0"  // TextMaxDescentSpeed
    gettext_noop("Min. Air Speed ") "\0"  // TextMinAirSpeed
    gettext_noop("Max. Air Speed ") "\0"  // TextMaxAirSpeed
    gettext_noop("ACT&SBY Freq Swap") "\0"  // TextFreqSwap
    gettext_noop("Memory") "\0"  // TextMemoryRecall
    gettext_noop("Volume") "\0"  // TextVolume
    gettext_noop("Squelch ON/OFF") "\0"  // TextSquelchOnOff
    gettext_noop("IDENT") "\0"  // TextIdent
    gettext_noop("Mode") "\0"  // TextXpdrModeMenu
    gettext_noop("Emergency Squawk") "\0"  // TextEmergencySquawk
    gettext_noop("ON") "\0"  // TextXpdrOn
    gettext_noop("ALT") "\0"  // TextXpdrAlt
    gettext_noop("SBY") "\0"  // TextXpdrSby
    gettext_noop("7500 Unlawful Interference") "\0"  // TextSquawk7500
    gettext_noop("7600 Lost Communication") "\0"  // TextSquawk7600
    gettext_noop("7700 General Emergency") "\0"  // TextSquawk7700
    gettext_noop("7777 Military Interception") "\0"  // TextSquawk7777
    gettext_noop("Squelch Threshold") "\0"  // TextSquelchThreshold
    gettext_noop("Memory Fields") "\0"  // TextMemoryFields
    gettext_noop("Frequency Step") "\0"  // TextFrequencyStep
    gettext_noop("8.33 kHz") "\0"  // TextStep833
    gettext_noop("25 kHz") "\0"  // TextStep25
    gettext_noop("M 1") "\0"  // TextMemoryField1
    gettext_noop("M 2") "\0"  // TextMemoryField2
    gettext_noop("M 3") "\0"  // TextMemoryField3
    gettext_noop("M 4") "\0"  // TextMemoryField4
    gettext_noop("M 5") "\0"  // TextMemoryField5
    gettext_noop("M 6") "\0"  // TextMemoryField6
    gettext_noop("M 7") "\0"  // TextMemoryField7
    gettext_noop("M 8") "\0"  // TextMemoryField8
    gettext_noop("M 9") "\0"  // TextMemoryField9
    gettext_noop("M 10") "\0"  // TextMemoryField10
    gettext_noop("Memory Frequence") "\0"  // TextMemoryFrequence
    gettext_noop("Memory Label") "\0"  // TextMemoryLabel
    gettext_noop("Rotax ECU") "\0"  // TextEngineEcu
    gettext_noop("CAN A") "\0"  // TextCanA
    gettext_noop("CAN B") "\0"  // TextCanB
    gettext_noop("VFR: 1200") "\0"  // TextVfr1200
    gettext_noop("VFR: 7000") "\0"  // TextVfr7000
    gettext_noop("Meren\xE9 provozn\xED veliciny") "\0"  // TextEngineValues
    gettext_noop("Diagnostics") "\0"  // TextDiagnostics
    gettext_noop("Engine status (summary)") "\0"  // TextEngineStatusSummary
    gettext_noop("Sensor status (detail)") "\0"  // TextSensorStatusDetail
    gettext_noop("Device status (detail)") "\0"  // TextDeviceStatusDetail
    gettext_noop("Fuel quantity Time of Average ") "\0"  // TextQuantityAverage
    ;

// Text id n is the n-th text of the pool.
static_assert(TextQuantityAverage == MenuTextCount, "one name for each text of the pool");
// TextTable is constexpr, so the pool is split into rows while compiling. The split follows the
// pool's order, so a text inserted anywhere but the end moves every later text to the next id
// unless MenuTextId gains a name in the same place. The static_assert above compares only the
// enum's last name with MenuTextCount.
constexpr TPoolRows<TMenuText, MenuTextCount> TextTable = PoolRows<TMenuText, MenuTextCount>(MenuTextPool, -1);

// Binds a reference to TextTable's row array, so the other files reach the MenuTextCount + 1 rows
// under this name without any copy being made.
const TMenuText (&MenuTexts)[MenuTextCount + 1] = TextTable.rows;

// Each row gives an item id, its text id, the sub-page it opens (PageNone for most rows) and a
// flag that is 1 only on the terrain, highway, towing, vertical and climb/descent speed, ECU, CAN
// and diagnostic rows. Items can share a text: the ItemSensor rows for RPM through fuel flow reuse
// the TextLimits names, the comm and transponder panels reuse TextCommDevice and TextXpdrDevice,
// and ItemMemory1..10 reuse TextMemoryField1..10, so editing such a text renames every item using
// it. ItemSensorWaterAux and ItemSensorAuxt open the same PageWaterAuxSensor. The {-1, ...} row
// fills the extra slot and ends the table.
const TMenuItem MenuItems[MenuItemCount + 1] = {
    {ItemBack, TextBack, PageNone, 0},
    {ItemChecklist, TextChecklist, PageNone, 0},
    {ItemStatistic, TextStatistic, PageNone, 0},
    {ItemBeforeStartEngine, TextBeforeStartEngine, PageNone, 0},
    {ItemBeforeTakeOff, TextBeforeTakeOff, PageNone, 0},
    {ItemLanding, TextLanding, PageNone, 0},
    {ItemAfterLanding, TextAfterLanding, PageNone, 0},
    {ItemOtherSettingFlight, TextOtherSettingFlight, PageOtherFlightScreens, 0},
    {ItemOtherSettingEngine, TextOtherSettingEngine, PageOtherEngineScreens, 0},
    {ItemVoiceWarningHolds, TextVoiceWarningHolds, PageAutopilotHolds, 0},
    {ItemVoiceWarningStatistic, TextVoiceWarningStatistic, PageStatistic, 0},
    {ItemTankQuantity, TextTankQuantity, PageNone, 0},
    {ItemVoltAndCurrent, TextVoltAndCurrent, PageNone, 0},
    {ItemEntertainment, TextEntertainment, PageNone, 0},
    {ItemExitMenu, TextExitMenu, PageNone, 0},
    {ItemShutDown, TextShutDown, PageNone, 0},
    {ItemHeadingSet, TextHeadingSet, PageNone, 0},
    {ItemBrightness, TextBrightness, PageNone, 0},
    {ItemBoreSight, TextBoreSight, PageNone, 0},
    {ItemNavSource, TextNavSource, PageNavSource, 0},
    {ItemObsSetting, TextObsSetting, PageNone, 0},
    {ItemAltBug, TextAltBug, PageNone, 0},
    {ItemIasBug, TextIasBug, PageNone, 0},
    {ItemNavVorLoc, TextNavVorLoc, PageNone, 0},
    {ItemNavApr, TextNavApr, PageNone, 0},
    {ItemNavGps, TextNavGps, PageNone, 0},
    {ItemNavOff, TextNavOff, PageNone, 0},
    {ItemSetupMenu, TextSetupMenu, PageNone, 0},
    {ItemPreflightCheck, TextPreflightCheck, PageNone, 0},
    {ItemStartingEngine, TextStartingEngine, PageNone, 0},
    {ItemEngineRunup, TextEngineRunup, PageNone, 0},
    {ItemUnitsFlight, TextUnitsFlight, PageNone, 0},
    {ItemRangeLimitsFlight, TextRangeLimitsFlight, PageFlightRangeLimits, 0},
    {ItemRangeLimitsEngine, TextRangeLimitsEngine, PageNone, 0},
    {ItemExternalDevices, TextExternalDevices, PageNone, 0},
    {ItemCommDevice, TextCommDevice, PageCommType, 0},
    {ItemXpdrDevice, TextXpdrDevice, PageXpdrType, 0},
    {ItemSl30NavCom, TextSl30NavCom, PageSl30Port, 0},
    {ItemGpsDevice, TextGpsDevice, PageGpsPort, 0},
    {ItemRemoteCompass, TextRemoteCompass, PageRemoteCompass, 0},
    {ItemAltitudeEncoder, TextAltitudeEncoder, PageEncoderPort, 0},
    {ItemCommType, TextCommType, PageCommModels, 0},
    {ItemXpdrType, TextXpdrType, PageXpdrModels, 0},
    {ItemCommModel, TextCommModel, PageCommSettings, 0},
    {ItemXpdrModel, TextXpdrModel, PageXpdrSettings, 0},
    {ItemNoDevice, TextNoDevice, PageNone, 0},
    {ItemConnected, TextConnected, PageNone, 0},
    {ItemNotConnected, TextNotConnected, PageNone, 0},
    {ItemServiceCommunication, TextServiceCommunication, PageServicePort, 0},
    {ItemCoGuardian, TextCoGuardian, PageCoGuardianPort, 0},
    {ItemEfisDataSharing, TextEfisDataSharing, PageNone, 0},
    {ItemEmsDataSharing, TextEmsDataSharing, PageNone, 0},
    {ItemSharingOff, TextSharingOff, PageNone, 0},
    {ItemSharingLow, TextSharingLow, PageNone, 0},
    {ItemSharingHigh, TextSharingHigh, PageNone, 0},
    {ItemBaroPressure, TextBaroPressure, PageBaroUnit, 0},
    {ItemDistance, TextDistance, PageDistanceUnit, 0},
    {ItemVsi, TextVsi, PageVerticalSpeedUnit, 0},
    {ItemAltitude, TextAltitude, PageAltitudeUnit, 0},
    {ItemCustomAirspeed, TextCustomAirspeed, PageAirspeedUnit, 0},
    {ItemManPressure, TextManPressure, PageManifoldUnit, 0},
    {ItemTemperature, TextTemperature, PageTemperatureUnit, 0},
    {ItemPressure, TextPressure, PagePressureUnit, 0},
    {ItemQuantity, TextQuantity, PageQuantityUnit, 0},
    {ItemMetric, TextMetric, PageNone, 0},
    {ItemImperialUk, TextImperialUk, PageNone, 0},
    {ItemImperialUs, TextImperialUs, PageNone, 0},
    {ItemCustomFlight, TextCustomFlight, PageCustomFlightUnits, 0},
    {ItemCustomEngine, TextCustomEngine, PageCustomEngineUnits, 0},
    {ItemAirspeedCaption, TextAirspeedCaption, PageNone, 0},
    {ItemKmh, TextKmh, PageNone, 0},
    {ItemKts, TextKts, PageNone, 0},
    {ItemMph, TextMph, PageNone, 0},
    {ItemFeet, TextFeet, PageNone, 0},
    {ItemMetre, TextMetre, PageNone, 0},
    {ItemFahrenheit, TextFahrenheit, PageNone, 0},
    {ItemCelsius, TextCelsius, PageNone, 0},
    {ItemLitre, TextLitre, PageNone, 0},
    {ItemGallonsUs, TextGallonsUs, PageNone, 0},
    {ItemGallonsUk, TextGallonsUk, PageNone, 0},
    {ItemBaroInHg, TextBaroInHg, PageNone, 0},
    {ItemBaroMbar, TextBaroMbar, PageNone, 0},
    {ItemBaroTorr, TextBaroTorr, PageNone, 0},
    {ItemManInHg, TextManInHg, PageNone, 0},
    {ItemManMbar, TextManMbar, PageNone, 0},
    {ItemManTorr, TextManTorr, PageNone, 0},
    {ItemMmHg, TextMmHg, PageNone, 0},
    {ItemFtMin, TextFtMin, PageNone, 0},
    {ItemMetresPerSecond, TextMetresPerSecond, PageNone, 0},
    {ItemBar, TextBar, PageNone, 0},
    {ItemPsi, TextPsi, PageNone, 0},
    {ItemKgCm2, TextKgCm2, PageNone, 0},
    {ItemKpa, TextKpa, PageNone, 0},
    {ItemKilometers, TextKilometers, PageNone, 0},
    {ItemNauticalMiles, TextNauticalMiles, PageNone, 0},
    {ItemStatuteMiles, TextStatuteMiles, PageNone, 0},
    {ItemUnitsEngine, TextUnitsEngine, PageNone, 0},
    {ItemAirspeedLimits, TextAirspeedLimits, PageNone, 0},
    {ItemVsKts, TextVsKts, PageNone, 0},
    {ItemVs, TextVs, PageNone, 0},
    {ItemVfe, TextVfe, PageNone, 0},
    {ItemVno, TextVno, PageNone, 0},
    {ItemVne, TextVne, PageNone, 0},
    {ItemCom1, TextCom1, PageNone, 0},
    {ItemCom2, TextCom2, PageNone, 0},
    {ItemBaud115200, TextBaud115200, PageNone, 0},
    {ItemBaud57600, TextBaud57600, PageNone, 0},
    {ItemBaud38400, TextBaud38400, PageNone, 0},
    {ItemBaud19200, TextBaud19200, PageNone, 0},
    {ItemBaud9600, TextBaud9600, PageNone, 0},
    {ItemBaud4800, TextBaud4800, PageNone, 0},
    {ItemProtocolNmea, TextProtocolNmea, PageNone, 0},
    {ItemProtocolArnav, TextProtocolArnav, PageNone, 0},
    {ItemProtocolIcarus, TextProtocolIcarus, PageNone, 0},
    {ItemImportChecklist, TextImportChecklist, PageNone, 0},
    {ItemImportConfiguration, TextImportConfiguration, PageNone, 0},
    {ItemExportConfiguration, TextExportConfiguration, PageNone, 0},
    {ItemExportFlightData, TextExportFlightData, PageNone, 0},
    {ItemUpdateFirmware, TextUpdateFirmware, PageNone, 0},
    {ItemExportServiceLog, TextExportServiceLog, PageNone, 0},
    {ItemLimitsRpm, TextLimitsRpm, PageRpmLimits, 0},
    {ItemLimitsMap, TextLimitsMap, PageManifoldLimits, 0},
    {ItemLimitsRotorRpm, TextLimitsRotorRpm, PageRotorRpmLimits, 0},
    {ItemLimitsOilPressure, TextLimitsOilPressure, PageOilPressureLimits, 0},
    {ItemLimitsOilTemperature, TextLimitsOilTemperature, PageOilTemperatureLimits, 0},
    {ItemLimitsWaterCht, TextLimitsWaterCht, PageWaterChtLimits, 0},
    {ItemLimitsWaterAux, TextLimitsWaterAux, PageWaterAuxLimits, 0},
    {ItemLimitsLeftTank, TextLimitsLeftTank, PageNone, 0},
    {ItemLimitsRightTank, TextLimitsRightTank, PageNone, 0},
    {ItemLimitsFuelPressure, TextLimitsFuelPressure, PageFuelPressureLimits, 0},
    {ItemLimitsFuelFlow, TextLimitsFuelFlow, PageFuelFlowLimits, 0},
    {ItemLimitsEgt, TextLimitsEgt, PageEgtLimits, 0},
    {ItemLimitsCht, TextLimitsCht, PageChtLimits, 0},
    {ItemLimitsVoltage1, TextLimitsVoltage1, PageNone, 0},
    {ItemLimitsCurrent1, TextLimitsCurrent1, PageNone, 0},
    {ItemLimitsVoltage2, TextLimitsVoltage2, PageNone, 0},
    {ItemLimitsCurrent2, TextLimitsCurrent2, PageNone, 0},
    {ItemLimitsVoltage3, TextLimitsVoltage3, PageNone, 0},
    {ItemLimitsCurrent3, TextLimitsCurrent3, PageNone, 0},
    {ItemLimitRange, TextLimitRange, PageNone, 0},
    {ItemLimitAlarm, TextLimitAlarm, PageNone, 0},
    {ItemLimitWarning, TextLimitWarning, PageNone, 0},
    {ItemLimitNormal, TextLimitNormal, PageNone, 0},
    {ItemLimitAlarmMin, TextLimitAlarmMin, PageNone, 0},
    {ItemLimitWarningMin, TextLimitWarningMin, PageNone, 0},
    {ItemSensorsFlight, TextSensorsFlight, PageNone, 0},
    {ItemSensorsEngine, TextSensorsEngine, PageNone, 0},
    {ItemSensorRpm, TextLimitsRpm, PageRpmInput, 0},
    {ItemSensorMap, TextLimitsMap, PageManifoldSensor, 0},
    {ItemSensorRotorRpm, TextLimitsRotorRpm, PageRotorRpmInput, 0},
    {ItemSensorOilPressure, TextLimitsOilPressure, PageOilPressureSensor, 0},
    {ItemSensorOilTemperature, TextLimitsOilTemperature, PageOilTemperatureSensor, 0},
    {ItemSensorWaterCht, TextLimitsWaterCht, PageWaterChtSensor, 0},
    {ItemSensorWaterAux, TextLimitsWaterAux, PageWaterAuxSensor, 0},
    {ItemSensorLeftTank, TextLimitsLeftTank, PageNone, 0},
    {ItemSensorRightTank, TextLimitsRightTank, PageNone, 0},
    {ItemSensorFuelPressure, TextLimitsFuelPressure, PageFuelPressureSensor, 0},
    {ItemSensorFuelFlow, TextLimitsFuelFlow, PageFuelFlowInput, 0},
    {ItemSensorIat, TextSensorIat, PageIatSensor, 0},
    {ItemSensorOat, TextSensorOat, PageOatSensor, 0},
    {ItemSensorAuxt, TextSensorAuxt, PageWaterAuxSensor, 0},
    {ItemAuxInputOutput, TextAuxInputOutput, PageAuxInputOutput, 0},
    {ItemCanopy, TextCanopy, PageCanopyInput, 0},
    {ItemGearUp, TextGearUp, PageGearUpInput, 0},
    {ItemGearDown, TextGearDown, PageGearDownInput, 0},
    {ItemExternSignal, TextExternSignal, PageExternalSignal, 0},
    {ItemVoltageInputs, TextVoltageInputs, PageVoltageInputs, 0},
    {ItemCurrentInputs, TextCurrentInputs, PageCurrentInputs, 0},
    {ItemMainSwitchControl, TextMainSwitchControl, PageMainSwitch, 0},
    {ItemInputHigh, TextInputHigh, PageNone, 0},
    {ItemInputLow, TextInputLow, PageNone, 0},
    {ItemMax5V, TextMax5V, PageNone, 0},
    {ItemMax12V, TextMax12V, PageNone, 0},
    {ItemMax24V, TextMax24V, PageNone, 0},
    {ItemYes, TextYes, PageNone, 0},
    {ItemNo, TextNo, PageNone, 0},
    {ItemVoltage1Yes, TextVoltage1Yes, PageNone, 0},
    {ItemVoltage1No, TextVoltage1No, PageNone, 0},
    {ItemVoltage1Label, TextVoltage1Label, PageNone, 0},
    {ItemVoltage2Yes, TextVoltage2Yes, PageNone, 0},
    {ItemVoltage2No, TextVoltage2No, PageNone, 0},
    {ItemVoltage2Label, TextVoltage2Label, PageNone, 0},
    {ItemVoltage3Yes, TextVoltage3Yes, PageNone, 0},
    {ItemVoltage3No, TextVoltage3No, PageNone, 0},
    {ItemVoltage3Label, TextVoltage3Label, PageNone, 0},
    {ItemCurrent1Yes, TextCurrent1Yes, PageNone, 0},
    {ItemCurrent1No, TextCurrent1No, PageNone, 0},
    {ItemCurrent1Label, TextCurrent1Label, PageNone, 0},
    {ItemCurrent2Yes, TextCurrent2Yes, PageNone, 0},
    {ItemCurrent2No, TextCurrent2No, PageNone, 0},
    {ItemCurrent2Label, TextCurrent2Label, PageNone, 0},
    {ItemCurrent3Yes, TextCurrent3Yes, PageNone, 0},
    {ItemCurrent3No, TextCurrent3No, PageNone, 0},
    {ItemCurrent3Label, TextCurrent3Label, PageNone, 0},
    {ItemEgtChtNumber, TextEgtChtNumber, PageCylinderCount, 0},
    {ItemEgtChtSetting, TextEgtChtSetting, PageNone, 0},
    {ItemTwoCylinders, TextTwoCylinders, PageNone, 0},
    {ItemFourCylinders, TextFourCylinders, PageNone, 0},
    {ItemSixCylinders, TextSixCylinders, PageNone, 0},
    {ItemEgt1, TextEgt1, PageNone, 0},
    {ItemEgt2, TextEgt2, PageNone, 0},
    {ItemEgt3, TextEgt3, PageNone, 0},
    {ItemEgt4, TextEgt4, PageNone, 0},
    {ItemEgt5, TextEgt5, PageNone, 0},
    {ItemEgt6, TextEgt6, PageNone, 0},
    {ItemCht1, TextCht1, PageNone, 0},
    {ItemCht2, TextCht2, PageNone, 0},
    {ItemCht3, TextCht3, PageNone, 0},
    {ItemCht4, TextCht4, PageNone, 0},
    {ItemCht5, TextCht5, PageNone, 0},
    {ItemCht6, TextCht6, PageNone, 0},
    {ItemSensor4205_39, TextSensor4205_39, PageNone, 0},
    {ItemSensor4205_24, TextSensor4205_24, PageNone, 0},
    {ItemSensor4205_33, TextSensor4205_33, PageNone, 0},
    {ItemSensor4205_21, TextSensor4205_21, PageNone, 0},
    {ItemSensor4205_22, TextSensor4205_22, PageNone, 0},
    {ItemSensor4205_23, TextSensor4205_23, PageNone, 0},
    {ItemSensor4205_37, TextSensor4205_37, PageNone, 0},
    {ItemSensor4205_38, TextSensor4205_38, PageNone, 0},
    {ItemSensor4205_15, TextSensor4205_15, PageNone, 0},
    {ItemSensor4205_07, TextSensor4205_07, PageNone, 0},
    {ItemSensor4205_08, TextSensor4205_08, PageNone, 0},
    {ItemSensor4205_05, TextSensor4205_05, PageNone, 0},
    {ItemSensor4205_06, TextSensor4205_06, PageNone, 0},
    {ItemSensor4205_16, TextSensor4205_16, PageNone, 0},
    {ItemSensor4205_17, TextSensor4205_17, PageNone, 0},
    {ItemSensor4205_04H2, TextSensor4205_04H2, PageNone, 0},
    {ItemSensor4205_04H4, TextSensor4205_04H4, PageNone, 0},
    {ItemSensor4205_04H8, TextSensor4205_04H8, PageNone, 0},
    {ItemSensor4205_36, TextSensor4205_36, PageNone, 0},
    {ItemSensor4205_03, TextSensor4205_03, PageNone, 0},
    {ItemSensor4205_18, TextSensor4205_18, PageNone, 0},
    {ItemSensor4205_40, TextSensor4205_40, PageNone, 0},
    {ItemSensor4205_42, TextSensor4205_42, PageNone, 0},
    {ItemSensor4205_45, TextSensor4205_45, PageNone, 0},
    {ItemThermoTypeJ, TextThermoTypeJ, PageNone, 0},
    {ItemThermoTypeK, TextThermoTypeK, PageNone, 0},
    {ItemThermocoupleNo1, TextThermocoupleNo1, PageNone, 0},
    {ItemThermocoupleNo2, TextThermocoupleNo2, PageNone, 0},
    {ItemThermocoupleNo3, TextThermocoupleNo3, PageNone, 0},
    {ItemThermocoupleNo4, TextThermocoupleNo4, PageNone, 0},
    {ItemThermocoupleNo5, TextThermocoupleNo5, PageNone, 0},
    {ItemThermocoupleNo6, TextThermocoupleNo6, PageNone, 0},
    {ItemThermocoupleNo7, TextThermocoupleNo7, PageNone, 0},
    {ItemThermocoupleNo8, TextThermocoupleNo8, PageNone, 0},
    {ItemThermocoupleNo9, TextThermocoupleNo9, PageNone, 0},
    {ItemThermocoupleNo10, TextThermocoupleNo10, PageNone, 0},
    {ItemThermocoupleNo11, TextThermocoupleNo11, PageNone, 0},
    {ItemThermocoupleNo12, TextThermocoupleNo12, PageNone, 0},
    {ItemThermoInput, TextThermoInput, PageThermoInput, 0},
    {ItemSensorTypeK, TextSensorTypeK, PageTypeKSensors, 0},
    {ItemSensorTypeJ, TextSensorTypeJ, PageTypeJSensors, 0},
    {ItemOtherSettingCalib, TextOtherSettingCalib, PageNone, 0},
    {ItemFuelFlowSetting, TextFuelFlowSetting, PageFuelFlowSetting, 0},
    {ItemFuelCalibration, TextFuelCalibration, PageNone, 0},
    {ItemRpmSetting, TextRpmSetting, PageRpmSetting, 0},
    {ItemRotorRpmSetting, TextRotorRpmSetting, PageRotorRpmSetting, 0},
    {ItemEngineTimeThreshold, TextEngineTimeThreshold, PageNone, 0},
    {ItemAircraftIdentification, TextAircraftIdentification, PageNone, 0},
    {ItemTime, TextTime, PageNone, 0},
    {ItemDate, TextDate, PageNone, 0},
    {ItemCalibTotalTank, TextCalibTotalTank, PageNone, 0},
    {ItemCalibLeftTank, TextCalibLeftTank, PageNone, 0},
    {ItemCalibRightTank, TextCalibRightTank, PageNone, 0},
    {ItemUnusableFuel, TextUnusableFuel, PageNone, 0},
    {ItemUnusableTotalTank, TextUnusableTotalTank, PageNone, 0},
    {ItemUnusableLeftTank, TextCalibLeftTank, PageNone, 0},
    {ItemUnusableRightTank, TextLimitsRightTank, PageNone, 0},
    {ItemKFactor, TextKFactor, PageNone, 0},
    {ItemTimeOfAverageFlow, TextTimeOfAverageFlow, PageNone, 0},
    {ItemRpmPulses, TextRpmPulses, PageNone, 0},
    {ItemRpmRatio, TextRpmRatio, PageNone, 0},
    {ItemRotorPulses, TextRpmPulses, PageNone, 0},
    {ItemRotorRatio, TextRpmRatio, PageNone, 0},
    {ItemFuelPressZero, TextFuelPressZero, PageNone, 0},
    {ItemMapZero, TextMapZero, PageNone, 0},
    {ItemPitchSetting, TextPitchSetting, PageNone, 0},
    {ItemRollSetting, TextRollSetting, PageNone, 0},
    {ItemBacklightControl, TextBacklightControl, PageBacklightControl, 0},
    {ItemDimmerManual, TextDimmerManual, PageNone, 0},
    {ItemDimmerExternal, TextDimmerExternal, PageDimmerVoltage, 0},
    {ItemDimmerAuto, TextDimmerAuto, PageNone, 0},
    {ItemDimmerSourceControl, TextDimmerSourceControl, PageDimmerSource, 0},
    {ItemBacklightColor, TextBacklightColor, PageBacklightColour, 0},
    {ItemGreen, TextGreen, PageNone, 0},
    {ItemRed, TextRed, PageNone, 0},
    {ItemOrange, TextOrange, PageNone, 0},
    {ItemPowerOff, TextPowerOff, PageNone, 0},
    {ItemTerrainOn, TextTerrainOn, PageNone, 1},
    {ItemTerrainOff, TextTerrainOff, PageNone, 1},
    {ItemHighwayOn, TextHighwayOn, PageNone, 1},
    {ItemHighwayOff, TextHighwayOff, PageNone, 1},
    {ItemTowingMenuOn, TextTowingMenuOn, PageNone, 1},
    {ItemTowingMenuOff, TextTowingMenuOff, PageNone, 1},
    {ItemEnterSetup, TextEnterSetup, PageNone, 0},
    {ItemMessage1, TextMessage1, PageNone, 0},
    {ItemMessage2, TextMessage2, PageNone, 0},
    {ItemMessage3, TextMessage3, PageNone, 0},
    {ItemMessage4, TextMessage4, PageNone, 0},
    {ItemMessage5, TextMessage5, PageNone, 0},
    {ItemMessage6, TextMessage6, PageNone, 0},
    {ItemMessage7, TextMessage7, PageNone, 0},
    {ItemMessage8, TextMessage8, PageNone, 0},
    {ItemMessage9, TextMessage9, PageNone, 0},
    {ItemMessage10, TextMessage10, PageNone, 0},
    {ItemStopPlaying, TextStopPlaying, PageNone, 0},
    {ItemAltOn, TextAltOn, PageNone, 0},
    {ItemAltOff, TextAltOff, PageNone, 0},
    {ItemIasOn, TextIasOn, PageNone, 0},
    {ItemIasOff, TextIasOff, PageNone, 0},
    {ItemHdgOn, TextHdgOn, PageNone, 0},
    {ItemHdgOff, TextHdgOff, PageNone, 0},
    {ItemAbout, TextAbout, PageNone, 0},
    {ItemDemoMode, TextDemoMode, PageNone, 0},
    {ItemDemoOn, TextDemoOn, PageNone, 0},
    {ItemDemoOff, TextDemoOff, PageNone, 0},
    {ItemDemoDeviceType, TextDemoDeviceType, PageDemoDeviceType, 0},
    {ItemDemoResetTime, TextDemoResetTime, PageDemoResetTime, 0},
    {ItemLimitAirspeed, TextLimitAirspeed, PageNone, 0},
    {ItemLimitRpm, TextLimitRpm, PageNone, 0},
    {ItemSaveSetting, TextSaveSetting, PageNone, 0},
    {ItemDemoEms, TextDemoEms, PageNone, 0},
    {ItemDemoEfis, TextDemoEfis, PageNone, 0},
    {ItemDemoEfisEms, TextDemoEfisEms, PageNone, 0},
    {ItemDemoRemote, TextDemoRemote, PageNone, 0},
    {ItemReset30s, TextReset30s, PageNone, 0},
    {ItemReset1min, TextReset1min, PageNone, 0},
    {ItemReset2min, TextReset2min, PageNone, 0},
    {ItemReset3min, TextReset3min, PageNone, 0},
    {ItemReset4min, TextReset4min, PageNone, 0},
    {ItemReset5min, TextReset5min, PageNone, 0},
    {ItemReset10min, TextReset10min, PageNone, 0},
    {ItemChangePassword, TextChangePassword, PageNone, 0},
    {ItemWaterChtTemperatureLabel, TextWaterChtTemperatureLabel, PageWaterChtLabel, 0},
    {ItemWaterLabel, TextWaterLabel, PageNone, 0},
    {ItemChtLabel, TextLimitsCht, PageNone, 0},
    {ItemCompassSettings, TextCompassSettings, PageCompassSettings, 0},
    {ItemCompassCalibration, TextCompassCalibration, PageNone, 0},
    {ItemDeclination, TextDeclination, PageNone, 0},
    {ItemInclination, TextInclination, PageNone, 0},
    {ItemTotalMagField, TextTotalMagField, PageNone, 0},
    {ItemBuildIn, TextBuildIn, PageNone, 0},
    {ItemMountXFrontYLeft, TextMountXFrontYLeft, PageNone, 0},
    {ItemMountXFrontYDown, TextMountXFrontYDown, PageNone, 0},
    {ItemMountXUpYRight, TextMountXUpYRight, PageNone, 0},
    {ItemLanguage, TextLanguage, PageLanguage, 0},
    {ItemEnglish, TextEnglish, PageNone, 0},
    {ItemCzech, TextCzech, PageNone, 0},
    {ItemFrench, TextFrench, PageNone, 0},
    {ItemGerman, TextGerman, PageNone, 0},
    {ItemItalian, TextItalian, PageNone, 0},
    {ItemRussian, TextRussian, PageNone, 0},
    {ItemSpanish, TextSpanish, PageNone, 0},
    {ItemAsUser, TextAsUser, PageNone, 0},
    {ItemAsAdministrator, TextAsAdministrator, PageNone, 0},
    {ItemAsInstaller, TextAsInstaller, PageNone, 0},
    {ItemAutopilotSetup, TextAutopilotSetup, PageNone, 0},
    {ItemServoSetup, TextServoSetup, PageNone, 0},
    {ItemServoDeflectionCalibration, TextServoDeflectionCalibration, PageNone, 0},
    {ItemExternalButton, TextExternalButton, PageExternalButton, 0},
    {ItemPitchAxisSetup, TextPitchAxisSetup, PageNone, 0},
    {ItemRollAxisSetup, TextRollAxisSetup, PageNone, 0},
    {ItemServoRoll, TextServoRoll, PageRollServo, 0},
    {ItemServoPitch, TextServoPitch, PagePitchServo, 0},
    {ItemServoYaw, TextServoYaw, PageYawServo, 0},
    {ItemDetection, TextDetection, PageNone, 0},
    {ItemServoInstalledYes, TextServoInstalledYes, PageNone, 0},
    {ItemServoInstalledNo, TextServoInstalledNo, PageNone, 0},
    {ItemSlip, TextSlip, PageNone, 0},
    {ItemDeflectionCalibration, TextDeflectionCalibration, PageNone, 0},
    {ItemDeflectionTest, TextDeflectionTest, PageNone, 0},
    {ItemApActivationDeactOnly, TextApActivationDeactOnly, PageNone, 0},
    {ItemApActivationPrevious, TextApActivationPrevious, PageNone, 0},
    {ItemApActivationStabilised, TextApActivationStabilised, PageNone, 0},
    {ItemHoldOnEnable, TextHoldOnEnable, PageNone, 0},
    {ItemHoldOnDisable, TextHoldOnDisable, PageNone, 0},
    {ItemRollSensitivity, TextRollSensitivity, PageNone, 0},
    {ItemModeTurnRate, TextModeTurnRate, PageNone, 0},
    {ItemModeBankAngle, TextModeBankAngle, PageNone, 0},
    {ItemMaxBankAngle, TextMaxBankAngle, PageNone, 0},
    {ItemTurnRateTarget, TextTurnRateTarget, PageNone, 0},
    {ItemPitchSensitivity, TextRollSensitivity, PageNone, 0},
    {ItemModeVerticalSpeed, TextModeVerticalSpeed, PageNone, 1},
    {ItemModeLongitudinalAngle, TextModeLongitudinalAngle, PageNone, 0},
    {ItemMaxLongitudinalAngle, TextMaxLongitudinalAngle, PageNone, 0},
    {ItemMaxClimbSpeed, TextMaxClimbSpeed, PageNone, 1},
    {ItemMaxDescentSpeed, TextMaxDescentSpeed, PageNone, 1},
    {ItemMinAirSpeed, TextMinAirSpeed, PageNone, 0},
    {ItemMaxAirSpeed, TextMaxAirSpeed, PageNone, 0},
    {ItemCommPanel, TextCommDevice, PageCommPanel, 0},
    {ItemXpdrPanel, TextXpdrDevice, PageXpdrPanel, 0},
    {ItemFreqSwap, TextFreqSwap, PageNone, 0},
    {ItemMemoryRecall, TextMemoryRecall, PageNone, 0},
    {ItemVolume, TextVolume, PageNone, 0},
    {ItemSquelchOnOff, TextSquelchOnOff, PageNone, 0},
    {ItemIdent, TextIdent, PageNone, 0},
    {ItemXpdrModeMenu, TextXpdrModeMenu, PageXpdrMode, 0},
    {ItemEmergencySquawk, TextEmergencySquawk, PageEmergencySquawk, 0},
    {ItemXpdrOn, TextXpdrOn, PageNone, 0},
    {ItemXpdrAlt, TextXpdrAlt, PageNone, 0},
    {ItemXpdrSby, TextXpdrSby, PageNone, 0},
    {ItemSquawk7500, TextSquawk7500, PageNone, 0},
    {ItemSquawk7600, TextSquawk7600, PageNone, 0},
    {ItemSquawk7700, TextSquawk7700, PageNone, 0},
    {ItemSquawk7777, TextSquawk7777, PageNone, 0},
    {ItemSquelchThreshold, TextSquelchThreshold, PageNone, 0},
    {ItemMemoryFields, TextMemoryFields, PageNone, 0},
    {ItemFrequencyStep, TextFrequencyStep, PageFrequencyStep, 0},
    {ItemStep833, TextStep833, PageNone, 0},
    {ItemStep25, TextStep25, PageNone, 0},
    {ItemMemoryField1, TextMemoryField1, PageNone, 0},
    {ItemMemoryField2, TextMemoryField2, PageNone, 0},
    {ItemMemoryField3, TextMemoryField3, PageNone, 0},
    {ItemMemoryField4, TextMemoryField4, PageNone, 0},
    {ItemMemoryField5, TextMemoryField5, PageNone, 0},
    {ItemMemoryField6, TextMemoryField6, PageNone, 0},
    {ItemMemoryField7, TextMemoryField7, PageNone, 0},
    {ItemMemoryField8, TextMemoryField8, PageNone, 0},
    {ItemMemoryField9, TextMemoryField9, PageNone, 0},
    {ItemMemoryField10, TextMemoryField10, PageNone, 0},
    {ItemMemoryFrequence, TextMemoryFrequence, PageNone, 0},
    {ItemMemoryLabel, TextMemoryLabel, PageNone, 0},
    {ItemMemory1, TextMemoryField1, PageNone, 0},
    {ItemMemory2, TextMemoryField2, PageNone, 0},
    {ItemMemory3, TextMemoryField3, PageNone, 0},
    {ItemMemory4, TextMemoryField4, PageNone, 0},
    {ItemMemory5, TextMemoryField5, PageNone, 0},
    {ItemMemory6, TextMemoryField6, PageNone, 0},
    {ItemMemory7, TextMemoryField7, PageNone, 0},
    {ItemMemory8, TextMemoryField8, PageNone, 0},
    {ItemMemory9, TextMemoryField9, PageNone, 0},
    {ItemMemory10, TextMemoryField10, PageNone, 0},
    {ItemEngineEcu, TextEngineEcu, PageEngineEcu, 1},
    {ItemCanA, TextCanA, PageNone, 1},
    {ItemCanB, TextCanB, PageNone, 1},
    {ItemVfr1200, TextVfr1200, PageNone, 0},
    {ItemVfr7000, TextVfr7000, PageNone, 0},
    {ItemEngineValues, TextEngineValues, PageNone, 1},
    {ItemDiagnostics, TextDiagnostics, PageEcuDiagnostics, 1},
    {ItemEngineStatusSummary, TextEngineStatusSummary, PageNone, 1},
    {ItemSensorStatusDetail, TextSensorStatusDetail, PageNone, 1},
    {ItemDeviceStatusDetail, TextDeviceStatusDetail, PageNone, 1},
    {ItemQuantityAverage, TextQuantityAverage, PageNone, 0},
    {-1, 0, PageNone, 0},
};

namespace {

// The item list of each page: the page, its items, End.
constexpr int16_t End = -1;
// Each list is a page id, then that page's items in order, then End. BuildPool drops the page ids,
// so a page id may stand only at the head of a list, and only once. One item can sit on many
// pages; ItemNotConnected, ItemCom1 and ItemCom2 serve every port page, so MenuAction needs the
// page id as well as the item id. The main, heading, setup, data port, plain checklist, voice
// message and role pages have no ItemBack. PageChecklistsBack differs from PageChecklists only by
// its leading ItemBack.
constexpr int16_t PageLists[] = {
    PageFlightMain, ItemBrightness, ItemChecklist, ItemStatistic, ItemEntertainment, ItemOtherSettingFlight,
        ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageFlightMainCommXpdr, ItemCommPanel, ItemXpdrPanel, ItemBrightness, ItemChecklist, ItemStatistic,
        ItemEntertainment, ItemOtherSettingFlight, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageFlightMainComm, ItemCommPanel, ItemBrightness, ItemChecklist, ItemStatistic, ItemEntertainment,
        ItemOtherSettingFlight, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageFlightMainXpdr, ItemXpdrPanel, ItemBrightness, ItemChecklist, ItemStatistic, ItemEntertainment,
        ItemOtherSettingFlight, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageFlightMainObs, ItemObsSetting, ItemBrightness, ItemChecklist, ItemStatistic, ItemEntertainment,
        ItemOtherSettingFlight, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageFlightMainCommXpdrObs, ItemCommPanel, ItemXpdrPanel, ItemObsSetting, ItemBrightness, ItemChecklist,
        ItemStatistic, ItemEntertainment, ItemOtherSettingFlight, ItemEnterSetup, ItemPowerOff, ItemAbout,
        ItemExitMenu, End,
    PageFlightMainCommObs, ItemCommPanel, ItemObsSetting, ItemBrightness, ItemChecklist, ItemStatistic,
        ItemEntertainment, ItemOtherSettingFlight, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageFlightMainXpdrObs, ItemXpdrPanel, ItemObsSetting, ItemBrightness, ItemChecklist, ItemStatistic,
        ItemEntertainment, ItemOtherSettingFlight, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageHeadingBugs, ItemHeadingSet, ItemBoreSight, ItemNavSource, ItemAltBug, ItemIasBug, ItemExitMenu, End,
    PageEngineMain, ItemBrightness, ItemChecklist, ItemStatistic, ItemEntertainment, ItemOtherSettingEngine,
        ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageEngineMainCommXpdr, ItemCommPanel, ItemXpdrPanel, ItemBrightness, ItemChecklist, ItemStatistic,
        ItemEntertainment, ItemOtherSettingEngine, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageEngineMainComm, ItemCommPanel, ItemBrightness, ItemChecklist, ItemStatistic, ItemEntertainment,
        ItemOtherSettingEngine, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageEngineMainXpdr, ItemXpdrPanel, ItemBrightness, ItemChecklist, ItemStatistic, ItemEntertainment,
        ItemOtherSettingEngine, ItemEnterSetup, ItemPowerOff, ItemAbout, ItemExitMenu, End,
    PageChecklistsBack, ItemBack, ItemPreflightCheck, ItemBeforeStartEngine, ItemStartingEngine, ItemEngineRunup,
        ItemBeforeTakeOff, ItemLanding, ItemAfterLanding, ItemShutDown, End,
    PageChecklists, ItemPreflightCheck, ItemBeforeStartEngine, ItemStartingEngine, ItemEngineRunup,
        ItemBeforeTakeOff, ItemLanding, ItemAfterLanding, ItemShutDown, End,
    PageSetupUserFlight, ItemUnitsFlight, ItemOtherSettingCalib, ItemChangePassword, ItemLanguage, ItemExitMenu,
        End,
    PageSetupUserEngine, ItemUnitsEngine, ItemOtherSettingCalib, ItemChangePassword, ItemLanguage, ItemExitMenu,
        End,
    // The installer's setup menus offer "Change Password" too, so that a password can be set.
    PageSetupInstallerFlight, ItemUnitsFlight, ItemSensorsFlight, ItemRangeLimitsFlight, ItemOtherSettingCalib,
        ItemChangePassword, ItemExternalDevices, ItemEfisDataSharing, ItemAutopilotSetup, ItemLanguage,
        ItemDemoMode, ItemExitMenu, End,
    PageSetupInstallerEngine, ItemUnitsEngine, ItemSensorsEngine, ItemRangeLimitsEngine, ItemOtherSettingCalib,
        ItemChangePassword, ItemExternalDevices, ItemEmsDataSharing, ItemLanguage, ItemDemoMode, ItemExitMenu,
        End,
    // The data port pages offer the configuration and flight data files too.
    PageDataPortUser, ItemImportConfiguration, ItemExportConfiguration, ItemExportFlightData,
        ItemExportServiceLog, ItemExitMenu, End,
    PageDataPortInstaller, ItemImportChecklist, ItemImportConfiguration, ItemExportConfiguration,
        ItemExportFlightData, ItemExportServiceLog, ItemUpdateFirmware, ItemExitMenu, End,
    PageDataSharing, ItemBack, ItemSharingOff, ItemSharingLow, ItemSharingHigh, End,
    PageCustomFlightUnits, ItemBack, ItemCustomAirspeed, ItemAltitude, ItemBaroPressure, ItemDistance, ItemVsi,
        End,
    PageFlightRangeLimits, ItemBack, ItemAirspeedLimits, End,
    PageFlightUnitSystem, ItemBack, ItemMetric, ItemImperialUk, ItemImperialUs, ItemCustomFlight, End,
    PageAirspeedUnit, ItemBack, ItemKmh, ItemKts, ItemMph, End,
    PageAltitudeUnit, ItemBack, ItemFeet, ItemMetre, End,
    PageTemperatureUnit, ItemBack, ItemCelsius, ItemFahrenheit, End,
    PageQuantityUnit, ItemBack, ItemLitre, ItemGallonsUs, ItemGallonsUk, End,
    PageBaroUnit, ItemBack, ItemBaroInHg, ItemBaroMbar, ItemBaroTorr, End,
    PageVerticalSpeedUnit, ItemBack, ItemFtMin, ItemVsKts, ItemMetresPerSecond, End,
    PagePressureUnit, ItemBack, ItemBar, ItemPsi, ItemKgCm2, End,
    PageDistanceUnit, ItemBack, ItemKilometers, ItemNauticalMiles, ItemStatuteMiles, End,
    PageEngineUnitSystem, ItemBack, ItemMetric, ItemImperialUk, ItemImperialUs, ItemCustomEngine, End,
    PageCustomEngineUnits, ItemBack, ItemManPressure, ItemTemperature, ItemPressure, ItemQuantity, End,
    PageManifoldUnit, ItemBack, ItemManInHg, ItemManMbar, ItemManTorr, End,
    PageAirspeedLimits, ItemBack, ItemVne, ItemVno, ItemVfe, ItemVs, End,
    PageCommSettings, ItemBack, ItemNotConnected, ItemCom1, ItemCom2, ItemMemoryFields, ItemFrequencyStep,
        ItemSquelchThreshold, End,
    PageFrequencyStep, ItemBack, ItemStep833, ItemStep25, End,
    PageXpdrSettings, ItemBack, ItemNotConnected, ItemCom1, ItemCom2, ItemVfr1200, ItemVfr7000, End,
    PageMemoryFields, ItemBack, ItemMemoryField1, ItemMemoryField2, ItemMemoryField3, ItemMemoryField4,
        ItemMemoryField5, ItemMemoryField6, ItemMemoryField7, ItemMemoryField8, ItemMemoryField9,
        ItemMemoryField10, End,
    PageMemoryField, ItemBack, ItemMemoryFrequence, ItemMemoryLabel, End,
    PageGpsPort, ItemBack, ItemNotConnected, ItemCom1, ItemCom2, ItemBaud115200, ItemBaud57600, ItemBaud38400,
        ItemBaud19200, ItemBaud9600, ItemBaud4800, ItemProtocolNmea, ItemProtocolArnav, End,
    PageSl30Port, ItemBack, ItemNotConnected, ItemCom1, ItemCom2, End,
    PageServicePort, ItemBack, ItemNotConnected, ItemCom1, ItemCom2, End,
    PageCoGuardianPort, ItemBack, ItemNotConnected, ItemCom1, ItemCom2, End,
    PageEncoderPort, ItemBack, ItemNotConnected, ItemCom1, ItemCom2, ItemBaud115200, ItemBaud57600,
        ItemBaud38400, ItemBaud19200, ItemBaud9600, ItemBaud4800, ItemProtocolIcarus, End,
    PageDevicesFlight, ItemBack, ItemCommDevice, ItemXpdrDevice, ItemGpsDevice, ItemSl30NavCom,
        ItemRemoteCompass, ItemAltitudeEncoder, ItemCoGuardian, End,
    PageOtherFlight, ItemBack, ItemAircraftIdentification, ItemTime, ItemDate, ItemPitchSetting, ItemRollSetting,
        ItemBacklightControl, ItemAuxInputOutput, ItemMainSwitchControl, End,
    PageOtherBacklightFlight, ItemBack, ItemBacklightControl, End,
    PageRemoteCompass, ItemBack, ItemNotConnected, ItemConnected, ItemCompassSettings, ItemCompassCalibration,
        End,
    PageCompassSettings, ItemBack, ItemDeclination, ItemInclination, ItemTotalMagField, ItemBuildIn, End,
    PageCompassMounting, ItemBack, ItemMountXFrontYLeft, ItemMountXFrontYDown, ItemMountXUpYRight, End,
    PageDevicesEngine, ItemBack, ItemCommDevice, ItemXpdrDevice, ItemCoGuardian, ItemGpsDevice, ItemEngineEcu,
        End,
    PageCommType, ItemBack, ItemCommType, End,
    PageXpdrType, ItemBack, ItemXpdrType, End,
    PageCommModels, ItemBack, ItemCommModel, End,
    PageXpdrModels, ItemBack, ItemXpdrModel, End,
    PageCommPanel, ItemBack, ItemFreqSwap, ItemMemoryRecall, ItemVolume, ItemSquelchOnOff, End,
    PageXpdrPanel, ItemBack, ItemIdent, ItemXpdrModeMenu, ItemEmergencySquawk, End,
    PageXpdrMode, ItemBack, ItemXpdrOn, ItemXpdrAlt, ItemXpdrSby, End,
    PageEmergencySquawk, ItemBack, ItemSquawk7500, ItemSquawk7600, ItemSquawk7700, ItemSquawk7777, End,
    PageEngineRangeLimits, ItemBack, ItemLimitsRpm, ItemLimitsMap, ItemLimitsRotorRpm, ItemLimitsOilPressure,
        ItemLimitsOilTemperature, ItemLimitsWaterCht, ItemLimitsWaterAux, ItemLimitsLeftTank,
        ItemLimitsRightTank, ItemLimitsFuelPressure, ItemLimitsFuelFlow, ItemLimitsEgt, ItemLimitsCht,
        ItemLimitsVoltage1, ItemLimitsCurrent1, ItemLimitsVoltage2, ItemLimitsCurrent2, ItemLimitsVoltage3,
        ItemLimitsCurrent3, End,
    PageRpmLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitNormal, End,
    PageEgtLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, End,
    PageChtLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, End,
    PageLeftTankLimits, ItemBack, ItemLimitRange, ItemLimitAlarmMin, End,
    PageRightTankLimits, ItemBack, ItemLimitRange, ItemLimitAlarmMin, End,
    PageFuelFlowLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, End,
    PageFuelPressureLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitWarningMin,
        ItemLimitAlarmMin, End,
    PageRotorRpmLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitWarningMin,
        ItemLimitAlarmMin, End,
    PageManifoldLimits, ItemBack, ItemLimitRange, ItemLimitWarning, ItemLimitWarningMin, End,
    PageWaterChtLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitNormal, End,
    PageWaterAuxLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitNormal, End,
    PageOilTemperatureLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitNormal,
        ItemLimitWarningMin, ItemLimitAlarmMin, End,
    PageOilPressureLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitNormal,
        ItemLimitWarningMin, ItemLimitAlarmMin, End,
    PageVoltageLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitWarningMin,
        ItemLimitAlarmMin, End,
    PageCurrentLimits, ItemBack, ItemLimitRange, ItemLimitAlarm, ItemLimitWarning, ItemLimitWarningMin,
        ItemLimitAlarmMin, End,
    PageSensorsEngine, ItemBack, ItemSensorRpm, ItemSensorMap, ItemSensorRotorRpm, ItemSensorOilPressure,
        ItemSensorOilTemperature, ItemSensorWaterCht, ItemSensorWaterAux, ItemSensorLeftTank,
        ItemSensorRightTank, ItemSensorFuelPressure, ItemSensorFuelFlow, ItemEgtChtNumber, ItemEgtChtSetting,
        ItemSensorIat, ItemSensorOat, ItemVoltageInputs, ItemCurrentInputs, End,
    PageSensorsFlight, ItemBack, ItemSensorIat, ItemSensorOat, ItemSensorAuxt, End,
    PageRpmInput, ItemBack, ItemNotConnected, ItemConnected, End,
    PageManifoldSensor, ItemBack, ItemNotConnected, ItemSensor4205_33, End,
    PageRotorRpmInput, ItemBack, ItemNotConnected, ItemConnected, End,
    PageOilPressureSensor, ItemBack, ItemNotConnected, ItemSensor4205_15, ItemSensor4205_07, ItemSensor4205_08,
        ItemSensor4205_40, End,
    PageOilTemperatureSensor, ItemBack, ItemNotConnected, ItemSensor4205_05, ItemSensor4205_06,
        ItemSensor4205_16, ItemSensor4205_17, End,
    PageWaterChtSensor, ItemBack, ItemNotConnected, ItemSensor4205_05, ItemSensor4205_06, ItemSensor4205_16,
        ItemSensor4205_17, End,
    PageWaterAuxSensor, ItemBack, ItemNotConnected, ItemSensor4205_05, ItemSensor4205_06, ItemSensor4205_16,
        ItemSensor4205_17, ItemSensor4205_39, ItemSensor4205_42, End,
    PageLeftTankSensor, ItemBack, ItemNotConnected, ItemSensor4205_21, ItemSensor4205_22, ItemSensor4205_23, End,
    PageRightTankSensor, ItemBack, ItemNotConnected, ItemSensor4205_21, ItemSensor4205_22, ItemSensor4205_23,
        End,
    PageFuelPressureSensor, ItemBack, ItemNotConnected, ItemSensor4205_37, ItemSensor4205_38, ItemSensor4205_08,
        ItemSensor4205_40, ItemSensor4205_45, End,
    PageFuelFlowInput, ItemBack, ItemNotConnected, ItemConnected, End,
    PageIatSensor, ItemBack, ItemNotConnected, ItemSensor4205_39, ItemSensor4205_05, ItemSensor4205_06,
        ItemSensor4205_16, ItemSensor4205_17, ItemSensor4205_42, End,
    PageOatSensor, ItemBack, ItemNotConnected, ItemSensor4205_39, ItemSensor4205_05, ItemSensor4205_06,
        ItemSensor4205_16, ItemSensor4205_17, ItemSensor4205_42, End,
    PageAuxInputOutput, ItemBack, ItemCanopy, ItemGearUp, ItemGearDown, End,
    PageCanopyInput, ItemBack, ItemNotConnected, ItemInputHigh, ItemInputLow, End,
    PageGearUpInput, ItemBack, ItemNotConnected, ItemInputHigh, ItemInputLow, End,
    PageGearDownInput, ItemBack, ItemNotConnected, ItemInputHigh, ItemInputLow, End,
    PageExternalSignal, ItemBack, ItemYes, ItemNo, End,
    PageVoltageInputs, ItemBack, ItemVoltage1Yes, ItemVoltage1No, ItemVoltage1Label, ItemVoltage2Yes,
        ItemVoltage2No, ItemVoltage2Label, ItemVoltage3Yes, ItemVoltage3No, ItemVoltage3Label, End,
    PageCurrentInputs, ItemBack, ItemCurrent1Yes, ItemCurrent1No, ItemCurrent1Label, ItemCurrent2Yes,
        ItemCurrent2No, ItemCurrent2Label, ItemCurrent3Yes, ItemCurrent3No, ItemCurrent3Label, End,
    PageCylinderCount, ItemBack, ItemTwoCylinders, ItemFourCylinders, ItemSixCylinders, End,
    PageThermoSlotsSix, ItemBack, ItemEgt1, ItemEgt2, ItemEgt3, ItemEgt4, ItemEgt5, ItemEgt6, ItemCht1, ItemCht2,
        ItemCht3, ItemCht4, ItemCht5, ItemCht6, End,
    PageThermoSlotsFour, ItemBack, ItemEgt1, ItemEgt2, ItemEgt3, ItemEgt4, ItemCht1, ItemCht2, ItemCht3,
        ItemCht4, End,
    PageThermoSlotsTwo, ItemBack, ItemEgt1, ItemEgt2, ItemCht1, ItemCht2, End,
    PageThermoChannelJ, ItemBack, ItemNotConnected, ItemThermoInput, ItemSensorTypeJ, End,
    PageThermoChannelK, ItemBack, ItemNotConnected, ItemThermoInput, ItemSensorTypeK, End,
    PageThermoInput, ItemBack, ItemThermocoupleNo1, ItemThermocoupleNo2, ItemThermocoupleNo3,
        ItemThermocoupleNo4, ItemThermocoupleNo5, ItemThermocoupleNo6, ItemThermocoupleNo7, ItemThermocoupleNo8,
        ItemThermocoupleNo9, ItemThermocoupleNo10, ItemThermocoupleNo11, ItemThermocoupleNo12, End,
    PageTypeKSensors, ItemBack, ItemSensor4205_03, ItemSensor4205_18, ItemThermoTypeJ, End,
    PageTypeJSensors, ItemBack, ItemSensor4205_04H2, ItemSensor4205_04H4, ItemSensor4205_04H8, ItemSensor4205_36,
        ItemThermoTypeK, End,
    PageOtherEngine, ItemBack, ItemAircraftIdentification, ItemTime, ItemDate, ItemBacklightControl,
        ItemAuxInputOutput, ItemFuelFlowSetting, ItemFuelPressZero, ItemFuelCalibration, ItemUnusableFuel,
        ItemQuantityAverage, ItemRpmSetting, ItemRotorRpmSetting, ItemEngineTimeThreshold,
        ItemWaterChtTemperatureLabel, ItemMainSwitchControl, End,
    PageOtherEngineNoFuelCalib, ItemBack, ItemAircraftIdentification, ItemTime, ItemDate, ItemBacklightControl,
        ItemAuxInputOutput, ItemFuelFlowSetting, ItemFuelPressZero, ItemRpmSetting, ItemRotorRpmSetting,
        ItemEngineTimeThreshold, ItemWaterChtTemperatureLabel, ItemMainSwitchControl, End,
    PageOtherBacklightEngine, ItemBack, ItemBacklightControl, End,
    PageCalibTankChoice, ItemBack, ItemCalibLeftTank, ItemCalibRightTank, End,
    PageUnusableTankChoice, ItemBack, ItemUnusableLeftTank, ItemUnusableRightTank, End,
    PageCalibTotalTank, ItemBack, ItemCalibTotalTank, End,
    PageUnusableTotalTank, ItemBack, ItemUnusableTotalTank, End,
    PageFuelFlowSetting, ItemBack, ItemKFactor, ItemTimeOfAverageFlow, End,
    PageRpmSetting, ItemBack, ItemRpmPulses, ItemRpmRatio, End,
    PageRotorRpmSetting, ItemBack, ItemRotorPulses, End,
    PageDimmerVoltage, ItemBack, ItemMax5V, ItemMax12V, ItemMax24V, End,
    PageDimmerSource, ItemBack, ItemDimmerManual, ItemDimmerExternal, ItemDimmerAuto, End,
    PageBacklightColour, ItemBack, ItemGreen, ItemRed, ItemOrange, End,
    PageOtherFlightScreens, ItemBack, ItemTerrainOn, ItemTerrainOff, ItemHighwayOn, ItemHighwayOff,
        ItemTowingMenuOn, ItemTowingMenuOff, End,
    PageOtherEngineScreens, ItemBack, ItemEngineValues, ItemTowingMenuOn, ItemTowingMenuOff, End,
    PageNavSource, ItemBack, ItemNavOff, ItemNavVorLoc, ItemNavGps, End,
    PageVoiceMessages, ItemMessage1, ItemMessage2, ItemMessage3, ItemMessage4, ItemMessage5, ItemMessage6,
        ItemMessage7, ItemMessage8, ItemMessage9, ItemMessage10, ItemStopPlaying, End,
    PageAutopilotHolds, ItemBack, ItemAltOn, ItemAltOff, ItemIasOn, ItemIasOff, ItemHdgOn, ItemHdgOff, End,
    PageStatistic, ItemBack, ItemTankQuantity, ItemVoltAndCurrent, End,
    PageBacklightControl, ItemBack, ItemDimmerSourceControl, ItemBacklightColor, End,
    PageWaterChtLabel, ItemBack, ItemWaterLabel, ItemChtLabel, End,
    PageMainSwitch, ItemBack, ItemNotConnected, ItemConnected, End,
    PageDemoMode, ItemBack, ItemDemoOn, ItemDemoOff, ItemDemoDeviceType, ItemDemoResetTime, ItemSaveSetting, End,
    PageDemoDeviceType, ItemBack, ItemDemoEms, ItemDemoEfis, ItemDemoEfisEms, ItemDemoRemote, End,
    PageDemoResetTime, ItemBack, ItemReset30s, ItemReset1min, ItemReset2min, ItemReset3min, ItemReset4min,
        ItemReset5min, ItemReset10min, End,
    PageLanguage, ItemBack, ItemEnglish, ItemCzech, ItemGerman, ItemItalian, ItemFrench, ItemRussian, End,
    PageRoleChoice, ItemAsUser, ItemAsAdministrator, ItemAsInstaller, End,
    PageAutopilotSetup, ItemBack, ItemServoSetup, ItemServoDeflectionCalibration, ItemExternalButton,
        ItemRollAxisSetup, ItemPitchAxisSetup, End,
    PageServoSetup, ItemBack, ItemServoRoll, ItemServoPitch, ItemDetection, End,
    PageRollServo, ItemBack, ItemServoInstalledYes, ItemServoInstalledNo, ItemSlip, End,
    PagePitchServo, ItemBack, ItemServoInstalledYes, ItemServoInstalledNo, ItemSlip, End,
    PageYawServo, ItemBack, ItemServoInstalledYes, ItemServoInstalledNo, ItemSlip, End,
    PageServoDeflection, ItemBack, ItemDeflectionCalibration, ItemDeflectionTest, End,
    PageExternalButton, ItemBack, ItemApActivationDeactOnly, ItemApActivationPrevious,
        ItemApActivationStabilised, ItemHoldOnEnable, ItemHoldOnDisable, End,
    PageRollAxis, ItemBack, ItemRollSensitivity, ItemModeTurnRate, ItemModeBankAngle, ItemMaxBankAngle,
        ItemTurnRateTarget, End,
    PagePitchAxis, ItemBack, ItemPitchSensitivity, ItemModeVerticalSpeed, ItemModeLongitudinalAngle,
        ItemMaxLongitudinalAngle, ItemMaxClimbSpeed, ItemMaxDescentSpeed, ItemMinAirSpeed, ItemMaxAirSpeed, End,
    PageRadioMemories, ItemBack, ItemMemory1, ItemMemory2, ItemMemory3, ItemMemory4, ItemMemory5, ItemMemory6,
        ItemMemory7, ItemMemory8, ItemMemory9, ItemMemory10, End,
    PageEngineEcu, ItemBack, ItemNotConnected, ItemCanA, ItemCanB, ItemDiagnostics, End,
    PageEcuDiagnostics, ItemBack, ItemEngineStatusSummary, ItemSensorStatusDetail, ItemDeviceStatusDetail, End,
};

// Counts the End values, one for each list while every list ends with exactly one End; it runs at
// compile time because PoolSize needs it.
constexpr int ListCount() {
    int n = 0;
    // The comparison yields 0 or 1, so each End adds one.
    for (int16_t v : PageLists) n += v == End;
    return n;
}
// One page mark per list is dropped while each End is kept. For example, the lists P1, a, b, End,
// P2, c, End hold 7 values; ListCount gives 2 and PoolSize 5, for a, b, End, c, End.
constexpr int PoolSize = static_cast<int>(std::size(PageLists)) - ListCount();

// The pool without the page marks, and where each page's list starts in it.
struct TListPool {
    // The lists laid end to end, each still closed by its End, so anything reading a list from its
    // offset knows where it stops.
    int16_t items[PoolSize];
    // Indexed by page id; -1 means the page has no list. Slot 0 is never set, because BuildPool
    // rejects page marks of zero or below.
    int32_t offset[MaxPageId + 1];
};
// Runs only in constant evaluation for ListPool. A throw reached there makes the initializer
// non-constant, so any broken list fails the build with the thrown text, and nothing is checked at
// run time.
constexpr TListPool BuildPool() {
    // The empty braces zero every field, so the pool object is fully initialized, as constant
    // evaluation requires.
    TListPool p{};
    // -1 stands for no list yet. Real offsets are never below 0, so the duplicate check can tell a
    // page already seen from a new one.
    for (int32_t& o : p.offset) o = -1;
    // The next free slot in items, which is also the offset the next list will start at.
    int out = 0;
    // True while the next value must be a page mark; the array starts with one.
    bool head = true;
    // A single pass in PageLists order, so the pool follows the order the lists are written in,
    // not the order of the page ids.
    for (int16_t v : PageLists) {
        if (head) {
            // Rejects zero and negative marks, End among them, so two Ends in a row are caught.
            // Rejects marks above MaxPageId, which would index past offset, and a page given a
            // second list. A mark followed directly by End is accepted as an empty list whose
            // offset points at that End.
            if (v <= 0 || v > MaxPageId || p.offset[v] != -1) throw "a page mark out of range or listed twice";
            // For example, PageFlightMain comes first and gets offset 0, with its 9 items in slots
            // 0..8 and End in slot 9. PageFlightMainCommXpdr then gets offset 10, with 11 items in
            // 10..20 and End in 21, so the third list starts at 22.
            p.offset[v] = out;
            // The mark itself is not stored; the following values are items.
            head = false;
            continue;
        }
        // Every value after the mark is copied, the End included.
        p.items[out++] = v;
        // After an End the next value is the head of the next list.
        head = v == End;
    }
    // Ending while still inside a list means the last list has no End. A missing End earlier on
    // makes the next page mark read as an item, and that page then has no offset, which ListOf
    // catches.
    if (!head) throw "the last list lacks its End";
    return p;
}
// Every check in BuildPool is done here at compile time; the pool holds only constant data.
constexpr TListPool ListPool = BuildPool();

// Used only in the constexpr MenuPages initializer, so a row naming a page without a list stops
// the build rather than storing -1. It checks pages named in MenuPages only; a list whose page has
// no MenuPages row passes.
constexpr int32_t ListOf(int page) {
    if (ListPool.offset[page] < 0) throw "a page without a list";
    return ListPool.offset[page];
}

}  // namespace

// ListPool has internal linkage in the anonymous namespace; this pointer to its first item gives
// the other files the pool, and a MenuPages offset indexes into it.
const int16_t* const MenuItemPool = ListPool.items;
// The pool length counts the End kept after each list as well as the items.
const int MenuItemPoolSize = PoolSize;

// Each row gives the page id, its list's start in MenuItemPool and three pointer fields that are
// null in every row. MenuPages is constexpr, so every ListOf call is checked while compiling. The
// {-1, -1, ...} row fills the extra slot and ends the table.
constexpr TMenuPage MenuPages[MenuPageCount + 1] = {
    {PageFlightMain, ListOf(PageFlightMain), nullptr, nullptr, nullptr},
    {PageFlightMainCommXpdr, ListOf(PageFlightMainCommXpdr), nullptr, nullptr, nullptr},
    {PageFlightMainComm, ListOf(PageFlightMainComm), nullptr, nullptr, nullptr},
    {PageFlightMainXpdr, ListOf(PageFlightMainXpdr), nullptr, nullptr, nullptr},
    {PageFlightMainObs, ListOf(PageFlightMainObs), nullptr, nullptr, nullptr},
    {PageFlightMainCommXpdrObs, ListOf(PageFlightMainCommXpdrObs), nullptr, nullptr, nullptr},
    {PageFlightMainCommObs, ListOf(PageFlightMainCommObs), nullptr, nullptr, nullptr},
    {PageFlightMainXpdrObs, ListOf(PageFlightMainXpdrObs), nullptr, nullptr, nullptr},
    {PageHeadingBugs, ListOf(PageHeadingBugs), nullptr, nullptr, nullptr},
    {PageEngineMain, ListOf(PageEngineMain), nullptr, nullptr, nullptr},
    {PageEngineMainCommXpdr, ListOf(PageEngineMainCommXpdr), nullptr, nullptr, nullptr},
    {PageEngineMainComm, ListOf(PageEngineMainComm), nullptr, nullptr, nullptr},
    {PageEngineMainXpdr, ListOf(PageEngineMainXpdr), nullptr, nullptr, nullptr},
    {PageChecklistsBack, ListOf(PageChecklistsBack), nullptr, nullptr, nullptr},
    {PageChecklists, ListOf(PageChecklists), nullptr, nullptr, nullptr},
    {PageSetupUserFlight, ListOf(PageSetupUserFlight), nullptr, nullptr, nullptr},
    {PageSetupUserEngine, ListOf(PageSetupUserEngine), nullptr, nullptr, nullptr},
    {PageSetupInstallerFlight, ListOf(PageSetupInstallerFlight), nullptr, nullptr, nullptr},
    {PageSetupInstallerEngine, ListOf(PageSetupInstallerEngine), nullptr, nullptr, nullptr},
    {PageDataPortUser, ListOf(PageDataPortUser), nullptr, nullptr, nullptr},
    {PageDataPortInstaller, ListOf(PageDataPortInstaller), nullptr, nullptr, nullptr},
    {PageDataSharing, ListOf(PageDataSharing), nullptr, nullptr, nullptr},
    {PageCustomFlightUnits, ListOf(PageCustomFlightUnits), nullptr, nullptr, nullptr},
    {PageFlightRangeLimits, ListOf(PageFlightRangeLimits), nullptr, nullptr, nullptr},
    {PageFlightUnitSystem, ListOf(PageFlightUnitSystem), nullptr, nullptr, nullptr},
    {PageAirspeedUnit, ListOf(PageAirspeedUnit), nullptr, nullptr, nullptr},
    {PageAltitudeUnit, ListOf(PageAltitudeUnit), nullptr, nullptr, nullptr},
    {PageTemperatureUnit, ListOf(PageTemperatureUnit), nullptr, nullptr, nullptr},
    {PageQuantityUnit, ListOf(PageQuantityUnit), nullptr, nullptr, nullptr},
    {PageBaroUnit, ListOf(PageBaroUnit), nullptr, nullptr, nullptr},
    {PageVerticalSpeedUnit, ListOf(PageVerticalSpeedUnit), nullptr, nullptr, nullptr},
    {PagePressureUnit, ListOf(PagePressureUnit), nullptr, nullptr, nullptr},
    {PageDistanceUnit, ListOf(PageDistanceUnit), nullptr, nullptr, nullptr},
    {PageEngineUnitSystem, ListOf(PageEngineUnitSystem), nullptr, nullptr, nullptr},
    {PageCustomEngineUnits, ListOf(PageCustomEngineUnits), nullptr, nullptr, nullptr},
    {PageManifoldUnit, ListOf(PageManifoldUnit), nullptr, nullptr, nullptr},
    {PageAirspeedLimits, ListOf(PageAirspeedLimits), nullptr, nullptr, nullptr},
    {PageCommSettings, ListOf(PageCommSettings), nullptr, nullptr, nullptr},
    {PageFrequencyStep, ListOf(PageFrequencyStep), nullptr, nullptr, nullptr},
    {PageXpdrSettings, ListOf(PageXpdrSettings), nullptr, nullptr, nullptr},
    {PageMemoryFields, ListOf(PageMemoryFields), nullptr, nullptr, nullptr},
    {PageMemoryField, ListOf(PageMemoryField), nullptr, nullptr, nullptr},
    {PageGpsPort, ListOf(PageGpsPort), nullptr, nullptr, nullptr},
    {PageSl30Port, ListOf(PageSl30Port), nullptr, nullptr, nullptr},
    {PageServicePort, ListOf(PageServicePort), nullptr, nullptr, nullptr},
    {PageCoGuardianPort, ListOf(PageCoGuardianPort), nullptr, nullptr, nullptr},
    {PageEncoderPort, ListOf(PageEncoderPort), nullptr, nullptr, nullptr},
    {PageDevicesFlight, ListOf(PageDevicesFlight), nullptr, nullptr, nullptr},
    {PageOtherFlight, ListOf(PageOtherFlight), nullptr, nullptr, nullptr},
    {PageOtherBacklightFlight, ListOf(PageOtherBacklightFlight), nullptr, nullptr, nullptr},
    {PageRemoteCompass, ListOf(PageRemoteCompass), nullptr, nullptr, nullptr},
    {PageCompassSettings, ListOf(PageCompassSettings), nullptr, nullptr, nullptr},
    {PageCompassMounting, ListOf(PageCompassMounting), nullptr, nullptr, nullptr},
    {PageDevicesEngine, ListOf(PageDevicesEngine), nullptr, nullptr, nullptr},
    {PageCommType, ListOf(PageCommType), nullptr, nullptr, nullptr},
    {PageXpdrType, ListOf(PageXpdrType), nullptr, nullptr, nullptr},
    {PageCommModels, ListOf(PageCommModels), nullptr, nullptr, nullptr},
    {PageXpdrModels, ListOf(PageXpdrModels), nullptr, nullptr, nullptr},
    {PageCommPanel, ListOf(PageCommPanel), nullptr, nullptr, nullptr},
    {PageXpdrPanel, ListOf(PageXpdrPanel), nullptr, nullptr, nullptr},
    {PageXpdrMode, ListOf(PageXpdrMode), nullptr, nullptr, nullptr},
    {PageEmergencySquawk, ListOf(PageEmergencySquawk), nullptr, nullptr, nullptr},
    {PageEngineRangeLimits, ListOf(PageEngineRangeLimits), nullptr, nullptr, nullptr},
    {PageRpmLimits, ListOf(PageRpmLimits), nullptr, nullptr, nullptr},
    {PageEgtLimits, ListOf(PageEgtLimits), nullptr, nullptr, nullptr},
    {PageChtLimits, ListOf(PageChtLimits), nullptr, nullptr, nullptr},
    {PageLeftTankLimits, ListOf(PageLeftTankLimits), nullptr, nullptr, nullptr},
    {PageRightTankLimits, ListOf(PageRightTankLimits), nullptr, nullptr, nullptr},
    {PageFuelFlowLimits, ListOf(PageFuelFlowLimits), nullptr, nullptr, nullptr},
    {PageFuelPressureLimits, ListOf(PageFuelPressureLimits), nullptr, nullptr, nullptr},
    {PageRotorRpmLimits, ListOf(PageRotorRpmLimits), nullptr, nullptr, nullptr},
    {PageManifoldLimits, ListOf(PageManifoldLimits), nullptr, nullptr, nullptr},
    {PageWaterChtLimits, ListOf(PageWaterChtLimits), nullptr, nullptr, nullptr},
    {PageWaterAuxLimits, ListOf(PageWaterAuxLimits), nullptr, nullptr, nullptr},
    {PageOilTemperatureLimits, ListOf(PageOilTemperatureLimits), nullptr, nullptr, nullptr},
    {PageOilPressureLimits, ListOf(PageOilPressureLimits), nullptr, nullptr, nullptr},
    {PageVoltageLimits, ListOf(PageVoltageLimits), nullptr, nullptr, nullptr},
    {PageCurrentLimits, ListOf(PageCurrentLimits), nullptr, nullptr, nullptr},
    {PageSensorsEngine, ListOf(PageSensorsEngine), nullptr, nullptr, nullptr},
    {PageSensorsFlight, ListOf(PageSensorsFlight), nullptr, nullptr, nullptr},
    {PageRpmInput, ListOf(PageRpmInput), nullptr, nullptr, nullptr},
    {PageManifoldSensor, ListOf(PageManifoldSensor), nullptr, nullptr, nullptr},
    {PageRotorRpmInput, ListOf(PageRotorRpmInput), nullptr, nullptr, nullptr},
    {PageOilPressureSensor, ListOf(PageOilPressureSensor), nullptr, nullptr, nullptr},
    {PageOilTemperatureSensor, ListOf(PageOilTemperatureSensor), nullptr, nullptr, nullptr},
    {PageWaterChtSensor, ListOf(PageWaterChtSensor), nullptr, nullptr, nullptr},
    {PageWaterAuxSensor, ListOf(PageWaterAuxSensor), nullptr, nullptr, nullptr},
    {PageLeftTankSensor, ListOf(PageLeftTankSensor), nullptr, nullptr, nullptr},
    {PageRightTankSensor, ListOf(PageRightTankSensor), nullptr, nullptr, nullptr},
    {PageFuelPressureSensor, ListOf(PageFuelPressureSensor), nullptr, nullptr, nullptr},
    {PageFuelFlowInput, ListOf(PageFuelFlowInput), nullptr, nullptr, nullptr},
    {PageIatSensor, ListOf(PageIatSensor), nullptr, nullptr, nullptr},
    {PageOatSensor, ListOf(PageOatSensor), nullptr, nullptr, nullptr},
    {PageAuxInputOutput, ListOf(PageAuxInputOutput), nullptr, nullptr, nullptr},
    {PageCanopyInput, ListOf(PageCanopyInput), nullptr, nullptr, nullptr},
    {PageGearUpInput, ListOf(PageGearUpInput), nullptr, nullptr, nullptr},
    {PageGearDownInput, ListOf(PageGearDownInput), nullptr, nullptr, nullptr},
    {PageExternalSignal, ListOf(PageExternalSignal), nullptr, nullptr, nullptr},
    {PageVoltageInputs, ListOf(PageVoltageInputs), nullptr, nullptr, nullptr},
    {PageCurrentInputs, ListOf(PageCurrentInputs), nullptr, nullptr, nullptr},
    {PageCylinderCount, ListOf(PageCylinderCount), nullptr, nullptr, nullptr},
    {PageThermoSlotsSix, ListOf(PageThermoSlotsSix), nullptr, nullptr, nullptr},
    {PageThermoSlotsFour, ListOf(PageThermoSlotsFour), nullptr, nullptr, nullptr},
    {PageThermoSlotsTwo, ListOf(PageThermoSlotsTwo), nullptr, nullptr, nullptr},
    {PageThermoChannelJ, ListOf(PageThermoChannelJ), nullptr, nullptr, nullptr},
    {PageThermoChannelK, ListOf(PageThermoChannelK), nullptr, nullptr, nullptr},
    {PageThermoInput, ListOf(PageThermoInput), nullptr, nullptr, nullptr},
    {PageTypeKSensors, ListOf(PageTypeKSensors), nullptr, nullptr, nullptr},
    {PageTypeJSensors, ListOf(PageTypeJSensors), nullptr, nullptr, nullptr},
    {PageOtherEngine, ListOf(PageOtherEngine), nullptr, nullptr, nullptr},
    {PageOtherEngineNoFuelCalib, ListOf(PageOtherEngineNoFuelCalib), nullptr, nullptr, nullptr},
    {PageOtherBacklightEngine, ListOf(PageOtherBacklightEngine), nullptr, nullptr, nullptr},
    {PageCalibTankChoice, ListOf(PageCalibTankChoice), nullptr, nullptr, nullptr},
    {PageUnusableTankChoice, ListOf(PageUnusableTankChoice), nullptr, nullptr, nullptr},
    {PageCalibTotalTank, ListOf(PageCalibTotalTank), nullptr, nullptr, nullptr},
    {PageUnusableTotalTank, ListOf(PageUnusableTotalTank), nullptr, nullptr, nullptr},
    {PageFuelFlowSetting, ListOf(PageFuelFlowSetting), nullptr, nullptr, nullptr},
    {PageRpmSetting, ListOf(PageRpmSetting), nullptr, nullptr, nullptr},
    {PageRotorRpmSetting, ListOf(PageRotorRpmSetting), nullptr, nullptr, nullptr},
    {PageDimmerVoltage, ListOf(PageDimmerVoltage), nullptr, nullptr, nullptr},
    {PageDimmerSource, ListOf(PageDimmerSource), nullptr, nullptr, nullptr},
    {PageBacklightColour, ListOf(PageBacklightColour), nullptr, nullptr, nullptr},
    {PageOtherFlightScreens, ListOf(PageOtherFlightScreens), nullptr, nullptr, nullptr},
    {PageOtherEngineScreens, ListOf(PageOtherEngineScreens), nullptr, nullptr, nullptr},
    {PageNavSource, ListOf(PageNavSource), nullptr, nullptr, nullptr},
    {PageVoiceMessages, ListOf(PageVoiceMessages), nullptr, nullptr, nullptr},
    {PageAutopilotHolds, ListOf(PageAutopilotHolds), nullptr, nullptr, nullptr},
    {PageStatistic, ListOf(PageStatistic), nullptr, nullptr, nullptr},
    {PageBacklightControl, ListOf(PageBacklightControl), nullptr, nullptr, nullptr},
    {PageWaterChtLabel, ListOf(PageWaterChtLabel), nullptr, nullptr, nullptr},
    {PageMainSwitch, ListOf(PageMainSwitch), nullptr, nullptr, nullptr},
    {PageDemoMode, ListOf(PageDemoMode), nullptr, nullptr, nullptr},
    {PageDemoDeviceType, ListOf(PageDemoDeviceType), nullptr, nullptr, nullptr},
    {PageDemoResetTime, ListOf(PageDemoResetTime), nullptr, nullptr, nullptr},
    {PageLanguage, ListOf(PageLanguage), nullptr, nullptr, nullptr},
    {PageRoleChoice, ListOf(PageRoleChoice), nullptr, nullptr, nullptr},
    {PageAutopilotSetup, ListOf(PageAutopilotSetup), nullptr, nullptr, nullptr},
    {PageServoSetup, ListOf(PageServoSetup), nullptr, nullptr, nullptr},
    {PageRollServo, ListOf(PageRollServo), nullptr, nullptr, nullptr},
    {PagePitchServo, ListOf(PagePitchServo), nullptr, nullptr, nullptr},
    {PageYawServo, ListOf(PageYawServo), nullptr, nullptr, nullptr},
    {PageServoDeflection, ListOf(PageServoDeflection), nullptr, nullptr, nullptr},
    {PageExternalButton, ListOf(PageExternalButton), nullptr, nullptr, nullptr},
    {PageRollAxis, ListOf(PageRollAxis), nullptr, nullptr, nullptr},
    {PagePitchAxis, ListOf(PagePitchAxis), nullptr, nullptr, nullptr},
    {PageRadioMemories, ListOf(PageRadioMemories), nullptr, nullptr, nullptr},
    {PageEngineEcu, ListOf(PageEngineEcu), nullptr, nullptr, nullptr},
    {PageEcuDiagnostics, ListOf(PageEcuDiagnostics), nullptr, nullptr, nullptr},
    {-1, -1, nullptr, nullptr, nullptr},
};
