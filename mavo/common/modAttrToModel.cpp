#include "mavo/common/modAttrToModel.h"

namespace {

struct Row {
    const char* codes; // comma-separated when a row stands for several texts
    const char* attribute; // the attribute record's property
    const char* caption;
};

// Rows in order 0 to 37. Some captions repeat (rows 4 and 7, 9 and 32):
// the row number, not the caption, identifies a field.
const Row kRows[kAttrToModelRows] = {
    {"PROJ", "aProj", "Индекс (код, шифр) проекта"},
    {"PERV", "aPerv", "Перв. примен."},
    {"SPRA", "aSpra", "Справ. №"},
    {"INPO", "aInpo", "Инв. № подл."},
    {"INPD", "aInpd", "Подп. и дата"},
    {"INVZ", "aInvz", "Взам. инв. №"},
    {"INDU", "aIndu", "Инв. № дубл."},
    {"INDD", "aIndd", "Подп. и дата"},
    {"IZME", "aIzme", "Изм."},
    {"IZML", "aIzml", "Лист"},
    {"NDOC", "aNdoc", "№ докум."},
    {"IZMD", "aIzmd", "Дата Изм."},
    {"DESI", "aDesi", "Разраб."},
    {"CHEC", "aChec", "Пров."},
    {"TCON", "aTcon", "Т. контр."},
    {"ADDB", "aAddb", "Доб. поле"},
    {"ADDF", "aAddf", "Доб. фамилия"},
    {"NCON", "aNcon", "Н. контр."},
    {"APPR", "aAppr", "Утв."},
    {"DESD", "aDesd", "Дата Разраб."},
    {"CHED", "aChed", "Дата Пров."},
    {"TCOD", "aTcod", "Дата Т. контр."},
    {"ADDD", "aAddd", "Дата Доб. поле"},
    {"NCOD", "aNcod", "Дата Н. котр."}, // spelled so in the product
    {"APPD", "aAppd", "Дата Утв."},
    {"OBOZ", "aOboz", "Обозначение"},
    {"NAIM", "aNaim", "Наименование"},
    {"TDOC", "aTdoc", "Вид документа"},
    {"MATE", "aMate", "Материал"},
    {"L1,L2,L3", "aLite", "Лит."},
    {"MASS", "aMass", "Масса"},
    {"SCAL", "aScal", "Масштаб"},
    {"PAGE", "aPage", "Лист"},
    {"PAGS", "aPags", "Листов"},
    {"FIRM", "aFirm", "Организация-разработчик"},
    {"ICUS", "aIcus", "Индекс заказчика"},
    {"ALIT", "aAlit", "Номер решения и год утверждения документации соответствующей литеры"},
    {"ADOC", "aAdoc", "Номер решения и год утверждения документации"},
};

basic::StrArray2 NewTable()
{
    basic::StrArray2 table;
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
    return gtArrAttrToModel(kAttrToModelFlag, row) == QLatin1String("1");
}

QStringList AttrToModelCodes(int row)
{
    return IsRow(row) ? QString::fromUtf8(kRows[row].codes).split(QLatin1Char(',')) : QStringList();
}

QString AttrToModelAttribute(int row)
{
    return IsRow(row) ? QString::fromLatin1(kRows[row].attribute) : QString();
}

QString AttrToModelCaption(int row)
{
    return IsRow(row) ? QString::fromUtf8(kRows[row].caption) : QString();
}
