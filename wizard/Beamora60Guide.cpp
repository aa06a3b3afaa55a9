#include "Beamora60Guide.h"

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

namespace beamora60_guide {

using statusguide::StatusIcon;
using statusguide::StatusShown;

const char kIssuePrompt[] = QT_TRANSLATE_NOOP("Beamora60Guide", "<b>Select your troubleshooting issue:</b>");
const char kUndetermined[] = QT_TRANSLATE_NOOP("Beamora60Guide", "Unable to determine the status of the projector.");

const StatusShown kStatuses[] = {
    {0, StatusIcon::OK, QT_TRANSLATE_NOOP("Beamora60Guide", "The projector is working properly."), kIssuePrompt, true},
    {1, StatusIcon::Bad, QT_TRANSLATE_NOOP("Beamora60Guide", "The projector is inactive."), nullptr, false},
    {2, StatusIcon::Bad,
        QT_TRANSLATE_NOOP("Beamora60Guide", "The port for this device is in use by another application."), kIssuePrompt,
        true},
    {3, StatusIcon::Bad, QT_TRANSLATE_NOOP("Beamora60Guide", "The port for this device could not be found."), nullptr,
        false},
    {4, StatusIcon::Bad, QT_TRANSLATE_NOOP("Beamora60Guide", "The projector is disconnected or unavailable."), nullptr,
        false},
    {5, StatusIcon::Bad, QT_TRANSLATE_NOOP("Beamora60Guide", "No data is being received on this port."), nullptr,
        false},
    {6, StatusIcon::Bad,
        QT_TRANSLATE_NOOP("Beamora60Guide",
            "Analyzing incoming data to determine if the source is a Beamora 70xe interactive projector..."),
        kIssuePrompt, true},
    {7, StatusIcon::Bad,
        QT_TRANSLATE_NOOP("Beamora60Guide",
            "Data is being received, but communication to the interactive projector is not working "
            "correctly. The LEDs will not function properly."),
        kIssuePrompt, true},
    {8, StatusIcon::Bad, QT_TRANSLATE_NOOP("Beamora60Guide", "The projector is disabled."), nullptr, false},
    {9, StatusIcon::Bad, QT_TRANSLATE_NOOP("Beamora60Guide", "The projector is not connected to the USB adapter."),
        kIssuePrompt, true},
    // 10 and above.
    {-1, StatusIcon::Unknown, kUndetermined, nullptr, false},
};
const int kStatusCount = int(sizeof(kStatuses) / sizeof(kStatuses[0]));

}  // namespace beamora60_guide

Beamora60Guide::Beamora60Guide(CBoardHelper* helper, QWidget* parent) : QtWizardPage(parent), m_pBoardHelper(helper)
{
    TestPageSupport::DressPage(*this, QString());
    m_iconUnknown = new QIcon(artwork::Icon(QStringLiteral(":/Resources/statusQuestion.png")));
    m_iconOK = new QIcon(artwork::Icon(QStringLiteral(":/Resources/statusOK.png")));
    m_iconBad = new QIcon(artwork::Icon(QStringLiteral(":/Resources/statusBad.png")));
    m_iconWarning = new QIcon(artwork::Icon(QStringLiteral(":/Resources/warning_triangle_32x32.png")));
    initUI();
}

Beamora60Guide::~Beamora60Guide()
{
    delete m_iconUnknown;
    delete m_iconOK;
    delete m_iconBad;
    delete m_iconWarning;
}

void Beamora60Guide::initUI()
{
    m_pStatusIcon = new QLabel(this);
    m_pStatusIcon->setObjectName(QStringLiteral("statusIcon"));
    m_pStatusIcon->setPixmap(TestPageSupport::IconPicture(*m_iconUnknown, QSize(30, 30)));
    m_pStatusText = new QLabel(tr(beamora60_guide::kUndetermined), this);
    m_pStatusText->setObjectName(QStringLiteral("statusText"));
    m_pStatusText->setWordWrap(true);
    m_pIssuePrompt = new QLabel(tr(beamora60_guide::kIssuePrompt), this);
    m_pIssuePrompt->setObjectName(QStringLiteral("issuePrompt"));

    m_pPenNoTouch = new QRadioButton(tr("Pen touch isn't responding."), this);
    m_pInkMisaligned = new QRadioButton(tr("Ink doesn't align with the pen or finger contact point."), this);
    m_pFingerMisaligned = new QRadioButton(tr("Finger touch doesn't align with the contact point."), this);
    m_pFingerNoTouch =
        new QRadioButton(tr("Finger touch isn't responding on part or all of the projection surface."), this);
    m_pFingerTooEarly = new QRadioButton(tr("Finger touch responds before I touch the projection surface."), this);
    m_pFirstTimeSetup = new QRadioButton(tr("Product is being set up for the first time"), this);
    m_pNoneOfThese = new QRadioButton(tr("If none of these things is happening, contact technical support."), this);
    m_pIssueGroup = new QButtonGroup(this);
    m_pIssueGroup->setExclusive(true);
    m_pIssueGroup->addButton(m_pPenNoTouch, PenNoTouch);
    m_pIssueGroup->addButton(m_pInkMisaligned, InkMisaligned);
    m_pIssueGroup->addButton(m_pFingerMisaligned, FingerMisaligned);
    m_pIssueGroup->addButton(m_pFingerNoTouch, FingerNoTouch);
    m_pIssueGroup->addButton(m_pFingerTooEarly, FingerTooEarly);
    m_pIssueGroup->addButton(m_pFirstTimeSetup, FirstTimeSetup);
    m_pIssueGroup->addButton(m_pNoneOfThese, NoneOfThese);
    m_pFirstTimeSetup->setChecked(true);

    setLayout(statusguide::GuideLayout(m_pStatusIcon, m_pStatusText, m_pIssuePrompt, issueButtons()));
}

QList<QAbstractButton*> Beamora60Guide::issueButtons() const
{
    return m_pIssueGroup->buttons();
}

void Beamora60Guide::ExecutePage()
{
    setTitle(tr("Beamora 70xe interactive projector"));
    CheckBoardStatus();
}

void Beamora60Guide::CheckBoardStatus()
{
    m_boardStatus = m_pBoardHelper->m_pSDKAdvanced->ZBSDKGetBoardStatus(m_pBoardHelper->m_selectedBoardNumber);
    const statusguide::StatusShown& shown =
        statusguide::Lookup(beamora60_guide::kStatuses, beamora60_guide::kStatusCount, m_boardStatus);
    statusguide::ShowStatus("Beamora60Guide", shown, {m_iconUnknown, m_iconOK, m_iconBad, m_iconWarning}, m_pStatusIcon,
        m_pStatusText, m_pIssuePrompt);
    if (statusguide::ShowsIssues(shown))
        showButtonGroup();
    else
        hideButtonGroup();
}

void Beamora60Guide::showButtonGroup()
{
    statusguide::SetVisible(issueButtons(), true);
}

void Beamora60Guide::hideButtonGroup()
{
    statusguide::SetVisible(issueButtons(), false);
}

int Beamora60Guide::nextId() const
{
    if (m_boardStatus == ZB_BOARD_LIMITED_FUNCTIONALITY)
        return 29;
    if (!statusguide::IssueDecides(m_boardStatus))
        return 7;
    switch (m_pIssueGroup->checkedId()) {
    case PenNoTouch:
        return 29;
    case InkMisaligned:
    case FingerMisaligned:
        return 26;
    case FingerNoTouch:
    case FingerTooEarly:
        return 31;
    case FirstTimeSetup:
        return 32;
    default:
        return 7;
    }
}
