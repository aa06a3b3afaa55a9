#pragma once
// The new-hardware page (id 6), the end of the connection path: reads the boards anew on every
// showing and shows the board the previous page found newly present (the helper's new board
// number) with its picture and name, says that the product is connected and offers a button
// that starts the orientation program for that board. A number that names no board of the new
// list (0, or a board that left meanwhile) shows the header alone, with the button disabled.
// Final page. GUI thread only; each showing makes blocking service requests for every board.

#include "QtWizardPage.h"

class CBoardHelper;
class CBoardProperty;
class QGridLayout;
class QLabel;
class QPushButton;

class NewHardwareFound : public QtWizardPage {
    Q_OBJECT
public:
    NewHardwareFound(CBoardHelper* helper, QWidget* parent);

    // -1: the page is final.
    int nextId() const override;
    // initUI() on the first showing, updateUI() on every later one.
    void ExecutePage() override;

    // Rebuilds the helper's board lists as the intro page's hardware check does.
    void UpdateHardwareStatus();

    // Null until the first showing.
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* headerLabel() const { return m_headerLabel; }
    QLabel* orientLabel() const { return m_orientLabel; }
    QPushButton* orientButton() const { return m_orientButton; }
    // The label at row 0, column 0 showing the board's picture; null when none is shown.
    QLabel* iconLabel() const;

public Q_SLOTS:
    // Starts the orientation program, type 0, for the new board; the page stays.
    void on_Orient_clicked();

private:
    void initUI();
    void updateUI();
    // After the rebuild: the new board's property with its picture given, or null when the
    // number names no board of the list.
    CBoardProperty* ShownBoard();

    CBoardHelper* m_helper;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_headerLabel = nullptr;
    QLabel* m_orientLabel = nullptr;
    QPushButton* m_orientButton = nullptr;
    QGridLayout* m_grid = nullptr;
    // The picture label of a later showing (the page's own); replaced at each one.
    QLabel* m_updatedIcon = nullptr;
    bool m_built = false;
};
