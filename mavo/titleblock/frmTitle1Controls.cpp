// The controls of the title block editor as designed: the drawing layout,
// twips inside the field frame fraTitle1 unless they lie on the window. The
// text-document layout and the markers start from here every time.
#include "mavo/titleblock/frmTitle1.h"

namespace {

using enum forms::ControlKind;
using enum forms::ControlFlags;

constexpr const char* F = "fraTitle1";
constexpr const char* C = "fraCmd";
constexpr const char* DateTip = "Обновлять дату по нажатию на кнопку \"Ввод\"";
constexpr forms::FontSpec Designation{"GOST 2.304-81 type A", 18};
constexpr forms::FontSpec Name{"GOST 2.304-81 type A", 13.5};
constexpr forms::FontSpec Bold{"MS Sans Serif", 8.25, true};
constexpr forms::FontSpec Picker{"Tahoma", 8.25};

constexpr forms::ControlSpec TitleControls[] = {
    // The frames: the fields, the commands.
    {Frame, "fraTitle1", -1, "", 60, 660, 10635, 5475, "", "", "", {}, Borderless},
    {Frame, "fraCmd", -1, "", 60, 4510, 10635, 975, "", "", "", {}, Borderless},

    // Upper columns.
    {Label, "lblProj", -1, F, 120, 360, 1020, 315, " Проект", "", "", {}, Bordered},
    // The value picker, parked over the project's caption while no field uses it.
    {ComboBox, "cboFloat", -1, F, 120, 360, 1020, 315, "", "", "", Picker, Hidden | Locked},
    {TextBox, "txtProj", -1, F, 1140, 360, 2175, 315, "", "PROJ", "Различительный индекс проекта", {}, 0},
    {Label, "lblPerv", -1, F, 120, 675, 1020, 315, " Перв. прим.", "", "", {}, Bordered},
    {TextBox, "txtPerv", -1, F, 1140, 675, 2175, 315, "", "NODEF",
     "Обозначение соответствующего документа, в котором впервые записан данный документ", {}, 0},

    // Change block: the empty upper row, the editable row, the captions.
    {Label, "lblIzme2", -1, F, 120, 990, 420, 315, "", "", "", {}, Bordered | Disabled},
    {Label, "lblIzml2", -1, F, 540, 990, 600, 315, "", "", "", {}, Bordered | Disabled},
    {Label, "lblNdoc2", -1, F, 1140, 990, 1380, 315, "", "", "", {}, Bordered | Disabled},
    {Label, "lblDate2", -1, F, 2520, 990, 800, 315, "", "", "", {}, Bordered | Disabled},
    {TextBox, "txtIzme", -1, F, 120, 1305, 420, 315, "", "NODEF", "Порядковый номер изменения документа", {},
     Locked | AlignCenter},
    {TextBox, "txtIzml", -1, F, 540, 1305, 600, 315, "", "NODEF", "Действие над документом  при изменении", {},
     Locked | AlignCenter},
    {TextBox, "txtNdoc", -1, F, 1140, 1305, 1380, 315, "", "NODEF", "", {}, 0},
    {TextBox, "txtIzmd", -1, F, 2520, 1305, 800, 315, "", "NODEF", "Дата внесения изменения", {}, 0},
    {CheckBox, "chkIzmd", -1, F, 3230, 1375, 195, 195, "", "", DateTip, {}, 0},
    {Label, "lblIzme", -1, F, 120, 1620, 420, 315, "Изм.", "", "", {}, Bordered | AlignCenter},
    {Label, "lblIzml", -1, F, 540, 1620, 600, 315, "Лист", "", "", {}, Bordered | AlignCenter},
    {Label, "lblNdoc", -1, F, 1140, 1620, 1380, 315, "№ докум.", "", "", {}, Bordered | AlignCenter},
    {Label, "lblDate", -1, F, 2520, 1620, 800, 315, "Дата", "", "", {}, Bordered | AlignCenter},

    // Signature block: caption, surname, date, date box per row.
    {Label, "lblJob1", -1, F, 120, 1935, 1020, 330, " Разраб.", "", "", {}, Bordered},
    {TextBox, "txtDesi", -1, F, 1140, 1935, 1380, 315, "", "DESI", "", {}, 0},
    {TextBox, "txtDesd", -1, F, 2520, 1935, 800, 315, "", "NODEF", "", {}, 0},
    {CheckBox, "chkDesd", -1, F, 3230, 2015, 195, 195, "", "", DateTip, {}, 0},
    {Label, "lblJob2", -1, F, 120, 2250, 1020, 330, " Пров.", "", "", {}, Bordered},
    {TextBox, "txtChec", -1, F, 1140, 2250, 1380, 315, "", "CHEC", "", {}, 0},
    {TextBox, "txtChed", -1, F, 2520, 2250, 800, 315, "", "NODEF", "", {}, 0},
    {CheckBox, "chkChed", -1, F, 3230, 2330, 195, 195, "", "", DateTip, {}, 0},
    {Label, "lblJob3", -1, F, 120, 2565, 1020, 330, " Т. контр.", "", "", {}, Bordered},
    {TextBox, "txtTcon", -1, F, 1140, 2565, 1380, 315, "", "TCON", "", {}, 0},
    {TextBox, "txtTcod", -1, F, 2520, 2565, 800, 315, "", "NODEF", "", {}, 0},
    {CheckBox, "chkTcod", -1, F, 3230, 2635, 195, 195, "", "", DateTip, {}, 0},
    {TextBox, "txtAddb", -1, F, 120, 2880, 1020, 315, "", "ADDB", "", {}, 0},
    {TextBox, "txtAddf", -1, F, 1140, 2880, 1380, 315, "", "ADDF", "", {}, 0},
    {TextBox, "txtAddd", -1, F, 2520, 2880, 800, 315, "", "NODEF", "", {}, 0},
    {CheckBox, "chkAddd", -1, F, 3230, 2960, 195, 195, "", "", DateTip, {}, 0},
    {Label, "lblJob5", -1, F, 120, 3195, 1020, 330, " Н. контр.", "", "", {}, Bordered},
    {TextBox, "txtNcon", -1, F, 1140, 3195, 1380, 315, "", "NCON", "", {}, 0},
    {TextBox, "txtNcod", -1, F, 2520, 3195, 800, 315, "", "NODEF", "", {}, 0},
    {CheckBox, "chkNcod", -1, F, 3230, 3275, 195, 195, "", "", DateTip, {}, 0},
    {Label, "lblJob6", -1, F, 120, 3510, 1020, 330, " Утв.", "", "", {}, Bordered},
    {TextBox, "txtAppr", -1, F, 1140, 3510, 1380, 315, "", "APPR", "", {}, 0},
    {TextBox, "txtAppd", -1, F, 2520, 3510, 800, 315, "", "NODEF", "", {}, 0},
    {CheckBox, "chkAppd", -1, F, 3230, 3590, 195, 195, "", "", DateTip, {}, 0},

    // Main title block.
    {Label, "lblOboz", -1, F, 3315, 360, 7200, 945, "", "", "", {}, Bordered},
    {TextBox, "txtOboz", -1, F, 3375, 585, 7080, 495, "", "OBOZ", "Обозначение документа", Designation,
     AlignCenter | Borderless},
    {MultiLineTextBox, "txtNaim", -1, F, 3315, 1305, 4200, 1575, "", "NAIM", "Наименование изделия", Name,
     AlignCenter},
    {TextBox, "txtTdoc", -1, F, 3350, 2505, 4140, 360, "", "", "Вид документа", {}, AlignCenter | Borderless},
    {MultiLineTextBox, "txtMate", -1, F, 3315, 2880, 4200, 945, "", "MATE",
     "Обозначение материала детали (графу заполняют только на чертежах деталей)", {}, AlignCenter},
    {Label, "lblLite", -1, F, 7515, 1305, 900, 315, "Лит.", "", "", {}, Bordered | AlignCenter},
    {Label, "lblLite2", -1, F, 7515, 1620, 900, 945, "", "", "", {}, Bordered},
    {MultiLineTextBox, "txtLite", -1, F, 7560, 1665, 810, 855, "", "LITE", "Литера, присвоенная данному документу",
     {}, AlignCenter | Borderless},
    {Label, "lblMass", -1, F, 8415, 1305, 960, 315, "Масса", "", "", {}, Bordered | AlignCenter},
    {Label, "lblMass2", -1, F, 8415, 1620, 960, 945, "", "", "", {}, Bordered},
    {MultiLineTextBox, "txtMass", -1, F, 8460, 1665, 870, 855, "", "NODEF",
     "Масса изделия, если в килограммах, то без указания единицы измерения", {}, AlignCenter | Borderless},
    {Label, "lblScal", -1, F, 9375, 1305, 1140, 315, "Масштаб", "", "", {}, Bordered | AlignCenter},
    {Label, "lblScal2", -1, F, 9375, 1620, 1140, 945, "", "", "", {}, Bordered},
    {TextBox, "txtScal", -1, F, 9420, 1935, 1050, 315, "", "NODEF", "Масштаб", {}, AlignCenter | Borderless},
    {Label, "lblList", -1, F, 7515, 2565, 1200, 315, "  Лист", "", "", {}, Bordered},
    {TextBox, "txtPage", -1, F, 8100, 2595, 585, 255, "", "NODEF",
     "Порядковый номер листа (на документах, состоящих из одного листа, графу не заполняют)", {},
     Locked | AlignCenter | Borderless},
    {Label, "lblListov", -1, F, 8715, 2565, 1800, 315, "  Листов", "", "", {}, Bordered},
    {TextBox, "txtPags", -1, F, 9660, 2595, 825, 255, "", "NODEF",
     "Общее количество листов документа (графу заполняют только на первом листе)", {},
     Locked | AlignCenter | Borderless},
    {PictureBox, "imgLogo", -1, F, 7620, 3000, 2955, 915, "", "", "", {}, Borderless | Stretch | Hidden},
    {MultiLineTextBox, "txtFirm", -1, F, 7515, 2880, 3000, 945, "", "FIRM",
     "Наименование или различительный индекс предприятия, выпускающего документ", {}, AlignCenter},

    // The model material pair, the approval sheet and the specification's controls.
    {ImageCombo, "icMates", -1, F, 3315, 3525, 3840, 315, "", "NODEF", "Материал модели", {}, Hidden},
    {CommandButton, "cmdMates", -1, F, 7155, 3525, 360, 315, "...", "",
     "материал    плотность   <-->    плотность   материал", {}, Hidden},
    {CheckBox, "chkLU", -1, F, 120, 45, 600, 315, "ЛУ", "", "Утвержден листом утверждения", {}, Disabled},
    {TextBox, "txtObozLU", -1, F, 720, 45, 2595, 315, "", "NODEF", "", {}, Hidden},
    {CheckBox, "chkSpB", -1, F, 120, 1020, 1500, 315, "Вариант Б", "", "", {}, Hidden | Disabled},
    {ComboList, "cboVarsCount", -1, F, 1680, 1020, 1635, 315, "", "", "Количество исполнений", {}, Hidden | Disabled},

    // Extra band: the margin (account) fields, the reference number, the customer fields.
    {Label, "lblInpo", -1, F, 120, 4020, 1455, 315, "Инв. № подл.", "", "", {}, Bordered | AlignCenter},
    {TextBox, "txtInpo", -1, F, 120, 4335, 1455, 315, "", "NODEF", "Инвентарный номер подлинника", {}, 0},
    {Label, "lblInpd", -1, F, 1560, 4020, 1455, 315, "Подп. и дата", "", "", {}, Bordered | AlignCenter},
    {TextBox, "txtInpd", -1, F, 1560, 4335, 1455, 315, "", "NODEF", "Дата приемки подлинника", {}, 0},
    {Label, "lblInvz", -1, F, 3000, 4020, 1455, 315, "Вз. инв. №", "", "", {}, Bordered | AlignCenter},
    {TextBox, "txtInvz", -1, F, 3000, 4335, 1455, 315, "", "NODEF",
     "Инвентарный номер подлинника документа, взамен которого выпущен данный подлинник", {}, 0},
    {Label, "lblIndu", -1, F, 4440, 4020, 1455, 315, "Инв. № дубл.", "", "", {}, Bordered | AlignCenter},
    {TextBox, "txtIndu", -1, F, 4440, 4335, 1455, 315, "", "NODEF", "Инвентарный номер дубликата", {}, 0},
    {Label, "lblIndd", -1, F, 5880, 4020, 1455, 315, "Подп. и дата", "", "", {}, Bordered | AlignCenter},
    {TextBox, "txtIndd", -1, F, 5880, 4335, 1455, 315, "", "NODEF", "Дата приемки дубликата", {}, 0},
    {Label, "lblSpra", -1, F, 7500, 4020, 3015, 315, "Справ. №", "", "", {}, Bordered | AlignCenter},
    {TextBox, "txtSpra", -1, F, 7500, 4335, 3015, 315, "", "NODEF",
     "Обозначение документа, в замен или на основании которого выпущен данный документ", {}, 0},
    {TextBox, "txtAlit", -1, F, 3315, 4710, 3600, 315, "", "ALIT",
     "Номер решения и год утверждения документации соответствующей литеры", {}, 0},
    {TextBox, "txtAdoc", -1, F, 6915, 4710, 3600, 315, "", "ADOC", "Номер решения и год утверждения документации",
     {}, 0},
    {TextBox, "txtIcus", -1, F, 3315, 5025, 7200, 315, "", "ICUS",
     "Индекс заказчика в соответствии с нормативно-технической документацией", {}, 0},

    // Below the visible band until the construction-documents variant moves them.
    {Label, "lblAdju", -1, F, 120, 5600, 3200, 315, "Согласовано", "LBL", "", {}, Bordered | AlignCenter},
    {TextBox, "txtJob7", -1, F, 120, 5915, 1200, 315, "", "JOB7", "", {}, 0},
    {TextBox, "txtFam7", -1, F, 1320, 5915, 1200, 315, "", "FAM7", "", {}, 0},
    {TextBox, "txtDat7", -1, F, 2520, 5915, 800, 315, "", "NODEF", "", {}, 0},
    {TextBox, "txtJob8", -1, F, 120, 6230, 1200, 315, "", "JOB8", "", {}, 0},
    {TextBox, "txtFam8", -1, F, 1320, 6230, 1200, 315, "", "FAM8", "", {}, 0},
    {TextBox, "txtDat8", -1, F, 2520, 6230, 800, 315, "", "NODEF", "", {}, 0},
    {TextBox, "txtJob9", -1, F, 120, 6545, 1200, 315, "", "JOB9", "", {}, 0},
    {TextBox, "txtFam9", -1, F, 1320, 6545, 1200, 315, "", "FAM9", "", {}, 0},
    {TextBox, "txtDat9", -1, F, 2520, 6545, 800, 315, "", "NODEF", "", {}, 0},
    {Label, "lblIzmk2", -1, F, 3600, 5600, 600, 315, "", "", "", {}, Bordered | Disabled},
    {TextBox, "txtIzmk", -1, F, 3600, 5915, 600, 315, "", "NODEF", "Порядковый номер изменения документа", {},
     AlignCenter},
    {Label, "lblIzmk", -1, F, 3600, 6230, 600, 315, "Кол.уч", "LBL", "", {}, Bordered | AlignCenter},

    // The commands.
    {CommandButton, "cmdAddFields", -1, C, 120, 240, 600, 375, ">>", "", "Отобразить дополнительные графы", {}, 0},
    {CheckBox, "chkTitPage", -1, C, 900, 270, 1800, 315, "Титульный лист", "", "", {}, Hidden},
    {CommandButton, "cmdTitPage", -1, C, 2760, 240, 450, 375, "...", "", "", {}, Hidden},
    {Frame, "fraSepa", -1, C, 0, 0, 10635, 30, "", "", "", {}, 0},
    {CommandButton, "cmdInput", -1, C, 7440, 240, 1440, 375, "Ввод", "", "Ввод данных диалогового окна в документ",
     Bold, 0},
    {CommandButton, "cmdExit", -1, C, 9000, 240, 1515, 375, "Ввод и Выход", "", "Ввод данных и выход из программы",
     {}, 0},

    // On the window: the file-name buttons, the spinner, the upside-down designation.
    {CommandButton, "cmdToObozNaim", 0, "", 3435, 765, 300, 255, "1", "", "", {}, Hidden},
    {CommandButton, "cmdToObozNaim", 1, "", 3735, 765, 300, 255, "2", "", "", {}, Hidden},

    {VScrollBar, "scrNumb", -1, "", 10320, 2000, 255, 315, "", "", "", {}, Hidden},
    {PictureBox, "picOboz180", -1, C, 3375, 0, 4500, 900, "", "", "", {}, Hidden | Borderless},
};

} // namespace

std::span<const forms::ControlSpec> frmTitle1::Controls() { return TitleControls; }
