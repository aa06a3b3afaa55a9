#pragma once
// The part of a HID report descriptor that the device layer reads: the input and output report
// sizes of the serial protocol 2 report (report id 2).

// Finds the protocol-2 report (Report ID 2) and, up to its End Collection, sets `inputCount` or
// `outputCount` to the last Report Count plus 1 (the report id byte) at each Input or Output
// item with data 0x0102. Counts that are not assigned keep their values. Logs the descriptor
// and what it finds. Never reads past `length`.
void ParseHidReportDescriptor(const unsigned char* descriptor, int length, int& inputCount, int& outputCount);

// The length of the short item whose prefix is at `position` (1 + its data size: 1, 2, 3 or 5).
int MoveToNextItem(const unsigned char* descriptor, int position);
