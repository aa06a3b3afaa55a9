#pragma once
// The pencil dialog's "Status" tab: one column per pencil seen, with its eraser tip, battery,
// body and ink tip. Eight slots, by pencil id 0 to 7; ids beyond them are not shown. Columns for
// ids 0, 3, 1 and 2 stand greyed from the start; a pencil's first report makes its column
// active, or adds one at the right end. Columns are never removed.
//
// Threads: GUI thread only.

#include <QScrollArea>

class CPencilDlg;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class CPencilDiagnosticWidget : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kSlots = 8;

    // dialog not owned; the tab reads nothing of it.
    CPencilDiagnosticWidget(CPencilDlg* dialog, QWidget* parent);

    void initUI();
    // Activates the pencil's column, or builds it (greyed unless reported; a reported pencil
    // widens the content by one column first). Ids of 8 and above are ignored.
    void addPencil(unsigned char id, bool reported);
    // Frames the pressed tips (status bit 2 eraser, bit 0 ink) and shows the battery picture.
    // Ids without a column are ignored.
    void setPencilStatus(unsigned char id, unsigned char status, bool batteryLow);

    QWidget* contentWidget() const { return m_content; }
    QHBoxLayout* rowLayout() const { return m_rowLayout; }
    bool isPencilAdded(int id) const { return inSlots(id) && m_added[id]; }
    QLabel* eraserLabel(int id) const { return inSlots(id) ? m_eraserLabel[id] : nullptr; }
    QLabel* batteryLabel(int id) const { return inSlots(id) ? m_batteryLabel[id] : nullptr; }
    QLabel* bodyLabel(int id) const { return inSlots(id) ? m_bodyLabel[id] : nullptr; }
    QLabel* inkTipLabel(int id) const { return inSlots(id) ? m_inkTipLabel[id] : nullptr; }

private:
    static bool inSlots(int id) { return id >= 0 && id < kSlots; }
    void setLabelsEnabled(int id, bool enabled);

    QHBoxLayout* m_rowLayout = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_columnLayout[kSlots] = {};
    QLabel* m_eraserLabel[kSlots] = {};
    QHBoxLayout* m_bodyRowLayout[kSlots] = {};
    QLabel* m_batteryLabel[kSlots] = {};
    QLabel* m_bodyLabel[kSlots] = {};
    QLabel* m_inkTipLabel[kSlots] = {};
    bool m_added[kSlots];
};
