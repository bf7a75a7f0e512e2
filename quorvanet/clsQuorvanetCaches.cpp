// The program folder and the look-up caches that setting it loads.
#include "quorvanet/clsQuorvanet.h"

#include "quorvanet/clsFunc.h"

void clsQuorvanet::ThisAppPath(const QString& newAppPath)
{
    // Each loader takes the connection by itself; one that gets none leaves
    // its cache empty and shows nothing.
    m_programFolder = newAppPath;
    MaskCacheEmpty();
    MaskArray();
    RegistretedOboz();
    m_func = std::make_shared<clsFunc>();
    m_names = basic::StrArray2();
    ExtractFromNAIMS();
    m_documents = ExtractFromField(QStringLiteral("DOCUMS"), QStringLiteral("DOCUM"));
    m_paths = basic::StrArray2();
    ExtractPaths();
}
