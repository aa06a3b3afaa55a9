#pragma once
// Offers the strips a board can still add, by the service's three slots, and hands back a fresh
// strip for the chosen one.

#include <QDialog>
#include <QList>

#include "CBoardIconStrip.h"

class QListWidget;
class QPushButton;

struct Ui_AvailableStrips {
    QListWidget* listWidget;
    QPushButton* okButton;
    QPushButton* cancelButton;

    void setupUi(QDialog* dialog);
};

class AvailableStrips : public QDialog {
    Q_OBJECT
public:
    // With `customStripsOnly` only custom strips are offered and the first is taken unasked.
    AvailableStrips(bool customStripsOnly, QWidget* parent = nullptr);
    ~AvailableStrips() override;

    void setAvailableIconStripList(CBoardIconStripList strips);
    // A new strip for the chosen slot, with the slot's default tools unless only custom strips
    // are offered; the null strip when none is chosen.
    CBoardIconStripPtr getSelectedObject();
    void clearAvailableStripList();
    QList<CBoardIconStripPtr> availableStrips() const { return m_availableStrips; }
    const Ui_AvailableStrips& form() const { return ui; }

private Q_SLOTS:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    int getIndexOfObject(const CBoardIconStripPtr& strip) const;

    Ui_AvailableStrips ui;
    QList<CBoardIconStripPtr> m_availableStrips;
    bool m_customStripsOnly;
};
