#pragma once
// Splitting the frame template drawing into one drawing per template name,
// so that a frame insertion opens a small file instead of the whole
// template. The walk over the names, the progress window and the copying of
// files are the same for every CAD system; what a system does with its
// documents is the part below.
#include <QString>

class FrameTemplateSplitter {
public:
    // copyEnding: the file ending of the template and its copies
    // (".CATDrawing"); searchCaption: the state shown while the template is
    // searched for the names.
    FrameTemplateSplitter(QString copyEnding, QString searchCaption)
        : copyEnding(std::move(copyEnding)), searchCaption(std::move(searchCaption))
    {
    }
    virtual ~FrameTemplateSplitter() = default;

    const QString copyEnding;
    const QString searchCaption;

    // Opens the template drawing, failures skipped; false when it is not open.
    virtual bool OpenTemplate(const QString& path) = 0;
    // Whether the open template holds the template of that name; false
    // for a name the copies are not to be made for.
    virtual bool TemplateHolds(const QString& name) = 0;
    // Opens the copy at path, reduces it to the template of that name,
    // saves and closes it.
    virtual void ReduceCopy(const QString& path, const QString& name) = 0;
    // Closes the template drawing without saving.
    virtual void CloseTemplate() = 0;
    // After a failure: closes the copy and the template where open,
    // failures skipped.
    virtual void CloseOpen() = 0;
};

// Makes the copies in the folder "PAMKA" beside the template drawing
// ffnPAMKA, which exists. A failure of the walk closes what is open,
// unloads the progress window and reaches the caller.
void SplitFrameTemplate(const QString& ffnPAMKA, FrameTemplateSplitter& cad);
