#pragma once
// The rules by which every CAD adapter moves the attribute record into the
// named texts of a title block and back, text by text. A text is named by
// its attribute code ("OBOZ", "MATE" ...; "L1" to "L3" for the litera
// cells); lines are separated by CR-LF in the record. Which texts are
// written is governed by the update flags of the title-block field table
// (gtArrAttrToModel), which also receives the values met.
#include <QString>

#include <functional>

class IclsAttDoc;
class ITitleBlockEditor;

// The text to write into the title-block text sName of sheet nSheet (from
// 1) of a drawing of nSheets sheets, from the working record goAttDoc.
// bWrite tells whether to write it at all; bForce (right after a new frame
// was put on) writes every text the flags allow. For a material written as
// a fraction bFraction is set and the three lines come out in sProfile,
// sSize and sGrade.
QString AttribToTitleText(const QString& sName, bool& bWrite, bool bForce, int nSheets, int nSheet,
                          bool& bFraction, QString& sProfile, QString& sSize, QString& sGrade);

// Takes the text of the title-block text sName (upper-cased by the caller)
// into the record: the first-read values become what the drawing shows,
// while mass, scale and sheet numbers come from the model (sMass, sScal,
// nSheets) unless the drawing holds a hand-entered value. A designation is
// read only from an upright text, the approval-sheet text only when
// bApluAllowed.
void AttribFromTitleText(IclsAttDoc& oAD, const QString& sName, const QString& sText, const QString& sMass,
                         const QString& sScal, int nSheets, bool bUpright, bool bApluAllowed);

// Doubled apostrophes become one, then every apostrophe a double quote.
void QuotesNormalize(QString& sText);

// The editor's caption over a drawing: the program's name before the CAD
// window's caption, which gets the drawing's "- [name]" when it does not
// show it already.
QString TitleCaption(const QString& sAppCaption, const QString& sDocName);

// The title block editor opened from the specification window: its caption,
// and a record without a designation filled from the specification's
// heading (the designation and name of execution 0, else the database's
// record of the workbook).
void TitleFromSpecForm(ITitleBlockEditor& frmTitle, IclsAttDoc& oAD);

// A drawing without a title block: the record that the database keeps for
// its model, found by the model's display name, under the template name
// "ESKD".
void TitleFromModelRecord(IclsAttDoc& oAD, const QString& sDiplayName);

// Which material of the record the database is asked to pair with a model
// material: the record's own material or the part's.
enum class PartMateKey { RecordMaterial, PartMaterial };

// The drawing of a part: the part's material and its mass density (g/cm³)
// into the record. With the editor's material list shown, partMates fills
// the library materials and their densities, and the model material that
// the database pairs with the material named by key goes to the editor.
void TitlePartMates(ITitleBlockEditor& frmTitle, IclsAttDoc& oAD, const QString& sPartMate, double dDensity,
                    const std::function<void()>& partMates, PartMateKey key);
