#pragma once
// A drawing for the editor's tests: it keeps the points and placement that
// the editor writes and reads them back as the CAD adapter does.
#include "mavo/drawing/ITTDrawing.h"

#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"

#include <QStringList>

#include <functional>

class FakeTTDrawing : public ITTDrawing {
public:
    bool isDrawing = true;
    bool isA4 = true;
    int a4Asked = 0;
    int inserts = 0;
    std::function<void()> duringInsert;
    // What the drawing holds.
    QStringList points;
    qint32 rows1 = 0, rows2 = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString sheetView;

    bool IsDrawDoc() override { return isDrawing; }
    bool TT_IsFirstSheetSizeA4(forms::Panel*) override
    {
        ++a4Asked;
        return isA4;
    }
    bool TT_Read(QStringList& arrTextTT, bool, qint32& iRowsCount1, qint32& iRowsCount2, double& dXoffset1,
                 double& dYoffset1, double& dXoffset2, double& dYoffset2, forms::Panel*) override
    {
        arrTextTT = points.isEmpty() ? QStringList{QString()} : points;
        iRowsCount1 = rows1;
        iRowsCount2 = rows2;
        dXoffset1 = x1;
        dYoffset1 = y1;
        dXoffset2 = x2;
        dYoffset2 = y2;
        return !points.isEmpty();
    }
    // Every "<Br/>" starts a line; a count at or beyond the lines puts all
    // into block 1.
    bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1, double dXoffset2,
                   double dYoffset2, bool, forms::Panel* pnStatus, const QString& sSheetView) override
    {
        ++inserts;
        // As an adapter does: status texts that pump the events while it
        // writes.
        if (duringInsert) {
            duringInsert();
            if (pnStatus)
                pnStatus->Text(QStringLiteral("Вставка ТТ..."));
            forms::DoEvents();
            if (pnStatus)
                pnStatus->Text(QString());
        }
        QStringList kept;
        int lines = 0;
        for (const QString& t : arrTextTT) {
            if (!t.isEmpty()) {
                kept << t;
                lines += 1 + int(t.count(QStringLiteral("<Br/>")));
            }
        }
        if (kept.isEmpty())
            return false;
        points = kept;
        rows1 = iRowsCount1 == 0 ? 0 : std::min(iRowsCount1, lines);
        rows2 = lines - rows1;
        x1 = dXoffset1;
        y1 = dYoffset1;
        x2 = dXoffset2;
        y2 = dYoffset2;
        sheetView = sSheetView;
        return true;
    }
};
