#pragma once
// What the fill pages share: the working fill that the page edits and announces, and the pieces
// of their colour rows.
#include <QColor>
#include <QGroupBox>

#include <memory>

#include "SDBrushConfigure.h"

#include <functional>

class QBoxLayout;
class QPushButton;
class ZMColorPicker;
class ZMEyedropper;

// The fill page's colour values: a Qt colour's 0x00BBGGRR triple (0xFFFFFFFF: no colour), the
// stored colour of a triple (alpha 0xFF), the triple of a stored colour (alpha dropped).
unsigned long TripleOf(const QColor& colour);
Color StoredColour(unsigned long triple);
unsigned long TripleOf(const Color& colour);
// The opaque colour of a stored colour's triple, as the grids select it.
QColor OpaqueOf(const Color& colour);

// Asks the standard colour dialog for a colour, starting at `initial`; false when cancelled.
bool AskColour(QWidget* parent, const QColor& initial, QColor& chosen);
// "More...": a colour accepted in the dialog (started at the grid's colour) is chosen as if in the
// grid, which then selects it.
void ChooseInDialog(QWidget* parent, ZMColorPicker* grid, const std::function<void(QColor)>& choose);

// Push buttons of the pages: Tab focus only, fixed size.
QPushButton* MakePageButton(QWidget* parent, const char* objectName, int width, int height, const QString& text,
                            bool flat);
QPushButton* MakeEyedropperButton(QWidget* parent, const char* objectName);
// A vertical or horizontal box that fixes its widget to its size.
QBoxLayout* MakeFixedBox(bool vertical, QWidget* parent = nullptr);

// One colour of a page: its grid (fixed at its size hint), eyedropper button, "More..." button
// and eyedropper.
struct ColourControls {
    ZMColorPicker* grid;
    QPushButton* eyedropperButton;
    QPushButton* moreButton;
    ZMEyedropper* eyedropper;
};
ColourControls MakeColourControls(QWidget* page, const char* grid, const char* eyedropperButton,
                                  const char* moreButton, const QString& moreText);
// The page's vertical box with the margins of a picker-based page: (page width - picker width) / 2
// on the sides, 10 above and below.
QBoxLayout* MakePickerPageBox(QWidget* page, QWidget* picker);
// The row under a grid: [no-fill button,] a stretch, the eyedropper button, 1 and the more button.
QBoxLayout* MakeColourRow(QPushButton* noFillButton, const ColourControls& controls);

class ZMFillPage : public QGroupBox {
    Q_OBJECT

public:
    ~ZMFillPage() override;
    QSize sizeHint() const override { return m_size; }
    // Whether the page has a working fill of a kind it edits.
    bool shouldBeVisible() const;

Q_SIGNALS:
    void brushChanged(SDBrushConfigure* brush);

protected:
    // A page whose working fill starts as `kind`, which (with `otherKind`) the page edits.
    ZMFillPage(QWidget* parent, QSize size, int kind, int otherKind = -1);

    SDBrushConfigure* brush() const { return m_brush.get(); }
    void announce() { Q_EMIT brushChanged(m_brush.get()); }

private:
    std::unique_ptr<SDBrushConfigure> m_brush;
    const QSize m_size;
    const int m_kind;
    const int m_otherKind;
};
