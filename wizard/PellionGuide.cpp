#include "PellionGuide.h"

#include <QButtonGroup>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Artwork.h"
#include "CBoardHelper.h"
#include "CZBSDK2Advanced.h"
#include "StatusGuideSupport.h"
#include "TestPageSupport.h"

namespace pellion_guide {

using statusguide::StatusIcon;
using statusguide::StatusShown;

const char kIssuePrompt[] = QT_TRANSLATE_NOOP("PellionGuide", "<b>Select your troubleshooting issue:</b>");
const char kUndetermined[] =
    QT_TRANSLATE_NOOP("PellionGuide", "Unable to determine the status of this ZENTA Board interactive whiteboard.");

const StatusShown kStatuses[] = {
    {0, StatusIcon::OK,
        QT_TRANSLATE_NOOP("PellionGuide", "The ZENTA Board interactive whiteboard is working properly."), kIssuePrompt,
        true},
    {1, StatusIcon::Bad, QT_TRANSLATE_NOOP("PellionGuide", "The ZENTA Board interactive whiteboard is inactive."),
        nullptr, false},
    {2, StatusIcon::Bad,
        QT_TRANSLATE_NOOP("PellionGuide", "The port for this device is in use by another application."), kIssuePrompt,
        true},
    {3, StatusIcon::Bad, QT_TRANSLATE_NOOP("PellionGuide", "The port for this device could not be found."), nullptr,
        false},
    {4, StatusIcon::Bad,
        QT_TRANSLATE_NOOP("PellionGuide", "The ZENTA Board interactive whiteboard is unplugged or not available."),
        nullptr, false},
    {5, StatusIcon::Bad, QT_TRANSLATE_NOOP("PellionGuide", "No data is being received on this port."), nullptr, false},
    {6, StatusIcon::Bad,
        QT_TRANSLATE_NOOP("PellionGuide",
            "Analyzing incoming data to determine if the source is a ZENTA Board interactive whiteboard..."),
        kIssuePrompt, true},
    {7, StatusIcon::Bad,
        QT_TRANSLATE_NOOP("PellionGuide",
            "Data is being received, but communication to the interactive whiteboard is not working "
            "correctly. The LEDs will not function properly."),
        kIssuePrompt, true},
    {8, StatusIcon::Bad, QT_TRANSLATE_NOOP("PellionGuide", "This ZENTA Board interactive whiteboard is disabled."),
        nullptr, false},
    {9, StatusIcon::Bad,
        QT_TRANSLATE_NOOP(
            "PellionGuide", "The ZENTA Board interactive whiteboard is not connected to the ZENTA USB Adapter."),
        kIssuePrompt, true},
    {11, StatusIcon::Bad, QT_TRANSLATE_NOOP("PellionGuide", "Please calibrate the interactive screen."),
        QT_TRANSLATE_NOOP("PellionGuide", "Press Next to go to the calibration page."), false},
    {13, StatusIcon::Warning,
        QT_TRANSLATE_NOOP("PellionGuide", "This ZENTA Board interactive whiteboard has limited functionality."),
        QT_TRANSLATE_NOOP("PellionGuide", "Press Next to go to the system test page."), false},
    // 10, 12 and anything above 13.
    {-1, StatusIcon::Unknown, kUndetermined, nullptr, false},
};
const int kStatusCount = int(sizeof(kStatuses) / sizeof(kStatuses[0]));

}  // namespace pellion_guide

PellionGuide::PellionGuide(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    m_iconUnknown = new QIcon(artwork::Icon(QStringLiteral(":/Resources/statusQuestion.png")));
    m_iconOK = new QIcon(artwork::Icon(QStringLiteral(":/Resources/statusOK.png")));
    m_iconBad = new QIcon(artwork::Icon(QStringLiteral(":/Resources/statusBad.png")));
    m_iconWarning = new QIcon(artwork::Icon(QStringLiteral(":/Resources/warning_triangle_32x32.png")));
    initUI();
}

PellionGuide::~PellionGuide()
{
    delete m_iconUnknown;
    delete m_iconOK;
    delete m_iconBad;
    delete m_iconWarning;
}

void PellionGuide::initUI()
{
    m_pStatusIcon = new QLabel(this);
    m_pStatusIcon->setObjectName(QStringLiteral("statusIcon"));
    m_pStatusIcon->setPixmap(TestPageSupport::IconPicture(*m_iconUnknown, QSize(30, 30)));
    m_pStatusText = new QLabel(tr(pellion_guide::kUndetermined), this);
    m_pStatusText->setObjectName(QStringLiteral("statusText"));
    m_pStatusText->setWordWrap(true);
    m_pIssuePrompt = new QLabel(tr(pellion_guide::kIssuePrompt), this);
    m_pIssuePrompt->setObjectName(QStringLiteral("issuePrompt"));

    m_pNoTouch = new QRadioButton(tr("Product isn't responding to touch"), this);
    m_pOrientationOff = new QRadioButton(tr("Orientation is off"), this);
    m_pInkMissing = new QRadioButton(tr("Some ink is missing or dual touch is behaving unexpectedly"), this);
    m_pContactOpposite = new QRadioButton(tr("Screen contact appears on the opposite side"), this);
    m_pFirstTimeSetup = new QRadioButton(tr("Product is being set up for the first time"), this);
    m_pNoneOfThese = new QRadioButton(tr("If none of these things is happening, contact technical support."), this);
    m_pIssueGroup = new QButtonGroup(this);
    m_pIssueGroup->setExclusive(true);
    m_pIssueGroup->addButton(m_pNoTouch, NoTouch);
    m_pIssueGroup->addButton(m_pOrientationOff, OrientationOff);
    m_pIssueGroup->addButton(m_pInkMissing, InkMissing);
    m_pIssueGroup->addButton(m_pContactOpposite, ContactOpposite);
    m_pIssueGroup->addButton(m_pFirstTimeSetup, FirstTimeSetup);
    m_pIssueGroup->addButton(m_pNoneOfThese, NoneOfThese);
    m_pFirstTimeSetup->setChecked(true);

    setLayout(statusguide::GuideLayout(m_pStatusIcon, m_pStatusText, m_pIssuePrompt, issueButtons()));
    registerField(QStringLiteral("PellionCamreraFlipped"), m_pContactOpposite);
}

QList<QAbstractButton*> PellionGuide::issueButtons() const
{
    return m_pIssueGroup->buttons();
}

void PellionGuide::ExecutePage()
{
    const QString title = TestPageSupport::FamilyTitle("PellionGuide", TestPageSupport::SelectedModel(*m_pBoardHelper));
    if (!title.isEmpty())
        setTitle(title);
    CheckBoardStatus();
}

void PellionGuide::CheckBoardStatus()
{
    m_boardStatus = m_pBoardHelper->m_pSDKAdvanced->ZBSDKGetBoardStatus(m_pBoardHelper->m_selectedBoardNumber);
    const statusguide::StatusShown& shown =
        statusguide::Lookup(pellion_guide::kStatuses, pellion_guide::kStatusCount, m_boardStatus);
    statusguide::ShowStatus("PellionGuide", shown, {m_iconUnknown, m_iconOK, m_iconBad, m_iconWarning}, m_pStatusIcon,
        m_pStatusText, m_pIssuePrompt);
    if (statusguide::ShowsIssues(shown))
        showButtonGroup();
    else
        hideButtonGroup();
}

void PellionGuide::showButtonGroup()
{
    statusguide::SetVisible(issueButtons(), true);
}

void PellionGuide::hideButtonGroup()
{
    statusguide::SetVisible(issueButtons(), false);
}

int PellionGuide::nextId() const
{
    if (m_boardStatus == ZB_BOARD_LIMITED_FUNCTIONALITY)
        return 21;
    if (m_boardStatus == ZB_BOARD_CALIBRATION_NEEDED)
        return 17;
    if (!statusguide::IssueDecides(m_boardStatus))
        return 7;
    switch (m_pIssueGroup->checkedId()) {
    case NoTouch:
        switch (TestPageSupport::SelectedModel(*m_pBoardHelper)) {
        case 153:
        case 156:
            return 20;
        case 157:
        case 165:
        case 168:
            return 21;
        default:
            return 7;
        }
    case OrientationOff:
        return 26;
    case InkMissing:
        return 23;
    case ContactOpposite:
    case FirstTimeSetup:
        return 17;
    default:
        return 7;
    }
}
