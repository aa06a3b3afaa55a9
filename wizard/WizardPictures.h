#pragma once
// The wizard's pictures and texts (every resource file of the library) below ":/Resources/".
// GUI thread.

// Registers them all, once; again is harmless.
void EnsureWizardPictures();
