// The executions of a product as its group assembly drawing shows them:
// every standard view of an assembly is one execution, named by the view
// ("Исполнение 2 [Исп.=01] [Лит.=О1]"), numbered by the "Рис." texts
// beside it, and the drawing's executions table adds those no view shows.
// Each execution's column is completed from its assembly model.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorComponents.h"
#include "quorvanet/IclsFunc.h"

#include <QFileInfo>

namespace {

constexpr int kStandardView = 10501;
const QString kIam = QStringLiteral(".iam");

bool EndsWithIam(const QString& ffn)
{
    return ffn.endsWith(kIam, Qt::CaseInsensitive);
}

// A figure number met in the drawing and the assembly it belongs to.
struct Figure {
    QString number;
    QString file;
};

// The text between the tag ("[Исп.=") and the next "]", trimmed; "" when
// the tag is missing or not closed after it.
QString TagValue(const QString& tags, const QString& tag)
{
    const qsizetype at = tags.indexOf(tag);
    if (at < 0)
        return QString();
    const qsizetype from = at + tag.size();
    const qsizetype close = tags.indexOf(QLatin1Char(']'), from);
    if (close < 0)
        return QString();
    return basic::Trim(tags.mid(from, close - from));
}

// Takes the figure number of a sketch text "Рис. 2 (остальное см. рис. 1)"
// into the list of the view's assembly. The first number met for an
// assembly stays, unless a later text says that the rest of it is shown on
// that figure.
void FigureNumberTake(QList<Figure>& figures, const QString& text, const QString& file)
{
    const QStringList parts = text.split(QStringLiteral("Рис."));
    if (parts.size() < 2 || parts[1].isEmpty() || !goFunc)
        return;
    QString prefix, suffix;
    const QString number = goFunc->ExtractNaturalNumber(parts[1], &prefix, &suffix);
    if (number.isEmpty() || !basic::Trim(prefix).isEmpty())
        return;
    for (Figure& figure : figures) {
        if (figure.number.isEmpty()) {
            figure = {number, file};
            return;
        }
        if (figure.file.compare(file, Qt::CaseInsensitive) == 0) {
            const QString reference = QString(suffix).remove(QLatin1Char(' ')).toUpper();
            if (basic::Like(reference, QStringLiteral("*ОСТАЛЬНОЕ*СМ*РИС.") + basic::LikeLiteral(figure.number)
                                           + QLatin1Char('*')))
                figure.number = number;
            return;
        }
    }
    figures.append({number, file});
}

} // namespace

void clsKesp::SP_VarDataFromAsseDraw(QString& sProjDir, basic::StrArray2& arrVar, forms::Label* lblVarCount, int v1)
{
    QList<Figure> figures{Figure()};
    basic::StrArray2 tableVars;
    ArrVarReset(tableVars);

    std::optional<inventor::DrawingDocument> drawing;
    Try([&] { drawing = ActiveDrawing(); });
    if (!drawing) {
        desktop::MsgBox(QStringLiteral("Должен быть активным сборочный чертеж"), desktop::vbExclamation);
        return;
    }
    int appVer = 0;
    Try([&] { appVer = Take(Aip().SoftwareVersionMajor()); });
    QString ffnDraw, sProj, sDirProjects;
    Try([&] { ffnDraw = Take(appVer == 10 ? drawing->FullFileName() : drawing->FullDocumentName()); });
    Try([&] { sProj = SP_ProjectNameFromFullFileName(ffnDraw, sProjDir, sDirProjects); });

    const auto showCount = [&](int v) {
        if (lblVarCount)
            lblVarCount->Caption(QString::number(v));
        forms::DoEvents();
    };
    const auto lastColumn = [&] { return ArrVarCount(arrVar) - 1; };

    int sheetCount = 0;
    Try([&] { sheetCount = Take(drawing->Sheets().Count()); });
    for (int s = 1; s <= sheetCount; ++s) {
        std::optional<inventor::Sheet> sheet;
        Try([&] { sheet = Take(drawing->Sheets().Item(s)); });
        if (!sheet)
            continue;
        if (s == 1)
            Try([&] { tableVars = TableProdsAttribsQuery(*sheet, sDirProjects); });
        int viewCount = 0;
        Try([&] { viewCount = Take(sheet->DrawingViews().Count()); });
        for (int w = 1; w <= viewCount; ++w) {
            Try([&] {
                const inventor::DrawingView view = Take(sheet->DrawingViews().Item(w));
                if (Take(view.ViewType()) != kStandardView)
                    return;
                QString ffn;
                if (appVer == 10) {
                    ffn = Take(Take(view.ReferencedFile()).FullFileName());
                } else {
                    ffn = Take(Take(view.ReferencedDocumentDescriptor()).FullDocumentName());
                    // A representation named after the file name.
                    const qsizetype at = ffn.indexOf(kIam, 0, Qt::CaseInsensitive);
                    if (!EndsWithIam(ffn) && at >= 0)
                        ffn.truncate(at + kIam.size());
                }
                bool counts = EndsWithIam(ffn);
                if (!counts && ffn.endsWith(QStringLiteral(".ipt"), Qt::CaseInsensitive)) {
                    Try([&] {
                        const inventor::Document part =
                            Take(Take(view.ReferencedDocumentDescriptor()).ReferencedDocument());
                        counts = EndsWithIam(SP_FullFileNameZagot(part));
                    });
                }
                if (!counts)
                    return;

                Try([&] {
                    const inventor::DrawingSketches sketches = view.Sketches();
                    for (int k = 1, n = Take(sketches.Count()); k <= n; ++k) {
                        const inventor::TextBoxes boxes = Take(sketches.Item(k)).TextBoxes();
                        for (int b = 1, m = Take(boxes.Count()); b <= m; ++b)
                            Try([&] { FigureNumberTake(figures, Take(Take(boxes.Item(b)).Text()), ffn); });
                    }
                });

                // A view of an assembly already listed adds nothing; only
                // while it is the one column the reader may fill does the
                // later view take its place.
                int v = -1;
                for (int c = v1; c <= lastColumn(); ++c) {
                    if (arrVar(arrvar::File, c).isEmpty() || arrVar(arrvar::File, c) == ffn) {
                        v = c;
                        break;
                    }
                }
                if (v >= 0 && !(v == lastColumn() && v == v1))
                    return;
                if (v < 0)
                    v = ArrVarAppend(arrVar);
                showCount(v);

                const QString name = Take(view.Name());
                QString code = name, number, lite;
                const qsizetype open = name.indexOf(QLatin1Char('['));
                if (open >= 0) {
                    code = basic::Trim(name.left(open));
                    const QString tags = name.mid(open);
                    number = TagValue(tags, QStringLiteral("[Исп.="));
                    lite = TagValue(tags, QStringLiteral("[Лит.="));
                    if (!basic::Like(number, QStringLiteral("##")) && !basic::Like(number, QStringLiteral("###"))
                        && !basic::Like(number, QStringLiteral("##.##")))
                        number.clear();
                }
                arrVar(arrvar::Sheet, v) = QString::number(s);
                arrVar(arrvar::View, v) = QString::number(w);
                arrVar(arrvar::Code, v) = code;
                arrVar(arrvar::Lite, v) = lite;
                arrVar(arrvar::Proj, v) = sProj;
                AddAssemblyData(arrVar, ffn, number);
            });
        }
    }

    for (int v = v1; v <= lastColumn(); ++v) {
        for (const Figure& figure : figures) {
            if (figure.file.compare(arrVar(arrvar::File, v), Qt::CaseInsensitive) == 0) {
                arrVar(arrvar::Pict, v) = figure.number;
                break;
            }
        }
    }

    for (int t = 0; t < ArrVarCount(tableVars); ++t) {
        const QString& ffn = tableVars(arrvar::File, t);
        if (!EndsWithIam(ffn))
            continue;
        bool listed = false;
        for (int v = v1; v <= lastColumn() && !listed; ++v) {
            listed = arrVar(arrvar::File, v).compare(ffn, Qt::CaseInsensitive) == 0
                     && arrVar(arrvar::Code, v).compare(tableVars(arrvar::Code, t), Qt::CaseInsensitive) == 0;
        }
        if (listed || !QFileInfo(ffn).isFile())
            continue;
        const int v = ArrVarAppend(arrVar);
        if (lblVarCount) {
            lblVarCount->Caption(QString::number(v));
            QFont font = lblVarCount->font();
            font.setBold(true);
            lblVarCount->setFont(font);
            forms::DoEvents();
            desktop::Sleep(150);
            font.setBold(false);
            lblVarCount->setFont(font);
            forms::DoEvents();
        }
        arrVar(arrvar::Proj, v) = sProj;
        for (const int cell : {arrvar::Var, arrvar::Code, arrvar::Pict, arrvar::Lite})
            arrVar(cell, v) = tableVars(cell, t);
        AddAssemblyData(arrVar, ffn, tableVars(arrvar::Var, t));
    }
}

void clsKesp::AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb,
                              const QString& sCode, const QString& sLite)
{
    Q_UNUSED(sCode);
    Q_UNUSED(sLite);
    desktop::Guarded(desktop::OnError(QStringLiteral("AddAssemblyData"), desktop::vbOKOnly), [&] {
        const inventor::Documents documents = Take(Aip().Documents());
        std::optional<inventor::Document> document;
        Try([&] { document = Take(documents.ItemByName(ffn)); });
        const bool opened = !document;
        if (opened)
            document = Take(documents.Open(ffn, false));

        double mass = 0;
        Try([&] { mass = Take(Take(document->ComponentDefinition()).MassProperties().Mass()); });
        QString sPnum, sDesc;
        try {
            const inventor::PropertySet tracking = Take(document->PropertySets().Item(3));
            sPnum = basic::Trim(Take(Take(tracking.Item(2)).Value()));
            sDesc = basic::Trim(Take(Take(tracking.Item(14)).Value()));
        } catch (...) {
            // A document opened only for this does not stay behind.
            if (opened)
                Try([&] { Take(document->Close(true)); });
            throw;
        }
        if (opened)
            Take(document->Close(true));

        const QString sMass =
            mass != 0 ? basic::Trim(QString(MassText(mass, true)).remove(QStringLiteral("кг"))) : QStringLiteral("?");
        QString sVersion;
        const QString sOboz = ObozFromFileName(ffn, sVersion);
        const int v = ArrVarCount(arrVar) - 1;
        arrVar(arrvar::Base, v) = sOboz;
        arrVar(arrvar::Var, v) = sVarNumb.isEmpty() ? basic::Trim(sVersion) : sVarNumb;
        arrVar(arrvar::Mass, v) = sMass;
        arrVar(arrvar::Pnum, v) = sPnum;
        arrVar(arrvar::Desc, v) = sDesc;
        arrVar(arrvar::File, v) = ffn;
    });
}
