#include "mavo/cad/catia/CommonMCADTexts.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"

namespace {

constexpr int kPasses = 10; // the letters alone, then with the digits 1 to 9
constexpr int errObjectNotSet = 91;

bool HasVersionAtEnd(const QString& word)
{
    for (const char* pattern : {"*#[-—]##.##", "*#[-—]###", "*#[-—]##"}) {
        if (basic::Like(word, QString::fromUtf8(pattern)))
            return true;
    }
    return false;
}

// The dash before the version: the last hyphen, else the last em dash.
int VersionDash(const QString& word)
{
    const int hyphen = basic::InStrRev(word, QStringLiteral("-"));
    return hyphen > 0 ? hyphen : basic::InStrRev(word, QStringLiteral("—"));
}

// The text up to and including the first blank; one blank is added when
// there is none, so the word always ends in one.
QString FirstWordWithBlank(const QString& text)
{
    const int blank = basic::InStr(text, QStringLiteral(" "));
    return blank > 0 ? basic::Left(text, blank) : text + QLatin1Char(' ');
}

// The name without its extension; a name without "." is an error, as the
// callers' handlers expect.
QString WithoutExtension(const QString& name)
{
    return basic::Left(name, basic::InStrRev(name, QStringLiteral(".")) - 1);
}

// Splits a first word that ends in one blank at its version dash.
bool SplitWordAtVersion(const QString& word, QString& sBase, QString& sVersion)
{
    if (!HasVersionAtEnd(basic::Left(word, basic::Len(word) - 1)))
        return false;
    const int dash = VersionDash(word);
    sBase = basic::Left(word, dash - 1);
    sVersion = basic::Trim(basic::Mid(word, dash + 1));
    return true;
}

} // namespace

QStringList ZoneLettersList()
{
    return ZoneLettersList(gsViewNameLanguage);
}

QStringList ZoneLettersList(const QString& sLanguage)
{
    const QString alphabet = sLanguage == QLatin1String("1")
                                 ? QStringLiteral("A B C D E F G H J K L M N P Q R S T U V W X Y Z")
                                 : QStringLiteral("А Б В Г Д Е Ж И К Л М Н П Р С Т У Ф Ц Ш Щ Э Ю Я");
    const QStringList letters = alphabet.split(QLatin1Char(' '));
    QStringList list;
    list.reserve(letters.size() * kPasses);
    for (int r = 0; r < kPasses; ++r) {
        for (const QString& letter : letters)
            list.append(r == 0 ? letter : letter + QString::number(r));
    }
    return list;
}

bool TextReplaceCount(QString& sText, bool bReplace, const QString& sFind, const QString& sReplace, int& nFound,
                      int& nReplaced, int nCompareMetod, bool /*bWholeWord*/, bool bFindByMask)
{
    if (sText.isEmpty() || sFind.isEmpty())
        return false;
    if (bFindByMask) {
        if (basic::Like(sText, sFind))
            ++nFound;
        return false;
    }
    const basic::CompareMethod compare = nCompareMetod == 1 ? basic::CompareMethod::Text : basic::CompareMethod::Binary;
    bool replaced = false;
    int p = basic::InStr(sText, sFind, compare);
    while (p != 0) {
        ++nFound;
        // Counting alone steps one character, so overlapping occurrences all
        // count. After a replacement the search goes on behind the inserted
        // text: a copy of sFind in it is never replaced again ("ab" -> "ba"
        // in "abb" gives "bab"), and after an empty replacement the
        // occurrence that has moved up to p is not skipped.
        int next = p + 1;
        if (bReplace) {
            sText = basic::Left(sText, p - 1) + sReplace + basic::Mid(sText, p + basic::Len(sFind));
            ++nReplaced;
            replaced = true;
            next = p + basic::Len(sReplace);
        }
        p = next > basic::Len(sText) ? 0 : basic::InStr(next, sText, sFind, compare);
    }
    return replaced;
}

bool StatusTextSetStop(forms::Panel* pnStatus, const QString& sText)
{
    if (!pnStatus)
        throw basic::BasicError(errObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    pnStatus->Text(sText);
    forms::DoEvents();
    return gbStop;
}

QString ObozFromFileName(const QString& ffn, QString& sVersion)
{
    if (ffn.isEmpty())
        return QString();
    sVersion = QStringLiteral("00") + basic::Space(5);
    const QString name = FileNameFromPath(ffn);
    const int blank = basic::InStr(name, QStringLiteral(" "));
    // A name without a blank, or whose first blank is doubled, is the
    // designation alone; otherwise the designation is its first word.
    const QString d = blank == 0 || basic::Mid(name, blank + 1, 1) == QLatin1String(" ")
                          ? WithoutExtension(name)
                          : basic::Left(name, blank - 1);
    if (HasVersionAtEnd(d)) {
        const int dash = VersionDash(d);
        const QString rest = basic::Mid(d, dash + 1);
        const int restBlank = basic::InStr(rest, QStringLiteral(" "));
        sVersion = basic::Trim(restBlank > 0 ? basic::Left(rest, restBlank - 1) : rest);
        return basic::Left(d, dash - 1);
    }
    const int dBlank = basic::InStr(d, QStringLiteral(" "));
    return dBlank > 0 ? basic::Left(d, dBlank - 1) : d;
}

QString ObozVersionFromFileName(const QString& sFileName, QString& sVersion)
{
    if (sFileName.isEmpty())
        return QString();
    sVersion = QStringLiteral("00");
    const QString word = FirstWordWithBlank(WithoutExtension(sFileName));
    QString base = word;
    SplitWordAtVersion(word, base, sVersion);
    return basic::Trim(base);
}

QString ObozVersionSplit(const QString& sOboz, QString& sVersion)
{
    const QString word = FirstWordWithBlank(sOboz);
    QString base = word;
    SplitWordAtVersion(word, base, sVersion);
    return basic::Trim(base);
}
