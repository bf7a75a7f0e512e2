#pragma once
// The rules of the placement controls of the technical-requirements editor:
// the number boxes with their spin bars, which offset boxes show, the shift
// of the first insertion, the points as the CAD adapters take them, and the
// placement settings.
#include <QString>
#include <QStringList>
#include <functional>

// What a number box's check does with its text.
struct TTNumberCheck {
    enum Action {
        WriteZero, // empty: "0" is written into the box (its change checks again)
        Cut,       // four or more characters: the first three are written
        Valid,     // black; the spin bar, when there is one, takes value
        Invalid,   // red; the spin bar is disabled
    } action;
    QString text; // the text to write for WriteZero and Cut
    int value = 0;
};

// Checks a box's text; with a spin bar the value must also lie within
// spinMin..spinMax (the number rounded as the spin bar takes it).
TTNumberCheck TTNumberCheckOf(const QString& text, bool hasSpin, int spinMin = 0, int spinMax = 0);

// The offset boxes of block 1 show unless the rows box holds "0"; those of
// block 2 unless it holds the total.
bool TTBlock1Shown(const QString& rowsText);
bool TTBlock2Shown(const QString& rowsText, int total);

// The right shift of block 1, mm: at the first insertion into a drawing
// without requirements, a zero shift becomes the setting's, on every sheet
// or (with the A4 limit) only on A4 sheets. isA4 runs only when both the
// first insertion and the A4 limit hold.
double TTFirstInsertXOffset(double dXoffset1, bool bFirstInsert, bool bFirstXOffsetA4Only, double dFirstXOffset1,
                            const std::function<bool()>& isA4);

// The list's points in exchange form; an empty list as one empty text.
QStringList TTExchangeArray(const QStringList& listTexts);

// The placement settings as the window reads them.
struct TTPlacementSettings {
    double dFirstXOffset1 = 0;       // "TTFirstXOffset1": numeric and not negative, else 0
    bool bFirstXOffsetA4Only = false; // "TTFirstXOffset1ForA4Only": anything but "0" is on
    QString sSheetView;              // "CATSheetViewTT": "Background View", else "Main View"
    QString sObjectTT;               // "ObjectTT": "0", else "1"
    bool bModelTT = false;           // "ModelTT": anything but "0" is on
};
TTPlacementSettings TTPlacementSettingsRead();
// Stores one placement key under the program's settings.
void TTSettingSave(const QString& key, const QString& value);
QString TTSettingGet(const QString& key, const QString& defaultValue = QString());
