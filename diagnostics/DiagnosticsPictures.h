#pragma once
// Registers the diagnostics program's pictures (":/imgs/...") with Qt's resource system; the
// library is static, so its resources need an explicit call. Again is harmless. Any thread.

void InitDiagnosticsPictures();
