#pragma once
// A product of two executions in a project folder, written in code: parts
// and a repeated part, a library part, bulk items, a phantom assembly with
// a phantom inside, a wire assembly, a feature that is no component, a
// component with a substitute, one without specification parameters, a
// drawing shared by two parts and the group drawing of both executions,
// which is the session's current model.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "quorvanet/clsFunc.h"

#include <QFile>

namespace ulda_product {

using namespace ulda_fixtures;
using proe::ParamType;

inline const QString kWiringDoc = QStringLiteral("АБВГ.301234.020Э4");

inline proe::ParameterData TextParam(const QString& name, const QString& value) { return {name, ParamType::Text, value, false, 0}; }
inline proe::ParameterData BoolParam(const QString& name, bool value) { return {name, ParamType::Bool, QString(), value, 0}; }

// The six specification parameters of a component.
inline QList<proe::ParameterData> Spec(const QString& sect, const QString& wiring = QString(), const QString& substitute = QString())
{
    return {TextParam(QStringLiteral("РАЗДЕЛ_СПЕЦИФ"), sect), TextParam(QStringLiteral("ПРИМЕЧАНИЕ_СПЕЦИФ"), QString()),
            TextParam(QStringLiteral("ОБОЗ_ДОК_ДЛЯ_ЭЛЕКТРОМОТАЖА"), wiring),
            TextParam(QStringLiteral("ПУТЬ_К_ПТ_ВАРИАНТУ"), substitute),
            BoolParam(QStringLiteral("НОМЕР_ПОЗ_КАК_ПРЕДЫДУЩИЙ"), false),
            BoolParam(QStringLiteral("ЭТО_ДОРАБАТЫВАЕМАЯ_СБОРКА"), false)};
}

inline proe::ModelData PartOf(const QString& oboz, const QString& naim)
{
    proe::ModelData part = proe_fixtures::Part(naim.toUpper());
    part.parameters = {TextParam(QStringLiteral("ОБОЗНАЧЕНИЕ"), oboz), TextParam(QStringLiteral("НАИМЕНОВАНИЕ"), naim),
                       {QStringLiteral("L"), ParamType::Double, QString(), false, 120}};
    return part;
}

inline proe::ComponentData Component(qint64 id, const QString& model, const QList<proe::ParameterData>& parameters,
                              bool bulk = false, int number = 1)
{
    proe::ComponentData component;
    component.id = id;
    component.number = number;
    component.model = model;
    component.instance = model.section(u'/', -1).section(u'.', 0, 0).toUpper();
    component.bulk = bulk;
    component.parameters = parameters;
    return component;
}

inline proe::ModelData AssemblyOf(const QString& oboz, const QString& naim, const QList<proe::ComponentData>& components,
                           bool phantom = false)
{
    proe::ModelData assembly;
    assembly.kind = proe::Kind::Assembly;
    assembly.name = naim.toUpper();
    if (!oboz.isEmpty())
        assembly.parameters.append(TextParam(QStringLiteral("ОБОЗНАЧЕНИЕ"), oboz));
    assembly.parameters.append(TextParam(QStringLiteral("НАИМЕНОВАНИЕ"), naim));
    if (phantom)
        assembly.parameters.append(TextParam(QStringLiteral("УСЛОВНАЯ_СБОРКА"), QStringLiteral("1")));
    assembly.components = components;
    assembly.nextId = 100;
    return assembly;
}

// One sheet of that paper with a main title block carrying the designation.
inline proe::ModelData DrawingOf(int paper, const QString& designation)
{
    proe::ModelData drawing;
    drawing.kind = proe::Kind::Drawing;
    drawing.name = QStringLiteral("DRAWING");
    proe::SheetData sheet;
    sheet.paper = paper;
    sheet.orientation = paper == proe::kPaperA4 ? proe::kPortrait : proe::kLandscape;
    drawing.sheets = {sheet};
    AddMainTitleBlock(drawing, designation);
    drawing.nextId = 10;
    return drawing;
}

class UldaProductTest : public UldaTest {
protected:
    void SetUp() override
    {
        goFunc = std::make_shared<clsFunc>();
        gtArrAttrToModel(kAttrToModelParam, 25) = QStringLiteral("ОБОЗНАЧЕНИЕ");
        gtArrAttrToModel(kAttrToModelParam, 26) = QStringLiteral("НАИМЕНОВАНИЕ");
        gbStop = false;
        WriteProduct();
        ASSERT_TRUE(session.SetConfigOption(QStringLiteral("pro_library_dir"), host.Path(QStringLiteral("library")) + u'/'));
        Open(QStringLiteral("projects/PRJ/ab301234005_sb_reduktor.drw"));
        ASSERT_TRUE(ulda.IsPEOpen());
        arrVar.ReDim(15, 0);
        arrVar(3, 0) = QStringLiteral("PRJ");
        ulda.AddAssemblyData(arrVar, Prj(QStringLiteral("ab301234005_reduktor.asm")));
        arrVar.ReDimPreserve(15, 1);
        arrVar(3, 1) = QStringLiteral("PRJ");
        ulda.AddAssemblyData(arrVar, Prj(QStringLiteral("ab301234005-01_reduktor.asm")));
        QString base, version, rest;
        ObozSplit(kWiringDoc, base, version, rest);
        arrDoku.ReDim(4, 0);
        arrDoku(1, 0) = QStringLiteral("00");
        arrDoku(2, 0) = base;
        arrDoku(3, 0) = version;
        arrDoku(4, 0) = rest;
        timer->Enabled(false);
        rec = status->AddPanel("rec");
        state = status->AddPanel("state");
    }
    void TearDown() override
    {
        gbStop = false;
        goArrOccu.clear();
        goFunc.reset();
        UldaTest::TearDown();
    }

    QString Prj(const QString& name) const { return host.Path(QStringLiteral("projects/PRJ/") + name); }

    void WriteProduct()
    {
        const QString prj = QStringLiteral("projects/PRJ/");
        QFile marker(host.Path(prj + QStringLiteral("prj.ipj")));
        QDir().mkpath(host.Path(prj));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        const QString library = host.Path(QStringLiteral("library/bolt.prt"));
        host.WriteModelFile(QStringLiteral("library/bolt.prt.1"), PartOf(QStringLiteral("{ГОСТ 7798-70}"), QStringLiteral("Болт М8")));
        host.WriteModelFile(QStringLiteral("library/bolt.drw.1"), DrawingOf(proe::kPaperA4, QStringLiteral("Б")));

        const auto part = [&](const char* file, const char* oboz, const char* naim) {
            host.WriteModelFile(prj + QString::fromLatin1(file) + QStringLiteral(".1"),
                                PartOf(QString::fromUtf8(oboz), QString::fromUtf8(naim)));
        };
        part("korpus.prt", "АБВГ.301234.001", "Корпус");
        part("korpus-01.prt", "АБВГ.301234.001-01", "Корпус");
        part("smazka.prt", "АБВ.123.456.02", "Смазка");
        part("kley.prt", "АБВ.123.457.03", "Клей");
        part("vtulka.prt", "АБВГ.301234.003", "Втулка");
        part("vtulka2.prt", "АБВГ.301234.030", "Втулка-2");
        part("shtift.prt", "АБВГ.301234.004", "Штифт");
        part("shaiba.prt", "АБВГ.301234.006", "Шайба");
        part("gaika.prt", "АБВГ.301234.007", "Гайка");
        part("provod.prt", "", "Провод МГШВ");
        part("skelet.prt", "", "Скелет");
        // One drawing for both housings, and the group drawing of both
        // executions.
        host.WriteModelFile(prj + QStringLiteral("korpus.drw.2"), DrawingOf(proe::kPaperA4, QStringLiteral("АБВГ.301234.001")));
        host.WriteModelFile(prj + QStringLiteral("ab301234005_sb_reduktor.drw.1"),
                            DrawingOf(proe::kPaperA3, QStringLiteral("АБВГ.301234.005СБ")));

        host.WriteModelFile(prj + QStringLiteral("uzel2.asm.1"),
                            AssemblyOf(QStringLiteral("АБВГ.301234.041"), QStringLiteral("Узел-2"),
                                       {Component(30, QStringLiteral("gaika.prt"), Spec(QStringLiteral("ДЕ")))}, true));
        host.WriteModelFile(prj + QStringLiteral("uzel.asm.1"),
                            AssemblyOf(QStringLiteral("АБВГ.301234.040"), QStringLiteral("Узел"),
                                       {Component(23, QStringLiteral("shaiba.prt"), Spec(QStringLiteral("ДЕ"))),
                                        Component(21, QStringLiteral("uzel2.asm"), Spec(QString())),
                                        Component(22, QStringLiteral("kley.prt"), Spec(QString()), true)},
                                       true));
        host.WriteModelFile(prj + QStringLiteral("KABEL.ASM.1"),
                            AssemblyOf(QString(), QStringLiteral("Кабель МКШ"),
                                       {Component(40, QStringLiteral("provod.prt"), Spec(QString()))}));
        host.WriteModelFile(
            prj + QStringLiteral("ab301234005_reduktor.asm.1"),
            AssemblyOf(QStringLiteral("АБВГ.301234.005"), QStringLiteral("Редуктор"),
                       {Component(12, QStringLiteral("korpus.prt"), Spec(QStringLiteral("ДЕ"))),
                        Component(13, QStringLiteral("korpus.prt"), Spec(QStringLiteral("ДЕ"))),
                        Component(14, QStringLiteral("korpus-01.prt"), Spec(QStringLiteral("ДЕ"))),
                        Component(15, library, Spec(QString())),
                        Component(16, QStringLiteral("smazka.prt"), Spec(QString()), true),
                        Component(19, QStringLiteral("skelet.prt"), Spec(QString()), false, 0),
                        Component(17, QStringLiteral("uzel.asm"), Spec(QString())),
                        Component(18, QStringLiteral("KABEL.ASM"), Spec(QString())),
                        Component(23, QStringLiteral("vtulka.prt"),
                                  Spec(QStringLiteral("ДЕ"), kWiringDoc, QStringLiteral("PRJ/vtulka2.prt"))),
                        Component(24, QStringLiteral("shtift.prt"), {})}));
        host.WriteModelFile(prj + QStringLiteral("ab301234005-01_reduktor.asm.1"),
                            AssemblyOf(QStringLiteral("АБВГ.301234.005-01"), QStringLiteral("Редуктор"),
                                       {Component(12, QStringLiteral("korpus.prt"), Spec(QStringLiteral("ДЕ"))),
                                        Component(13, QStringLiteral("gaika.prt"), Spec(QStringLiteral("ДЕ")))}));
    }

    bool Query()
    {
        int vv = -1;
        qint32 appVer = 0;
        QString ffnAsseDoc = Prj(QStringLiteral("ab301234005_reduktor.asm"));
        const std::array<QString, 5> names{QStringLiteral("L"), QString(), QString(), QString(), QString()};
        const bool result = ulda.SP_OccurrencesQuery(goFunc.get(), arrVar, arrDoku, ffnAsseDoc, vv, names, true,
                                                     QString(), QString(), status, appVer, timer);
        lastVv = vv;
        return result;
    }
    QStringList Lines() const
    {
        QStringList lines;
        for (size_t r = 1; r < goArrOccu.size(); ++r)
            lines << goArrOccu[r]->VarNumb + u' ' + goArrOccu[r]->LineNew;
        return lines;
    }
    const clsOccu& R(int r) const { return *goArrOccu.at(size_t(r)); }

    basic::StrArray2 arrVar;
    basic::StrArray2 arrDoku;
    forms::StatusBar* status = new forms::StatusBar(&form, "sbOccu");
    forms::Panel* rec = nullptr;
    forms::Panel* state = nullptr;
    forms::Timer* timer = new forms::Timer(&form, "Timer2");
    int lastVv = -1;
};

} // namespace ulda_product
