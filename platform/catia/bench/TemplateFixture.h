#pragma once
// For the benchmarks: a drawing the size of the frame template drawing
// (about 2 MB for 94 sheets), each sheet a frame of 120 lines and 90 texts,
// four of them named as title-block texts, in the view at viewIndex (0 the
// Main View, where a template sheet holds its frame; 1 the Background View).
#include "platform/catia/CatiaModel.h"

#include <QStringList>

namespace catia {

inline DocumentData TemplateSized(const QStringList& names, int viewIndex)
{
    static const QStringList kNamed{QStringLiteral("OBOZ"), QStringLiteral("NAIM"), QStringLiteral("PAGE"),
                                    QStringLiteral("PAGS")};
    DocumentData data;
    data.kind = Kind::Drawing;
    for (const QString& name : names) {
        SheetData sheet = data.drawing.NewSheet(name, kPaperA3, 1);
        ViewData& view = sheet.views[viewIndex];
        for (int i = 0; i < 120; ++i)
            view.lines.append({data.drawing.NewId(), QStringLiteral("Line.%1").arg(i + 1), {20.0 + i, 5.0},
                               {20.0 + i, 60.0 + i % 7}, 0.35});
        for (int i = 0; i < 90; ++i) {
            TextData text;
            text.id = data.drawing.NewId();
            text.name = i < kNamed.size() ? kNamed[i] : QStringLiteral("TEXT%1").arg(i);
            text.text = QStringLiteral("Разраб.");
            text.at = {230.0 + i % 30 * 5, 5.0 + i / 30 * 5};
            text.anchor = 5;
            text.fontSize = 2.5;
            view.texts.append(text);
        }
        data.drawing.sheets.append(sheet);
    }
    data.drawing.activeSheet = data.drawing.sheets[0].id;
    return data;
}

} // namespace catia
