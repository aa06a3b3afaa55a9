#pragma once
// The hardware page with several boards: every board in a scroll area, a touched board's entry
// lit for a second and a half, and the boards' own pages as its children.

#include <QList>

#include <boost/shared_ptr.hpp>

#include "CPage.h"

class QFrame;
class QHBoxLayout;
class CBoardDisplayWidget;
class CBoardList;

class Ui_CSelectBoardPageClass {
public:
    QHBoxLayout* hboxLayout = nullptr;
    QFrame* viewBoardFrame = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

class CSelectBoardPage : public CPage {
    Q_OBJECT
public:
    CSelectBoardPage(boost::shared_ptr<CBoardList> boards, QWidget* parent);

    QList<unsigned int> Children() override { return m_children; }
    void SetBoardList(boost::shared_ptr<CBoardList> boards);
    // Kept for the board display; the children change at the next SetBoardList.
    void SetServiceConnection(bool connected);
    void Update();
    // Lights that board's entry, the last one lit going dark; a negative number only darkens.
    void BoardTouched(int boardNumber);
    void HighlightBoard(int boardNumber, bool on);

    CBoardDisplayWidget* boardDisplay() const { return m_boardDisplay; }
    int touchedBoard() const { return m_nTouchedBoard; }

Q_SIGNALS:
    void LaunchSettingsPage(UINT boardID, int settingsPageIndex);
    void CustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index);

protected:
    void timerEvent(QTimerEvent* event) override;

private Q_SLOTS:
    void boardSelected(UINT boardID, int settingsPageIndex);
    void onLaunchWizard();

private:
    void init(boost::shared_ptr<CBoardList> boards);
    void fillChildrenList(boost::shared_ptr<CBoardList> boards);

    Ui_CSelectBoardPageClass ui;
    CBoardDisplayWidget* m_boardDisplay = nullptr;
    bool m_bServiceConnected = true;
    int m_nTimerID = 0;
    int m_nTouchedBoard = -1;
};
