#include "mavo/drawing/modTTPlacement.h"

#include "mavo/common/modGlobals.h"
#include "mavo/drawing/modTTPoint.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Numbers.h"
#include "platform/registry/Settings.h"

namespace {

const QString kSection = QStringLiteral("Settings");

} // namespace

TTNumberCheck TTNumberCheckOf(const QString& text, bool hasSpin, int spinMin, int spinMax)
{
    if (text.isEmpty())
        return {TTNumberCheck::WriteZero, QStringLiteral("0")};
    if (text.size() >= 4)
        return {TTNumberCheck::Cut, text.left(3)};
    if (!basic::IsNumeric(text))
        return {TTNumberCheck::Invalid, {}};
    const double number = basic::CDbl(text);
    if (!hasSpin)
        return {TTNumberCheck::Valid, {}, 0};
    // At most three characters: the number fits a spin bar's value.
    const int value = basic::CInt(number);
    if (value < spinMin || value > spinMax)
        return {TTNumberCheck::Invalid, {}};
    return {TTNumberCheck::Valid, {}, value};
}

bool TTBlock1Shown(const QString& rowsText)
{
    return rowsText != QLatin1String("0");
}

bool TTBlock2Shown(const QString& rowsText, int total)
{
    return rowsText != QString::number(total);
}

double TTFirstInsertXOffset(double dXoffset1, bool bFirstInsert, bool bFirstXOffsetA4Only, double dFirstXOffset1,
                            const std::function<bool()>& isA4)
{
    if (!bFirstInsert)
        return dXoffset1;
    const bool sheetFits = !bFirstXOffsetA4Only || isA4();
    return sheetFits && dXoffset1 == 0 ? dFirstXOffset1 : dXoffset1;
}

QStringList TTExchangeArray(const QStringList& listTexts)
{
    QStringList texts;
    for (const QString& text : listTexts)
        texts << TTExchangeForm(text);
    if (texts.isEmpty())
        texts << QString();
    return texts;
}

QString TTSettingGet(const QString& key, const QString& defaultValue)
{
    return registry::GetSetting(gsAppEXEName, kSection, key, defaultValue);
}

void TTSettingSave(const QString& key, const QString& value)
{
    // A setting that cannot be stored keeps working for this run.
    static_cast<void>(registry::SaveSetting(gsAppEXEName, kSection, key, value));
}

TTPlacementSettings TTPlacementSettingsRead()
{
    TTPlacementSettings s;
    const QString offset = TTSettingGet(QStringLiteral("TTFirstXOffset1"), QStringLiteral("0"));
    s.dFirstXOffset1 = basic::IsNumeric(offset) ? std::max(0.0, basic::CDbl(offset)) : 0;
    s.bFirstXOffsetA4Only = TTSettingGet(QStringLiteral("TTFirstXOffset1ForA4Only"), QStringLiteral("0"))
        != QLatin1String("0");
    s.sSheetView = TTSettingGet(QStringLiteral("CATSheetViewTT"), QStringLiteral("Main View"))
            == QLatin1String("Background View")
        ? QStringLiteral("Background View")
        : QStringLiteral("Main View");
    s.sObjectTT = TTSettingGet(QStringLiteral("ObjectTT"), QStringLiteral("1")) == QLatin1String("0")
        ? QStringLiteral("0")
        : QStringLiteral("1");
    s.bModelTT = TTSettingGet(QStringLiteral("ModelTT"), QStringLiteral("0")) != QLatin1String("0");
    return s;
}
