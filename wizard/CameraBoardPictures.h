#pragma once
// The pictures of the camera-board test pages (pencil, eraser and projected-image shapes) as
// resources below ":/Resources/". GUI thread.

// Registers them; again is harmless.
void EnsureCameraBoardPictures();
