#pragma once
// Maps a wanted string (a locale code) onto the nearest of a list of supported strings.

#include <QChar>
#include <QString>
#include <QStringList>

class CQStringFallback : public QStringList {
public:
    CQStringFallback(QChar separator, const QString& defaultString);

    // Appends the "Code" attribute of every child node of the file's root "LanguagePacks" (an empty
    // text for a node that is no element) and answers true. False for a missing file and for a parse
    // error, which is reported in a "DOM Parser" warning box when a widget application runs (on the
    // console otherwise).
    bool SetSupportedStringList(const QString& file);

    // The supported string that contains name: the only one, else the first of the shortest. With none,
    // a name holding the separator is tried again without its last part; otherwise the default (name
    // itself when the default is empty), and the matched flag is cleared.
    QString QStringFallback(const QString& name);

    // Whether the last QStringFallback found a supported string.
    bool IsMatched() const { return m_matched; }

private:
    QChar m_separator;
    QString m_default;
    bool m_matched = false;
};
