#include "CStartPage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "Artwork.h"
#include "CBoardList.h"
#include "CBoardSettingsHelper.h"
#include "CResourceManager.h"
#include "CZBSDK2.h"
#include "QClickableUrl.h"
#include "QFlatButton.h"
#include "SignalWiring.h"

namespace {
const int kItemSize = 61;
const int kRowGap = 7;
const int kTasksText = 2101;
const unsigned int kOrientItem = 10;
const unsigned int kWizard = 11;
const int kEnableNavigationItem = 6;
const int kBeamoraType = 16;
}  // namespace

void Ui_CStartPageClass::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CStartPageClass"));
    page->resize(550, 484);
    line = new QFrame(page);
    line->setObjectName(QStringLiteral("line"));
    line->setGeometry(10, 390, 521, 20);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    horizontalLayout = new QWidget(page);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setGeometry(10, 409, 521, 71);
    hboxLayout = new QHBoxLayout(horizontalLayout);
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hardwareStatusImageLabel = new QLabel(horizontalLayout);
    hardwareStatusImageLabel->setObjectName(QStringLiteral("hardwareStatusImageLabel"));
    hboxLayout->addWidget(hardwareStatusImageLabel);
    hardwareStatusLabel = new QClickableUrl(horizontalLayout);
    hardwareStatusLabel->setObjectName(QStringLiteral("hardwareStatusLabel"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    hardwareStatusLabel->setSizePolicy(policy);
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setBold(true);
    font.setWeight(75);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    hardwareStatusLabel->setFont(font);
    hardwareStatusLabel->setWordWrap(true);
    hboxLayout->addWidget(hardwareStatusLabel);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CStartPageClass::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QApplication::translate("CStartPageClass", "CStartPage"));
}

CStartPage::CStartPage(boost::shared_ptr<CBoardSettingsHelper> bridge, QWidget* parent) : CPage(parent)
{
    m_nResourceID = 1;
    ui.setupUi(this);
    m_buttons = new QButtonGroup(this);
    zbsettings::Wire(m_buttons, SIGNAL(buttonClicked(int)), this, SLOT(onItemSelected(int)));

    QFont statusFont = ui.hardwareStatusLabel->font();
    statusFont.setPixelSize(11);
    ui.hardwareStatusLabel->setFont(statusFont);
    m_statusManager.setBoardSettingsHelper(bridge);
    m_statusManager.setLabels(ui.hardwareStatusImageLabel, ui.hardwareStatusLabel);
    m_statusManager.updateMessage(true);
    zbsettings::Wire(ui.hardwareStatusLabel, SIGNAL(clicked(UINT)), this, SLOT(onLaunchTroubleShooter(UINT)));
    m_bridge = bridge;

    QList<tag_FEATURE_ITEM> tools, tasks;
    CXmlManager::RetrieveAvailableToolsAndTasks(&tools, &tasks);
    DrawPicturesAhead(tools, tasks);
    CreateItems(tools, &m_children, &m_toolItems, QPoint(20, 20), nullptr);

    m_tasksHeading = new QLabel(this);
    QFont headingFont = m_tasksHeading->font();
    headingFont.setUnderline(false);
    headingFont.setBold(true);
    headingFont.setPixelSize(11);
    m_tasksHeading->setFont(headingFont);
    m_tasksHeading->resize(500, 20);
    m_tasksHeading->setText(CResourceManager::LoadStringFromID(kTasksText).toUpper());

    const float rows = tasks.size() / 2.0f + 0.5f;
    const int block = static_cast<int>(m_tasksHeading->height() + (rows * kItemSize + (rows - 1) * kRowGap) + 10);
    const int toolsBottom = FindBottomMostButtonLocation(m_toolItems).y();
    const int statusTop = ui.horizontalLayout->y();
    m_tasksHeading->move(20, toolsBottom + (statusTop - toolsBottom - block) / 2);
    CreateItems(tasks, &m_taskList, &m_taskItems, QPoint(20, m_tasksHeading->y() + m_tasksHeading->height() + 10),
                &m_taskImageList);
    if (m_taskItems.isEmpty())
        m_tasksHeading->hide();
    SetTabOrder();
}

void CStartPage::DrawPicturesAhead(const QList<tag_FEATURE_ITEM>& tools, const QList<tag_FEATURE_ITEM>& tasks)
{
    // Pictures with a theme name are left out: the theme's picture may stand in for the drawing, and
    // which it does is known only once the theme's look-up is done.
    const auto drawings = [](const QList<tag_FEATURE_ITEM>& entries) {
        QStringList pictures;
        for (const tag_FEATURE_ITEM& entry : entries) {
            const QString picture = CResourceManager::LoadImageFromID(entry.imageID);
            if (artwork::ThemeName(picture).isEmpty())
                pictures << picture;
        }
        return pictures;
    };
    // At the buttons' icon size (the style asks a button's icon at that size at any pixel ratio); the
    // tasks also at the natural size at which the navigation column lists them, first, as it lists
    // them before the first paint.
    const QSize button(kItemSize, kItemSize);
    artwork::DrawAhead({{drawings(tasks), {QSize(), button}}, {drawings(tools), {button}}});
}

void CStartPage::SetTabOrder()
{
    QWidget* first = nullptr;
    QWidget* previous = nullptr;
    for (const tag_MAIN_TOOL_ITEM& item : m_toolItems + m_taskItems)
        for (QWidget* stop : {static_cast<QWidget*>(item.button), static_cast<QWidget*>(item.label)}) {
            if (previous)
                setTabOrder(previous, stop);
            else
                first = stop;
            previous = stop;
        }
    if (!previous)
        return;
    // Qt leaves a widget in place when the stop before it, round the chain's end, is already the
    // one asked for; so the status line goes after the first stop before it goes after the last.
    setTabOrder(first, ui.hardwareStatusLabel);
    setTabOrder(previous, ui.hardwareStatusLabel);
}

// The button group first, then each item's label and button, tools before tasks, then the heading.
CStartPage::~CStartPage()
{
    delete m_buttons;
    for (const tag_MAIN_TOOL_ITEM& item : m_toolItems + m_taskItems) {
        delete item.label;
        delete item.button;
    }
    delete m_tasksHeading;
}

void CStartPage::CreateItems(QList<tag_FEATURE_ITEM> entries, QList<unsigned int>* ids,
                             QList<tag_MAIN_TOOL_ITEM>* items, QPoint origin, QList<unsigned int>* imageIDs)
{
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const int firstColumnEnd = (entries.size() - 1) / 2;
    QPoint p = origin;
    for (int i = 0; i < entries.size(); ++i) {
        const tag_FEATURE_ITEM& entry = entries.at(i);
        const unsigned int id = static_cast<unsigned int>(entry.resourceID);
        if (i > firstColumnEnd) {
            if (p.x() == origin.x())
                p.setY(origin.y());
            p.setX(width() / 2 + origin.x());
        }
        QPushButton* button = new QFlatButton(this);
        button->setIcon(ResourceIcon(entry.imageID));
        button->setFixedSize(kItemSize, kItemSize);
        button->setIconSize(QSize(kItemSize, kItemSize));
        button->move(rightToLeft ? QPoint(width() - p.x() - button->width(), p.y()) : p);
        m_buttons->addButton(button, static_cast<int>(id));

        QClickableUrl* label = new QClickableUrl(id, this);
        label->setText(CResourceManager::LoadStringFromID(entry.titleID));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(true);
        QFont font = label->font();
        font.setUnderline(true);
        font.setPixelSize(11);
        label->setFont(font);
        label->setMaximumWidth(125);
        label->setMinimumWidth(155);
        label->resize(155, kItemSize);
        const QRect buttonRect = button->geometry();
        label->move(rightToLeft ? QPoint(buttonRect.left() - label->width() - 20, p.y())
                                : QPoint(buttonRect.right() + 6, p.y()));
        label->setBuddy(button);
        button->setToolTip(label->text());
        zbsettings::Wire(label, SIGNAL(clicked(UINT)), this, SLOT(onItemSelected(UINT)));

        tag_MAIN_TOOL_ITEM item;
        item.button = button;
        item.label = label;
        item.resourceID = id;
        ids->append(id);
        if (imageIDs)
            imageIDs->append(static_cast<unsigned int>(entry.imageID));
        items->append(item);
        p.setY(buttonRect.bottom() + kRowGap);
    }
}

QPoint CStartPage::FindBottomMostButtonLocation(QList<tag_MAIN_TOOL_ITEM> items)
{
    QPoint point(width(), 0);
    for (const tag_MAIN_TOOL_ITEM& item : items) {
        const QRect rect = item.button ? item.button->geometry() : QRect();
        point.setX(qMin(point.x(), rect.left()));
        point.setY(qMax(point.y(), rect.bottom()));
    }
    return point;
}

tag_MAIN_TOOL_ITEM CStartPage::FindItem(unsigned int id, QList<tag_MAIN_TOOL_ITEM> items)
{
    for (const tag_MAIN_TOOL_ITEM& item : items)
        if (item.resourceID == id)
            return item;
    return tag_MAIN_TOOL_ITEM();
}

tag_MAIN_TOOL_ITEM CStartPage::FindItem(QPoint point, QList<tag_MAIN_TOOL_ITEM> items)
{
    for (const tag_MAIN_TOOL_ITEM& item : items)
        if ((item.button && item.button->geometry().contains(point)) ||
            (item.label && item.label->geometry().contains(point)))
            return item;
    return tag_MAIN_TOOL_ITEM();
}

tag_MAIN_TOOL_ITEM CStartPage::FindItem(unsigned int id)
{
    tag_MAIN_TOOL_ITEM item = FindItem(id, m_toolItems);
    return item.button || item.label || item.resourceID ? item : FindItem(id, m_taskItems);
}

tag_MAIN_TOOL_ITEM CStartPage::FindItem(QPoint point)
{
    tag_MAIN_TOOL_ITEM item = FindItem(point, m_toolItems);
    return item.button || item.label ? item : FindItem(point, m_taskItems);
}

void CStartPage::OnZBSDKBoardStatusChange(bool connected)
{
    m_statusManager.updateMessage(connected);
    EnableControls(connected);
}

void CStartPage::EnableControls(bool)
{
    const tag_MAIN_TOOL_ITEM item = FindItem(kOrientItem);
    boost::shared_ptr<CBoardList> boards;
    if (m_bridge)
        boards = m_bridge->getListOfAllActiveBoards();
    bool enabled = false;
    if (boards && boards->count() > 0 && !m_bridge->areAllConnectedBoardsSlate() &&
        (m_bridge->getZBSDK()->ZBSDKIsABoardConnected() || m_bridge->uncalibratedCorvexConnected()))
        enabled = m_bridge->getBoardType() != kBeamoraType;
    EnableItem(item, enabled);
}

void CStartPage::EnableItem(tag_MAIN_TOOL_ITEM item, bool enabled)
{
    if (item.button)
        item.button->setEnabled(enabled);
    if (item.label)
        item.label->setEnabled(enabled);
    Q_EMIT MessageToMain(kEnableNavigationItem, QVariant(QPoint(enabled ? 1 : 0, static_cast<int>(item.resourceID))));
}

void CStartPage::Choose(const tag_MAIN_TOOL_ITEM& item)
{
    if (item.button && item.label)
        Q_EMIT ControlSelected(item.resourceID);
}

void CStartPage::onItemSelected()
{
    Choose(FindItem(mapFromGlobal(QCursor::pos())));
}

void CStartPage::onItemSelected(int id)
{
    Choose(FindItem(static_cast<unsigned int>(id)));
}

void CStartPage::onItemSelected(UINT id)
{
    Choose(FindItem(static_cast<unsigned int>(id)));
}

void CStartPage::onLaunchTroubleShooter(UINT id)
{
    if (id == static_cast<UINT>(CBoardStatusManager::kNoBoardConnected))
        Q_EMIT ControlSelected(kWizard);
}
