#include "CIconStripConfigDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <boost/make_shared.hpp>

#include "AppInfoHelper.h"
#include "CBoardIconStrip.h"
#include "CComPtr.h"
#include "CDialogs.h"
#include "CIconStripListView.h"
#include "CIconStripTool.h"
#include "CPropertiesTabDlg.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CXMLAnnotationHelper.h"
#include "CZentaBoard.h"
#include "CommonTabLook.h"
#include "IAnnotation4Base.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"
#include "ToolListModel.h"
#include "UsageTrackingHelper.h"
#include "WebsiteLinkDialog.h"

namespace {

const int kStripDialogUsageArea = 272;

// Qt text to a tool's wide text through the system's 8-bit encoding.
CAtlString Narrowed(const QString& text)
{
    return CAtlString(QString::fromLocal8Bit(text.toLocal8Bit()));
}

QPushButton* Button(QWidget* parent, const char* name)
{
    return NamedChild<QPushButton>(parent, name);
}

}  // namespace

void Ui_IconStripConfig::setupUi(QWidget* dialog)
{
    dialog->setObjectName(QStringLiteral("CIconStripConfigDlg"));
    dialog->resize(751, 517);
    QFont font(QStringLiteral("Sans Serif"), 9);
    font.setBold(false);
    dialog->setFont(font);

    frame = NamedChild<QFrame>(dialog, "frame");
    frame->setGeometry(0, 484, 750, 33);
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(0);
    QHBoxLayout* bar = new QHBoxLayout(frame);
    bar->setSpacing(5);
    bar->setContentsMargins(5, 3, 5, 3);
    helpButton = Button(frame, "helpButton");
    okButton = Button(frame, "okButton");
    cancelButton = Button(frame, "cancelButton");
    bar->addWidget(helpButton);
    bar->addStretch();
    bar->addWidget(okButton);
    bar->addWidget(cancelButton);

    layoutWidget = NamedChild<QWidget>(dialog, "layoutWidget");
    layoutWidget->setGeometry(5, 5, 740, 471);
    QHBoxLayout* columns = new QHBoxLayout(layoutWidget);
    columns->setSpacing(6);
    columns->setContentsMargins(0, 0, 0, 0);

    groupBox = NamedChild<QGroupBox>(layoutWidget, "groupBox");
    QVBoxLayout* left = new QVBoxLayout(groupBox);
    left->setSpacing(6);
    availableList = NamedChild<QTabWidget>(groupBox, "availableList");
    availableList->setTabPosition(QTabWidget::West);
    launchTab = NamedChild<QWidget>(availableList, "launchTab");
    generalTab = NamedChild<QWidget>(availableList, "generalTab");
    toolsTab = NamedChild<QWidget>(availableList, "toolsTab");
    availableList->addTab(launchTab, QString());
    availableList->addTab(generalTab, QString());
    availableList->addTab(toolsTab, QString());
    left->addWidget(availableList);
    QHBoxLayout* browseRow = new QHBoxLayout;
    browseButton = Button(groupBox, "browseButton");
    websiteLinkButton = Button(groupBox, "websiteLinkButton");
    browseRow->addWidget(browseButton);
    browseRow->addWidget(websiteLinkButton);
    browseRow->addStretch();
    left->addLayout(browseRow);
    columns->addWidget(groupBox);

    QVBoxLayout* middle = new QVBoxLayout;
    addButton = Button(layoutWidget, "addButton");
    remvoeButton = Button(layoutWidget, "remvoeButton");
    moveUpButton = Button(layoutWidget, "moveUpButton");
    moveDownButton = Button(layoutWidget, "moveDownButton");
    positionLabel = NamedChild<QLabel>(layoutWidget, "positionLabel");
    positionComboBox = NamedChild<QComboBox>(layoutWidget, "positionComboBox");
    middle->addStretch();
    middle->addWidget(addButton);
    middle->addWidget(remvoeButton);
    middle->addStretch();
    middle->addWidget(moveUpButton);
    middle->addWidget(moveDownButton);
    middle->addStretch();
    middle->addWidget(positionLabel);
    middle->addWidget(positionComboBox);
    middle->addStretch();
    columns->addLayout(middle);

    groupBox_2 = NamedChild<QGroupBox>(layoutWidget, "groupBox_2");
    QVBoxLayout* right = new QVBoxLayout(groupBox_2);
    right->setSpacing(6);
    currentToolBarEdit = NamedChild<QLineEdit>(groupBox_2, "currentToolBarEdit");
    currentToolBarEdit->setReadOnly(true);
    currentItemsList = NamedChild<CIconStripListView>(groupBox_2, "currentItemsList");
    customizeToolButton = Button(groupBox_2, "customizeToolButton");
    right->addWidget(currentToolBarEdit);
    right->addWidget(currentItemsList);
    QHBoxLayout* customizeRow = new QHBoxLayout;
    customizeRow->addWidget(customizeToolButton);
    customizeRow->addStretch();
    right->addLayout(customizeRow);
    columns->addWidget(groupBox_2);

    QMetaObject::connectSlotsByName(dialog);
}

bool isCustomizableTool(const boost::shared_ptr<CIconStripTool>& tool)
{
    if (!tool)
        return false;
    static const wchar_t* const kCustomizable[] = {L"WB_ERASER",      L"WB_BLACK_PEN",    L"WB_BLUE_PEN", L"WB_RED_PEN",
                                                   L"WB_GREEN_PEN",   L"WB_PEN",          L"WB_FLOURISH_PEN",
                                                   L"WB_HIGHLIGHTER", L"WB_LINE",         L"WB_RECTANGLE",
                                                   L"WB_STAMP"};
    const CAtlString command = tool->CommandID();
    for (const wchar_t* name : kCustomizable)
        if (command == name)
            return true;
    return false;
}

CIconStripConfigDlg::CIconStripConfigDlg(QWidget* parent) : CModalBoardPage(20, parent), m_listFont(CommonTabFont(11))
{
    ui.setupUi(this);
    setMinimumSize(size());
    setMaximumSize(size());
    setWindowTitle(ResourceText(508));
    ui.helpButton->setText(ResourceText(2000));
    ui.okButton->setText(ResourceText(2001));
    ui.cancelButton->setText(ResourceText(2002));
    ui.groupBox->setTitle(ResourceText(515));
    ui.availableList->setTabText(0, ResourceText(501));
    ui.availableList->setTabText(1, ResourceText(502));
    ui.availableList->setTabText(2, ResourceText(503));
    ui.browseButton->setText(ResourceText(513));
    ui.websiteLinkButton->setText(ResourceText(499));
    ui.addButton->setText(ResourceText(509));
    ui.remvoeButton->setText(ResourceText(510));
    ui.moveUpButton->setText(ResourceText(511));
    ui.moveDownButton->setText(ResourceText(512));
    ui.positionLabel->setText(ResourceText(716));
    ui.groupBox_2->setTitle(ResourceText(514));
    ui.customizeToolButton->setText(ResourceText(602));
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui.helpButton, ui.okButton, ui.cancelButton, ui.browseButton, ui.websiteLinkButton, ui.addButton,
             ui.remvoeButton, ui.moveUpButton, ui.moveDownButton, ui.customizeToolButton, ui.groupBox,
             ui.groupBox_2, ui.positionLabel, ui.positionComboBox})
        widget->setFont(m_listFont);
    m_fillingPositions = true;
    ui.positionComboBox->addItems({ResourceText(717), ResourceText(718), ResourceText(719)});
    m_fillingPositions = false;
}

CIconStripConfigDlg::~CIconStripConfigDlg()
{
    if (m_websiteLinkDialog)
        m_websiteLinkDialog->done(0);
}

void CIconStripConfigDlg::setupListView(CIconStripListView* view)
{
    view->setDragEnabled(true);
    view->setAcceptDrops(false);
    view->setDropIndicatorShown(true);
    view->setSpacing(2);
    view->setIconSize(QSize(175, 40));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QAbstractItemModel* old = view->model();
    view->setModel(new ToolListModel(view));
    if (old && old->parent() == view)
        delete old;
}

void CIconStripConfigDlg::loadTools(ToolSettingsList entries, CIconStripListView* view)
{
    if (!view || !entries)
        return;
    CIconStripToolList tools = boost::make_shared<CIconStripToolArray>();
    for (unsigned i = 0; i < entries->GetCount(); ++i) {
        const tag_TOOL_SETTINGS& entry = entries->GetAt(i);
        if (entry.commandName == L"MUTE_ALL_SKYQUILLS" && m_board && m_board->getType() != ZB_BOARD_TYPE_SKYQUILL)
            continue;
        if (entry.commandName == L"VORKEL_ACTION" && !IsVorkelInstalled())
            continue;
        tools->Add(boost::make_shared<CIconStripTool>(entry.commandName, entry.title, unsigned(entry.imageID),
                                                      ZB_BOARD_ICON_TOOL, entry.properties));
    }
    view->toolModel()->setData(tools, false);
}

void CIconStripConfigDlg::removeCatalogueTabs()
{
    while (ui.availableList->count() > 0) {
        QWidget* page = ui.availableList->widget(ui.availableList->count() - 1);
        ui.availableList->removeTab(ui.availableList->count() - 1);
        delete page;
    }
}

void CIconStripConfigDlg::initializeSelectionLists()
{
    removeCatalogueTabs();
    ui.availableList->setTabPosition(QTabWidget::West);
    ui.availableList->setFont(m_listFont);
    static const struct {
        const wchar_t* category;
        int title;
    } kTabs[] = {{L"LAUNCH_TAB", 501}, {L"GENERAL_TAB", 502}, {L"TOOLS_TAB", 503}};
    for (const auto& tab : kTabs) {
        CIconStripListView* view = new CIconStripListView(nullptr);
        setupListView(view);
        loadTools(CXmlManager::LoadTools(tab.category), view);
        ui.availableList->addTab(view, ResourceText(tab.title));
    }
}

void CIconStripConfigDlg::setupSelectedIconStripList()
{
    ui.currentToolBarEdit->setReadOnly(true);
    ui.currentToolBarEdit->setText(m_strip ? QString(m_strip->getTitle()) : QString());
    setupListView(ui.currentItemsList);
    ui.currentItemsList->setDragEnabled(true);
    ui.currentItemsList->setAcceptDrops(true);
    ui.currentItemsList->setDropIndicatorShown(true);
    ToolListModel* model = ui.currentItemsList->toolModel();
    model->removeRows(0, model->rowCount());
    model->setData(m_strip ? m_strip->getToolsList() : CIconStripToolList(), true);
}

boost::shared_ptr<CIconStripTool> CIconStripConfigDlg::currentTool() const
{
    if (!m_strip)
        return NULL_CIconStripToolPtr;
    const int row = ui.currentItemsList->currentIndex().row();
    const CIconStripToolList tools = m_strip->getToolsList();
    if (!tools || row < 0 || row >= int(tools->GetCount()))
        return NULL_CIconStripToolPtr;
    return tools->GetAt(unsigned(row));
}

void CIconStripConfigDlg::EnableAndDisableButtons()
{
    const int row = ui.currentItemsList->currentIndex().row();
    const int rows = ui.currentItemsList->model() ? ui.currentItemsList->model()->rowCount() : 0;
    ui.remvoeButton->setEnabled(rows > 0);
    const boost::shared_ptr<CIconStripTool> tool = currentTool();
    if (!tool) {
        ui.remvoeButton->setEnabled(false);
        ui.customizeToolButton->setEnabled(false);
    } else {
        int empty = 0;
        const CIconStripToolList tools = m_strip->getToolsList();
        for (unsigned i = 0; i < tools->GetCount(); ++i)
            if (tools->GetAt(i) && tools->GetAt(i)->CommandID() == L"WB_NO_TOOL")
                ++empty;
        ui.remvoeButton->setEnabled(empty > 1 || tool->CommandID() != L"WB_NO_TOOL");
        ui.customizeToolButton->setEnabled(isCustomizableTool(tool));
    }
    // An empty toolbar has nothing to move up.
    if (row == 0 || rows == 0)
        ui.moveUpButton->setEnabled(false);
    else if (rows > 1)
        ui.moveUpButton->setEnabled(true);
    if (row == rows - 1)
        ui.moveDownButton->setEnabled(false);
    else if (rows > 1)
        ui.moveDownButton->setEnabled(true);
}

void CIconStripConfigDlg::ResetControls()
{
    if (m_reloadOnReset) {
        boost::shared_ptr<CSettings> settings = m_board ? m_board->getSettings() : boost::shared_ptr<CSettings>();
        if (settings) {
            const CBoardIconStripList strips = settings->getIconStripSettings().IconStripsList;
            CBoardIconStripPtr stored = NULL_CBoardIconStripPtr;
            if (strips && m_iconStripIndex >= 0 && m_iconStripIndex < int(strips->GetCount()))
                stored = strips->GetAt(unsigned(m_iconStripIndex));
            m_strip = boost::make_shared<CBoardIconStrip>(stored);
            ui.positionComboBox->setCurrentIndex(m_position);
        }
    } else {
        m_reloadOnReset = true;
    }
    setupSelectedIconStripList();
    EnableAndDisableButtons();
}

int CIconStripConfigDlg::retrieveIconStripPosition() const
{
    if (!m_board || m_iconStripIndex < 0)
        return 1;
    CRect rect(0, 0, 0, 0);
    boost::shared_ptr<CSettings> settings = m_board->getSettings();
    const CBoardIconStripList strips = settings ? settings->getIconStripSettings().IconStripsList : CBoardIconStripList();
    if (strips && m_iconStripIndex < int(strips->GetCount()) && strips->GetAt(unsigned(m_iconStripIndex)))
        rect = strips->GetAt(unsigned(m_iconStripIndex))->getPosition();
    if (rect.left > 2999)
        return 1;
    if (rect.top > 2999)
        return 2;
    return rect.right > 1000 ? 1 : 0;
}

void CIconStripConfigDlg::show()
{
    initializeSelectionLists();
    m_position = retrieveIconStripPosition();
    ui.positionComboBox->setCurrentIndex(m_position);
    const bool slate = m_board && m_board->getType() == ZB_BOARD_TYPE_SKYQUILL;
    ui.positionLabel->setVisible(slate);
    ui.positionComboBox->setVisible(slate);
    CPage::show();
}

void CIconStripConfigDlg::PrepareForForwardNavigation()
{
    m_reloadOnReset = false;
}

void CIconStripConfigDlg::displayMaximumToolsAlert()
{
    CDialogs::Current().Information(this, ResourceText(10), ResourceText(517).arg(MAX_STRIP_TOOLS), QMessageBox::Ok);
}

bool CIconStripConfigDlg::hasRoom()
{
    ToolListModel* model = ui.currentItemsList->toolModel();
    if (model && model->rowCount() < MAX_STRIP_TOOLS)
        return true;
    displayMaximumToolsAlert();
    return false;
}

void CIconStripConfigDlg::appendTool(boost::shared_ptr<CIconStripTool> tool)
{
    ui.currentItemsList->toolModel()->addTool(tool);
    EnableAndDisableButtons();
}

void CIconStripConfigDlg::on_addButton_clicked()
{
    if (!hasRoom())
        return;
    CIconStripListView* source = qobject_cast<CIconStripListView*>(
        m_singleToolList ? m_singleToolList : ui.availableList->currentWidget());
    if (!source || !source->toolModel())
        return;
    const boost::shared_ptr<CIconStripTool> tool = source->toolModel()->objectAtIndex(source->currentIndex().row());
    if (!tool)
        return;
    appendTool(boost::make_shared<CIconStripTool>(*tool));
    UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 139, tool->Title());
}

void CIconStripConfigDlg::on_remvoeButton_clicked()
{
    const QModelIndex current = ui.currentItemsList->currentIndex();
    if (current.isValid()) {
        const boost::shared_ptr<CIconStripTool> tool = currentTool();
        const CAtlString title = tool ? tool->Title() : CAtlString(L"");
        ui.currentItemsList->toolModel()->removeRows(current.row(), 1);
        UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 140, title);
    }
    EnableAndDisableButtons();
}

void CIconStripConfigDlg::on_moveUpButton_clicked()
{
    const int row = ui.currentItemsList->currentIndex().row();
    const boost::shared_ptr<CIconStripTool> tool = currentTool();
    ToolListModel* model = ui.currentItemsList->toolModel();
    model->moveRowUp(row);
    ui.currentItemsList->setCurrentIndex(model->index(row - 1));
    if (row >= 0)
        UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 141, tool ? tool->Title() : CAtlString(L""));
    EnableAndDisableButtons();
}

void CIconStripConfigDlg::on_moveDownButton_clicked()
{
    const int row = ui.currentItemsList->currentIndex().row();
    const boost::shared_ptr<CIconStripTool> tool = currentTool();
    ToolListModel* model = ui.currentItemsList->toolModel();
    model->moveRowDown(row);
    ui.currentItemsList->setCurrentIndex(model->index(row + 1));
    if (row >= 0)
        UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 142, tool ? tool->Title() : CAtlString(L""));
    EnableAndDisableButtons();
}

void CIconStripConfigDlg::on_browseButton_clicked()
{
    if (!hasRoom())
        return;
    const QString path = CDialogs::Current().OpenFileName(this, QString(), QDir::currentPath(), QString());
    if (path.isEmpty())
        return;
    appendTool(boost::make_shared<CIconStripTool>(Narrowed(path), Narrowed(QFileInfo(path).fileName()), 0u,
                                                  ZB_BOARD_ICON_FILE, CAtlString(L"")));
    UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 143, Narrowed(path));
}

void CIconStripConfigDlg::on_websiteLinkButton_clicked()
{
    if (!hasRoom())
        return;
    if (!m_websiteLinkDialog)
        m_websiteLinkDialog = boost::make_shared<WebsiteLinkDialog>(this);
    if (m_websiteLinkDialog->exec() != QDialog::Accepted)
        return;
    const CAtlString address = Narrowed(m_websiteLinkDialog->getURLString());
    appendTool(boost::make_shared<CIconStripTool>(address, address, 125u, ZB_BOARD_ICON_WEBSITE, CAtlString(L"")));
    UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 145, address);
}

void CIconStripConfigDlg::on_customizeToolButton_clicked()
{
    const boost::shared_ptr<CIconStripTool> tool = currentTool();
    if (!tool)
        return;
    UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 144, tool->Title());
    if (tool->CommandID() == L"WB_ERASER") {
        m_selectedTool = tool;
        m_reloadOnReset = false;
        if (m_board)
            Q_EMIT CustomizeControlSelected(28, UINT(m_board->getBoardNumber()), 0);
        return;
    }
    if (!isCustomizableTool(tool))
        return;
    CComPtr<IAnnotation4Base> annotation;
    const QByteArray xml = QString(tool->Properties()).toUtf8();
    CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.constData(), nullptr, &annotation);
    CPropertiesTabDlg properties;
    if (!properties.LaunchPropertiesTab(annotation, frameGeometry()))
        return;
    if (m_board && m_board->getSettings())
        m_board->getSettings()->setIconStripsChanged(true);
    Q_EMIT SettingsChanged(false);
    CAtlStringA text;
    if (annotation && SUCCEEDED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(annotation, text, XSAVE(0))))
        tool->SetProperties(CAtlString(QString::fromUtf8(text.GetString())));
}

void CIconStripConfigDlg::on_positionComboBox_currentIndexChanged(int index)
{
    if (m_fillingPositions || !m_board || !m_board->getSettings() || index < 0 || index > 2)
        return;
    static const CRect kModel64[] = {CRect(0, 1, 275, 4095), CRect(3821, 1, 4096, 4095), CRect(1, 3711, 4095, 4096)};
    static const CRect kOthers[] = {CRect(0, 1, 178, 4413), CRect(3941, 1, 4096, 4413), CRect(1, 4080, 4095, 4414)};
    const bool model64 = m_board->getSettings()->getHardwareSettings().ModelNumber == 64;
    if (m_strip)
        m_strip->setPosition(model64 ? kModel64[index] : kOthers[index]);
}

void CIconStripConfigDlg::on_currentItemsList_clicked(const QModelIndex&)
{
    EnableAndDisableButtons();
}

void CIconStripConfigDlg::on_helpButton_clicked()
{
    zbsettings::ShowOnlineHelp(CAtlString(L"CPIconStrips.htm"));
    UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 105, 1);
}

void CIconStripConfigDlg::on_okButton_clicked()
{
    boost::shared_ptr<CSettings> settings = m_board ? m_board->getSettings() : boost::shared_ptr<CSettings>();
    const CBoardIconStripList strips = settings ? settings->getIconStripSettings().IconStripsList : CBoardIconStripList();
    // A strip index outside the board's list stores nothing.
    const bool stored = strips && m_strip && m_iconStripIndex >= 0 && m_iconStripIndex < int(strips->GetCount());
    if (stored) {
        strips->RemoveAt(unsigned(m_iconStripIndex));
        strips->InsertAt(unsigned(m_iconStripIndex), m_strip);
        settings->setIconStripsChanged(true);
    }
    Q_EMIT CloseChildModalPage(stored);
    UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 106, 1);
}

void CIconStripConfigDlg::on_cancelButton_clicked()
{
    ResetControls();
    Q_EMIT CloseChildModalPage(false);
    UsageTrackingCreateEvent(kStripDialogUsageArea, 1, 107, 1);
}
