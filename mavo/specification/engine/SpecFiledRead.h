#pragma once
// A filed specification read back: in the document-filing mode the
// product's sheet of the project workbook (an edit sheet or formed pages,
// form A or B) gives back the title-block record and what the user once
// entered: the documents, the kits and the notes.
//
// The lists are indexed (cell, record). Documentation, 12 cells: 0 type id,
// 1 execution number ("" for all executions), 2 base designation, 3
// execution suffix, 4 document code, 5 and 6 type names, 7 format, 8 note,
// 9-11 group, order and weight of the type. Kits, 9 cells: 0 "0", 1
// execution number, 2 position, 3 format, 4 designation, 5 name, 6
// quantity, 7 note, 8 section code "7".
#include "platform/basic/StrArray2.h"
#include "platform/excel/Excel.h"

#include <QString>
#include <QStringList>
#include <vector>

class IclsAttDoc;
namespace forms {
class StatusBar;
}

// Columns found in the heading row (0: not found), of the value table.
extern qint32 gnColFormat;
extern qint32 gnColPozi;
extern qint32 gnColOboz;
extern qint32 gnColNaim;
extern qint32 gnColKoli;
extern qint32 gnColPrim;
// The page geometry of the sheet being read, in sheet rows.
extern bool gbSpecEdit;
extern qint32 gnHeadRowsCount;
extern qint32 gnContentRows1;
extern qint32 gnContentRows2;
extern qint32 gnRows1;
extern qint32 gnRows2;

// The cells of a sheet from row 1 and the format column on, as trimmed
// texts, 1-based (row, column). A cell outside raises error 9, as the
// readers' arrays do for a heading that was not found.
class SpecValues {
public:
    SpecValues() = default;
    explicit SpecValues(const basic::Variant& value);
    SpecValues(int rows, int cols) : m_rows(rows), m_cols(cols), m_cells(size_t(rows) * size_t(cols)) {}
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    const QString& operator()(int row, int col) const;
    QString& operator()(int row, int col);

private:
    int m_rows = 0;
    int m_cols = 0;
    std::vector<QString> m_cells;
};

// Finds the product's sheet in the project workbook or its side files and
// reads it; without one, "Спецификация, размещенная по системе ДоврелДок,
// не найдена". An application made for the reading is always quit.
void DocKomtNoteFromFiledSpec(IclsAttDoc& oAD, const QString& sDirPj, const QString& sPj,
                              const basic::StrArray2& arrVar, const basic::StrArray2& arrTDoc,
                              basic::StrArray2& arrDoku, basic::StrArray2& arrKomt, QStringList& arrNote,
                              forms::StatusBar* sbOccu, const QString& sFontName);
void SpecSheetRead(excel::Worksheet& oSheet, IclsAttDoc& oAD, const basic::StrArray2& arrVar,
                   const basic::StrArray2& arrTDoc, basic::StrArray2& arrDoku, basic::StrArray2& arrKomt,
                   QStringList& arrNote, forms::StatusBar* sbOccu);
void DocKomtNoteFromSpec(const SpecValues& arr, qint32 rowHead, const basic::StrArray2& arrVar,
                         const basic::StrArray2& arrTDoc, basic::StrArray2& arrDoku, basic::StrArray2& arrKomt,
                         QStringList& arrNote);

// The next content row after r (r moves onto it): its format, position,
// designation, name, quantity and note; empty past the last row.
struct SpecRow {
    QString format, pozi, oboz, naim, koli, prim;
    bool hasKoli = false;
};
SpecRow SpecRowRead(const SpecValues& arr, qint32& r, qint32 lastRow, bool bPageTrack, qint32& rowHeadVar);

void SectDokuRead(const SpecValues& arr, qint32& r, qint32 lastRow, qint32& rowHeadVar, const QString& sVarNumb,
                  basic::StrArray2& arrDoku, const basic::StrArray2& arrTDoc, const QString& sStop);
void SectRead(const SpecValues& arr, qint32& r, qint32 lastRow, qint32& rowHeadVar, const QString& sVarNumb,
              basic::StrArray2& arrKomt, const QString& sSect, const QString& sStop);
void SectNoteRead(const SpecValues& arr, QStringList& arrNote, qint32& r, qint32 lastRow);
