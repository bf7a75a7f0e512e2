// The sections dialog's section tree: the sections of a specification and
// their groups, and what a click on a section fills into the check list.
#include "mavo/specification/dialogs/frmSect.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/dialogs/ISpecSheetLib.h"
#include "mavo/specification/dialogs/SectCaptions.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "quorvanet/IclsQuorvanet.h"

namespace {

struct Node {
    const char* text;
    const char* image;
};
const Node StanGroups[] = {
    {"Болты", "bolt"},   {"Винты", "vint"},     {"Валы", "shaft"},          {"Гайки", "nut"},
    {"Заклепки", "rivet"}, {"Кольца", "ring"},  {"Подшипники", "bearing"}, {"Шайбы", "washer"},
    {"Шпильки", "sbolt"}, {"Штифты", "pin"},    {"Другие", "other"},
};
// The word an item's name holds for each standard group but "Другие".
const char* const StanWords[] = {"Болт", "Винт", "Вал", "Гайка", "Заклепка", "Кольцо",
                                 "Подшипник", "Шайба", "Шпилька", "Штифт"};
const Node MateGroups[] = {
    {"Металлы черные", "mate"},
    {"Магнитоэлектрки и ферромагнетики", "mate"},
    {"Металлы цветные, благородные, редкие", "mate"},
    {"Кабели, провода, шнуры", "mate"},
    {"Пластмасса, пресс-материалы", "mate"},
    {"Бумага, текстиль", "mate"},
    {"Лесоматериалы", "mate"},
    {"Резина, кожа", "mate"},
    {"Минералы, керамика, стекло", "mate"},
    {"Лаки, краски, нефтепродукты, химикаты", "mate"},
    {"Другие материалы", "mateother"},
};
const Node KitGroups[] = {
    {"Инструменты и принадлежности", "tools"}, {"Монтажные части", "mounting"}, {"Сменные части", "komt"},
    {"Запасные части", "komt"},                {"Укладочные средства", "komt"}, {"Прочие комплекты", "komtother"},
    {"Упаковка", "package"},                   {"Сборочные единицы", "sbor"},  {"Детали", "deta"},
    {"Стандартные изделия", "stan"},           {"Прочие изделия", "prch"},      {"Материалы", "mate"},
};
const char* const DocGroupNames[] = {"Чертежи", "Схемы", "Текстовая", "Производственная", "Экплуатационная",
                                     "Ремонтная"};

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// The key names a standard group other than "Другие".
bool HoldsStanGroup(const QString& key)
{
    for (int g = 0; g < 10; ++g) {
        if (key.contains(U(StanGroups[g].text)))
            return true;
    }
    return false;
}

// Adds an entry that stands for row `data` of its table; answers its index.
int AddEntry(forms::ListBox& list, const QString& text, int data)
{
    list.AddItem(text);
    const int i = list.NewIndex();
    list.ItemData(i, data);
    return i;
}

} // namespace

void frmSect::DocGroupNodesAdd(const QString& relative, const QString& sSect, const QString& prefix)
{
    const QString top = prefix + sSect;
    tvSect->Add(relative, top, SectDoku, QStringLiteral("doku"));
    const QString g = top + QStringLiteral("_");
    tvSect->Add(top, g + U("Чертежи"), U("Чертежи"), QStringLiteral("dokudwg"));
    tvSect->Add(top, g + U("Схемы"), U("Схемы"), QStringLiteral("dokusch"));
    const QString txt = g + U("Текстовая");
    tvSect->Add(top, txt, U("Текстовая"), QStringLiteral("dokutxt"));
    tvSect->Add(txt, g + U("Производственная"), U("Производственная"), QStringLiteral("dokuman"));
    tvSect->Add(txt, g + U("Экплуатационная"), U("Экплуатационная"), QStringLiteral("dokuexp"));
    tvSect->Add(txt, g + U("Ремонтная"), U("Ремонтная"), QStringLiteral("dokurep"));
    if (prefix.isEmpty())
        tvSect->Expanded(txt, true);
}

void frmSect::SectionTreeBuild()
{
    tvSect->Clear();
    DocGroupNodesAdd(QString(), SectDoku, QString());
    const auto groups = [&](const QString& parent, const QString& keyPrefix, const auto& list) {
        for (const Node& n : list)
            tvSect->Add(parent, keyPrefix + U(n.text), U(n.text), QString::fromLatin1(n.image));
    };
    if (!gbFromSpecForm) {
        tvSect->Add(QString(), SectKoms, SectKoms, QStringLiteral("koms"));
        tvSect->Add(QString(), SectSbor, SectSbor, QStringLiteral("sbor"));
        tvSect->Add(QString(), SectDeta, SectDeta, QStringLiteral("deta"));
        tvSect->Add(QString(), SectStan, SectStan, QStringLiteral("stan"));
        groups(SectStan, SectStan + QStringLiteral("_"), StanGroups);
        tvSect->Add(QString(), SectPrch, SectPrch, QStringLiteral("prch"));
        tvSect->Add(QString(), SectMate, SectMate, QStringLiteral("mate"));
        groups(SectMate, SectMate + QStringLiteral("_"), MateGroups);
    }
    tvSect->Add(QString(), SectKomt, SectKomt, QStringLiteral("komt"));
    const QString kp = SectKomt + QStringLiteral("_");
    DocGroupNodesAdd(SectKomt, SectKomt, kp);
    for (const Node& n : KitGroups) {
        const QString key = kp + U(n.text);
        tvSect->Add(SectKomt, key, U(n.text), QString::fromLatin1(n.image));
        if (U(n.text) == SectStan)
            groups(key, kp + SectStan + QStringLiteral("_"), StanGroups);
        else if (U(n.text) == SectMate)
            groups(key, kp + SectMate + QStringLiteral("_"), MateGroups);
    }
    const bool hasNotes = !(arrNote.size() == 1 && arrNote.at(0).isEmpty()) && !arrNote.isEmpty();
    tvSect->Add(QString(), SectNote, SectNote, hasNotes ? QStringLiteral("note") : QStringLiteral("nonote"));
}

void frmSect::tvSect_NodeClick(const QString& key)
{
    if (key.isEmpty() || !tvSect->Exists(key))
        return;
    const QString K = key;
    const QString F = tvSect->FullPath(K);
    cmdArrow(0)->Visible(false);
    cmdArrow(1)->Visible(false);
    cmdSequByESKD->Visible(false);
    if (F.startsWith(SectDoku)) {
        gsSectName = SectDoku;
        const bool shown = chkOnlySel->Value() != forms::vbChecked;
        cmdArrow(0)->Visible(shown);
        cmdArrow(1)->Visible(shown);
        cmdSequByESKD->Visible(shown);
    } else {
        gsSectName = K;
        for (const QString& s : {SectKoms, SectSbor, SectDeta, SectStan, SectPrch, SectMate, SectKomt, SectNote}) {
            if (F.startsWith(s)) {
                gsSectName = s;
                break;
            }
        }
    }
    Caption(gsSectName);
    if (!gbFromSpecForm && goSpisLib) {
        QVariant norwel;
        goSpisLib->RowHeaderView(goWorksheet, norwel, gsSectName);
    }

    mbBusy = true;
    chkLU->Visible(F.contains(SectDoku));
    if (!chkLU->isEnabled())
        chkLU->Value(forms::vbUnchecked);
    lblSU->Caption(QStringLiteral("&Формат"));
    picNaim->Visible(K != SectNote);
    picNote->Visible(!picNaim->Visible());

    const auto listOf = [&](const QStringList& choices) {
        cboSU->Clear();
        cboSU->AddItem(QString());
        for (const QString& c : choices)
            cboSU->AddItem(c);
        cboSU->Enabled(true);
    };
    bool docGroup = K == SectDoku;
    for (const char* g : DocGroupNames)
        docGroup = docGroup || K.contains(U(g));
    if (docGroup) {
        listOf(msArrFormats);
    } else if (K == SectKoms || K == SectSbor) {
        cboSU->Text(QStringLiteral("А4"));
        cboSU->Enabled(false);
    } else if (K == SectDeta) {
        listOf(msArrFormats);
    } else if (K == SectMate) {
        lblSU->Caption(QStringLiteral("&Ед. изм."));
        listOf(msArrUnits);
    } else if (K == SectStan || K == SectPrch || HoldsStanGroup(K) || K.startsWith(SectKomt) || K == SectNote) {
        cboSU->Text(QString());
        cboSU->Enabled(false);
    }
    NodeSectClick(K);
    mbBusy = false;
}

void frmSect::NodeSectClick(const QString& sNodeKey)
{
    const QString K = sNodeKey;
    const QString E = VarByVarNode();
    const auto icon = [&](const char* key) { Icon(ilSect->Picture(QString::fromLatin1(key))); };
    const auto presence = [&](const QString& section) {
        if (!gbFromSpecForm && goSpisLib)
            arrInDoc = goSpisLib->PresenceOfDocument(goWorksheet, section, QVariant());
    };
    const auto items = [&](const QString& section) {
        if (!gbFromSpecForm && goSpisLib)
            arrInDoc = goSpisLib->ItemsFromSection(goWorksheet, section);
    };
    bool docGroupKey = K == SectDoku;
    for (const char* g : DocGroupNames)
        docGroupKey = docGroupKey || K.contains(SectDoku + QStringLiteral("_") + U(g));
    const bool stanKey = K == SectStan || HoldsStanGroup(K) || K.contains(SectStan + U("_Другие"));
    if (docGroupKey) {
        TypesRead();
        icon("doku");
    } else if (IsObozSection(K)) {
        msArrObozNaim = basic::StrArray2();
        if (goQuorvanet)
            goQuorvanet->ExtractObozNaim(msArrObozNaim, K == SectKoms ? SectSbor : K);
        icon(K == SectKoms ? "koms" : K == SectSbor ? "sbor" : "deta");
        presence(K);
    } else if (stanKey || K == SectPrch) {
        msArrStanPrchMate = basic::StrArray2();
        if (goQuorvanet)
            goQuorvanet->StanPrchMateFromDB(QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("SP"),
                                            msArrStanPrchMate, gsArrStd, stanKey);
        icon(stanKey ? "stan" : "prch");
        items(stanKey ? SectStan : SectPrch);
    } else if (K == SectMate) {
        msArrStanPrchMate = basic::StrArray2();
        if (goQuorvanet)
            goQuorvanet->StanPrchMateFromDB(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("SP"),
                                            msArrStanPrchMate, gsArrStd);
        icon("mate");
        items(SectMate);
    } else if (K.startsWith(SectKomt)) {
        icon("komt");
    } else if (K == SectNote) {
        icon("note");
    }

    const bool locked = desktop::LockWindowUpdate(lstNaim->hWnd());
    const QString section = Caption();
    const auto resume = [&] {
        if (locked)
            desktop::LockWindowUpdate(0);
    };
    bool skipToSelect = false;
    // An empty dictionary leaves no name, no format and nothing to select.
    const auto nothingToList = [&](const basic::StrArray2& list) {
        if (!list.IsEmpty() && !list(0, 0).isEmpty())
            return false;
        txtNaim->Text(QString());
        cboSU->Text(QString());
        skipToSelect = true;
        return true;
    };
    if (section == SectDoku) {
        QString G; // empty: every group
        if (K != SectDoku) {
            if (K.contains(U("Чертежи")))
                G = QStringLiteral("1");
            else if (K.contains(U("Схемы")))
                G = QStringLiteral("2");
            else if (K.contains(U("Текстовая")))
                G = QStringLiteral("345");
            else if (K.contains(U("Производственная")))
                G = QStringLiteral("3");
            else if (K.contains(U("Экплуатационная")))
                G = QStringLiteral("4");
            else if (K.contains(U("Ремонтная")))
                G = QStringLiteral("5");
        }
        lstNaim->Clear();
        const sect::Rows docs = sect::ToRows(arrDoku);
        const bool hasDocs = sect::HasDocuments(docs);
        for (int d = 0; !msArrDocTypes.IsEmpty() && d <= msArrDocTypes.UBound(2); ++d) {
            const QString group = msArrDocTypes(sect::Group, d);
            if (!G.isEmpty() && !group.isEmpty() && !G.contains(group))
                continue;
            const QString entry =
                QStringLiteral(" ") + msArrDocTypes(sect::Code, d) + QStringLiteral("\t") + msArrDocTypes(sect::Name, d);
            const int i = AddEntry(*lstNaim, entry, d);
            if (!hasDocs)
                continue;
            for (const sect::Row& row : docs) {
                if (row.value(sect::Code) == msArrDocTypes(sect::Code, d) && row.value(sect::Var) == E) {
                    lstNaim->Selected(i, true);
                    break;
                }
            }
        }
    } else if (section == SectKoms || section == SectSbor || section == SectDeta) {
        lstNaim->Clear();
        if (!nothingToList(msArrObozNaim)) {
            const QVariantList inDoc = arrInDoc.toList();
            for (int r = 0; r <= msArrObozNaim.UBound(2); ++r) {
                const int i = AddEntry(*lstNaim, msArrObozNaim(1, r) + QStringLiteral(" ") + msArrObozNaim(2, r), r);
                for (const QVariant& held : inDoc) {
                    if (held.toStringList().value(1) == msArrObozNaim(1, r) && !msArrObozNaim(1, r).isEmpty()) {
                        lstNaim->Selected(i, true);
                        break;
                    }
                }
            }
        }
    } else if (IsItemSection(section)) {
        lstNaim->Clear();
        if (!nothingToList(msArrStanPrchMate)) {
            QString W;
            const QString nodeText = tvSect->NodeText(K);
            for (int g = 0; g < 11; ++g) {
                if (nodeText == U(StanGroups[g].text) && tvSect->NodeParent(K).endsWith(SectStan))
                    W = g < 10 ? U(StanWords[g]) : U("Другие");
            }
            const QStringList inDoc = arrInDoc.toStringList();
            for (int r = 0; r <= msArrStanPrchMate.UBound(2); ++r) {
                const QString name = msArrStanPrchMate(2, r);
                bool listed = true;
                if (W == U("Другие")) {
                    for (const char* w : StanWords)
                        listed = listed && !name.contains(U(w));
                } else if (!W.isEmpty()) {
                    listed = name.contains(W, Qt::CaseInsensitive);
                }
                if (!listed)
                    continue;
                const int i = AddEntry(*lstNaim, name, r);
                if (inDoc.contains(msArrStanPrchMate(3, r)))
                    lstNaim->Selected(i, true);
            }
        }
    } else if (section == SectKomt) {
        lstNaim->Clear();
        if (!arrKomt.IsEmpty() && !arrKomt(5, 0).isEmpty()) {
            for (int r = 0; r <= arrKomt.UBound(2); ++r) {
                const int i = AddEntry(*lstNaim, arrKomt(4, r) + QStringLiteral(" ") + arrKomt(5, r), r);
                if (arrKomt(1, r) == E && !arrKomt(0, r).isEmpty())
                    lstNaim->Selected(i, true);
            }
        }
    } else if (section == SectNote) {
        lstNaim->Clear();
    }

    if (!skipToSelect) {
        if (section == SectDoku || section == SectKomt) {
            const bool kits = section == SectKomt;
            if ((!kits || (!arrKomt.IsEmpty() && !arrKomt(5, 0).isEmpty()))
                && chkOnlySel->Value() == forms::vbChecked) {
                for (int i = lstNaim->ListCount() - 1; i >= 0; --i) {
                    if (!lstNaim->Selected(i))
                        lstNaim->RemoveItem(i);
                }
            }
            mbBusy = false;
            if (lstNaim->ListCount() > 0) {
                lstNaim->ListIndex(0); // raises Click: the editing fields follow
            } else {
                StatusText(QString());
                txtNaim->Text(QString());
                if (section == SectDoku) {
                    cboSU->Text(QString());
                    mbLUSetting = true;
                    chkLU->Value(forms::vbUnchecked);
                    mbLUSetting = false;
                }
            }
            mbBusy = true;
            FillingTreeViewVar(E);
        }
        resume();
        lstNaim->TopIndex(0);
        if (lstNaim->ListCount() > 0) {
            if (lstNaim->ListIndex() != 0)
                lstNaim->ListIndex(0);
            if (section != SectDoku && section != SectKomt && section != SectNote)
                txtNaim->Text(msArrStanPrchMate.IsEmpty() && msArrObozNaim.IsEmpty()
                                  ? QString()
                                  : (IsObozSection(section) ? msArrObozNaim(3, lstNaim->ItemData(0))
                                                            : msArrStanPrchMate(3, lstNaim->ItemData(0))));
        } else if (section == SectNote) {
            // The name box stays empty: the notes box shows instead.
        }
    } else {
        resume();
    }
    if (tvSect->Exists(K))
        tvSect->SelectedNode(K);
}

void frmSect::TypesRead()
{
    msArrDocTypes = basic::StrArray2();
    if (!goQuorvanet)
        return;
    const IclsQuorvanet::DocTypeArray read = goQuorvanet->DocTypeFromDB(QString(), true, true);
    if (const auto* arr = std::get_if<basic::StrArray2>(&read))
        msArrDocTypes = *arr;
    const QString base = gsArrVar.IsEmpty() ? QString() : gsArrVar(arrvar::Base, 0);
    for (int d = 0; !msArrDocTypes.IsEmpty() && d <= msArrDocTypes.UBound(2); ++d)
        msArrDocTypes(sect::Base, d) = base;
}
