#pragma once
// The one error path of a guarded member: its body runs, and a failure of
// any kind either shows "<member>: <description>" through the message
// service or is kept in the error value basic::Err() for the caller; the
// member then answers its failure value. Nothing escapes.
//
//   qint32 clsX::Count(const QString& tbl)
//   {
//       return desktop::Guarded(desktop::OnError(QStringLiteral("Count")), qint32(-1), [&] { return CountRows(tbl); });
//   }
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"

#include <QString>

namespace desktop {

// What a guarded member does with a failure.
struct OnError {
    // A box "<member><separator><description><after>" with these buttons and
    // icon, and this title (empty: the application's title).
    explicit OnError(const QString& member, int buttons = vbExclamation, const QString& title = QString())
        : member(member), buttons(buttons), title(title) {}
    // No box: the failure goes to basic::Err(), which is cleared when the body starts.
    static OnError Kept()
    {
        OnError how{QString()};
        how.keep = true;
        return how;
    }

    QString member;
    int buttons;
    QString title;
    QString separator = QStringLiteral(": ");
    QString after; // a few members name what they worked on after the description
    bool keep = false;
    // A failure this says true for is not shown (it has been said already);
    // `said` hears of each one shown, once its box has closed.
    bool (*quiet)(const basic::ErrObject& error) = nullptr;
    void (*said)(const basic::ErrObject& error) = nullptr;
};

// The failure being handled, shown or kept as `how` says. Only inside a catch.
void HandleFailure(const OnError& how);

// Runs body and answers what it returns; on a failure, `failure`. It is read
// after the body has run, so a member whose failure value is what its body
// built so far passes the variable that the body fills.
template <class R, class Body>
R Guarded(const OnError& how, const R& failure, Body&& body)
{
    if (how.keep)
        basic::Err().Clear();
    try {
        return body();
    } catch (...) {
        HandleFailure(how);
    }
    return failure;
}

template <class Body>
void Guarded(const OnError& how, Body&& body)
{
    if (how.keep)
        basic::Err().Clear();
    try {
        body();
    } catch (...) {
        HandleFailure(how);
    }
}

} // namespace desktop
