#include "CVideoToUSBPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CBoardToolsLauncher.h"
#include "ProgramStart.h"
#include "CommonTabLook.h"
#include "CResourceManager.h"
#include "QClickableUrl.h"

namespace {

const char kVideoToUsbPicture[] = ":/USBAndVideo/ZBicon";

}  // namespace

void Ui_VideoToUSBPageClass::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("VideoToUSBPageClass"));
    page->resize(550, 474);
    vboxLayout = new QVBoxLayout(page);
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(11, 11, 11, 11);
    gridLayout = new QGridLayout();
    gridLayout->setSpacing(20);

    videoToUSBButton = NamedChild<QPushButton>(page, "videoToUSBButton");
    videoToUSBButton->setFlat(true);
    videoToUSBButton->setMinimumSize(55, 55);
    videoToUSBButton->setMaximumSize(55, 55);
    videoToUSBButton->setIconSize(QSize(48, 48));
    gridLayout->addWidget(videoToUSBButton, 1, 0);

    videoToUSBLabelLayout = new QHBoxLayout();
    videoToUSBLabelLayout->setSpacing(6);
    videoToUSBLabel = NamedChild<QClickableUrl>(page, "videoToUSBLabel");
    QFont font(QStringLiteral("MS Shell Dlg 2"));
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(true);
    font.setWeight(50);
    videoToUSBLabel->setFont(font);
    videoToUSBLabelLayout->addWidget(videoToUSBLabel);
    videoToUSBLabelLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addLayout(videoToUSBLabelLayout, 1, 1);

    vboxLayout->addLayout(gridLayout);
    vboxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi(page);
}

void Ui_VideoToUSBPageClass::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QApplication::translate("VideoToUSBPageClass", "CVideoToUSBPage"));
}

CVideoToUSBPage::CVideoToUSBPage(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent)
    : CSettingsPage(board, title, parent)
{
    ui.setupUi(this);
    ui.videoToUSBButton->setIcon(artwork::Icon(QString::fromLatin1(kVideoToUsbPicture)));
    RetranslateUI();
    SetControlSize();
    AdjustAccessibilityDetails();
    AdjustLabelsFont();
    QMetaObject::connectSlotsByName(this);
}

void CVideoToUSBPage::RetranslateUI()
{
    ui.videoToUSBLabel->setText(CResourceManager::LoadStringFromID(4207));
}

void CVideoToUSBPage::SetControlSize()
{
    ui.videoToUSBButton->setFixedSize(61, 61);
    ui.videoToUSBButton->setIconSize(QSize(61, 61));
}

void CVideoToUSBPage::AdjustAccessibilityDetails()
{
    ui.videoToUSBLabel->setBuddy(ui.videoToUSBButton);
}

void CVideoToUSBPage::AdjustLabelsFont()
{
    QFont font = ui.videoToUSBLabel->font();
    font.setPixelSize(11);
    ui.videoToUSBLabel->setFont(font);
}

void CVideoToUSBPage::on_videoToUSBButton_clicked()
{
    zbsettings::StartProgram("video-to-USB mapping program",
                             [](CBoardToolsLauncher& launcher) { return launcher.StartVideoToUSB(false); });
}

void CVideoToUSBPage::on_videoToUSBLabel_clicked()
{
    on_videoToUSBButton_clicked();
}
