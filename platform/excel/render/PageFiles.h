#pragma once
// The printed pages as files: one PDF of every page, or one PNG per page.
// Each file is written through a temporary one, so a failure leaves no
// half-written file behind.
#include "platform/excel/render/DrawList.h"

#include <QString>
#include <QStringList>

namespace excel::render {

// An empty text on success, else the reason.
[[nodiscard]] QString WritePdf(const std::vector<DrawPage>& pages, const QString& fileName, const QString& title);
// The pages as fileBase + "-<n>.png" (n from 1) at dpi; written lists the
// files made.
[[nodiscard]] QString WritePngs(const std::vector<DrawPage>& pages, const QString& fileBase, int dpi,
                                QStringList* written);

} // namespace excel::render
