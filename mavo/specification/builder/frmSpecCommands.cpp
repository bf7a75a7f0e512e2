// The record commands of the working half by their handlers' names, as the
// window's buttons and menu items hand them on.
#include "mavo/specification/window/frmSpec.h"

#include <QHash>

bool frmSpec::BuilderCommand(const QString& command)
{
    using Handler = void (frmSpec::*)();
    static const QHash<QString, Handler> handlers = {
        {QStringLiteral("optSbor_Click"), &frmSpec::optSbor_Click},
        {QStringLiteral("optDeta_Click"), &frmSpec::optDeta_Click},
        {QStringLiteral("optStan_Click"), &frmSpec::optStan_Click},
        {QStringLiteral("optPrch_Click"), &frmSpec::optPrch_Click},
        {QStringLiteral("optMate_Click"), &frmSpec::optMate_Click},
        {QStringLiteral("optOthe_Click"), &frmSpec::optOthe_Click},
        {QStringLiteral("cmdKomt_Click"), &frmSpec::cmdKomt_Click},
        {QStringLiteral("cmdNote_Click"), &frmSpec::cmdNote_Click},
        {QStringLiteral("mnuSubstituteAdd_Click"), &frmSpec::mnuSubstituteAdd_Click},
        {QStringLiteral("mnuSubstituteDel_Click"), &frmSpec::mnuSubstituteDel_Click},
        {QStringLiteral("mnuPoziAsPrev_Click"), &frmSpec::mnuPoziAsPrev_Click},
        {QStringLiteral("mnuAsseAddVirt_Click"), &frmSpec::mnuAsseAddVirt_Click},
        {QStringLiteral("mnuOccuAdaptedAsse_Click"), &frmSpec::mnuOccuAdaptedAsse_Click},
        {QStringLiteral("mnuOccuZagotDlya_Click"), &frmSpec::mnuOccuZagotDlya_Click},
        {QStringLiteral("mnuOccuChangeKoli_Click"), &frmSpec::mnuOccuChangeKoli_Click},
    };
    if (const auto found = handlers.constFind(command); found != handlers.constEnd()) {
        (this->*found.value())();
        return true;
    }
    const QString colors = QStringLiteral("ControlsColor(");
    if (command.startsWith(colors) && command.endsWith(u')')) {
        ControlsColor(command.mid(colors.size(), command.size() - colors.size() - 1));
        return true;
    }
    return false;
}
