#include "CW510FrameRateDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "CCorvexBoard.h"
#include "CCorvexBoardParameters.h"
#include "CCorvexManager.h"
#include "CW510CameraAccess.h"
#include "CZBDiagWorkbench.h"
#include "CZBSDK2Test.h"

namespace w510_frame_rate_dlg {

constexpr unsigned char kFrameRateItem = 1;

}  // namespace w510_frame_rate_dlg

CW510FrameRateDlg::CW510FrameRateDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench), m_test(workbench->ZBSDK2Test()), m_sink(workbench->ZBSDK2HandlerImp()),
      m_boardNumber(workbench->getActiveBoardNumber()), m_frameRate(W510Scales::kDefaultFrameRate)
{
    initUI();
    setWindowTitle(tr("Frame Rate"));
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_okBtn, SIGNAL(clicked()), this, SLOT(clickOkBtn()));
    connect(m_cancelBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_defaultBtn, SIGNAL(clicked()), this, SLOT(clickDefaultBtn()));
    connect(m_slider, SIGNAL(sliderReleased()), this, SLOT(onFrameRateSliderReleased()));
    if (m_sink)
        connect(m_sink, SIGNAL(RawDataFromControllerReceived(int, unsigned char*, int)), this,
                SLOT(processDataFromController(int, unsigned char*, int)));
    queryFrameRate();
}

CW510FrameRateDlg::~CW510FrameRateDlg() = default;

void CW510FrameRateDlg::initUI()
{
    m_layout = new QVBoxLayout(this);
    m_group = new QGroupBox(tr("Frame rate"), this);
    m_groupLayout = new QHBoxLayout(m_group);
    m_groupLayout->addSpacing(20);
    m_groupLayout->addWidget(new QLabel(tr("30"), m_group));
    m_slider = new QSlider(Qt::Horizontal, m_group);
    m_slider->setRange(1, 4);
    m_slider->setSingleStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(1);
    m_slider->setValue(W510Scales::frameRatePosition(m_frameRate));
    m_groupLayout->addWidget(m_slider);
    m_groupLayout->addWidget(new QLabel(tr("60"), m_group));
    m_defaultBtn = new QPushButton(tr("Default"), m_group);
    m_defaultBtn->setEnabled(false);
    m_groupLayout->addWidget(m_defaultBtn);
    m_layout->addWidget(m_group);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_okBtn = m_buttonBox->button(QDialogButtonBox::Ok);
    m_cancelBtn = m_buttonBox->button(QDialogButtonBox::Cancel);
    m_layout->addWidget(m_buttonBox);
}

void CW510FrameRateDlg::queryFrameRate()
{
    W510Sensor::query(m_test, m_boardNumber, 0, w510_frame_rate_dlg::kFrameRateItem);
}

void CW510FrameRateDlg::processDataFromController(int nMessage, unsigned char* pBuff, int nLen)
{
    if (nMessage == W510Sensor::kReply)
        receiveFrameRate(pBuff, nLen);
}

void CW510FrameRateDlg::receiveFrameRate(unsigned char* bytes, int count)
{
    unsigned char camera = 0;
    unsigned short item = 0, value = 0;
    if (!W510Sensor::read(bytes, count, camera, item, value) || item != w510_frame_rate_dlg::kFrameRateItem)
        return;
    m_frameRate = value;
    const int position = W510Scales::frameRatePosition(m_frameRate);
    m_slider->setValue(position);
    if (position != W510Scales::kDefaultFrameRatePosition)
        m_defaultBtn->setEnabled(true);
}

void CW510FrameRateDlg::clickDefaultBtn()
{
    m_slider->setValue(W510Scales::kDefaultFrameRatePosition);
}

void CW510FrameRateDlg::onFrameRateSliderReleased()
{
    m_defaultBtn->setEnabled(true);
}

bool CW510FrameRateDlg::connectCorvex()
{
    m_access.reset(new CW510CameraAccess(std::make_unique<CCorvexManager>()));
    m_board = m_access->firstBoard(this);
    return m_board != nullptr;
}

void CW510FrameRateDlg::clickOkBtn()
{
    const int rate = W510Scales::frameRateOf(m_slider->value());
    if (rate != m_frameRate) {
        try {
            if (connectCorvex()) {
                m_board->GetBoardParameters().SetFrameRate(static_cast<unsigned short>(rate));
                CW510CameraAccess::saveBothCameras(*m_board);
            }
        } catch (...) {
            // The engine failed; the service is started again below all the same.
        }
        m_board = nullptr;
        m_access.reset();
    }
    close();
}
