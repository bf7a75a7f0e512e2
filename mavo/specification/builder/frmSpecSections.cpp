// The section buttons of the record editor: the section of the selected
// record and of every record of its bare name, the name dictionaries of
// the database kept in step with it, the quantity of a record without a
// model, and in dictionary editing the choice of the dictionary shown.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/QuantityPrompt.h"
#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsQuorvanet.h"

namespace {

const QString kPrefixSb = QStringLiteral("СБ ");
const QString kPrefixDe = QStringLiteral("ДЕ ");
const QString kOneWordSbor =
    QStringLiteral("Обозначение и наименование сборочной единицы не могут состоять из одного слова.");
const QString kOneWordDeta = QStringLiteral("Обозначение и наименование детали не могут состоять из одного слова.");

struct Section {
    const char* key;
    const char* button;
    qint32 SpecWindowState::*color;
};

constexpr Section kSections[] = {
    {"sbor", "optSbor", &SpecWindowState::nColorSbor}, {"deta", "optDeta", &SpecWindowState::nColorDeta},
    {"stan", "optStan", &SpecWindowState::nColorStan}, {"prch", "optPrch", &SpecWindowState::nColorPrch},
    {"mate", "optMate", &SpecWindowState::nColorMate}, {"othe", "optOthe", &SpecWindowState::nColorOthe},
};

const Section& SectionOf(const QString& key)
{
    for (const Section& s : kSections)
        if (key == QLatin1String(s.key))
            return s;
    return kSections[5];
}

bool Pressed(frmSpec& w, const char* name) { return w.Control<forms::OptionButton>(QLatin1String(name))->Value(); }

clsOccu& RecordOfItem(frmSpec& w, int item)
{
    return *goArrOccu.at(size_t(w.Control<forms::ListView>("lvOccu")->ItemToolTipText(item).toInt()));
}

// Step 1 of every button: a pressed button colours the width markers and
// the variant letter.
void SectionMark(frmSpec& w, const QString& key)
{
    const Section& s = SectionOf(key);
    if (!Pressed(w, s.button))
        return;
    const auto color = quint32(w.st.*s.color);
    for (int i = 0; i < 2; ++i)
        w.Control<forms::PictureBox>("picLimit", i)->BackColor(color);
    w.Control<forms::TextBox>("txtVarSp")->ForeColor(color);
}

// Records may be moved by hand only in component editing without autosort.
void SectionStart(frmSpec& w, const QString& key)
{
    const bool movable = !w.st.bEditData && !gbAutosorting;
    for (int i = 0; i < 2; ++i)
        w.Control<forms::CommandButton>("cmdMove", i)->Enabled(movable);
    w.MenuItem(QStringLiteral("mnuOccuUp"))->Enabled(movable);
    w.MenuItem(QStringLiteral("mnuOccuDown"))->Enabled(movable);
    w.ControlsColor(key);
}

void DictionaryShow(frmSpec& w, const QString& key)
{
    auto* lvOccu = w.Control<forms::ListView>("lvOccu");
    auto* txtNaim = w.Control<forms::MultiLineTextBox>("txtNaim");
    const bool documents = key == QLatin1String("sbor") || key == QLatin1String("deta");
    if (key == QLatin1String("othe"))
        return;
    w.Control<forms::CommandButton>("cmdDataChange")->Enabled(!documents);
    w.Control<forms::CommandButton>("cmdDataAdd")->Enabled(!documents);
    if (!documents) {
        txtNaim->Text(QString());
        if (key == QLatin1String("stan"))
            w.FillingDataList(w.st.arrStan, QStringLiteral("Стандартные изделия"), QStringLiteral("headstan"), key, false);
        else if (key == QLatin1String("prch"))
            w.FillingDataList(w.st.arrPrch, QStringLiteral("Прочие изделия"), QStringLiteral("headprch"), key, false);
        else
            w.FillingDataList(w.st.arrMate, QStringLiteral("Материалы"), QStringLiteral("headmate"), key, false);
        return;
    }
    const bool sbor = key == QLatin1String("sbor");
    if (!w.st.bDataDel)
        w.LockWindowUpdate(true);
    lvOccu->ColumnHeaderText(0, sbor ? QStringLiteral("Сборочные единицы") : QStringLiteral("Детали"));
    lvOccu->ColumnHeaderIcon(0, sbor ? QStringLiteral("headsbor") : QStringLiteral("headdeta"));
    lvOccu->Clear();
    txtNaim->Text(QString());
    const basic::StrArray2& arr = sbor ? w.st.arrSbor : w.st.arrDeta;
    if (!arr.IsEmpty() && !arr(0, 0).isEmpty()) {
        const QLatin1String code(sbor ? "2" : "3");
        for (int i = 0; i <= arr.UBound(2); ++i) {
            const int item = lvOccu->AddItem(arr(1, i) + u' ' + arr(2, i));
            lvOccu->ItemSmallIcon(item, SectByOboz(arr(1, i)) == code ? key : QStringLiteral("othe"));
        }
    }
    w.sbOccu->Panels(QStringLiteral("rec"))->Text(QString::number(lvOccu->Count()));
    if (const int selected = lvOccu->SelectedItem(); selected > 0)
        lvOccu->ItemSelected(selected, false);
    if (!w.st.bDataDel)
        w.LockWindowUpdate(false);
}

// The hourglass a button sets, taken back however the button ends.
class Hourglass {
public:
    explicit Hourglass(frmSpec& w) : m_w(w) {}
    ~Hourglass()
    {
        if (m_on)
            m_w.MousePointer(forms::vbDefault);
    }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
    void On()
    {
        m_on = true;
        m_w.MousePointer(forms::vbHourglass);
    }

private:
    frmSpec& m_w;
    bool m_on = false;
};

// The database side of a section change; false when the records must
// stay as they are. Without a connection only the storing fails: the
// deletions are left out.
class Dictionaries {
public:
    explicit Dictionaries(SpecWindowState& st) : m_st(st), m_q(goQuorvanet.get())
    {
        m_connected = m_q && m_q->ConnIsExist(m_conn);
    }
    ~Dictionaries()
    {
        if (m_q)
            m_q->ConnEnd(m_conn);
    }
    Dictionaries(const Dictionaries&) = delete;
    Dictionaries& operator=(const Dictionaries&) = delete;

    bool Connected() const { return m_connected; }
    void DeletePrch(const QString& name)
    {
        m_q->RecordDeleteByVal(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), name);
        ReloadPrch();
    }
    void DeleteMate(const QString& name)
    {
        m_q->RecordDeleteByVal(QStringLiteral("MATES"), QStringLiteral("MATE"), name);
        ReloadMate();
    }
    // A name the dictionary holds already counts as stored.
    bool StorePrch(const QString& name)
    {
        if (m_q->PrchMateToDB({name}, {QString()}) <= 0)
            return false;
        ReloadPrch();
        return true;
    }
    bool StoreMate(const QString& name)
    {
        if (m_q->PrchMateToDB({QString()}, {name}) <= 0)
            return false;
        ReloadMate();
        return true;
    }

private:
    void ReloadPrch()
    {
        m_q->StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"), m_st.arrPrch,
                                gsArrStd);
    }
    void ReloadMate()
    {
        m_q->StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("SP"), m_st.arrMate,
                                gsArrStd);
    }

    SpecWindowState& m_st;
    IclsQuorvanet* m_q;
    bool m_conn = false;
    bool m_connected = false;
};

bool DictionariesChange(frmSpec& w, const QString& key, const QString& sNaimKey, const QString& itemIcon)
{
    Dictionaries db(w.st);
    if (key == QLatin1String("sbor") || key == QLatin1String("deta")) {
        // A name marked as the other kind stays in no dictionary of items.
        const QString& other = key == QLatin1String("sbor") ? kPrefixDe : kPrefixSb;
        if (db.Connected() && !sNaimKey.startsWith(other)) {
            db.DeletePrch(sNaimKey);
            db.DeleteMate(sNaimKey);
        }
        return true;
    }
    if (key == QLatin1String("stan") || key == QLatin1String("prch")) {
        if (!db.Connected())
            return false;
        db.DeleteMate(sNaimKey);
        return db.StorePrch(sNaimKey);
    }
    if (key == QLatin1String("mate")) {
        if (!db.Connected())
            return false;
        db.DeletePrch(sNaimKey);
        return db.StoreMate(sNaimKey);
    }
    // Out of every section: the name leaves the dictionary that put it in one.
    const bool document = itemIcon.contains(QLatin1String("sbor")) || itemIcon.contains(QLatin1String("deta"));
    if (document && !gbObozRecognition)
        return true;
    if (itemIcon.contains(QLatin1String("prch"))) {
        if (db.Connected())
            db.DeletePrch(sNaimKey);
        return true;
    }
    if (itemIcon.contains(QLatin1String("mate"))) {
        if (db.Connected())
            db.DeleteMate(sNaimKey);
        return true;
    }
    return false;
}

QString WithoutLeading(QString line, const QString& prefix)
{
    if (line.startsWith(prefix))
        line.remove(0, 3);
    return line;
}

// The record put into the section of the button.
void RecordChange(frmSpec& w, clsOccu& rec, const QString& key)
{
    if (key == QLatin1String("othe")) {
        rec.Sect = QStringLiteral("9");
        rec.LineNew = IncludeExclude(rec.LineNew, false);
        return;
    }
    QString line = IncludeExclude(rec.LineNew, true);
    if (key == QLatin1String("sbor") || key == QLatin1String("deta")) {
        const bool sbor = key == QLatin1String("sbor");
        const QString& own = sbor ? kPrefixSb : kPrefixDe;
        const QString& other = sbor ? kPrefixDe : kPrefixSb;
        if (line.startsWith(other))
            line.replace(0, 3, own);
        if (!line.contains(own))
            line.prepend(own);
        rec.Sect = sbor ? QStringLiteral("2") : QStringLiteral("3");
    } else {
        line = WithoutLeading(WithoutLeading(line, kPrefixSb), kPrefixDe);
        if (key == QLatin1String("mate"))
            rec.Sect = QStringLiteral("6");
        else if (Pressed(w, "optStan"))
            rec.Sect = QStringLiteral("4");
        else if (Pressed(w, "optPrch"))
            rec.Sect = QStringLiteral("5");
    }
    rec.LineNew = line;
}

// The quantity of a record without a model; false when the prompt was cancelled.
bool QuantityOfFileless(clsOccu& rec, const QString& key)
{
    const QString prompt = QStringLiteral("Пожалуйста, введите новое значение количества");
    std::optional<QString> quantity;
    if (key == QLatin1String("mate")) {
        const QString unit = QStringLiteral("Пожалуйста, укажите единицу измерения материала");
        quantity = AskMaterialQuantity(prompt, QStringLiteral("Изменение количества"), rec.Quantity(),
                                       {QStringLiteral("Пожалуйста, задайте количество вещественным числом"), unit,
                                        unit, false});
    } else {
        quantity = AskNaturalQuantity(prompt, QStringLiteral("Изменеие количества"), rec.Quantity(),
                                      QStringLiteral("Пожалйста, задайте колчество натуральным числом"));
    }
    if (!quantity)
        return false;
    rec.Quantity(*quantity);
    return true;
}

void SectionComponent(frmSpec& w, const QString& key)
{
    auto* lvOccu = w.Control<forms::ListView>("lvOccu");
    lvOccu->setFocus();
    const int selected = lvOccu->SelectedItem();
    if (lvOccu->Count() == 0 || selected <= 0)
        return;
    const bool document = key == QLatin1String("sbor") || key == QLatin1String("deta");
    const bool item = key == QLatin1String("stan") || key == QLatin1String("prch");
    const bool othe = key == QLatin1String("othe");
    // With designation recognition on, designations decide these two sections.
    if (document && (gbObozRecognition || !Pressed(w, SectionOf(key).button)))
        return;
    if (item && !Pressed(w, "optStan") && !Pressed(w, "optPrch"))
        return;
    if (key == QLatin1String("mate") && !Pressed(w, "optMate"))
        return;

    Hourglass pointer(w);
    const QString naimText = w.Control<forms::MultiLineTextBox>("txtNaim")->Text();
    if (document) {
        pointer.On();
        forms::DoEvents();
        if (!naimText.contains(u' ') && !naimText.contains(u'\n') && !naimText.contains(u'\r'))
            desktop::MsgBox(key == QLatin1String("sbor") ? kOneWordSbor : kOneWordDeta, desktop::vbInformation);
    }

    int r = lvOccu->ItemToolTipText(selected).toInt();
    const bool rSubstitute = goArrOccu.at(size_t(r))->ThisSubstitute;
    const QString rFullFileName = goArrOccu.at(size_t(r))->FullFileName;

    // A record in no section leaves the list's sections: its neighbour is
    // shown afterwards.
    const QString itemIcon = lvOccu->ItemSmallIcon(selected);
    QString sNaimForSel;
    if (!othe && itemIcon.contains(QLatin1String("othe"))) {
        const int count = lvOccu->Count();
        const int other = count == 1 ? selected : selected == count ? selected - 1 : selected + 1;
        sNaimForSel = NaimForList(RecordOfItem(w, other).LineNew);
    } else {
        sNaimForSel = NaimForList(goArrOccu.at(size_t(r))->LineNew);
    }

    if (!document && !othe && goArrOccu.at(size_t(r))->FileName.isEmpty()
        && !QuantityOfFileless(*goArrOccu.at(size_t(r)), key)) {
        w.lvOccu_ItemClick(selected);
        return;
    }
    if (item) {
        pointer.On();
        w.repaint();
    } else if (key == QLatin1String("mate")) {
        pointer.On();
        forms::DoEvents();
    }
    const QString sNaimKey = NaimFromNaimLine(othe ? goArrOccu.at(size_t(r))->LineNew : naimText);

    if (!DictionariesChange(w, key, sNaimKey, itemIcon))
        return;

    // Every record of the name, in every execution; a substitute hands the
    // work on its blanks and substitutes to the record it replaces.
    bool mainFound = false;
    QString sNaimForSpec;
    for (int i = 1; i < int(goArrOccu.size()); ++i) {
        clsOccu& rec = *goArrOccu[size_t(i)];
        if (NaimFromNaimLine(rec.LineNew) == sNaimKey) {
            RecordChange(w, rec, key);
        } else if (rSubstitute && !mainFound && rec.SubstitutePath == rFullFileName) {
            mainFound = true;
            sNaimForSpec = SpecName(rec);
            r = i;
        }
    }
    if (!mainFound)
        sNaimForSpec = SpecName(*goArrOccu.at(size_t(r)));
    const QString sect = key == QLatin1String("sbor")   ? QStringLiteral("2")
                         : key == QLatin1String("deta") ? QStringLiteral("3")
                                                        : goArrOccu.at(size_t(r))->Sect;
    for (int e = 0; e <= gsArrVar.UBound(2); ++e)
        ZagotOrSubstituteChange(r, gsArrVar(6, e), sect, sNaimForSpec);

    bool bSort = true;
    w.Work->FillingSpecAndOccu(bSort, sNaimForSel, false, true, 0);
}

void SectionWork(frmSpec& w, const QString& key)
{
    if (w.st.bEditData)
        DictionaryShow(w, key);
    else
        SectionComponent(w, key);
}

void SectionClick(frmSpec& w, const QString& key)
{
    SectionMark(w, key);
    if (w.st.bItemClick)
        return;
    SectionStart(w, key);
    SectionWork(w, key);
}

} // namespace

void frmSpec::optSbor_Click() { SectionClick(*this, QStringLiteral("sbor")); }
void frmSpec::optDeta_Click() { SectionClick(*this, QStringLiteral("deta")); }
void frmSpec::optMate_Click() { SectionClick(*this, QStringLiteral("mate")); }
void frmSpec::optOthe_Click() { SectionClick(*this, QStringLiteral("othe")); }

void frmSpec::optStan_Click()
{
    SectionMark(*this, QStringLiteral("stan"));
    SectionStart(*this, QStringLiteral("stan"));
    ToStanPrch(true);
}

void frmSpec::optPrch_Click()
{
    SectionMark(*this, QStringLiteral("prch"));
    SectionStart(*this, QStringLiteral("prch"));
    ToStanPrch(false);
}

void frmSpec::ToStanPrch(bool bStan)
{
    if (st.bItemClick)
        return;
    SectionWork(*this, bStan ? QStringLiteral("stan") : QStringLiteral("prch"));
}

void frmSpec::ControlsColor(const QString& sSect)
{
    QString key = sSect;
    key.remove(QLatin1String("ln"));
    key.remove(QLatin1String("vc"));
    // A key without pictures (a file outside the project, a record
    // without a model) leaves each button's picture as it was.
    const auto picture = [](forms::CommandButton* button, const forms::ImageList* list, const QString& image) {
        if (list && list->Exists(image))
            button->Picture(list->Picture(image));
    };
    const char* const apply[] = {"one", "cur", "isp"};
    for (int i = 0; i < 3; ++i)
        picture(Control<forms::CommandButton>("cmdApply", i), ilApply, QLatin1String(apply[i]) + key);
    picture(Control<forms::CommandButton>("cmdMove", 0), ilOccu, key + QStringLiteral("up"));
    picture(Control<forms::CommandButton>("cmdMove", 1), ilOccu, key + QStringLiteral("down"));
}

std::optional<QString> frmSpec::NaimForSel()
{
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    const int count = lvOccu->Count();
    if (selected <= 0)
        return std::nullopt;
    const auto bare = [lvOccu](int item) { return NaimFromNaimLine(lvOccu->SubItem(item, 2)); };
    for (int k = selected; k < count; ++k)
        if (bare(k + 1) != bare(k))
            return lvOccu->SubItem(k + 1, 2);
    for (int k = selected; k > 1; --k)
        if (bare(k - 1) != bare(k))
            return lvOccu->SubItem(k - 1, 2);
    return std::nullopt;
}

void frmSpec::cmdKomt_Click() { mnuSectKomt_Click(); }
void frmSpec::cmdNote_Click() { mnuSectNote_Click(); }
