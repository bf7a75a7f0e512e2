// The program folder and the look-up caches that setting it loads.
#include "quorvanet/clsQuorvanet.h"

#include "quorvanet/clsFunc.h"

void clsQuorvanet::ThisAppPath(const QString& newAppPath)
{
    // The five loaders share one connection: each takes the one open here,
    // as it takes any connection its caller holds, and shows what it shows
    // alone. Opening it is the first loader's own attempt; without it the
    // masks stay empty and each of the others tries by itself, as it does
    // alone. A loader that gets no connection leaves its cache empty and
    // shows nothing.
    m_programFolder = newAppPath;
    m_kept = {};
    MaskCacheEmpty();
    Bracket shared(*this);
    if (shared.Ok())
        MaskArray();
    RegistretedOboz();
    m_func = std::make_shared<clsFunc>();
    m_names = basic::StrArray2();
    ExtractFromNAIMS();
    m_documents = ExtractFromField(QStringLiteral("DOCUMS"), QStringLiteral("DOCUM"));
    m_paths = basic::StrArray2();
    ExtractPaths();
    if (shared.Opened() && m_conn && m_conn->IsOpen()) {
        const QString source = m_ptDB + m_flDB;
        m_kept = {std::move(m_conn), source, StampOf(source)};
    }
}
