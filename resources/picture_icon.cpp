// An icon engine over a picture and its @2x and @3x sources that picks by device pixel ratio, and
// the style's group-box frame read ahead of its first use.
#include "resources/picture_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <vector>

// Outside any namespace: the macro declares the resource's own function.
static void registerProgramIcon()
{
    Q_INIT_RESOURCE(program_icon);
}

namespace preop {

namespace {

// The pictures are PNG files: read as such, without asking every image-format plug-in first
// (which loads them all, and the libraries they need).
QSize pngSize(const QString& fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.size();
}

QPixmap readPng(const QString& fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// One source of the picture. Its size comes from the file's header and its pixels on first use,
// so that a screen at one scale decodes only the source it shows.
struct Source {
    int ratio;
    QString fileName;
    QSize size;
    QPixmap pixmap;

    const QPixmap& decoded()
    {
        if (pixmap.isNull())
            pixmap = readPng(fileName);
        return pixmap;
    }
};

class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(const QString& fileName)
    {
        const qsizetype dot = fileName.lastIndexOf(u'.');
        for (const int ratio : {1, 2, 3}) {
            QString name = fileName;
            if (ratio > 1)
                name.insert(dot < 0 ? name.size() : dot, QStringLiteral("@%1x").arg(ratio));
            const QSize size = pngSize(name);
            if (size.isValid())
                m_sources.push_back({ratio, name, size, QPixmap()});
        }
    }

    QIconEngine* clone() const override { return new PictureIconEngine(*this); }
    QString key() const override { return QStringLiteral("PictureIconEngine"); }
    bool isNull() override { return m_sources.empty(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return isNull() ? QList<QSize>() : QList<QSize>{logicalSize()};
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return isNull() ? QSize() : fitted(logicalSize(), size);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Qt 6.4 asks for size in device pixels, the logical size times scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        if (isNull())
            return QPixmap();
        const QPixmap& source = sourceFor(scale).decoded();
        const QSize target = fitted(logicalSize() * scale, size);
        QPixmap pixmap = source.size() == target ? source
                                                 : source.scaled(target, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(scale);
        return styled(pixmap, mode);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
    }

private:
    QSize logicalSize() const
    {
        const Source& smallest = m_sources.front();
        return smallest.size / smallest.ratio;
    }

    // The smallest source with at least as many pixels as the ratio asks for, else the largest.
    Source& sourceFor(qreal scale)
    {
        for (Source& source : m_sources)
            if (source.ratio >= scale - 0.001)
                return source;
        return m_sources.back();
    }

    static QSize fitted(QSize size, const QSize& bound)
    {
        if (size.width() > bound.width() || size.height() > bound.height())
            size.scale(bound, Qt::KeepAspectRatio);
        return size;
    }

    // The active and selected looks, as the style draws them for any icon. A disabled button shows
    // its picture as it is: the program disables controls only while a message box is open, and
    // the page behind the box keeps its look.
    static QPixmap styled(const QPixmap& pixmap, QIcon::Mode mode)
    {
        if (mode == QIcon::Normal || mode == QIcon::Disabled ||
            !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return pixmap;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        return generated.isNull() ? pixmap : generated;
    }

    std::vector<Source> m_sources;
};

} // namespace

QIcon pictureIcon(const QString& fileName)
{
    return QIcon(new PictureIconEngine(fileName));
}

namespace {

// The bytes of a number as QPixmap's file cache writes them into its keys: in memory order, each
// as its low then its high hexadecimal digit.
template <typename T> QString cacheKeyHex(T value)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    QString hex;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        hex += QLatin1Char(kDigits[bytes[i] & 0xf]);
        hex += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return hex;
}

} // namespace

QPixmap cacheGroupBoxFrame()
{
    const QString path =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo info(path);
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
        !info.exists())
        return QPixmap();
    // QPixmap's key for a file: its path, time and size, and the kind of pixmap (0: a pixmap).
    const QString key = QLatin1String("qt_pixmap") + info.absoluteFilePath() +
                        cacheKeyHex(uint(info.lastModified().toSecsSinceEpoch())) +
                        cacheKeyHex(quint64(info.size())) + cacheKeyHex(uint(0));
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        frame = readPng(path);
        if (!frame.isNull())
            QPixmapCache::insert(key, frame);
    }
    return frame;
}

QIcon programIcon()
{
    registerProgramIcon();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(readPng(QStringLiteral(":/icon/%1.png").arg(size)));
    return icon;
}

} // namespace preop
