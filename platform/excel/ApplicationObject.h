#pragma once
// What creation by ProgID hands out: a reference to a new application,
// which itself is the object in the table of running objects.
#include "platform/excel/ModelData.h"

namespace excel::detail {

struct ApplicationObject : com::IObject {
    explicit ApplicationObject(std::shared_ptr<ApplicationData> app) : data(std::move(app)) {}
    std::shared_ptr<ApplicationData> data;
};

extern const QString kProgId;

} // namespace excel::detail
