#pragma once
// The demo database's rows in a temporary program folder, with the database
// object on it, for the tests of the editor's library and storages.
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <gtest/gtest.h>

class TTTestDb : public ::testing::Test {
protected:
    TTTestDb() : db(quorvanet_test::TestDb::Options{.seed = true}), q(db.NewQuorvanet()) {}

    QString Sql(const QString& sql) { return db.Scalar(sql); }
    QString IdOf(const QString& text) { return db.Scalar("SELECT TT_ID FROM TTS WHERE TT = ?", {text}); }

    quorvanet_test::TestDb db;
    std::unique_ptr<clsQuorvanet> q;
};
