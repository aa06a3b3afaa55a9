#include "CCmdSendDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStringList>
#include <QVBoxLayout>

#include <cstring>

#include "CZBDiagWorkbench.h"
#include "CZBSDK2BoardSettings.h"
#include "CZBSDK2Diag.h"
#include "CZBSDK2Test.h"

namespace cmd_send_dlg {

constexpr int kDialogWidth = 300;
constexpr int kDialogHeight = 150;
constexpr int kLegacyCommandSize = 4;
constexpr int kMaxProtocol2Elements = 255;

struct ProductModel {
    unsigned char productId;  // low byte of the USB product id
    unsigned char model;
};
const ProductModel kProductModels[] = {
    {0x42, 156}, {0x5A, 158}, {0x60, 153}, {0x63, 157}, {0x64, 165}, {0x6B, 168},
};

// `text` with line breaks between words where a line would be wider than `width`.
QString WrappedToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QString wrapped, line;
    for (const QString& word : text.split(QLatin1Char(' '), QString::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            wrapped += line + QLatin1Char('\n');
            line = word;
        } else {
            line = longer;
        }
    }
    return wrapped + line;
}

// One element as a byte: a leading "." or "0x"/"0X" dropped, the rest hexadecimal.
bool ParseByte(QString element, unsigned char* byte)
{
    if (element.startsWith(QLatin1Char('.')))
        element.remove(0, 1);
    else if (element.size() >= 2 &&
             (element.startsWith(QLatin1String("0x")) || element.startsWith(QLatin1String("0X"))))
        element.remove(0, 2);
    bool ok = false;
    const unsigned int value = element.toUInt(&ok, 16);
    if (!ok || value > 0xFF)
        return false;
    *byte = static_cast<unsigned char>(value);
    return true;
}

}  // namespace cmd_send_dlg

using namespace cmd_send_dlg;

CCmdSendDlg::CCmdSendDlg(CZBDiagWorkbench* workbench, QWidget* parent)
    : QDialog(parent), m_workbench(workbench),
      m_diag(workbench ? workbench->ZBSDK2Diag() : nullptr),
      m_boardSettings(workbench ? workbench->ZBSDK2BoardSettings() : nullptr),
      m_boardNumber(workbench ? workbench->getActiveBoardNumber() : 0), m_errorFlag(false)
{
    std::memset(m_cmdSets, 0, sizeof m_cmdSets);
    std::memset(m_rawCmd, 0, sizeof m_rawCmd);
    initUI();
    setWindowTitle(tr("Send Command"));
    setFixedSize(kDialogWidth, kDialogHeight);
    setAttribute(Qt::WA_DeleteOnClose);

    connect(m_sendBtn, SIGNAL(clicked()), this, SLOT(sendCmd()));
    connect(m_clearBtn, SIGNAL(clicked()), this, SLOT(clearCmdField()));
    connect(m_closeBtn, SIGNAL(clicked()), this, SLOT(close()));
    connect(m_cmdEdit, SIGNAL(textEdited(QString)), this, SLOT(checkErrorMsgFlag(QString)));
}

void CCmdSendDlg::initUI()
{
    m_layout = new QVBoxLayout(this);
    // Rows a little closer: the fixed height then also takes the error text and the check box
    // text in two lines each.
    m_layout->setSpacing(4);
    m_topLayout = new QHBoxLayout;
    m_cmdLabel = new QLabel(tr("Command:"), this);
    m_cmdLabel->setMaximumWidth(70);
    m_cmdEdit = new QLineEdit(this);
    m_cmdEdit->setMinimumWidth(130);
    m_errorLabel = new QLabel(this);
    m_errorLabel->setTextFormat(Qt::RichText);
    m_errorLabel->setText(QStringLiteral("<font color=\"red\">%1</font>")
                              .arg(tr("* Wrong Syntax!").toHtmlEscaped()));
    // Beside the line the dialog's width leaves it two short lines.
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    m_topLayout->addWidget(m_cmdLabel);
    m_topLayout->addWidget(m_cmdEdit);
    m_topLayout->addWidget(m_errorLabel);
    m_topLayout->addItem(new QSpacerItem(5, 5, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_layout->addLayout(m_topLayout);

    m_sampleLabel = new QLabel(tr("(Sample command: b0, 0, 5, 0)"), this);
    m_layout->addWidget(m_sampleLabel);
    m_layout->addItem(new QSpacerItem(10, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_clearAfterSend = new QCheckBox(tr("Clear Command line after clicking Send button"), this);
    m_clearAfterSend->setChecked(false);
    // A check box does not wrap its text: the dialog's fixed width takes it in lines.
    const QMargins margins = m_layout->contentsMargins();
    const QFontMetrics metrics = m_clearAfterSend->fontMetrics();
    const int besideText = m_clearAfterSend->sizeHint().width() - metrics.horizontalAdvance(m_clearAfterSend->text());
    const int textWidth = kDialogWidth - margins.left() - margins.right() - besideText;
    m_clearAfterSend->setText(WrappedToWidth(m_clearAfterSend->text(), metrics, textWidth));
    m_layout->addWidget(m_clearAfterSend);
    m_layout->addItem(new QSpacerItem(10, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    m_sendBtn = m_buttonBox->addButton(tr("Send"), QDialogButtonBox::ActionRole);
    m_sendBtn->setDefault(true);
    m_closeBtn = m_buttonBox->addButton(QDialogButtonBox::Close);
    m_clearBtn = m_buttonBox->addButton(tr("Clear"), QDialogButtonBox::ActionRole);
    m_layout->addWidget(m_buttonBox);
}

int CCmdSendDlg::getCmdSets(QString line, unsigned char model)
{
    if (line.isEmpty())
        return 0;
    const QStringList elements =
        line.simplified().split(QLatin1Char(','), QString::KeepEmptyParts);
    const int count = elements.size();
    const bool legacy = model < kFirstProtocol2Model;
    if (legacy) {
        // Beyond the store is refused like any other wrong count.
        if (count % kLegacyCommandSize != 0 || count > kMaxLegacyCommands * kLegacyCommandSize)
            return -1;
    } else if (count > kMaxProtocol2Elements) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        unsigned char byte = 0;
        if (!ParseByte(elements[i], &byte))
            return -1;
        if (legacy)
            m_cmdSets[i / kLegacyCommandSize][i % kLegacyCommandSize] = byte;
        else
            m_rawCmd[i] = byte;
    }
    return legacy ? count / kLegacyCommandSize : count;
}

unsigned char CCmdSendDlg::boardModel()
{
    if (!m_boardSettings)
        return 0;
    const unsigned char model = m_boardSettings->ZBSDKGetBoardModelNumber(m_boardNumber);
    if (model != 0)
        return model;
    const unsigned char productId =
        static_cast<unsigned char>(m_boardSettings->ZBSDKGetBoardUSBProductID(m_boardNumber) & 0xFF);
    for (const ProductModel& row : kProductModels)
        if (row.productId == productId)
            return row.model;
    return 0;
}

void CCmdSendDlg::sendCmd()
{
    const QString line = m_cmdEdit->text();
    if (line.isEmpty())
        return;
    if (m_workbench)
        m_boardNumber = m_workbench->getActiveBoardNumber();
    const unsigned char model = boardModel();
    const int count = getCmdSets(line, model);
    if (count < 1) {
        m_errorLabel->show();
        m_errorFlag = true;
        return;
    }
    if (model < kFirstProtocol2Model) {
        for (int k = 0; k < count && m_diag; ++k)
            m_diag->ZBKavioSendRawCmd(m_boardNumber, m_cmdSets[k][0], m_cmdSets[k][1], m_cmdSets[k][2],
                                      m_cmdSets[k][3]);
    } else if (CZBSDK2Test* test = m_workbench ? m_workbench->ZBSDK2Test() : nullptr) {
        test->ZBSDKSendRawDataToController(m_boardNumber, 0, m_rawCmd, count);
    }
    if (m_clearAfterSend->isChecked())
        m_cmdEdit->clear();
}

void CCmdSendDlg::clearCmdField()
{
    m_cmdEdit->clear();
    m_errorLabel->hide();
    m_errorFlag = false;
}

void CCmdSendDlg::checkErrorMsgFlag(const QString&)
{
    if (m_errorFlag)
        m_errorLabel->hide();
}
