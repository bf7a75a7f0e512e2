#pragma once
// The specification window on a recording CAD adapter and the seeded test
// database: the load, Execute and the execution tabs run for real; the
// thumbnails, the list refills that the tabs ask for and the workbook
// writer are recorded in one journal with the adapter's calls, in the order
// they came.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/builder/VirtualComponent.h"
#include "mavo/specification/engine/SpecArray.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "mavo/specification/tests/SpecCadFake.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Application.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/UiScript.h"
#include "platform/forms/tests/ComboItems.h"
#include "platform/registry/TempPlatformRoot.h"
#include "platform/thumbnail/IThumbnailViewer.h"
#include "quorvanet/clsAttDoc.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

// Texts in failures as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace spec_work_test {

// A thumbnail viewer that has no picture of any file.
class NoThumbnailViewer : public IThumbnailViewer {
public:
    QImage Thumbnail(const QString&) override { return {}; }
};

// The window's calls into the shell's list, thumbnails and dictionaries
// and into the workbook writer, written into the journal; the grids' set-up
// and the rebuild run the window's own.
class JournalWork : public ISpecWork {
public:
    explicit JournalWork(QStringList& journal) : m_journal(journal) {}
    ISpecWork* own = nullptr;

    void LoadData(bool bOneVar) override { own->LoadData(bOneVar); }
    void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                            int lastIndex) override
    {
        m_journal << QStringLiteral("FillingSpecAndOccu %1|%2|%3").arg(bSort).arg(sNaimForSel).arg(bFillOccu);
        own->FillingSpecAndOccu(bSort, sNaimForSel, bMove, bFillOccu, lastIndex);
    }
    void FillingOccu(const QString& sNaimForSel, int lastIndex) override
    {
        m_journal << QStringLiteral("FillingOccu %1|%2").arg(sNaimForSel).arg(lastIndex);
    }
    void DataEdit() override { own->DataEdit(); }
    void SpecGridsFormat() override { own->SpecGridsFormat(); }
    void ArrayFromDB() override { m_journal << QStringLiteral("ArrayFromDB"); }
    void ShowPDF(const QString&) override {}
    void ViewThumbnail(const QString& ffn, forms::PictureBox& picture) override
    {
        m_journal << QStringLiteral("ViewThumbnail %1|%2").arg(picture.Name(), ffn);
        picture.ToolTipText(ffn);
    }
    int ItemsCheckedCount() override { return checked; }
    bool SpecToExcel(const SpecArray& arr, int nFirstPageNumber, bool bForPrint, bool bForming) override
    {
        m_journal << QStringLiteral("SpecToExcel %1 columns|%2|%3|%4")
                         .arg(arr.UBoundCol() + 1)
                         .arg(nFirstPageNumber)
                         .arg(bForPrint)
                         .arg(bForming);
        output = arr;
        if (outputFails)
            throw basic::BasicError(1004, QStringLiteral("Книга не открывается"));
        return outputResult;
    }
    // With forwardRun the window's own handling follows the journal entry.
    void Run(const QString& command) override
    {
        m_journal << command;
        if (forwardRun && own)
            own->Run(command);
    }
    bool forwardRun = false;

    int checked = 0;
    bool outputResult = true;
    bool outputFails = false;
    SpecArray output;

private:
    QStringList& m_journal;
};

class SpecWindowWorkTest : public engine_test::EngineTest {
protected:
    SpecWindowWorkTest() { forms::EnsureApplication(); }
    void SetUp() override
    {
        EngineTest::SetUp();
        ResetModes();
        gbInventorMode = true;
        goAttDoc = std::make_shared<clsAttDoc>();
        m_savedCad = gpSpecCad;
        gpSpecCad = &cad;
        cad.asseDoc = true;
        cad.onCall = [this](const QString& call) { journal << call; };
        gbStop = false;
    }
    void TearDown() override
    {
        if (frmSpec* w = frmSpec::Existing())
            w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gpSpecCad = m_savedCad;
        goAttDoc.reset();
        ResetModes();
        gbStop = false;
        EngineTest::TearDown();
    }
    static void ResetModes() { gbAutoCadMode = gbInventorMode = gbCatiaMode = gbProEMode = false; }

    // The default instance, loaded and shown on the journal.
    frmSpec& Open()
    {
        frmSpec& w = frmSpec::Default();
        work.own = w.Work;
        w.Work = &work;
        if (noThumbnails)
            w.CreateViewer = [](const QString&, QString*) { return std::make_shared<NoThumbnailViewer>(); };
        w.Show();
        return w;
    }

    // Executions of the product "Кронштейн": numbers 00, 01, …, codes
    // К0, К1, …, masses and assembly files.
    static void Executions(int count, const QString& project = QStringLiteral("Кронштейн"))
    {
        gsArrVar.ReDim(15, count - 1);
        for (int e = 0; e < count; ++e) {
            gsArrVar(3, e) = project;
            gsArrVar(4, e) = QStringLiteral("АБВГ.301000.000");
            gsArrVar(5, e) = QStringLiteral("К%1").arg(e);
            gsArrVar(6, e) = QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0'));
            gsArrVar(8, e) = QStringLiteral("%1,5").arg(10 + e);
            gsArrVar(15, e) = QStringLiteral("C:\\Проекты\\Кронштейн\\АБВГ.301000.%1 Кронштейн.iam").arg(e, 3, 10,
                                                                                                   QLatin1Char('0'));
        }
    }

    // The window with a loaded project of that many executions, two detail
    // records each, listed in the component list (listed items).
    frmSpec& Loaded(int executions)
    {
        return LoadedWith(executions, [](int vv) {
            const QString numb = gsArrVar(6, vv);
            AddOccu(QStringLiteral("АБВГ.301001.000 Плита"), QStringLiteral("3"), numb);
            AddOccu(QStringLiteral("АБВГ.301002.000 Планка"), QStringLiteral("3"), numb);
        });
    }
    // The same with the records that fill makes for each execution.
    frmSpec& LoadedWith(int executions, std::function<void(int vv)> fill)
    {
        frmSpec& w = Open();
        Executions(executions);
        cad.fillExecution = std::move(fill);
        w.LoadData(false);
        listed = C<forms::ListView>(w, "lvOccu")->Count();
        EXPECT_GT(listed, 0);
        journal.clear();
        boxes.Clear();
        desktop.beeps = 0;
        return w;
    }

    // A virtual component of the execution, numbered as the adapter numbers
    // those it reads, in no section.
    static clsOccu& AddVirtualComponent(const QString& numb, const QString& number)
    {
        clsOccu& rec = AddOccu(QStringLiteral("—Виртуальный компонент ") + number, QStringLiteral("9"), numb);
        rec.ThisVirtComp = true;
        rec.FileName = kVirtualComponentMarker + u' ' + number;
        return rec;
    }

    // The list of execution tab (1-based) shown: the journal only notes the
    // refill that choosing a tab asks for.
    static void ShowTab(frmSpec& w, int tab)
    {
        auto* tsVars = C<forms::TabStrip>(w, "tsVars");
        if (tsVars->SelectedItem() != tab)
            tsVars->UserSelect(tab);
        w.FillingOccu(QString(), 0);
    }

    // The entries of the journal that begin with the prefix.
    QStringList Journal(const QString& prefix) const
    {
        return journal.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(prefix)));
    }
    // The journal with every entry cut to its first word.
    QStringList Steps() const
    {
        QStringList steps;
        for (const QString& entry : journal)
            steps << entry.section(QLatin1Char(' '), 0, 0);
        return steps;
    }

    template <class T>
    static T* C(frmSpec& w, const char* name, int index = -1)
    {
        return w.Control<T>(QLatin1String(name), index);
    }
    static QStringList TabImages(frmSpec& w)
    {
        QStringList images;
        auto* tsVars = C<forms::TabStrip>(w, "tsVars");
        for (int t = 1; t <= tsVars->Count(); ++t)
            images << tsVars->TabImage(t);
        return images;
    }
    static QStringList BoxItems(frmSpec& w)
    {
        return ComboItems(*C<forms::ComboBox>(w, "cboForWiring"));
    }
    // Closes the window while a run works, as a person's close box or the
    // program's end (vbAppTaskManager: every window) closes it, lets the
    // event loop delete whatever was released, then writes into the status
    // bar as an adapter goes on doing. True when the window closed at once.
    static bool CloseWhileBusy(frmSpec& w, int unloadMode)
    {
        const QPointer<forms::StatusBar> bar(w.sbOccu);
        if (unloadMode == forms::vbAppTaskManager)
            forms::CloseAllWindows();
        else
            w.Unload(unloadMode);
        const bool closed = !w.IsLoaded();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(bar) << "the status bar went while the adapter still writes into it";
        if (bar)
            bar->Panels(QStringLiteral("state"))->Text(QStringLiteral("Обновление"));
        return closed;
    }
    // What the event loop does next: a close put off runs, what it
    // released is deleted.
    static void EventLoopTurn()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The window's busy state is over.
    static void ExpectUsable(frmSpec& w)
    {
        EXPECT_TRUE(w.MenuItem(QStringLiteral("mnuFile"))->Enabled());
        EXPECT_TRUE(C<forms::ControlBase>(w, "fraOccu")->Enabled());
        EXPECT_EQ(w.MousePointer(), forms::vbDefault);
        EXPECT_EQ(w.st.nMousePointer, forms::vbDefault);
        EXPECT_FALSE(C<forms::CommandButton>(w, "cmdStop")->Visible());
    }

    registry::TempPlatformRoot root;
    desktop::DesktopFake desktop;
    desktop::MsgBoxRecorder boxes;
    QStringList journal;
    SpecCadFake cad;
    JournalWork work{journal};
    int listed = 0;
    // The window's own thumbnails find no viewer unless this is set.
    bool noThumbnails = false;

private:
    ISpecCad* m_savedCad = nullptr;
};

} // namespace spec_work_test
