#pragma once
// The numbering of virtual components: the components of an assembly that
// have no model file, named "<Virtual Component>" and a number that is
// unique within one execution.
#include <QString>

// The file-name marker the CAD adapter gives a virtual component.
inline const QString kVirtualComponentMarker = QStringLiteral("<Virtual Component>");

// The smallest number from 1 on that no virtual component of execution
// sVarNumb in goArrOccu carries (numbers compared as texts).
QString NextIdentifierVC(const QString& sVarNumb);
