#pragma once
// For the adapter's specification tests: the occurrence records filled
// directly, the executions table, the window's status bar with its panels
// "state" and "rec", and the files read back from disk.
#include "mavo/cad/inventor/tests/KespOccuTest.h"

#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/StrArray2.h"
#include "platform/basic/tests/QtPrinters.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/InventorAssembly.h"

class KespSpecTest : public KespOccuListTest {
protected:
    void SetUp() override
    {
        KespOccuListTest::SetUp();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        ASSERT_TRUE(kesp.IsAIOpen());
    }

    // A record as the reading leaves it: the line read and edited alike,
    // the file under the root (none for a virtual component).
    clsOccu& Record(const QString& line, const QString& file = QString(), const QString& code = QString())
    {
        auto rec = std::make_unique<clsOccu>();
        rec->LineOld = rec->LineNew = line;
        rec->FullFileName = file.isEmpty() ? QString() : host.Path(file);
        rec->ThisVirtComp = file.isEmpty();
        rec->VarCode = code;
        goArrOccu.push_back(std::move(rec));
        return *goArrOccu.back();
    }

    // One execution per assembly file (cell 15), with its code (cell 5).
    basic::StrArray2 Executions(const QStringList& assemblies, const QStringList& codes = {})
    {
        basic::StrArray2 arrVar(15, int(assemblies.size()) - 1);
        for (int v = 0; v < assemblies.size(); ++v) {
            arrVar(15, v) = host.Path(assemblies[v]);
            arrVar(5, v) = codes.value(v);
        }
        return arrVar;
    }

    // The file as it is on disk now.
    inventor::DocumentData OnDisk(const QString& name)
    {
        auto data = inventor::ReadDocumentFile(host.Path(name));
        EXPECT_TRUE(data) << data.Description().toStdString();
        return data ? data.Value() : inventor::DocumentData{};
    }

    bool Loaded(const QString& name)
    {
        return bool(host.application->Documents().Value().ItemByName(host.Path(name)));
    }

    // A virtual occurrence "name:1" whose definition is named and described
    // by the name; its id.
    static qint64 AddVirtual(inventor::DocumentData& assembly, const QString& name,
                             const QString& partNumber = QString())
    {
        inventor::OccurrenceData occurrence;
        occurrence.id = assembly.NewId();
        occurrence.name = name + ":1";
        inventor::VirtualData definition;
        definition.id = assembly.NewId();
        definition.displayName = name;
        definition.properties.designTracking[14] = name;
        if (!partNumber.isEmpty())
            definition.properties.designTracking[2] = partNumber;
        occurrence.virtualDefinition = definition;
        assembly.assembly.occurrences.append(occurrence);
        return occurrence.id;
    }

    static const inventor::OccurrenceData* OccurrenceNamed(const inventor::DocumentData& data, const QString& name)
    {
        for (const inventor::OccurrenceData& o : data.assembly.occurrences) {
            if (o.name == name)
                return &o;
        }
        return nullptr;
    }

    static QStringList Names(const inventor::DocumentData& data)
    {
        QStringList names;
        for (const inventor::OccurrenceData& o : data.assembly.occurrences)
            names << o.name;
        return names;
    }

    // "name=value" of each attribute of the set, in order; "<none>" without it.
    static QStringList Attributes(const QList<inventor::AttributeSetData>& sets, const QString& set)
    {
        for (const inventor::AttributeSetData& s : sets) {
            if (s.name != set)
                continue;
            QStringList out;
            for (const inventor::AttributeData& a : s.attributes)
                out << a.name + "=" + (a.type == inventor::kIntegerType ? QString::number(a.number) : a.text);
            return out;
        }
        return {QStringLiteral("<none>")};
    }

    forms::StatusBar* sbOccu = [this] {
        auto* bar = new forms::StatusBar(&form, "sbOccu");
        bar->AddPanel("state");
        bar->AddPanel("rec");
        return bar;
    }();
};
