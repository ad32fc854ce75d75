// Writes the Questionnaire and CodeSystem of the catalogue into a folder (--write), or says which
// of the files there differ from them (--check): the shipped files are never written by hand.
#include "language/translations.h"
#include "record/fhir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <cstdio>
#include <cstring>

namespace {

struct Resource {
    const char* file;
    QJsonObject (*make)(const preop::Wording&);
};
constexpr Resource kResources[] = {
    {"Questionnaire-preop.json", preop::fhir::questionnaire},
    {"CodeSystem-preop.json", preop::fhir::codeSystem},
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const bool write = argc == 3 && std::strcmp(argv[1], "--write") == 0;
    if (argc != 3 || (!write && std::strcmp(argv[1], "--check") != 0)) {
        std::fputs("Usage: preop-fhir-resources --write|--check FOLDER\n", stderr);
        return 2;
    }
    // The Dutch is the code's own; the French comes from the program's translation.
    if (!preop::installTranslation(preop::Language::French)) {
        std::fputs("preop-fhir-resources: the French translation cannot be loaded\n", stderr);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    int differing = 0;
    for (const Resource& resource : kResources) {
        const QByteArray json =
            QJsonDocument(resource.make(preop::installedWording())).toJson(QJsonDocument::Indented);
        QFile file(folder.filePath(QString::fromLatin1(resource.file)));
        if (write) {
            if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size()) {
                std::fprintf(stderr, "preop-fhir-resources: cannot write %s\n",
                             qPrintable(file.fileName()));
                return 1;
            }
            continue;
        }
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != json) {
            std::fprintf(stderr,
                         "%s is not what the catalogue gives: run the update_fhir_resources "
                         "target\n",
                         qPrintable(file.fileName()));
            ++differing;
        }
    }
    return differing == 0 ? 0 : 1;
}
