#pragma once
// The Inventor demo product, the bracket "Кронштейн" in two executions,
// under DIR/Проекты/Кронштейн: the stand-in's models, the group assembly
// drawing of both executions and the rib's own drawing with their title
// blocks, a stored preview in every document, and the electronic
// duplicates (PDF) in "ДУБЛИКАТЫ". Rendering needs a QGuiApplication.
#include "mavo/drawing/frames/FrameResolver.h"

#include <functional>

// `frame` gives a resolved template of FrameCad::Inventor by name; an
// empty text when everything was written, else why not.
QString WriteInventorDemo(const QString& folder, const std::function<DrawList(const QString&)>& frame);
