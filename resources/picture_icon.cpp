// An icon engine over a picture and its @2x and @3x sources that picks by device pixel ratio.
#include "picture_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <vector>

namespace preop {

namespace {

struct Source {
    int ratio;
    QPixmap pixmap;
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
            const QPixmap pixmap(name);
            if (!pixmap.isNull())
                m_sources.push_back({ratio, pixmap});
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
        const Source& source = sourceFor(scale);
        const QSize target = fitted(logicalSize() * scale, size);
        QPixmap pixmap =
            source.pixmap.size() == target
                ? source.pixmap
                : source.pixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
        return smallest.pixmap.size() / smallest.ratio;
    }

    // The smallest source with at least as many pixels as the ratio asks for, else the largest.
    const Source& sourceFor(qreal scale) const
    {
        for (const Source& source : m_sources)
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

} // namespace preop
