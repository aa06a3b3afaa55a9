#pragma once
// Boards fed by programs over the SDK rather than by a device: their records are made with a
// device path (and friendly name) "REMOTE<id>".

// Whether board `boardNumber`'s record is a remote board's. Any thread; reads the settings.
bool IsRemoteBoard(int boardNumber);
