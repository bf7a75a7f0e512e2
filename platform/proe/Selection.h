#pragma once
// What a pick gives, and where a detail item sits. A selection names an
// item (of the drawing, or of the model at the end of its path), the view
// and the point it was picked in; an attachment is free at a point
// (optionally in a view), parametric on a selection, or at an offset from
// one; a placement record holds the item's attachment and its leader
// lines' attachments. All are values.
#include "platform/proe/DrawingItems.h"
#include "platform/proe/View.h"

namespace proe {

struct Selection {
    // None when the item went since.
    std::optional<Item> SelItem;
    std::optional<View> SelView2D;
    std::optional<proe::Point> Point;
    // The path from the view's model to the model holding the item:
    // the root's FileName and the component feature ids, first level first.
    QString PathRoot;
    QList<qint64> Path;

    // The model that holds the selected item; none without an item.
    std::optional<proe::Model> SelModel() const;
};

struct Attachment {
    int Type = kAttachFree; // 0 free, 1 parametric, 3 offset
    proe::Point Point{0, 0};
    std::optional<View> InView;                 // free only
    std::optional<Selection> AttachedGeometry;  // parametric and offset

    static Attachment Free(const proe::Point& point, const std::optional<View>& view = std::nullopt)
    {
        return {kAttachFree, point, view, std::nullopt};
    }
    static Attachment Parametric(const Selection& selection)
    {
        return {kAttachParametric, selection.Point.value_or(proe::Point{0, 0}), std::nullopt, selection};
    }
    static Attachment Offset(const Selection& selection, const proe::Point& point)
    {
        return {kAttachOffset, point, std::nullopt, selection};
    }
};

struct PlacementRecord {
    Attachment ItemAttachment;
    QList<Attachment> Leaders;
    static PlacementRecord Create() { return {}; }
};

// Between the values above and what a drawing stores; `drawing` is the
// model the attachment is stored in.
AttachData ToAttachData(const SessionState& state, const OpenModel& drawing, const Attachment& attachment);
Attachment FromAttachData(const std::shared_ptr<Link>& link, const OpenModel& drawing,
                          const AttachData& data);
RefData ToRefData(const SessionState& state, const OpenModel& drawing, const Selection& selection);
Selection FromRefData(const std::shared_ptr<Link>& link, const OpenModel& drawing,
                      const RefData& ref);

} // namespace proe
