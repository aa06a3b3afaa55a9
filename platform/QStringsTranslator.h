#pragma once
// The process translator: Qt asks it for every text to translate and it answers from the resource
// manager's ".strings" catalogue.

#include <QTranslator>

class QStringsTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The resource manager's translation of the source text (the text itself when there is none);
    // context, disambiguation and count are not used.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    // Always false.
    bool isEmpty() const override;

    // Initialises the resource manager with the language of the locale code, the folder (with
    // "Languages/" added unless it contains "Languages" in any case) and the catalogue; its answer.
    // The last two texts are not used.
    bool load(const QString& localeCode, const QString& catalogue, const QString& folder,
              const QString& unused1 = QString(), const QString& unused2 = QString());
};
