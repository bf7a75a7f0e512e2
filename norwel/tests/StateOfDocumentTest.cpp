// Recognition of a sheet's kind and state from its heading cells, and its
// reduction to no document, edit sheet or formed sheet.
#include "NorwelFixture.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

struct Heading {
    qint32 code;
    qint32 colFrmt, colPrim;
    // "A1=text;B1=text", \n a line feed inside a cell.
    const char* cells;
};

// Every accepted heading, in the order of the recognition; the two with a
// choice once in each form.
const std::vector<Heading> kHeadings{
    {1, 1, 7, "A1=Формат;B1=Зона;C1=Поз.;D1=Обозначение;E1=Наименование;F1=Кол.;G1=Приме-\nчание"},
    {2, 3, 24, "C1=Формат;D1=Зона;E1=Поз.;G1=Обозначение;P1=Наименование;V1=Кол.;X1=Приме-\nчание"},
    {2, 3, 18, "C1=Формат;D1=Зона;E1=Поз.;G1=Обозначение;L1=Наименование;P1=Кол.;R1=Приме-\nчание"},
    {2, 3, 17, "C1=Формат;D1=Зона;E1=Поз.;G1=Обозначение;K1=Наименование;O1=Кол.;Q1=Приме-\nчание"},
    {2, 3, 15, "C1=Формат;D1=Зона;E1=Поз.;G1=Обозначение;K1=Наименование;N1=Кол.;O1=Приме-\nчание"},
    {2, 3, 14, "C1=Формат;D1=Зона;E1=Поз.;G1=Обозначение;K1=Наименование;M1=Кол.;N1=Приме-\nчание"},
    {2, 3, 12, "C1=FRMT.;D1=Поз.;E1=Обозначение;I1=Наименование;K1=Кол.;L1=Прим."},
    {3, 1, 16, "A1=Формат;B1=Зона;C1=Поз.;D1=Обозначение;E1=Наименование;F1=Кол. на исполн.;P1=Примечание"},
    {4, 2, 30, "B3=Формат;D3=Зона;F3=Поз.;G3=Обозначение;J3=Наименование;P3=Кол. на исполн.;AD3=Примечание"},
    {4, 1, 29, "A3=Формат;C3=Зона;E3=Поз.;F3=Обозначение;I3=Наименование;O3=Кол. на исполн.;AC3=Примечание"},
    {4, 1, 27, "A3=Формат;B3=Зона;C3=Поз.;D3=Обозначение;G3=Наименование;M3=Кол. на исполн.;AA3=Примечание"},
    {5, 0, 0, "A1=№ строки;B1=Обозначение;C1=Наименование;D1=Куда входит;D2=Обозначение;E2=Кол.;F1=Общее\nкол.;"
              "G1=Примечание"},
    {6, 0, 0, "C1=№ строки;D1=Обозначение;O1=Наименование;AC1=Куда входит;AC2=Обозначение;AJ1=Общее\nкол.;"
              "AK1=Примечание"},
    {10, 0, 0, "A1=№ строки;B1=Наименование;C1=Код продукции;D1=Обозначение\nдокумента\nна поставку;E1=Поставщик;"
               "F1=Куда входит\n(обозначение);G1=Количество;K1=Приме-\nчание"},
    {10, 0, 0, "A1=№ строки;B1=Наименование;C1=Код продукции;D1=Обозначение\nдокумента\nна поставку;E1=Поставщик;"
               "F1=Куда входит (обозначение);G1=Количество;K1=Приме-\nчание"},
    {11, 0, 0, "D1=Наименование;O1=Код продукции;R1=Обозначение\nдокумента\nна поставку;AA1=Поставщик;"
               "AE1=Куда входит\n(обозначение);AJ1=Количество;AQ1=Приме-\nчание"},
    {11, 0, 0, "D1=Наименование;O1=Код продукции;R1=Обозначение\nдокумента\nна поставку;AA1=Поставщик;"
               "AE1=Куда входит (обозначение);AK1=Количество;AR1=Приме-\nчание"},
    {11, 0, 0, "D1=Наименование;E1=Код продукции;F1=Обозначение\nдокумента\nна поставку;G1=Поставщик;"
               "K1=Куда входит (обозначение);P1=Количество;W1=Приме-\nчание"},
    {12, 0, 0, "A1=№ строки;B1=Наименование;C1=Обозначение\nдокумента\nна поставку;D1=Организация,\nвыдавшая\n"
               "разрешение;E1=№ прото-\nкола раз-\nрешения\nи дата;F1=Куда входит\n(обозначение);G1=Приме-\nчание"},
    {13, 0, 0, "C1=№ строки;D1=Наименование;Q1=Обозначение\nдокумента\nна поставку;Z1=Организация,\nвыдавшая\n"
               "разрешение;AF1=№ прото-\nкола раз-\nрешения\nи дата;AI1=Куда входит\n(обозначение);AP1=Приме-\nчание"},
    {7, 0, 0, "A1=Зона;B1=Поз.\nобозна-\nчение;C1=Наименование;D1=Кол.;E1=Примечание"},
    {8, 0, 0, "A1=Поз.\nобозна-\nчение;B1=Наименование;C1=Кол.;D1=Примечание"},
    {9, 0, 0, "C1=Зона;D1=Поз.\nобозна-\nчение;H1=Наименование;U1=Кол.;W1=Примечание"},
    {9, 0, 0, "C1=Зона;D1=Поз.\nобозна-\nчение;G1=Наименование;O1=Кол.;Q1=Примечание"},
    {9, 0, 0, "C1=Зона;D1=Поз.\nобозна-\nчение;G1=Наименование;N1=Кол.;P1=Примечание"},
    {9, 0, 0, "C1=Зона;D1=Поз.\nобозна-\nчение;G1=Наименование;M1=Кол.;N1=Примечание"},
    {9, 0, 0, "C1=Поз.\nобозна-\nчение;G1=Наименование;M1=Кол.;N1=Примечание"},
    {9, 0, 0, "C1=Поз.\nобозна-\nчение;E1=Наименование;J1=Кол.;K1=Примечание"},
    {9, 0, 0, "D1=Поз.\nобозна-\nчение;G1=Наименование;L1=Кол.;M1=Примечание"},
    {9, 0, 0, "C1=Поз.\nобозна-\nчение;G1=Наименование;U1=Кол.;W1=Примечание"},
    {16, 0, 0, "A1=Проводник;B1=Поз.;C1=Откуда идет;D1=Куда поступает;E1=Длина;F1=Примечание"},
    {17, 0, 0, "C1=Проводник;G1=Поз.;I1=Откуда идет;P1=Куда поступает;S1=Длина;W1=Примечание"},
    {14, 0, 0, "A1=№ строки;B1=Обозначение, имя файла,\nразмер файла (байт), контрольная сумма;C1=Наименование;"
               "D1=Примечание"},
    {15, 0, 0, "C1=№ строки;D1=Обозначение, имя файла,\nразмер файла (байт), контрольная сумма;P1=Наименование;"
               "W1=Примечание"},
    {20, 0, 0, "A1=№ строки;B1=Имя файла;C1=Программа;D1=Примечание"},
    {21, 0, 0, "C1=№ строки;D1=Имя файла;P1=Программа;W1=Примечание"},
    {18, 0, 0, "A1=Обозначение документа;B1=Наименование документа;C1=Кол.\nэкз.,\nшт.;D1=№\nэкз.;"
               "E1=Место\nнахождения"},
    {19, 0, 0, "C1=Обозначение документа;M1=Наименование документа;S1=Кол.\nэкз.,\nшт.;U1=№\nэкз.;"
               "W1=Место\nнахождения"},
    {22, 0, 0, "A1=Обозначение;B1=Разработал;C1=Изготовил;D1=Согласовал;E1=Утвердил"},
    {23, 0, 0, "C1=Обозначение;L1=Разработал;P1=Изготовил;R1=Согласовал;V1=Утвердил"},
};

using Cells = std::vector<std::pair<QString, QString>>;

Cells Parse(const char* cells)
{
    Cells parsed;
    for (const QString& item : QString::fromUtf8(cells).split(QLatin1Char(';'))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        parsed.emplace_back(item.left(eq), item.mid(eq + 1));
    }
    return parsed;
}

class StateOfDocumentTest : public NorwelTest {
protected:
    excel::Worksheet SheetWith(const Cells& cells)
    {
        excel::Worksheet ws = book.Worksheets().Add();
        for (const auto& [cell, text] : cells)
            ws.Range(cell).setValue(text);
        return ws;
    }
    qint32 State(excel::Worksheet ws) { return norwel.StateOfDocument(&ws); }
};

TEST_F(StateOfDocumentTest, EveryAcceptedHeadingGivesItsCodeAndColumns)
{
    for (const Heading& h : kHeadings) {
        excel::Worksheet ws = SheetWith(Parse(h.cells));
        // Further content beside the heading changes nothing.
        ws.Range("AZ40").setValue("Формат");
        qint32 rowHead = 0, colFrmt = -5, colPrim = -5;
        EXPECT_EQ(norwel.StateOfDocument(&ws, &rowHead, &colFrmt, &colPrim), h.code) << h.cells;
        EXPECT_EQ(rowHead, h.code == 4 ? 3 : 1) << h.cells;
        EXPECT_EQ(colFrmt, h.colFrmt ? h.colFrmt : -5) << h.cells;
        EXPECT_EQ(colPrim, h.colPrim ? h.colPrim : -5) << h.cells;
    }
}

// The heading spoilt in one cell: a carriage return before each line feed,
// a trailing blank, other letter case. No such sheet is taken for its kind.
TEST_F(StateOfDocumentTest, AHeadingIsRecognisedOnlyWithItsExactTexts)
{
    const std::function<QString(const QString&)> spoilers[] = {
        [](const QString& t) { return t.contains('\n') ? QString(t).replace("\n", "\r\n") : QString(); },
        [](const QString& t) { return t + " "; },
        [](const QString& t) { return t.toLower() != t ? t.toLower() : QString(); },
    };
    for (const Heading& h : kHeadings) {
        const Cells cells = Parse(h.cells);
        for (const auto& spoil : spoilers)
            for (size_t i = 0; i < cells.size(); ++i) {
                Cells spoilt = cells;
                spoilt[i].second = spoil(cells[i].second);
                if (spoilt[i].second.isEmpty())
                    continue;
                const qint32 code = State(SheetWith(spoilt));
                // A spoilt formed heading may still be another accepted
                // layout of the same kind, never its own test.
                EXPECT_NE(code, h.code) << h.cells << " cell " << i << ": " << spoilt[i].second.toStdString();
            }
    }
}

TEST_F(StateOfDocumentTest, AOneLineNoteTitleIsNoFormASpecification)
{
    Cells cells = Parse(kHeadings[0].cells);
    cells.back().second = "Примечание";
    EXPECT_EQ(State(SheetWith(cells)), 0);
}

TEST_F(StateOfDocumentTest, AnEmptySheetIsNoDocumentAndKeepsTheCallersColumns)
{
    qint32 rowHead = 7, colFrmt = 11, colPrim = 12, sod = 99;
    bool isSpb = true;
    EXPECT_EQ(norwel.StateOfDocument(&sheet, &rowHead, &colFrmt, &colPrim), 0);
    EXPECT_EQ(rowHead, 1);
    EXPECT_EQ(colFrmt, 11);
    EXPECT_EQ(colPrim, 12);
    EXPECT_EQ(norwel.DocumIsForm(sheet, &sod, &isSpb), -1);
    EXPECT_EQ(sod, 0);
    EXPECT_FALSE(isSpb);
}

TEST_F(StateOfDocumentTest, DocumIsFormReducesAllCodes)
{
    std::map<qint32, const char*> firstOfCode;
    for (const Heading& h : kHeadings)
        firstOfCode.try_emplace(h.code, h.cells);
    ASSERT_EQ(firstOfCode.size(), 23u);
    for (const auto& [code, cells] : firstOfCode) {
        excel::Worksheet ws = SheetWith(Parse(cells));
        qint32 sod = -1;
        bool isSpb = false;
        const std::set<qint32> kFormed{2, 4, 6, 9, 11, 13, 15, 17, 19, 21, 23};
        const qint32 formed = kFormed.count(code) ? 1 : 0;
        EXPECT_EQ(norwel.DocumIsForm(ws, &sod, &isSpb), formed) << code;
        EXPECT_EQ(sod, code);
        EXPECT_EQ(isSpb, code == 3 || code == 4) << code;
    }
}

TEST_F(StateOfDocumentTest, WithoutASheetTheCurrentOneIsExaminedAndHandedBack)
{
    excel::Worksheet none;
    EXPECT_EQ(norwel.StateOfDocument(&none), 0) << "no current worksheet yet: no error, no document";
    EXPECT_TRUE(none.IsNothing());

    norwel.Blank_PE(sheet, false, "Arial", false);
    EXPECT_EQ(norwel.StateOfDocument(&none), 8);
    EXPECT_TRUE(none == sheet);
    EXPECT_EQ(norwel.StateOfDocument(), 8);
}

} // namespace
