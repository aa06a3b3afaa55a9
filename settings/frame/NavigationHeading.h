#pragma once
// The bold heading of either half of the navigation column.

#include <QString>

class QLabel;
class QWidget;

namespace zbsettings {

// A label of `owner` with the text in upper case, bold 13 px black, sized to its text and placed
// at (10, 10), or mirrored against the owner's parent widget in a right-to-left layout.
QLabel* MakeNavigationHeading(QWidget* owner, const QString& text);

}  // namespace zbsettings
