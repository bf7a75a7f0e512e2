// The interactive asks of the session (selections, mouse picks, the file
// dialog) answered from the session's answer queue, the selection buffer,
// the macro and pen logs and the standard colours.
#include "platform/proe/BaseSession.h"

#include <QThread>

#include <chrono>

namespace proe {

namespace {

// These limits bound the stored entries only. The counters beside the lists go up with every call,
// so they can exceed the length of the list.
constexpr int kLoggedAsks = 100;
constexpr int kLoggedMacros = 100;
constexpr int kLoggedPen = 500;

// Words for the message `Select` gives when an answer has the wrong kind. Views and draft entities
// have no named constant here and go by the codes -2 and -6.
QString KindWordOf(int kind)
{
    switch (kind) {
    case kItemFeature: return QStringLiteral("a feature");
    case kItemDatumPlane: return QStringLiteral("a datum plane");
    case kItemEdge: return QStringLiteral("an edge");
    case kItemSurface: return QStringLiteral("a surface");
    case kItemDatumAxis: return QStringLiteral("a datum axis");
    case kItemLayer: return QStringLiteral("a layer");
    case kItemModelNote: return QStringLiteral("a model note");
    case kItemDimension: return QStringLiteral("a dimension");
    case kItemTable: return QStringLiteral("a table");
    case kItemDetailNote: return QStringLiteral("a note");
    case kItemSymbolInstance: return QStringLiteral("a symbol");
    case -2: return QStringLiteral("a view");
    case -6: return QStringLiteral("an entity");
    default: return QStringLiteral("of kind %1").arg(kind);
    }
}

// The log form of a selection: "select near 120 45.5" for a pick by position, "select view:3" for
// a view, "select 16:5" for detail note 5. A near pick without a point is written as 0 0.
QString PickText(const PickData& pick)
{
    if (pick.near)
        return QStringLiteral("select near %1 %2").arg(pick.at.value_or(Point{0, 0})[0]).arg(pick.at.value_or(Point{0, 0})[1]);
    return QStringLiteral("select %1:%2").arg(pick.kind == -2 ? QStringLiteral("view") : QString::number(pick.kind)).arg(pick.id);
}

QString AnswerText(const AnswerData& answer)
{
    if (answer.what == QLatin1String("select"))
        return PickText(answer.pick);
    if (answer.what == QLatin1String("pick") || answer.what == QLatin1String("move"))
        return QStringLiteral("%1 %2 %3").arg(answer.what).arg(answer.at[0]).arg(answer.at[1]);
    if (answer.what == QLatin1String("file"))
        return QStringLiteral("file ") + answer.file;
    return answer.what;
}

// The change captures its own copy of the ask, because a session change can be replayed later onto
// what other clients wrote.
void Log(Session& session, const AskData& ask)
{
    session.SessionChange([ask](SessionState& state) {
        cadsession::AppendKeepingLast(state.extra.asks, ask, kLoggedAsks);
        ++state.extra.askCount;
    });
}

// The next answer for an ask, taken off the queue; none when the queue is
// empty in script mode, or stays empty for 300 s in wait mode.
std::optional<AnswerData> NextAnswer(Session& session, const AskData& ask)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(300);
    bool waiting = false;
    std::optional<AnswerData> answer;
    // Each round syncs first and then reads the state afresh, so answers queued by another client
    // are seen. The queue is checked before the deadline, which means an answer that arrives in
    // the last round is still taken.
    for (;;) {
        (void)session.Sync();
        const ProeExtra& extra = session.State().extra;
        if (!extra.answers.isEmpty()) {
            // The answer is copied before the change removes it from the queue. The change tests
            // for an empty queue again, since it may be replayed onto a state where another client
            // has already emptied it.
            answer = extra.answers.first();
            session.SessionChange([](SessionState& state) {
                if (!state.extra.answers.isEmpty())
                    state.extra.answers.removeFirst();
            });
            break;
        }
        // Three things end the asking without an answer: a mode other than "wait", the deadline,
        // and a session that is no longer live. Callers treat the missing answer like a cancel.
        if (extra.picks != QLatin1String("wait") || Clock::now() >= deadline || !session.Live())
            break;
        // The ask is published once, on the first empty round, and flushed so that other clients
        // can see what is being waited for. Later rounds only sleep and look again.
        if (!waiting) {
            waiting = true;
            session.SessionChange([ask](SessionState& state) { state.extra.waiting = ask; });
            (void)session.Flush();
        }
        QThread::msleep(50);
    }
    // Clears the published ask whether or not an answer came. It is not flushed here; the three
    // callers flush after writing their log entry.
    if (waiting)
        session.SessionChange([](SessionState& state) { state.extra.waiting.reset(); });
    return answer;
}

// The model a pick names: its FileName in session, else the current model.
std::optional<QString> PickModel(const SessionState& state, const PickData& pick)
{
    // A named model matches by file name without regard to case, or by its whole cleaned path; the
    // first match in document order wins. A name that matches nothing gives no model and does not
    // fall back to the active one.
    if (!pick.model.isEmpty()) {
        for (const OpenModel& model : state.documents) {
            if (FileNameOf(model.fullName).compare(pick.model, Qt::CaseInsensitive) == 0
                || CleanPath(model.fullName) == CleanPath(pick.model))
                return model.id;
        }
        return std::nullopt;
    }
    // Without a name the active model is used, but only if it has a window.
    const OpenModel* active = state.Find(state.active);
    if (!active || !active->state.window)
        return std::nullopt;
    return active->id;
}

double Distance(const Point& a, const Point& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

// The item of one of the kinds nearest to the point on the sheet.
std::optional<PickData> Nearest(const ModelData& drawing, const PickData& pick, const QList<int>& kinds)
{
    // Sheet 0 in the pick stands for the drawing's current sheet; a missing point counts as 0, 0.
    const int sheet = pick.sheet ? pick.sheet : drawing.currentSheet;
    const Point at = pick.at.value_or(Point{0, 0});
    std::optional<PickData> best;
    double bestDistance = 0;
    const auto consider = [&](int kind, qint64 id, const Point& anchor, qint64 view) {
        if (!kinds.contains(kind))
            return;
        const double distance = Distance(anchor, at);
        // The strict comparison keeps the earlier candidate on a tie, so notes come before symbols
        // and symbols before views. The result carries the point that was picked, not the anchor
        // of the item found.
        if (!best || distance < bestDistance) {
            best = PickData{pick.model, kind, id, view, at, QString(), {}, false, 0};
            bestDistance = distance;
        }
    };
    for (const NoteData& note : drawing.notes) {
        // Notes in table cells and notes that belong to a symbol definition are no candidates of
        // their own.
        if (note.sheet == sheet && !note.cellOf && !note.definition)
            consider(kItemDetailNote, note.id, note.attach.at, note.attach.view);
    }
    for (const SymbolData& symbol : drawing.symbols) {
        if (symbol.sheet == sheet)
            consider(kItemSymbolInstance, symbol.id, symbol.attach.at, symbol.attach.view);
    }
    // The outline's corners may come in either order, so minimum and maximum are taken first;
    // `std::clamp` needs its lower bound not above the upper. With an outline from 10 to 50 in x,
    // a pick at x = 70 is measured from 50. A pick inside has distance 0 and thus beats a note 3
    // units away when both kinds are asked.
    for (const ViewData& view : drawing.views) {
        if (view.sheet != sheet)
            continue;
        // The nearest point of the outline (inside: distance 0).
        const Point clamped{std::clamp(at[0], std::min(view.outline[0][0], view.outline[1][0]), std::max(view.outline[0][0], view.outline[1][0])),
                            std::clamp(at[1], std::min(view.outline[0][1], view.outline[1][1]), std::max(view.outline[0][1], view.outline[1][1]))};
        consider(-2, view.id, clamped, view.id);
    }
    return best;
}

} // namespace

// Translates a comma-separated keyword list into item kinds, ignoring blanks around a keyword and
// its case: "Edge, dwg_view" gives the edge kind and -2. Unknown keywords add nothing, so
// "edge,other" still works as "edge", and only a list without one known keyword comes back empty.
// `Select` turns that into a failure.
QList<int> KeywordKinds(const QString& keywords)
{
    static const QHash<QString, QList<int>> kinds{
        {"surface", {kItemSurface}}, {"sldface", {kItemSurface}}, {"edge", {kItemEdge}},
        {"axis", {kItemDatumAxis}}, {"datum", {kItemDatumPlane}}, {"dtl_symbol", {kItemSymbolInstance}},
        {"draft_ent", {-6}}, {"dwg_view", {-2}}, {"any_note", {kItemDetailNote}},
        {"dwg_table", {kItemTable}}, {"dimension", {kItemDimension}}, {"feature", {kItemFeature}},
    };
    QList<int> result;
    for (const QString& keyword : keywords.split(QLatin1Char(','), Qt::SkipEmptyParts))
        result += kinds.value(keyword.trimmed().toLower());
    return result;
}

// Appends at the end, while `NextAnswer` takes from the front, so answers are used in the order
// they were queued. The flush writes the answer out for a client that is polling in `NextAnswer`,
// and its status is what the caller gets.
Status QueueAnswer(Session& session, const AnswerData& answer)
{
    session.SessionChange([answer](SessionState& state) { state.extra.answers.append(answer); });
    return session.Flush();
}

Status ClearAnswers(Session& session)
{
    session.SessionChange([](SessionState& state) { state.extra.answers.clear(); });
    return session.Flush();
}

// Turns the stored picks back into selections at the time of the call. Picks whose model is not in
// session or cannot be loaded are skipped, so the result can be shorter than the buffer.
Result<Sequence<Selection>> SelectionBuffer::Contents() const
{
    if (const Status entered = EnterOnly(QStringLiteral("SelectionBuffer.Contents")); !entered)
        return entered.Error();
    const SessionState& state = m_session->State();
    QList<Selection> selections;
    for (const PickData& pick : state.extra.selection) {
        const auto model = PickModel(state, pick);
        if (!model)
            continue;
        const OpenModel* loaded = LoadedModel(*m_session, *model);
        if (!loaded)
            continue;
        const OpenModel& holder = *loaded;
        // Views are not items of a kind `FromRefData` is given here, so they are built directly.
        // If the view is gone, the entry stays in the result with its point but without a
        // `SelView2D`.
        if (pick.kind == -2) {
            Selection view;
            if (holder.data.FindView(pick.id))
                view.SelView2D = View(m_link, holder.id, pick.id);
            view.Point = pick.at;
            selections.append(view);
            continue;
        }
        selections.append(FromRefData(m_link, holder, RefData{pick.kind, pick.id, pick.view, pick.at, pick.root, pick.path}));
    }
    return Sequence<Selection>(m_link, selections);
}

// Stores a selection as plain data: the model's file name, kind, id, path and point, with no
// handle kept. `Contents` finds the model again by that name. An item takes precedence over a
// view, and a selection with neither is refused.
Status SelectionBuffer::AddSelection(const Selection& selection) const
{
    if (const Status entered = EnterOnly(QStringLiteral("SelectionBuffer.AddSelection")); !entered)
        return entered.Error();
    const SessionState& state = m_session->State();
    PickData pick;
    if (selection.SelItem) {
        const OpenModel* model = state.Find(selection.SelItem->ModelId());
        if (!model)
            return Failure(cadsession::kDeleted);
        pick.model = FileNameOf(model->fullName);
        pick.kind = selection.SelItem->ItemKind();
        pick.id = selection.SelItem->ItemId();
        pick.root = selection.PathRoot;
        pick.path = selection.Path;
    } else if (selection.SelView2D) {
        const OpenModel* model = state.Find(selection.SelView2D->ModelId());
        if (!model)
            return Failure(cadsession::kDeleted);
        pick.model = FileNameOf(model->fullName);
        pick.kind = -2;
        pick.id = selection.SelView2D->ItemId();
    } else {
        return MemberFailure(QStringLiteral("AddSelection"), QStringLiteral("the selection names no item"));
    }
    // For an item the view is extra context and goes into `pick.view`. For a view pick, the view's
    // id is already in `pick.id`.
    if (selection.SelView2D && pick.kind != -2)
        pick.view = selection.SelView2D->ItemId();
    pick.at = selection.Point;
    m_session->SessionChange([pick](SessionState& changed) { changed.extra.selection.append(pick); });
    return m_session->Flush();
}

Status SelectionBuffer::Clear() const
{
    if (const Status entered = EnterOnly(QStringLiteral("SelectionBuffer.Clear")); !entered)
        return entered.Error();
    m_session->SessionChange([](SessionState& state) { state.extra.selection.clear(); });
    return m_session->Flush();
}

Result<SelectionBuffer> BaseSession::SelectionBuffer() const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.SelectionBuffer")); !entered)
        return entered.Error();
    return proe::SelectionBuffer(m_link);
}

// Collects up to `MaxNumSels` selections, taking one queued answer for each. A cancel or a missing
// answer ends the loop and keeps what was picked so far: with a maximum of 3, one selection
// followed by a cancel returns that one. Only a cancel before the first selection returns an empty
// optional. A bad answer fails the whole call and drops the earlier picks.
Result<std::optional<Sequence<Selection>>> BaseSession::Select(const SelectionOptions& options,
                                                               const std::optional<Sequence<Selection>>&) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.Select")); !entered)
        return entered.Error();
    const QList<int> kinds = KeywordKinds(options.OptionKeywords);
    if (kinds.isEmpty())
        return MemberFailure(QStringLiteral("Select"), QStringLiteral("keyword '%1' not supported").arg(options.OptionKeywords));
    // A maximum of 0 or less is raised to 1, so at least one answer is always asked for.
    const int max = std::max(1, options.MaxNumSels);
    QList<Selection> selections;
    QStringList answered;
    // Failures are held here and the loop is left with `break`, so the log entry and the flush
    // below happen before the error is returned.
    std::optional<basic::ErrObject> failure;
    while (selections.size() < max) {
        const auto answer = NextAnswer(*m_session, {QStringLiteral("Select"), options.OptionKeywords, max, QString()});
        if (!answer || answer->what == QLatin1String("cancel")) {
            answered.append(QStringLiteral("cancel"));
            break;
        }
        // Logged before it is checked, so an answer of the wrong sort also shows up in the log. It
        // has left the queue by then and is not offered to the next ask.
        answered.append(AnswerText(*answer));
        if (answer->what != QLatin1String("select")) {
            failure = MemberFailure(QStringLiteral("Select"), QStringLiteral("the answer is a %1, a selection was asked").arg(answer->what));
            break;
        }
        const SessionState& state = m_session->State();
        const auto model = PickModel(state, answer->pick);
        if (!model) {
            failure = MemberFailure(QStringLiteral("Select"), QStringLiteral("no model '%1' in session").arg(answer->pick.model));
            break;
        }
        const OpenModel* loaded = LoadedModel(*m_session, *model);
        if (!loaded) {
            failure = MemberFailure(QStringLiteral("Select"), QStringLiteral("'%1' cannot be read").arg(answer->pick.model));
            break;
        }
        const OpenModel& holder = *loaded;
        PickData pick = answer->pick;
        // A pick by position is replaced by the concrete item it hits, so the checks below see a
        // real kind and id.
        if (pick.near) {
            const auto nearest = Nearest(holder.data, pick, kinds);
            if (!nearest) {
                failure = MemberFailure(QStringLiteral("Select"), QStringLiteral("no item of the kind asked near %1 %2")
                                                                      .arg(pick.at.value_or(Point{0, 0})[0])
                                                                      .arg(pick.at.value_or(Point{0, 0})[1]));
                break;
            }
            pick = *nearest;
        }
        // Matters for answers that name their item directly, since `Nearest` already looks only at
        // the kinds asked for. The message reads, for example, "answer 12 is an edge, 'surface'
        // was asked".
        if (!kinds.contains(pick.kind)) {
            failure = MemberFailure(QStringLiteral("Select"), QStringLiteral("answer %1 is %2, '%3' was asked")
                                                                  .arg(pick.id)
                                                                  .arg(KindWordOf(pick.kind), options.OptionKeywords));
            break;
        }
        Selection selection;
        if (pick.kind == -2) {
            if (holder.data.FindView(pick.id))
                selection.SelView2D = View(m_link, holder.id, pick.id);
            selection.Point = pick.at;
        } else {
            selection = FromRefData(m_link, holder, RefData{pick.kind, pick.id, pick.view, pick.at, pick.root, pick.path});
        }
        // An id that leads to neither an item nor a view is reported here and never reaches the
        // caller as an empty selection.
        if (!selection.SelItem && !selection.SelView2D) {
            failure = MemberFailure(QStringLiteral("Select"), QStringLiteral("answer %1: no such item").arg(pick.id));
            break;
        }
        // Remembers the point for `MousePosition`, which returns it when no move is queued. A pick
        // without a point leaves the earlier one in place.
        if (pick.at)
            m_session->SessionChange([at = *pick.at](SessionState& changed) { changed.extra.lastPoint = at; });
        selections.append(selection);
    }
    Log(*m_session, {QStringLiteral("Select"), options.OptionKeywords, max, answered.join(QStringLiteral(", "))});
    (void)m_session->Flush();
    if (failure)
        return *failure;
    if (selections.isEmpty())
        return std::optional<Sequence<Selection>>();
    return std::optional<Sequence<Selection>>(Sequence<Selection>(m_link, selections));
}

// Never waits and does not use `NextAnswer`: it looks only at the head of the queue and takes it
// only if it is a "move". Any other answer stays there for the ask it was meant for, and the last
// known point is returned, or 0, 0 if there is none yet.
Result<Point> BaseSession::MousePosition(int) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.MousePosition")); !entered)
        return entered.Error();
    (void)m_session->Sync();
    const ProeExtra& extra = m_session->State().extra;
    Point at = extra.lastPoint.value_or(Point{0, 0});
    QString answer = QStringLiteral("last");
    if (!extra.answers.isEmpty() && extra.answers.first().what == QLatin1String("move")) {
        at = extra.answers.first().at;
        // The log text is made before the change below takes the answer off the queue.
        answer = AnswerText(extra.answers.first());
        m_session->SessionChange([at](SessionState& state) {
            state.extra.answers.removeFirst();
            state.extra.lastPoint = at;
        });
    }
    Log(*m_session, {QStringLiteral("MousePosition"), QString(), 1, answer});
    (void)m_session->Flush();
    return at;
}

// An empty optional means a cancel or no answer. An answer of another sort, such as "select", is
// used up and logged, and the call then fails.
Result<std::optional<Point>> BaseSession::NextMousePick(int) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.NextMousePick")); !entered)
        return entered.Error();
    const auto answer = NextAnswer(*m_session, {QStringLiteral("NextMousePick"), QString(), 1, QString()});
    std::optional<basic::ErrObject> failure;
    std::optional<Point> point;
    if (answer && answer->what == QLatin1String("pick")) {
        point = answer->at;
        // The picked point also becomes the position that `MousePosition` reports next.
        m_session->SessionChange([at = answer->at](SessionState& state) { state.extra.lastPoint = at; });
    } else if (answer && answer->what != QLatin1String("cancel")) {
        failure = MemberFailure(QStringLiteral("NextMousePick"), QStringLiteral("the answer is a %1, a pick was asked").arg(answer->what));
    }
    Log(*m_session, {QStringLiteral("NextMousePick"), QString(), 1, answer ? AnswerText(*answer) : QStringLiteral("cancel")});
    (void)m_session->Flush();
    if (failure)
        return *failure;
    return point;
}

// Shows no dialog; the path comes from a queued "file" answer and is returned as it was written,
// without a check here that the file exists. A cancel or no answer gives an empty optional.
Result<std::optional<QString>> BaseSession::OpenFileDialog(const FileOpenOptions& options) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.OpenFileDialog")); !entered)
        return entered.Error();
    const auto answer = NextAnswer(*m_session, {QStringLiteral("OpenFileDialog"), options.FilterString, 1, QString()});
    std::optional<basic::ErrObject> failure;
    std::optional<QString> file;
    if (answer && answer->what == QLatin1String("file"))
        file = answer->file;
    else if (answer && answer->what != QLatin1String("cancel"))
        failure = MemberFailure(QStringLiteral("OpenFileDialog"), QStringLiteral("the answer is a %1, a file was asked").arg(answer->what));
    Log(*m_session, {QStringLiteral("OpenFileDialog"), options.FilterString, 1, answer ? AnswerText(*answer) : QStringLiteral("cancel")});
    (void)m_session->Flush();
    if (failure)
        return *failure;
    return file;
}

// The macro text is only recorded in the session state; nothing here carries it out. Unlike the
// asks, this does not flush.
Status BaseSession::RunMacro(const QString& text) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.RunMacro")); !entered)
        return entered.Error();
    m_session->SessionChange([text](SessionState& state) {
        cadsession::AppendKeepingLast(state.extra.macros, text, kLoggedMacros);
        ++state.extra.macroCount;
    });
    return Success();
}

namespace {

// Shared by the three pen calls below. Each entry holds the member's name and three numbers, and
// unused places are 0.
void LogPen(Session& session, const PenData& call)
{
    session.SessionChange([call](SessionState& state) {
        cadsession::AppendKeepingLast(state.extra.pen, call, kLoggedPen);
        ++state.extra.penCount;
    });
}

} // namespace

Status BaseSession::CurrentGraphicsMode(int mode) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.CurrentGraphicsMode")); !entered)
        return entered.Error();
    // The mode is stored as a double in the first place, so mode 2 is logged as 2, 0, 0.
    LogPen(*m_session, {QStringLiteral("CurrentGraphicsMode"), {double(mode), 0, 0}});
    return Success();
}

Status BaseSession::SetPenPosition(const Point& point) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.SetPenPosition")); !entered)
        return entered.Error();
    LogPen(*m_session, {QStringLiteral("SetPenPosition"), {point[0], point[1], 0}});
    return Success();
}

// Logs only the point it is given. The entry has no start point, so the order of the pen entries
// matters to whoever reads them.
Status BaseSession::DrawLine(const Point& point) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.DrawLine")); !entered)
        return entered.Error();
    LogPen(*m_session, {QStringLiteral("DrawLine"), {point[0], point[1], 0}});
    return Success();
}

Result<ColorRGB> BaseSession::StdColorRGB(int color) const
{
    if (const Status entered = EnterOnly(QStringLiteral("Session.StdColorRGB")); !entered)
        return entered.Error();
    // The session's standard colours: letter, highlight, drawing, background,
    // half-tone, edge highlight, dimmed, error, warning, sheet metal, curve,
    // presel highlight, selected, secondary selected, preview, secondary
    // preview, datum, quilt.
    static const ColorRGB colors[] = {
        {1, 1, 0},       {1, 0, 0},       {1, 1, 1},       {0, 0, 0},       {0.5, 0.5, 0.5}, {0, 1, 1},
        {0.7, 0.7, 0.7}, {1, 0, 0},       {1, 0.5, 0},     {0, 0, 1},       {0, 0.7, 0},     {0, 1, 1},
        {1, 0, 0},       {1, 0.5, 0.5},   {0, 1, 0},       {0.5, 1, 0.5},   {1, 0.8, 0},     {1, 0, 1},
    };
    // The index counts from 0 in the order listed above, so 0 to 17 are valid: 3 gives the black
    // background, 17 the quilt colour, while -1 and 18 fail. The bound follows the table's size.
    if (color < 0 || color >= int(std::size(colors)))
        return MemberFailure(QStringLiteral("StdColorRGB"), QStringLiteral("colour %1 not supported").arg(color));
    return colors[color];
}

} // namespace proe
