// Paths stored in a model's attributes, joined to the projects folder: a
// value that leads out of it is refused.
#include "mavo/cad/inventor/KespProjectPath.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(KespProjectPath, StoredPathsStayInsideTheProjectsFolder)
{
    const QString root = QStringLiteral("/work/Проекты");
    const QString inside = QDir::toNativeSeparators(QStringLiteral("/work/Проекты/Изделие/Сб/А.iam"));
    struct Case {
        const char* stored;
        QString dir;
        QString path; // "" for refused
        bool refused;
    };
    const Case cases[] = {
        {"\\Изделие\\Сб\\А.iam", root, inside, false},
        {"Изделие/Сб/А.iam", root + QStringLiteral("/"), inside, false},
        {"  /Изделие/./Сб/А.iam ", root, inside, false},
        {"..\\..\\x", root, "", true},
        {"Изделие/../../x", root, "", true},
        {"C:\\Windows\\x.ipt", root, "", true},
        {"\\\\server\\share\\x.ipt", root, "", true},
        {"Изделие", QString(), "", true},
        {"", root, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QString refusal = QStringLiteral("прежний");
        EXPECT_EQ(ProjectPathCombine(c.dir, QString::fromUtf8(c.stored), &refusal), c.path);
        EXPECT_EQ(refusal, c.refused ? QStringLiteral("Пропущен путь вне папки проектов: ")
                                           + QString::fromUtf8(c.stored).trimmed()
                                     : QString());
    }
}

} // namespace
