#pragma once
// A list of icon-strip tools as a Qt list model: the array is the strip's (or catalogue's) own,
// shared, so every add, removal, move and drop changes it. Tools travel between lists as
// "tool/icon-strip-tool" records.

#include <QAbstractListModel>
#include <QPixmap>

#include "CBoardIconStrip.h"

class CIconStripTool;

// The most tools a strip may hold.
constexpr int MAX_STRIP_TOOLS = 11;

extern const char* const kToolMimeType;

class ToolListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ToolListModel(QObject* parent = nullptr);

    // Takes the list as it is; no change is announced.
    void setData(CIconStripToolList tools, bool isCurrentList);
    using QAbstractListModel::setData;
    CIconStripToolList getIconStripList() const { return m_tools; }
    bool isCurrentList() const { return m_isCurrentList; }

    // The null tool outside the list.
    boost::shared_ptr<CIconStripTool> objectAtIndex(int row) const;
    void addTool(boost::shared_ptr<CIconStripTool> tool);
    // Nothing for a row outside 0 to the count.
    void addTool(boost::shared_ptr<CIconStripTool> tool, int row);
    bool moveRowUp(int row);
    bool moveRowDown(int row);

    // The tool's 48 x 48 picture: its annotation drawn with a sample stroke and its image on top.
    QPixmap createImageFromTool(const boost::shared_ptr<CIconStripTool>& tool) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Inserts the payload's whole records; a catalogue record only while the list has room.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    QPixmap createIconToolImage(const CIconStripTool& tool) const;

    CIconStripToolList m_tools;
    bool m_isCurrentList = false;
};

// One record of a payload.
struct ToolRecord {
    boost::shared_ptr<CIconStripTool> tool;
    bool fromCurrentList = false;
};

// The payload's whole records in order; a cut record ends the reading.
QList<ToolRecord> ReadToolRecords(const QByteArray& payload);
