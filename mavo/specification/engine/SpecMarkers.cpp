#include "mavo/specification/engine/SpecMarkers.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/forms/Twips.h"
#include "platform/registry/Settings.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

double WidgetMarkerControl::Left() const
{
    return forms::PixelsToTwipsX(m_widget.x());
}

double WidgetMarkerControl::Top() const
{
    return forms::PixelsToTwipsY(m_widget.y());
}

double WidgetMarkerControl::Width() const
{
    return forms::PixelsToTwipsX(m_widget.width());
}

double WidgetMarkerControl::Height() const
{
    return forms::PixelsToTwipsY(m_widget.height());
}

void WidgetMarkerControl::Move(double left, double top, double width, double height)
{
    m_widget.setGeometry(forms::TwipsToPixelsX(left), forms::TwipsToPixelsY(top), forms::TwipsToPixelsX(width),
                         forms::TwipsToPixelsY(height));
}

QString WidgetMarkerControl::Text() const
{
    if (auto* edit = qobject_cast<QLineEdit*>(&m_widget))
        return edit->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&m_widget))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(&m_widget))
        return rich->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(&m_widget))
        return label->text();
    return QString();
}

void WidgetMarkerControl::Text(const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&m_widget))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&m_widget))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(&m_widget))
        rich->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(&m_widget))
        label->setText(text);
}

namespace {

QString VariantLetter()
{
    return gsVariantSpec == QStringLiteral("0") ? QStringLiteral("А") : QStringLiteral("Б");
}

bool IsSpecWindow(const QString& windowName)
{
    return windowName == QStringLiteral("frmSpec");
}

// The key of a marker for its window and, for the note column, the variant;
// empty when there is none.
QString LimitKey(int index, const QString& windowName)
{
    const QString place = IsSpecWindow(windowName) ? QStringLiteral("Spec") : QStringLiteral("Sect");
    switch (index) {
    case 0:
        return QStringLiteral("LimitForNaim") + place;
    case 1:
        if (gsVariantSpec == QStringLiteral("0"))
            return QStringLiteral("LimitForPrim") + place + QStringLiteral("A");
        if (gsVariantSpec == QStringLiteral("1"))
            return QStringLiteral("LimitForPrim") + place + QStringLiteral("B");
        return QString();
    case 2:
        return QStringLiteral("LimitForNote") + place;
    default:
        return QString();
    }
}

} // namespace

void MarkerPlaceBySetting(IMarkerControl& marker, const IMarkerControl& box, const QString& key,
                          IMarkerControl* letterBox)
{
    const double half = box.Width() / 2;
    bool ok = false;
    double offset = registry::GetSetting(gsAppEXEName, gsSettingsSection, key, QString::number(half)).toDouble(&ok);
    if (!ok)
        offset = half;
    marker.Move(box.Left() + offset, box.Top(), marker.Width(), box.Height());
    if (letterBox)
        letterBox->Text(VariantLetter());
}

void MarkerCenterBelow(const IMarkerControl& marker, IMarkerControl& sign)
{
    sign.Move(marker.Left() + marker.Width() / 2 - sign.Width() / 2,
              marker.Top() + marker.Height() - sign.Height() - 30, sign.Width(), sign.Height());
}

void NoteColumnLayout(IMarkerControl& marker, IMarkerControl& noteBox, IMarkerControl& sign,
                      IMarkerControl& letterBox, const QString& windowName)
{
    const bool formA = gsVariantSpec == QStringLiteral("0");
    const QString column = formA ? QStringLiteral("SP_PRMA") : QStringLiteral("SP_PRMB");
    const QString key = QStringLiteral("LimitForPrim") + (IsSpecWindow(windowName) ? "Spec" : "Sect")
                        + (formA ? "A" : "B");
    const QString text = goQuorvanet->StringWithBreak2(TextToOneLine(noteBox.Text()), column);
    MarkerPlaceBySetting(marker, noteBox, key);
    noteBox.Text(text);
    letterBox.Text(formA ? QStringLiteral("А") : QStringLiteral("Б"));
    MarkerCenterBelow(marker, sign);
}

bool LimitSettingKey(int index, const IMarkerControl& marker, const IMarkerControl& nameBox,
                     const IMarkerControl& noteBox, const QString& windowName, const IMarkerControl* notesBox)
{
    const IMarkerControl* box = index == 0 ? &nameBox : index == 1 ? &noteBox : index == 2 ? notesBox : nullptr;
    const QString key = LimitKey(index, windowName);
    if (!box || key.isEmpty())
        return true;
    return registry::SaveSetting(gsAppEXEName, gsSettingsSection, key, QString::number(marker.Left() - box->Left()));
}

void MarkerDragDispatch(int index, IMarkerControl& marker, IMarkerControl& sign, const IMarkerControl& nameBox,
                        const IMarkerControl& noteBox, double mouseX, const IMarkerControl* notesBox)
{
    switch (index) {
    case 0:
        MarkerMoveWithin(marker, nameBox, mouseX);
        break;
    case 1:
        MarkerMoveWithin(marker, noteBox, mouseX);
        MarkerCenterBelow(marker, sign);
        break;
    case 2:
        if (notesBox)
            MarkerMoveWithin(marker, *notesBox, mouseX);
        break;
    default:
        break;
    }
}

void MarkerMoveWithin(IMarkerControl& marker, const IMarkerControl& box, double mouseX)
{
    const double left =
        std::clamp(marker.Left() + mouseX, box.Left(), std::max(box.Left(), box.Left() + box.Width() - marker.Width()));
    marker.Move(left, marker.Top(), marker.Width(), marker.Height());
}
