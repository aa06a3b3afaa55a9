#pragma once
// The maker's other installed programs, one row each (a button and a link), read from the
// configurable-tools file. Choosing a row starts the program, or posts the running one its message.

#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "CBoardSettingsHelper.h"
#include "WinDefs.h"

class QButtonGroup;
class QLabel;

// One shown tool; the widgets are the widget's and are shared by copies. The empty record has
// neither widget.
struct tag_CONFIGURABLE_TOOL {
    QString path;
    QString executableName;
    QString parameter;
    unsigned int messageID = 0;
    unsigned int lParam = 0;
    bool sendMessage = false;
    QString uniqueID;  // the window class of the running program
    QWidget* button = nullptr;
    QWidget* label = nullptr;
};

class CConfigureToolsWidget : public QWidget {
    Q_OBJECT
public:
    explicit CConfigureToolsWidget(QWidget* parent);
    ~CConfigureToolsWidget() override;

    // Builds the rows, or the no-tools picture and text; once, after the widget has its size.
    void Initialize();
    // The first tool whose button, else whose label, holds the point (edges included).
    tag_CONFIGURABLE_TOOL FindItem(QPoint point);
    tag_CONFIGURABLE_TOOL FindItem(int index);
    // By the label's id, the tool's place in the file.
    tag_CONFIGURABLE_TOOL FindItem(UINT id);
    void LaunchTool(tag_CONFIGURABLE_TOOL tool);
    // The last tool's button and label placed below the one before, growing the widget to hold it.
    void PositionLastItem();

    QList<tag_CONFIGURABLE_TOOL> tools() const { return m_tools; }
    QButtonGroup* buttonGroup() const { return m_buttonGroup; }
    // The picture and text shown when no tool is installed; null otherwise.
    QLabel* noToolsPicture() const { return m_noToolsPicture; }
    QLabel* noToolsText() const { return m_noToolsText; }
    // The waits between the looks for a program just started (the service bridge's seam).
    void setDelay(CBoardSettingsHelper::Delay delay) { m_delay = delay; }

public Q_SLOTS:
    void onItemSelected();
    void onItemSelected(int id);
    void onItemSelected(UINT id);

private:
    void ShowNoTools();

    QList<tag_CONFIGURABLE_TOOL> m_tools;
    QButtonGroup* m_buttonGroup;
    QLabel* m_noToolsPicture = nullptr;
    QLabel* m_noToolsText = nullptr;
    CBoardSettingsHelper::Delay m_delay;
};
