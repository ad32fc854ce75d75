// The choice of the program's language from the desktop's, the locales under which the program
// stays exactly as it is in Dutch, and Qt's own texts (buttons, layout direction) in the
// program's language under every locale.
#include "platform/translations.h"
#include "ui/prompts.h"

#include <QCoreApplication>
#include <QtTest>

using namespace preop;

Q_DECLARE_METATYPE(preop::Language)

namespace {

// One of Qt's own texts as the installed translations give it.
QString qtText(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void emptyLanguageEntriesSkipped_data();
    void emptyLanguageEntriesSkipped();
    void otherLocalesKeepDutch_data();
    void otherLocalesKeepDutch();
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
    QTest::newRow("fr-CA") << QStringList{"fr-CA", "en-CA"} << Language::French;
    QTest::newRow("FR-be, any case") << QStringList{"FR-be"} << Language::French;
    QTest::newRow("French first, Dutch second")
        << QStringList{"fr-BE", "nl-BE"} << Language::French;
    QTest::newRow("nl-BE") << QStringList{"nl-BE", "nl"} << Language::Dutch;
    QTest::newRow("Dutch first, French second")
        << QStringList{"nl-BE", "fr-BE", "fr"} << Language::Dutch;
    QTest::newRow("en-US") << QStringList{"en-US", "en"} << Language::Dutch;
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
    QTest::newRow(":fr under nl_BE")
        << ":fr" << QStringList{"nl-BE", "nl-Latn-BE", "fr", "fr-Latn-FR", "fr-FR"}
        << Language::French;
    QTest::newRow("::fr_BE.UTF-8 under nl_BE")
        << "::fr_BE.UTF-8" << QStringList{"nl-BE", "nl-Latn-BE", "fr-BE", "fr-Latn-BE"}
        << Language::French;
    QTest::newRow(":C:fr under nl_BE")
        << ":C:fr" << QStringList{"nl-BE", "nl-Latn-BE", "fr", "fr-Latn-FR", "fr-FR"}
        << Language::French;
    QTest::newRow(":nl under fr_BE")
        << ":nl" << QStringList{"fr-BE", "fr-Latn-BE", "nl", "nl-Latn-NL", "nl-NL"}
        << Language::Dutch;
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
    QCOMPARE(languageOf(desktopLanguages(languageVariable, uiLanguages)), language);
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
    QCOMPARE(qtText("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    QCOMPARE(qtText("QPlatformTheme", "&No"), QStringLiteral("&Nee"));
    QCOMPARE(qtText("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("LTR"));
}

void TestLanguage::frenchLocalesTranslate()
{
    QCOMPARE(installTranslations(QLocale(QStringLiteral("fr_BE"))), Language::French);
    QCOMPARE(exclusionText(QStringLiteral("x")),
             QStringLiteral("x\r\nVoulez-vous quitter le programme\u00a0?"));
    QCOMPARE(qtText("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
    QCOMPARE(qtText("QGuiApplication", "QT_LAYOUT_DIRECTION"), QStringLiteral("LTR"));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
