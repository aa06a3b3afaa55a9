#pragma once
// What the device layer knows of a USB product id alone.

#include <cstdint>

#include "CAtlString.h"

// Whether the product speaks serial protocol 2 (the vendor id is not looked at).
bool IsProtocol2PID(uint16_t pid);

// The user-visible port name of a product: its name format formatted with the product id;
// "ZENTA Device (0x%x)" for a product id the layer does not know.
void SetFriendlyPortName(CAtlString& name, uint16_t pid);
