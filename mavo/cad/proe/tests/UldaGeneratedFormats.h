#pragma once
// The adapter in the Pro/ENGINEER mode on a session of the test's own whose
// program store holds drawing formats the build generated, with every row
// of the title-block field table kept up to date and the designation and
// name rows named; the korpus drawing, without format tables, is current.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsAttDoc.h"

#include <QDir>
#include <QFile>

namespace ulda_fixtures {

// The formats the build wrote into the program folder.
inline const QString kGeneratedFormats = QStringLiteral(MAVO_PROGRAM_DIR "/Formats");

class UldaOnGeneratedFormats : public UldaProEModeTest {
protected:
    explicit UldaOnGeneratedFormats(QStringList formats) : m_formats(std::move(formats)) {}
    void SetUp() override
    {
        UldaProEModeTest::SetUp();
        gsAppPath = host.Path(QStringLiteral("program"));
        QDir().mkpath(host.Path(QStringLiteral("program/Formats")));
        for (const QString& name : m_formats) {
            const QString file = name + QStringLiteral(".frm");
            ASSERT_TRUE(QFile::copy(QDir(kGeneratedFormats).filePath(file),
                                    host.Path(QStringLiteral("program/Formats/") + file)));
        }
        QDir().mkpath(host.Path(QStringLiteral("formats")));
        ASSERT_TRUE(session.SetConfigOption(QStringLiteral("pro_format_dir"), host.Path(QStringLiteral("formats"))));
        Flush();
        proe::ModelData data = KorpusDrawing();
        data.tables.clear();
        data.notes.removeIf([](const proe::NoteData& note) { return note.cellOf != 0; });
        OpenNewDrawing(data);
        ASSERT_TRUE(ulda.IsDrawDoc());
    }
    // Puts the format on the chosen sheet, or on a new one; no message.
    void Insert(const QString& name, qint32 sheetIndex, bool add)
    {
        desktop::MsgBoxRecorder boxes;
        ulda.FR_FormatIsInsert(*goAttDoc, QString(), name, sheetIndex, add, panel);
        EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join('\n'));
    }


private:
    QStringList m_formats;
};

} // namespace ulda_fixtures
