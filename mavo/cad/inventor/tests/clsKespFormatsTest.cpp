// The combined formats of drawing files and the search for a component's
// drawing with its table of drawings already examined, through the adapter
// on a stand-in session.
#include "mavo/cad/inventor/tests/KespOccuTest.h"

#include "platform/inventor/DocumentAccess.h"

#include <QDir>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

// Sheet sizes in cm (width, height).
using Sizes = QList<std::pair<double, double>>;
const std::pair<double, double> kA4{21, 29.7}, kA3{42, 29.7}, kA4x3{63, 29.7}, kOdd{30, 20};

class KespFormatsTest : public KespOccuTest {
protected:
    // A drawing whose sheets have these sizes.
    static DocumentData DrawingOfSizes(const Sizes& sizes)
    {
        DocumentData data = FixtureMaker::Drawing(int(sizes.size()));
        for (qsizetype s = 0; s < sizes.size(); ++s) {
            inventor::SheetData& sheet = data.drawing.sheets[s];
            sheet.size = inventor::kUserSheetSize;
            sheet.width = sizes[s].first;
            sheet.height = sizes[s].second;
        }
        return data;
    }
    QString WriteDrawing(const QString& name, const Sizes& sizes = {kA4})
    {
        return host.WriteDocument(name, DrawingOfSizes(sizes));
    }
};

TEST_F(KespFormatsTest, SheetFormatsCombineIntoTheFormatAndTheNote)
{
    struct Case {
        const char* file;
        Sizes sizes;
        qint32 appVer;
        const char *size, *oboz, *prim;
    };
    const Case cases[] = {
        {"АБВГ.123456.001 СБ Сборка.idw", {kA4, kA4, kA4}, 14, "A4", "АБВГ.123456.001 СБ", ""},
        {"АБВГ.123456.002.idw", {kA3, kA4, kA3}, 14, "*)", "АБВГ.123456.002", "*)A3,A4"},
        {"Один.idw", {kA4x3}, 14, "*)", "Один", "*)A4x3"},
        {"Кратный.idw", {kA4x3, kA4}, 14, "*)", "Кратный", "*)A4x3"},
        {"Простой.idw", {kA4, kA4x3}, 14, "*)", "Простой", "*)A4,A4x3"},
        {"Особый.idw", {kOdd}, 14, "X", "Особый", ""},
        {"Особые.idw", {kOdd, kOdd}, 14, "X", "Особые", ""},
        {"Старый.idw", {kA3, kA4}, 10, "*)", "Старый", "*)A3,A4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = WriteDrawing(QString::fromUtf8(c.file), c.sizes);
        QString oboz = "x", prim = "x";
        EXPECT_EQ(kesp.SP_DrawingSheetsSize(file, oboz, prim, c.appVer), QString::fromUtf8(c.size));
        EXPECT_EQ(oboz, QString::fromUtf8(c.oboz));
        EXPECT_EQ(prim, QString::fromUtf8(c.prim));
    }
    for (const QString& file : {QString(), host.Path(QStringLiteral("Нет.idw"))}) {
        QString oboz = "x", prim = "x";
        EXPECT_EQ(kesp.SP_DrawingSheetsSize(file, oboz, prim, 14), "");
        EXPECT_EQ(oboz, "");
        EXPECT_EQ(prim, "");
    }
}

TEST_F(KespFormatsTest, AStopEndsTheScanWithTheFormatsSoFar)
{
    const QString file = WriteDrawing(QStringLiteral("Стоп.idw"), {kA4x3, kA3});
    gbStop = true;
    QString oboz, prim;
    EXPECT_EQ(kesp.SP_DrawingSheetsSize(file, oboz, prim, 14), "A4x3") << "no note rule after a stop";
    EXPECT_EQ(prim, "");
}

TEST_F(KespFormatsTest, DrawingSearchOrderAndTheTableOfDrawings)
{
    // The component folder "Проект/Сб" and its parent "Проект".
    const QString own = host.Path(QStringLiteral("Проект/Сб"));
    const QString parent = host.Path(QStringLiteral("Проект"));
    QDir().mkpath(own);
    WriteDrawing(QStringLiteral("Проект/Сб/АБВГ.1 Вал.idw"), {kA3});
    WriteDrawing(QStringLiteral("Проект/АБВГ.1 Вал.idw"), {kA4});
    WriteDrawing(QStringLiteral("Проект/АБВГ.2 Ось.IDW"));
    WriteDrawing(QStringLiteral("Проект/Сб/АБВГ.3(1) Рычаг.idw"));
    WriteDrawing(QStringLiteral("Проект/АБВГ.4(12) Рычаг.idw"));
    WriteDrawing(QStringLiteral("Проект/Сб/АБВГ.5.idw"));
    WriteDrawing(QStringLiteral("Проект/Сб/АБВГ.123456.003 Вал.idw"), {kA3, kA4});
    WriteDrawing(QStringLiteral("Проект/Сб/АБВГ.7 Вал.idw"));
    WriteDrawing(QStringLiteral("Проект/Сб/АБВГ.8 Клей.idw"));

    struct Case {
        const char* file;  // the component's file name
        const char* found; // relative to the root, "" for none
    };
    const Case cases[] = {
        {"АБВГ.1 Вал.ipt", "Проект/Сб/АБВГ.1 Вал.idw"},
        {"АБВГ.2 Ось.ipt", "Проект/АБВГ.2 Ось.IDW"},
        {"АБВГ.3 Рычаг.ipt", "Проект/Сб/АБВГ.3(1) Рычаг.idw"},
        {"АБВГ.4 Рычаг.ipt", "Проект/АБВГ.4(12) Рычаг.idw"},
        {"АБВГ.5.ipt", "Проект/Сб/АБВГ.5.idw"},
        {"АБВГ.123456.003-01 Вал.ipt", "Проект/Сб/АБВГ.123456.003 Вал.idw"},
        {"АБВГ.123456.003-001 Вал.ipt", "Проект/Сб/АБВГ.123456.003 Вал.idw"},
        {"АБВГ.123456.003-01.02 Вал.ipt", "Проект/Сб/АБВГ.123456.003 Вал.idw"},
        {"АБВГ.7—01 Вал.ipt", ""},
        {"АБВГ.9 Нет.ipt", ""},
    };
    basic::StrArray2 table(3, 0);
    qint32 appVer = 14;
    const qint64 before = inventor::DocumentAccess::OpenCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        qint32 i = AddRecord();
        Record(i).DrawPath = QStringLiteral("прежний");
        QString name = QString::fromUtf8(c.file), full = own + QLatin1Char('/') + name;
        kesp.SP_ReadDrawingSize(host.Path(QStringLiteral("Проект")), i, table, name, full, sbOccu, appVer);
        EXPECT_EQ(Record(i).DrawPath, *c.found ? QDir::toNativeSeparators(host.Path(QString::fromUtf8(c.found)))
                                               : QStringLiteral("прежний"));
    }
    EXPECT_EQ(Record(0).DrawSize, "A3") << "the own folder's drawing";
    EXPECT_EQ(inventor::DocumentAccess::OpenCount() - before, 6) << "eight components, six drawings, one open each";

    // The three executions share one drawing.
    const clsOccu& first = Record(5);
    EXPECT_EQ(first.DrawSize, "*)");
    EXPECT_EQ(first.DrawOboz, "АБВГ.123456.003 Вал");
    EXPECT_EQ(first.DrawPrim, "*)A3,A4");
    for (int k : {6, 7}) {
        EXPECT_EQ(Record(k).DrawSize, first.DrawSize);
        EXPECT_EQ(Record(k).DrawOboz, first.DrawOboz);
        EXPECT_EQ(Record(k).DrawPrim, first.DrawPrim);
    }
    EXPECT_EQ(table.UBound(2), 5) << "one column for each drawing examined";
    EXPECT_EQ(table(0, 0), Record(0).DrawPath) << "the first drawing fills the empty column";

    const qint64 opens = inventor::DocumentAccess::OpenCount();
    for (const char* file : {"АБВГ.123456.003-02 Вал.ipt", "АБВГ.123456.003-03 Вал.ipt"}) {
        qint32 i = AddRecord();
        QString name = QString::fromUtf8(file), full = own + QLatin1Char('/') + name;
        kesp.SP_ReadDrawingSize(parent, i, table, name, full, sbOccu, appVer);
        EXPECT_EQ(Record(i).DrawPrim, "*)A3,A4");
    }
    EXPECT_EQ(inventor::DocumentAccess::OpenCount(), opens) << "the table answers for a drawing seen before";
    qint32 i = AddRecord();
    QString name = QStringLiteral("АБВГ.8 Клей.ipt"), full = own + QStringLiteral("/АБВГ.8 Клей.ipt");
    kesp.SP_ReadDrawingSize(parent, i, table, name, full, sbOccu, appVer);
    EXPECT_EQ(inventor::DocumentAccess::OpenCount(), opens + 1) << "a new drawing is opened once";
    EXPECT_EQ(PanelText("state"), "Определение формата документа АБВГ.8 Клей.idw...");
}

TEST_F(KespFormatsTest, AVirtualComponentIsLookedForBesideTheAssemblyByItsNameLine)
{
    const QString dir = host.Path(QStringLiteral("Узел"));
    WriteDrawing(QStringLiteral("Узел/АБВГ.6 Клей.idw"));
    basic::StrArray2 table(3, 0);
    qint32 appVer = 14, i = AddRecord();
    Record(i).LineNew = QStringLiteral("АБВГ.6 Клей БФ-2");
    QString name = QStringLiteral("<Virtual Component> 1"), full;
    kesp.SP_ReadDrawingSize(dir, i, table, name, full, sbOccu, appVer);
    EXPECT_EQ(name, "АБВГ.6 Клей БФ-2");
    EXPECT_EQ(Record(i).DrawPath, QDir::toNativeSeparators(dir + QStringLiteral("/АБВГ.6 Клей.idw")));
    EXPECT_EQ(Record(i).DrawSize, "A4");

    // A name without a folder that is no virtual component is not looked for.
    qint32 k = AddRecord();
    Record(k).LineNew = QStringLiteral("АБВГ.6 Клей");
    name = QStringLiteral("АБВГ.6 Клей.ipt");
    kesp.SP_ReadDrawingSize(dir, k, table, name, full, sbOccu, appVer);
    EXPECT_EQ(Record(k).DrawPath, "");
}

} // namespace
