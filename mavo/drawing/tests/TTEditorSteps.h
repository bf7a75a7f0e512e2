#pragma once
// What the editor's tests on a CAD session share: the session of a program
// run over the demo database, and library points composed into the
// document's list as a person does it (a click on the point, then "add")
// and inserted.
#include "mavo/common/modGlobals.h"
#include "mavo/common/tests/ProgramRun.h"
#include "mavo/drawing/ITTDrawing.h"
#include "mavo/drawing/frmTT.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <span>

// The stand-in session of a program run that the editor's adapter reaches:
// the run's platform root stands in the environment while the test runs,
// and at its end (whatever the test asserted) the editor lets go of the
// drawing and the database, the session stops, its changes discarded, and
// the environment is put back.
class TTEditorSession {
public:
    explicit TTEditorSession(QString standIn)
        : m_standIn(std::move(standIn)), m_rootBefore(qgetenv("MAVO_PLATFORM_ROOT"))
    {
        qputenv("MAVO_PLATFORM_ROOT", run.PlatformRoot().toUtf8());
    }
    ~TTEditorSession()
    {
        frmTT::Drawing(nullptr);
        goQuorvanet.reset();
        if (session.state() != QProcess::NotRunning) {
            run.StandIn(m_standIn, {"stop", "--discard"});
            session.waitForFinished(10000);
        }
        qputenv("MAVO_PLATFORM_ROOT", m_rootBefore);
    }
    TTEditorSession(const TTEditorSession&) = delete;
    TTEditorSession& operator=(const TTEditorSession&) = delete;

    // The editor's drawing, held until the end, and the database object on
    // the demo database.
    void EditorOn(std::unique_ptr<ITTDrawing> drawing)
    {
        goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());
        m_drawing = std::move(drawing);
        frmTT::Drawing(m_drawing.get());
    }

    // Before the run: the database's own platform root gives way to the run's.
    quorvanet_test::TestDb db{quorvanet_test::TestDb::Options{.seed = true}};
    ProgramRun run;
    QProcess session;

private:
    QString m_standIn;
    QByteArray m_rootBefore;
    std::unique_ptr<ITTDrawing> m_drawing;
};

// Adds the library point of each text; the number of the document's points.
inline int TTEditorAddPoints(frmTT& w, std::span<const char* const> points)
{
    for (const char* text : points) {
        for (int i = 1; i <= w.lvPoints->Count(); ++i) {
            if (w.lvPoints->ItemText(i) == QString::fromUtf8(text)) {
                w.lvPoints->SelectedItem(i);
                w.lvPoints->ItemClick(i);
                w.mnuPointAdd->Trigger();
            }
        }
    }
    return w.lvTextTT->Count();
}

// Closes the editor as a switch to another tool does (the program goes on).
inline void TTEditorClose(frmTT& w)
{
    w.Hide();
    w.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the editor on a document without requirements, composes the points
// and inserts them, then closes the editor. Call it inside
// ASSERT_NO_FATAL_FAILURE.
inline void TTEditorInsertIntoEmpty(std::span<const char* const> points, const char* whyEmpty)
{
    frmTT& w = frmTT::Default();
    w.Show();
    ASSERT_EQ(w.lvTextTT->Count(), 0) << whyEmpty;
    ASSERT_EQ(TTEditorAddPoints(w, points), static_cast<int>(points.size()));
    w.cmdInsert->Value(true);
    TTEditorClose(w);
}
