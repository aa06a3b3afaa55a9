#pragma once
// The icon strip configuration dialog (with the overlay product's variant in its own file). A
// modal page for one board and strip.

#include <boost/shared_ptr.hpp>

#include <QFont>

#include "CAtlArray.h"
#include "CAtlString.h"
#include "CButtonCustomization.h"
#include "CXmlManager.h"

class CBoardIconStrip;
class CIconStripListView;
class CIconStripTool;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTabWidget;
class WebsiteLinkDialog;

// The configuration form: fixed, 751 x 517.
struct Ui_IconStripConfig {
    QFrame* frame;
    QPushButton* helpButton;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QWidget* layoutWidget;
    QGroupBox* groupBox;
    QTabWidget* availableList;
    QWidget* launchTab;
    QWidget* generalTab;
    QWidget* toolsTab;
    QPushButton* browseButton;
    QPushButton* websiteLinkButton;
    QPushButton* addButton;
    QPushButton* remvoeButton;
    QPushButton* moveUpButton;
    QPushButton* moveDownButton;
    QLabel* positionLabel;
    QComboBox* positionComboBox;
    QGroupBox* groupBox_2;
    QLineEdit* currentToolBarEdit;
    CIconStripListView* currentItemsList;
    QPushButton* customizeToolButton;

    void setupUi(QWidget* dialog);
};

// Edits a copy of one strip of the board: its tools from the catalogue, programs and web links,
// their order, the pens' looks and, on a slate, the strip's side. OK stores the copy.
class CIconStripConfigDlg : public CModalBoardPage {
    Q_OBJECT
public:
    explicit CIconStripConfigDlg(QWidget* parent);
    ~CIconStripConfigDlg() override;

    void SetBoard(boost::shared_ptr<CZentaBoard> board) { m_board = board; }
    void SetIconStripIndex(int index) { m_iconStripIndex = index; }
    int IconStripIndex() const { return m_iconStripIndex; }
    // The eraser chosen for customising; empty before any choice.
    boost::shared_ptr<CIconStripTool> getSelectedIconToolPtr() const { return m_selectedTool; }
    // The copy being edited; empty before the first reset with a board.
    boost::shared_ptr<CBoardIconStrip> workingStrip() const { return m_strip; }
    const Ui_IconStripConfig& form() const { return ui; }

    void ResetControls() override;
    void show() override;
    void PrepareForForwardNavigation() override;
    virtual void initializeSelectionLists();

Q_SIGNALS:
    void CustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index);

private Q_SLOTS:
    void on_helpButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_browseButton_clicked();
    void on_websiteLinkButton_clicked();
    void on_addButton_clicked();
    void on_remvoeButton_clicked();
    void on_moveUpButton_clicked();
    void on_moveDownButton_clicked();
    void on_positionComboBox_currentIndexChanged(int index);
    void on_currentItemsList_clicked(const QModelIndex& index);
    void on_customizeToolButton_clicked();

protected:
    // A catalogue list: drags from it, takes no drops, a fresh model.
    void setupListView(CIconStripListView* view);
    void loadTools(ToolSettingsList entries, CIconStripListView* view);
    // Removes and frees every tab, the last first.
    void removeCatalogueTabs();

    Ui_IconStripConfig ui;
    QWidget* m_singleToolList = nullptr;

private:
    void setupSelectedIconStripList();
    void EnableAndDisableButtons();
    bool hasRoom();
    void appendTool(boost::shared_ptr<CIconStripTool> tool);
    boost::shared_ptr<CIconStripTool> currentTool() const;
    int retrieveIconStripPosition() const;
    void displayMaximumToolsAlert();

    boost::shared_ptr<WebsiteLinkDialog> m_websiteLinkDialog;
    boost::shared_ptr<CBoardIconStrip> m_strip;
    int m_position = 1;
    int m_iconStripIndex = -1;
    QFont m_listFont;
    bool m_fillingPositions = false;
    bool m_reloadOnReset = true;
    boost::shared_ptr<CIconStripTool> m_selectedTool;
};

// Whether the tool's looks can be customised: the pens, the eraser, line, rectangle and stamp.
bool isCustomizableTool(const boost::shared_ptr<CIconStripTool>& tool);
