#include "mavo/common/clsRecordOfSpec.h"

QString clsRecordOfSpec::KodLu() const
{
    return m_cdoc.isEmpty() ? QString() : m_cdoc + QStringLiteral("-ЛУ");
}
