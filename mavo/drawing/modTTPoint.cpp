#include "mavo/drawing/modTTPoint.h"

#include "platform/basic/Like.h"
#include "platform/basic/Text.h"

#include <QHash>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBr = QStringLiteral("<Br/>");

QString CollapseBlanks(QString s)
{
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}

const QHash<QString, QString>& GroupIcons()
{
    static const QHash<QString, QString> icons = {
        {"0", "tt"},
        {"01", "mat"}, {"01.1", "mat_half"}, {"01.2", "mat_term"}, {"01.3", "mat_prop"},
        {"01.3.1", "mat_prop_elec"}, {"01.3.2", "mat_prop_magn"}, {"01.3.4", "mat_prop_hard"}, {"01.4", "mat_subs"},
        {"02", "dim"}, {"02.1", "dim_dim"}, {"02.1.1", "dim_dim_aster"}, {"02.1.2", "dim_dim_unrec"},
        {"02.1.3", "dim_dim_other"}, {"02.2", "dim_tol"}, {"02.2.1", "dim_tol_dim"}, {"02.2.2", "dim_tol_form"},
        {"02.2.3", "dim_tol_rela"}, {"02.2.4", "dim_tol_mass"}, {"02.2.5", "dim_tol_other"},
        {"03", "sur"}, {"03.1", "sur_fin"}, {"03.2", "sur_sur"}, {"03.3", "sur_other"},
        {"04", "adj"}, {"04.1", "adj"}, {"04.2", "adj"},
        {"05", "gap"}, {"05.1", "gap"}, {"05.4", "gap"}, {"05.2", "gap_rela"}, {"05.3", "gap_rela"},
        {"06", "qua"}, {"06.1", "qua_text"}, {"06.1.1", "qua_text_text"}, {"06.1.2", "qua_text_img"},
        {"06.1.3", "qua_text_sym"}, {"06.2", "qua_elmo"}, {"06.3", "qua_pcb"}, {"06.4", "qua_conn"},
        {"06.4.1", "qua_conn_perm"}, {"06.4.2", "qua_conn_incut"}, {"06.4.3", "qua_conn_other"},
        {"06.5", "qua_airt"}, {"06.6", "qua_tech"},
        {"07", "pro"},
        {"08", "mar"}, {"08.1", "mar_mark"}, {"08.2", "mar_stamp"}, {"08.3", "mar_mark_stamp"},
        {"09", "sto"}, {"09.1", "sto_cons"}, {"09.2", "sto_pack"}, {"09.3", "sto_carr"}, {"09.4", "sto_stor"},
        {"10", "exp"}, {"10.1", "exp_moun"}, {"10.2", "exp_exp"}, {"10.3", "exp_repa"},
        {"11", "ref"},
    };
    return icons;
}

} // namespace

QString TTBreakShow()
{
    return QStringLiteral(" \u00B6 ");
}

QString ReplaceString(QString sExpression, const QString& sFind, const QString& sReplace)
{
    sExpression = CollapseBlanks(std::move(sExpression));
    if (!sFind.isEmpty())
        sExpression.replace(sFind, sReplace);
    return basic::Trim(CollapseBlanks(std::move(sExpression)));
}

QString TTListForm(const QString& text)
{
    return ReplaceString(text, kCrLf, TTBreakShow());
}

QString TTEditorForm(const QString& listText)
{
    return QStringLiteral("   ") + TTDatabaseForm(listText);
}

QString TTDatabaseForm(const QString& listText)
{
    return ReplaceString(listText, TTBreakShow(), kCrLf);
}

QString TTExchangeForm(const QString& listText)
{
    return ReplaceString(ReplaceString(listText, TTBreakShow(), kBr), kCrLf, kBr);
}

QString TTListFromExchange(const QString& exchange)
{
    return ReplaceString(exchange, kBr, TTBreakShow());
}

QString MaskPoint(const QString& sPointText)
{
    QString s = ReplaceString(TTListForm(sPointText), QStringLiteral("*"), QStringLiteral("[*]"));
    s.replace(QLatin1Char('?'), QLatin1Char('*'));
    s.replace(QLatin1Char('#'), QLatin1Char('*'));
    return basic::Trim(s).toUpper();
}

bool TTPointFits(const QString& text, const QString& pattern)
{
    try {
        return basic::Like(basic::Trim(text).toUpper(), pattern);
    } catch (...) {
        return false;
    }
}

QString IconByGroup(const QString& gr)
{
    QString code = gr;
    while (!code.isEmpty()) {
        const auto found = GroupIcons().constFind(code);
        if (found != GroupIcons().constEnd())
            return found.value();
        code.truncate(std::max<qsizetype>(code.lastIndexOf(QLatin1Char('.')), 0));
    }
    return {};
}
