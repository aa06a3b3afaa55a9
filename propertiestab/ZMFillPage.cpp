#include "ZMFillPage.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QIcon>
#include <QPushButton>

#include "Artwork.h"
#include "ConvertUtils.h"
#include "ZMColorPicker.h"
#include "ZMEyedropper.h"

unsigned long TripleOf(const QColor& colour) { return ConvertUtils::convertQColorToRGB(colour); }

Color StoredColour(unsigned long triple) { return Color::FromCOLORREF(uint32_t(triple)); }

unsigned long TripleOf(const Color& colour) { return colour.ToCOLORREF(); }

QColor OpaqueOf(const Color& colour) { return ConvertUtils::convertRGBToQColor(TripleOf(colour)); }

bool AskColour(QWidget* parent, const QColor& initial, QColor& chosen)
{
    const QColor colour = QColorDialog::getColor(initial, parent);
    if (!colour.isValid())
        return false;
    chosen = colour;
    return true;
}

void ChooseInDialog(QWidget* parent, ZMColorPicker* grid, const std::function<void(QColor)>& choose)
{
    QColor colour;
    if (!AskColour(parent, grid->currentColor(), colour))
        return;
    choose(colour);
    grid->setSelectedColor(colour.rgba());
}

QPushButton* MakePageButton(QWidget* parent, const char* objectName, int width, int height, const QString& text,
                            bool flat)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setFixedSize(width, height);
    button->setFlat(flat);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

QPushButton* MakeEyedropperButton(QWidget* parent, const char* objectName)
{
    QPushButton* button = MakePageButton(parent, objectName, 21, 21, QString(), false);
    button->setIcon(artwork::Icon(ZMEyedropper::GetCursorImageFile()));
    return button;
}

QBoxLayout* MakeFixedBox(bool vertical, QWidget* parent)
{
    QBoxLayout* box = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(parent)) : new QHBoxLayout(parent);
    box->setSizeConstraint(QLayout::SetFixedSize);
    return box;
}

ColourControls MakeColourControls(QWidget* page, const char* grid, const char* eyedropperButton,
                                  const char* moreButton, const QString& moreText)
{
    ColourControls controls;
    controls.grid = new ZMColorPicker(page);
    controls.grid->setObjectName(QLatin1String(grid));
    controls.grid->setFixedSize(controls.grid->sizeHint());
    controls.eyedropperButton = MakeEyedropperButton(page, eyedropperButton);
    controls.moreButton = MakePageButton(page, moreButton, 50, 21, moreText, true);
    controls.eyedropper = new ZMEyedropper(page);
    return controls;
}

QBoxLayout* MakePickerPageBox(QWidget* page, QWidget* picker)
{
    QBoxLayout* layout = MakeFixedBox(true, page);
    const int side = (page->sizeHint().width() - picker->sizeHint().width()) / 2;
    layout->setContentsMargins(side, 10, side, 10);
    return layout;
}

QBoxLayout* MakeColourRow(QPushButton* noFillButton, const ColourControls& controls)
{
    QBoxLayout* row = MakeFixedBox(false);
    if (noFillButton)
        row->addWidget(noFillButton);
    row->addStretch();
    row->addWidget(controls.eyedropperButton);
    row->addSpacing(1);
    row->addWidget(controls.moreButton);
    return row;
}

ZMFillPage::ZMFillPage(QWidget* parent, QSize size, int kind, int otherKind)
    : QGroupBox(parent), m_brush(std::make_unique<SDBrushConfigure>()), m_size(size), m_kind(kind),
      m_otherKind(otherKind)
{
    m_brush->SetActiveBrushType(kind);
    m_brush->alpha = 0;
    setTitle(QString());
    setFixedSize(size);
}

ZMFillPage::~ZMFillPage() = default;

bool ZMFillPage::shouldBeVisible() const
{
    if (!m_brush)
        return false;
    const int kind = m_brush->GetActiveBrushType();
    return kind == m_kind || (m_otherKind >= 0 && kind == m_otherKind);
}
