#include "platform/forms/StandardIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace forms {
namespace {

// The picture of one standard icon of a style, read at its first use. The
// only thing of the asking widget that the style's pictures depend on is
// the direction of writing (arrows point the other way right to left): it
// is kept, the widget is not.
class StandardIconEngine : public QIconEngine {
public:
    struct Source {
        QPointer<QStyle> style;
        QStyle::StandardPixmap picture;
        Qt::LayoutDirection direction;
        QIcon icon;
        bool read = false;
    };

    explicit StandardIconEngine(std::shared_ptr<Source> source) : m_source(std::move(source)) {}

    QIconEngine* clone() const override
    {
        // A copy that gets a picture of its own added keeps its own icon.
        auto source = std::make_shared<Source>(*m_source);
        source->icon = Icon();
        source->read = true;
        return new StandardIconEngine(std::move(source));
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
    QString key() const override { return QStringLiteral("StandardIconEngine"); }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }

private:
    const QIcon& Icon() const
    {
        Source& source = *m_source;
        if (!source.read) {
            source.read = true;
            if (source.style) {
                QStyleOption option;
                option.direction = source.direction;
                source.icon = source.style->standardIcon(source.picture, &option);
            }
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
    auto source = std::make_shared<StandardIconEngine::Source>();
    source->style = baseStyle();
    source->picture = standardIcon;
    source->direction = direction;
    return QIcon(new StandardIconEngine(std::move(source)));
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
