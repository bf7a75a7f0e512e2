#pragma once
// For the adapter's tests of reading assemblies into the occurrence
// records: model files written under a project of the test's root, the
// executions table and the call of the occurrence query.
#include "mavo/cad/inventor/tests/KespOccuTest.h"

#include "mavo/specification/engine/clsOccu.h"
#include "platform/forms/Timer.h"
#include "platform/inventor/InventorAssembly.h"

class KespAssemblyTest : public KespOccuListTest {
protected:
    void SetUp() override
    {
        KespOccuListTest::SetUp();
        host.Write(QStringLiteral("Проекты/Проект/Проект.ipj"), QByteArrayLiteral("{}"));
        ASSERT_TRUE(host.application->ProjectsFolder(host.Path(QStringLiteral("Проекты")) + QDir::separator()));
    }

    // A model file of the project; its full path.
    QString Put(const QString& name, const inventor::DocumentData& data)
    {
        return host.WriteDocument(QStringLiteral("Проекты/Проект/") + name, data);
    }
    QString PutPart(const QString& name, double volume = 10, const QString& pnum = QString())
    {
        return Put(name, inventor::FixtureMaker::Part(volume, QStringLiteral("Сталь 3"), pnum));
    }
    // Opens a model of the project shown and active.
    void OpenModel(const QString& name, const inventor::DocumentData& data)
    {
        Open(QStringLiteral("Проекты/Проект/") + name, data);
    }

    // One execution a column: code, number, assembly file.
    struct Execution {
        QString code, number, assembly, base = QStringLiteral("АБВГ.000001.000");
    };
    static basic::StrArray2 Executions(const QList<Execution>& executions)
    {
        basic::StrArray2 arrVar(15, int(executions.size()) - 1);
        for (int v = 0; v < executions.size(); ++v) {
            arrVar(3, v) = QStringLiteral("Проект");
            arrVar(4, v) = executions[v].base;
            arrVar(5, v) = executions[v].code;
            arrVar(6, v) = executions[v].number;
            arrVar(15, v) = executions[v].assembly;
        }
        return arrVar;
    }

    bool Query(basic::StrArray2& arrVar, bool findDraw = false)
    {
        QString ffnAsseDoc;
        basic::StrArray2 arrDoku(11, 0);
        return kesp.SP_OccurrencesQuery(goFunc.get(), arrVar, arrDoku, ffnAsseDoc, vv, kAttrNames, findDraw,
                                        QStringLiteral("1"), QStringLiteral("ITEM"), &statusBar, appVer, &timer);
    }

    // The file names of records 1 on.
    static QStringList Files()
    {
        QStringList files;
        for (size_t k = 1; k < goArrOccu.size(); ++k)
            files.append(goArrOccu[k]->FileName);
        return files;
    }
    static clsOccu& Record(size_t k) { return *goArrOccu.at(k); }

    // The "Kesp" set of an occurrence as stored in an assembly file.
    static inventor::AttributeSetData KespSet(const QString& substitute = QStringLiteral(" "), qint64 position = 0)
    {
        inventor::AttributeSetData set{QStringLiteral("Kesp"), {}};
        if (position > 0)
            set.attributes.append({QStringLiteral("OccuPosition"), inventor::kIntegerType, position, QString()});
        set.attributes.append({QStringLiteral("SubstituteRelativePath"), inventor::kStringType, 0, substitute});
        return set;
    }

    static inline const std::array<QString, 5> kAttrNames = {
        QStringLiteral("L,PL,G_L"), QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Area"),
        QStringLiteral("Volume")};

    int vv = -1;
    qint32 appVer = 0;
    forms::StatusBar statusBar{&form, "sbOccu"};
    forms::Panel* recPanel = statusBar.AddPanel("rec");
    forms::Panel* statePanel = statusBar.AddPanel("state");
    forms::Timer timer{&form, "Timer2"};
};
