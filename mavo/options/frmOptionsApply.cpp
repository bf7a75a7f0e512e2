// Apply, OK and Cancel: the changed keys are written in a fixed order, read
// back through the settings reader (or taken as written), and the open
// windows follow.
#include "mavo/cad/inventor/IKespOptions.h"
#include "mavo/options/ISpecWindowOptions.h"
#include "mavo/options/frmOptions.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/frmTitle1.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsQuorvanet.h"

ISpecWindowOptions* gpSpecWindowOptions = nullptr;

namespace {

constexpr qint32 kErrStore = 5; // the store refused the value

void Write(const QString& key, const QString& value, const QString& application = gsAppEXEName)
{
    QString error;
    if (!registry::SaveSetting(application, gsSettingsSection, key, value, &error))
        throw basic::BasicError(kErrStore, error);
}

// Refill of the specification window keeping the selected component.
void SpecRefreshA()
{
    if (gpSpecWindowOptions && gpSpecWindowOptions->OccuCount() > 0)
        gpSpecWindowOptions->FillingSpecAndOccu(true, gpSpecWindowOptions->SelectedOccuName(), false, true, 0);
}

} // namespace

bool frmOptions::ApplyKey(const OptionKey& row, QSet<QString>& written)
{
    const QString value = m_pending.value(row.key);
    Write(row.key, value);
    if (row.take)
        row.take(value);
    else
        written.insert(row.key);
    return true;
}

// The note goes to the store as one line; its line breaks are kept in the
// database as a mask for that line.
bool frmOptions::ApplyPageApprovalNote(QSet<QString>& written)
{
    const QString key = QStringLiteral("PageApprovalNote");
    const QString pending = m_pending.value(key);
    const QString oneLine = TextToOneLine(pending);
    Write(key, oneLine);
    ReadSettingKeys(QSet<QString>{key});
    written.remove(key);
    SetModify(key, oneLine != gsPageApprovalNote);
    const qint32 stored = goQuorvanet ? goQuorvanet->MaskToDB(pending, QStringLiteral("SP_PRMA")) : 0;
    if (stored != 1) {
        desktop::MsgBox(QStringLiteral("База данных не доступна"), desktop::vbExclamation, gsProductTitle);
        return false;
    }
    txtPageApprNote->Text(pending);
    return true;
}

// The new toolbar style reaches the add-in only when it starts, so the
// Inventor adapter restarts it.
void frmOptions::ApplyViewOfKespBar()
{
    Write(QStringLiteral("ViewOfKespBar"), m_pending.value(QStringLiteral("ViewOfKespBar")), gsKespAppName);
    msViewOfKespBarStored = KespBarStored();
    if (gpKespOptions)
        gpKespOptions->AddInsActivateDeactivate();
}

void frmOptions::cmdApply_Click()
{
    QSet<QString> written;
    bool failuresIgnored = false;
    bool stopped = false;
    const desktop::OnError how(QStringLiteral("cmdApply_Click"), desktop::vbOKOnly);
    // Until the zone column is written a failure is reported and ends the
    // Apply; after it failures are passed over. A key that could not be
    // written keeps its flag, so that it is not lost: Apply and OK stay
    // enabled for it.
    const auto step = [&](const std::function<bool()>& work) {
        if (!failuresIgnored)
            return desktop::Guarded(how, false, work);
        try {
            return work();
        } catch (...) {
            return false;
        }
    };
    for (const OptionKey& row : OptionKeys()) {
        if (!IsModify(row.key))
            continue;
        if (row.key == QLatin1String("PageApprovalNote")) {
            if (!desktop::Guarded(how, false, [&] { return ApplyPageApprovalNote(written); })) {
                stopped = true;
                break;
            }
            continue;
        }
        const bool done = step([&] {
            if (row.key == QLatin1String("ViewOfKespBar")) {
                ApplyViewOfKespBar();
                return true;
            }
            return ApplyKey(row, written);
        });
        if (done) {
            SetModify(row.key, false);
        } else if (!failuresIgnored) {
            stopped = true;
            break;
        }
        if (row.key == QLatin1String("ZoneFields")) {
            failuresIgnored = true;
            (void)Picture1(1)->SetFocus();
        }
    }
    ReadSettingKeys(written);
    // What the reader made of a written key decides whether it is still
    // pending (a value it corrected stays changed).
    for (const QString& key : written) {
        const OptionKey* row = FindOptionKey(key);
        SetModify(key, row && m_pending.value(key) != row->inForce()
                           && key != QLatin1String("LogoPath"));
    }
    RefreshWindows(written);
    if (!stopped) {
        for (void (frmOptions::*tail)() : {&frmOptions::ApplyPoziSymbolWidths, &frmOptions::ApplyAttrNames,
                                           &frmOptions::ApplyPartsListTitles, &frmOptions::ApplyFieldTable}) {
            if (!step([&] {
                    (this->*tail)();
                    return true;
                })
                && !failuresIgnored)
                break;
        }
    }
    ApplyEnabled();
}

void frmOptions::RefreshWindows(const QSet<QString>& written)
{
    if (written.contains(QStringLiteral("LenOnlyMetr")))
        SpecRefreshA();
    if (written.contains(QStringLiteral("ObozRecognition")) && gpSpecWindowOptions) {
        if (gbObozRecognition)
            gpSpecWindowOptions->ObozRecogShow(QStringLiteral("Распознавание обозначений — ВКЛЮЧЕНО"), 0x8000);
        else
            gpSpecWindowOptions->ObozRecogShow(QStringLiteral("Распознавание обозначений — ОТКЛЮЧЕНО"), 0xC0);
        if (gpSpecWindowOptions->OccuCount() > 0) {
            if (gbObozRecognition)
                gpSpecWindowOptions->FillingSpecAndOccu(true, QString(), false, true, 0);
            else
                SpecRefreshA();
        }
    }
    if (written.contains(QStringLiteral("AttrToNaim")) && gpSpecWindowOptions)
        gpSpecWindowOptions->AttrToNaimShow(cboAttrToNaim->List(gsAttrToNaim.toInt())
                                            + QStringLiteral(" — в Наименование"));
    if (written.contains(QStringLiteral("ProjIndexName")) && gpSpecWindowOptions)
        gpSpecWindowOptions->CodeViewShow(gsProjIndexName + QStringLiteral("ы исполнений"),
                                          QStringLiteral("Показывать ") + gsProjIndexName.toLower()
                                              + QStringLiteral("ы исполнений"));
    if (!written.contains(QStringLiteral("ObozRecognition")) && gbInventorMode && gbFromSpecForm)
        SpecRefreshA();

    auto* editor = qobject_cast<frmTitle1*>(forms::Form::FindForm(QStringLiteral("frmTitle1")));
    if (!editor)
        return;
    if (written.contains(QStringLiteral("PrimaryUsedFromObozDoc"))) {
        forms::TextBoxBase* oboz = editor->Field(QStringLiteral("txtOboz"));
        if (oboz && oboz->Change)
            oboz->Change();
    }
    if (written.contains(QStringLiteral("IzmlRecord"))) {
        forms::TextBoxBase* izme = editor->Field(QStringLiteral("txtIzme"));
        forms::TextBoxBase* izml = editor->Field(QStringLiteral("txtIzml"));
        if (izml && (!izml->Text().isEmpty() || (izme && !izme->Text().isEmpty())))
            izml->Text(gsIzmlRecord);
    }
    if (written.contains(QStringLiteral("LogoAdd")) || written.contains(QStringLiteral("LogoPath")))
        editor->LogoAddOrDelete();
}

void frmOptions::ApplyPoziSymbolWidths()
{
    if (!IsModify(QStringLiteral("PoziSymbolWidth")))
        return;
    for (std::size_t i = 0; i < msArrPoziSymbolWidth.size(); ++i) {
        Write(QStringLiteral("PoziSymbolWidth") + QString::number(i), msArrPoziSymbolWidth[i]);
        gsArrPoziSymbolWidth[i] = msArrPoziSymbolWidth[i];
    }
    SetModify(QStringLiteral("PoziSymbolWidth"), false);
}

// The titles are tested for the defaults before and after they are written,
// so that the default box always tells what is in force.
void frmOptions::ApplyPartsListTitles()
{
    PartsListTitleDefaultTest(txtPartsListTitle(0)->Text(), txtPartsListTitle(1)->Text(),
                              txtPartsListTitle(2)->Text());
    if (IsModify(QStringLiteral("PartsListTitle"))) {
        static const char* const keys[] = {"PartsListTitleForItem", "PartsListTitleForPartNumber",
                                           "PartsListTitleForDescription"};
        QSet<QString> titles;
        for (int i = 0; i < 3; ++i) {
            Write(QString::fromLatin1(keys[i]), txtPartsListTitle(i)->Text());
            titles.insert(QString::fromLatin1(keys[i]));
        }
        ReadSettingKeys(titles);
        SetModify(QStringLiteral("PartsListTitle"), false);
    }
    PartsListTitleDefaultTest(gsPartsListTitleForItem, gsPartsListTitleForPartNumber, gsPartsListTitleForDescription);
}

// Only the list of the quantity shown is written.
void frmOptions::ApplyAttrNames()
{
    if (!IsModify(QStringLiteral("AttrNames")))
        return;
    static const char* const keys[] = {"AttrNamesForLength", "AttrNamesForWidth", "AttrNamesForHeight",
                                       "AttrNamesForArea", "AttrNamesForVolume"};
    const int q = cboAttrNamesFor->ListIndex();
    if (q >= 0 && q < 5) {
        Write(QString::fromLatin1(keys[q]), msArrAttrNames[q]);
        gsArrAttrNames[q] = msArrAttrNames[q];
        txtAttrNames->Text(msArrAttrNames[q]);
    }
    SetModify(QStringLiteral("AttrNames"), false);
}

void frmOptions::ApplyFieldTable()
{
    if (!IsModify(QStringLiteral("AttrToModel")))
        return;
    auto* editor = qobject_cast<frmTitle1*>(forms::Form::FindForm(QStringLiteral("frmTitle1")));
    for (int row = 0; row < kAttrToModelRows; ++row) {
        Write(AttrToTitleKey(row), mtArrAttrToModel(kAttrToModelFlag, row));
        Write(AttrToModelKey(row), mtArrAttrToModel(kAttrToModelParam, row));
        gtArrAttrToModel(kAttrToModelFlag, row) = mtArrAttrToModel(kAttrToModelFlag, row);
        gtArrAttrToModel(kAttrToModelParam, row) = mtArrAttrToModel(kAttrToModelParam, row);
        if (editor && editor->picToParam(row))
            editor->picToParam(row)->Visible(CadMode() && !gbFromSpecForm
                                             && !mtArrAttrToModel(kAttrToModelParam, row).isEmpty());
    }
    SetModify(QStringLiteral("AttrToModel"), false);
}

// OK applies what is pending and closes; what could not be written keeps
// the dialog open, so that nothing is lost without a word.
void frmOptions::cmdOK_Click()
{
    cmdApply_Click();
    if (!m_modify.isEmpty()) {
        desktop::MsgBox(QStringLiteral("Не все параметры записаны"), desktop::vbExclamation);
        return;
    }
    cmdCancel_Click();
}
