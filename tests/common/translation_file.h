// The program's French translation as the repository holds it (translations/preop_fr.ts), read
// by the tests that check the French program against it.
#pragma once

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

namespace preop::testing {

struct TranslatedText {
    QString context;
    QString dutch;
    QString french;
    bool finished; // lupdate marks a new or changed text "unfinished"
};

// Every message of the .ts file; empty when it cannot be read.
inline QList<TranslatedText> readTranslationFile(const QString& path)
{
    QList<TranslatedText> texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    QString context;
    TranslatedText current;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            current = {context, {}, {}, true};
        } else if (xml.name() == u"source") {
            current.dutch = xml.readElementText();
        } else if (xml.name() == u"translation") {
            current.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            current.french = xml.readElementText();
            texts << current;
        }
    }
    return xml.hasError() ? QList<TranslatedText>() : texts;
}

} // namespace preop::testing
