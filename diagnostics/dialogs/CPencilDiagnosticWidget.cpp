#include "CPencilDiagnosticWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pencil_diagnostic_widget {

constexpr int kColumnWidth = 64;

struct PencilLook {
    const char* eraser;
    const char* body;
    const char* tip;
};

const PencilLook kLooks[] = {
    {":/imgs/BlackPencilEraser.png", ":/imgs/BlackPencilBody.png", ":/imgs/BlackPencilTip.png"},
    {":/imgs/RedPencilEraser.png", ":/imgs/RedPencilBody.png", ":/imgs/RedPencilTip.png"},
    {":/imgs/GreenPencilEraser.png", ":/imgs/GreenPencilBody.png", ":/imgs/GreenPencilTip.png"},
    {":/imgs/BluePencilEraser.png", ":/imgs/BluePencilBody.png", ":/imgs/BluePencilTip.png"},
};

const char kGoodBattery[] = ":/imgs/GoodPencilPower.png";
const char kBadBattery[] = ":/imgs/BadPencilPower.png";

}  // namespace pencil_diagnostic_widget

CPencilDiagnosticWidget::CPencilDiagnosticWidget(CPencilDlg* /*dialog*/, QWidget* parent) : QScrollArea(parent)
{
    for (bool& added : m_added)
        added = false;
    initUI();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CPencilDiagnosticWidget::initUI()
{
    m_content = new QWidget;
    m_rowLayout = new QHBoxLayout;
    for (unsigned char id : {0, 3, 1, 2})
        addPencil(id, false);
    m_content->setLayout(m_rowLayout);
    setWidget(m_content);
}

void CPencilDiagnosticWidget::addPencil(unsigned char id, bool reported)
{
    using namespace pencil_diagnostic_widget;
    if (!inSlots(id))
        return;
    if (m_added[id]) {
        setLabelsEnabled(id, true);
        return;
    }
    if (reported)
        m_content->resize(m_content->width() + kColumnWidth, m_content->height());

    const PencilLook& look = kLooks[id < 4 ? id : 0];
    QString eraserTip, body, battery, inkTip;
    switch (id) {
    case 0:
        eraserTip = tr("Black Pencil Eraser Tip Indicator");
        body = tr("Black Pencil Indicator");
        battery = tr("Black Pencil Battery Indicator");
        inkTip = tr("Black Pencil Ink Tip Indicator");
        break;
    case 1:
        eraserTip = tr("Red Pencil Eraser Tip Indicator");
        body = tr("Red Pencil Indicator");
        battery = tr("Red Pencil Battery Indicator");
        inkTip = tr("Red Pencil Ink Tip Indicator");
        break;
    case 2:
        eraserTip = tr("Green Pencil Eraser Tip Indicator");
        body = tr("Green Pencil Indicator");
        battery = tr("Green Pencil Battery Indicator");
        inkTip = tr("Green Pencil Ink Tip Indicator");
        break;
    case 3:
        eraserTip = tr("Blue Pencil Eraser Tip Indicator");
        body = tr("Blue Pencil Indicator");
        battery = tr("Blue Pencil Battery Indicator");
        inkTip = tr("Blue Pencil Ink Tip Indicator");
        break;
    default:
        eraserTip = tr("Undefined Pencil %1 Eraser Tip Indicator").arg(id);
        body = tr("Undefined Pencil %1 Indicator").arg(id);
        battery = tr("Undefined Pencil %1 Battery Indicator").arg(id);
        inkTip = tr("Undefined Pencil %1 Ink Tip Indicator").arg(id);
        break;
    }

    m_columnLayout[id] = new QVBoxLayout;
    m_columnLayout[id]->setSpacing(0);

    m_eraserLabel[id] = new QLabel;
    m_eraserLabel[id]->setFixedSize(64, 52);
    m_eraserLabel[id]->setLineWidth(1);
    m_eraserLabel[id]->setMidLineWidth(0);
    m_eraserLabel[id]->setPixmap(QPixmap(look.eraser));
    m_eraserLabel[id]->setToolTip(eraserTip);
    m_columnLayout[id]->addWidget(m_eraserLabel[id]);

    m_bodyRowLayout[id] = new QHBoxLayout;
    m_bodyRowLayout[id]->setSpacing(0);
    m_batteryLabel[id] = new QLabel;
    m_batteryLabel[id]->setFixedSize(19, 101);
    m_batteryLabel[id]->setAlignment(Qt::AlignCenter);
    m_batteryLabel[id]->setPixmap(QPixmap(kGoodBattery));
    m_batteryLabel[id]->setToolTip(battery);
    m_bodyRowLayout[id]->addWidget(m_batteryLabel[id]);
    m_bodyLabel[id] = new QLabel;
    m_bodyLabel[id]->setFixedSize(45, 101);
    m_bodyLabel[id]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_bodyLabel[id]->setPixmap(QPixmap(look.body));
    m_bodyLabel[id]->setToolTip(body);
    m_bodyRowLayout[id]->addWidget(m_bodyLabel[id]);
    m_columnLayout[id]->addLayout(m_bodyRowLayout[id]);

    m_inkTipLabel[id] = new QLabel;
    m_inkTipLabel[id]->setFixedSize(64, 53);
    m_inkTipLabel[id]->setLineWidth(1);
    m_inkTipLabel[id]->setMidLineWidth(0);
    m_inkTipLabel[id]->setPixmap(QPixmap(look.tip));
    m_inkTipLabel[id]->setToolTip(inkTip);
    m_columnLayout[id]->addWidget(m_inkTipLabel[id]);

    if (!reported)
        setLabelsEnabled(id, false);
    m_rowLayout->setSpacing(0);
    m_rowLayout->addLayout(m_columnLayout[id]);
    m_added[id] = true;
}

void CPencilDiagnosticWidget::setPencilStatus(unsigned char id, unsigned char status, bool batteryLow)
{
    using namespace pencil_diagnostic_widget;
    if (!isPencilAdded(id))
        return;
    const int pressed = QFrame::Box | QFrame::Plain;
    m_eraserLabel[id]->setFrameStyle(status & 0x04 ? pressed : QFrame::NoFrame);
    m_inkTipLabel[id]->setFrameStyle(status & 0x01 ? pressed : QFrame::NoFrame);
    m_batteryLabel[id]->setPixmap(QPixmap(batteryLow ? kBadBattery : kGoodBattery));
}

void CPencilDiagnosticWidget::setLabelsEnabled(int id, bool enabled)
{
    m_eraserLabel[id]->setEnabled(enabled);
    m_batteryLabel[id]->setEnabled(enabled);
    m_bodyLabel[id]->setEnabled(enabled);
    m_inkTipLabel[id]->setEnabled(enabled);
}
