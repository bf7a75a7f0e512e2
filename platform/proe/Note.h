#pragma once
// Detail notes (item kind 16, detail kind 1): their instructions as values
// (`GetInstructions` gives a copy, only `Modify` applies it), references
// in their texts, and line envelopes by the deterministic text metrics.
#include "platform/proe/Selection.h"

namespace proe {

class SymbolDefinition;

struct NoteText {
    QString Text;
    double Height = 0; // 0: the drawing's text height
    bool Underline = false;
    bool operator==(const NoteText&) const = default;
};
using NoteTextLine = QList<NoteText>;

class NoteInstructions {
public:
    static NoteInstructions Create(const QList<NoteTextLine>& lines);

    // Counted ("Instructions.TextLines") when the instructions came from a
    // note of a Connection.
    Result<QList<NoteTextLine>> TextLines() const;
    void SetTextLines(const QList<NoteTextLine>& lines) { m_lines = lines; }
    // Remove, insert and append whole lines.
    void RemoveLine(int index);
    void InsertLine(int index, const NoteTextLine& line);
    void AppendLine(const NoteTextLine& line) { m_lines.append(line); }
    const QList<NoteTextLine>& Lines() const { return m_lines; }

    bool IsDisplayed = true;
    std::optional<std::array<double, 3>> Color; // components 0..1
    int Justification = 0;                      // 0 left, 1 centre, 2 right
    double TextAngle = 0;
    PlacementRecord Leader;

private:
    friend class Note;
    std::shared_ptr<Link> m_link;
    QList<NoteTextLine> m_lines;
};

class Note : public Item {
public:
    Note() = default;
    explicit Note(const Item& item) : Item(item) {}
    Note(std::shared_ptr<Link> link, QString model, qint64 id) : Item(std::move(link), std::move(model), kItemDetailNote, id) {}

    // A copy. With `asNames` True a run's "&name" reference stays as
    // written; with False it is resolved: a drawing parameter ("&G1"), the
    // view's section name ("&xsec_name"), a parameter of the drawing's
    // model; unknown "***". Names of the model's notes stay in both.
    Result<NoteInstructions> GetInstructions(bool asNames = true) const;
    // An empty text run is stored as one blank.
    Status Modify(const NoteInstructions& instructions) const;
    // A cell note leaves its cell empty; layers lose it.
    Status Delete() const;
    Status Show() const;
    // The definition the note belongs to; none for a drawing's own note.
    Result<std::optional<SymbolDefinition>> SymbolDef() const;
    // Line `line` (from 0): row 0 the upper left and upper right corners,
    // row 1 the lower ones, in drawing units.
    Result<std::array<std::array<Point, 2>, 2>> LineEnvelope(int line) const;
    Result<int> Sheet() const;

private:
    Result<std::pair<OpenModel*, NoteData*>> Data(const char* member, const QString& argument = QString()) const;
};

// Between note instructions and stored text lines: an empty run becomes one
// blank.
QList<TextLine> ToTextLines(const QList<NoteTextLine>& lines);
QList<NoteTextLine> FromTextLines(const QList<TextLine>& lines);

// The envelope of a stored note's line: its anchor is the left, centre or
// right end of the first line's base; lines follow at 1.6 × height.
std::array<std::array<Point, 2>, 2> NoteLineEnvelope(const NoteData& note, int line, double textHeight);

} // namespace proe
