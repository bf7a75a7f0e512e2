// The options dialog as designed: eight borderless page frames behind a tab
// strip, the buttons below. The tab strip and the list views are made by
// the window itself (they have no row kind).
#include "mavo/options/frmOptions.h"

namespace {

using enum forms::ControlKind;
using namespace forms;

// Page frames: the shown page lies at (240, 540); the others are moved away.
#define PAGE(n) {Frame, "fraOptions", n, "", 240, 540, 5880, 6720, "", "", "", {}, Borderless}

// Coordinates are relative to the container named in the fourth column, where an empty name means
// the form itself, and each container's row stands above the rows that name it; keep that order
// when adding controls. An index of -1 marks a single control, any other its place in a control
// array. Those indexes identify the control to its handlers, so chkBox numbers run across pages
// out of screen order and must not be renumbered. The page comments count from 1 but fraOptions
// from 0: page 3 is fraOptions(2). DIGIT boxes step by 255, so index 2 lies at 3480 + 510 = 3990.
constexpr ControlSpec OptionsControls[] = {
    {TextBox, "txtNotUsed", -1, "", 240, 3600, 5880, 300, "Не используется", "", "", {}, Borderless | Locked | AlignCenter},
    PAGE(0), PAGE(1), PAGE(2), PAGE(3), PAGE(4), PAGE(5), PAGE(6), PAGE(7),

    // 1 "Оформление"
    {CheckBox, "chkBox", 4, "fraOptions(0)", 120, 60, 3600, 285, "&Лист регистрации изменений (ЛР)", "", "", {}, 0},
    {PictureBox, "picLR", -1, "fraOptions(0)", 4560, 60, 1200, 900, "", "", "", {}, Borderless | Stretch},
    {CheckBox, "chkBox", 20, "fraOptions(0)", 120, 390, 3600, 285, "Графы &учета", "", "", {}, 0},
    {CheckBox, "chkBox", 1, "fraOptions(0)", 120, 720, 3600, 285, "Графы &заказчика", "", "", {}, 0},
    {Label, "lblLinesInt", -1, "fraOptions(0)", 120, 1140, 2800, 255, "Горизонтальные линии:", "", "", {}, 0},
    {ComboList, "cboLinesIntWeight", -1, "fraOptions(0)", 3000, 1080, 1800, 315, "", "", "", {}, 0},
    {Label, "lblLinesExt", -1, "fraOptions(0)", 120, 1500, 2800, 255, "Линии обводки:", "", "", {}, 0},
    {ComboList, "cboLinesExtWeight", -1, "fraOptions(0)", 3000, 1440, 1800, 315, "", "", "", {}, 0},
    {Label, "lblFontName", -1, "fraOptions(0)", 120, 1860, 2800, 300, "Шрифт:", "", "", {}, 0},
    {ComboList, "cboFonts", -1, "fraOptions(0)", 3000, 1800, 1800, 315, "", "", "", {}, 0},
    {CheckBox, "chkBox", 25, "fraOptions(0)", 4920, 1800, 600, 315, "К", "", "Наклонный шрифт", {}, 0},
    {Label, "lblProjIndex", -1, "fraOptions(0)", 120, 2220, 4000, 255, "Различительный индекс проекта это :", "", "", {}, 0},
    {ComboList, "cboProjIndexName", -1, "fraOptions(0)", 4200, 2160, 1200, 315, "", "", "", {}, 0},
    {Label, "lblFirstPage", -1, "fraOptions(0)", 120, 2580, 4000, 255, "Нумеровать листы, начиная с номера :", "", "", {}, 0},
    {ComboList, "cboFirstPageNumber", -1, "fraOptions(0)", 4200, 2520, 700, 315, "", "", "", {}, 0},
    {CheckBox, "chkBox", 6, "fraOptions(0)", 120, 2880, 3600, 285, "", "", "", {}, Hidden},
    {CheckBox, "chkBox", 11, "fraOptions(0)", 120, 2940, 5640, 480,
     "Раз&дел \"Переменные данные для исполнений\" начинать с нового листа", "", "", {}, 0},
    {CheckBox, "chkBox", 12, "fraOptions(0)", 120, 3480, 5640, 480,
     "За&менять буквы \"Х\" и \"х\" на знак умножения в записях крепежа", "", "", {}, 0},
    {PictureBox, "Picture1", 0, "fraOptions(0)", 120, 4080, 2700, 2400, "", "", "", {}, Borderless | Stretch},

    // 2 "Основная надпись"
    {Label, "lblTitle", -1, "fraOptions(1)", 120, 0, 5640, 480,
     "Обновлять графы ОН чертежа по нажатию на кнопку \"Ввод\":", "", "", {}, 0},
    {Frame, "fraIzml", -1, "fraOptions(1)", 120, 2400, 3240, 660, "В таблице изменений указывать:", "", "", {}, 0},
    {ComboList, "cboIzml", -1, "fraIzml", 120, 270, 3000, 315, "", "", "", {}, 0},
    {Frame, "fraLite", -1, "fraOptions(1)", 3480, 2400, 2280, 660, "&Лит.", "", "", {}, 0},
    {OptionButton, "optPosOfLite", 0, "fraLite", 120, 270, 720, 285, "", "", "", {}, 0},
    {OptionButton, "optPosOfLite", 1, "fraLite", 840, 270, 720, 285, "", "", "", {}, 0},
    {OptionButton, "optPosOfLite", 2, "fraLite", 1560, 270, 600, 285, "", "", "", {}, 0},
    {Frame, "frmMass", -1, "fraOptions(1)", 120, 3120, 3000, 1500, "&Масса", "", "", {}, 0},
    {CheckBox, "chkBox", 16, "frmMass", 120, 270, 1500, 285, "Только кг", "", "", {}, 0},
    {CheckBox, "chkBox", 18, "frmMass", 120, 570, 1800, 870, "", "", "", {FontSpec{"MS Sans Serif", 7}}, Disabled},
    {ComboList, "cboSignificantFigures", -1, "frmMass", 2100, 570, 720, 315, "", "", "", {}, Disabled},
    {Frame, "picLogo", -1, "fraOptions(1)", 3240, 3120, 2520, 1500, "", "", "", {}, 0},
    {CheckBox, "chkBox", 27, "picLogo", 120, 240, 2280, 285, "Вставлять &логотип", "", "", {}, 0},
    {TextBox, "txtLogoPath", -1, "picLogo", 120, 570, 1920, 315, "", "", "", {}, 0},
    {CommandButton, "cmdLogoPath", -1, "picLogo", 2070, 570, 330, 315, "...", "", "", {}, 0},
    {PictureBox, "imgLogo", -1, "picLogo", 120, 930, 2280, 510, "", "", "", {}, Borderless | Stretch},
    {CheckBox, "chkBox", 26, "fraOptions(1)", 120, 4680, 5640, 285, "Перв. примен. — из обозначения неосновного документа",
     "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {Frame, "fraFrequentMate", -1, "fraOptions(1)", 120, 5040, 5640, 1620, "Материалы используемые:", "", "", {}, 0},
    {OptionButton, "optFrequent", 0, "fraFrequentMate", 120, 270, 1800, 285, "&Все", "", "", {}, 0},
    {OptionButton, "optFrequent", 1, "fraFrequentMate", 120, 600, 1800, 285, "&Часто", "", "", {}, 0},
    {OptionButton, "optFrequent", 2, "fraFrequentMate", 120, 930, 1800, 285, "Р&едко", "", "", {}, 0},

    // 3 "Спецификация"
    {Label, "lblItemRule", -1, "fraOptions(2)", 120, 60, 3900, 255, "&Вариант спецификации по ГОСТ 2.113 :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {ComboList, "cboItemRule", -1, "fraOptions(2)", 4080, 0, 600, 315, "", "", "", {}, 0},
    {CheckBox, "chkBox", 19, "fraOptions(2)", 120, 330, 5640, 285, "&Переносить записи на последующий лист", "", "", {}, 0},
    {CheckBox, "chkBox", 8, "fraOptions(2)", 120, 630, 5640, 450,
     "&Распознавать сборочные единицы и детали с обозначениями по ГОСТ 2.201-80 и Н0.000.005", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {Label, "lblFirstItem", -1, "fraOptions(2)", 120, 1140, 3900, 255, "П&ервый номер (1—999) :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {TextBox, "txtFirstItem", -1, "fraOptions(2)", 4080, 1110, 600, 285, "", "", "", {}, 0},
    {Label, "lblItemReserve", -1, "fraOptions(2)", 120, 1470, 3300, 255, "Ре&зерв номеров перед разделом (0—9) :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
#define DIGIT(name, i, top) {TextBox, name, i, "fraOptions(2)", 3480 + 255.0 * i, top, 240, 285, "", "", "", {}, AlignCenter}
    DIGIT("txtItemReserve", 0, 1440), DIGIT("txtItemReserve", 1, 1440), DIGIT("txtItemReserve", 2, 1440),
    DIGIT("txtItemReserve", 3, 1440), DIGIT("txtItemReserve", 4, 1440), DIGIT("txtItemReserve", 5, 1440),
    {Label, "lblItemStep", -1, "fraOptions(2)", 120, 1800, 3300, 255, "&Шаг номеров в разделе (1—9) :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    DIGIT("txtItemStep", 0, 1770), DIGIT("txtItemStep", 1, 1770), DIGIT("txtItemStep", 2, 1770),
    DIGIT("txtItemStep", 3, 1770), DIGIT("txtItemStep", 4, 1770), DIGIT("txtItemStep", 5, 1770),
    {Label, "lblEmptyRowsSect", -1, "fraOptions(2)", 120, 2130, 3300, 255, "&До заголовка раздела (1—9) :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    DIGIT("txtEmptyRowsSect", 0, 2100), DIGIT("txtEmptyRowsSect", 1, 2100), DIGIT("txtEmptyRowsSect", 2, 2100),
    DIGIT("txtEmptyRowsSect", 3, 2100), DIGIT("txtEmptyRowsSect", 4, 2100), DIGIT("txtEmptyRowsSect", 5, 2100),
    DIGIT("txtEmptyRowsSect", 6, 2100), DIGIT("txtEmptyRowsSect", 7, 2100),
    {Label, "lblEmptyRowsNote", -1, "fraOptions(2)", 120, 2460, 3300, 255, "До приме&чания к спецификации (1—9) :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {TextBox, "txtEmptyRowsSect", 8, "fraOptions(2)", 3480, 2430, 240, 285, "", "", "", {}, AlignCenter},
    {Label, "lblEmptyRowsRec", -1, "fraOptions(2)", 120, 2790, 3300, 255, "&Между записями внутри раздела (0—9) :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    DIGIT("txtEmptyRowsRec", 0, 2760), DIGIT("txtEmptyRowsRec", 1, 2760), DIGIT("txtEmptyRowsRec", 2, 2760),
    DIGIT("txtEmptyRowsRec", 3, 2760), DIGIT("txtEmptyRowsRec", 4, 2760), DIGIT("txtEmptyRowsRec", 5, 2760),
    DIGIT("txtEmptyRowsRec", 6, 2760), DIGIT("txtEmptyRowsRec", 7, 2760),
#undef DIGIT
    {Frame, "fraGroup", -1, "fraOptions(2)", 120, 3120, 2700, 660, "&Группировать записи:", "", "", {}, 0},
    {CheckBox, "chkBox", 5, "fraGroup", 120, 270, 780, 285, "Ст.", "", "Стандартные изделия", {}, 0},
    {CheckBox, "chkBox", 9, "fraGroup", 960, 270, 780, 285, "Пр.", "", "Прочие изделия", {}, 0},
    {CheckBox, "chkBox", 10, "fraGroup", 1800, 270, 780, 285, "Мат.", "", "Материалы", {}, 0},
    {Frame, "fraPrchSort", -1, "fraOptions(2)", 2880, 3120, 1380, 660, "", "", "", {}, 0},
    {OptionButton, "optPrchSortBy", 0, "fraPrchSort", 60, 270, 620, 285, "А-Я", "",
     "Сгруппированные записи сортировать в алфавитном порядке", {}, 0},
    {OptionButton, "optPrchSortBy", 1, "fraPrchSort", 720, 270, 620, 285, "1-9", "",
     "Сгруппированные записи сортировать в порядке возрастания параметров", {}, 0},
    {Frame, "fraMates", -1, "fraOptions(2)", 4320, 3120, 1440, 660, "Материалы", "", "", {}, 0},
    {CheckBox, "chkBox", 13, "fraMates", 60, 270, 1340, 285, "Длина в метрах", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {Frame, "fraStan", -1, "fraOptions(2)", 120, 3840, 2160, 2820, "&Стандартные изделия", "", "",
     {FontSpec{"MS Sans Serif", 7}}, 0},
    {OptionButton, "optStanSortBy", 0, "fraStan", 120, 2430, 900, 285, "А-Я", "", "", {}, Disabled},
    {OptionButton, "optStanSortBy", 1, "fraStan", 1080, 2430, 900, 285, "1-9", "", "", {}, Disabled},
    {Frame, "frmNote", -1, "fraOptions(2)", 2400, 3840, 3360, 2160, "В графе \"Примечание\" указывать :", "", "", {}, 0},
    {CheckBox, "chkBox", 3, "frmNote", 120, 270, 1380, 285, "для &изделий :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {Label, "lblSym0", -1, "frmNote", 1500, 300, 540, 255, "&ориг.", "", "", {FontSpec{"MS Sans Serif", 7}}, NoWrap},
    {TextBox, "txtSym", 0, "frmNote", 2040, 270, 300, 285, "", "", "Один символ", {}, AlignCenter},
    {Label, "lblSym1", -1, "frmNote", 2400, 300, 540, 255, "з&аим.", "", "", {FontSpec{"MS Sans Serif", 7}}, NoWrap},
    {TextBox, "txtSym", 1, "frmNote", 2940, 270, 300, 285, "", "", "Один символ", {}, AlignCenter},
    {Label, "lblMassBCH", -1, "frmNote", 120, 660, 1260, 255, "для деталей &БЧ :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {ComboList, "cboMassBCH", -1, "frmNote", 1380, 630, 1920, 315, "", "", "", {}, 0},
    {Label, "lblPageApprNote", -1, "frmNote", 120, 1020, 1260, 255, "для &ЛУ :", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {MultiLineTextBox, "txtPageApprNote", -1, "frmNote", 1380, 990, 1920, 1080, "", "", "", {}, 0},
    {Label, "lblDocsForWiring", -1, "fraOptions(2)", 2400, 6060, 3360, 255, "Документы для электромонтажа:", "", "", {}, 0},
    {TextBox, "txtDocsForWiring", -1, "fraOptions(2)", 2400, 6360, 3360, 300, "", "", "", {}, 0},

    // 4 "Перечень элементов"
    {CheckBox, "chkBox", 2, "fraOptions(3)", 120, 60, 5640, 285, "Графа \"&Зона\" в новом перечене элементов", "", "", {}, 0},
    {PictureBox, "Picture1", 1, "fraOptions(3)", 120, 480, 2700, 2400, "", "", "", {}, Borderless | Stretch},

    // 5 "Кесп"
    {Label, "lblViewOfKesp", -1, "fraOptions(4)", 120, 60, 3000, 255, "Ви&д панели управления Kesp", "", "", {}, NoWrap},
    {Label, "lblToolTipText", -1, "fraOptions(4)", 3180, 60, 2580, 255, "", "", "", {}, NoWrap},
    {CommandButton, "cmdViewOfKespBar", 0, "fraOptions(4)", 120, 330, 5640, 450, "", "", "", {}, 0},
    {CommandButton, "cmdViewOfKespBar", 1, "fraOptions(4)", 120, 330, 5640, 450, "", "", "", {}, Hidden},
    {CommandButton, "cmdViewOfKespBar", 2, "fraOptions(4)", 120, 330, 5640, 450, "", "", "", {}, Hidden},
    {Label, "lblObozNaimFrom", -1, "fraOptions(4)", 120, 870, 5640, 660,
     "&При первой загрузке основной надписи чертежа и спецификации, и при восстановлении ссылок обозначение и "
     "наименование брать из:", "", "", {}, 0},
    {ComboList, "cboObozNaimFrom", -1, "fraOptions(4)", 120, 1560, 5640, 315, "", "", "", {}, 0},
    {Label, "lblToPnum", -1, "fraOptions(4)", 120, 1950, 5640, 255, "При оформлении &чертежа Part Number модели :", "",
     "", {}, 0},
    {ComboList, "cboToPnum", -1, "fraOptions(4)", 120, 2220, 5640, 315, "", "", "", {}, 0},
    {Label, "lblAttrToNaim", -1, "fraOptions(4)", 120, 2670, 2940, 255, "&Атрибут - в Наименование:", "", "", {}, NoWrap},
    {ComboList, "cboAttrToNaim", -1, "fraOptions(4)", 3060, 2640, 2700, 315, "", "", "", {}, 0},
    {Label, "lblZagotNaimFrom", -1, "fraOptions(4)", 120, 3060, 2940, 255, "Н&аименование заготовки это :", "", "", {},
     NoWrap},
    {ComboList, "cboZagotNaimFrom", -1, "fraOptions(4)", 3060, 3030, 2700, 315, "", "", "", {}, 0},
    {Frame, "fraPartsListTitle", -1, "fraOptions(4)", 120, 3420, 5640, 1260, "Имена столбцов в Parts List", "", "", {},
     0},
    {Label, "lblPartsListTitle", 0, "fraPartsListTitle", 120, 270, 1080, 255, "&Поз.", "", "", {}, 0},
    {TextBox, "txtPartsListTitle", 0, "fraPartsListTitle", 120, 540, 1080, 300, "", "", "", {}, 0},
    {Label, "lblPartsListTitle", 1, "fraPartsListTitle", 1320, 270, 1920, 255, "Part &Number", "", "", {}, 0},
    {TextBox, "txtPartsListTitle", 1, "fraPartsListTitle", 1320, 540, 1920, 300, "", "", "", {}, 0},
    {Label, "lblPartsListTitle", 2, "fraPartsListTitle", 3360, 270, 2160, 255, "D&escription", "", "", {}, 0},
    {TextBox, "txtPartsListTitle", 2, "fraPartsListTitle", 3360, 540, 2160, 300, "", "", "", {}, 0},
    {CheckBox, "chkPartsListTitleDef", -1, "fraPartsListTitle", 120, 900, 2400, 285, "По &умолчанию", "", "", {}, 0},
    {Label, "lblViewNameLang", -1, "fraOptions(4)", 120, 4800, 2940, 255, "Имена видов:", "", "", {}, 0},
    {ComboList, "cboViewNameLang", -1, "fraOptions(4)", 3060, 4770, 1800, 315, "", "", "", {}, 0},
    {Frame, "fraShowScaleIf", -1, "fraOptions(4)", 120, 5160, 5640, 660,
     "Не показывать масштаб вида, равный масштабу:", "", "", {}, 0},
    {OptionButton, "optShowScaleIf", 0, "fraShowScaleIf", 120, 270, 2520, 285, "В основной надписи", "", "", {}, 0},
    {OptionButton, "optShowScaleIf", 1, "fraShowScaleIf", 2760, 270, 2640, 285, "Родительского вида", "", "", {}, 0},
    {CommandButton, "cmdFramesUpdateAI", -1, "fraOptions(4)", 120, 5940, 2700, 375, "&Обновить шаблоны рамок", "", "",
     {}, 0},

    // 6 "Улда"
    {Frame, "fraPozi", -1, "fraOptions(5)", 120, 0, 5640, 720, "Номера позиций", "", "", {}, 0},
    {ComboList, "cboPoziSym", -1, "fraPozi", 120, 270, 2400, 315, "", "", "", {}, 0},
    {TextBox, "txtPoziSymWidth", -1, "fraPozi", 2640, 270, 900, 315, "", "", "", {}, AlignRight},
    {CheckBox, "chkBox", 7, "fraOptions(5)", 120, 840, 5640, 480, "Указывать в скобках количество дочерних компонентов",
     "", "", {}, 0},
    {OptionButton, "optViewPieces", 0, "fraOptions(5)", 360, 1380, 1200, 285, "(##)", "", "", {}, 0},
    {OptionButton, "optViewPieces", 1, "fraOptions(5)", 1680, 1380, 1500, 285, "(## шт.)", "", "", {}, 0},
    {Frame, "fraElbowColor", -1, "fraOptions(5)", 120, 1800, 5640, 720, "Цвет полки символа HOLMAR_LEADER", "", "", {},
     0},
    {ImageCombo, "icColor", -1, "fraElbowColor", 120, 270, 2640, 330, "", "", "", {}, Locked},
    {Label, "lblElbowColor", -1, "fraElbowColor", 2880, 300, 2640, 255, "------------------------------", "", "",
     {FontSpec{"MS Sans Serif", 8, true}}, NoWrap},

    // 7 "Маво"
    {CommandButton, "cmdFramesUpdateCA", -1, "fraOptions(6)", 120, 120, 2700, 375, "&Обновить шаблоны рамок", "", "", {}, 0},

    // 8 "Модели"
    {Frame, "fraDeta", -1, "fraOptions(7)", 120, 0, 5640, 1500,
     "Для детали в графе \"Примечание\" спецификации указывать", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {CheckBox, "chkBox", 14, "fraDeta", 120, 270, 2400, 285, "&Массу детали", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {CheckBox, "chkBox", 15, "fraDeta", 120, 600, 2580, 285, "&Геометрические параметры", "", "",
     {FontSpec{"MS Sans Serif", 7}}, 0},
    {OptionButton, "optFormatLBH", 0, "fraDeta", 2820, 240, 900, 1140, "", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {OptionButton, "optFormatLBH", 1, "fraDeta", 3780, 240, 900, 1140, "", "", "", {FontSpec{"MS Sans Serif", 7}}, 0},
    {CheckBox, "chkBox", 17, "fraDeta", 120, 930, 2280, 285, "&Геом. параметры", "", "Через пробел",
     {FontSpec{"MS Sans Serif", 7}}, 0},
    {PictureBox, "imgSpace", -1, "fraDeta", 2400, 960, 300, 225, "", "", "Через пробел", {}, Borderless | Stretch},
    {Frame, "fraTitle", -1, "fraOptions(7)", 120, 1560, 5640, 4140,
     "По нажатию на кнопку \"Ввод\" окна \"Основная надпись\"", "", "", {}, 0},
    {Label, "lblParam", -1, "fraTitle", 120, 270, 5400, 255, "Обновлять чертежные параметры модели:", "", "", {}, 0},
    {Label, "lblAttrNames", -1, "fraOptions(7)", 120, 5820, 5640, 255,
     "&Имена параметров детали со значением                         :", "", "", {}, NoWrap},
    {ComboList, "cboAttrNamesFor", -1, "fraOptions(7)", 3720, 5760, 1200, 315, "", "", "", {}, 0},
    {TextBox, "txtAttrNames", -1, "fraOptions(7)", 120, 6180, 5640, 300, "", "", "Имена параметров деталей", {}, 0},

    {CommandButton, "cmdOK", -1, "", 2520, 7380, 1095, 375, "&OK", "", "", {}, DefaultButton},
    {CommandButton, "cmdCancel", -1, "", 3720, 7380, 1095, 375, "Выход", "", "", {}, CancelButton},
    {CommandButton, "cmdApply", -1, "", 4920, 7380, 1095, 375, "&Принять", "", "", {}, 0},
};

#undef PAGE

} // namespace

// The span views the constexpr table directly, without a copy, so it stays valid for the whole run
// and can be asked for before any dialog exists. Its length comes from the array, so a new row
// needs no count changed here. The table has internal linkage, which makes this the way for other
// source files to reach it.
std::span<const forms::ControlSpec> frmOptions::Controls() { return OptionsControls; }
