#include "CustomizeEraserDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "CBoardSettingsHelper.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "DeviceTabLook.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "UsageTrackingHelper.h"

namespace {

const int kEraserUsageArea = 267;
const int kDefaultSize = 50;

// The five sizes with their plain and selected pictures.
const struct {
    int size;
    int picture;
    int selectedPicture;
} kSizes[] = {{10, 160, 165}, {30, 161, 166}, {50, 162, 167}, {75, 163, 168}, {100, 164, 169}};

QPushButton* SizeButton(QWidget* dialog, const char* name, const char* accessibleName)
{
    QPushButton* button = NamedChild<QPushButton>(dialog, name);
    button->setFixedSize(71, 71);
    button->setIconSize(QSize(60, 60));
    button->setAccessibleName(QString::fromLatin1(accessibleName));
    return button;
}

}  // namespace

void Ui_CustomizeEraserDialog::setupUi(QWidget* dialog)
{
    dialog->setObjectName(QStringLiteral("CustomizeEraserDialog"));
    dialog->resize(751, 517);
    dialog->setMinimumSize(751, 517);
    dialog->setMaximumSize(751, 517);
    QFont font(QStringLiteral("Sans Serif"), 9);
    font.setBold(false);
    dialog->setFont(font);

    outerLayout = new QVBoxLayout(dialog);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setSpacing(0);
    vboxLayout = new QVBoxLayout();
    vboxLayout->setSpacing(6);
    // The same room around the content as the sibling button dialogs.
    vboxLayout->setContentsMargins(10, 10, 10, 0);
    label_2 = NamedChild<QLabel>(dialog, "label_2");
    vboxLayout->addWidget(label_2);
    label = NamedChild<QLabel>(dialog, "label");
    vboxLayout->addWidget(label);
    sizeRow = new QHBoxLayout();
    sizeRow->setSpacing(6);
    sizeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    eraserButton1 = SizeButton(dialog, "eraserButton1", "Eraser Size 1");
    eraserButton2 = SizeButton(dialog, "eraserButton2", "Eraser Size 2");
    eraserButton3 = SizeButton(dialog, "eraserButton3", "Eraser Size 3");
    eraserButton4 = SizeButton(dialog, "eraserButton4", "Eraser Size 4");
    eraserButton5 = SizeButton(dialog, "eraserButton5", "Eraser Size 5");
    for (QPushButton* button : {eraserButton1, eraserButton2, eraserButton3, eraserButton4, eraserButton5})
        sizeRow->addWidget(button);
    sizeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vboxLayout->addLayout(sizeRow);
    vboxLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outerLayout->addLayout(vboxLayout);

    frame = NamedChild<QFrame>(dialog, "frame");
    frame->setFrameShape(QFrame::NoFrame);
    buttonRow = new QHBoxLayout(frame);
    buttonRow->setSpacing(5);
    buttonRow->setContentsMargins(5, 3, 5, 3);
    helpButton = NamedChild<QPushButton>(frame, "helpButton");
    buttonRow->addWidget(helpButton);
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = NamedChild<QPushButton>(frame, "okButton");
    buttonRow->addWidget(okButton);
    cancelButton = NamedChild<QPushButton>(frame, "cancelButton");
    buttonRow->addWidget(cancelButton);
    outerLayout->addWidget(frame);
}

CustomizeEraserDialog::CustomizeEraserDialog(QWidget* parent) : CModalBoardPage(13, parent)
{
    ui.setupUi(this);
    RetranslateUI();
    SetFont();
    QMetaObject::connectSlotsByName(this);
}

void CustomizeEraserDialog::RetranslateUI()
{
    setWindowTitle(CResourceManager::LoadStringFromID(570));
    ui.label->setText(CResourceManager::LoadStringFromID(571));
    ui.helpButton->setText(CResourceManager::LoadStringFromID(2000));
    ui.okButton->setText(CResourceManager::LoadStringFromID(2001));
    ui.cancelButton->setText(CResourceManager::LoadStringFromID(2002));
}

void CustomizeEraserDialog::SetFont()
{
    device_tab_look::SetPlainFont({ui.okButton, ui.cancelButton, ui.label, ui.helpButton}, true);
}

bool CustomizeEraserDialog::HasRecord() const
{
    return m_board && m_board->getSettings();
}

void CustomizeEraserDialog::ShowStoredSize()
{
    if (HasRecord())
        Select(ReadEraserSize());
}

void CustomizeEraserDialog::Select(int size)
{
    m_size = size;
    ResetButtonIcon(size);
}

void CustomizeEraserDialog::SetBoard(boost::shared_ptr<CZentaBoard> board, boost::shared_ptr<CIconStripTool> tool)
{
    m_tool = tool;
    m_board = board;
    ShowStoredSize();
}

void CustomizeEraserDialog::ResetControls()
{
    ShowStoredSize();
}

int CustomizeEraserDialog::ReadEraserSize()
{
    if (m_tool) {
        if (m_tool->CommandID() == L"WB_ERASER")
            return CBoardSettingsHelper::getStrokeWidthFromXML(m_tool->Properties());
        return kDefaultSize;
    }
    return HasRecord() ? m_board->getSettings()->getPenAndButtonSettings().EraserThickness : kDefaultSize;
}

void CustomizeEraserDialog::ResetButtonIcon(int size)
{
    QPushButton* const buttons[] = {ui.eraserButton1, ui.eraserButton2, ui.eraserButton3, ui.eraserButton4,
                                    ui.eraserButton5};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setIcon(ResourceIcon(kSizes[i].size == size ? kSizes[i].selectedPicture : kSizes[i].picture));
}

void CustomizeEraserDialog::on_eraserButton1_clicked()
{
    Select(kSizes[0].size);
}

void CustomizeEraserDialog::on_eraserButton2_clicked()
{
    Select(kSizes[1].size);
}

void CustomizeEraserDialog::on_eraserButton3_clicked()
{
    Select(kSizes[2].size);
}

void CustomizeEraserDialog::on_eraserButton4_clicked()
{
    Select(kSizes[3].size);
}

void CustomizeEraserDialog::on_eraserButton5_clicked()
{
    Select(kSizes[4].size);
}

void CustomizeEraserDialog::on_okButton_clicked()
{
    // Without a board there is nothing to store the size in.
    if (!HasRecord()) {
        Q_EMIT CloseChildModalPage(false);
        return;
    }
    const boost::shared_ptr<CSettings> settings = m_board->getSettings();
    if (m_tool) {
        if (m_tool->CommandID() == L"WB_ERASER") {
            CAtlString xml;
            xml.Format(L"<eraser_tool stroke-width=\"%d\" auto-size=\"%d\" />", m_size, 0);
            m_tool->SetProperties(xml);
        }
        settings->setIconStripsChanged(true);
    } else {
        settings->setPenAndButtonEraserThickness(m_size);
        settings->setPenAndButtonChanged(true);
        UsageTrackingCreateEvent(kEraserUsageArea, 1, 23, m_size);
    }
    Q_EMIT CloseChildModalPage(true);
}

void CustomizeEraserDialog::on_cancelButton_clicked()
{
    ShowStoredSize();
    Q_EMIT CloseChildModalPage(false);
}

void CustomizeEraserDialog::on_helpButton_clicked()
{
    zbsettings::ShowOnlineHelp(CAtlString("TWChangingEraserSettings.htm"));
}
