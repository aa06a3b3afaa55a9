#pragma once
// What the device tabs share of their look: the text font and the white form.

#include <QFont>

class QWidget;

// The application font without bold or underline, at `pixelSize` pixels.
QFont CommonTabFont(int pixelSize = 11);
// The Base and Window roles white in every colour group, the background filled.
void PaintFormWhite(QWidget* form);
