// Letter names for the views of a drawing and their labels: the scale shown
// only where it differs from the reference, the sheet of the parent view
// only where that is another sheet.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/frmStatus.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/inventor/InventorAnnotations.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kNameTag = QStringLiteral("<DrawingViewName/>");
const QString kScaleTag = QStringLiteral("<DrawingViewScale/>");

// A view that takes part in the naming of its sheet.
struct LabelledView {
    inventor::DrawingView view;
    qint32 parentSheet = 0; // 1-based position among all sheets; 0 without a parent
    double parentScale = 0;
    double x = 0, y = 0; // the centre, rounded
};

// Halves go to the even neighbour, so that views a hair apart sort alike.
double RoundedCoordinate(double value) { return std::nearbyint(value); }

QString PieceWithoutBrackets(QString piece)
{
    piece = basic::Trim(piece);
    while (piece.endsWith(QLatin1Char('(')))
        piece = basic::Trim(piece.chopped(1));
    while (piece.startsWith(QLatin1Char(')')))
        piece = basic::Trim(piece.mid(1));
    return piece;
}

// "Присвоены имена 21 виду.", "… 11 видам.".
QString NamesSummary(qint32 count, const QString& lastName)
{
    const bool singular = count % 10 == 1 && count % 100 != 11;
    return QStringLiteral("Присвоены имена ") + QString::number(count)
           + (singular ? QStringLiteral(" виду.") : QStringLiteral(" видам.")) + QStringLiteral(" Имя последнего вида — ")
           + lastName + QStringLiteral(".");
}

} // namespace

QString clsKesp::ViewLabelAndViewScale(const QString& sLabel, const QString& sShowScaleIf, double dBaseViewScale,
                                       double dParentViewScale, double dScale)
{
    const QString label = basic::Trim(sLabel);
    const double compared = sShowScaleIf == QLatin1String("0")   ? dBaseViewScale
                            : sShowScaleIf == QLatin1String("1") ? dParentViewScale
                                                                 : 0;
    if (compared != dScale) {
        if (label.contains(kScaleTag))
            return label;
        if (!label.contains(kNameTag))
            return QStringLiteral("( ") + kScaleTag + QStringLiteral(" )") + label;
        QStringList pieces = label.split(kNameTag);
        pieces.last().prepend(QStringLiteral(" ( ") + kScaleTag + QStringLiteral(" )"));
        return pieces.join(kNameTag);
    }
    if (!label.contains(kScaleTag))
        return label;
    QStringList pieces = label.split(kScaleTag);
    for (QString& piece : pieces)
        piece = PieceWithoutBrackets(piece);
    return pieces.join(QLatin1Char(' '));
}

QString clsKesp::TextWithoutSheetNumber(const QString& sText)
{
    QString text = sText;
    const QString packed = QString(sText).remove(QLatin1Char(' '));
    for (const char* pattern : {"*([1-9])", "*([1-9]#)", "*([1-9]##)", "*([1-9]###)"}) {
        if (basic::Like(packed, QString::fromLatin1(pattern))) {
            text = basic::Left(text, basic::InStrRev(text, QStringLiteral("(")) - 1);
            break;
        }
    }
    return basic::Trim(text);
}

QString clsKesp::ViewLabelWithSheetNumber(const QString& sFormatedText, qint32 nSheetNumber)
{
    return basic::Trim(TextWithoutSheetNumber(sFormatedText)) + QStringLiteral(" (") + QString::number(nSheetNumber)
           + QStringLiteral(")");
}

void clsKesp::RenameDrawingViews(const QString& sShowScaleIf, const QString& sViewNameLang)
{
    if (sViewNameLang != QLatin1String("0") && sViewNameLang != QLatin1String("1"))
        throw basic::BasicError(5, QStringLiteral("Invalid procedure call or argument"));
    const QStringList names = ZoneLettersList(sViewNameLang);

    std::optional<inventor::DrawingDocument> drawing;
    Try([&] { drawing = ActiveDrawing(); });
    if (!drawing) {
        desktop::MsgBox(QStringLiteral("Виды недоступны"), desktop::vbExclamation);
        return;
    }

    frmStatus& status = frmStatus::Default();
    status.Show();
    forms::DoEvents();
    const inventor::Sheets sheets = drawing->Sheets();
    qint32 sheetsCount = 0;
    Try([&] { sheetsCount = Take(sheets.Count()); });
    QStringList sheetNames;
    for (qint32 i = 1; i <= sheetsCount; ++i) {
        QString name;
        Try([&] { name = Take(Take(sheets.Item(i)).Name()); });
        sheetNames.append(name);
    }

    double referenceScale = 0;
    qint32 lastName = -1;
    for (qint32 i = 1; i <= sheetsCount; ++i) {
        std::optional<inventor::Sheet> sheet;
        Try([&] { sheet = Take(sheets.Item(i)); });
        if (!sheet)
            continue;
        bool passOver = false;
        Try([&] { passOver = Take(sheet->ExcludeFromCount()) || Take(sheet->DrawingViews().Count()) == 0; });
        if (passOver)
            continue;
        Try([&] {
            status.lblState->Caption(QStringLiteral("Обработка листа ") + Take(sheet->Name()) + QStringLiteral("..."));
        });
        forms::DoEvents();
        double sheetWidth = 0, sheetHeight = 0;
        Try([&] { sheetWidth = Take(sheet->Width()); });
        Try([&] { sheetHeight = Take(sheet->Height()); });

        QList<LabelledView> labelled;
        const inventor::DrawingViews views = sheet->DrawingViews();
        qint32 viewsCount = 0;
        Try([&] { viewsCount = Take(views.Count()); });
        for (qint32 v = 1; v <= viewsCount; ++v) {
            std::optional<inventor::DrawingView> view;
            Try([&] { view = Take(views.Item(v)); });
            if (!view)
                continue;
            // The first view of the first sheet worked on sets the scale
            // the others are compared with, labelled or not.
            if (referenceScale == 0)
                Try([&] { referenceScale = Take(view->Scale()); });
            bool shown = true;
            Try([&] { shown = Take(view->ShowLabel()); });
            if (!shown)
                continue;
            double x = 0, y = 0;
            Try([&] { x = Take(view->Left()) + Take(view->Width()) * 0.5; });
            Try([&] { y = Take(view->Top()) - Take(view->Height()) * 0.5; });
            if (!(x > 0 && x < sheetWidth && y > 0 && y < sheetHeight)) {
                // A view on or beyond the sheet's edge is marked, not counted.
                Try([&] { Take(view->Name(QStringLiteral("??"))); });
                continue;
            }
            LabelledView entry{*view, 0, 0, RoundedCoordinate(x), RoundedCoordinate(y)};
            Try([&] {
                const std::optional<inventor::DrawingView> parent = Take(view->ParentView());
                if (!parent)
                    return;
                Try([&] { entry.parentScale = Take(parent->Scale()); });
                Try([&] { entry.parentSheet = qint32(sheetNames.indexOf(Take(Take(parent->Parent()).Name()))) + 1; });
            });
            labelled.append(entry);
        }
        if (labelled.isEmpty())
            continue;
        // Column by column from the left, each column from the top.
        std::stable_sort(labelled.begin(), labelled.end(), [](const LabelledView& a, const LabelledView& b) {
            return a.x != b.x ? a.x < b.x : a.y > b.y;
        });
        forms::DoEvents();

        for (const LabelledView& entry : std::as_const(labelled)) {
            if (lastName + 1 >= names.size()) {
                desktop::Beep();
                desktop::MsgBox(QStringLiteral("Одним вызовом можно переименовать не более %1 видов.").arg(names.size()),
                                desktop::vbExclamation);
                status.Unload();
                return;
            }
            ++lastName;
            Try([&] { Take(entry.view.Name(names[lastName])); });
            // A label that cannot be read is left as it is.
            Try([&] {
                const double scale = Take(entry.view.Scale());
                const inventor::DrawingViewLabel label = entry.view.Label();
                QString text = ViewLabelAndViewScale(Take(label.FormattedText()), sShowScaleIf, referenceScale,
                                                     entry.parentScale, scale);
                // The sheets are compared by their place in the drawing, so
                // that a sheet passed over before does not shift the number.
                const bool ownSheet = entry.parentSheet == 0 || entry.parentSheet == i;
                text = ownSheet ? TextWithoutSheetNumber(text) : ViewLabelWithSheetNumber(text, entry.parentSheet);
                Take(label.FormattedText(text));
            });
        }
    }

    forms::DoEvents();
    status.Unload();
    forms::DoEvents();
    desktop::Beep();
    if (lastName < 0)
        desktop::MsgBox(QStringLiteral("Видов для переименования не найдено"), desktop::vbInformation);
    else
        desktop::MsgBox(NamesSummary(lastName + 1, names[lastName]), desktop::vbInformation);
}
