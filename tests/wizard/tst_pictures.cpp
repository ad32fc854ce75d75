// The picture buttons on a screen of two device pixels per logical pixel (the test runs under
// QT_SCALE_FACTOR=2): each paints its picture from a source of twice its logical size, pixel for
// pixel, where the 1x picture alone would be drawn blown up.
#include "resources/picture_icon.h"
#include "tests/common/wizard_harness.h"
#include "ui/fonts.h"

#include <QImage>
#include <QStyle>
#include <QTemporaryDir>

using namespace preop;
using namespace preop::testing;

namespace {

// The pixels alone, in one format for every comparison: the one pixmaps are drawn from, so that
// half-transparent pixels round alike. Device pixel ratios are checked on their own.
QImage pixels(const QImage& image)
{
    QImage converted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    converted.setDevicePixelRatio(1);
    return converted;
}

// Whether every opaque pixel of the picture has its exact colour in the image, with the picture's
// top-left corner at offset. Transparent and half-transparent pixels show the button face, which
// the style draws as it likes.
bool opaquePixelsMatch(const QImage& image, const QImage& picture, QPoint offset)
{
    if (!image.rect().contains(QRect(offset, picture.size())))
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAlpha(p) == 255 && image.pixel(offset + QPoint(x, y)) != p)
                return false;
        }
    return true;
}

// Whether the grabbed button shows the picture: the style centres it, give or take a pixel or two
// of rounding or a pressed look.
bool showsPicture(const QImage& grabbed, const QImage& picture)
{
    const QPoint centred((grabbed.width() - picture.width()) / 2,
                         (grabbed.height() - picture.height()) / 2);
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (opaquePixelsMatch(grabbed, picture, centred + QPoint(dx, dy)))
                return true;
    return false;
}

int opaqueCount(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += qAlpha(picture.pixel(x, y)) == 255;
    return count;
}

} // namespace

class TestPictures : public WizardTestCase {
    Q_OBJECT
private slots:
    void initTestCase();

    void sourcesAtEveryScale_data();
    void sourcesAtEveryScale();
    void iconAtEveryRatio_data();
    void iconAtEveryRatio();
    void buttonPaintsDevicePixels_data();
    void buttonPaintsDevicePixels();
    void groupBoxFrameServedFromTheCache();
};

void TestPictures::initTestCase()
{
    installFontSubstitutions();
    // Without the scale the test below would pass on 1x pictures and prove nothing.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestPictures::sourcesAtEveryScale_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::newRow("arrow-left") << "arrow-left" << QSize(80, 40);
    QTest::newRow("arrow-right") << "arrow-right" << QSize(80, 40);
    QTest::newRow("printer") << "printer" << QSize(51, 38);
    QTest::newRow("calculator") << "calculator" << QSize(32, 22);
}

// Each picture has its 1x size and a source of two and three times as many pixels that is drawn
// at that resolution, not the 1x pixels enlarged.
void TestPictures::sourcesAtEveryScale()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    const QString base = QStringLiteral(":/pictures/") + picture;
    const QImage one(base + QStringLiteral(".png"));
    QCOMPARE(one.size(), size);
    for (const int scale : {2, 3}) {
        const QImage many(base + QStringLiteral("@%1x.png").arg(scale));
        QCOMPARE(many.size(), size * scale);
        QCOMPARE(many.devicePixelRatio(), qreal(scale));
        for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation})
            QVERIFY2(pixels(many) != pixels(one.scaled(size * scale, Qt::IgnoreAspectRatio, mode)),
                     qPrintable(QStringLiteral("@%1x is the 1x picture enlarged").arg(scale)));
    }
}

void TestPictures::iconAtEveryRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("source");
    QTest::newRow("1") << 1.0 << "";
    QTest::newRow("1.25") << 1.25 << "@2x";
    QTest::newRow("1.5") << 1.5 << "@2x";
    QTest::newRow("2") << 2.0 << "@2x";
    QTest::newRow("3") << 3.0 << "@3x";
}

// At every display scale the picture gets as many device pixels as the screen has, taken from a
// source with at least as many: never the 1x picture enlarged.
void TestPictures::iconAtEveryRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QString, source);
    for (const char* name : {"arrow-left", "arrow-right", "printer", "calculator"}) {
        const QString base = QStringLiteral(":/pictures/") + QLatin1String(name);
        const QImage one(base + QStringLiteral(".png"));
        const QSize device = one.size() * ratio;
        const QPixmap drawn = pictureIcon(base + QStringLiteral(".png")).pixmap(one.size(), ratio);
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        QCOMPARE(drawn.size(), device);
        // Reduced or enlarged the way Qt scales any pixmap, smoothly.
        const auto scaled = [&](const QString& file) {
            return pixels(QPixmap(file)
                              .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .toImage());
        };
        QCOMPARE(pixels(drawn.toImage()), scaled(base + source + QStringLiteral(".png")));
        if (ratio > 1)
            QVERIFY(pixels(drawn.toImage()) != scaled(base + QStringLiteral(".png")));
    }
}

void TestPictures::buttonPaintsDevicePixels_data()
{
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("lightGrey");
    QTest::newRow("CmdVorige") << PageId::Heelkunde << "CmdVorige"
                               << "arrow-left" << QSize(80, 40) << true;
    QTest::newRow("CmdVolgende") << PageId::Heelkunde << "CmdVolgende"
                                 << "arrow-right" << QSize(80, 40) << true;
    QTest::newRow("CmdCalc") << PageId::Obees << "CmdCalc"
                             << "calculator" << QSize(32, 22) << false;
    QTest::newRow("CmdPrint") << PageId::Onderzoeken << "CmdPrint"
                              << "printer" << QSize(51, 38) << false;
}

void TestPictures::buttonPaintsDevicePixels()
{
    QFETCH(PageId, page);
    QFETCH(QString, button);
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(bool, lightGrey);

    // Shown out of turn, beside question 1.
    const auto every = m_wizard->everyPage();
    WizardPage* window = every[page];
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* pictureButton = child<QPushButton>(window, button);
    QVERIFY(pictureButton);
    QCOMPARE(pictureButton->devicePixelRatio(), 2.0);
    QCOMPARE(pictureButton->iconSize(), size);

    const QString base = QStringLiteral(":/pictures/") + picture;
    const QImage source = pixels(QImage(base + QStringLiteral("@2x.png")));
    // Enough opaque pixels for the comparisons below to mean something.
    QVERIFY(opaqueCount(source) > source.width() * source.height() / 4);

    // The icon hands the style twice the logical pixels, and they are the @2x source's.
    const QPixmap drawn = pictureButton->icon().pixmap(size, 2.0);
    QCOMPARE(drawn.devicePixelRatio(), 2.0);
    QCOMPARE(drawn.size(), size * 2);
    QCOMPARE(pixels(drawn.toImage()), source);
    // As many pixels as the screen has at the other scales too (Qt 6.4's own icon hands out
    // the 1x picture at 1.25 and 1.5, to be blown up).
    for (const qreal ratio : {1.25, 1.5, 3.0}) {
        const QPixmap other = pictureButton->icon().pixmap(size, ratio);
        QCOMPARE(other.devicePixelRatio(), ratio);
        QCOMPARE(other.size(), size * ratio);
    }

    // And that is what reaches the screen: the grabbed button holds the source pixel for pixel.
    const QImage grabbed = pixels(pictureButton->grab().toImage());
    QCOMPARE(grabbed.size(), pictureButton->size() * 2);
    QVERIFY2(showsPicture(grabbed, source), "the @2x picture is not in the painted button");

    // A twin of the button with the 1x picture alone, as the program had it: painted blown up,
    // it does not hold the @2x pixels, so the comparison above tells the two apart.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString lone = dir.filePath(picture + QStringLiteral(".png"));
    QVERIFY(QFile::copy(base + QStringLiteral(".png"), lone));
    QWidget host;
    QPushButton* twin = makePictureButton(&host, QStringLiteral("Twin"), QStringLiteral("Twin"),
                                          lone, size, lightGrey);
    twin->setGeometry(pictureButton->geometry());
    host.resize(window->size());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(twin->devicePixelRatio(), 2.0);
    const QImage blownUp = pixels(twin->grab().toImage());
    QCOMPARE(blownUp.size(), grabbed.size());
    QVERIFY2(!showsPicture(blownUp, source), "a 1x picture passes for the @2x one");
}

// The style's frame picture, read ahead, is what QPixmap's own file load hands out (the same
// pixmap data, not a copy read again): the key it was cached under is the one Qt looks for.
void TestPictures::groupBoxFrameServedFromTheCache()
{
    QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    const QPixmap cached = cacheGroupBoxFrame();
    QVERIFY(!cached.isNull());
    const QPixmap loaded(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    QCOMPARE(loaded.cacheKey(), cached.cacheKey());
    // Read again, it is still that one.
    QCOMPARE(cacheGroupBoxFrame().cacheKey(), cached.cacheKey());
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
