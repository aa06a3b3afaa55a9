#pragma once
// The pictures of the two-camera view (":/imgs/..."), made known to Qt; any thread, any number
// of times.

void InitW510ViewPictures();
