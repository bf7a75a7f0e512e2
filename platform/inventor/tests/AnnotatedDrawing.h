/*
 * Builds a complete drawing in memory in one constructor, so that a test can write it to a file,
 * spoil a copy of it, or open it in a session. The views are made first, because the dimension,
 * the leaders and the balloon refer to them by id. Each object is appended to its sheet's list in
 * a fixed order, and the tests find it either by that place or by the id kept here. Adding or
 * reordering objects therefore shifts the indices and counts the tests expect.
 */
#pragma once
// For tests: a drawing of two sheets with every kind of sheet object: a
// base view of "Плита.ipt" with a projected view, a view on sheet 2 whose
// parent stands on sheet 1, a dimension, a general note and three leader
// notes (attached through the note, through the leaf, not at all),
// balloons of a file and of a virtual component, a custom, a hole and a
// revision table and a sketched symbol. The ids are kept for the tests.
#include "platform/inventor/FixtureMaker.h"

namespace inventor {

struct AnnotatedDrawing {
    DocumentData data = FixtureMaker::Drawing(2);
    // Zero means no object: a view with parent 0 is a base view, and a leader with view 0 is
    // attached to nothing.
    qint64 base = 0, projected = 0, other = 0;
    qint64 viewSketch = 0, sheetSketch = 0;
    qint64 dimension = 0, general = 0, viaNote = 0, viaLeaf = 0, loose = 0;
    qint64 balloon = 0, custom = 0, hole = 0, revision = 0, symbol = 0, promptBox = 0, plainBox = 0;

    AnnotatedDrawing()
    {
        SheetData* first = &data.drawing.sheets[0];
        base = FixtureMaker::AddView(data, 0, "А", "Плита.ipt", {14, 18}, {18, 12}, 0.5);
        projected = FixtureMaker::AddView(data, 0, "Б", "Плита.ipt", {34, 18}, {8, 12}, 0.5);
        other = FixtureMaker::AddView(data, 1, "В", "Плита.ipt", {20, 15}, {10, 10}, 1);
        // Taken anew because AddView changes the data, and a list that grows or detaches may move
        // its elements and leave an older pointer dangling.
        first = &data.drawing.sheets[0];
        ViewData& b = first->views[1];
        // The tests read this code back as kProjectedView.
        b.viewType = 10502;
        b.parent = base;
        b.label = "<DrawingViewName/> (<DrawingViewScale/>)";
        // A parent may stand on another sheet, unlike the view of a leader or a dimension, which
        // the reader wants on the same sheet.
        data.drawing.sheets[1].views[0].parent = base;
        first->views[0].label = "<DrawingViewName/>[Исп.=00]";
        SketchData sketch;
        sketch.id = viewSketch = data.NewId();
        sketch.name = "Sketch1";
        FixtureMaker::AddTextBox(data, sketch, "Рис. 1", {-2, -7});
        // append stores a copy, so the text box has to be in the sketch before this line.
        first->views[0].sketches.append(sketch);
        SketchData own;
        own.id = sheetSketch = data.NewId();
        // The same name as the view's sketch, so only the id tells the two apart.
        own.name = "Sketch1";
        first->sketches.append(own);

        // Braced initialisers are evaluated left to right, and the id is stored in the member
        // while the element is built. The value 120 with the text "<DimensionValue/>*" shows as
        // "120*".
        first->dimensions.append({dimension = data.NewId(), 117454848, 120, "<DimensionValue/>*", base, {8, 12}, {20, 12}});
        // The empty fourth part leaves the note without a leader, which makes it a general one.
        first->notes.append({general = data.NewId(), {30, 12}, "Поз. 4, 5 ставить на краску", {}, {}});
        // The last flag of LeaderData tells the way to the view: false attaches the note itself,
        // true its leaf node.
        NoteData leader{viaNote = data.NewId(), {30, 25}, "Смазка ЦИАТИМ-201", LeaderData{{18, 20}, base, false}, {}};
        leader.attributeSets = {{"Kesp", {{"OccuNaim", kStringType, 0, "{Leader Note}: X = 300 мм  Y = 250 мм"},
                                           {"OccuPosition", kIntegerType, 3, {}}}}};
        first->notes.append(leader);
        first->notes.append({viaLeaf = data.NewId(), {36, 8}, "2", LeaderData{{34, 14}, projected, true}, {}});
        first->notes.append({loose = data.NewId(), {5, 5}, "Б/р", LeaderData{{4, 4}, 0, false}, {}});

        BalloonData balloon1;
        balloon1.id = balloon = data.NewId();
        balloon1.at = {26, 24};
        balloon1.leader = LeaderData{{18, 20}, base, false};
        // The first value names a file and has no override. The second has no file, only a
        // component name, with item "7" overridden by "7*".
        balloon1.values = {{"Плита.ipt", {}, "1", {}}, {{}, "Клей БФ-2", "7", "7*"}};
        first->balloons.append(balloon1);

        TableData table;
        table.id = custom = data.NewId();
        table.title = "Таблица исполнений";
        table.showTitle = false;
        table.at = {22, 20};
        table.columns = {{"Обозначение", kCenterJustify, 5}, {"<*>", kLeftJustify, 2}};
        // Each row needs one cell for each column, or the reader refuses the file.
        table.rows = {{0.7, {"АБВГ.301000.000", "<*>"}}, {0.7, {"  -01", "<*>"}}};
        table.attributeSets = {{"KespTableProds", {{"BaseOboz", kStringType, 0, "АБВГ.301000.000"}}}};
        first->tables.append(table);
        TableData holes;
        holes.id = hole = data.NewId();
        holes.kind = TableKind::Hole;
        holes.at = {2, 28};
        holes.columns = {{"HOLE", kLeftJustify, 2}, {"XDIM", kLeftJustify, 2}};
        holes.rows = {{0.7, {"A1", "<StyleOverride Bold='True'>12</StyleOverride>"}}};
        // The three kinds share one list: custom at 0, hole at 1, revision at 2.
        first->tables.append(holes);
        TableData revisions;
        revisions.id = revision = data.NewId();
        revisions.kind = TableKind::Revision;
        revisions.title = "Изменения";
        revisions.at = {2, 24};
        revisions.columns = {{"REV", kLeftJustify, 2}};
        revisions.rows = {{0.7, {"1"}}};
        first->tables.append(revisions);

        SketchedSymbolDefinitionData definition{data.NewId(), "Шероховатость", {}};
        definition.sketch.id = data.NewId();
        promptBox = FixtureMaker::AddTextBox(data, definition.sketch, "<Prompt>RA</Prompt>", {0, 0});
        plainBox = FixtureMaker::AddTextBox(data, definition.sketch, "Ra", {0, 1});
        data.drawing.sketchedSymbolDefinitions.append(definition);
        // The symbol points to its definition by id, and its text is tied to the id of the
        // prompted box. The plain box gets none.
        data.drawing.sheets[0].symbols.append({symbol = data.NewId(), definition.id, {5, 20}, {{promptBox, "3,2"}}});
    }
};

} // namespace inventor
