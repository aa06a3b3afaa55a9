#include "orient.h"

#include <QDesktopWidget>
#include <QMessageBox>
#include <QPushButton>

#include "orientdlg.h"

COrient::COrient(int board, int model, ORIENT_TYPE type, CO_PRECISION precision)
    : CCOBase(board, model, precision)
    , m_orientType(type)
{
}

COrient::~COrient()
{
    qDeleteAll(m_finishedDialogs);
    m_finishedDialogs.clear();
}

void COrient::processScreens()
{
    CCOBase::processScreens();
    if (m_nType == kXinerama && m_zbsdkBoardSettings.ZBSDKGetBoardIsTiledModeOn(m_nBoardNumber)) {
        for (CCODlgBase* base : qAsConst(m_dialogs)) {
            auto* dialog = qobject_cast<COrientDlg*>(base);
            if (!dialog)
                continue;
            dialog->setTiledMode(true);
            connect(dialog, &COrientDlg::tiledModeSpacebarPressed, this, &COrient::tiledModeSkipScreen);
        }
    }
    frontDialogOnScreen(m_specifiedScreen);
}

CCODlgBase* COrient::createCODialog(QRect rect, int display, QWidget* parent)
{
    return new COrientDlg(m_nBoardNumber, m_nModelNumber, m_precision, rect, parent, display);
}

void COrient::setSpecifiedScreen(QRect rect)
{
    m_specifiedScreen = rect;
}

QRect COrient::verifyLastOrientedScreen(int& index)
{
    return lastOrientedScreenOfLayout(index);
}

void COrient::tiledModeSkipScreen()
{
    CCODlgBase* dialog = m_dialogs.take(m_nCurrentScreen);
    if (!dialog)
        return;
    dialog->releaseKeyboard();
    dialog->hide();
    m_finishedDialogs.insert(m_nCurrentScreen, dialog);
    tiledModeShowNextOrientDlg();
}

void COrient::tiledModeShowNextOrientDlg()
{
    if (m_dialogs.isEmpty()) {
        tiledModeFinishCalculations();
        return;
    }
    // The next output, wrapping to the first one still pending.
    const int next = m_dialogs.contains(m_nCurrentScreen + 1) ? m_nCurrentScreen + 1 : m_dialogs.firstKey();
    m_nCurrentScreen = next;
    bringToFront(m_dialogs.value(next), false);
}

void COrient::tiledModeFinishCalculations()
{
    m_zbsdkBoardSettings.ZBSDKNewTiledModeRecord(m_nBoardNumber, m_finishedDialogs.size());
    QRect area;
    for (CCODlgBase* base : qAsConst(m_finishedDialogs)) {
        if (auto* dialog = qobject_cast<COrientDlg*>(base)) {
            ZBSDK_DISPLAY_INFO_W info = dialog->getDisplayInfo();
            m_zbsdkBoardSettings.ZBSDKSetBoardDisplayOrientDataW(info);
        }
        area = area.united(base->getScreenGeometry());
    }
    m_zbsdkBoardSettings.ZBSDKSetBoardDisplayRectangle(m_nBoardNumber, area.y(), area.x(), area.y() + area.height(),
                                                       area.x() + area.width());
    showTiledModeEndMessageBox();
}

void COrient::showTiledModeEndMessageBox()
{
    closeFinishedDialogs();
}

void COrient::closeFinishedDialogs()
{
    for (CCODlgBase* dialog : qAsConst(m_finishedDialogs))
        dialog->close();
}

QString COrient::tiledModeStartNotice()
{
    return tr("This ZENTA product is in Tiled Video Output Mode. ") + QStringLiteral("\n\n") +
           tr("The orientation process enumerates all video outputs detected on your system.") +
           QStringLiteral("\n\n") +
           tr("TIP: Press SPACEBAR if you don\u2019t see the Veraze window or if you want to move it to the next "
              "video output.") +
           QStringLiteral("\n\n") + tr("Press OK to start the orientation.");
}

bool COrient::showTiledModeStartMessageBox()
{
    QMessageBox box(QMessageBox::NoIcon, tr("Veraze"), tiledModeStartNotice());
    QPushButton* ok = box.addButton(tr("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::WindowModal);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint);
    box.exec();
    if (box.clickedButton() == ok)
        return true;
    closeFinishedDialogs();
    return false;
}
