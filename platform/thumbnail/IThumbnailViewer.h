#pragma once
// The thumbnail viewer's class ("ThumbnailViewer.DispThumbnailViewer"): the
// picture of a CAD file by its full path.
#include "platform/com/ComObject.h"

#include <QImage>
#include <QString>

class IThumbnailViewer : public com::IObject {
public:
    // The file's picture; a null image when the viewer has none for it.
    virtual QImage Thumbnail(const QString& ffn) = 0;
};

inline constexpr const char* kThumbnailViewerProgId = "ThumbnailViewer.DispThumbnailViewer";
