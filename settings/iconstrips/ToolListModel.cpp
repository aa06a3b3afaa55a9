#include "ToolListModel.h"

#include <QDataStream>
#include <QIcon>
#include <QMimeData>
#include <QPainter>

#include <boost/make_shared.hpp>

#include <cmath>

#include "AppInfoHelper.h"
#include "CAnnProp.h"
#include "CComPtr.h"
#include "CIconStripTool.h"
#include "CResourceManager.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "SDGraphicsContext.h"

const char* const kToolMimeType = "tool/icon-strip-tool";

namespace {

const int kPictureSize = 48;
const QDataStream::Version kPayloadVersion = QDataStream::Qt_4_8;

void WriteRecord(QDataStream& stream, const CIconStripTool& tool, bool isCurrentList)
{
    stream << QString(tool.CommandID()) << quint32(tool.IconPath()) << qint32(tool.IconType())
           << QString(tool.Properties()) << QString(tool.Title()) << isCurrentList;
}

// The width, and for pens and the rectangle a short wave drawn as if by hand.
void PrepareAnnotation(IAnnotation4Base* annotation, const CAtlString& command)
{
    if (!annotation)
        return;
    annotation->PutProperty(CLongProp(2, 4));
    const bool thick = command == L"WB_HIGHLIGHTER" || command == L"WB_FLOURISH_PEN";
    if (!thick && command != L"WB_PEN" && command != L"WB_RECTANGLE")
        return;
    const double pi = 3.14159265358979323846;
    PointF points[10];
    for (int i = 0; i < 10; ++i)
        points[i] = PointF(float(10 + i), float(15 + 10 * std::cos((i - 2 * pi) * (2 * pi / 100))));
    annotation->OnCreateButtonDown(NULL_SDGraphicsContextPtr, points[0].X, points[0].Y, 0, 1.0f);
    for (int i = 1; i < 9; ++i) {
        tagRECT changed = {0, 0, 0, 0};
        annotation->OnCreateMouseMove(NULL_SDGraphicsContextPtr, points[i].X, points[i].Y, 0, 1.0f, &changed);
    }
    annotation->OnCreateButtonUp(NULL_SDGraphicsContextPtr, points[9].X, points[9].Y, 1.0f);
    annotation->PutProperty(CLongProp(2, thick ? 4 : 2));
}

}  // namespace

QList<ToolRecord> ReadToolRecords(const QByteArray& payload)
{
    QList<ToolRecord> records;
    QDataStream stream(payload);
    stream.setVersion(kPayloadVersion);
    while (!stream.atEnd()) {
        QString command, properties, title;
        quint32 image = 0;
        qint32 type = 0;
        bool fromCurrent = false;
        stream >> command >> image >> type >> properties >> title >> fromCurrent;
        if (stream.status() != QDataStream::Ok)
            break;
        ToolRecord record;
        record.tool = boost::make_shared<CIconStripTool>(CAtlString(command), CAtlString(title), image,
                                                         ZB_BOARD_ICON_TYPE(type), CAtlString(properties));
        record.fromCurrentList = fromCurrent;
        records << record;
    }
    return records;
}

ToolListModel::ToolListModel(QObject* parent) : QAbstractListModel(parent)
{
}

void ToolListModel::setData(CIconStripToolList tools, bool isCurrentList)
{
    m_tools = tools;
    m_isCurrentList = isCurrentList;
}

boost::shared_ptr<CIconStripTool> ToolListModel::objectAtIndex(int row) const
{
    if (!m_tools || row < 0 || row >= int(m_tools->GetCount()))
        return NULL_CIconStripToolPtr;
    return m_tools->GetAt(unsigned(row));
}

void ToolListModel::addTool(boost::shared_ptr<CIconStripTool> tool)
{
    if (m_tools)
        addTool(tool, int(m_tools->GetCount()));
}

void ToolListModel::addTool(boost::shared_ptr<CIconStripTool> tool, int row)
{
    if (!m_tools || row < 0 || row > int(m_tools->GetCount()))
        return;
    beginInsertRows(QModelIndex(), row, row);
    m_tools->InsertAt(unsigned(row), tool);
    endInsertRows();
}

bool ToolListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (!m_tools || parent.isValid() || row >= int(m_tools->GetCount()) || row + count <= 0)
        return false;
    const int first = std::max(0, row);
    const int last = std::min(row + count - 1, int(m_tools->GetCount()) - 1);
    beginRemoveRows(QModelIndex(), first, last);
    m_tools->RemoveAt(unsigned(first), unsigned(last - first + 1));
    endRemoveRows();
    return true;
}

bool ToolListModel::moveRowUp(int row)
{
    if (!m_tools || row < 1 || row > int(m_tools->GetCount()) - 1)
        return false;
    boost::shared_ptr<CIconStripTool> tool = m_tools->GetAt(unsigned(row));
    removeRows(row, 1);
    addTool(boost::make_shared<CIconStripTool>(*tool), row - 1);
    return true;
}

bool ToolListModel::moveRowDown(int row)
{
    if (!m_tools || row < 0 || row >= int(m_tools->GetCount()) - 1)
        return false;
    boost::shared_ptr<CIconStripTool> tool = m_tools->GetAt(unsigned(row));
    removeRows(row, 1);
    addTool(boost::make_shared<CIconStripTool>(*tool), row + 1);
    return true;
}

int ToolListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_tools ? 0 : int(m_tools->GetCount());
}

QVariant ToolListModel::data(const QModelIndex& index, int role) const
{
    if (!m_tools || !index.isValid())
        return QVariant();
    boost::shared_ptr<CIconStripTool> tool = objectAtIndex(index.row());
    if (!tool)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString(tool->Title());
    if (role == Qt::DecorationRole)
        return QIcon(createImageFromTool(tool).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return QVariant();
}

Qt::ItemFlags ToolListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

Qt::DropActions ToolListModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ToolListModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QStringList ToolListModel::mimeTypes() const
{
    return QStringList(QString::fromLatin1(kToolMimeType));
}

QMimeData* ToolListModel::mimeData(const QModelIndexList& indexes) const
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(kPayloadVersion);
    for (const QModelIndex& index : indexes) {
        boost::shared_ptr<CIconStripTool> tool = index.isValid() ? objectAtIndex(index.row()) : NULL_CIconStripToolPtr;
        if (tool)
            WriteRecord(stream, *tool, m_isCurrentList);
    }
    QMimeData* data = new QMimeData;
    data->setData(QString::fromLatin1(kToolMimeType), payload);
    return data;
}

bool ToolListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                 const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    if (column > 0)
        return false;
    if (!m_tools || !data)
        return true;
    int at = row != -1 ? row : parent.isValid() ? parent.row() : rowCount();
    for (const ToolRecord& record : ReadToolRecords(data->data(QString::fromLatin1(kToolMimeType)))) {
        // A record from the strip's own list is a move: its old row goes when the drop is done.
        if (!record.fromCurrentList && int(m_tools->GetCount()) >= MAX_STRIP_TOOLS)
            break;
        addTool(record.tool, at++);
    }
    return true;
}

QPixmap ToolListModel::createImageFromTool(const boost::shared_ptr<CIconStripTool>& tool) const
{
    if (!tool)
        return QPixmap();
    switch (tool->IconType()) {
    case ZB_BOARD_ICON_FILE: {
        QPixmap picture(kPictureSize, kPictureSize);
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRect(0, 0, kPictureSize, kPictureSize);
        painter.drawPixmap(0, 0, CreateFileImage(QString(tool->CommandID()), QSize(kPictureSize, kPictureSize))
                                     .scaled(kPictureSize, kPictureSize, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return picture;
    }
    case ZB_BOARD_ICON_TOOL:
    case ZB_BOARD_ICON_WEBSITE:
        return createIconToolImage(*tool);
    }
    return QPixmap();
}

QPixmap ToolListModel::createIconToolImage(const CIconStripTool& tool) const
{
    QPixmap picture(kPictureSize, kPictureSize);
    picture.fill(Qt::white);
    const CAtlString command = tool.CommandID();
    const bool rectangle = command == L"WB_RECTANGLE";
    if (!tool.Properties().IsEmpty() && !(rectangle && !m_isCurrentList)) {
        CComPtr<IAnnotation4Base> annotation;
        const QByteArray xml = QString(tool.Properties()).toUtf8();
        CXMLAnnotationHelper::CreateAnnotationFromXMLText(xml.constData(), nullptr, &annotation);
        PrepareAnnotation(annotation, command);
        if (annotation) {
            annotation->put_RawPosition(0, 0, kPictureSize, kPictureSize);
            boost::shared_ptr<QPainter> painter = boost::make_shared<QPainter>(&picture);
            SDGraphicsContextPtr context = boost::make_shared<SDGraphicsContext>(painter);
            context->SetSmoothingMode(eSDSmoothingModeAntiAlias);
            annotation->DrawAnnotation(context, static_cast<tagRECT*>(nullptr), false, 1.0f);
            context.reset();
            painter->end();
        }
    }
    if (tool.IconPath() != 0 && !(rectangle && m_isCurrentList) && command != L"WB_LINE" && command != L"WB_STAMP") {
        QPixmap image = ResourcePixelPixmap(int(tool.IconPath()));
        if (image.width() > kPictureSize || image.height() > kPictureSize)
            image = image.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!image.isNull()) {
            QPainter painter(&picture);
            painter.drawPixmap(0, 0, image);
        }
    }
    return picture;
}
