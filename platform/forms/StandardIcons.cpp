#include "platform/forms/StandardIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <functional>
#include <memory>

namespace forms {
namespace {

// An icon made at its first use by the function it was given.
class IconWhenUsedEngine : public QIconEngine {
public:
    struct Source {
        std::function<QIcon()> make;
        QIcon icon;
        bool read = false;
    };

    explicit IconWhenUsedEngine(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

    QIconEngine* clone() const override
    {
        // A copy that gets a picture of its own added keeps its own icon.
        auto source = std::make_shared<Source>();
        source->icon = Icon();
        source->read = true;
        return new IconWhenUsedEngine(std::move(source));
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        Own().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        Own().addFile(fileName, size, mode, state);
    }
    QString key() const override { return QStringLiteral("IconWhenUsedEngine"); }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }

private:
    const QIcon& Icon() const
    {
        Source& source = *m_source;
        if (!source.read) {
            source.read = true;
            if (source.make)
                source.icon = source.make();
            source.make = nullptr;
        }
        return source.icon;
    }
    QIcon& Own()
    {
        Icon();
        return m_source->icon;
    }

    std::shared_ptr<Source> m_source;
};

} // namespace

StandardIconsWhenUsed::StandardIconsWhenUsed(QStyle* base) : QProxyStyle(base) {}

QIcon StandardIconsWhenUsed::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                          const QWidget* widget) const
{
    const Qt::LayoutDirection direction = option ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    // The only thing of the asking widget that the style's pictures depend
    // on is the direction of writing (arrows point the other way right to
    // left): it is kept, the widget is not.
    const QPointer<QStyle> base = baseStyle();
    return IconWhenUsed([base, standardIcon, direction] {
        if (!base)
            return QIcon();
        QStyleOption option;
        option.direction = direction;
        return base->standardIcon(standardIcon, &option);
    });
}

QIcon IconWhenUsed(std::function<QIcon()> make)
{
    auto source = std::make_shared<IconWhenUsedEngine::Source>();
    source->make = std::move(make);
    return QIcon(new IconWhenUsedEngine(std::move(source)));
}

void ReadStandardIconsWhenUsed()
{
    QStyle* current = QApplication::style();
    if (!current || qobject_cast<StandardIconsWhenUsed*>(current))
        return;
    // A style of the same kind as the one in use, for the proxy to own.
    QApplication::setStyle(new StandardIconsWhenUsed(QStyleFactory::create(current->name())));
}

} // namespace forms
