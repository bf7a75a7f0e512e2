#pragma once
// The title block editor as an adapter's reading of a drawing sees it, with
// every call written down in order, and the reading run on the active
// document with the projects folder "/p/".
#include "mavo/cad/catia/ITitleBlockEditor.h"

#include <QStringList>

namespace forms { class Panel; }

class TitleEditorRecorder final : public ITitleBlockEditor {
public:
    void Caption(const QString& sCaption) override { calls << "Caption " + sCaption; }
    void AccoCustFieldsVisible() override { calls << "AccoCustFieldsVisible"; }
    bool MatesVisible() const override { return matesVisible; }
    void MatesComboFill(basic::StrArray2&, basic::StrArray2&, const QString& sMate, bool) override
    {
        calls << "MatesComboFill " + sMate;
    }
    void FillingPartMates(QString& sMateAI) override { calls << "FillingPartMates " + sMateAI; }
    void MassForeColor(qint32 color) override { calls << QStringLiteral("MassForeColor %1").arg(color); }

    QStringList calls;
    bool matesVisible = false;
};

// The adapter's reading (TitleForCat, TitleForAip) in project sProj: what
// the editor was told.
template <class Adapter>
QStringList TitleReadingCalls(Adapter& adapter,
                              void (Adapter::*reading)(ITitleBlockEditor&, const QString&, const QString&, QString&,
                                                       basic::StrArray2&, basic::StrArray2&, forms::Panel*),
                              const char* sProj, forms::Panel* panel)
{
    TitleEditorRecorder editor;
    QString sPnum;
    basic::StrArray2 mates, densities;
    (adapter.*reading)(editor, QStringLiteral("/p/"), QString::fromUtf8(sProj), sPnum, mates, densities, panel);
    return editor.calls;
}
