#pragma once
// The usage-tracking calls of the main window and the pages. The facility is absent on this
// platform: every call is accepted, nothing is recorded and nothing is stored.

#include <string>

class CAtlString;

bool UsageTrackingInitialize();
bool UsageTrackingTerminate();
// False, with *value set to 0.
bool UsageTrackingEnabledKeyExists(int* value);
bool UsageTrackingIsEnabledByUser();
bool UsageTrackingSetRegKey(int, bool enabled);
// False, with *enabled set to false.
bool UsageTrackingGetRegKey(int, bool* enabled);
bool UsageTrackingCreateEvent(int area, int, int event, int value);
bool UsageTrackingCreateEvent(int area, int, int event, int value, int event2, int value2);
bool UsageTrackingCreateEvent(int area, int, int event, CAtlString text);
bool UsageTrackingCreateEvent(int area, int, int event, CAtlString text, int event2, CAtlString text2);
bool UsageTrackingCreateEvent(int area, int, int event, CAtlString text, int event2, CAtlString text2, int event3,
                              CAtlString text3);
// The text as bytes, a character below 128 as one byte, others as UTF-8.
bool Convert_CAtlString_To_StdString(CAtlString text, std::string& out);
