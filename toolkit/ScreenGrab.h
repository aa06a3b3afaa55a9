#pragma once
// Reading the screen's pixels from the X server into a QImage, and the extent of all screens.
// Screens and their geometries come from the screen layout (IScreenLayout.h); pixels from the X
// display named by the environment, through a connection of each call's own. GUI thread.

#include <QImage>
#include <QRect>

typedef struct _XDisplay Display;
typedef struct _XImage XImage;

// The union of all screens' geometries. A screen at the same top-left corner as the one before
// it (a cloned monitor) adds only what lies right of that screen. Null without screens.
QRect GetAllDisplayGeometry();

// Grabs pixels into `result`; true when `result` is not null afterwards. `screen` is a screen
// index, -1 for all screens (an ARGB image of their extent, each screen drawn at its own
// desktop position, transparent where none is) or -2 for the display's default screen. For one
// screen, (x, y, width, height) is the rectangle in desktop coordinates, each -2 for the
// screen's own value; it is moved onto the screen and cut at its far edges. Without a display or
// for an index that names no screen, `result` is null; a failed read of one screen leaves it as
// it was.
bool GrabScreen(QImage& result, int screen, int x, int y, int width, int height);

// An 8-bit X image as an indexed image with the colours of X screen `xScreen`'s default colour
// map; null without an image, a display or a default visual.
void Set8bppColorTable(Display* display, int xScreen, XImage* image, QImage& result);

// A 16-bit (5-6-5) X image as a 32-bit RGB image; each channel's low bits are 0. Null without an
// image.
void Convert16bppTo32bpp(XImage* image, QImage& result);

// Converts an X image by its bits per pixel: 8 (Set8bppColorTable), 16 (Convert16bppTo32bpp),
// 24 (three bytes a pixel in the image's byte order) and 32 (its pixels, made opaque) into
// `result`, each row read within its own stride. Any other depth leaves `result` unchanged and
// gives false.
bool ConvertXImage(Display* display, int xScreen, XImage* image, QImage& result);
