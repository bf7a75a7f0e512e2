#pragma once
// What the specification window's tests share: a platform root and a
// program folder of their own, the settings and modes reset, and a
// recording stand-in for the work the window hands on.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/tests/StoredSettings.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/registry/Settings.h"
#include "mavo/specification/tests/SpecTestDb.h"

#include <QColor>
#include <QTemporaryDir>

// Records every call as text, in order.
class SpecWorkRecorder : public ISpecWork {
public:
    QStringList calls;
    void LoadData(bool bOneVar) override { calls << QStringLiteral("LoadData(%1)").arg(bOneVar); }
    void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                            int lastIndex) override
    {
        calls << QStringLiteral("FillingSpecAndOccu(%1, \"%2\", %3, %4, %5)")
                     .arg(bSort)
                     .arg(sNaimForSel)
                     .arg(bMove)
                     .arg(bFillOccu)
                     .arg(lastIndex);
    }
    void FillingOccu(const QString& sNaimForSel, int lastIndex) override
    {
        calls << QStringLiteral("FillingOccu(\"%1\", %2)").arg(sNaimForSel).arg(lastIndex);
    }
    void DataEdit() override { calls << QStringLiteral("DataEdit"); }
    void SpecGridsFormat() override { calls << QStringLiteral("SpecGridsFormat"); }
    void ArrayFromDB() override { calls << QStringLiteral("ArrayFromDB"); }
    void ShowPDF(const QString& ffn) override { calls << QStringLiteral("ShowPDF(\"%1\")").arg(ffn); }
    void ViewThumbnail(const QString& ffn, forms::PictureBox& picture) override
    {
        calls << QStringLiteral("ViewThumbnail(\"%1\", %2)").arg(ffn, picture.Name());
    }
    int ItemsCheckedCount() override
    {
        calls << QStringLiteral("ItemsCheckedCount");
        return 0;
    }
    bool SpecToExcel(const SpecArray&, int nFirstPageNumber, bool, bool) override
    {
        calls << QStringLiteral("SpecToExcel(%1)").arg(nFirstPageNumber);
        return false;
    }
    void Run(const QString& command) override { calls << command; }
};

// One cell of every entry of a dictionary array (1 the designation, 2 the
// name); none for an empty array.
inline QStringList DictionaryTexts(const basic::StrArray2& arr, int cell = 2)
{
    QStringList texts;
    if (arr.IsEmpty())
        return texts;
    for (int e = 0; e <= arr.UBound(2); ++e)
        texts << arr(cell, e);
    return texts;
}

// The seeded database with the tests' standards, for as long as it lives.
class SpecSeededDb : public SpecTestDb {
public:
    SpecSeededDb() { gsArrStd = quorvanet_test::kStd; }
    ~SpecSeededDb() { gsArrStd.clear(); }
    SpecSeededDb(const SpecSeededDb&) = delete;
    SpecSeededDb& operator=(const SpecSeededDb&) = delete;
};

class SpecWindowTest : public FormsTest {
protected:
    static inline const QColor Green{0, 0x80, 0};
    static inline const QColor DarkRed{0xC0, 0, 0};

    void SetUp() override
    {
        FormsTest::SetUp();
        m_savedAppPath = gsAppPath;
        gsAppPath = m_program.path();
        if (gsAppEXEName.isEmpty())
            gsAppEXEName = QStringLiteral("mavo");
        gsNaimDB = QStringLiteral("BAZA");
        gsFullFileNameDB = QStringLiteral("/base/BAZA.mdb");
        ResetModes();
        gbObozRecognition = gbAutosorting = gbOccurencesUpdate = gbViewCodes = gbItemsLock = false;
        gsAttrToNaim = QStringLiteral("0");
        gsProjIndexName = QStringLiteral("Код");
        gsVariantSpec = QStringLiteral("0");
    }
    void TearDown() override
    {
        if (frmSpec* w = frmSpec::Existing())
            w->Unload();
        ResetModes();
        gbAutosorting = gbItemsLock = false;
        gsAppPath = m_savedAppPath;
        FormsTest::TearDown();
    }
    static void ResetModes() { gbAutoCadMode = gbInventorMode = gbCatiaMode = gbProEMode = false; }

    // The default instance, loaded and shown on the recorder.
    frmSpec& Open()
    {
        frmSpec& w = frmSpec::Default();
        w.Work = &work;
        w.Show();
        return w;
    }
    // The default instance on its own work, shown, with a tab per execution
    // of gsArrVar (which the load empties; the loader fills it again) and
    // the project folder.
    static frmSpec& ShowWithExecutionTabs(const QString& sDirPj)
    {
        const basic::StrArray2 executions = gsArrVar;
        frmSpec& w = frmSpec::Default();
        w.Show();
        gsArrVar = executions;
        auto* tsVars = w.Control<forms::TabStrip>("tsVars");
        for (int i = 0; i <= gsArrVar.UBound(2); ++i)
            tsVars->AddTab(gsArrVar(6, i), gsArrVar(6, i));
        w.st.sDirPj = sDirPj;
        return w;
    }
    // The window's component list.
    static forms::ListView& List(frmSpec& w) { return *w.Control<forms::ListView>("lvOccu"); }
    static QString Setting(const QString& key) { return StoredSetting(key, QStringLiteral("<none>")); }

    SpecWorkRecorder work;

private:
    QTemporaryDir m_program;
    QString m_savedAppPath;
};

// A window test on the seeded database, in the Inventor mode, with the
// settings read and an occurrence array of element 0 alone.
class SpecWindowDbTest : public SpecWindowTest {
protected:
    void SetUp() override
    {
        SpecWindowTest::SetUp();
        GetSettingReg();
        db = std::make_unique<SpecSeededDb>();
        gbInventorMode = true;
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
    }
    void TearDown() override
    {
        SpecWindowTest::TearDown();
        db.reset();
    }

    std::unique_ptr<SpecSeededDb> db;
};
