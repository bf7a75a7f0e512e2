#pragma once
// Small text, path and file helpers shared by the windows, the specification
// engine and the CAD adapters. None of them keeps state between calls.
// A blank is U+0020, a line break is CR-LF, trimming removes blanks only and
// comparisons are exact unless a helper says otherwise. Paths are native:
// where a helper joins or splits at a folder separator it uses this
// platform's one (on Windows both "\" and "/" count).
#include <QString>

// Line and blank clean-ups.
QString TextToSingleLine(const QString& text);
QString SpacesNormalize(QString& text); // the argument receives the result too
QString DoubleSpacesRemove(const QString& text);
QString TextToOneLine(const QString& text);
void TextJoinLines(QString& text);
QString LineBreaksTidy(const QString& text, const QString& replacement);

// A designation and its execution number joined by "-"; the designation alone
// when the number is empty, "000", "00" or "00.00" (the base execution), and
// "" when the designation is empty.
QString PrefixWithDash(const QString& text, const QString& suffix);

// Splits a designation into base, execution number and document code
// ("ABCD.123456.001-01 СБ": "ABCD.123456.001", "01", "СБ") and returns it
// without its execution number.
QString ObozSplit(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode);

// Paths.
QString PathCombine(const QString& folder, const QString& name);
QString ParentFolderGet(const QString& path);
QString FileNameFromPath(const QString& path);

// What the project-name helper needs of its host application: the folder of
// the active workbook. Either call may throw; the helper ignores failures.
class IWorkbookHost {
public:
    virtual ~IWorkbookHost() = default;
    virtual bool HasActiveWorkbook() const = 0;
    virtual QString ActiveWorkbookPath() const = 0;
};

// The name of the project folder above the "Чертежи", "Схемы" or "Тексты"
// folder of the active workbook ("Проект" when the path holds none of them);
// sPath receives the project folder's path.
QString ProjectNameFromWorkbook(IWorkbookHost* host, QString& sPath);

// Files and title-block texts.
bool IsPictureFile(const QString& path);
QString ApprovedTextGet(const QString& text);
bool GostTextSplit(const QString& text, QString& s1, QString& s2, QString& s3);

// Lays the texts one after another into the buffer (whose length stays) after
// blanking its first 512 characters; stops at the first empty text.
void BufferPack(QString& buffer, const QString& s0, const QString& s1, const QString& s2,
                const QString& s3, const QString& s4, const QString& s5, const QString& s6,
                const QString& s7, const QString& s8, const QString& s9);

// Any entry of that path: normal, hidden or system.
bool FileExists(const QString& path);

// An ordinary file only (a hidden one counts as absent).
bool NormalFileExists(const QString& path);

void ObozNaimSplit(QString& sOboz, QString& sNaim, const QString& sFileName, const QString& sPartNumber,
                   const QString& sDescription);
