#pragma once
// The test's database as the program's own for the editor's tests: its
// file name and the database object on it, as the start-up leaves them.
// A fixture takes this before the stand-in sessions it makes, so that their
// platform root is the one in force.
#include "mavo/common/modGlobals.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

class EditorDatabase {
protected:
    explicit EditorDatabase(const quorvanet_test::TestDb::Options& options = {}) : db(options) {}

    void DatabaseOpen()
    {
        gsFullFileNameDB = db.DatabasePath();
        goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());
    }
    // The editor goes first: it holds the working record and the database.
    void DatabaseClose()
    {
        UnloadEditor();
        goAttDoc.reset();
        goQuorvanet.reset();
    }
    qint32 DocuRows() { return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM DOCUS")).toInt(); }

    quorvanet_test::TestDb db;
};
