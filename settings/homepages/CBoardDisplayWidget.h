#pragma once
// Every board of a list, one board widget under the other, and the link to the connection
// wizard; without boards or without the service, a warning picture above that link.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <boost/shared_ptr.hpp>

#include "WinDefs.h"

class QLabel;
class QClickableUrl;
class CBoardList;
class CBoardWidget;

class CBoardDisplayWidget : public QWidget {
    Q_OBJECT
public:
    CBoardDisplayWidget(boost::shared_ptr<CBoardList> boards, QWidget* parent);
    ~CBoardDisplayWidget() override;

    // The display changes at the next update().
    void SetBoardList(boost::shared_ptr<CBoardList> boards) { m_boards = boards; }
    void SetServiceConnection(bool connected);
    void RetranslateUI();
    void SetFont();
    // Back to its own size, and every board widget made anew.
    virtual void update();
    // Nothing when no widget shows that board.
    void HighlightBoard(int boardNumber, bool on);

    QList<CBoardWidget*> boardWidgets() const { return m_boardWidgets; }
    QClickableUrl* noBoardLabel() const { return m_noBoardLabel; }
    QLabel* warningLabel() const { return m_warningLabel; }

Q_SIGNALS:
    void LaunchSettingsPage(UINT boardID, int settingsPageIndex);
    void LaunchWizard();

public Q_SLOTS:
    void boardSelected(UINT boardID, int settingsPageIndex);
    void onTroubleShooterClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CleanUp();
    void CreateBoardWidgets();
    bool RightToLeft() const { return layoutDirection() == Qt::RightToLeft; }

    QClickableUrl* m_noBoardLabel;
    QList<CBoardWidget*> m_boardWidgets;
    boost::shared_ptr<CBoardList> m_boards;
    QPoint m_nextPosition;
    QSize m_displaySize;
    bool m_serviceConnected = true;
    QLabel* m_warningLabel;
};
