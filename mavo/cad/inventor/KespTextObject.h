#pragma once
// A drawing object whose text the search reads and rewrites, whatever its
// kind: a sketch's text box, a view's label, a note, a dimension's text or
// a table's text cell. Each read or write raises the host's failure as the
// runtime's error; an object that has no type of its own answers 0.
#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/inventor/InventorHandle.h"

#include <QString>
#include <functional>

class KespTextObject {
public:
    template <class T>
    KespTextObject(const T& object) // NOLINT: every text object converts
        : m_text([object] { return object.Text(); }),
          m_formatted([object] { return object.FormattedText(); }),
          m_write([object](const QString& formatted) { return object.FormattedText(formatted); }),
          m_type([object]() -> inventor::Result<int> {
              if constexpr (requires { object.Type(); })
                  return object.Type();
              else
                  return 0;
          })
    {
    }

    QString Text() const { return Take(m_text()); }
    QString FormattedText() const { return Take(m_formatted()); }
    void FormattedText(const QString& formatted) const { Take(m_write(formatted)); }
    int Type() const { return Take(m_type()); }

private:
    std::function<inventor::Result<QString>()> m_text;
    std::function<inventor::Result<QString>()> m_formatted;
    std::function<inventor::Status(const QString&)> m_write;
    std::function<inventor::Result<int>()> m_type;
};
