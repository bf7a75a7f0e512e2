// Recognition of what a worksheet holds from the texts of its heading cells.
#include "norwel/clsNorwel.h"

#include <QStringList>
#include <vector>

namespace {

// One cell of a heading test: the cell (or cells, "AJ1|AK1": any of them)
// and the text it must show (or texts, "a|b": any of them), compared
// exactly, line feeds included.
struct HeadingCell {
    const char* cells;
    const char* texts;
};

struct HeadingTest {
    qint32 code;
    std::vector<HeadingCell> cells;
    qint32 colFrmt = 0; // the specifications' format and note columns
    qint32 colPrim = 0;
};

const char* const kPrim2 = "Приме-\nчание";
const char* const kPoziPe = "Поз.\nобозна-\nчение";
const char* const kKudaVhodit = "Куда входит\n(обозначение)|Куда входит (обозначение)";
const char* const kPostavka = "Обозначение\nдокумента\nна поставку";
const char* const kRazresh = "Организация,\nвыдавшая\nразрешение";
const char* const kProtokol = "№ прото-\nкола раз-\nрешения\nи дата";
const char* const kVnOboz = "Обозначение, имя файла,\nразмер файла (байт), контрольная сумма";

// In the order they are tried; the first that holds gives the code.
const std::vector<HeadingTest>& HeadingTests()
{
    static const std::vector<HeadingTest> tests{
        {1, {{"A1", "Формат"}, {"B1", "Зона"}, {"C1", "Поз."}, {"D1", "Обозначение"}, {"E1", "Наименование"},
             {"F1", "Кол."}, {"G1", kPrim2}}, 1, 7},
        {2, {{"C1", "Формат"}, {"D1", "Зона"}, {"E1", "Поз."}, {"G1", "Обозначение"}, {"P1", "Наименование"},
             {"V1", "Кол."}, {"X1", kPrim2}}, 3, 24},
        {2, {{"C1", "Формат"}, {"D1", "Зона"}, {"E1", "Поз."}, {"G1", "Обозначение"}, {"L1", "Наименование"},
             {"P1", "Кол."}, {"R1", kPrim2}}, 3, 18},
        {2, {{"C1", "Формат"}, {"D1", "Зона"}, {"E1", "Поз."}, {"G1", "Обозначение"}, {"K1", "Наименование"},
             {"O1", "Кол."}, {"Q1", kPrim2}}, 3, 17},
        {2, {{"C1", "Формат"}, {"D1", "Зона"}, {"E1", "Поз."}, {"G1", "Обозначение"}, {"K1", "Наименование"},
             {"N1", "Кол."}, {"O1", kPrim2}}, 3, 15},
        {2, {{"C1", "Формат"}, {"D1", "Зона"}, {"E1", "Поз."}, {"G1", "Обозначение"}, {"K1", "Наименование"},
             {"M1", "Кол."}, {"N1", kPrim2}}, 3, 14},
        {2, {{"C1", "FRMT."}, {"D1", "Поз."}, {"E1", "Обозначение"}, {"I1", "Наименование"}, {"K1", "Кол."},
             {"L1", "Прим."}}, 3, 12},
        {3, {{"A1", "Формат"}, {"B1", "Зона"}, {"C1", "Поз."}, {"D1", "Обозначение"}, {"E1", "Наименование"},
             {"F1", "Кол. на исполн."}, {"P1", "Примечание"}}, 1, 16},
        {4, {{"B3", "Формат"}, {"D3", "Зона"}, {"F3", "Поз."}, {"G3", "Обозначение"}, {"J3", "Наименование"},
             {"P3", "Кол. на исполн."}, {"AD3", "Примечание"}}, 2, 30},
        {4, {{"A3", "Формат"}, {"C3", "Зона"}, {"E3", "Поз."}, {"F3", "Обозначение"}, {"I3", "Наименование"},
             {"O3", "Кол. на исполн."}, {"AC3", "Примечание"}}, 1, 29},
        {4, {{"A3", "Формат"}, {"B3", "Зона"}, {"C3", "Поз."}, {"D3", "Обозначение"}, {"G3", "Наименование"},
             {"M3", "Кол. на исполн."}, {"AA3", "Примечание"}}, 1, 27},
        {5, {{"A1", "№ строки"}, {"B1", "Обозначение"}, {"C1", "Наименование"}, {"D1", "Куда входит"},
             {"D2", "Обозначение"}, {"E2", "Кол."}, {"F1", "Общее\nкол."}, {"G1", "Примечание"}}},
        {6, {{"C1", "№ строки"}, {"D1", "Обозначение"}, {"O1", "Наименование"}, {"AC1", "Куда входит"},
             {"AC2", "Обозначение"}, {"AJ1", "Общее\nкол."}, {"AK1", "Примечание"}}},
        {10, {{"A1", "№ строки"}, {"B1", "Наименование"}, {"C1", "Код продукции"}, {"D1", kPostavka},
              {"E1", "Поставщик"}, {"F1", kKudaVhodit}, {"G1", "Количество"}, {"K1", kPrim2}}},
        {11, {{"D1", "Наименование"}, {"O1", "Код продукции"}, {"R1", kPostavka}, {"AA1", "Поставщик"},
              {"AE1", kKudaVhodit}, {"AJ1|AK1", "Количество"}, {"AQ1|AR1", kPrim2}}},
        {11, {{"D1", "Наименование"}, {"E1", "Код продукции"}, {"F1", kPostavka}, {"G1", "Поставщик"},
              {"K1", "Куда входит (обозначение)"}, {"P1", "Количество"}, {"W1", kPrim2}}},
        {12, {{"A1", "№ строки"}, {"B1", "Наименование"}, {"C1", kPostavka}, {"D1", kRazresh}, {"E1", kProtokol},
              {"F1", "Куда входит\n(обозначение)"}, {"G1", kPrim2}}},
        {13, {{"C1", "№ строки"}, {"D1", "Наименование"}, {"Q1", kPostavka}, {"Z1", kRazresh}, {"AF1", kProtokol},
              {"AI1", "Куда входит\n(обозначение)"}, {"AP1", kPrim2}}},
        {7, {{"A1", "Зона"}, {"B1", kPoziPe}, {"C1", "Наименование"}, {"D1", "Кол."}, {"E1", "Примечание"}}},
        {8, {{"A1", kPoziPe}, {"B1", "Наименование"}, {"C1", "Кол."}, {"D1", "Примечание"}}},
        {9, {{"C1", "Зона"}, {"D1", kPoziPe}, {"H1", "Наименование"}, {"U1", "Кол."}, {"W1", "Примечание"}}},
        {9, {{"C1", "Зона"}, {"D1", kPoziPe}, {"G1", "Наименование"}, {"O1", "Кол."}, {"Q1", "Примечание"}}},
        {9, {{"C1", "Зона"}, {"D1", kPoziPe}, {"G1", "Наименование"}, {"N1", "Кол."}, {"P1", "Примечание"}}},
        {9, {{"C1", "Зона"}, {"D1", kPoziPe}, {"G1", "Наименование"}, {"M1", "Кол."}, {"N1", "Примечание"}}},
        {9, {{"C1", kPoziPe}, {"G1", "Наименование"}, {"M1", "Кол."}, {"N1", "Примечание"}}},
        {9, {{"C1", kPoziPe}, {"E1", "Наименование"}, {"J1", "Кол."}, {"K1", "Примечание"}}},
        {9, {{"D1", kPoziPe}, {"G1", "Наименование"}, {"L1", "Кол."}, {"M1", "Примечание"}}},
        {9, {{"C1", kPoziPe}, {"G1", "Наименование"}, {"U1", "Кол."}, {"W1", "Примечание"}}},
        {16, {{"A1", "Проводник"}, {"B1", "Поз."}, {"C1", "Откуда идет"}, {"D1", "Куда поступает"}, {"E1", "Длина"},
              {"F1", "Примечание"}}},
        {17, {{"C1", "Проводник"}, {"G1", "Поз."}, {"I1", "Откуда идет"}, {"P1", "Куда поступает"}, {"S1", "Длина"},
              {"W1", "Примечание"}}},
        {14, {{"A1", "№ строки"}, {"B1", kVnOboz}, {"C1", "Наименование"}, {"D1", "Примечание"}}},
        {15, {{"C1", "№ строки"}, {"D1", kVnOboz}, {"P1", "Наименование"}, {"W1", "Примечание"}}},
        {20, {{"A1", "№ строки"}, {"B1", "Имя файла"}, {"C1", "Программа"}, {"D1", "Примечание"}}},
        {21, {{"C1", "№ строки"}, {"D1", "Имя файла"}, {"P1", "Программа"}, {"W1", "Примечание"}}},
        {18, {{"A1", "Обозначение документа"}, {"B1", "Наименование документа"}, {"C1", "Кол.\nэкз.,\nшт."},
              {"D1", "№\nэкз."}, {"E1", "Место\nнахождения"}}},
        {19, {{"C1", "Обозначение документа"}, {"M1", "Наименование документа"}, {"S1", "Кол.\nэкз.,\nшт."},
              {"U1", "№\nэкз."}, {"W1", "Место\nнахождения"}}},
        {22, {{"A1", "Обозначение"}, {"B1", "Разработал"}, {"C1", "Изготовил"}, {"D1", "Согласовал"},
              {"E1", "Утвердил"}}},
        {23, {{"C1", "Обозначение"}, {"L1", "Разработал"}, {"P1", "Изготовил"}, {"R1", "Согласовал"},
              {"V1", "Утвердил"}}},
    };
    return tests;
}

bool Shows(const excel::Worksheet& ws, const HeadingCell& cell)
{
    const QStringList texts = QString::fromUtf8(cell.texts).split(QLatin1Char('|'));
    for (const QString& address : QString::fromUtf8(cell.cells).split(QLatin1Char('|')))
        if (texts.contains(ws.Range(address).Text().toString()))
            return true;
    return false;
}

bool Holds(const excel::Worksheet& ws, const HeadingTest& test)
{
    for (const HeadingCell& cell : test.cells)
        if (!Shows(ws, cell))
            return false;
    return true;
}

} // namespace

qint32 clsNorwel::StateOfDocument(excel::Worksheet* oWorksheet, qint32* rowHead, qint32* colFrmt, qint32* colPrim)
{
    if (rowHead)
        *rowHead = 1;
    qint32 code = 0;
    try {
        excel::Worksheet ws = oWorksheet && !oWorksheet->IsNothing() ? *oWorksheet : moWorksheet;
        if (oWorksheet)
            *oWorksheet = ws;
        for (const HeadingTest& test : HeadingTests()) {
            if (!Holds(ws, test))
                continue;
            code = test.code;
            if (test.colFrmt) {
                if (colFrmt)
                    *colFrmt = test.colFrmt;
                if (colPrim)
                    *colPrim = test.colPrim;
                if (rowHead && code == 4)
                    *rowHead = 3;
            }
            break;
        }
    } catch (...) {
        // The code reached so far: 0 for a sheet that is missing or no sheet.
    }
    return code;
}

qint32 clsNorwel::DocumIsForm(excel::Worksheet& oWorksheet, qint32* sod, bool* IsSPB)
{
    qint32 rowHead = 0, colFrmt = 0, colPrim = 0;
    const qint32 code = StateOfDocument(&oWorksheet, &rowHead, &colFrmt, &colPrim);
    if (sod)
        *sod = code;
    if (IsSPB)
        *IsSPB = code == 3 || code == 4;
    static const qint32 kFormOfCode[24] = {-1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    return code >= 0 && code < 24 ? kFormOfCode[code] : -1;
}
