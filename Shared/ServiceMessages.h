#pragma once
// The service's message table.

#include "CAtlString.h"

// Message ids of the table used by the settings and the shell.
constexpr unsigned int IDS_REGISTRY_WRITE_FAILED = 2;
constexpr unsigned int IDS_REGISTRY_READ_FAILED = 3;
constexpr unsigned int IDS_SERVICE_STARTING = 9;
constexpr unsigned int IDS_SERVICE_STOPPING = 20;
constexpr unsigned int IDS_SDK_SERVER_FAILED = 139;

// The text of message id; empty for an id the table does not hold.
CAtlString MyLoadString(unsigned int id);
