#pragma once
// A drawing view: its name, sheet, model, scale and outline in drawing
// units.
#include "platform/proe/Model.h"

#include <optional>

namespace proe {

class View : public Handle {
public:
    View() = default;
    View(std::shared_ptr<Link> link, QString model, qint64 id) : Handle(std::move(link), std::move(model), -2, id) {}
    Result<QString> Name() const;
    Result<int> Sheet() const;
    // None for an empty view.
    Result<std::optional<proe::Model>> Model() const;
    // The full file name (without version) of the model as the drawing
    // records it, also when that model could not be retrieved; "" for an
    // empty view.
    Result<QString> ModelName() const;
    Result<double> Scale() const;
    // Two corners in drawing units.
    Result<std::array<Point, 2>> Outline() const;
    // Counted with the repaints; moves nothing.
    Status Refresh() const;

private:
    Result<const ViewData*> Data(const char* member) const;
};

} // namespace proe
