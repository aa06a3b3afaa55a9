#include "CTrackerQt.h"

#include <QIcon>
#include <QKeySequence>
#include <QShortcut>

#include "CTrackerFrame.h"
#include "CZBSDK2.h"
#include "CZBSDK2Advanced.h"
#include "CZBSDK2BoardSettings.h"
#include "TrackerFamilies.h"

bool TrackerQualifies(CZBSDK2Advanced& advanced, unsigned char model, int board)
{
    if (advanced.ZBSDKIsBoardKavio(board) || advanced.ZBSDKIsBoardHalcyra(board))
        return true;
    for (unsigned char camera : {155, 144, 153, 157, 168, 165})
        if (model == camera)
            return true;
    return false;
}

CTrackerQt::CTrackerQt(int board, CZBSDK2* sdk, CZBSDK2Advanced* advanced) : m_sdk(sdk), m_advanced(advanced)
{
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)})
        new QShortcut(QKeySequence(key), this, SLOT(close()));
    setWindowTitle(tr("Tracker - ZENTA Diagnostics"));
    setWindowIcon(QIcon(":/imgs/Diagnostics.png"));
    CZBSDK2BoardSettings settings(sdk);
    const unsigned char model = settings.ZBSDKGetBoardModelNumber(board);
    if (advanced->ZBSDKIsBoardKavio(board))
        m_frame = new CTrackerFrameKavio(this, board, this);
    else if (advanced->ZBSDKIsBoardHalcyra(board))
        m_frame = new CTrackerFrameHalcyra(this, board, this);
    else if (model == 144 || model == 155)
        m_frame = new CTrackerFrameBellagon(this, board, this);
    else
        m_frame = new CTrackerFramePellion(this, board, this);
    int top = 0, left = 0, bottom = 0, right = 0;
    settings.ZBSDKGetBoardDisplayRectangle(board, &top, &left, &bottom, &right);
    move(left, top);
    setCentralWidget(m_frame);
    setWindowFlags(Qt::WindowStaysOnTopHint);
}

CTrackerQt::~CTrackerQt()
{
    // The frame detaches through this window's SDK: it goes while the window is still whole.
    delete m_frame;
}

void CTrackerQt::processMessage() { m_sdk->ZBSDKProcessData(); }

void InitTrackerPictures() { Q_INIT_RESOURCE(KavioTracker); }
