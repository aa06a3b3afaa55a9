#pragma once
// A board's icon strips tab: the board's strips (at most one pen-tray, one display-control and
// one custom strip) with buttons to add one, remove it, edit its tools and position it.

#include <QString>

#include "CAtlString.h"
#include "CBoardIconStrip.h"
#include "CSettingsPage.h"
#include "SettingsGroups.h"

class AvailableStrips;
class QColor;
class QListView;
class QModelIndex;
class QPushButton;
class QStringListModel;
template <typename T>
class QList;

class Ui_IconStripForm {
public:
    QListView* listView;
    QPushButton* addButton;
    QPushButton* removeButton;
    QPushButton* editButton;
    QPushButton* positionStripButton;

    void setupUi(QWidget* form);
};

class CSettingsIconStrips : public CSettingsPage {
    Q_OBJECT
public:
    CSettingsIconStrips(boost::shared_ptr<CZentaBoard> board, QString title, QWidget* parent);
    ~CSettingsIconStrips() override;

    void SetControlsToSettings() override;
    void EnableAllControls(bool on) override;
    void LaunchHelp() override;
    void SetDefaultSettings(tag_ICON_STRIP_SETTINGS defaults) override;

    // One colour per pen of the board's pens, in order; the caller owns the list.
    QList<QColor>* getPenColours();
    AvailableStrips* availableStripsDialog() const { return m_availableStrips; }
    const Ui_IconStripForm& form() const { return ui; }

Q_SIGNALS:
    void IconStripPositionChanged(CAtlString serviceName, int position);

private Q_SLOTS:
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_editButton_clicked();
    void on_positionStripButton_clicked();
    void stripSelected(const QModelIndex& index);

private:
    void initializeIconStripList();
    void enableAndDisableButtons();
    void positionStrip(CBoardIconStripPtr strip);
    void openEditSheetDialog(CBoardIconStripPtr strip);
    void availableStripsDialogOnOK();
    int isStripInList(CBoardIconStripPtr strip);
    void RetranslateUI();
    void SetFont();
    // The board's strip list; null without a board or settings.
    CBoardIconStripList Strips() const;
    void MarkChanged();

    Ui_IconStripForm ui;
    tag_ICON_STRIP_SETTINGS m_defaultSettings;
    QStringListModel* m_stripTitles;
    int m_selectedRow = -1;
    AvailableStrips* m_availableStrips = nullptr;
};
