#pragma once
// What the stand-ins' `inspect` and `svg` work on: the document that their
// one argument names, as open in the session, else read from its file.
#include "platform/cadsession/Command.h"

namespace cadsession {

template <class Data>
struct Subject {
    Data data;
    QString name;
    QString fullName;
    bool fromSession = false;
    bool saved = true;
    QStringList selectSet; // "kind:id ok|deleted", where the stand-in keeps one

    QString Source() const { return fromSession ? QStringLiteral("session") : QStringLiteral("file"); }
};

// The subject of the one argument as `find` gives it (a Result); the usage
// without one argument, else find's reason refused.
template <class Data, class Find>
Lookup<Subject<Data>> SubjectOf(const Tool& tool, const CommandArgs& args, Find find)
{
    if (args.positional.size() != 1)
        return Lookup<Subject<Data>>::Ended(tool.Usage());
    Result<Subject<Data>> found = find(args.positional[0]);
    if (!found)
        return Lookup<Subject<Data>>::Ended(tool.Refuse(found.Description()));
    return {std::move(found.Value())};
}

// The subject of `svg`, refused unless it is a drawing.
template <class Data, class Find>
Lookup<Subject<Data>> DrawingSubjectOf(const Tool& tool, const CommandArgs& args, Find find)
{
    auto subject = SubjectOf<Data>(tool, args, find);
    if (subject && subject->data.kind != decltype(Data::kind)::Drawing)
        return Lookup<Subject<Data>>::Ended(tool.Refuse(QStringLiteral("'%1' is not a drawing").arg(args.positional[0])));
    return subject;
}

// The subject of `inspect`. With --json its content is written as its
// file holds it, and the subcommand is done.
template <class Data, class Find, class Write>
Lookup<Subject<Data>> InspectedSubjectOf(const Tool& tool, const CommandArgs& args, Find find, Write write)
{
    auto subject = SubjectOf<Data>(tool, args, find);
    if (subject && args.flags.contains(QStringLiteral("--json"))) {
        Out() << QString::fromUtf8(write(subject->data));
        return Lookup<Subject<Data>>::Ended(kDone);
    }
    return subject;
}

// The sheet of a subject drawing's `sheets` that `svg --sheet NAME|N` names,
// by its name (`name(sheet, number)`) or its number from 1; without a
// --sheet, the one of id `active`. -1 when none is.
template <class Sheet, class Name>
qsizetype WantedSheet(const QList<Sheet>& sheets, const QString& wanted, qint64 active, Name name)
{
    for (qsizetype s = 0; s < sheets.size(); ++s) {
        if (wanted.isEmpty() ? sheets[s].id == active
                             : (name(sheets[s], s + 1) == wanted || QString::number(s + 1) == wanted))
            return s;
    }
    return -1;
}

} // namespace cadsession
