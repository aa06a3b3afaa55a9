#include "CConfigureToolsWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

#include "AppHelpers.h"
#include "AppInfoHelper.h"
#include "CBoardToolsLauncher.h"
#include "ClientFile.h"
#include "ProgramStart.h"
#include "CResourceManager.h"
#include "CXmlManager.h"
#include "KnownWindowClass.h"
#include "QClickableUrl.h"
#include "SettingsStore.h"
#include "UsageTrackingHelper.h"

namespace {
const int kToolSize = 48;
const int kNoToolsPicture = 260;
const int kNoToolsText = 2118;
const int kLaunchPolls = 4;
const int kPollWaitMs = 500;

int RunningCount(const QString& executableName)
{
    return GetProcessInstanceCount(executableName.toLatin1().constData());
}

// The tool's message to its running program, with both arguments 0; only a class of the table
// is addressed.
bool PostToolMessage(const tag_CONFIGURABLE_TOOL& tool)
{
    return PostToKnownWindowClass(CAtlString(tool.uniqueID), tool.messageID);
}
}  // namespace

CConfigureToolsWidget::CConfigureToolsWidget(QWidget* parent)
    : QWidget(parent),
      m_buttonGroup(new QButtonGroup(this)),
      m_delay([](int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); })
{
    connect(m_buttonGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            QOverload<int>::of(&CConfigureToolsWidget::onItemSelected));
}

CConfigureToolsWidget::~CConfigureToolsWidget()
{
    delete m_buttonGroup;
    for (const tag_CONFIGURABLE_TOOL& tool : m_tools) {
        delete tool.button;
        delete tool.label;
    }
    m_tools.clear();
}

void CConfigureToolsWidget::Initialize()
{
    const QList<tag_CONFIG_TOOL> entries = CXmlManager::RetrieveConfigurableTools();
    QVBoxLayout* column = new QVBoxLayout;
    column->addSpacing(10);
    for (int i = 0; i < entries.size(); ++i) {
        const tag_CONFIG_TOOL& entry = entries[i];
        unsigned long status = 0;
        QString folder = GetPreferenceString(0, CAtlString(L"Software\\ZENTA Technologies\\") + entry.folder,
                                             entry.key, CAtlString(), status, CAtlString());
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const QString path = folder + QStringLiteral("bin/") + QString(entry.executableName);
        // A program other users may change is not offered, as a missing one.
        if (IsTrustedProgramFile(CAtlString(path), nullptr)) {
            tag_CONFIGURABLE_TOOL tool;
            tool.path = path;
            tool.executableName = QString(entry.executableName);
            tool.parameter = QString(entry.parameter);
            tool.messageID = entry.messageID;
            tool.lParam = static_cast<unsigned int>(entry.lParam);
            tool.sendMessage = entry.sendMessage;
            tool.uniqueID = QString(entry.uniqueID);

            QPushButton* button = new QPushButton(this);
            button->setFixedSize(kToolSize, kToolSize);
            button->setIconSize(QSize(kToolSize, kToolSize));
            button->setIcon(QIcon(CreateFileImage(path, QSize(kToolSize, kToolSize))));
            m_buttonGroup->addButton(button, m_tools.size());

            QClickableUrl* label = new QClickableUrl(static_cast<UINT>(i), this);
            label->setText(CResourceManager::LoadStringFromID(entry.titleID));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            QFont font = label->font();
            font.setUnderline(true);
            font.setPointSize(QApplication::font().pointSize());
            label->setFont(font);
            connect(label, QOverload<UINT>::of(&QClickableUrl::clicked), this,
                    QOverload<UINT>::of(&CConfigureToolsWidget::onItemSelected));

            tool.button = button;
            tool.label = label;
            m_tools.append(tool);

            QHBoxLayout* row = new QHBoxLayout;
            row->addSpacing(10);
            row->addWidget(button);
            row->addSpacing(5);
            row->addWidget(label);
            row->addStretch(1);
            column->addLayout(row);
        }
        column->addSpacing(5);
    }
    if (m_tools.isEmpty()) {
        delete column;
        ShowNoTools();
        return;
    }
    column->addStretch(1);
    setLayout(column);
}

void CConfigureToolsWidget::ShowNoTools()
{
    const int w = width();
    const int h = height();
    m_noToolsPicture = new QLabel(this);
    m_noToolsPicture->setPixmap(ResourcePixmap(kNoToolsPicture));
    m_noToolsPicture->move(w / 2 - m_noToolsPicture->width() / 2 + 20, h / 2 - 2 * m_noToolsPicture->height());

    m_noToolsText = new QLabel(this);
    QFont font = QApplication::font();
    font.setBold(true);
    font.setUnderline(false);
    font.setPixelSize(11);
    m_noToolsText->setFont(font);
    m_noToolsText->setText(CResourceManager::LoadStringFromID(kNoToolsText));
    const QRect bounds = m_noToolsText->fontMetrics().boundingRect(m_noToolsText->geometry(),
                                                                    Qt::AlignLeft | Qt::AlignTop,
                                                                    m_noToolsText->text());
    m_noToolsText->resize(bounds.size());
    m_noToolsText->move(w / 2 - m_noToolsText->width() / 2, m_noToolsPicture->geometry().bottom() + 40);
}

tag_CONFIGURABLE_TOOL CConfigureToolsWidget::FindItem(QPoint point)
{
    for (const tag_CONFIGURABLE_TOOL& tool : m_tools) {
        if (tool.button->geometry().contains(point) || tool.label->geometry().contains(point))
            return tool;
    }
    return tag_CONFIGURABLE_TOOL();
}

tag_CONFIGURABLE_TOOL CConfigureToolsWidget::FindItem(int index)
{
    return index >= 0 && index < m_tools.size() ? m_tools[index] : tag_CONFIGURABLE_TOOL();
}

tag_CONFIGURABLE_TOOL CConfigureToolsWidget::FindItem(UINT id)
{
    for (const tag_CONFIGURABLE_TOOL& tool : m_tools) {
        if (static_cast<QClickableUrl*>(tool.label)->uniqueID() == id)
            return tool;
    }
    return tag_CONFIGURABLE_TOOL();
}

void CConfigureToolsWidget::LaunchTool(tag_CONFIGURABLE_TOOL tool)
{
    bool posted = false;
    if (RunningCount(tool.executableName) > 0) {
        PostToolMessage(tool);
        posted = true;
    } else {
        const QString name = tool.executableName.isEmpty() ? QStringLiteral("tool") : tool.executableName;
        zbsettings::StartProgram(name.toLocal8Bit().constData(), [&](CBoardToolsLauncher& launcher) {
            // Checked again: the file may have changed since the list was made.
            const CAtlString path(tool.path);
            if (!IsTrustedProgramFile(path, nullptr))
                return launcher.LaunchProgramFile(-1, path);  // not started, the path named
            return launcher.LaunchExecutable(path, CAtlString(tool.parameter), 1, false, nullptr);
        });
    }
    UsageTrackingCreateEvent(274, 1, 104, CAtlString(tool.executableName), 146, CAtlString(tool.path), 147,
                             CAtlString(tool.parameter));
    if (posted || !tool.sendMessage)
        return;
    for (int attempt = 0; attempt < kLaunchPolls; ++attempt) {
        if (RunningCount(tool.executableName) > 0) {
            PostToolMessage(tool);
            return;
        }
        m_delay(kPollWaitMs);
    }
}

void CConfigureToolsWidget::PositionLastItem()
{
    const int n = m_tools.size();
    if (n == 0)
        return;
    const int w = width();
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    QRect reference;
    if (n >= 2)
        reference = m_tools[n - 2].button->geometry();
    else
        reference = rightToLeft ? QRect(0, 0, w - 20, 0) : QRect(20, 0, 0, 0);
    QRect button;
    QRect label;
    if (rightToLeft) {
        button = QRect(reference.right() - kToolSize, reference.bottom() + 10, kToolSize, kToolSize);
        label = QRect(0, button.top(), button.left() - 10, button.height());
    } else {
        button = QRect(reference.left(), reference.bottom() + 10, kToolSize, kToolSize);
        label = QRect(button.right() + 10, button.top(), w - button.right() - 10, button.height());
    }
    m_tools[n - 1].button->setGeometry(button);
    m_tools[n - 1].label->setGeometry(label);
    if (button.bottom() > height())
        resize(w, button.bottom() + 10);
}

void CConfigureToolsWidget::onItemSelected()
{
    const tag_CONFIGURABLE_TOOL tool = FindItem(mapFromGlobal(QCursor::pos()));
    if (tool.button)
        LaunchTool(tool);
}

void CConfigureToolsWidget::onItemSelected(int id)
{
    const tag_CONFIGURABLE_TOOL tool = FindItem(id);
    if (tool.button)
        LaunchTool(tool);
}

void CConfigureToolsWidget::onItemSelected(UINT id)
{
    const tag_CONFIGURABLE_TOOL tool = FindItem(id);
    if (tool.button)
        LaunchTool(tool);
}
