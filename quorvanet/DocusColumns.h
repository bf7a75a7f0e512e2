#pragma once
// The columns of a document's row in DOCUS and the attributes of the record
// (named as its properties) that the store writes into them and the load
// reads back. One table for both directions, so that what is stored and what
// is loaded cannot drift apart.
#include <array>
#include <cstddef>
#include <string_view>

namespace quorvanet_docus {

struct Column {
    const char* name;      // column of DOCUS
    const char* attribute; // written by the insert and read by the load; nullptr: neither
    const char* updated;   // written by the update
};

// In the column order of the table. CMPU and NOW are no attributes: the store
// writes the computer's name and the time beside these; DOCU_ID is the
// database's own. The update writes OBOZ only when the record has one.
inline constexpr std::array kColumns = {
    Column{"FILE", "aFile", "aFile"},
    Column{"SHEE", "aShee", "aShee"},
    Column{"PROJ", "aProj", "aProj"},
    Column{"PERV", "aPerv", "aPerv"},
    Column{"OBOZ", "aOboz", "aOboz"},
    // The insert keeps the line breaks, the update the one-line form.
    Column{"NAIM", "aNaim", "aNaimDB"},
    Column{"TDOC", "aTdoc", "aTdoc"},
    Column{"MATE", "aMate", "aMateDB"},
    Column{"LITE", "aLite", "aLite"},
    Column{"MASS", "aMass", "aMass"},
    Column{"SCAL", "aScal", "aScal"},
    Column{"PAGE", "aPage", "aPage"},
    Column{"PAGS", "aPags", "aPags"},
    Column{"FIRM", "aFirm", "aFirm"},
    Column{"FORM", "aForm", "aForm"},
    Column{"IZME", "aIzme", "aIzme"},
    Column{"IZMK", "aIzmk", "aIzmk"},
    Column{"IZML", "aIzml", "aIzml"},
    Column{"NDOC", "aNdoc", "aNdoc"},
    Column{"IZMD", "aIzmd", "aIzmd"},
    Column{"DESI", "aDesi", "aDesi"},
    Column{"CHEC", "aChec", "aChec"},
    Column{"TCON", "aTcon", "aTcon"},
    Column{"ADDB", "aAddb", "aAddb"},
    Column{"ADDF", "aAddf", "aAddf"},
    Column{"NCON", "aNcon", "aNcon"},
    Column{"APPR", "aAppr", "aAppr"},
    Column{"DESD", "aDesd", "aDesd"},
    Column{"CHED", "aChed", "aChed"},
    Column{"TCOD", "aTcod", "aTcod"},
    Column{"ADDD", "aAddd", "aAddd"},
    Column{"NCOD", "aNcod", "aNcod"},
    Column{"APPD", "aAppd", "aAppd"},
    // The agreement rows: only the update writes them, nothing reads them.
    Column{"JOB7", nullptr, "aJob7"},
    Column{"JOB8", nullptr, "aJob8"},
    Column{"JOB9", nullptr, "aJob9"},
    Column{"FAM7", nullptr, "aFam7"},
    Column{"FAM8", nullptr, "aFam8"},
    Column{"FAM9", nullptr, "aFam9"},
    Column{"DAT7", nullptr, "aDat7"},
    Column{"DAT8", nullptr, "aDat8"},
    Column{"DAT9", nullptr, "aDat9"},
    Column{"SPRA", "aSpra", "aSpra"},
    Column{"ALIT", "aAlit", "aAlit"},
    Column{"ADOC", "aAdoc", "aAdoc"},
    Column{"ICUS", "aIcus", "aIcus"},
    Column{"INPO", "aInpo", "aInpo"},
    Column{"INVZ", "aInvz", "aInvz"},
    Column{"INDU", "aIndu", "aIndu"},
    Column{"INPD", "aInpd", "aInpd"},
    Column{"INDD", "aIndd", "aIndd"},
    Column{"OBOZ_LU", "ObozLU", "ObozLU"},
    Column{"TIT_YES", "TitYes", "TitYes"},
    Column{"TIT_DEPA", "TitDepa", "TitDepa"},
    Column{"TIT_OKP", "TitCode", "TitCode"},
    Column{"TIT_MARK", "TitMark", "TitMark"},
    Column{"TIT_YEAR", "TitYear", "TitYear"},
    // The title-page families: element i of the views Stamp, Post, Postf and
    // Postd is the field that ends in i.
    Column{"TIT_STAMP0", "Stamp0", "Stamp0"},
    Column{"TIT_STAMP1", "Stamp1", "Stamp1"},
    Column{"TIT_STAMP2", "Stamp2", "Stamp2"},
    Column{"TIT_STAMP3", "Stamp3", "Stamp3"},
    Column{"TIT_STAMP4", "Stamp4", "Stamp4"},
    Column{"TIT_STAMP5", "Stamp5", "Stamp5"},
    Column{"TIT_POST0", "Post0", "Post0"},
    Column{"TIT_POST1", "Post1", "Post1"},
    Column{"TIT_POST2", "Post2", "Post2"},
    Column{"TIT_POST3", "Post3", "Post3"},
    Column{"TIT_POST4", "Post4", "Post4"},
    Column{"TIT_POST5", "Post5", "Post5"},
    Column{"TIT_POSTF0", "Postf0", "Postf0"},
    Column{"TIT_POSTF1", "Postf1", "Postf1"},
    Column{"TIT_POSTF2", "Postf2", "Postf2"},
    Column{"TIT_POSTF3", "Postf3", "Postf3"},
    Column{"TIT_POSTF4", "Postf4", "Postf4"},
    Column{"TIT_POSTF5", "Postf5", "Postf5"},
    Column{"TIT_POSTD0", "Postd0", "Postd0"},
    Column{"TIT_POSTD1", "Postd1", "Postd1"},
    Column{"TIT_POSTD2", "Postd2", "Postd2"},
    Column{"TIT_POSTD3", "Postd3", "Postd3"},
    Column{"TIT_POSTD4", "Postd4", "Postd4"},
    Column{"TIT_POSTD5", "Postd5", "Postd5"},
    Column{"FILEAI", "aFileAI", "aFileAI"},
};

// The order in which a load writes the attributes of the row into the record
// (each column's attribute is the one of kColumns).
inline constexpr std::array kLoadOrder = {
    "FILE", "SHEE", "PERV", "PROJ", "SPRA", "IZME", "IZML", "IZMK", "NDOC", "IZMD",
    "DESI", "CHEC", "TCON", "ADDB", "ADDF", "NCON", "APPR", "DESD", "CHED", "TCOD",
    "ADDD", "NCOD", "APPD", "OBOZ", "NAIM", "TDOC", "MATE", "LITE", "MASS", "SCAL",
    "PAGE", "PAGS", "FIRM", "FORM", "INPO", "INPD", "INVZ", "INDU", "INDD", "ALIT",
    "ADOC", "ICUS", "OBOZ_LU", "TIT_YES", "TIT_DEPA", "TIT_MARK", "TIT_OKP", "TIT_YEAR",
    "TIT_STAMP0", "TIT_STAMP1", "TIT_STAMP2", "TIT_STAMP3", "TIT_STAMP4", "TIT_STAMP5",
    "TIT_POST0", "TIT_POST1", "TIT_POST2", "TIT_POST3", "TIT_POST4", "TIT_POST5",
    "TIT_POSTF0", "TIT_POSTF1", "TIT_POSTF2", "TIT_POSTF3", "TIT_POSTF4", "TIT_POSTF5",
    "TIT_POSTD0", "TIT_POSTD1", "TIT_POSTD2", "TIT_POSTD3", "TIT_POSTD4", "TIT_POSTD5",
    "FILEAI",
};

// The column of that name; nullptr when the table has none.
constexpr const Column* ColumnNamed(const char* name)
{
    for (const Column& column : kColumns) {
        if (std::string_view(column.name) == name)
            return &column;
    }
    return nullptr;
}

// The load reads exactly the columns that the insert writes.
constexpr bool LoadReadsWhatInsertWrites()
{
    std::size_t written = 0;
    for (const Column& column : kColumns)
        written += column.attribute ? 1 : 0;
    for (const char* name : kLoadOrder) {
        const Column* column = ColumnNamed(name);
        if (!column || !column->attribute)
            return false;
    }
    return written == kLoadOrder.size();
}
static_assert(LoadReadsWhatInsertWrites());

} // namespace quorvanet_docus
