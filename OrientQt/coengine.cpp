#include "coengine.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

namespace {

constexpr unsigned char kRefusedModels[] = {166, 68};

// The warning box of a refusal: title "Veraze", one OK button, no parent, fixed at its size.
void ShowRefusal(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Veraze"), text, QMessageBox::Ok, nullptr,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    box.adjustSize();
    box.setFixedSize(box.size());
    box.exec();
}

}  // namespace

CCOEngine::CCOEngine(int, char**) : m_sdk(false), m_boardSettings(nullptr), m_advanced(nullptr) {}

CCOEngine::~CCOEngine() = default;

bool CCOEngine::getCommandLineHelpOption()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return false;
    const QString option = arguments.at(1).toLower();
    return option == QLatin1String("--help") || option == QLatin1String("-h");
}

bool CCOEngine::isOrientableStatus(ZB_BOARD_STATUS status)
{
    return status == ZB_BOARD_OPEN || status == ZB_BOARD_CALIBRATION_NEEDED ||
           status == ZB_BOARD_LIMITED_FUNCTIONALITY;
}

bool CCOEngine::isOrientableModel(unsigned char model)
{
    if (m_bForce)
        return true;
    for (unsigned char refused : kRefusedModels)
        if (model == refused)
            return false;
    return true;
}

void CCOEngine::findFirstOpenBoard()
{
    const int count = m_sdk.ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board) {
        if (isOrientableStatus(m_advanced.ZBSDKGetBoardStatus(board))) {
            m_nBoardNumber = board;
            return;
        }
    }
}

bool CCOEngine::isOrientableBoardConnected()
{
    const int count = m_sdk.ZBSDKGetBoardCount();
    for (int board = 1; board <= count; ++board)
        if (isOrientableStatus(m_advanced.ZBSDKGetBoardStatus(board)) &&
            isOrientableModel(m_boardSettings.ZBSDKGetBoardModelNumber(board)))
            return true;
    return false;
}

void CCOEngine::showNoBoardConnectedMessage()
{
    ShowRefusal(tr("To enable this feature, connect a ZENTA Board interactive whiteboard or a Dravium lectern to "
                   "your computer."));
}

void CCOEngine::showNoBoardCanBeOrientedMessage()
{
    ShowRefusal(tr("No connected ZENTA products need to be oriented."));
}

bool CCOEngine::initialize()
{
    if (getCommandLineHelpOption()) {
        showHelpMessage();
        return false;
    }
    parseCommandLine();
    const bool boardGiven = m_nBoardNumber > 0;
    if (m_nBoardNumber <= 0 || m_nBoardNumber > m_sdk.ZBSDKGetBoardCount())
        findFirstOpenBoard();
    if (m_nBoardNumber == 0 || !m_advanced.ZBSDKIsConnected() || m_sdk.ZBSDKGetConnectedBoardCount() == 0) {
        showNoBoardConnectedMessage();
        return false;
    }
    if (!isOrientableBoardConnected()) {
        showNoBoardCanBeOrientedMessage();
        return false;
    }
    if (m_nOrientationType == 0)
        chooseOrientationType(boardGiven);
    return true;
}

void CCOEngine::chooseOrientationType(bool boardGiven)
{
    m_nModelNumber = m_boardSettings.ZBSDKGetBoardModelNumber(m_nBoardNumber);
    const int model = m_nModelNumber;
    if (!m_sdk.ZBSDKIsBoardProjected(m_nBoardNumber))
        m_nOrientationType = 8;
    if (model == 150)
        m_nOrientationType = 14;
    if (model == 159 || model == 162)
        m_nOrientationType = 15;
    if ((model == 160 || model == 161) && (boardGiven || m_sdk.ZBSDKGetConnectedBoardCount() == 1))
        m_nOrientationType = 17;
    if (model == 167)
        m_nOrientationType = 18;
    if (model == 169)
        m_nOrientationType = 21;
}
