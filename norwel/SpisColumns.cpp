#include "norwel/SpisColumns.h"

namespace norwel {

const SpisAttribute kSpisDirect[30] = {
    {4, "aProj", "aProj"},   {5, "aPerv", "aPerv"},     {17, "aIzme", "aIzme"},  {18, "aIzml", "aIzml"},
    {19, "aNdoc", "aNdoc"},  {20, "aIzmd", "aIzmd"},    {6, "aDesi", "aDesi"},   {7, "aChec", "aChec"},
    {8, "aAddb", "aAddb"},   {9, "aAddf", "aAddf"},     {10, "aNcon", "aNcon"},  {11, "aAppr", "aAppr"},
    {12, "aDesd", "aDesd"},  {13, "aChed", "aChed"},    {14, "aAddd", "aAddd"},  {15, "aNcod", "aNcod"},
    {16, "aAppd", "aAppd"},  {2, "aOboz", "aOboz"},     {3, "aNaimDB", "aNaim"}, {21, "aLite", "aLite"},
    {22, "aFirmDB", "aFirm"}, {23, "aSpra", "aSpra"},   {24, "aAlit", "aAlit"},  {25, "aAdoc", "aAdoc"},
    {26, "aIcus", "aIcus"},  {27, "aInpo", "aInpo"},    {28, "aInpd", "aInpd"},  {29, "aInvz", "aInvz"},
    {30, "aIndu", "aIndu"},  {31, "aIndd", "aIndd"},
};

QString TitlePageProperty(int title)
{
    static const char* const kTitle[] = {"TitYes", "TitDepa", "TitCode", "TitMark", "TitYear"};
    if (title >= kSpisTitYes && title <= kSpisTitYear)
        return QString::fromLatin1(kTitle[title - kSpisTitYes]);
    static const char* const kStems[] = {"Stamp", "Post", "Postf", "Postd"};
    const int i = title - kSpisTitYear - 1;
    return QString::fromLatin1(kStems[i / 6]) + QString::number(i % 6);
}

int SpisTitleOfVariant(const QString& text)
{
    static const struct {
        const char* text;
        int title;
    } kVariants[] = {{"Индекс", 4}, {"Разраб.", 6}, {"Н. контр.", 10}, {"Изм.", 17}, {"НомИзв", 19}, {"Лит.", 21}};
    for (const auto& v : kVariants)
        if (text == QString::fromUtf8(v.text))
            return v.title;
    return -1;
}

QString SheetLink(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QStringLiteral("'!A1");
}

} // namespace norwel
