#pragma once
// A list of icon-strip tools that takes dropped tools: a copy from a catalogue while the strip
// has room, a move within the strip's own list always.

#include <QListView>

class QDropEvent;
class QMimeData;
class ToolListModel;

class CIconStripListView : public QListView {
    Q_OBJECT
public:
    explicit CIconStripListView(QWidget* parent = nullptr);

    // Whether the payload's last record comes from a strip's own list; false without records.
    bool moveObject(const QMimeData* data) const;
    void displayTooManyItemsWarning();
    ToolListModel* toolModel() const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // True when the event was accepted; a full list refuses a copy, warning when asked.
    bool Decide(QDropEvent* event, bool warn);
    // A payload without tools is ignored.
    void DecideOrIgnore(QDropEvent* event, bool warn);
};
