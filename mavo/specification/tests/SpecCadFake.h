#pragma once
// A CAD adapter for the specification side's tests: it records every call
// with the arguments that tell calls apart, answers the document questions
// as the test sets them, and reads "assemblies" from the test's own fixture:
// for each execution it sets ffnAsseDoc, arms the timer, pumps events until
// the timer has ticked (as a real adapter's reading takes that long), polls
// the stop request and then lets the fixture append that execution's
// records to goArrOccu.
#include "mavo/common/modGlobals.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/forms/Label.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <functional>
#include <memory>

class SpecCadFake : public ISpecCad {
public:
    // Every call, in order: the member name, then " " and its telling
    // arguments joined by "|".
    QStringList calls;
    // Also told every call as it is recorded, so that a test can keep one
    // journal of this adapter's calls and other doubles' in their order.
    std::function<void(const QString& call)> onCall;

    bool asseDoc = false;
    bool drawDoc = false;
    QString asseFile;
    QString drawFile;
    QString titleBlock;              // empty: no title block
    bool queryResult = true;         // false: the query refuses, as with no assembly active
    qint32 hostVersion = 13;         // what the query stores in appVer
    qint32 leaderNotes = 0;          // what SP_LeaderNoteToItem answers
    bool virtualComponentResult = true;
    QString proeFile;                // what GetProEngineerFile answers ("" as a cancelled dialog)

    // The records of execution vv, appended to goArrOccu (element 0, the top
    // assembly, is made by the query before the first execution).
    std::function<void(int vv)> fillExecution;
    // Polled before each execution; a test "presses Stop" by answering true.
    std::function<bool()> StopRequested = [] { return gbStop; };
    // Appends executions for SP_VarDataFromAsseDraw, and fills AddAssemblyData.
    std::function<void(QString& sProjDir, basic::StrArray2& arrVar)> varDataFromDrawing;
    std::function<void(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb)> assemblyData;
    // What SP_OccurrencesUpdate, SP_DrawingUpdate and SP_SubstituteAdd do
    // beyond being recorded.
    std::function<void(basic::StrArray2& arrVar)> drawingUpdate;
    std::function<void(const QString& ffnSubstitute, bool bAddFromMenu)> substituteAdd;

    using ISpecCad::IsAsseDoc;
    using ISpecCad::IsDrawDoc;

    bool IsAsseDoc(QString& sAssePath) override
    {
        Record(QStringLiteral("IsAsseDoc"));
        sAssePath = asseDoc ? asseFile : QString();
        return asseDoc;
    }
    bool IsDrawDoc(QString& ffnDrawDoc) override
    {
        Record(QStringLiteral("IsDrawDoc"));
        ffnDrawDoc = drawDoc ? drawFile : QString();
        return drawDoc;
    }

    bool SP_OccurrencesQuery(IclsFunc*, basic::StrArray2& arrVar, basic::StrArray2&, QString& ffnAsseDoc, int& vv,
                             const std::array<QString, 5>&, bool bFindPartDraw, const QString& sZagotNaimFrom,
                             const QString& sTitleItem, forms::StatusBar*, qint32& appVer,
                             forms::Timer* oTimer) override
    {
        Record(QStringLiteral("SP_OccurrencesQuery %1|%2|%3")
                     .arg(bFindPartDraw ? QStringLiteral("True") : QStringLiteral("False"), sZagotNaimFrom,
                          sTitleItem));
        appVer = hostVersion;
        if (!queryResult)
            return false;
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        for (vv = 0; vv <= arrVar.UBound(2); ++vv) {
            ffnAsseDoc = arrVar(15, vv);
            ArmAndPump(oTimer);
            if (StopRequested && StopRequested())
                return true;
            if (fillExecution)
                fillExecution(vv);
        }
        return true;
    }

    void SP_OccurrencesUpdate(basic::StrArray2& arrVar, QString& ffnAsseDoc, int& v, bool bPartNumbChange,
                              bool bInSequence, forms::StatusBar*, qint32 appVer, forms::Timer* oTimer) override
    {
        Record(QStringLiteral("SP_OccurrencesUpdate %1|%2|%3")
                     .arg(Bool(bPartNumbChange), Bool(bInSequence))
                     .arg(appVer));
        for (v = 0; v <= arrVar.UBound(2); ++v) {
            ffnAsseDoc = arrVar(15, v);
            ArmAndPump(oTimer);
            if (StopRequested && StopRequested())
                return;
        }
    }

    void SP_DrawingUpdate(basic::StrArray2& arrVar, const QString& sIndexName, bool bItemsUpdate,
                          bool bTableProdsUpdate, const QString& sTitleItem, const QString& sTitlePnum,
                          const QString& sTitleDesc, forms::StatusBar*, qint32& appVer) override
    {
        Record(QStringLiteral("SP_DrawingUpdate %1|%2|%3|%4|%5|%6|%7")
                     .arg(sIndexName, Bool(bItemsUpdate), Bool(bTableProdsUpdate), sTitleItem, sTitlePnum,
                          sTitleDesc)
                     .arg(appVer));
        if (drawingUpdate)
            drawingUpdate(arrVar);
    }

    void SP_SubstituteAdd(QString& ffnSubstitute, const QString& ffnDetachable, const std::array<QString, 5>&,
                          const QString& sCode, const QString& sVarN, const QString& sLite, bool, const QString&,
                          forms::StatusBar*, qint32, bool bAddFromMenu) override
    {
        Record(QStringLiteral("SP_SubstituteAdd %1|%2|%3|%4|%5|%6")
                     .arg(ffnSubstitute, ffnDetachable, sCode, sVarN, sLite, Bool(bAddFromMenu)));
        if (substituteAdd)
            substituteAdd(ffnSubstitute, bAddFromMenu);
    }

    bool AddVirtualComponent(const QString& ffnAsse, QString& sNaimVC) override
    {
        Record(QStringLiteral("AddVirtualComponent %1|%2").arg(ffnAsse, sNaimVC));
        return virtualComponentResult;
    }

    void AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb, const QString&,
                         const QString&) override
    {
        Record(QStringLiteral("AddAssemblyData %1|%2").arg(ffn, sVarNumb));
        if (assemblyData)
            assemblyData(arrVar, ffn, sVarNumb);
    }

    void SP_VarDataFromAsseDraw(QString& sProjDir, basic::StrArray2& arrVar, forms::Label* lblVarCount,
                                int v1) override
    {
        Record(QStringLiteral("SP_VarDataFromAsseDraw %1|%2").arg(sProjDir).arg(v1));
        if (varDataFromDrawing)
            varDataFromDrawing(sProjDir, arrVar);
        // The running count: the executions that name their assembly (a
        // drawing without any leaves the blank one it was given).
        if (lblVarCount) {
            int found = 0;
            for (int v = 0; v <= arrVar.UBound(2); ++v)
                found += arrVar(15, v).isEmpty() ? 0 : 1;
            lblVarCount->Caption(QString::number(found));
        }
    }

    bool TitleBlockIsExist(QString& sTitBlkName) override
    {
        Record(QStringLiteral("TitleBlockIsExist"));
        sTitBlkName = titleBlock;
        return !titleBlock.isEmpty();
    }
    void AttribsFromDrawDoc(IclsAttDoc&, const QString& nameTitle) override
    {
        Record(QStringLiteral("AttribsFromDrawDoc %1").arg(nameTitle));
    }
    qint32 SP_LeaderNoteToItem() override
    {
        Record(QStringLiteral("SP_LeaderNoteToItem"));
        return leaderNotes;
    }

    QString GetProEngineerFile(bool bAsse, bool bPart, const QString& sLabel) override
    {
        calls << QStringLiteral("GetProEngineerFile %1|%2|%3").arg(Bool(bAsse), Bool(bPart), sLabel);
        return proeFile;
    }

    // The calls whose member name is name.
    QStringList CallsOf(const QString& name) const
    {
        QStringList found;
        for (const QString& call : calls)
            if (call == name || call.startsWith(name + QLatin1Char(' ')))
                found << call;
        return found;
    }

private:
    void Record(const QString& call)
    {
        calls << call;
        if (onCall)
            onCall(call);
    }
    // Arms the timer and pumps events until its tick has disarmed it (at
    // most a second), else once.
    static void ArmAndPump(forms::Timer* oTimer)
    {
        if (!oTimer) {
            QCoreApplication::processEvents();
            return;
        }
        oTimer->Enabled(true);
        QElapsedTimer waited;
        waited.start();
        do
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        while (oTimer->Enabled() && oTimer->Interval() > 0 && waited.elapsed() < 1000);
    }
    static QString Bool(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
};
