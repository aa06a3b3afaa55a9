#include "CZENTAHelpButton.h"

#include <cstdio>

#include "CBoardToolsLauncher.h"
#include "OnlineHelp.h"

namespace {

// One line naming the program a start could not start.
void ReportHelpStart(const CBoardToolsLauncher& launcher, int result)
{
    if (result != 0)
        std::fprintf(stderr, "ZENTAHelpButton: cannot start %s\n", qPrintable(QString(launcher.LastStartPath())));
}

}  // namespace

CZENTAHelpButton::CZENTAHelpButton(const QStringList& arguments) : QDialog(nullptr)
{
    ui.setupUi(this);
    RetranslateUI();
    const std::pair<QPushButton*, QClickableUrl*> rows[] = {
        {ui.orientButton, ui.orientLink},
        {ui.helpButton, ui.helpLink},
        {ui.supportButton, ui.supportLink},
        {ui.wizardButton, ui.wizardLink},
        {ui.touchRecognitionButton, ui.touchRecognitionLink},
    };
    void (CZENTAHelpButton::*const slots[])() = {
        &CZENTAHelpButton::LaunchOrient, &CZENTAHelpButton::LaunchHelp, &CZENTAHelpButton::LaunchSupport,
        &CZENTAHelpButton::LaunchConnectionWizard, &CZENTAHelpButton::LaunchTouchRecognitionSettings};
    for (int i = 0; i < 5; ++i) {
        connect(rows[i].first, &QPushButton::clicked, this, slots[i]);
        connect(rows[i].second, qOverload<>(&QClickableUrl::clicked), this, slots[i]);
    }
    m_boardNumber = -1;
    checkCommandLineArguments(arguments);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void CZENTAHelpButton::RetranslateUI()
{
    setWindowTitle(tr("Help and Support for Your ZENTA Board Interactive Whiteboard"));
    ui.orientLink->setText(tr("Align/Veraze the ZENTA Board"));
    ui.helpLink->setText(tr("Help Center"));
    ui.supportLink->setText(tr("Technical Support"));
    ui.wizardLink->setText(tr("Connection Wizard"));
    ui.touchRecognitionLink->setText(tr("Touch Recognition Settings"));
    for (QClickableUrl* link : {ui.orientLink, ui.helpLink, ui.supportLink, ui.wizardLink, ui.touchRecognitionLink})
        SetClickableURLProperties(link);
}

void CZENTAHelpButton::SetClickableURLProperties(QClickableUrl* link)
{
    link->setWordWrap(true);
    link->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

int CZENTAHelpButton::BoardFromArguments(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return -1;
    QString first = arguments.at(1);
    const QString key = QStringLiteral("-board");
    const int at = first.indexOf(key);
    if (at < 0)
        return -1;
    first.remove(at, key.size());
    bool number = false;
    const int board = first.toInt(&number, 10);
    return number ? board : 0;
}

void CZENTAHelpButton::checkCommandLineArguments(const QStringList& arguments)
{
    m_boardNumber = BoardFromArguments(arguments);
}

void CZENTAHelpButton::LaunchOrient()
{
    CBoardToolsLauncher launcher;
    const CAtlString board = m_boardNumber >= 0 ? CAtlString(QString::number(m_boardNumber).toStdWString().c_str())
                                                : CAtlString(L"0");
    ReportHelpStart(launcher, launcher.StartOrient(L"0", board, false));
}

void CZENTAHelpButton::LaunchHelp()
{
    if (!DisplayHelp(CAtlString(), 0, 0, CAtlString()))
        std::fprintf(stderr, "ZENTAHelpButton: cannot open the help\n");
}

void CZENTAHelpButton::LaunchSupport()
{
    CBoardToolsLauncher launcher;
    ReportHelpStart(launcher, launcher.StartTunewell(8, 0, false, false, CAtlString()));
}

void CZENTAHelpButton::LaunchConnectionWizard()
{
    CBoardToolsLauncher launcher;
    ReportHelpStart(launcher, launcher.StartHardwareWizard(false));
}

void CZENTAHelpButton::LaunchTouchRecognitionSettings()
{
    if (m_boardNumber < 0)
        return;
    CBoardToolsLauncher launcher;
    const CAtlString board(QString::number(m_boardNumber).toStdWString().c_str());
    ReportHelpStart(launcher, launcher.StartTunewell(1, 2, false, false, board));
}
