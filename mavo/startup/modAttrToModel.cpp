/*
 * Pairs a fixed list of title block fields with a table of text settings, both indexed by the same
 * row number. The constant list supplies each field's codes and caption, while the global table
 * starts blank and carries the values that can change. The key builders turn a row number into the
 * name of a stored setting, so reordering the rows would attach saved settings to other fields.
 */
#include "mavo/startup/modAttrToModel.h"

namespace {

struct Row {
    const char* codes; // comma-separated when a row stands for several texts
    const char* caption;
};

// Rows in order 0 to 37. Some captions repeat (rows 4 and 7, 9 and 32):
// the row number, not the caption, identifies a field.
const Row kRows[kAttrToModelRows] = {
    {"PROJ", "Индекс (код, шифр) проекта"},
    {"PERV", "Перв. примен."},
    {"SPRA", "Справ. №"},
    {"INPO", "Инв. № подл."},
    {"INPD", "Подп. и дата"},
    {"INVZ", "Взам. инв. №"},
    {"INDU", "Инв. № дубл."},
    {"INDD", "Подп. и дата"},
    {"IZME", "Изм."},
    {"IZML", "Лист"},
    {"NDOC", "№ докум."},
    {"IZMD", "Дата Изм."},
    {"DESI", "Разраб."},
    {"CHEC", "Пров."},
    {"TCON", "Т. контр."},
    {"ADDB", "Доб. поле"},
    {"ADDF", "Доб. фамилия"},
    {"NCON", "Н. контр."},
    {"APPR", "Утв."},
    {"DESD", "Дата Разраб."},
    {"CHED", "Дата Пров."},
    {"TCOD", "Дата Т. контр."},
    {"ADDD", "Дата Доб. поле"},
    {"NCOD", "Дата Н. котр."}, // spelled so in the product
    {"APPD", "Дата Утв."},
    {"OBOZ", "Обозначение"},
    {"NAIM", "Наименование"},
    {"TDOC", "Вид документа"},
    {"MATE", "Материал"},
    {"L1,L2,L3", "Лит."},
    {"MASS", "Масса"},
    {"SCAL", "Масштаб"},
    {"PAGE", "Лист"},
    {"PAGS", "Листов"},
    {"FIRM", "Организация-разработчик"},
    {"ICUS", "Индекс заказчика"},
    {"ALIT", "Номер решения и год утверждения документации соответствующей литеры"},
    {"ADOC", "Номер решения и год утверждения документации"},
};

basic::StrArray2 NewTable()
{
    basic::StrArray2 table;
    // The bounds are the highest indexes, not sizes: the column comes first, 0 to 3, then the row.
    table.ReDim(3, kAttrToModelRows - 1);
    return table;
}

bool IsRow(int row) { return row >= 0 && row < kAttrToModelRows; }

} // namespace

basic::StrArray2 gtArrAttrToModel = NewTable();

// Both words are spelled "Attrubute" in the stored keys.
QString AttrToModelKey(int row) { return QStringLiteral("AttrubuteToModel") + QString::number(row); }
QString AttrToTitleKey(int row) { return QStringLiteral("AttrubuteToTitle") + QString::number(row); }

bool AttrToTitleIsOn(int row)
{
    // Just the exact text "1" counts as on; an empty cell is off. The row is not checked here, so
    // callers must pass a valid one.
    return gtArrAttrToModel(kAttrToModelFlag, row) == QLatin1String("1");
}

QStringList AttrToModelCodes(int row)
{
    // Row 29 gives three codes, L1, L2 and L3; a row out of range gives an empty list.
    return IsRow(row) ? QString::fromUtf8(kRows[row].codes).split(QLatin1Char(',')) : QStringList();
}

QString AttrToModelCaption(int row)
{
    return IsRow(row) ? QString::fromUtf8(kRows[row].caption) : QString();
}
