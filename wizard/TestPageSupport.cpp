#include "TestPageSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>
#include <QSpacerItem>

#include "Artwork.h"
#include "CBoardHelper.h"
#include "CBoardToolsLauncher.h"
#include "CZBDiagUtils.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"
#include "QtWizard.h"
#include "QtWizardPage.h"
#include "WizardPictures.h"

namespace TestPageSupport {

const char kSidePicture[] = ":/Resources/GenericSide.png";

void DressPage(QtWizardPage& page, const QString& title)
{
    EnsureWizardPictures();
    page.setTitle(title);
    page.setPixmap(QtWizard::WatermarkPixmap, artwork::Pixmap(QString::fromLatin1(kSidePicture)));
}

QPixmap PagePicture(const QString& resource, const QSize& bound)
{
    EnsureWizardPictures();
    const QIcon icon = artwork::Icon(resource);
    if (icon.isNull())
        return QPixmap();
    // The drawings scale to any size; a picture is shown at most at the size it is made for.
    QSize size = artwork::NaturalSize(resource);
    if (!size.isValid())
        size = icon.actualSize(bound);
    if (size.width() > bound.width() || size.height() > bound.height())
        size.scale(bound, Qt::KeepAspectRatio);
    return IconPicture(icon, size);
}

QPixmap IconPicture(const QIcon& icon, const QSize& size)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap = icon.pixmap(size * ratio, QIcon::Normal, QIcon::Off);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

void ShowPicture(QLabel& label, const QString& resource, const QSize& bound)
{
    const QPixmap picture = PagePicture(resource, bound);
    if (picture.isNull())
        label.clear();
    else
        label.setPixmap(picture);
}

QLabel* PictureLabel(QWidget* parent, const QString& resource, const QSize& bound)
{
    QLabel* label = new QLabel(parent);
    ShowPicture(*label, resource, bound);
    return label;
}

QLabel* WrappedLabel(const QString& text, QWidget* parent)
{
    QLabel* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QSpacerItem* FixedSpacer(int width, int height)
{
    return new QSpacerItem(width, height, QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QVBoxLayout* LaunchPageLayout(QLabel* heading, const QList<QLabel*>& texts, QPushButton* button)
{
    QVBoxLayout* layout = new QVBoxLayout;
    layout->addWidget(heading);
    layout->addItem(FixedSpacer(30, 10));
    for (QLabel* text : texts)
        layout->addWidget(text);
    layout->addItem(FixedSpacer(30, 10));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(button);
    return layout;
}

QGridLayout* InstructionGrid(QLabel* instruction, QLabel* picture)
{
    QGridLayout* grid = new QGridLayout;
    grid->addWidget(instruction, 0, 0, 1, 4);
    if (picture)
        grid->addWidget(picture, 2, 1);
    return grid;
}

unsigned char SelectedModel(const CBoardHelper& helper)
{
    return helper.m_pSDKBoardSettings->ZBSDKGetBoardModelNumber(helper.m_selectedBoardNumber);
}

QString FamilyTitle(const char* context, unsigned char model)
{
    switch (model) {
    case 153:
    case 156:
        return QCoreApplication::translate(context, "ZENTA Board 520 Series Interactive Whiteboard");
    case 157:
    case 165:
    case 168:
        return QCoreApplication::translate(context, "ZENTA Board 4200 Series Interactive Display");
    default:
        return QString();
    }
}

bool CheckForNewHardware(CBoardHelper& helper)
{
    helper.m_newBoardNumber = 0;
    const int count = helper.m_pSDK->ZBSDKGetBoardCount();
    if (count != helper.m_boardCount) {
        // A count that fell to 0 leaves nothing to show.
        helper.m_newBoardNumber = count;
        return count > 0;
    }
    for (int board = 1; board <= count; ++board) {
        const ZB_BOARD_STATUS status = helper.m_pSDKAdvanced->ZBSDKGetBoardStatus(board);
        // A board missing from the snapshot counts as changed.
        const QList<ZB_BOARD_STATUS>& snapshot = helper.m_boardStatusList;
        const bool changed = board > snapshot.size() || status != snapshot.at(board - 1);
        if (changed && CBoardHelper::isBoardPresent(status))
            helper.m_newBoardNumber = board;
    }
    return helper.m_newBoardNumber > 0;
}

int StartOrient(int type, int board)
{
    // The diagnostics' start of the same program, without its options.
    return CZBDiagUtils().launchOrientApp(type, board, false, false, -1);
}

int StartVideoToUSB()
{
    CBoardToolsLauncher launcher;
    return CZBDiagUtils::reportNotStarted(launcher.StartVideoToUSB(false), "video-to-USB setup program", launcher);
}

}  // namespace TestPageSupport

bool CTestPageEventHandlers::OnMessageReceived()
{
    QObject* page = m_pEventPage.load();
    if (!page)
        return false;
    if (!m_drainPosted.exchange(true))
        QMetaObject::invokeMethod(page, [this] { Drain(); }, Qt::QueuedConnection);
    return true;
}

void CTestPageEventHandlers::RegisterEventHandlers(CBoardHelper& helper, QObject& page)
{
    m_pEventHelper.store(&helper);
    m_pEventPage.store(&page);
    helper.m_pSDK->SetEventHandler(static_cast<CZBSDK2EventHandler*>(this));
    helper.m_pSDKAdvanced->SetEventHandler(static_cast<CZBSDK2AdvancedEventHandler*>(this));
    helper.m_pSDKBoardSettings->SetEventHandler(static_cast<CZBSDK2BoardSettingsEventHandler*>(this));
    helper.m_pSDKDiag->SetEventHandler(static_cast<CZBSDK2DiagEventHandler*>(this));
    helper.m_pSDKTest->SetEventHandler(static_cast<CZBSDK2TestEventHandler*>(this));
}

void CTestPageEventHandlers::Drain()
{
    // Cleared first: a message queued while draining posts the next drain.
    m_drainPosted.store(false);
    if (CBoardHelper* helper = m_pEventHelper.load())
        helper->m_pSDK->ZBSDKProcessData();
}
