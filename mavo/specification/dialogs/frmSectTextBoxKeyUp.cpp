#include "mavo/specification/dialogs/frmSectTextBoxKeyUp.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/specification/ISpecForm.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsQuorvanet.h"

namespace {

constexpr int KeyBack = 8;
constexpr int KeyReturn = 13;
constexpr int KeyDelete = 46;
const QString CrLf = QStringLiteral("\r\n");

QString WithoutBreaksAndBlanks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace

NameKeyUp NameKeyUpRule(const QString& text, int caret, const QString& sInitialText, int KeyCode)
{
    NameKeyUp res;
    if ((KeyCode >= 33 && KeyCode <= 40) || sInitialText.isEmpty() || text == sInitialText)
        return res;
    const auto restored = [&](int at) {
        res.outcome = NameKeyUp::Restored;
        res.text = sInitialText;
        res.caret = qMax(0, at);
        return res;
    };
    if (KeyCode != KeyBack && KeyCode != KeyReturn && KeyCode != KeyDelete)
        return restored(caret);
    if (KeyCode == KeyReturn && !text.contains(CrLf + QLatin1Char(' ')) && !text.contains(QLatin1Char(' ') + CrLf))
        return restored(caret - 2); // a break typed inside a word
    if (WithoutBreaksAndBlanks(text) != WithoutBreaksAndBlanks(sInitialText))
        return restored(KeyCode == KeyBack ? caret + 1 : caret);

    QString fresh;
    int at = caret;
    if (KeyCode == KeyReturn) {
        fresh = text;
        fresh.replace(CrLf + QLatin1Char(' '), CrLf);
        const QString blankBefore = QLatin1Char(' ') + CrLf;
        if (fresh.contains(blankBefore)) {
            fresh.replace(blankBefore, CrLf);
            at = caret - 1;
        }
    } else {
        // The blank that the removed break stood for comes back.
        fresh = text.left(caret) + QLatin1Char(' ') + text.mid(caret);
        at = KeyCode == KeyBack ? caret + 1 : caret;
    }
    res.outcome = NameKeyUp::Changed;
    res.text = LineBreaksTidy(fresh, CrLf);
    res.caret = qBound(0, at, int(res.text.size()));
    return res;
}

NameKeyUp::Outcome TextBoxKeyUp(forms::TextBoxBase& oTextBox, const QString& sInitialText, int KeyCode, int Shift,
                  ISpecForm* specForm, const QString& sOboz)
{
    (void)Shift;
    (void)sOboz;
    const NameKeyUp res = NameKeyUpRule(oTextBox.Text(), oTextBox.SelStart(), sInitialText, KeyCode);
    if (res.outcome == NameKeyUp::None)
        return res.outcome;
    if (res.outcome == NameKeyUp::Changed) {
        if (goQuorvanet)
            goQuorvanet->MaskToDB(res.text, QStringLiteral("SP"));
        if (gbInventorMode && specForm) {
            bool bSort = true;
            specForm->FillingSpecAndOccu(bSort, specForm->SelectedOccuName(), false, false, 0);
        }
    }
    oTextBox.Text(res.text);
    oTextBox.SelStart(qMin(res.caret, int(oTextBox.Text().size())));
    return res.outcome;
}
