#pragma once
// Registers the pictures of the start center and the help button (and the suite's drawings).
// GUI thread, after the application object exists; again is harmless.
void InitTrayPictures();
