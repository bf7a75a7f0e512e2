/*
 * Collects the executions of a product as rows of a list, lets the user edit them through the
 * boxes above it, and hands them to the specification window as a table. The list itself holds the
 * data: adding fills rows from a table, the boxes write into the chosen row, and GetArrayVar turns
 * the rows back into a table for gsArrVar. Choosing a row fills the boxes, and filling them can
 * run the same rules as typing does, so a row has to be chosen before its values are shown. After
 * each change LoadEnabled judges the list again and switches the Load button. The CAD adapter is
 * asked on opening, on Update and on Add, and the check boxes store their settings at once.
 */
#include "mavo/specification/dialogs/frmLoad.h"

#include "mavo/common/FixedDialog.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/ISpecForm.h"
#include "mavo/specification/dialogs/ButtonPictures.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsAttDoc.h"

#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>

#include <optional>

namespace {

// Red sits in the low byte, so 0x0000FF is red here and not blue. Values with the top bit set name
// a system colour instead of giving its parts.
constexpr quint32 Black = 0x000000u;
constexpr quint32 Red = 0x0000FFu;
constexpr quint32 WindowText = 0x80000008u;
constexpr quint32 ButtonText = 0x80000012u;
const QString CrLf = QStringLiteral("\r\n");

// The boxes of cboVar by index.
enum Box : int { BoxCode = 0, BoxBase = 1, BoxNumber = 2, BoxPict = 3 };

// The list's columns, in their order, with the table cell each shows.
struct Column {
    const char* key;
    const char* title;
    // Index into the first dimension of the executions table; Cell, SetFromRow and GetArrayVar use
    // it to get from a table cell to a list column.
    int cell;
    double width; // twips
    bool centred;
};
// The position of an entry is its column index in the list. The project has to stay first:
// AddListItem passes it as the text of the new row and fills the other columns from index 1 on.
const Column Columns[] = {
    {"proj", "Проект", arrvar::Proj, 1200, false},
    {"base", "Базовое обозначение", arrvar::Base, 1900, false},
    {"var", "Исп.", arrvar::Var, 600, true},
    {"code", "Индекс проекта", arrvar::Code, 1300, true},
    {"pict", "Рис.", arrvar::Pict, 600, true},
    {"lite", "Лит.", arrvar::Lite, 600, true},
    {"mass", "Масса, кг", arrvar::Mass, 1000, true},
    {"fn", "Имя файла", arrvar::File, 2600, false},
    {"pnum", "Part Number", arrvar::Pnum, 1900, false},
    {"desc", "Description", arrvar::Desc, 1900, false},
    {"sheet", "Лист", arrvar::Sheet, 600, true},
    {"view", "Вид", arrvar::View, 600, true},
};
constexpr int ColumnCount = int(std::size(Columns));

// The list column of a cell; -1 for the cells the list does not keep.
int ColumnOf(int cell)
{
    for (int c = 0; c < ColumnCount; ++c) {
        if (Columns[c].cell == cell)
            return c;
    }
    return -1;
}
// Looked up instead of written as numbers, so these indexes stay right when entries of Columns are
// moved.
const int CodeColumn = ColumnOf(arrvar::Code);
const int NumberColumn = ColumnOf(arrvar::Var);
const int PnumColumn = ColumnOf(arrvar::Pnum);
const int DescColumn = ColumnOf(arrvar::Desc);

// The file name without its folder; both separators count, as the names may
// come from drawings made on Windows.
QString FileNameOnly(const QString& ffn)
{
    // With no separator both searches give -1, and mid(0) returns the whole name. For "C:\a/b.iam"
    // the separators are at 2 and 4, so the text from 5 on, "b.iam", is returned.
    return ffn.mid(qMax(ffn.lastIndexOf(QLatin1Char('/')), ffn.lastIndexOf(QLatin1Char('\\'))) + 1);
}

// The folder of a file, "" for a name without one.
QString FolderOf(const QString& ffn)
{
    const int sep = qMax(ffn.lastIndexOf(QLatin1Char('/')), ffn.lastIndexOf(QLatin1Char('\\')));
    // The folder comes back without its closing separator.
    return sep > 0 ? ffn.left(sep) : QString();
}

// Where the project's folder begins in the file's path (a separator followed
// by the project's name); -1 when the path holds none.
int ProjectPartAt(const QString& ffn, const QString& proj)
{
    int found = -1;
    for (QLatin1Char sep : {QLatin1Char('/'), QLatin1Char('\\')}) {
        // The search respects case, and the earlier hit of the two separators wins. For
        // "D:\W\P1\a.iam" and project "P1" the result is 4, the separator itself, so the text from
        // there on reads "\P1\a.iam".
        const int at = ffn.indexOf(sep + proj);
        if (at >= 0 && (found < 0 || at < found))
            found = at;
    }
    return found;
}

// The base of a designation stored in a model: cut before its first blank
// (unless the name begins with one), without its execution suffix.
QString ModelBase(const QString& pnum)
{
    // For "AB.01 Plate" the blank is at 5 and "AB.01" goes on to ObozSplit. Only the value it
    // returns is used; the three strings are there because the call needs them.
    QString oboz = pnum;
    const int blank = oboz.indexOf(QLatin1Char(' '));
    if (blank > 0)
        oboz.truncate(blank);
    QString sBase, sIsp, sRest;
    return ObozSplit(oboz, sBase, sIsp, sRest);
}

// Adds the value to the box's list unless it is empty or the list holds it
// already (without regard to case).
void AddUnique(forms::ComboBox& box, const QString& value)
{
    if (value.isEmpty())
        return;
    for (int i = 0; i < box.ListCount(); ++i) {
        if (box.List(i).compare(value, Qt::CaseInsensitive) == 0)
            return;
    }
    box.AddItem(value);
}

bool IsExecutionNumber(const QString& text)
{
    // Accepts two or three digits, or two pairs joined by a dot: "00", "123" and "01.02" pass,
    // while "1", "1234" and "01.2" do not. The pattern is static so that it is built once, as this
    // runs while the user types.
    static const QRegularExpression pattern(QStringLiteral("^(?:[0-9]{2,3}|[0-9]{2}\\.[0-9]{2})$"));
    return pattern.match(text).hasMatch();
}

void Bold(QWidget& widget, bool bold)
{
    // Starts from the widget's own font, so its family and size are kept and just the weight
    // changes.
    QFont font = widget.font();
    font.setBold(bold);
    widget.setFont(font);
}

void Save(const char* key, bool value)
{
    // A failed write is thrown as an error and not returned. The Click handlers of the settings
    // boxes are wrapped in Guarded by the constructor, and that is where it ends up.
    QString error;
    if (!registry::SaveSetting(gsAppEXEName, gsSettingsSection, QString::fromLatin1(key),
                               value ? QStringLiteral("1") : QStringLiteral("0"), &error))
        throw basic::BasicError(5, error);
}

// The row icon: an assembly, three blocks joined.
QIcon AssemblyPicture()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0, 70, 160));
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(1, 1, 7, 6);
    p.drawRect(8, 8, 7, 6);
    p.setBrush(QColor(240, 200, 90));
    p.drawRect(1, 8, 6, 6);
    return QIcon(pm);
}

using enum forms::ControlKind;

// Names and indexes must match the lookups in the constructor; -1 marks a control that is not part
// of an array. Label and box indexes do not always agree: lblIsp 4 stands above cboVar 3. The
// caption of lblIsp 0 is replaced in Form_Load, and chkCodeView gets its caption there. The Load
// button and the table check box start disabled until LoadEnabled finds the list fit.
constexpr forms::ControlSpec Table[] = {
    {Label, "lblIsp", 1, "", 120, 120, 2640, 255, "&Базовое обозначение:", "", "", {}, 0},
    {ComboBox, "cboVar", 1, "", 120, 360, 2640, 315, "", "", "Базовая часть обозначения спецификации", {}, 0},
    {Label, "lblIsp", 2, "", 2880, 120, 1740, 255, "&Номер исполнения:", "", "", {}, 0},
    {ComboBox, "cboVar", 2, "", 2880, 360, 1740, 315, "", "", "", {}, 0},
    {Label, "lblIsp", 0, "", 4740, 120, 1560, 255, "&Индекс (код, шифр):", "", "", {}, 0},
    {ComboBox, "cboVar", 0, "", 4740, 360, 1560, 315, "", "", "Различительный индекс проекта", {}, 0},
    {Label, "lblIsp", 4, "", 6420, 120, 780, 255, "&Рис.:", "", "", {}, 0},
    {ComboBox, "cboVar", 3, "", 6420, 360, 780, 315, "", "", "Номер рисунка", {}, 0},
    {Label, "lblIsp", 5, "", 7320, 120, 780, 255, "&Лит.:", "", "", {}, 0},
    {ComboBox, "cboLite", -1, "", 7320, 360, 780, 315, "", "", "", {}, 0},
    {CommandButton, "cmdUpDown", 0, "", 8280, 330, 375, 375, "", "", "Предшествующее исполнение", {}, 0},
    {CommandButton, "cmdUpDown", 1, "", 8700, 330, 375, 375, "", "", "Следующее исполнение", {}, 0},

    {CheckBox, "chkCodeView", -1, "", 120, 780, 2640, 255, "", "", "", {}, 0},
    {CheckBox, "chkShowMsg", -1, "", 2880, 780, 3600, 255, "Сооб&щать об одинаковых файлах", "", "", {}, 0},

    {Label, "lblIsp", 3, "", 120, 1200, 3600, 255, "С п &и с о к   и с п о л н е н и й :", "", "", {}, 0},
    {Label, "lblIsp", 7, "", 5460, 1200, 1500, 255, "Кол. исполнений :", "", "", {}, forms::AlignRight},
    {Label, "lblVarCount", -1, "", 7020, 1200, 600, 255, "0", "", "", {}, forms::AlignCenter},
    {ListView, "lvVars", -1, "", 120, 1470, 7980, 2880, "", "", "", {}, 0},
    {CommandButton, "cmdUpd", -1, "", 8280, 1470, 1260, 375, "&Обновить", "", "", {}, 0},
    {CommandButton, "cmdAdd", -1, "", 8280, 1920, 1260, 375, "&Добавить", "", "", {}, 0},
    {CommandButton, "cmdDel", -1, "", 8280, 2370, 1260, 375, "&Удалить", "", "", {}, 0},

    {Label, "Label1", -1, "", 120, 4440, 540, 255, "Файл:", "", "", {}, 0},
    {Label, "lblFilePath", -1, "", 660, 4440, 7440, 255, "", "", "", {}, forms::NoWrap},
    {CheckBox, "chkFindDraw", -1, "", 120, 4800, 7980, 255, "Искать &чертежи деталей и определять их формат", "",
     "Файлы деталей и чертежей должны иметь одинаковые имена", {}, 0},
    {CheckBox, "chkBrD", -1, "", 120, 5100, 7980, 255,
     "&Считывать данные из спецификаций, размещенных по системе ДоврелДок", "",
     "Считывать данные разделов \"Документация\" и \"Комплекты\" из файла со спецификациями, находящегося в корне "
     "папки-проекта",
     {}, 0},
    {CheckBox, "chkTableProdsUpdate", -1, "", 120, 5400, 7980, 255, "Создать/обновить &таблицу исполнений", "", "", {},
     forms::Disabled},
    {CommandButton, "cmdLoad", -1, "", 8280, 4800, 1260, 375, "&Загрузить", "", "", {},
     forms::DefaultButton | forms::Disabled},
    {CommandButton, "cmdCancel", -1, "", 8280, 5250, 1260, 375, "Отмена", "", "", {}, forms::CancelButton},
};

} // namespace

std::span<const forms::ControlSpec> frmLoad::Controls()
{
    return Table;
}

// Builds the controls and connects the handlers, but reads no settings and asks nothing of the
// adapter; that waits for Form_Load.
frmLoad::frmLoad() : forms::Form(QStringLiteral("frmLoad"))
{
    Caption(QStringLiteral("Загрузка"));
    FixedDialog(*this);
    StartUpPosition(forms::vbStartUpOwner);
    ClientSize(9660, 5790);

    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    lblIsp = built.Array<forms::Label>("lblIsp");
    cboVar = built.Array<forms::ComboBox>("cboVar");
    cmdUpDown = built.Array<forms::CommandButton>("cmdUpDown");
    cboLite = built.Get<forms::ComboBox>("cboLite");
    chkCodeView = built.Get<forms::CheckBox>("chkCodeView");
    chkShowMsg = built.Get<forms::CheckBox>("chkShowMsg");
    chkFindDraw = built.Get<forms::CheckBox>("chkFindDraw");
    chkBrD = built.Get<forms::CheckBox>("chkBrD");
    chkTableProdsUpdate = built.Get<forms::CheckBox>("chkTableProdsUpdate");
    cmdUpd = built.Get<forms::CommandButton>("cmdUpd");
    cmdAdd = built.Get<forms::CommandButton>("cmdAdd");
    cmdDel = built.Get<forms::CommandButton>("cmdDel");
    cmdLoad = built.Get<forms::CommandButton>("cmdLoad");
    cmdCancel = built.Get<forms::CommandButton>("cmdCancel");
    lblVarCount = built.Get<forms::Label>("lblVarCount");
    Label1 = built.Get<forms::Label>("Label1");
    lblFilePath = built.Get<forms::Label>("lblFilePath");
    lvVars = built.Get<forms::ListView>("lvVars");

    // The key "sbor" is what AddListItem asks for when it gives a row its icon. The list is
    // connected to these pictures in Form_Load.
    ilVar = new forms::ImageList(this, QStringLiteral("ilVar"));
    ilVar->Add(QStringLiteral("sbor"), AssemblyPicture());
    for (int c = 0; c < ColumnCount; ++c) {
        lvVars->AddColumn(QString::fromUtf8(Columns[c].title), Columns[c].width, QString::fromLatin1(Columns[c].key));
        if (Columns[c].centred)
            lvVars->ColumnAlignment(c, forms::vbCenter);
    }
    // This names the column and direction. The sorting itself is asked for by SortByNumber, which
    // AddListItem calls only after an edit of a number has set m_sorted, so until then rows stay
    // in the order they were added.
    lvVars->SortKey(NumberColumn);
    lvVars->SortOrder(forms::lvwAscending);
    for (int i = 0; i < 2; ++i)
        cmdUpDown(i)->setIcon(ArrowPicture(i == 0));

    // Runs a handler under Guarded with its own name for the error report. cmdUpd_Click,
    // cmdAdd_Click and chkTableProdsUpdate_Click are connected without it because they contain
    // their own guard, which also covers the direct call of cmdUpd_Click from Form_Load.
    const auto guarded = [](const char* handler, auto body) {
        return [handler, body] { desktop::Guarded(desktop::OnError(QString::fromLatin1(handler)), body); };
    };
    cmdUpd->Click = [this] { cmdUpd_Click(); };
    cmdAdd->Click = [this] { cmdAdd_Click(); };
    cmdDel->Click = guarded("cmdDel_Click", [this] { cmdDel_Click(); });
    cmdLoad->Click = guarded("cmdLoad_Click", [this] { cmdLoad_Click(); });
    cmdCancel->Click = guarded("cmdCancel_Click", [this] { cmdCancel_Click(); });
    cmdUpDown.On(&forms::CommandButton::Click, [this](int Index) {
        desktop::Guarded(desktop::OnError(QStringLiteral("cmdUpDown_Click")), [&] { cmdUpDown_Click(Index); });
    });
    // Typing in a box and choosing from its list both run its rule.
    cboVar.On(&forms::ComboBox::Change, [this](int Index) {
        desktop::Guarded(desktop::OnError(QStringLiteral("cboVar_Change")), [&] { cboVar_Change(Index); });
    });
    cboVar.On(&forms::ComboBox::Click, [this](int Index) {
        desktop::Guarded(desktop::OnError(QStringLiteral("cboVar_Click")), [&] { cboVar_Change(Index); });
    });
    cboLite->Click = guarded("cboLite_Click", [this] { cboLite_Click(); });
    cboLite->GotFocus = [this] {
        if (QLineEdit* edit = cboLite->lineEdit())
            edit->selectAll();
    };
    lvVars->ItemClick = [this](int Item) {
        desktop::Guarded(desktop::OnError(QStringLiteral("lvVars_ItemClick")), [&] { lvVars_ItemClick(Item); });
    };
    chkTableProdsUpdate->Click = [this] { chkTableProdsUpdate_Click(); };
    chkCodeView->Click = guarded("chkCodeView_Click", [this] { chkCodeView_Click(); });
    chkShowMsg->Click = guarded("chkShowMsg_Click", [this] { chkShowMsg_Click(); });
    chkBrD->Click = guarded("chkBrD_Click", [this] { chkBrD_Click(); });
    chkFindDraw->Click = guarded("chkFindDraw_Click", [this] { chkFindDraw_Click(); });
}

// --- The list and the table ----------------------------------------------

QString frmLoad::Cell(int row, int cell) const
{
    // The file column shows just the name, so the full path has to come from the row's tag. A cell
    // without a column reads as an empty string.
    if (cell == arrvar::File)
        return lvVars->ItemTag(row);
    const int column = ColumnOf(cell);
    return column < 0 ? QString() : lvVars->SubItem(row, column);
}

void frmLoad::SetFromRow(int row, int cell, const QString& value)
{
    // A cell the list has no column for is ignored. The file cell must not be set through here, as
    // its path lives in the tag and would not follow.
    if (const int column = ColumnOf(cell); column >= 0)
        lvVars->SubItem(row, column, value);
}

basic::StrArray2 frmLoad::GetArrayVar() const
{
    basic::StrArray2 arrVar;
    const int rows = lvVars->Count();
    if (rows == 0)
        return arrVar;
    // The first dimension is the cell, the second the execution. List rows count from 1 and
    // executions from 0, so row 3 becomes execution 2. An empty list returns before this line,
    // giving a table for which IsEmpty has to be asked first.
    arrVar.ReDim(arrvar::LastCell, rows - 1);
    for (int row = 1; row <= rows; ++row) {
        for (const Column& c : Columns)
            arrVar(c.cell, row - 1) = Cell(row, c.cell);
    }
    return arrVar;
}

QString frmLoad::ProjectOf(const QString& ffn)
{
    // Besides returning the name, the call works with m_sProjDir, which later goes to the adapter
    // and to the specification window. Form_Load calls this for a drawing and drops the name, for
    // the sake of that member.
    QString sDirProjects;
    return SP_ProjectNameFromFullFileName(ffn, m_sProjDir, sDirProjects);
}

void frmLoad::SortByNumber()
{
    // Sorting moves rows, so a row number taken before this call may point to another execution
    // afterwards. Callers must ask SelectedItem again.
    lvVars->Sort();
    // The list's sort keeps the chosen row but not its highlight.
    if (const int row = lvVars->SelectedItem(); row > 0)
        lvVars->ItemSelected(row, true);
}

void frmLoad::CountLabel(bool bold)
{
    // Puts the counter back to its plain look. cmdUpd_Click does this both before and after
    // passing the label to the adapter, so no styling applied in between remains.
    lblVarCount->ForeColor(ButtonText);
    Bold(*lblVarCount, bold);
}

void frmLoad::AddListItem(const basic::StrArray2& arrVar)
{
    // Turns each execution of the table into a row, then picks the row to show and fills the boxes
    // from it. The guard is inside because the callers go on to LoadEnabled afterwards, which
    // should judge whatever rows were added.
    desktop::Guarded(desktop::OnError(QStringLiteral("AddListItem")), [&] {
        // The first execution stands for the whole table: when it has no base, nothing is added
        // and the list and boxes stay as they were.
        if (arrVar.IsEmpty() || arrVar(arrvar::Base, 0).isEmpty())
            return;
        for (int v = 0; v <= arrVar.UBound(2); ++v) {
            // The drop-down lists gather the values of all executions, including the base derived
            // from the designation in the model, so the user can pick that one when it differs
            // from the table's.
            AddUnique(*cboVar(BoxCode), arrVar(arrvar::Code, v));
            AddUnique(*cboVar(BoxBase), arrVar(arrvar::Base, v));
            AddUnique(*cboVar(BoxBase), ModelBase(arrVar(arrvar::Pnum, v)));

            // An execution without a file still offers its values in the boxes' lists but gets no
            // row.
            const QString& ffn = arrVar(arrvar::File, v);
            if (ffn.isEmpty())
                continue;
            if (gbShowMessage) {
                for (int row = 1; row <= lvVars->Count(); ++row) {
                    if (lvVars->ItemTag(row).compare(ffn, Qt::CaseInsensitive) != 0)
                        continue;
                    // The message shortens the path to begin at the project's folder, or shows it
                    // whole when that folder is not in it. It is a notice and nothing more: the
                    // search ends at the first match and the row is added all the same.
                    const int at = ProjectPartAt(ffn, Cell(row, arrvar::Proj));
                    desktop::MsgBox(QStringLiteral("Файл") + CrLf + QStringLiteral("...") + (at >= 0 ? ffn.mid(at) : ffn)
                                        + CrLf + QStringLiteral("уже добавлен!"),
                                    desktop::vbInformation);
                    break;
                }
            }
            // The project is the text of the row, which is column 0; the loop below therefore
            // starts at 1. The tag keeps the full path, which Cell and the search for equal files
            // rely on.
            const int row = lvVars->AddItem(arrVar(arrvar::Proj, v));
            lvVars->ItemSmallIcon(row, QStringLiteral("sbor"));
            lvVars->ItemTag(row, ffn);
            for (int c = 1; c < ColumnCount; ++c) {
                const int cell = Columns[c].cell;
                lvVars->SubItem(row, c, cell == arrvar::File ? FileNameOnly(ffn) : arrVar(cell, v));
            }
            // For an assembly the newest row becomes the chosen one. This comes before the sort,
            // which carries the choice along to the row's new place.
            if (gbIsAsseDoc)
                lvVars->SelectedItem(row);
            if (m_sorted)
                SortByNumber();
        }

        // When no execution had a file and the list was empty before, there is no row to choose,
        // and the check below ends the work as a subscript error.
        const int rows = lvVars->Count();
        if (gbIsDrawDoc && rows > 0) {
            lvVars->SelectedItem(1);
            if (rows == 1) {
                // The single execution of a drawing gets the number "00". It must reach the row's
                // cell and not just the box, because ShowRowValues below fills the box from the
                // cell again.
                cboVar(BoxNumber)->Text(QStringLiteral("00"));
                cboVar_Change(BoxNumber); // also when the box read "00" already
            }
        }
        // The boxes show the chosen row; the list chooses its first row when
        // none is chosen yet.
        if (rows == 0)
            throw basic::BasicError(basic::errSubscript);
        if (lvVars->SelectedItem() == 0)
            lvVars->SelectedItem(1);
        // Comes after the choice of a row, since filling the boxes writes their text into the
        // chosen row.
        ShowRowValues(lvVars->SelectedItem());
        (void)lvVars->SetFocus();
        lblVarCount->Caption(QString::number(rows));
    });
}

void frmLoad::ShowRowValues(int row)
{
    // The cells are read first: the number's rule may re-sort the list.
    const QString base = Cell(row, arrvar::Base);
    // Callers choose the row before calling this. Each text set below can run cboVar_Change, which
    // writes to the chosen row and not to the row given here; with another row chosen, that one
    // would receive these values.
    const QString number = Cell(row, arrvar::Var);
    const QString code = Cell(row, arrvar::Code);
    const QString pict = Cell(row, arrvar::Pict);
    const QString lite = Cell(row, arrvar::Lite);
    const QString proj = Cell(row, arrvar::Proj);
    const QString ffn = Cell(row, arrvar::File);
    cboVar(BoxBase)->Text(base);
    cboVar(BoxNumber)->Text(number);
    cboVar(BoxCode)->Text(code);
    cboVar(BoxPict)->Text(pict);
    cboLite->Text(lite);

    if (proj.isEmpty()) {
        lblFilePath->Caption(ffn);
    } else if (const int at = ProjectPartAt(ffn, proj); at >= 0) {
        // With the project "P1" the path "D:\W\P1\a.iam" is shown as "...\P1\a.iam".
        lblFilePath->Caption(QStringLiteral("...") + ffn.mid(at));
    } else {
        desktop::MsgBox(QStringLiteral("Файл:") + CrLf + ffn + CrLf + QStringLiteral("в проекте \"") + proj
                            + QStringLiteral("\" отсутствует.") + CrLf
                            + QStringLiteral("Возможно, надо заменить таблицу исполнений."),
                        desktop::vbExclamation);
    }
    // Filling the boxes may have switched the button off on account of a single box, for instance
    // an empty index. This last call judges the rows as a whole and has the final word.
    LoadEnabled(Black);
}

void frmLoad::LoadEnabled(quint32 colour)
{
    // Red means that the text in a box was refused and did not reach the list. The rows may still
    // look fine, so they are not examined and everything is switched off.
    if (colour == Red) {
        cmdLoad->Enabled(false);
        Bold(*cmdLoad, false);
        chkTableProdsUpdate->Enabled(false);
        return;
    }
    const int rows = lvVars->Count();
    // Several rows pass when project, index, base and number are filled in everywhere, project and
    // base equal those of row 1, and no index or number occurs twice. With the numbers 00, 01, 01
    // the third row fails, and the loop stops there.
    bool passes = rows > 0;
    QSet<QString> codes, numbers;
    for (int row = 1; row <= rows && passes; ++row) {
        const QString proj = Cell(row, arrvar::Proj);
        const QString code = Cell(row, arrvar::Code);
        const QString base = Cell(row, arrvar::Base);
        const QString number = Cell(row, arrvar::Var);
        passes = !proj.isEmpty() && !code.isEmpty() && !base.isEmpty() && !number.isEmpty()
            && proj == Cell(1, arrvar::Proj) && base == Cell(1, arrvar::Base) && !codes.contains(code)
            && !numbers.contains(number);
        codes.insert(code);
        numbers.insert(number);
    }
    // A single row may be loaded even with empty cells, as there is nothing it could clash with.
    // An empty list fails both conditions.
    const bool enabled = passes || rows == 1;
    cmdLoad->Enabled(enabled);
    Bold(*cmdLoad, enabled);
    // A table of executions needs at least two of them, so here the exception for a single row
    // does not apply.
    chkTableProdsUpdate->Enabled(enabled && rows >= 2);
}

// --- Opening ---------------------------------------------------------------

void frmLoad::Form_Load()
{
    // Only the boxes' settings are being shown here: once the window is up,
    // a person's tick is a choice to keep even while the adapter still reads.
    std::optional<QScopedValueRollback<bool>> loading(std::in_place, m_loading, true);
    const QString indexName = gsProjIndexName;
    const QString lower = indexName.toLower();
    lblIsp(0)->Caption(QStringLiteral("&") + indexName + QStringLiteral(":"));
    lvVars->ColumnHeaderText(CodeColumn, indexName);
    // The plural is made by adding one letter: "Индекс" gives "Показывать индексы". This suits
    // words such as "Код" and "Шифр" as well; a name with another ending would need a different
    // rule.
    chkCodeView->Caption(QStringLiteral("Показывать ") + lower + QStringLiteral("ы"));
    chkCodeView->ToolTipText(QStringLiteral("Показывать ") + lower
                             + QStringLiteral("ы в спецификации и в таблице исполнений"));
    // Setting a value can run the box's Click handler. While m_loading is true those handlers
    // leave the settings alone, so showing them does not write them back.
    chkCodeView->Value(gbViewCodes ? forms::vbChecked : forms::vbUnchecked);
    chkShowMsg->Value(gbShowMessage ? forms::vbChecked : forms::vbUnchecked);
    chkBrD->Value(gbDovrelDocSystem ? forms::vbChecked : forms::vbUnchecked);
    chkFindDraw->Value(gbFindPartDraw ? forms::vbChecked : forms::vbUnchecked);
    // Offers 00 to 09; other numbers can be typed as long as IsExecutionNumber accepts them. "00"
    // must stay first because cmdUpd_Click returns to entry 0.
    for (int n = 0; n <= 9; ++n)
        cboVar(BoxNumber)->AddItem(QStringLiteral("0") + QString::number(n));
    // The empty entry comes first, so that index 0 stands for no picture number.
    cboVar(BoxPict)->AddItem(QString());
    for (int n = 1; n <= 20; ++n)
        cboVar(BoxPict)->AddItem(QString::number(n));
    for (const char* lite : {"", "Э", "О", "О1", "А", "Б"})
        cboLite->AddItem(QString::fromUtf8(lite));
    lvVars->SmallIcons(ilVar);

    // The window shows at once: the adapter may take a while.
    loading.reset();
    // The specification window is known here by its interface, so the cast looks for the widget
    // behind it. With SpecForm null the result is null and the window has no owner.
    Show(forms::vbModeless, dynamic_cast<QWidget*>(SpecForm));
    // Lets the window paint itself before the adapter's calls occupy the program.
    forms::DoEvents();
    desktop::BusyCursor busy;
    forms::DoEvents();
    // Both flags are cleared first, because AddListItem chooses rows by them and a value left from
    // an earlier opening would mislead it.
    gbIsDrawDoc = false;
    gbIsAsseDoc = false;

    if (gbProEMode) {
        lvVars->ColumnHeaderText(PnumColumn, QStringLiteral("ОБОЗНАЧЕНИЕ"));
        lvVars->ColumnHeaderText(DescColumn, QStringLiteral("НАИМЕНОВАНИЕ"));
    }
    basic::StrArray2 table;
    if ((gbInventorMode || gbProEMode) && gpSpecCad) {
        QString ffn;
        // The adapter reports the document's path through ffn. A drawing is read further down by
        // cmdUpd_Click, whereas an assembly is a single execution whose table is made right here.
        if (gpSpecCad->IsDrawDoc(ffn)) {
            gbIsDrawDoc = true;
            if (!gbInventorMode)
                ProjectOf(ffn);
        } else if (gpSpecCad->IsAsseDoc(ffn)) {
            gbIsAsseDoc = true;
            ArrVarReset(table);
            const QString proj = ProjectOf(ffn);
            // The project name serves as the first index too, until the user or the adapter's data
            // puts another in its place.
            table(arrvar::Proj, 0) = proj;
            table(arrvar::Code, 0) = proj;
            gpSpecCad->AddAssemblyData(table, ffn);
        }
    }
    // Update reads the executions from a drawing, so it is not offered for an assembly.
    cmdUpd->Visible(!gbIsAsseDoc);

    if (gbIsDrawDoc) {
        cmdUpd_Click();
    } else if (gbIsAsseDoc) {
        desktop::Guarded(desktop::OnError::Kept(), [&] {
            AddListItem(table);
            (void)lvVars->SetFocus();
        });
    }
    // Also covers the case where neither kind of document is open: the list is empty and Load
    // stays disabled.
    LoadEnabled(Black);
}

void frmLoad::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The dialog disappears before the specification window returns. Cancel is left untouched, as
    // holding up the close is the business of Form_QueryUnload.
    Hide();
    if (SpecForm)
        SpecForm->Show();
}

// --- Update, Add, Delete ---------------------------------------------------

void frmLoad::cmdUpd_Click()
{
    // Throws away the rows, edits included, and reads them anew from the drawing. The base derived
    // from the file name is worked out before the clearing and put into its box afterwards.
    desktop::Guarded(desktop::OnError(QStringLiteral("cmdUpd"), desktop::vbOKOnly), [&] {
        QString ffn;
        if (CadMode() && gpSpecCad)
            gbIsDrawDoc = gpSpecCad->IsDrawDoc(ffn);
        desktop::BusyCursor busy;
        forms::DoEvents();

        QString base;
        // The path is also empty when there is no adapter. The message does not end the update;
        // the list is still cleared.
        if (ffn.isEmpty()) {
            desktop::MsgBox(QStringLiteral("Путь текущего документа не определен.") + CrLf
                                + QStringLiteral("Возможно документ ни разу не сохранен."),
                            desktop::vbExclamation);
        } else {
            QString sVarNumb;
            base = ArrVarBaseFromFileName(ffn, sVarNumb);
        }

        lblVarCount->Caption(QStringLiteral("0"));
        CountLabel(false);
        // The list is emptied before the boxes. Without rows cboVar_Change returns at once, so
        // resetting the boxes cannot write empty values into executions or colour a box red.
        lvVars->Clear();
        cboVar(BoxBase)->Clear();
        cboVar(BoxCode)->Clear();
        cboVar(BoxNumber)->ListIndex(0);
        cboVar(BoxPict)->ListIndex(0);
        cboLite->Text(QString());
        lblFilePath->Caption(QString());
        forms::DoEvents();

        basic::StrArray2 table;
        ArrVarReset(table);
        if ((gbInventorMode || gbProEMode) && gpSpecCad)
            gpSpecCad->SP_VarDataFromAsseDraw(m_sProjDir, table, lblVarCount);

        CountLabel(false);
        // A suggestion for when the adapter finds nothing. As soon as AddListItem has a row to
        // show, that row's base replaces it.
        cboVar(BoxBase)->Text(base);
        AddListItem(table);
        LoadEnabled(Black);
    });
}

QString frmLoad::StartFolder()
{
    // The caller must have checked gpSpecCad, as cmdAdd_Click does. The question also refreshes
    // gbIsDrawDoc, which AddListItem reads later. An assembly without a path, or no suitable
    // document, leads to the current folder.
    QString ffn;
    gbIsDrawDoc = gpSpecCad->IsDrawDoc(ffn);
    if (gbIsDrawDoc)
        return FolderOf(ffn);
    if (gpSpecCad->IsAsseDoc(ffn) && !ffn.isEmpty())
        return FolderOf(ffn);
    return QDir::currentPath();
}

void frmLoad::cmdAdd_Click()
{
    desktop::Guarded(desktop::OnError(QStringLiteral("cmdAdd"), desktop::vbOKOnly), [&] {
        if (!gpSpecCad)
            return;
        QString ffn;
        if (gbInventorMode || gbCatiaMode) {
            const QString folder = StartFolder();
            ffn = desktop::FileDialog({QStringLiteral("Выбор файла исполнения"),
                                       QStringLiteral("Autodesk Inventor Assemblies (*.iam)|*.iam"),
                                       !folder.isEmpty() && QDir(folder).exists() ? folder : QString(), QString(),
                                       false});
        } else if (gbProEMode) {
            // The dialog steps aside while the file is picked in the CAD program, then comes back
            // and is brought to the front.
            Hide();
            ffn = gpSpecCad->GetProEngineerFile(true, false, QStringLiteral("Выбор исполнения сборки"));
            Show();
            desktop::ActivateWindow(Caption());
        } else {
            return;
        }
        // No name means that the choice was cancelled, and the list stays as it is.
        if (ffn.isEmpty())
            return;

        desktop::BusyCursor busy;
        basic::StrArray2 table;
        // The table starts with one blank execution; the project is entered first and the adapter
        // then adds the assembly's data.
        ArrVarReset(table);
        table(arrvar::Proj, 0) = ProjectOf(ffn);
        if (gbInventorMode || gbProEMode)
            gpSpecCad->AddAssemblyData(table, ffn);
        AddListItem(table);
        LoadEnabled(Black);
    });
}

void frmLoad::cmdDel_Click()
{
    const int row = lvVars->SelectedItem();
    if (lvVars->Count() > 0 && row > 0) {
        lvVars->RemoveItem(row);
        // The row that moves up into the gap is chosen, or the new last one. Deleting row 3 of 5
        // leaves 4 rows and chooses 3; deleting row 5 chooses 4.
        if (const int rows = lvVars->Count(); rows > 0) {
            const int next = qMin(row, rows);
            lvVars->SelectedItem(next);
            ShowRowValues(next);
        } else {
            // The list is empty by now, so cboVar_Change ignores these texts. The bound of 4
            // covers the indexes of Box.
            for (int i = 0; i < 4; ++i)
                cboVar(i)->Text(QString());
            cboLite->Text(QString());
            lblFilePath->Caption(QString());
        }
    }
    lblVarCount->Caption(QString::number(lvVars->Count()));
    (void)lvVars->SetFocus();
    LoadEnabled(Black);
}

void frmLoad::cmdUpDown_Click(int Index)
{
    const int rows = lvVars->Count();
    const int row = lvVars->SelectedItem();
    if (rows == 0 || row == 0)
        return;
    // Button 0 goes up and button 1 down, without wrapping round: from row 1 upwards gives 0,
    // which the check below turns away.
    const int next = Index == 0 ? row - 1 : row + 1;
    if (next < 1 || next > rows)
        return;
    lvVars->SelectedItem(next);
    lvVars->EnsureVisible(next);
    ShowRowValues(next);
}

void frmLoad::lvVars_ItemClick(int Item)
{
    ShowRowValues(Item);
}

// --- Editing the boxes -----------------------------------------------------

void frmLoad::cboVar_Change(int Index)
{
    // Runs on typing, on choosing from a list and on texts set by the program. An accepted text
    // goes straight into the list, while a refused one stays in the box in red and the cell keeps
    // its former value. The resulting colour also tells LoadEnabled whether to switch Load off.
    const int rows = lvVars->Count();
    int row = lvVars->SelectedItem();
    if (rows == 0 || row == 0)
        return;
    forms::ComboBox& box = *cboVar(Index);
    const QString text = box.Text().trimmed();
    quint32 colour = Black;
    switch (Index) {
    case BoxBase:
        if (text.isEmpty()) {
            colour = Red;
        } else {
            // The base is common to the whole list, so it is written to all rows; LoadEnabled
            // requires them to agree.
            for (int r = 1; r <= rows; ++r)
                SetFromRow(r, arrvar::Base, text);
        }
        break;
    case BoxNumber: {
        // A number must be unique among rows of the same base. With rows 00 and 01 and the second
        // one chosen, "0" fails the pattern, "00" is taken by the first row, and "02" is stored.
        bool taken = false;
        const QString base = Cell(row, arrvar::Base);
        for (int r = 1; r <= rows && !taken; ++r)
            taken = r != row && Cell(r, arrvar::Base) == base && Cell(r, arrvar::Var) == text;
        if (IsExecutionNumber(text) && !taken) {
            colour = WindowText;
            SetFromRow(row, arrvar::Var, text);
            cboVar(BoxBase)->ForeColor(WindowText);
        } else {
            colour = Red;
        }
        if (!text.isEmpty()) {
            // From the first number entered, the list stays in order: AddListItem sorts after each
            // row it adds.
            m_sorted = true;
            SortByNumber();
            // The sort may have moved the edited execution, and the scrolling at the end must
            // follow it to its new row.
            row = lvVars->SelectedItem();
        }
        break;
    }
    case BoxCode: {
        // An empty index is treated like one already in use. Unlike numbers, indexes are compared
        // across all rows whatever their base.
        bool taken = text.isEmpty();
        for (int r = 1; r <= rows && !taken; ++r)
            taken = r != row && Cell(r, arrvar::Code) == text;
        colour = taken ? Red : WindowText;
        if (!taken)
            SetFromRow(row, arrvar::Code, text);
        break;
    }
    default:
        // Any picture number is accepted, an empty one included, and several executions may share
        // one. The colour stays black, so LoadEnabled looks at the rows.
        SetFromRow(row, arrvar::Pict, text);
        break;
    }
    box.ForeColor(colour);
    lvVars->EnsureVisible(row);
    LoadEnabled(colour);
}

void frmLoad::cboLite_Click()
{
    const int row = lvVars->SelectedItem();
    // This value may be empty or repeated, as LoadEnabled does not examine it.
    if (lvVars->Count() > 0 && row > 0)
        SetFromRow(row, arrvar::Lite, cboLite->Text());
    LoadEnabled(Black);
}

// --- Load, Cancel and the drawing's executions table -----------------------

void frmLoad::cmdLoad_Click()
{
    if (lvVars->Count() == 0)
        return;
    // The table is copied out before the hand-off, since the step below takes the project from it
    // and no longer from the list.
    gsArrVar = GetArrayVar();
    const QString lite = gsArrVar(arrvar::Lite, 0);
    // The attributes hold one value for all executions. "О" in each row gives "О", while "О" and
    // "А" together give a dash. The loop stops at the first difference, and a single row always
    // counts as common.
    bool common = true;
    for (int v = 1; v <= gsArrVar.UBound(2) && common; ++v)
        common = gsArrVar(arrvar::Lite, v) == lite;
    if (goAttDoc)
        goAttDoc->aLite(common ? lite : QStringLiteral("—"));

    // The first function gives the specification window its project and folder, the second starts
    // the loading that depends on them. They are separate so that the hand-off can place its own
    // work around them.
    m_handOff.Run(
        *this, SpecForm,
        [this](ISpecForm& spec) {
            spec.PROJ(gsArrVar(arrvar::Proj, 0));
            spec.ProjDir(m_sProjDir);
        },
        [](ISpecForm& spec) { spec.LoadData(false); });
}

// Whether the dialog may close is left to the hand-off alone; the reason for closing plays no
// part.
void frmLoad::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) { m_handOff.QueryUnload(Cancel); }

void frmLoad::cmdCancel_Click()
{
    // Leads through Form_Unload, which shows the specification window again. The rows are not
    // copied to gsArrVar on this way out.
    Unload();
}

void frmLoad::chkTableProdsUpdate_Click()
{
    // Clearing the box at the end of this method can raise Click again; that second run stops
    // here.
    if (chkTableProdsUpdate->Value() != forms::vbChecked)
        return;
    desktop::Guarded(desktop::OnError(QStringLiteral("chkTableProdsUpdate_Click")), [&] {
        desktop::BusyCursor busy;
        forms::DoEvents();
        // Taken afresh from the list, so edits made since the last copy reach the drawing.
        gsArrVar = GetArrayVar();
        qint32 appVer = 0;
        // The index title is passed only when indexes are to be shown, otherwise an empty string.
        // The value received in appVer is not used afterwards.
        if (gbInventorMode && gpSpecCad)
            gpSpecCad->SP_DrawingUpdate(gsArrVar, gbViewCodes ? gsProjIndexName : QString(), false, true,
                                        gsPartsListTitleForItem, gsPartsListTitleForPartNumber,
                                        gsPartsListTitleForDescription, SpecForm ? SpecForm->sbOccu() : nullptr,
                                        appVer);
    });
    // A command, not a state: the box never stays checked.
    chkTableProdsUpdate->Value(forms::vbUnchecked);
}

// --- The settings check boxes ----------------------------------------------

void frmLoad::SettingBox(forms::CheckBox& box, const char* key, bool& variable)
{
    // The variable is set before the write, so the choice holds for this session even if storing
    // it fails with an error.
    variable = box.Value() == forms::vbChecked;
    Save(key, variable);
}

void frmLoad::chkCodeView_Click()
{
    if (m_loading)
        return;
    // Storing comes first: if it throws, the specification window is not told of the change.
    SettingBox(*chkCodeView, "ViewCodes", gbViewCodes);
    if (SpecForm)
        SpecForm->CodeView(gbViewCodes);
}

void frmLoad::chkShowMsg_Click()
{
    // AddListItem reads this variable for each execution, so a new choice counts from the next
    // file added.
    if (!m_loading)
        SettingBox(*chkShowMsg, "ShowMessage", gbShowMessage);
}

void frmLoad::chkBrD_Click()
{
    if (!m_loading)
        SettingBox(*chkBrD, "DovrelDocSystem", gbDovrelDocSystem);
}

void frmLoad::chkFindDraw_Click()
{
    if (!m_loading)
        SettingBox(*chkFindDraw, "FindPartDraw", gbFindPartDraw);
}
