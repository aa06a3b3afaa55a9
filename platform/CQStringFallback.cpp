#include "CQStringFallback.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QMessageBox>
#include <QThread>
#include <QtGlobal>

namespace {

void ReportParseError(const QString& message, int line, int column)
{
    const QString text = QStringLiteral("Parser error at line %1, column %2:\n%3").arg(line).arg(column).arg(message);
    // A message box needs a widget application and its thread.
    QApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application && QThread::currentThread() == application->thread())
        QMessageBox::warning(nullptr, QStringLiteral("DOM Parser"), text);
    else
        qWarning("DOM Parser: %s", qUtf8Printable(text));
}

}  // namespace

CQStringFallback::CQStringFallback(QChar separator, const QString& defaultString)
    : m_separator(separator), m_default(defaultString)
{
}

bool CQStringFallback::SetSupportedStringList(const QString& file)
{
    QFile input(file);
    if (!input.exists())
        return false;
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(&input, true, &message, &line, &column)) {
        ReportParseError(message, line, column);
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() == QLatin1String("LanguagePacks")) {
        const QDomNodeList entries = root.childNodes();
        for (int i = 0; i < entries.count(); ++i)
            append(entries.at(i).toElement().attribute(QStringLiteral("Code")));
    }
    return true;
}

QString CQStringFallback::QStringFallback(const QString& name)
{
    const QString* best = nullptr;
    for (const QString& supported : *this)
        if (supported.contains(name) && (!best || supported.size() < best->size()))
            best = &supported;
    if (best) {
        m_matched = true;
        return *best;
    }
    const int separator = name.lastIndexOf(m_separator);
    if (separator >= 0)
        return QStringFallback(name.left(separator));
    m_matched = false;
    return m_default.isEmpty() ? name : m_default;
}
