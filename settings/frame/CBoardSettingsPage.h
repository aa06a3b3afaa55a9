#pragma once
// The settings of one board: its picture and status, the Veraze button or the slate's battery
// gauge, a combo box choosing one of the board's tabs and the connection wizard's link. One page
// serves every board; each update() builds the tabs of the board then set.

#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "CDeviceModel.h"
#include "CPage.h"
#include "CPageFactory.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QBatteryWidget;
class QClickableUrl;
class CBoardWidget;
class CZentaBoard;

class Ui_CBoardSettingsPageClass {
public:
    QPushButton* orientButton = nullptr;
    QFrame* boardFrame = nullptr;
    QBatteryWidget* batteryWidget = nullptr;
    QFrame* frame = nullptr;
    QGroupBox* groupBox = nullptr;
    QWidget* layoutWidget = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QComboBox* settingsComboBox = nullptr;
    QSpacerItem* spacerItem = nullptr;
    QClickableUrl* serialLabel = nullptr;

    void setupUi(QWidget* page);
    void retranslateUi(QWidget* page);
};

class CBoardSettingsPage : public CPage {
    Q_OBJECT
public:
    explicit CBoardSettingsPage(QWidget* parent);
    ~CBoardSettingsPage() override;

    void SetBoard(boost::shared_ptr<CZentaBoard> board);
    void SetBoardIndex(int index) { m_nBoardIndex = index; }
    void SetSettingsPage(int index) { m_nSettingsPage = index; }
    int SettingsPage() const { return m_nSettingsPage; }
    boost::shared_ptr<CZentaBoard> getBoard() const { return m_board; }

    // The board widget up to date and the tabs built anew.
    virtual void update();
    void UpdateBoardWidget();
    // Lit for a second and a half, or dark at once.
    void BoardTouched(bool touched);
    void show() override;
    void LaunchHelp() override;
    void RetranslateUI();
    void SetFont();

    const Ui_CBoardSettingsPageClass& form() const { return ui; }
    CBoardWidget* boardWidget() const { return m_boardWidget; }
    CSettingsPageList pages() const { return m_pages; }

Q_SIGNALS:
    void ControlSelected(UINT resourceID, UINT index);
    void CustomizeControlSelected(UINT resourceID, UINT boardNumber, UINT index);
    void MessageToMain(UINT messageID, QVariant data);
    void SettingsChanged(bool bAutoSave = false);

protected:
    void timerEvent(QTimerEvent* event) override;

private Q_SLOTS:
    void onSettingsPageChanged(int index);
    void onModalPageSelected(UINT resourceID, UINT index);
    void onMessageToMain(UINT messageID, QVariant data);
    void onSettingsChanged(bool bAutoSave = false);
    void on_orientButton_clicked();
    void onSerialLabelClicked();

private:
    void fillSettingsComboBox();
    void clearSettingsComboBox();
    void createPageFactory(boost::shared_ptr<CZentaBoard> board);
    void connectPagesToParent();
    void setupSettingsComboBox(int index);

    Ui_CBoardSettingsPageClass ui;
    boost::shared_ptr<CZentaBoard> m_board;
    int m_nBoardIndex = -1;
    CBoardWidget* m_boardWidget = nullptr;
    CSettingsPageList m_pages;
    int m_nSettingsPage = 0;
    bool m_bFilling = false;
    int m_nTimerID = 0;
    QWidget* m_mainWnd;
    CDeviceModelList m_deviceModels;
};
