#include "ConnectionType.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>

#include "Artwork.h"
#include "TestPageSupport.h"
#include "WizardPictures.h"

namespace connectiontype {

constexpr int kPictureSize = 100;
constexpr int kUsbPage = 3;
constexpr int kSerialPage = 4;

// The picture drawn to fill 100 x 100 pixels, its proportions kept.
QLabel* PictureLabel(const QString& file, QWidget* page)
{
    QLabel* label = new QLabel(ConnectionType::tr(""), page);
    const QIcon icon = artwork::Icon(file);
    QSize size = artwork::NaturalSize(file);
    if (icon.isNull() || !size.isValid())
        return label;
    size.scale(kPictureSize, kPictureSize, Qt::KeepAspectRatio);
    label->setPixmap(TestPageSupport::IconPicture(icon, size));
    return label;
}

}  // namespace connectiontype

ConnectionType::ConnectionType(CBoardHelper* /*helper*/, QWidget* parent) : QtWizardPage(parent)
{
    EnsureWizardPictures();
    setTitle(tr("Connection Type"));
    setPixmap(QtWizard::WatermarkPixmap, QPixmap(":/Resources/GenericSide.png"));
    initUI();
    setLayout(m_grid);
}

void ConnectionType::initUI()
{
    m_grid = new QGridLayout;
    m_questionLabel = new QLabel(tr("<b>What type of connection are you using?</b>"), this);
    m_questionLabel->setWordWrap(true);
    m_usbButton = new QRadioButton(tr("USB connection"), this);
    m_serialButton = new QRadioButton(tr("Serial connection"), this);
    m_usbPicture = connectiontype::PictureLabel(":/Resources/CableUSB.png", this);
    m_serialPicture = connectiontype::PictureLabel(":/Resources/CableSerial.png", this);
    m_usbButton->setChecked(true);

    m_grid->addWidget(m_questionLabel, 0, 0, 1, 2);
    m_grid->addWidget(m_usbButton, 1, 0);
    m_grid->addWidget(m_serialButton, 1, 1);
    m_grid->addWidget(m_usbPicture, 2, 0);
    m_grid->addWidget(m_serialPicture, 2, 1);
}

int ConnectionType::nextId() const
{
    return m_usbButton->isChecked() ? connectiontype::kUsbPage : connectiontype::kSerialPage;
}
