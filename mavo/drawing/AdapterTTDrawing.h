#pragma once
// The editor's drawing over one CAD adapter: the members that every adapter
// answers as it stands are passed on here; a mode whose answer differs (its
// failures shown, its connection let go, its sheet tested another way)
// overrides the member in its own class.
#include "mavo/drawing/ITTDrawing.h"

#include <QList>

template <class Adapter>
class AdapterTTDrawing : public ITTDrawing {
public:
    explicit AdapterTTDrawing(Adapter& adapter) : m_adapter(adapter) {}

    bool IsDrawDoc() override { return m_adapter.IsDrawDoc(); }

    bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                 double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                 forms::Panel* pnStatus) override
    {
        return m_adapter.TT_Read(arrTextTT, bCheckDimAster, iRowsCount1, iRowsCount2, dXoffset1, dYoffset1,
                                 dXoffset2, dYoffset2, pnStatus);
    }

protected:
    // The adapter's reference numbers as the editor takes them.
    static std::vector<int> References(const QList<qint16>& found)
    {
        return std::vector<int>(found.begin(), found.end());
    }

    Adapter& m_adapter;
};
