#pragma once
// Pieces of the projector check, status guide, light chooser and bezel pages beyond the shared
// test page support: their dressing (which also makes their pictures available), picture labels
// and the instruction grid. GUI thread only.

#include <QSize>
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;
class QtWizardPage;

namespace CheckPageSupport {

// Registers these pages' pictures (once), then dresses the page as every test page is: title and
// watermark.
void DressPage(QtWizardPage& page, const QString& title);

// A label of `parent` showing the resource picture by the picture rule for the bounding size; an
// empty label when the picture is missing.
QLabel* PictureLabel(QWidget* parent, const QString& resource, const QSize& bound);

// The instruction page's grid form: the instruction across columns 0 to 3 of row 0, the picture
// (when there is one) in column 1 of row 2.
QGridLayout* InstructionGrid(QLabel* instruction, QLabel* picture);

}  // namespace CheckPageSupport
