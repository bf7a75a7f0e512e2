#include "platform/proe/Model.h"

#include "platform/proe/ModelWriter.h"
#include "platform/proe/VersionedName.h"

#include <QDir>

namespace proe {

Result<int> Model::Type() const
{
    return Reading<int>(Enter(QStringLiteral("Model.Type")), [](const OpenModel& model) { return int(model.kind); });
}

Result<QString> Model::Origin() const
{
    return Reading<QString>(Enter(QStringLiteral("Model.Origin")), [](const OpenModel& model) { return QDir::toNativeSeparators(model.fullName); });
}

Result<QString> Model::FileName() const
{
    return Reading<QString>(Enter(QStringLiteral("Model.FileName")), [](const OpenModel& model) { return FileNameOf(model.fullName); });
}

Result<QString> Model::FullFileName() const
{
    return Reading<QString>(Enter(QStringLiteral("Model.FullFileName")), [](const OpenModel& model) { return FullFileNameOf(model.fullName); });
}

Result<QString> Model::FullName() const
{
    return Reading<QString>(Enter(QStringLiteral("Model.FullName")), [](const OpenModel& model) { return model.data.name; });
}

Result<bool> Model::IsModified() const
{
    return Reading<bool>(Enter(QStringLiteral("Model.IsModified")), [](const OpenModel& model) { return model.unsaved; });
}

Status Model::Save() const
{
    auto entered = Enter(QStringLiteral("Model.Save"));
    if (!entered)
        return entered.Error();
    OpenModel& model = *entered.Value();
    if (!model.unsaved)
        return Success();
    auto saved = SaveNewVersion(model.fullName, WriteModel(model.data));
    if (!saved)
        return MemberFailure(QStringLiteral("Save"), saved.Description());
    model.fullName = saved.Value();
    model.unsaved = false;
    // The file is the content now: the flush drops the working copy.
    model.changed = true;
    return m_session->Flush();
}

Status Model::Display() const { return Counting(Enter(QStringLiteral("Model.Display")), &ProeExtra::repaints); }

Status Model::Erase() const
{
    auto model = Enter(QStringLiteral("Model.Erase"));
    if (!model)
        return model.Error();
    const QStringList holders = HoldersOf(m_session->State(), m_document);
    if (!holders.isEmpty()) {
        QStringList names;
        for (const QString& holder : holders)
            names.append(FileNameOf(m_session->State().Find(holder)->fullName));
        return MemberFailure(QStringLiteral("Erase"), QStringLiteral("%1 is used by %2")
                                                          .arg(FileNameOf(model.Value()->fullName), names.join(QStringLiteral(", "))));
    }
    const QString id = m_document;
    m_session->SessionChange([id](SessionState& state) { EraseModel(state, id); });
    return m_session->Flush();
}

} // namespace proe
