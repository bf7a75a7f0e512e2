// A virtual component added to the base execution's assembly through the
// Inventor adapter, and its record appended for the user to name, place
// in a section and count.
#include "mavo/specification/builder/VirtualComponent.h"

#include "mavo/common/modGlobals.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"

#include <QSet>

QString NextIdentifierVC(const QString& sVarNumb)
{
    QSet<QString> used;
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        const clsOccu& rec = *goArrOccu[i];
        if (rec.VarNumb != sVarNumb)
            continue;
        const qsizetype marker = rec.FileName.indexOf(kVirtualComponentMarker);
        if (marker < 0)
            continue;
        // A component read without a number blocks none.
        const QString number = rec.FileName.mid(marker + kVirtualComponentMarker.size()).trimmed();
        if (!number.isEmpty())
            used.insert(number);
    }
    int j = 1;
    while (used.contains(QString::number(j)))
        ++j;
    return QString::number(j);
}

QString frmSpec::NextIdentifierVC(const QString& sVarNumb) const { return ::NextIdentifierVC(sVarNumb); }

void frmSpec::mnuAsseAddVirt_Click()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    if (lvOccu->Count() == 0)
        return;
    MousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString number = NextIdentifierVC(gsArrVar(6, 0));
    QString sNaimVC = QStringLiteral("—Виртуальный компонент ") + number;
    // Only Inventor assemblies carry virtual components: in the other
    // modes the command fails as a refused addition does.
    const bool added = gbInventorMode && gpSpecCad && gpSpecCad->AddVirtualComponent(gsArrVar(15, 0), sNaimVC);
    if (!added) {
        MousePointer(forms::vbDefault);
        desktop::MsgBox(QStringLiteral("Виртуальный компонент не добавлен"), desktop::vbExclamation);
        return;
    }
    const int k = std::max(1, Control<forms::TabStrip>("tsVars")->SelectedItem());
    auto rec = std::make_unique<clsOccu>();
    rec->ThisVirtComp = true;
    rec->FileName = kVirtualComponentMarker + u' ' + number;
    rec->LineNew = sNaimVC;
    rec->LineOld = sNaimVC;
    rec->Pieces = QStringLiteral("1");
    rec->OccuID = qint32(goArrOccu.size());
    rec->VarCode = gsArrVar(5, k - 1);
    rec->VarNumb = gsArrVar(6, k - 1);
    rec->VarLite = gsArrVar(7, k - 1);
    rec->Sect = QStringLiteral("9");
    goArrOccu.push_back(std::move(rec));

    Work->FillingOccu(sNaimVC.mid(1), 0);
    if (const int selected = lvOccu->SelectedItem(); selected > 0)
        lvOccu->EnsureVisible(selected);
    lvOccu->setFocus();
    MousePointer(forms::vbDefault);
}
