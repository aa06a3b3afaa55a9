#pragma once
// Values in the diagnostics dialogs' narrow read-only boxes, shown whole.
//
// Threads: GUI thread only.

class QLineEdit;
class QString;

// Shows the text in the box from its first character: a text wider than the box is drawn in a
// smaller font, down to a smallest size; the box's own font again for one that fits.
void ShowWholeValue(QLineEdit* box, const QString& text);
