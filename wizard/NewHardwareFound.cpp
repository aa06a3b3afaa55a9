#include "NewHardwareFound.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

#include "CBoardHelper.h"
#include "CBoardProperty.h"
#include "TestPageSupport.h"

namespace newhardwarefound {

constexpr int kIconWidth = 70;
constexpr int kIconHeight = 50;
constexpr int kButtonWidth = 70;
constexpr unsigned char kSmallProjectorModel = 166;

// The width the button's text needs inside its frame and margins (a translation can be longer
// than the button's usual width).
int TextRoom(const QPushButton& button)
{
    const QStyle* style = button.style();
    const int sides = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                      style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return button.fontMetrics().horizontalAdvance(button.text()) + 2 * sides;
}

}  // namespace newhardwarefound

NewHardwareFound::NewHardwareFound(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_helper(helper)
{
    setTitle(tr("New Hardware Has Been Found"));
    setPixmap(QtWizard::WatermarkPixmap, QPixmap(":/Resources/GenericSide.png"));
}

int NewHardwareFound::nextId() const
{
    return -1;
}

void NewHardwareFound::ExecutePage()
{
    if (!m_built)
        initUI();
    else
        updateUI();
}

void NewHardwareFound::UpdateHardwareStatus()
{
    m_helper->rebuildBoardLists();
}

CBoardProperty* NewHardwareFound::ShownBoard()
{
    UpdateHardwareStatus();
    const int board = m_helper->m_newBoardNumber;
    if (board < 1 || board > m_helper->m_boardPropertyList.size())
        return nullptr;
    return m_helper->m_boardPropertyList.at(board - 1);
}

void NewHardwareFound::initUI()
{
    using namespace newhardwarefound;
    m_nameLabel = new QLabel(this);
    m_headerLabel = new QLabel(this);

    CBoardProperty* property = ShownBoard();
    if (property) {
        property->setIcon(
            CBoardHelper::boardPicture(property->getBoardQCModel(), property->boardIsProjected()));
        const QString product = property->getBoardProductName();
        m_nameLabel->setText(product.isEmpty() ? QStringLiteral("%1 %2").arg(property->getBoardModelName(),
                                                                              property->getBoardPortName())
                                               : product);
    }
    m_headerLabel->setText(tr("<b>You have successfully connected your ZENTA product.</b>"));
    m_headerLabel->setWordWrap(true);
    m_orientLabel =
        new QLabel(tr("Veraze the ZENTA product to ensure an accurate response to your screen presses."), this);
    m_orientLabel->setWordWrap(true);
    m_orientButton = new QPushButton(tr("Veraze"), this);
    m_orientButton->setMaximumWidth(std::max(kButtonWidth, TextRoom(*m_orientButton)));
    m_orientButton->setEnabled(property != nullptr);
    connect(m_orientButton, &QPushButton::clicked, this, &NewHardwareFound::on_Orient_clicked);
    if (m_helper->m_chosenModel == kSmallProjectorModel) {
        m_orientLabel->hide();
        m_orientButton->hide();
    }

    m_grid = new QGridLayout;
    if (property)
        m_grid->addWidget(property->getIcon(), 0, 0);
    m_grid->addWidget(m_nameLabel, 0, 1, 1, 4);
    m_grid->addWidget(m_headerLabel, 1, 0, 1, 4);
    m_grid->addWidget(m_orientButton, 2, 0);
    m_grid->addWidget(m_orientLabel, 2, 1, 1, 4);
    m_grid->addItem(new QSpacerItem(0, 30, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    m_grid->addItem(new QSpacerItem(0, 70, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    m_grid->addItem(new QSpacerItem(0, 70, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    setLayout(m_grid);
    m_built = true;
}

void NewHardwareFound::updateUI()
{
    using namespace newhardwarefound;
    // The rebuild deletes the properties, and with them the first showing's picture label.
    CBoardProperty* property = ShownBoard();
    m_nameLabel->setText(property ? property->getBoardProductName() : QString());
    delete m_updatedIcon;
    m_updatedIcon = nullptr;
    const QString picture =
        property ? CBoardHelper::boardPicture(property->getBoardQCModel(), property->boardIsProjected()) : QString();
    if (!picture.isEmpty()) {
        m_updatedIcon = new QLabel(this);
        m_updatedIcon->setPixmap(QIcon(picture).pixmap(kIconWidth, kIconHeight, QIcon::Normal, QIcon::Off));
        m_grid->addWidget(m_updatedIcon, 0, 0);
    }
    m_orientButton->setEnabled(property != nullptr);
}

QLabel* NewHardwareFound::iconLabel() const
{
    if (!m_grid)
        return nullptr;
    for (int i = 0; i < m_grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        m_grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (row == 0 && column == 0)
            if (auto* label = qobject_cast<QLabel*>(m_grid->itemAt(i)->widget()))
                return label;
    }
    return nullptr;
}

void NewHardwareFound::on_Orient_clicked()
{
    const int board = m_helper->m_newBoardNumber;
    if (board >= 1)
        TestPageSupport::StartOrient(0, board);
}
