#include "CSeries600ScreenSizeDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2AllHandlerImp.h"
#include "CZBSDK2Test.h"

namespace series600_screen_size {

constexpr unsigned char kBoardSizeCommand = 0x0C;
constexpr unsigned char kAspectRatioCommand = 0x0D;
constexpr int kBoardSizeMessage = 11;

}  // namespace series600_screen_size

QList<int> CSeries600ScreenSizeDlg::screenSizes()
{
    return {48, 64, 77, 87, 94};
}

unsigned char CSeries600ScreenSizeDlg::aspectRatioCode(int inches)
{
    if (inches == 94)
        return 1;
    if (inches == 87)
        return 2;
    return 0;
}

CSeries600ScreenSizeDlg::CSeries600ScreenSizeDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench), m_sizes(screenSizes())
{
    m_layout = new QVBoxLayout(this);
    m_row = new QHBoxLayout;
    m_label = new QLabel(tr("Board Model:"), this);
    m_sizeBox = new QComboBox(this);
    m_sizeBox->setMinimumWidth(150);
    m_sizeBox->addItems({tr("Model 221 - 48\""), tr("Model 226 - 64\""), tr("Model 231 - 77\""),
                         tr("Model 233 - 87\""), tr("Model 237 - 94\"")});
    m_row->addWidget(m_label);
    m_row->addWidget(m_sizeBox);
    m_layout->addLayout(m_row);
    m_layout->addSpacing(10);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okBtn = m_buttons->button(QDialogButtonBox::Ok);
    m_cancelBtn = m_buttons->button(QDialogButtonBox::Cancel);
    m_layout->addWidget(m_buttons);

    m_sdkTest = workbench->ZBSDK2Test();
    m_board = workbench->getActiveBoardNumber();
    setWindowTitle(tr("ZENTA Board Model"));
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sizeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CSeries600ScreenSizeDlg::getCurrentIndex);
    connect(m_cancelBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(m_okBtn, &QPushButton::clicked, this, &CSeries600ScreenSizeDlg::setScreenSize);
    if (auto* sink = qobject_cast<CZBSDK2AllHandlerImp*>(workbench->ZBSDK2HandlerImp()))
        connect(sink, &CZBSDK2AllHandlerImp::BoardTestMsgReceived, this, &CSeries600ScreenSizeDlg::getScreenSize);

    unsigned char query[1] = {series600_screen_size::kBoardSizeCommand};
    sendRaw(query, 1);
}

void CSeries600ScreenSizeDlg::getCurrentIndex(int index)
{
    m_index = index;
}

void CSeries600ScreenSizeDlg::getScreenSize(int type, int value)
{
    if (type != series600_screen_size::kBoardSizeMessage)
        return;
    m_index = std::max(0, int(m_sizes.indexOf(value)));
    m_sizeBox->setCurrentIndex(m_index);
}

void CSeries600ScreenSizeDlg::setScreenSize()
{
    using namespace series600_screen_size;
    const int index = m_index >= 0 && m_index < m_sizes.size() ? m_index : 0;
    m_sentSize = m_sizes[index];
    unsigned char size[2] = {kBoardSizeCommand, static_cast<unsigned char>(m_sentSize)};
    sendRaw(size, 2);
    unsigned char ratio[3] = {kAspectRatioCommand, 0x00, aspectRatioCode(m_sentSize)};
    sendRaw(ratio, 3);
    close();
}

void CSeries600ScreenSizeDlg::sendRaw(unsigned char* bytes, int count)
{
    if (m_sdkTest)
        m_sdkTest->ZBSDKSendRawDataToController(m_board, 0, bytes, count);
}
