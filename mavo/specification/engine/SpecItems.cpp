#include "mavo/specification/engine/SpecItems.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/SpecQuickSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Like.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "quorvanet/IclsFunc.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

using namespace basic;

namespace {

constexpr int kListSlots = 5001;

[[noreturn]] void ListFull()
{
    throw BasicError(errSubscript);
}

// The parts from index k on, each with the comma that stood before it.
QString PartsFrom(const QStringList& parts, int k)
{
    QString text;
    for (int i = k; i < parts.size(); ++i)
        text += QStringLiteral(",") + parts[i];
    return text;
}

// "Base execution" numbers: "0", "00", "000", "00.00" ...
bool AllZeros(const QString& text)
{
    return !text.isEmpty() && text.contains(u'0')
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c == u'0' || c == u'.'; });
}

} // namespace

ItemNumbersRead ItemNumbersFromList(const QString& list, bool restEndsEveryPart)
{
    ItemNumbersRead read;
    QString passedOver;
    auto add = [&](qint32 n) {
        if (read.numbers.size() >= kListSlots)
            ListFull();
        read.numbers.append(n);
    };
    const QStringList parts = Split(list, QStringLiteral(","));
    for (int k = 0; k < parts.size(); ++k) {
        QString prefix, tail;
        const QString number = goFunc->ExtractNaturalNumber(parts[k], &prefix, &tail);
        if (number.isEmpty()) {
            // A part without a number is read past; its text stays in the
            // text after the list, in front of the rest.
            passedOver += QStringLiteral(",") + parts[k];
            continue;
        }
        if (!Trim(prefix).isEmpty()) {
            read.after = passedOver + PartsFrom(parts, k);
            return read;
        }
        const qint32 start = CLng(number.toDouble());
        add(start);
        QString rest = tail;
        QString endText;
        if (Like(tail, QStringLiteral("...#*")))
            endText = Mid(tail, 4);
        else if (Like(tail, QStringLiteral("[-–—]#*")))
            endText = Mid(tail, 2);
        if (!endText.isEmpty()) {
            QString endPrefix;
            const QString endNumber = goFunc->ExtractNaturalNumber(endText, &endPrefix, &rest);
            if (!endNumber.isEmpty()) {
                // A range takes every number from its start to its end that
                // the list does not hold yet, and goes on past those it holds.
                const qint32 end = CLng(endNumber.toDouble());
                const qint32 step = end >= start ? 1 : -1;
                for (qint32 n = start + step; n != end + step; n += step)
                    if (!read.numbers.contains(n))
                        add(n);
            } else {
                rest = tail;
            }
        }
        if (!Trim(rest).isEmpty() && (restEndsEveryPart || k == 0)) {
            read.after = rest + passedOver + PartsFrom(parts, k + 1);
            return read;
        }
    }
    read.after = passedOver;
    return read;
}

ItemNumberList ItemRangesParse(const QString& text, const QStringList& prefixes)
{
    ItemNumberList result{};
    for (const QString& prefix : prefixes) {
        const QStringList pieces = Split(text, prefix);
        if (pieces.size() < 2)
            break;
        for (int p = 1; p < pieces.size(); ++p) {
            const QString& before = pieces[p - 1];
            if (!(before.isEmpty() || before.endsWith(u' ') || before.endsWith(QStringLiteral("\r\n"))))
                continue;
            QString numberPrefix, tail;
            const QString number = goFunc->ExtractNaturalNumber(pieces[p], &numberPrefix, &tail);
            if (number.isEmpty() || !Trim(numberPrefix).isEmpty())
                break;
            ItemNumberList occurrence{};
            int used = 0;
            for (qint32 n : ItemNumbersFromList(number + tail, false).numbers) {
                if (used >= kListSlots)
                    ListFull();
                occurrence[size_t(used++)] = CInt(n);
            }
            ItemNumbersMerge(result, occurrence);
        }
    }
    return result;
}

void ItemNumbersMerge(ItemNumberList& target, const ItemNumberList& source)
{
    for (qint16 n : source) {
        if (n == 0)
            break;
        for (qint16& slot : target) {
            if (slot == n)
                break;
            if (slot == 0) {
                slot = n;
                break;
            }
        }
    }
}

void IntArraySort(std::span<qint16> list, int first, int last)
{
    SpecQuickSort(
        first, last, false, [&](int i) { return list[size_t(i)]; }, std::less<qint16>(),
        [&](int i, int j) { std::swap(list[size_t(i)], list[size_t(j)]); });
}

void StrArraySort(QStringList& list, int first, int last)
{
    SpecQuickSort(
        first, last, false, [&](int i) { return list[i]; },
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; },
        [&](int i, int j) { list.swapItemsAt(i, j); });
}

namespace {

// The folders listed while a ProjectFoldersListedOnce lives: whether each
// holds a project file or a project workbook.
thread_local int listedOnceDepth = 0;
thread_local QHash<QString, bool> listedOnce;

// Names compare without regard to case, as the original's file system
// does; hidden files are not listed.
bool HoldsProjectFile(const QString& folder)
{
    if (listedOnceDepth > 0) {
        if (const auto known = listedOnce.constFind(folder); known != listedOnce.cend())
            return *known;
    }
    const QDir dir(folder);
    bool holds = false;
    for (const char* pattern : {"*.ipj", "*.xlsx"}) {
        if (!dir.entryList({QString::fromLatin1(pattern)}, QDir::Files).isEmpty()) {
            holds = true;
            break;
        }
    }
    if (listedOnceDepth > 0)
        listedOnce.insert(folder, holds);
    return holds;
}

} // namespace

ProjectFoldersListedOnce::ProjectFoldersListedOnce() { ++listedOnceDepth; }

ProjectFoldersListedOnce::~ProjectFoldersListedOnce()
{
    if (--listedOnceDepth == 0)
        listedOnce.clear();
}

QString SP_ProjectNameFromFullFileName(const QString& ffn, QString& sProjDir, QString& sDirProjects,
                                       QString* sRelPath)
{
    QString name;
    return desktop::Guarded(desktop::OnError(QStringLiteral("SP_ProjectNameFromFullFileName"), desktop::vbOKOnly), name, [&] {
        if (ffn.isEmpty())
            return name;
        const QChar sep = QDir::separator();
        const int steps = int(ffn.count(sep)) + 1;
        QString folder = ffn.left(ffn.lastIndexOf(sep));
        if (folder.isEmpty())
            folder = sep;
        for (int step = 0; step < steps; ++step) {
            if (step > 0 && QFileInfo(folder).isDir() && folder != QString(sep)) {
                folder = folder.left(folder.lastIndexOf(sep));
                if (folder.isEmpty())
                    folder = sep;
            }
            sProjDir = folder;
            if (!HoldsProjectFile(folder))
                continue;
            name = folder.mid(folder.lastIndexOf(sep) + 1);
            sDirProjects = folder.left(folder.lastIndexOf(sep));
            if (sRelPath)
                *sRelPath = sDirProjects.isEmpty() ? ffn : QString(ffn).remove(sDirProjects);
            return name;
        }
        return name;
    });
}

QString PoziByInstanceName(const QString& sInstanceName)
{
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        const clsOccu& rec = *goArrOccu[i];
        if (rec.InstanceName == sInstanceName)
            return rec.Pozi.isEmpty() ? QStringLiteral("???") : rec.Pozi;
    }
    return QStringLiteral("???");
}

void OccuDrawFieldsCopy(int nTarget, int nSource)
{
    clsOccu& t = *goArrOccu.at(size_t(nTarget));
    const clsOccu& s = *goArrOccu.at(size_t(nSource));
    t.DrawPath = s.DrawPath;
    t.DrawSize = s.DrawSize;
    t.DrawOboz = s.DrawOboz;
    t.DrawPrim = s.DrawPrim;
    t.ObozNew = s.ObozNew;
    t.ObozOld = s.ObozOld;
    t.SnumNew = s.SnumNew;
    t.SnumOld = s.SnumOld;
    t.DescNew = s.DescNew;
    t.DescOld = s.DescOld;
    t.Material = s.Material;
    t.Pieces = s.Pieces;
    t.Quantity(s.Quantity());
    t.Mass = s.Mass;
    t.Density = s.Density;
    t.Lenght(s.Lenght());
    t.Width(s.Width());
    t.Height(s.Height());
    t.Area = s.Area;
    t.Volume = s.Volume;
}

bool IsUnitText(const QString& text)
{
    for (const char16_t* p : {u"[мm]", u"[мm][23]", u"[кдсмkdcm][мm]", u"[кдсмkdcm][мm][23]", u"[тгtg]",
                              u"[кмkm][тгtg]"})
        if (Like(text, QString::fromUtf16(p)))
            return true;
    return false;
}

QString WiringNoteText(const QString& oboz)
{
    if (oboz.endsWith(QStringLiteral("Э3")))
        return QStringLiteral("Устанавливают при электромонтаже");
    return QStringLiteral("Устанавливают по ") + oboz;
}

int ItemRowFind(const basic::StrArray2& arrDoku, const QString& sVarNumb, const QString& oboz)
{
    QString base, version, rest;
    ObozSplit(oboz, base, version, rest);
    const bool baseExecution = sVarNumb.isEmpty() || AllZeros(sVarNumb);
    for (int row = 0; row <= arrDoku.UBound(2); ++row) {
        const QString& numb = arrDoku(1, row);
        const QString& ver = arrDoku(3, row);
        if ((numb == sVarNumb || (numb.isEmpty() && baseExecution)) && arrDoku(2, row) == base
            && (ver == version || ver.isEmpty() || AllZeros(ver)) && arrDoku(4, row) == rest)
            return row;
    }
    return -1;
}
