#include "CPencilDlg.h"

CPencilDlg::CPencilDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_boardNumber(0), m_workbench(workbench), m_sdkTest(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CPencilDlg::~CPencilDlg() = default;

void CPencilDlg::SendSetIrPenStatus(unsigned char, unsigned char*, unsigned char*) {}
void CPencilDlg::queryIRReceiverState() {}
void CPencilDlg::setIRReceiverState(bool, bool) {}
void CPencilDlg::setPenReportMode(bool, bool) {}
void CPencilDlg::leftSensorBtnClicked() {}
void CPencilDlg::rightSensorBtnClicked() {}
void CPencilDlg::processDataFromController(int, unsigned char*, int) {}
void CPencilDlg::initUI() {}
unsigned char CPencilDlg::deviceType() const { return 3; }
void CPencilDlg::showReceiverState(unsigned char) {}
void CPencilDlg::showMessage(unsigned char const*, int) {}
void CPencilDlg::showPencilStatus(unsigned char const*, int) {}
