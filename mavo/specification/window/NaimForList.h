#pragma once
// The display name of a specification line, as the component list and the
// record editor show it: without the exclusion markers, the "СБ "/"ДЕ "
// prefix and the note in square brackets, with the ":" tail kept right
// behind the rest ("—СБ Корпус [покрытие] : 2" gives "Корпус: 2").
#include <QString>

// Works in a field of 512 characters, as the stored lines are cut; field,
// when given, receives that field untrimmed.
QString NaimForList(const QString& line, QString* field = nullptr);
