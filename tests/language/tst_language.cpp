// The choice of the program's language from the desktop's, the locales under which the program
// stays exactly as it is in Dutch, and Qt's own texts (buttons, layout direction) in the
// program's language under every locale.
#include "language/translations.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <optional>

using namespace preop;

// Checks, table by table, which language the program picks from the desktop's languages, from
// LANGUAGE and from a ward's settings file, then installs translations and reads back the
// resulting texts. Each slot ending in _data fills rows that Qt Test feeds one at a time to the
// slot of the same name. The choice tests pass their inputs as arguments, while the ward test
// writes a real file and points the environment at it. The last two tests share the application's
// installed translators, so their order matters. The metatype declarations let Language values
// travel through the tables.
Q_DECLARE_METATYPE(preop::Language)
Q_DECLARE_METATYPE(std::optional<preop::Language>)

namespace preop {

// A language as a failed comparison shows it: its code.
char* toString(const Language& language)
{
    // QCOMPARE finds this overload through the argument's namespace, so it has to stay in preop.
    // Qt Test frees the result with delete[], hence a newly allocated string from QTest::toString.
    return QTest::toString(language.code());
}

} // namespace preop

namespace {

// One of Qt's own texts as the installed translations give it.
QString qtText(const char* context, const char* source)
{
    // translate() hands back the source text when no installed translator has it, so a missing Qt
    // catalogue shows up as "&Yes" in a failed comparison.
    return QCoreApplication::translate(context, source);
}

} // namespace

// Qt Test runs these slots in the order of declaration. A table's column names and types must
// match the QFETCH lines of its test, or the test aborts.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void emptyLanguageEntriesSkipped_data();
    void emptyLanguageEntriesSkipped();
    void choiceAmongTheListed_data();
    void choiceAmongTheListed();
    void theBuildsList();
    void wardSetting_data();
    void wardSetting();
    void otherLocalesKeepDutch_data();
    void otherLocalesKeepDutch();
    // Stays after otherLocalesKeepDutch: the French translators it installs would otherwise
    // already be in the application when the Dutch texts are checked.
    void frenchLocalesTranslate();
};

void TestLanguage::choice_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("language");
    QTest::newRow("fr") << QStringList{"fr"} << Language::French;
    QTest::newRow("fr-BE") << QStringList{"fr-BE", "fr"} << Language::French;
    QTest::newRow("fr_FR") << QStringList{"fr_FR"} << Language::French;
    QTest::newRow("fr-CH") << QStringList{"fr-CH", "fr"} << Language::French;
    QTest::newRow("fr-LU") << QStringList{"fr-LU"} << Language::French;
    // Only French comes first here; the English after it must not weaken the choice.
    QTest::newRow("fr-CA") << QStringList{"fr-CA", "en-CA"} << Language::French;
    QTest::newRow("FR-be, any case") << QStringList{"FR-be"} << Language::French;
    QTest::newRow("French first, Dutch second")
        << QStringList{"fr-BE", "nl-BE"} << Language::French;
    QTest::newRow("nl-BE") << QStringList{"nl-BE", "nl"} << Language::Dutch;
    // Same languages as the row before the last, in the other order: the first entry decides, not
    // the presence of French.
    QTest::newRow("Dutch first, French second")
        << QStringList{"nl-BE", "fr-BE", "fr"} << Language::Dutch;
    QTest::newRow("en-US") << QStringList{"en-US", "en"} << Language::Dutch;
    // German falls back to Dutch here; with de among the listed translations, choiceAmongTheListed
    // expects de for the same locale.
    QTest::newRow("de-DE") << QStringList{"de-DE"} << Language::Dutch;
    QTest::newRow("C") << QStringList{"C"} << Language::Dutch;
    QTest::newRow("none") << QStringList{} << Language::Dutch;
    // Languages whose codes start with the letters of French's.
    QTest::newRow("frr (North Frisian)") << QStringList{"frr-DE"} << Language::Dutch;
    QTest::newRow("fro (Old French)") << QStringList{"fro"} << Language::Dutch;
    QTest::newRow("fy-NL (Frisian)") << QStringList{"fy-NL"} << Language::Dutch;
}

void TestLanguage::choice()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, language);
    QCOMPARE(languageOf(uiLanguages), language);
}

void TestLanguage::emptyLanguageEntriesSkipped_data()
{
    // LANGUAGE, and the interface languages that Qt 6.4 reads from it under the LANG of the row.
    QTest::addColumn<QString>("languageVariable");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("language");
    // Qt puts the locale's nl-BE where the empty entry stands, so its list alone would give Dutch,
    // as in choice(). The variable itself is needed to see that fr is the first entry really asked
    // for.
    QTest::newRow(":fr under nl_BE")
        << ":fr" << QStringList{"nl-BE", "nl-Latn-BE", "fr", "fr-Latn-FR", "fr-FR"}
        << Language::French;
    QTest::newRow("::fr_BE.UTF-8 under nl_BE")
        << "::fr_BE.UTF-8" << QStringList{"nl-BE", "nl-Latn-BE", "fr-BE", "fr-Latn-BE"}
        << Language::French;
    // Neither the empty entry nor C settles the choice; the search goes on to fr.
    QTest::newRow(":C:fr under nl_BE")
        << ":C:fr" << QStringList{"nl-BE", "nl-Latn-BE", "fr", "fr-Latn-FR", "fr-FR"}
        << Language::French;
    QTest::newRow(":nl under fr_BE")
        << ":nl" << QStringList{"fr-BE", "fr-Latn-BE", "nl", "nl-Latn-NL", "nl-NL"}
        << Language::Dutch;
    // An empty entry further on changes nothing, since fr has already decided.
    QTest::newRow("fr::nl under nl_BE")
        << "fr::nl" << QStringList{"fr", "fr-Latn-FR", "fr-FR", "nl", "nl-Latn-NL", "nl-NL"}
        << Language::French;
    // Nothing but empty entries: the locale's language, as without LANGUAGE.
    QTest::newRow(": under fr_BE")
        << ":" << QStringList{"fr-BE", "fr-Latn-BE", "fr-BE", "fr-Latn-BE"} << Language::French;
    QTest::newRow("nl:fr under fr_BE")
        << "nl:fr" << QStringList{"nl", "nl-Latn-NL", "nl-NL", "fr", "fr-Latn-FR", "fr-FR"}
        << Language::Dutch;
}

void TestLanguage::emptyLanguageEntriesSkipped()
{
    QFETCH(QString, languageVariable);
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, language);
    // Both inputs are arguments, so the LANG in a row's name is only a description and the
    // environment is left alone.
    QCOMPARE(languageOf(desktopLanguages(languageVariable, uiLanguages)), language);
}

void TestLanguage::choiceAmongTheListed_data()
{
    // LANGUAGE, the interface languages Qt 6.4 reads under the environment of the row, the
    // translations listed, and the language chosen.
    QTest::addColumn<QString>("languageVariable");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("language");
    const QStringList german{"de-DE", "de-Latn-DE", "de"};
    // There is no bare "fr" in this list, so a listed "fr" has to be matched from "fr-BE" by its
    // language part.
    const QStringList belgianFrench{"fr-BE", "fr-Latn-BE"};
    // de is chosen although fr is listed before it: the desktop's languages decide, not the order
    // of the listed translations.
    QTest::newRow("LANG=de_DE.UTF-8, de listed") << "" << german << QStringList{"fr", "de"} << "de";
    QTest::newRow("LANG=de_DE.UTF-8, de not listed") << "" << german << QStringList{"fr"} << "nl";
    QTest::newRow("LANG=fr_BE.UTF-8, fr not listed")
        << "" << belgianFrench << QStringList{"de"} << "nl";
    QTest::newRow("LANG=fr_BE.UTF-8, fr listed after de")
        << "" << belgianFrench << QStringList{"de", "fr"} << "fr";
    QTest::newRow("LANG=fr_BE.UTF-8, nothing listed")
        << "" << belgianFrench << QStringList{} << "nl";
    QTest::newRow("LANG=nl_BE.UTF-8")
        << "" << QStringList{"nl-BE", "nl-Latn-BE"} << QStringList{"fr", "de"} << "nl";
    QTest::newRow("LC_ALL=de_AT.UTF-8 over LANG=fr_BE.UTF-8")
        << "" << QStringList{"de-AT", "de-Latn-AT"} << QStringList{"fr", "de"} << "de";
    // The first language asked for has no translation, and the answer is Dutch, not the listed
    // French that comes second in LANGUAGE.
    QTest::newRow("LANGUAGE=de:fr, de not listed")
        << "de:fr" << QStringList{"de", "de-Latn-DE", "de-DE", "fr", "fr-Latn-FR", "fr-FR"}
        << QStringList{"fr"} << "nl";
    QTest::newRow("LANGUAGE=:de under nl_BE")
        << ":de" << QStringList{"nl-BE", "nl-Latn-BE", "de", "de-Latn-DE", "de-DE"}
        << QStringList{"fr", "de"} << "de";
    // A translation for one region of its language.
    QTest::newRow("LANG=pt_BR.UTF-8, pt_BR listed")
        << "" << QStringList{"pt-BR", "pt-Latn-BR", "pt"} << QStringList{"pt_BR"} << "pt_BR";
    // A listed code with a region serves that region only: pt-PT does not take pt_BR, whereas
    // fr-BE does take the plain fr.
    QTest::newRow("LANG=pt_PT.UTF-8, pt_BR listed")
        << "" << QStringList{"pt-PT", "pt-Latn-PT"} << QStringList{"pt_BR"} << "nl";
}

void TestLanguage::choiceAmongTheListed()
{
    QFETCH(QString, languageVariable);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QStringList, listed);
    QFETCH(QString, language);
    QCOMPARE(languageOf(desktopLanguages(languageVariable, uiLanguages), listed).code(), language);
}

// The program speaks the languages of the build's list, each with its translation embedded.
void TestLanguage::theBuildsList()
{
    // PREOP_LISTED must be a string literal from the build, with codes parted by spaces; doubled
    // or trailing spaces add no empty code.
    const QStringList listed =
        QStringLiteral(PREOP_LISTED).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(translatedLanguages(), listed);
    for (const QString& code : listed) {
        // Loaded but never installed, so this check leaves the application's texts as they are for
        // the Dutch test that follows.
        QTranslator translator;
        QVERIFY2(translator.load(translationFile(Language(code))), qPrintable(code));
        // Round trip: the interface languages Qt derives from a listed code must lead back to that
        // same code.
        QCOMPARE(languageOf(QLocale(code).uiLanguages()).code(), code);
    }
}

void TestLanguage::wardSetting_data()
{
    // The contents of be.preop/preop.conf (none: no file), the language it sets, and what the
    // line on standard error says of it (empty: none).
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<std::optional<Language>>("language");
    QTest::addColumn<QString>("said");
    // The values must have exactly the column's type; std::optional(Language::French) deduces it,
    // while the rows without a language have to spell it out.
    QTest::newRow("French") << QByteArray("language=fr\n") << std::optional(Language::French)
                            << QString();
    QTest::newRow("Dutch") << QByteArray("language=nl\n") << std::optional(Language::Dutch)
                           << QString();
    QTest::newRow("in its section, capitals and spaces")
        << QByteArray("[General]\nlanguage = FR \n") << std::optional(Language::French)
        << QString();
    // A null QByteArray stands for no file; wardSetting() tells it from contents by isNull().
    QTest::newRow("no file") << QByteArray() << std::optional<Language>()
                             << QStringLiteral("no ward setting of the language");
    QTest::newRow("no key") << QByteArray("printer=ward2\n") << std::optional<Language>()
                            << QStringLiteral("sets no language");
    QTest::newRow("another language")
        << QByteArray("language=de\n") << std::optional<Language>()
        << QStringLiteral("sets the language 'de', neither nl nor fr");
    QTest::newRow("a word") << QByteArray("language=French\n") << std::optional<Language>()
                            << QStringLiteral("neither nl nor fr");
}

void TestLanguage::wardSetting()
{
    QFETCH(QByteArray, contents);
    QFETCH(std::optional<Language>, language);
    QFETCH(QString, said);
    // Declared before the guard below, so the environment is restored first and the directory
    // removed after it.
    QTemporaryDir system;
    const QByteArray before = qgetenv("XDG_CONFIG_DIRS");
    // The temporary directory goes in front of /etc/xdg, so that its file is found before one
    // installed on the machine.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(system.path()) + ":/etc/xdg");
    // A failed QCOMPARE or QVERIFY returns from the function at once; the guard restores the
    // variable on that path too.
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_DIRS", before); });
    const QString file = system.filePath(QStringLiteral("be.preop/preop.conf"));
    // Compared before anything is written, so the path must be given even when the file does not
    // exist.
    QCOMPARE(wardSettingsFile(), file);
    if (!contents.isNull()) {
        QVERIFY(QDir(system.path()).mkdir(QStringLiteral("be.preop")));
        // The file closes at the end of this block, which flushes the contents before
        // wardLanguage() reads them.
        QFile conf(file);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(contents);
    }
    const WardLanguage ward = wardLanguage();
    QCOMPARE(ward.language, language);
    if (said.isEmpty()) {
        QCOMPARE(ward.said, QString());
    } else {
        // Only the fixed parts are checked: the prefix, the row's reason, the file's path and the
        // ending that names the fallback. The wording between them may change.
        QVERIFY2(ward.said.startsWith(QStringLiteral("preop: ")) && ward.said.contains(said) &&
                     ward.said.contains(file) &&
                     ward.said.endsWith(QStringLiteral("the desktop's language")),
                 qPrintable(ward.said));
    }
}

void TestLanguage::otherLocalesKeepDutch_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* name : {"nl_BE", "nl_NL", "en_US", "de_DE", "C", "ar_EG", "he_IL", "ja_JP"})
        QTest::newRow(name) << name;
}

// Run before any French is installed: the program's texts stay the Dutch written in the code.
void TestLanguage::otherLocalesKeepDutch()
{
    QFETCH(QString, locale);
    QCOMPARE(installTranslations(QLocale(locale)), Language::Dutch);
    QCOMPARE(exclusionText(QStringLiteral("x")),
             QStringLiteral("x\r\nWilt u het programma afsluiten?"));
    // Qt's source texts are English, so "&Ja" shows that a Dutch catalogue is installed, even
    // under en_US or C.
    QCOMPARE(qtText("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QCOMPARE(qtText("QPlatformTheme", "&No"), QStringLiteral("&Nee"));
    // Matters most for ar_EG and he_IL: the layout follows the program's Dutch, not the
    // right-to-left script of the locale.
    QCOMPARE(qtText("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("LTR"));
}

void TestLanguage::frenchLocalesTranslate()
{
    // Runs in the same process after the Dutch installations, so the French texts must win over
    // whatever those left behind.
    QCOMPARE(installTranslations(QLocale(QStringLiteral("fr_BE"))), Language::French);
    // A no-break space stands before the question mark; an ordinary space in the translation fails
    // here.
    QCOMPARE(exclusionText(QStringLiteral("x")),
             QStringLiteral("x\r\nVoulez-vous quitter le programme\u00a0?"));
    QCOMPARE(qtText("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
    QCOMPARE(qtText("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("LTR"));
}

// No display is needed: QPlatformTheme and QGuiApplication serve only as names of translation
// contexts, and a QCoreApplication is enough to look them up.
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
