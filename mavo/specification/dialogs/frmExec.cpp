#include "mavo/specification/dialogs/frmExec.h"

#include "mavo/common/FixedDialog.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/ISpecForm.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsAttDoc.h"

#include <QPainter>
#include <QPixmap>
#include <QScopedValueRollback>
#include <vector>

namespace {

constexpr quint32 WindowColour = 0x80000005u;
constexpr quint32 ButtonFace = 0x8000000Fu;

// The boxes whose click saves their key as "1" or "0" into their variable.
struct OptionBox {
    int index;
    const char* key;
    bool* variable;
    bool offInProE; // never on in the Pro/ENGINEER mode, whatever the box shows
};
const OptionBox Boxes[] = {
    {11, "AsseUpdate", &gbAsseUpdate, false},
    {10, "AsseSaveAfterUpdate", &gbAsseSaveAfterUpdate, false},
    {9, "AssePrevVerDeleteAfterSave", &gbAssePrevVerDeleteAfterSave, false},
    {2, "OccurencesUpdate", &gbOccurencesUpdate, false},
    {3, "OccuSaveAfterUpdate", &gbOccuSaveAfterUpdate, true},
    {4, "OccuPrevVerDeleteAfterSave", &gbOccuPrevVerDeleteAfterSave, true},
    {5, "RenameOccurences", &gbRenameOccurences, false},
    {6, "CompInSequence", &gbCompInSequence, false},
    {7, "PoziUpdate", &gbPoziUpdate, false},
    {14, "PoziNotesUpdate", &gbPoziNotesUpdate, false},
    {15, "PoziSymbolsUpdate", &gbPoziSymbolsUpdate, false},
    {12, "PoziTablesUpdate", &gbPoziTablesUpdate, false},
    {8, "TableUpdate", &gbTableUpdate, false},
};
const OptionBox* BoxOf(int index)
{
    for (const OptionBox& b : Boxes) {
        if (b.index == index)
            return &b;
    }
    return nullptr;
}

// The options by index and the word each stands for.
const char* const ForWords[] = {"Edit", "View", "Print"};

QString ReadKey(const char* key)
{
    return registry::GetSetting(gsAppEXEName, gsSettingsSection, QString::fromLatin1(key), QStringLiteral("0"));
}

using enum forms::ControlKind;
constexpr forms::FontSpec Bold{nullptr, 0, true};
constexpr forms::FontSpec Letter{nullptr, 12, true};

constexpr forms::ControlSpec Table[] = {
    {Frame, "fraExec", 0, "", 120, 60, 3900, 2160, "", "", "", {}, 0},
    {CheckBox, "chkBox", 0, "fraExec(0)", 120, 180, 2520, 255, "В&ывести спецификацию", "", "", {}, 0},
    {PictureBox, "picVarSp", 0, "fraExec(0)", 3180, 180, 555, 555, "", "", "", {}, forms::Borderless},
    {PictureBox, "picVarSp", 1, "fraExec(0)", 3180, 180, 555, 555, "", "", "", {}, forms::Borderless | forms::Hidden},
    {PictureBox, "picVarSp", 2, "fraExec(0)", 3180, 180, 555, 555, "", "", "", {}, forms::Borderless | forms::Hidden},
    {PictureBox, "picVarSp", 3, "fraExec(0)", 3180, 180, 555, 555, "", "", "", {}, forms::Borderless | forms::Hidden},
    {Label, "lblVarSp", -1, "fraExec(0)", 3180, 780, 555, 315, "А", "", "", Letter, forms::AlignCenter},
    {OptionButton, "optAct", 2, "fraExec(0)", 360, 480, 2400, 255, "Для пе&чати", "", "Спецификация, подготовленная для печати", {}, 0},
    {OptionButton, "optAct", 1, "fraExec(0)", 360, 780, 2400, 255, "Для п&росмотра", "", "Спецификация, оформленная для просмотра", {}, 0},
    {OptionButton, "optAct", 0, "fraExec(0)", 360, 1080, 2400, 255, "Для р&едактирования", "", "Спецификация без оформления", {}, 0},
    {Label, "lblFirstPageNumber", -1, "fraExec(0)", 600, 1440, 2100, 255, "Но&мер первого листа:", "", "", {}, 0},
    {ComboList, "cboFirstPageNumber", -1, "fraExec(0)", 2760, 1395, 660, 315, "", "", "", {}, 0},
    {CheckBox, "chkBox", 1, "fraExec(0)", 120, 1800, 3660, 255, "Разместить по системе &ДоврелДок", "", "Размещение спецификации в корне папки-проекта", {}, 0},

    {Frame, "fraExec", 1, "", 120, 2280, 3900, 1260, "Специфицируемая сборка", "", "", {}, 0},
    {CheckBox, "chkBox", 11, "fraExec(1)", 120, 270, 3660, 255, "&Обновить параметры компонентов", "", "Включение/не включение в специф. и другие данные, хранящиеся в параметрах компонентов", {}, 0},
    {CheckBox, "chkBox", 10, "fraExec(1)", 360, 580, 3420, 255, "&Сохранить сборку по обновлению", "", "Сохранить модель сборки после обновления параметров компонетов", {}, 0},
    {CheckBox, "chkBox", 9, "fraExec(1)", 600, 890, 3240, 255, "&Удалить предшествующую версию", "", "Удалить предшествующую версию сборки по сохранению", {}, 0},

    {Frame, "fraExec", 2, "", 4140, 60, 4020, 1260, "Составные части", "", "", {}, 0},
    {CheckBox, "chkBox", 2, "fraExec(2)", 120, 270, 3780, 255, "&Обновить параметры моделей", "", "Обновить значения параметров только в моделях текущего проекта", {}, 0},
    {CheckBox, "chkBox", 3, "fraExec(2)", 360, 580, 3540, 255, "&Сохранить модели по обновлению", "", "Сохранять модели текущего проекта, у которых были изменены параметры", {}, 0},
    {CheckBox, "chkBox", 4, "fraExec(2)", 600, 890, 3300, 255, "&Удалить предшествующие версии", "", "Удалять предшествующие версии по сохранению", {}, 0},

    {Frame, "fraExec", 3, "", 4140, 1380, 4020, 900, "В браузере сборки", "", "", {}, 0},
    {CheckBox, "chkBox", 5, "fraExec(3)", 120, 270, 3780, 255, "&Переименовать составные части", "", "", {}, 0},
    {CheckBox, "chkBox", 6, "fraExec(3)", 120, 570, 3780, 255, "Р&асположить записи как в специф.", "", "", {}, 0},

    {Frame, "fraExec", 4, "", 4140, 2340, 4020, 1200, "На сборочном чертеже обновить", "", "", {}, 0},
    {CheckBox, "chkBox", 7, "fraExec(4)", 120, 300, 2700, 255, "Номера позиций на полках", "", "Обновить номера позиций на полках выносок", {}, 0},
    {CheckBox, "chkBox", 14, "fraExec(4)", 2880, 240, 360, 360, "", "", "Обновить номера позиций в заметках на поле чертежа", {}, 0},
    {CheckBox, "chkBox", 15, "fraExec(4)", 3240, 240, 360, 360, "", "", "Обновить номера позиций в символах на поле чертежа", {}, 0},
    {CheckBox, "chkBox", 12, "fraExec(4)", 3600, 240, 360, 360, "", "", "Обновить номера позиций в пользовательских таблицах", {}, 0},
    {CheckBox, "chkBox", 8, "fraExec(4)", 120, 720, 3780, 255, "&Таблицу исполнений", "", "", {}, 0},

    {CommandButton, "cmdBtn", 0, "", 5160, 3660, 1440, 375, "&Выполнить", "", "", Bold, forms::DefaultButton},
    {CommandButton, "cmdBtn", 1, "", 6720, 3660, 1440, 375, "Отказ", "", "", {}, forms::CancelButton},
};

// The four pictures of the form: form A or B, output on or off.
QPixmap FormPicture(bool formB, bool on)
{
    QPixmap pm(37, 37);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor ink = on ? QColor(0, 70, 160) : QColor(160, 160, 160);
    p.setPen(ink);
    p.setBrush(Qt::white);
    p.drawRect(5, 1, 26, 34);
    p.drawLine(5, 7, 31, 7);
    for (int y = 12; y < 34; y += 5)
        p.drawLine(7, y, 29, y);
    // Form B carries one quantity column per execution.
    const QList<int> columns = formB ? QList<int>{11, 21, 24, 27} : QList<int>{11, 21};
    for (int x : columns)
        p.drawLine(x, 1, x, 35);
    return pm;
}

// The toggle pictures: a note, a symbol and a table carrying a number.
QIcon TogglePicture(int index)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0), 1.2));
    if (index == 14) {
        p.drawLine(2, 17, 8, 9);
        p.drawLine(8, 9, 18, 9);
        p.drawText(QRect(8, 0, 11, 9), Qt::AlignCenter, QStringLiteral("1"));
    } else if (index == 15) {
        p.drawEllipse(QRectF(3, 3, 14, 14));
        p.drawText(QRect(3, 3, 14, 14), Qt::AlignCenter, QStringLiteral("1"));
    } else {
        p.drawRect(2, 3, 16, 14);
        p.drawLine(2, 8, 18, 8);
        p.drawLine(2, 13, 18, 13);
        p.drawLine(8, 3, 8, 17);
    }
    return QIcon(pm);
}

} // namespace

std::span<const forms::ControlSpec> frmExec::Controls()
{
    return Table;
}

frmExec::frmExec() : forms::Form(QStringLiteral("frmExec"))
{
    Caption(QStringLiteral("Выполнить"));
    FixedDialog(*this);
    StartUpPosition(forms::vbStartUpOwner);
    Width(8400);
    Height(4560);

    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    fraExec = built.Array<forms::Frame>("fraExec");
    chkBox = built.Array<forms::CheckBox>("chkBox");
    optAct = built.Array<forms::OptionButton>("optAct");
    picVarSp = built.Array<forms::PictureBox>("picVarSp");
    cmdBtn = built.Array<forms::CommandButton>("cmdBtn");
    lblFirstPageNumber = built.Get<forms::Label>("lblFirstPageNumber");
    lblVarSp = built.Get<forms::Label>("lblVarSp");
    cboFirstPageNumber = built.Get<forms::ComboBox>("cboFirstPageNumber");

    for (int i : {14, 15, 12}) {
        chkBox(i)->Style(forms::vbButtonGraphical);
        chkBox(i)->Picture(TogglePicture(i));
    }
    for (int i = 0; i < 4; ++i)
        picVarSp(i)->Picture(FormPicture(i % 2 == 1, i < 2));

    chkBox.On(&forms::CheckBox::Click, [this](int Index) { desktop::Guarded(desktop::OnError(QStringLiteral("chkBox_Click")), [&] { chkBox_Click(Index); }); });
    optAct.On(&forms::OptionButton::Click, [this](int Index) { desktop::Guarded(desktop::OnError(QStringLiteral("optAct_Click")), [&] { optAct_Click(Index); }); });
    cmdBtn.On(&forms::CommandButton::Click, [this](int Index) { desktop::Guarded(desktop::OnError(QStringLiteral("cmdBtn_Click")), [&] { cmdBtn_Click(Index); }); });
}

void frmExec::ExecSettingsRead()
{
    for (const OptionBox& b : Boxes)
        *b.variable = ReadKey(b.key) != QLatin1String("0") && !(b.offInProE && gbProEMode);
    gbGetSpecification = ReadKey("GetSpecification") != QLatin1String("0");
    gsSpecificationFor = registry::GetSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("SpecificationFor"));
}

bool frmExec::Checked(int Index) const
{
    return chkBox(Index)->Value() == forms::vbChecked;
}

void frmExec::Form_Load()
{
    const QScopedValueRollback loading(m_loading, true);
    ExecSettingsRead();
    for (const OptionBox& b : Boxes)
        chkBox(b.index)->Value(*b.variable ? forms::vbChecked : forms::vbUnchecked);
    fraExec(3)->Enabled(gbInventorMode);
    chkBox(5)->Enabled(gbInventorMode);
    chkBox(6)->Enabled(gbInventorMode);
    chkBox(0)->Value(gbGetSpecification ? forms::vbChecked : forms::vbUnchecked);

    for (int i = 0; i < 3; ++i)
        optAct(i)->Value(gsSpecificationFor == QLatin1String(ForWords[i]));

    cboFirstPageNumber->Clear();
    for (int n = 1; n <= 8; ++n)
        cboFirstPageNumber->AddItem(QString::number(n));
    cboFirstPageNumber->ListIndex(0);

    chkBox(1)->Value(gbDovrelDocSystem ? forms::vbChecked : forms::vbUnchecked);

    const bool formB = registry::GetSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("VariantSpec"),
                                            QStringLiteral("0"))
        == QLatin1String("1");
    lblVarSp->Caption(formB ? QStringLiteral("Б") : QStringLiteral("А"));
    lblVarSp->setProperty("formB", formB);
    for (int i = 1; i < 4; ++i)
        picVarSp(i)->Move(picVarSp(0)->Left(), picVarSp(0)->Top());
    EnabledRules();
}

void frmExec::FormPictures()
{
    const bool formB = lblVarSp->property("formB").toBool();
    const bool on = Checked(0);
    // 0 and 2: form A on and off; 1 and 3: form B.
    const int shown = (formB ? 1 : 0) + (on ? 0 : 2);
    for (int i = 0; i < 4; ++i)
        picVarSp(i)->Visible(i == shown);
}

void frmExec::FirstPageNumberRule()
{
    const bool titlePage = goAttDoc && !goAttDoc->TitYes().isEmpty();
    const bool enabled = Checked(0) && (optAct(2)->Value() || optAct(1)->Value()) && !titlePage;
    lblFirstPageNumber->Enabled(enabled);
    cboFirstPageNumber->Enabled(enabled);
    cboFirstPageNumber->BackColor(enabled ? WindowColour : ButtonFace);
}

void frmExec::EnabledRules()
{
    const bool on = Checked(0);
    lblVarSp->Enabled(on);
    for (int i = 0; i < 3; ++i)
        optAct(i)->Enabled(on);
    chkBox(1)->Enabled(on);
    FirstPageNumberRule();
    // Inventor keeps the previous versions of what it saves itself and is
    // never asked to delete them: those two boxes would do nothing there.
    chkBox(3)->Enabled(Checked(2));
    chkBox(4)->Enabled(Checked(2) && Checked(3) && !gbInventorMode);
    chkBox(10)->Enabled(Checked(11));
    chkBox(9)->Enabled(Checked(11) && Checked(10) && !gbInventorMode);
    for (int i : {14, 15, 12})
        chkBox(i)->Enabled(Checked(7));
    FormPictures();
}

void frmExec::Save(const QString& key, const QString& value)
{
    QString error;
    if (!registry::SaveSetting(gsAppEXEName, gsSettingsSection, key, value, &error))
        throw basic::BasicError(5, error);
}

void frmExec::chkBox_Click(int Index)
{
    if (!Checked(0)) {
        for (int i = 0; i < 3; ++i)
            optAct(i)->Value(false);
    } else if (!optAct(2)->Value() && !optAct(1)->Value()) {
        optAct(0)->Value(true);
    }
    EnabledRules();
    if (m_loading)
        return;

    if (const OptionBox* b = BoxOf(Index)) {
        const bool value = Checked(Index) && !(b->offInProE && gbProEMode);
        *b->variable = value;
        Save(QString::fromLatin1(b->key), value ? QStringLiteral("1") : QStringLiteral("0"));
        if (Index == 2 && SpecForm) {
            SpecForm->mbLoad(true);
            SpecForm->NaimToPnum(value);
            SpecForm->mbLoad(false);
        }
    } else if (Index == 1) {
        gbDovrelDocSystem = Checked(1);
        Save(QStringLiteral("DovrelDocSystem"), gbDovrelDocSystem ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

void frmExec::optAct_Click(int Index)
{
    // Clearing every option (output off) raises no click of its own.
    if (!optAct(Index)->Value())
        return;
    chkBox(0)->Value(forms::vbChecked);
    FirstPageNumberRule();
    (void)picVarSp(lblVarSp->property("formB").toBool() ? 1 : 0)->SetFocus();
}

void frmExec::cmdBtn_Click(int Index)
{
    gbGetSpecification = Checked(0);
    Save(QStringLiteral("GetSpecification"), gbGetSpecification ? QStringLiteral("1") : QStringLiteral("0"));
    gsSpecificationFor.clear();
    for (int i = 0; i < 3; ++i) {
        if (optAct(i)->Value())
            gsSpecificationFor = QString::fromLatin1(ForWords[i]);
    }
    Save(QStringLiteral("SpecificationFor"), gsSpecificationFor);
    const int nFirstPageNumber = cboFirstPageNumber->Text().toInt();
    gbDovrelDocSystem = Checked(1);
    Save(QStringLiteral("DovrelDocSystem"), gbDovrelDocSystem ? QStringLiteral("1") : QStringLiteral("0"));

    if (Index != 0) {
        Unload();
        return;
    }
    m_handOff.Run(
        *this, SpecForm, [](ISpecForm& spec) { spec.Show(); },
        [nFirstPageNumber](ISpecForm& spec) { spec.Execute(nFirstPageNumber); });
}

void frmExec::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) { m_handOff.QueryUnload(Cancel); }
