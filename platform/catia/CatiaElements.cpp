// The texts, pictures, lines and dimensions of a view.
#include "platform/cadsession/Files.h"
#include "platform/catia/DocumentReader.h"
#include "platform/catia/ElementAccess.h"

#include <QFile>
#include <cmath>

namespace catia {
namespace {

using A = ElementAccess;

// "Text.N" with the next N that no element of the kind in the view uses.
template <class Data>
QString NextName(const QList<Data>& items, const QString& stem)
{
    int next = 1;
    for (const Data& item : items) {
        if (item.name.startsWith(stem + QLatin1Char('.'))) {
            bool ok = false;
            const int n = item.name.mid(stem.size() + 1).toInt(&ok);
            if (ok)
                next = std::max(next, n + 1);
        }
    }
    return stem + QLatin1Char('.') + QString::number(next);
}

// The media type a picture file's first bytes give, or empty.
} // namespace

Result<QString> Text::Name() const { return A::Read(*this, [](TextData& t) { return t.name; }); }
Status Text::Name(const QString& name) const { return A::Write(*this, [&](TextData& t) { t.name = name; }); }
Result<QString> Text::Content() const { return A::Read(*this, [](TextData& t) { return t.text; }); }
Status Text::Content(const QString& text) const
{
    return A::Write(*this, [&](TextData& t) {
        t.text = text;
        t.runs.clear();
    });
}
Result<double> Text::x() const { return A::Read(*this, [](TextData& t) { return t.at.x; }); }
Status Text::x(double value) const { return A::Write(*this, [&](TextData& t) { t.at.x = value; }); }
Result<double> Text::y() const { return A::Read(*this, [](TextData& t) { return t.at.y; }); }
Status Text::y(double value) const { return A::Write(*this, [&](TextData& t) { t.at.y = value; }); }
Result<double> Text::Angle() const { return A::Read(*this, [](TextData& t) { return t.angle; }); }
Status Text::Angle(double value) const { return A::Write(*this, [&](TextData& t) { t.angle = value; }); }
Result<int> Text::AnchorPosition() const { return A::Read(*this, [](TextData& t) { return t.anchor; }); }
Status Text::AnchorPosition(int value) const
{
    if (value < 1 || value > 9)
        return Failure(QStringLiteral("AnchorPosition: not 1 to 9"));
    return A::Write(*this, [&](TextData& t) { t.anchor = value; });
}
Status Text::SetDisplayProperty(int value) const { return A::Write(*this, [&](TextData& t) { t.display = value; }); }
Result<int> Text::DisplayProperty() const { return A::Read(*this, [](TextData& t) { return t.display; }); }
Status Text::SetPropertiesDisplayProperty(int value) const
{
    return A::Write(*this, [&](TextData& t) { t.propertiesDisplay = value; });
}
Result<double> Text::FontSize() const { return A::Read(*this, [](TextData& t) { return t.fontSize; }); }
Status Text::FontSize(double value) const { return A::Write(*this, [&](TextData& t) { t.fontSize = value; }); }
Result<double> Text::WrappingWidth() const { return A::Read(*this, [](TextData& t) { return t.wrappingWidth; }); }
Status Text::WrappingWidth(double value) const
{
    if (!(value >= 0) || !std::isfinite(value))
        return Failure(QStringLiteral("WrappingWidth: not a width"));
    return A::Write(*this, [&](TextData& t) { t.wrappingWidth = value; });
}
Status Text::SetSubStringProperty(int property, int first, int length, int value) const
{
    return A::Write(*this, [&](TextData& t) { t.runs.append({property, first, length, value}); });
}
Result<TextData> Text::Data() const { return A::Read(*this, [](TextData& t) { return t; }); }

Result<QString> Picture::Name() const { return A::Read(*this, [](PictureData& p) { return p.name; }); }
Status Picture::Name(const QString& name) const { return A::Write(*this, [&](PictureData& p) { p.name = name; }); }
Result<double> Picture::Width() const { return A::Read(*this, [](PictureData& p) { return p.width; }); }
Status Picture::Width(double value) const { return A::Write(*this, [&](PictureData& p) { p.width = value; }); }
Result<double> Picture::Height() const { return A::Read(*this, [](PictureData& p) { return p.height; }); }
Status Picture::Height(double value) const { return A::Write(*this, [&](PictureData& p) { p.height = value; }); }
Result<double> Picture::x() const { return A::Read(*this, [](PictureData& p) { return p.at.x; }); }
Result<double> Picture::y() const { return A::Read(*this, [](PictureData& p) { return p.at.y; }); }
Result<PictureData> Picture::Data() const { return A::Read(*this, [](PictureData& p) { return p; }); }

Result<LineData> Line::Data() const { return A::Read(*this, [](LineData& l) { return l; }); }

Result<int> Dimension::Filter() const { return A::Read(*this, [](DimensionData& d) { return d.filter; }); }
Result<double> Dimension::Value() const { return A::Read(*this, [](DimensionData& d) { return d.value; }); }
Status Dimension::TextPair(int index, QString& before, QString& after) const
{
    auto data = A::Find(*this);
    if (!data)
        return data.Error();
    if (index < 1 || index > data.Value()->texts.size())
        return Failure(QStringLiteral("TextPair: no value %1").arg(index));
    before = data.Value()->texts[index - 1].before;
    after = data.Value()->texts[index - 1].after;
    return Success();
}

template <class Element>
Result<int> Elements<Element>::Count() const
{
    auto view = ViewOf(m_owner);
    if (!view)
        return view.Error();
    return static_cast<int>(ElementTrait<Element>::Of(*view.Value()).size());
}

template <class Element>
Result<Element> Elements<Element>::Item(int index) const
{
    auto view = ViewOf(m_owner);
    if (!view)
        return view.Error();
    const auto& items = ElementTrait<Element>::Of(*view.Value());
    if (index < 1 || index > items.size())
        return Failure(QStringLiteral("Item: no element %1").arg(index));
    return A::Make<Element>(m_session, m_document, m_owner, items[index - 1].id, index - 1);
}

template <class Element>
Status Elements<Element>::Remove(int index) const
{
    auto view = ViewOf(m_owner);
    if (!view)
        return view.Error();
    auto& items = ElementTrait<Element>::Of(*view.Value());
    if (index < 1 || index > items.size())
        return Failure(QStringLiteral("Remove: no element %1").arg(index));
    items.removeAt(index - 1);
    Changed();
    return Success();
}

template class Elements<Text>;
template class Elements<Picture>;
template class Elements<Line>;
template class Elements<Dimension>;

Result<Text> Texts::Add(const QString& text, double x, double y) const
{
    auto drawing = Drawing();
    auto view = ViewOf(m_owner);
    if (!view)
        return view.Error();
    TextData data;
    data.id = drawing.Value()->NewId();
    data.name = NextName(view.Value()->texts, QStringLiteral("Text"));
    data.text = text;
    data.at = {x, y};
    view.Value()->texts.append(data);
    Changed();
    return A::Make<Text>(m_session, m_document, m_owner, data.id, view.Value()->texts.size() - 1);
}

Result<Picture> Pictures::Add(const QString& path, double x, double y) const
{
    auto view = ViewOf(m_owner);
    if (!view)
        return view.Error();
    auto picture = cadsession::PictureRecord<PictureData>(path);
    if (!picture)
        return picture.Error();
    PictureData& data = picture.Value();
    data.id = Drawing().Value()->NewId();
    data.name = NextName(view.Value()->pictures, QStringLiteral("Picture"));
    data.at = {x, y};
    // The picture's own size at 96 dpi would need a decoder; a fixed box in
    // mm keeps the library on QtCore, and the adapter sets the size anyway.
    data.width = 50;
    data.height = 15;
    view.Value()->pictures.append(data);
    Changed();
    return A::Make<Picture>(m_session, m_document, m_owner, data.id, view.Value()->pictures.size() - 1);
}

Result<Line> Lines::Add(double x1, double y1, double x2, double y2, double thickness) const
{
    auto view = ViewOf(m_owner);
    if (!view)
        return view.Error();
    LineData data;
    data.id = Drawing().Value()->NewId();
    data.name = NextName(view.Value()->lines, QStringLiteral("Line"));
    data.from = {x1, y1};
    data.to = {x2, y2};
    data.thickness = thickness;
    view.Value()->lines.append(data);
    Changed();
    return A::Make<Line>(m_session, m_document, m_owner, data.id, view.Value()->lines.size() - 1);
}

} // namespace catia
