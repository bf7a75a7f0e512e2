// Whether a table exists (the optional tables of other programs), and the
// check for columns that nothing uses.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Compare.h"

bool clsQuorvanet::TableIsExist(const QString& tblName)
{
    return Connected(QStringLiteral("TableIsExist"), false, [&] {
        for (const QString& name : Db().Tables()) {
            if (basic::StrComp(name, tblName, basic::CompareMethod::Text) == 0)
                return true;
        }
        return false;
    });
}

bool clsQuorvanet::FieldIsExist(const QString&, const QString&)
{
    // Answers False without looking; nothing relies on another answer.
    return false;
}
