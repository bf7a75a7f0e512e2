// The edited specification written back into the models of the product
// and read again; saving by the Execute options.
#include "mavo/cad/proe/tests/UldaProductFixture.h"

#include "mavo/common/modSettings.h"
#include "platform/desktop/MsgBox.h"

#include <QFileInfo>

namespace {

using namespace ulda_product;

class UldaWriteBack : public UldaProductTest {
protected:
    void SetUp() override
    {
        UldaProductTest::SetUp();
        gbAsseUpdate = true;
        gbOccurencesUpdate = true;
        gbAsseSaveAfterUpdate = false;
        gbAssePrevVerDeleteAfterSave = true;
        gbOccuSaveAfterUpdate = true;
        gbOccuPrevVerDeleteAfterSave = false;
    }
    void TearDown() override
    {
        gbAsseUpdate = gbOccurencesUpdate = gbAsseSaveAfterUpdate = gbAssePrevVerDeleteAfterSave = false;
        gbOccuSaveAfterUpdate = gbOccuPrevVerDeleteAfterSave = false;
        UldaProductTest::TearDown();
    }
    // The record of that execution, identifier and file.
    clsOccu& Find(const char* varNumb, const char* qualifier, const QString& file)
    {
        for (size_t r = 1; r < goArrOccu.size(); ++r) {
            clsOccu& record = *goArrOccu[r];
            if (record.VarNumb == QLatin1String(varNumb) && record.Qualifier == QLatin1String(qualifier)
                && record.FullFileName == file)
                return record;
        }
        ADD_FAILURE() << varNumb << ":" << qualifier << " " << qPrintable(file);
        return *goArrOccu[0];
    }
    void Update()
    {
        // The sections the numbering gives: parts "3", the library's
        // standard item "4".
        for (size_t r = 1; r < goArrOccu.size(); ++r)
            goArrOccu[r]->Sect = QStringLiteral("3");
        Find("00", "15", host.Path(QStringLiteral("library/bolt.prt"))).Sect = QStringLiteral("4");
        QString ffnAsseDoc = Prj(QStringLiteral("ab301234005_reduktor.asm"));
        int v = -1;
        ulda.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, true, false, status, 0, timer);
        EXPECT_EQ(v, 2);
        EXPECT_EQ(ffnAsseDoc, Prj(QStringLiteral("ab301234005-01_reduktor.asm")));
    }
    bool Exists(const QString& name) const { return QFileInfo::exists(host.Path(name)); }
};

TEST_F(UldaWriteBack, TheEditsAreReadBack)
{
    ASSERT_TRUE(Query());
    const QString korpus = Prj(QStringLiteral("korpus.prt"));
    Find("00", "12", korpus).LineNew = QStringLiteral("СБ АБВГ.301234.011 Корпус новый:12");
    clsOccu& excluded = Find("00", "13", korpus);
    excluded.LineNew.prepend(QStringLiteral("—"));
    clsOccu& noted = Find("00", "14", Prj(QStringLiteral("korpus-01.prt")));
    noted.LineNew = QStringLiteral("ДЕ АБВГ.301234.001-01 Корпус [Вариант А]:14");
    noted.SubstitutePath = Prj(QStringLiteral("vtulka2.prt"));
    Find("00", "24", Prj(QStringLiteral("shtift.prt"))).LineNew = QStringLiteral("ДЕ АБВГ.301234.004 Штифт:24");
    Find("00", "15", host.Path(QStringLiteral("library/bolt.prt"))).LineNew = QStringLiteral("Болт М10 {ГОСТ 7798-70}:15");
    Find("01", "12", korpus).LineNew = QStringLiteral("ДЕ АБВГ.301234.099 Другой:12");
    // The phantom before it holds a washer with the sleeve's identifier.
    Find("00", "23", Prj(QStringLiteral("vtulka.prt"))).LineNew = QStringLiteral("СБ АБВГ.301234.033 Втулка новая:23");
    desktop::MsgBoxRecorder boxes;
    Update();
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join(u'\n'));
    for (size_t r = 1; r < goArrOccu.size(); ++r)
        EXPECT_FALSE(goArrOccu[r]->ModelIsUpdated) << r;
    EXPECT_EQ(rec->Text(), "");
    EXPECT_EQ(state->Text(), "");

    // Assemblies the member retrieved are saved, their previous version
    // deleted; the shared housing model is written and saved once; the
    // library keeps its part.
    EXPECT_TRUE(Exists(QStringLiteral("projects/PRJ/ab301234005_reduktor.asm.2")));
    EXPECT_FALSE(Exists(QStringLiteral("projects/PRJ/ab301234005_reduktor.asm.1")));
    EXPECT_FALSE(Exists(QStringLiteral("projects/PRJ/ab301234005-01_reduktor.asm.2")))
        << "none of its components' parameters changed: a save writes nothing";
    EXPECT_TRUE(Exists(QStringLiteral("projects/PRJ/korpus.prt.2")));
    EXPECT_FALSE(Exists(QStringLiteral("projects/PRJ/korpus.prt.3"))) << "written once per run";
    EXPECT_TRUE(Exists(QStringLiteral("projects/PRJ/korpus.prt.1"))) << "the component's old version stays";
    EXPECT_FALSE(Exists(QStringLiteral("library/bolt.prt.2")));
    EXPECT_EQ(ModelsInSession(), QStringList{QStringLiteral("ab301234005_sb_reduktor.drw")})
        << "the assemblies the member retrieved are erased again";

    ASSERT_TRUE(Query());
    const QStringList lines = Lines();
    for (const char* line : {"00 СБ АБВГ.301234.011 Корпус новый:12", "00 —АБВГ.301234.011 Корпус новый:13",
                             "00 ДЕ АБВГ.301234.001-01 Корпус [Вариант А]:14", "00 ДЕ АБВГ.301234.004 Штифт:24",
                             "00 Болт М8 {ГОСТ 7798-70}:15", "01 ДЕ АБВГ.301234.011 Корпус новый:12",
                             // A phantom's component with the identifier of
                             // the sleeve keeps its own data.
                             "00 СБ АБВГ.301234.033 Втулка новая:23", "00 ДЕ АБВГ.301234.006 Шайба:23"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << qPrintable(lines.join(u'\n'));
    EXPECT_EQ(Find("00", "14", Prj(QStringLiteral("korpus-01.prt"))).SubstitutePath, Prj(QStringLiteral("vtulka2.prt")));
}

TEST_F(UldaWriteBack, AnOpenAssemblyIsSavedOnlyWhenAskedAndComponentsStayChanged)
{
    host.Retrieve(session, Prj(QStringLiteral("ab301234005_reduktor.asm")));
    Flush();
    ASSERT_TRUE(Query());
    Find("00", "12", Prj(QStringLiteral("korpus.prt"))).LineNew = QStringLiteral("СБ АБВГ.301234.011 Корпус новый:12");
    gbOccuSaveAfterUpdate = false;
    Update();
    EXPECT_FALSE(Exists(QStringLiteral("projects/PRJ/ab301234005_reduktor.asm.2"))) << "open, and no save asked";
    EXPECT_FALSE(Exists(QStringLiteral("projects/PRJ/korpus.prt.2")));
    AdapterFlush();
    const auto model = session.ModelFromFileName(QStringLiteral("korpus.prt")).Value();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->IsModified().Value());
    EXPECT_EQ(model->GetParam(QStringLiteral("ОБОЗНАЧЕНИЕ")).Value()->Value().Value().StringValue, "АБВГ.301234.011");

    gbAsseSaveAfterUpdate = true;
    Update();
    EXPECT_TRUE(Exists(QStringLiteral("projects/PRJ/ab301234005_reduktor.asm.2")));
    EXPECT_FALSE(Exists(QStringLiteral("projects/PRJ/ab301234005_reduktor.asm.1"))) << "exactly the old version";
    EXPECT_TRUE(Exists(QStringLiteral("projects/PRJ/korpus.prt.1")));
    EXPECT_TRUE(Exists(QStringLiteral("projects/PRJ/uzel.asm.1")));
}

TEST_F(UldaWriteBack, OnlyTheProductsRecordChangesNothing)
{
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    rec->Text(QStringLiteral("r"));
    QString ffnAsseDoc = QStringLiteral("x");
    int v = -1;
    ulda.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, true, false, status, 0, timer);
    EXPECT_EQ(rec->Text(), "r");
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(Exists(QStringLiteral("projects/PRJ/ab301234005_reduktor.asm.2")));
}

} // namespace
