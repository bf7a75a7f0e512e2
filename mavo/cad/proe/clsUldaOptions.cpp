// What the options dialog asks of the adapter: the standard colours of the
// session with the colour picker, and the rule for model parameter names.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kColors = 18;
const char* const kColorNames[kColors] = {
    "LETTER", "HIGHLIGHT",        "DRAWING",  "BACKGROUND",         "HALF_TONE", "EDGE_HIGHLIGHT",
    "DIMMED", "ERROR",            "WARNING",  "SHEETMETAL",         "CURVE",     "PRESEL_HIGHLIGHT",
    "SELECTED", "SECONDARY_SELECTED", "PREVIEW", "SECONDARY_PREVIEW", "DATUM",     "QUILT",
};

// A component 0..1 as 0..255, halves to even.
qint32 ColorByte(double component) { return qint32(std::nearbyint(component * 255)); }

bool IsLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я'); }

} // namespace

basic::StrArray2 clsUlda::ArrayStdColor()
{
    basic::StrArray2 colors(1, kColors - 1);
    if (!IsPEOpen(nullptr))
        return colors;
    for (int i = 0; i < kColors; ++i) {
        colors(0, i) = QLatin1String(kColorNames[i]);
        Try([&] {
            const proe::ColorRGB rgb = Take(oSession.value().StdColorRGB(i));
            const qint32 value = ColorByte(rgb.Red) + ColorByte(rgb.Green) * 256 + ColorByte(rgb.Blue) * 65536;
            colors(1, i) = QString::number(value);
        });
    }
    return colors;
}

void clsUlda::FillingProeColor(forms::ImageCombo& icColor, forms::Label& lblColor, basic::StrArray2& arrStdColor,
                               const QString& sCurrColor)
{
    bool number = false;
    int color = sCurrColor.trimmed().toInt(&number);
    if (!number || color > 17)
        color = 0;
    arrStdColor = ArrayStdColor();
    const auto rgbOf = [&arrStdColor](int index, quint32& value) {
        bool ok = false;
        value = arrStdColor(1, index).toUInt(&ok);
        return ok;
    };
    Try([&] {
        quint32 back = 0, fore = 0;
        if (rgbOf(3, back))
            lblColor.BackColor(back);
        if (rgbOf(color == -1 ? 0 : color, fore))
            lblColor.ForeColor(fore);
    });
    icColor.Clear();
    // The number is each item's tag and also its key, which the dialog
    // reads back when the user picks an item.
    const auto add = [&icColor](const QString& text, const QString& number) {
        icColor.ItemTag(icColor.AddItem(text, QString(), number), number);
    };
    add(QStringLiteral("По умолчанию"), QStringLiteral("-1"));
    for (int i = 0; i < kColors; ++i) {
        if (!arrStdColor(1, i).isEmpty())
            add(arrStdColor(0, i), QString::number(i));
    }
    // Item color + 2 counting from 1: "По умолчанию" for -1. A number the
    // picker has no item for selects nothing.
    const int position = color + 2;
    if (position >= 1 && position <= icColor.Count())
        icColor.SelectedItem(position);
}

bool clsUlda::ParameterNameIsValid(const QString& sParamName, bool bEditParamName)
{
    if (bEditParamName && basic::Trim(sParamName).isEmpty())
        return true;
    const QString name = sParamName.toUpper();
    QString fault;
    if (name.contains(QLatin1Char(' ')))
        fault = QStringLiteral("Имя параметра включает пробелы");
    else if (name.isEmpty() || !IsLetter(name[0]))
        fault = QStringLiteral("Имя параметра начинается не с буквы");
    else if (std::any_of(name.begin(), name.end(),
                         [](QChar c) { return !IsLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_'; }))
        fault = QStringLiteral("Имя параметра включает недопустимые символы");
    else if (name.size() > 31)
        fault = QStringLiteral("Длина имени параметра превышет 31 символ");
    if (fault.isEmpty())
        return true;
    if (bEditParamName)
        desktop::MsgBox(fault, desktop::vbExclamation);
    return false;
}
