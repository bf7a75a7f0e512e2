// The title-block field table on the dialog: which fields "Ввод" writes
// into the drawing's title block, and which model parameter receives each.
#include "mavo/options/frmOptions.h"

#include "mavo/cad/proe/IUldaOptions.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"

#include <QTreeWidgetItem>

namespace {

const char* const FieldDescriptions[kAttrToModelRows] = {
    "Индекс (код, шифр) проекта", "Перв. примен.", "Справ. №", "Инв. № подл.", "Подп. и дата", "Взам. инв. №",
    "Инв. № дубл.", "Подп. и дата", "Изм.", "Лист", "№ докум.", "Дата Изм.", "Разраб.", "Пров.", "Т. контр.",
    "Доб. поле", "Доб. фамилия", "Н. контр.", "Утв.", "Дата Разраб.", "Дата Пров.", "Дата Т. контр.",
    "Дата Доб. поле", "Дата Н. котр.", "Дата Утв.", "Обозначение", "Наименование", "Вид документа", "Материал",
    "Лит.", "Масса", "Масштаб", "Лист", "Листов", "Организация-разработчик", "Индекс заказчика",
    "Номер решения и год утверждения документации соответствующей литеры",
    "Номер решения и год утверждения документации",
};

} // namespace

void frmOptions::TitleFieldsDescFill()
{
    for (int row = 0; row < kAttrToModelRows; ++row)
        gtArrAttrToModel(kAttrToModelCaption, row) = QString::fromUtf8(FieldDescriptions[row]);
}

bool frmOptions::ParamTableChanged() const
{
    for (int row = 0; row < kAttrToModelRows; ++row) {
        if (mtArrAttrToModel(kAttrToModelParam, row) != gtArrAttrToModel(kAttrToModelParam, row)
            || mtArrAttrToModel(kAttrToModelFlag, row) != gtArrAttrToModel(kAttrToModelFlag, row))
            return true;
    }
    return false;
}

void frmOptions::lvTitle_ItemCheck(int Item)
{
    mtArrAttrToModel(kAttrToModelFlag, Item - 1) = lvTitle->ItemChecked(Item) ? QStringLiteral("1") : QString();
    SetModify(QStringLiteral("AttrToModel"), ParamTableChanged());
    ApplyEnabled();
}

// Parameter names are kept trimmed and in upper case; two rows may not feed
// the same parameter. In the Pro/ENGINEER mode the adapter's own name rule
// comes first (it says why it refuses a name).
void frmOptions::lvParam_AfterLabelEdit(int& Cancel, QString& NewString)
{
    const int row = lvParam->SelectedItem() - 1;
    if (row < 0 || row >= kAttrToModelRows)
        return;
    const QString name = NewString.trimmed().toUpper();
    if (gbProEMode && !gbInventorMode && !gbCatiaMode && gpUldaOptions
        && !gpUldaOptions->ParameterNameIsValid(name, true)) {
        Cancel = 1;
        return;
    }
    if (!name.isEmpty()) {
        for (int other = 0; other < kAttrToModelRows; ++other) {
            if (other != row && mtArrAttrToModel(kAttrToModelParam, other) == name) {
                desktop::MsgBox(QStringLiteral("Параметр модели \"") + name + QStringLiteral("\" уже есть в настройках"),
                                desktop::vbExclamation);
                Cancel = 1;
                return;
            }
        }
    }
    NewString = name;
    mtArrAttrToModel(kAttrToModelParam, row) = name;
    lvParam->topLevelItem(row)->setIcon(0, name.isEmpty() ? QIcon() : ilIcon16->Picture(QStringLiteral("part_pe")));
    SetModify(QStringLiteral("AttrToModel"), ParamTableChanged());
    ApplyEnabled();
}
