#pragma once
// The updater's main-window base: a fixed 705 x 420 window with a side picture, the page area, a
// separator line and the buttons Back, Next and Cancel. The page on show is owned by the window;
// each button asks it for its successor and the window swaps pages. Pages reach the buttons
// directly through their owner.
//
// Threads: the GUI thread.

#include <QMainWindow>

class CPage;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;

class CWizardTemplate : public QMainWindow {
    Q_OBJECT

public:
    explicit CWizardTemplate(QWidget* parent = nullptr);
    ~CWizardTemplate() override;

    // Shows `page` (a newly made page, never the current one) in place of the current page, which
    // is deleted at once. Null is ignored. A page that calls this from its own slot does so as the
    // slot's last action.
    void addPage(CPage* page);
    CPage* currentPage() const { return m_pCurrentPage; }

    QWidget* m_pCentralWidget;
    CPage* m_pCurrentPage;
    QGridLayout* m_pGrid;
    QPushButton* m_pBackButton;
    QPushButton* m_pNextButton;
    QPushButton* m_pCancelButton;
    QFrame* m_pSeparator;
    QLabel* m_pSidePicture;

public Q_SLOTS:
    void backButtonClicked();
    void nextButtonClicked();
    // The page's clickCancelBtn(), then close(): the close handler may still refuse.
    void cancelButtonClicked();
};
