// Decoders and actions of the other protocol-2 concerns (contacts, tools, LEDs, device information,
// alignment, calibration, errors, statistics, firmware, diagnostics). Each is routed or called
// already; its body is written with its concern.

#include "CSerialProtocol2StreamAnalyzer.h"
