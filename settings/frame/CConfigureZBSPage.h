#pragma once
// The configure-tools page: the installed tools' list in a frameless white scroll area.

#include "CPage.h"

class QScrollArea;
class CConfigureToolsWidget;

// The page's form; it makes no children.
class Ui_CConfigureZBSPageClass {
public:
    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

class CConfigureZBSPage : public CPage {
    Q_OBJECT
public:
    explicit CConfigureZBSPage(QWidget* parent);
    ~CConfigureZBSPage() override;

    void LaunchHelp() override;
    void RetranslateUI() {}

    QScrollArea* scrollArea() const { return m_scrollArea; }
    CConfigureToolsWidget* toolsWidget() const { return m_toolsWidget; }

private:
    Ui_CConfigureZBSPageClass ui;
    QScrollArea* m_scrollArea;
    CConfigureToolsWidget* m_toolsWidget;
};
