#pragma once
// The settings program's home page: the catalogue's tools in two columns, its tasks under a
// heading centred between the tools and the status line of the boards at the bottom.

#include <QList>
#include <QPoint>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "CBoardStatusManager.h"
#include "CPage.h"
#include "CXmlManager.h"

class QButtonGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QClickableUrl;
class CBoardSettingsHelper;

// One item on the page; the empty item has neither widget and id 0.
struct tag_MAIN_TOOL_ITEM {
    QWidget* button = nullptr;
    QWidget* label = nullptr;
    unsigned int resourceID = 0;
};

class Ui_CStartPageClass {
public:
    QFrame* line = nullptr;
    QWidget* horizontalLayout = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QLabel* hardwareStatusImageLabel = nullptr;
    QClickableUrl* hardwareStatusLabel = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

class CStartPage : public CPage {
    Q_OBJECT
public:
    CStartPage(boost::shared_ptr<CBoardSettingsHelper> bridge, QWidget* parent);
    ~CStartPage() override;

    void OnZBSDKBoardStatusChange(bool connected);
    // Turns the orientation item on or off by the boards the bridge reports; the flag is not read.
    void EnableControls(bool);
    void EnableItem(tag_MAIN_TOOL_ITEM item, bool enabled);
    void CreateItems(QList<tag_FEATURE_ITEM> entries, QList<unsigned int>* ids, QList<tag_MAIN_TOOL_ITEM>* items,
                     QPoint origin, QList<unsigned int>* imageIDs);
    QPoint FindBottomMostButtonLocation(QList<tag_MAIN_TOOL_ITEM> items);
    // Tools first, then tasks; the empty item when none matches.
    tag_MAIN_TOOL_ITEM FindItem(unsigned int id);
    tag_MAIN_TOOL_ITEM FindItem(QPoint point);
    tag_MAIN_TOOL_ITEM FindItem(unsigned int id, QList<tag_MAIN_TOOL_ITEM> items);
    tag_MAIN_TOOL_ITEM FindItem(QPoint point, QList<tag_MAIN_TOOL_ITEM> items);

    const Ui_CStartPageClass& form() const { return ui; }
    QList<tag_MAIN_TOOL_ITEM> toolItems() const { return m_toolItems; }
    QList<tag_MAIN_TOOL_ITEM> taskItems() const { return m_taskItems; }
    QLabel* tasksHeading() const { return m_tasksHeading; }

Q_SIGNALS:
    void ControlSelected(UINT resourceID);
    void MessageToMain(UINT messageID, QVariant data);

public Q_SLOTS:
    void onItemSelected();
    void onItemSelected(int id);
    void onItemSelected(UINT id);
    void onLaunchTroubleShooter(UINT id);

private:
    void Choose(const tag_MAIN_TOOL_ITEM& item);
    // Has the items' pictures drawn while the window is built and shown.
    void DrawPicturesAhead(const QList<tag_FEATURE_ITEM>& tools, const QList<tag_FEATURE_ITEM>& tasks);
    // Tab walks each item's button and link, tools before tasks, then the status line.
    void SetTabOrder();

    Ui_CStartPageClass ui;
    boost::shared_ptr<CBoardSettingsHelper> m_bridge;
    CBoardStatusManager m_statusManager;
    QList<tag_MAIN_TOOL_ITEM> m_toolItems;
    QList<tag_MAIN_TOOL_ITEM> m_taskItems;
    QLabel* m_tasksHeading = nullptr;
    QButtonGroup* m_buttons = nullptr;
};
