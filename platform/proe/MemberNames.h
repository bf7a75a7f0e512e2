#pragma once
// The member names that armed drops and the test's fault plan count: one
// per member the adapter calls, "Object.Member", some also with the
// argument that tells calls apart ("Drawing.ListDetailItems(3)").
#include <QString>
#include <QStringList>

namespace proe {

const QStringList& CountableMembers();
bool IsCountable(const QString& member);

} // namespace proe
