#pragma once
// The models of the demo product, the bracket "Кронштейн" in two
// executions: its parts, standard and purchased items, blanks, the phantom
// fastener set and both assemblies, written under a project folder. The
// drawings are added by the frame generator, which knows the title blocks.
#include "platform/cadsession/Result.h"
#include "platform/inventor/InventorModel.h"

namespace inventor {

struct DemoModels {
    QString project;     // the project folder
    QString execution00; // "АБВГ.301000.000 Кронштейн.iam"
    QString execution01; // "АБВГ.301000.000-01 Кронштейн.iam"
    QString rib;         // "АБВГ.741234.002 Ребро.ipt", which has a drawing of its own
    QString plate;       // "АБВГ.741234.001 Плита.ipt"
};

// Writes "Кронштейн.ipj" and the models into `project`.
cadsession::Result<DemoModels> WriteDemoModels(const QString& project);

} // namespace inventor
