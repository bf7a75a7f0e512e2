#include "SampleBooks.h"

namespace norwel::tests {

const EditBlank kEditBlanks[12] = {
    {"spa", 1}, {"spb", 3}, {"vsa", 5}, {"pe-zone", 7}, {"pe", 8},  {"vpa", 10},
    {"vi", 12}, {"vn", 14}, {"tb", 16}, {"ve", 18},     {"vf", 20}, {"ud", 22},
};

QList<ProjectDocument> ProjectDocuments()
{
    return {{QStringLiteral("АБВГ.123456.001"), 1},
            {QStringLiteral("АБВГ.123456.002ВП"), 10},
            {QStringLiteral("АБВГ.123456.003ПЭ3"), 7}};
}

bool FillRecord(clsAttDoc& r, const QString& sOboz)
{
    bool known = true;
    for (const char* p : {"aPerv", "aIzme", "aIzml", "aNdoc", "aIzmd", "aDesi", "aChec", "aAddb", "aAddf", "aNcon",
                          "aAppr", "aDesd", "aChed", "aAddd", "aNcod", "aAppd", "aLite", "aSpra", "aAlit", "aAdoc",
                          "aIcus", "aInpo", "aInpd", "aInvz", "aIndu", "aIndd", "TitDepa", "TitCode", "TitMark",
                          "TitYear"})
        known = r.SetProperty(QString::fromLatin1(p), QStringLiteral("%1 значение %2").arg(p, sOboz)) && known;
    r.aOboz(sOboz);
    r.aNaim(QStringLiteral("Блок\r\nпитания"));
    r.aProj(QStringLiteral("Проект\r\nвторая строка"));
    r.aFirm(QStringLiteral("ООО \"Завод\""));
    r.ObozLU(QStringLiteral("А-ЛУ"));
    r.TitYes(QStringLiteral("Да"));
    for (int i = 0; i <= 5; ++i) {
        known = r.SetProperty(QStringLiteral("Stamp%1").arg(i), QStringLiteral("УТВЕРЖДАЮ %1").arg(i)) && known;
        known = r.SetProperty(QStringLiteral("Post%1").arg(i), QStringLiteral("Главный\r\nконструктор %1").arg(i))
                && known;
        known = r.SetProperty(QStringLiteral("Postf%1").arg(i), QStringLiteral("И.И. Иванов %1").arg(i)) && known;
        known = r.SetProperty(QStringLiteral("Postd%1").arg(i), QStringLiteral("0%1.01.2026").arg(i)) && known;
    }
    return known;
}

QStringList KeptProperties()
{
    QStringList names = {"aOboz", "aProj", "aPerv", "aIzme", "aIzml", "aNdoc", "aIzmd", "aDesi", "aChec", "aAddb",
                         "aAddf", "aNcon", "aAppr", "aDesd", "aChed", "aAddd", "aNcod", "aAppd", "aLite", "aFirm",
                         "aSpra", "aAlit", "aAdoc", "aIcus", "aInpo", "aInpd", "aInvz", "aIndu", "aIndd",
                         "ObozLU", "TitYes", "TitDepa", "TitCode", "TitMark", "TitYear"};
    for (const char* stem : {"Stamp", "Post", "Postf", "Postd"})
        for (int i = 0; i <= 5; ++i)
            names << QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(i);
    return names;
}

QMap<QString, QString> CellTexts(const excel::Worksheet& ws)
{
    QMap<QString, QString> texts;
    const excel::Range used = ws.UsedRange();
    for (int r = 1; r <= used.Rows().Count(); ++r)
        for (int c = 1; c <= used.Columns().Count(); ++c) {
            const excel::Range cell = used.Cells(r, c);
            const QString text = cell.Text().toString();
            if (!text.isEmpty())
                texts.insert(cell.Address(false, false), text);
        }
    return texts;
}

void FormProjectDocument(clsNorwel& norwel, excel::Worksheet& ws, const ProjectDocument& doc)
{
    ws.Range(QStringLiteral("A40:F40")).ClearContents();
    const bool spec = doc.sod == 1;
    const bool ledger = doc.sod == 10;
    for (int r = ledger ? 3 : 2; r <= (spec ? 80 : ledger ? 70 : 20); r += 3)
        ws.Cells(r, spec ? 5 : ledger ? 2 : 3).setValue(QStringLiteral("Запись %1").arg(r));
    clsAttDoc record;
    record.TitYes(spec ? QStringLiteral("Да") : QString());
    norwel.Forming(record, ws, QStringLiteral("Код"), 1, true, true, true, spec || ledger, QStringLiteral("1"),
                   QStringLiteral("3"), QStringLiteral("ISOCPEUR"), true);
}

excel::Workbook MakeProjectWorkbook(excel::Application& app, clsNorwel& norwel)
{
    const QString font = QStringLiteral("ISOCPEUR");
    excel::Workbook book = app.Workbooks().Add();
    norwel.FindSPIS(book, font);
    for (const ProjectDocument& doc : ProjectDocuments()) {
        excel::Worksheet ws = book.Worksheets().Add(excel::Worksheet(), book.Sheets()(book.Sheets().Count()));
        ws.setName(doc.sheet);
        norwel.DocumentBlank(ws, doc.sod, font, true);
        clsAttDoc record;
        (void)FillRecord(record, doc.sheet);
        norwel.AttribsToSPIS(ws, record, font);
        clsAttDoc refs;
        norwel.AttribsRefFromSPIS(refs, &ws);
        ws.Range(QString::fromLatin1(kObozRefCell)).setFormulaR1C1(refs.aOboz());
        ws.Range(QString::fromLatin1(kNaimRefCell)).setFormulaR1C1(refs.aNaim());
    }
    return book;
}

excel::Workbook MakeFormedSpecification(excel::Application& app)
{
    const excel::Workbook book = app.Workbooks().Add();
    const excel::Worksheet ws = book.Sheets()(1);
    const char* const heading[][2] = {{"C1", "Формат"}, {"D1", "Зона"}, {"E1", "Поз."}, {"G1", "Обозначение"},
                                      {"K1", "Наименование"}, {"M1", "Кол."}, {"N1", "Приме-\nчание"}};
    for (const auto& [cell, text] : heading)
        ws.Range(QString::fromLatin1(cell)).setValue(QString::fromUtf8(text));
    ws.Rows().setRowHeight(26);
    ws.Rows(1).setRowHeight(40);
    for (int i = 0; i < kFormedRecords; ++i)
        ws.Cells(2 + i, 11).setValue(QStringLiteral("запись %1").arg(i + 1));
    const int block = 2 + kFormedRecords;
    for (int r = block; r < block + 3; ++r) {
        ws.Rows(r).setRowHeight(15);
        ws.Cells(r, 11).setValue(QStringLiteral("основная надпись"));
    }
    ws.Range(ws.Cells(1, 3), ws.Cells(block + 2, 20)).Borders().setLineStyle(excel::xlContinuous);
    ws.Range(ws.Cells(block, 3), ws.Cells(block, 6)).Merge();
    ws.Activate();
    return book;
}

QStringList RolledBackRecords(const excel::Worksheet& ws)
{
    QStringList records;
    for (int r = 2; !ws.Cells(r, 5).Text().toString().isEmpty(); ++r)
        records << ws.Cells(r, 5).Text().toString();
    return records;
}

excel::Worksheet MakeGroupSpecification(excel::Application& app, clsNorwel& norwel, int executions, int records,
                                        const std::function<void(excel::Worksheet&)>& before)
{
    const excel::Workbook book = app.Workbooks().Add();
    excel::Worksheet ws = book.Sheets()(1);
    ws.setName(QStringLiteral("АБВГ.123456.100"));
    if (before)
        before(ws);
    norwel.DocumentBlank(ws, 3, QStringLiteral("ISOCPEUR"), true, executions);
    ws.Range(QStringLiteral("J1")).setValue(QStringLiteral("АБВГ.123456.100-"));
    const auto column = [](int i) { return i <= 10 ? 5 + i : 6 + i; };
    for (int i = 1; i <= executions; ++i) {
        ws.Cells(2, column(i)).setValue(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
        ws.Cells(3, column(i)).setValue(QStringLiteral("О1"));
        ws.Cells(4, column(i)).setValue(QStringLiteral("АБ%1").arg(100 + i));
    }
    ws.Cells(6, 5).setValue(QStringLiteral("Детали"));
    for (int k = 0; k < records; ++k) {
        const int r = 8 + 2 * k;
        ws.Cells(r, 1).setValue(QStringLiteral("А4"));
        ws.Cells(r, 3).setValue(QString::number(k + 1));
        ws.Cells(r, 4).setValue(QStringLiteral("АБВГ.7%1").arg(k + 1, 5, 10, QLatin1Char('0')));
        ws.Cells(r, 5).setValue(QStringLiteral("Деталь %1").arg(k + 1));
        if (k % 4 == 3)
            ws.Cells(r, 16).setValue(QStringLiteral("Прим. %1").arg(k + 1));
        for (int i = 1; i <= executions; ++i)
            ws.Cells(r, column(i)).setValue((k + i) % 3 == 0 ? QStringLiteral("-") : QString::number((k * i) % 5 + 1));
    }
    return ws;
}

} // namespace norwel::tests
