#include "mavo/specification/engine/SpecLineFit.h"

#include "mavo/common/ExcelHost.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "norwel/IclsNorwel.h"
#include "platform/excel/render/TextLayout.h"

#include <QGuiApplication>
#include <QHash>

namespace {

// Set by a caller; when none was set, the printed measure is made on first
// use (the library object and the font engine exist by then).
SpecLineMeasure& SetMeasure()
{
    static SpecLineMeasure measure;
    return measure;
}
bool g_measureSet = false;

const SpecLineMeasure& MeasureInUse()
{
    if (!g_measureSet) {
        SpecLineMeasure printed = PrintedLineMeasure();
        if (!printed.room)
            return SetMeasure(); // empty: tried again on the next call
        SetMeasure() = std::move(printed);
        g_measureSet = true;
    }
    return SetMeasure();
}

// A word that names a kind of normative document ("ГОСТ", "ОСТ", "ТУ",
// "DIN"): capitals only.
bool IsDocumentKind(const QString& word)
{
    if (word.size() < 2)
        return false;
    for (const QChar c : word)
        if (!c.isLetter() || !c.isUpper())
            return false;
    return true;
}

// The pieces a line may be broken between: its blank-separated words (runs
// of blanks count as one), a document kind kept with the number after it,
// so that "ГОСТ 7798-70" never stands on two lines.
QStringList WordsOf(const QString& line)
{
    QStringList pieces;
    bool joinNext = false;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (joinNext && word.front().isDigit())
            pieces.last() += QLatin1Char(' ') + word;
        else
            pieces.append(word);
        joinNext = IsDocumentKind(word);
    }
    return pieces;
}

} // namespace

void SetSpecLineMeasure(SpecLineMeasure measure)
{
    SetMeasure() = std::move(measure);
    g_measureSet = true;
}

SpecLineMeasure PrintedLineMeasure()
{
    if (!goNorwel || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    SpecLineMeasure measure;
    // Read when asked: the document font is a setting the user may change.
    measure.room = [](const QString& key) {
        double size = 0;
        const double width = goNorwel ? goNorwel->ColumnPrintedWidth(key, gsExcelFontName, &size) : 0;
        return width > 0 ? width - 2 * excel::render::kTextPadding : 0;
    };
    measure.width = [](const QString& text, const QString& key) {
        double size = 0;
        if (!goNorwel || goNorwel->ColumnPrintedWidth(key, gsExcelFontName, &size) <= 0 || size <= 0)
            return 0.0;
        return excel::render::RunsWidth({ExcelHost::DrawnRun(text, gsExcelFontName, size, false, gbFontItalic)});
    };
    return measure;
}

QStringList FitToColumn(const QString& line, const QString& key)
{
    const SpecLineMeasure& measure = MeasureInUse();
    if (!measure.room || !measure.width)
        return {line};
    const double room = measure.room(key);
    if (room <= 0 || measure.width(line, key) <= room)
        return {line};
    QStringList lines;
    QString current;
    for (const QString& word : WordsOf(line)) {
        const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (current.isEmpty() || measure.width(longer, key) <= room) {
            current = longer;
            continue;
        }
        lines.append(current);
        current = word;
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines.isEmpty() ? QStringList{line} : lines;
}
