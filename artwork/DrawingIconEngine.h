#pragma once
// An icon drawn from one SVG drawing of the resources at any size, as Qt's SVG icon engine draws
// one: the drawing fills a pixmap of its shape fitted into the size asked for, and the other modes
// are the style's versions of that pixmap. Unlike an icon made from the drawing's path, it never
// asks the MIME database or every image plugin what a path without a suffix holds.
//
// Threads: the GUI thread, as every icon; DrawAhead draws on a thread of its own.

#include <QHash>
#include <QIconEngine>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

class DrawingIconEngine : public QIconEngine {
public:
    // `path`: a drawing's resource path.
    explicit DrawingIconEngine(const QString& path);
    ~DrawingIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

    // Draws each drawing of `paths` at each of its sizes on one thread of its own, in turn, as
    // pixmap() draws it in the normal mode; an invalid size stands for the drawing's natural size
    // times `ratio`. Every engine of such a path then takes those pictures, waiting until that
    // path's are drawn, instead of drawing them. A path asked for before is left out.
    static void DrawAhead(const QList<QPair<QString, QList<QSize>>>& paths, qreal ratio);
    // The natural size of a drawing DrawAhead was asked for, waiting until that path's pictures are
    // drawn; invalid for any other path.
    static QSize NaturalSizeAhead(const QString& path);
    // Waits until every drawing asked for is drawn; the application does so as it ends, before its
    // fonts go, which a drawing's painter takes its font from. A process that ends without the
    // application's end (std::exit) calls it first.
    static void WaitForDrawings();

private:
    DrawingIconEngine(const DrawingIconEngine& other);
    QSvgRenderer& Renderer();

    QString m_path;
    std::unique_ptr<QSvgRenderer> m_renderer;  // read on first use
    QHash<QString, QPixmap> m_drawn;           // by size and mode
};
