#pragma once
// The rows of the diagnostic report's board tables.

#include <vector>

#include "CAtlString.h"
#include "CReportWriter.h"

class CServiceSettings;
class CSerialProtocol2StreamAnalyzer;
class CZENTABoard;

// The caption of a connected board's table.
CAtlString BoardSectionTitle(int board, bool usb, const CAtlString& portName);

// Model, firmware, adapter, legacy controller, settings and orientation rows of board n.
std::vector<CReportEntry> BuildGeneralRows(CServiceSettings& settings, int board, unsigned char model,
                                           CZENTABoard& boardObject);

// The second table of a model and its title; false for a model that has none. The camera board's
// tests talk to the device and wait for its answers.
bool BuildModelTestRows(unsigned char model, const CAtlString& portName, CSerialProtocol2StreamAnalyzer& analyzer,
                        std::vector<CReportEntry>& rows, CAtlString& title);
