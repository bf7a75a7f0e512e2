#pragma once
// The running state of one form-B build, shared by the record writers of
// the sections and the materials writer.
#include "mavo/specification/engine/SpecArray.h"

#include <QString>
#include <array>

class clsOccu;

struct FormBBuilder {
    explicit FormBBuilder(SpecArray& target) : arr(target) {}

    SpecArray& arr;
    int lastCol = 15;
    int nExec = 0;
    int row = 3;   // the last row written
    qint32 pos = 0;
    std::array<bool, 7> titled{}; // section titles written, by code 0 to 6

    // The record being written.
    int index = 0;
    int qtyCol = -1; // -1: its execution matches none, no quantity is written
    QString qtyText;
    QString seeText;
    bool asPrev = false;
    QString lookName;
    QString lookNumb;
    int firstRow = 0; // first row of the record written last

    // The record handled last.
    QString prevOboz;
    QString prevName;
    QString prevNote;
    QString prevGroupName;
    QString prevDocument;
    QString prevPos;
    QString prevZagot;
    bool prevIsZagot = false;
    QString zagotList; // the finished parts listed on the current blank row
    bool groupOpen = false;
    bool firstAfterTitle5 = false;
    QString wiringOboz;
    QString markedBase;
    QString adaptedPos;

    clsOccu& Rec() const;
    // Writes the section title when the record opens its section.
    void OpenSection(int code);
    // A new position for a record that differs from the one before.
    QString TakePozi(const QString& name, qint32 step, bool isNew);
    void WritePozi(const QString& number);
    // Starts a record on the row after its section's empty rows and numbers
    // it.
    void StartRecordRow(int code, const QString& name, bool isNew);
    // A material's measured quantity, formatted with its unit unless the
    // next record continues its run, and the unit in the note column.
    void WriteMaterialQuantity(const QString& name);
    // The name and its note over the rows they take, from row `at` on; `at`
    // ends on the last of them.
    void WriteNameLines(const QString& name, const QString& note, int& at);
    void WriteQuantity(const QString& text);
    QString& QuantityCell();

    // The note with a first line "См. поз. " when a wiring record refers to
    // this main-list record (filled in when that record is numbered).
    QString SeeMarked(const QString& note) const;
    void Remember(const QString& oboz, const QString& name, const QString& note, const QString& groupName,
                  const QString& document);

    void AssemblyOrDetail(int code);
    // A standard item (code 4) or a material (code 6): a record that differs
    // from the one before gets rows of its own, under a group heading when
    // its section is grouped; an equal one adds its quantity to the rows
    // above.
    void StandardItemOrMaterial(int code);
    void OtherItem();
    // The quantity of an equal standard item or material added to the one
    // written above.
    void AddPieces();
    void AddMaterialQuantity(const QString& name);
    // The row of a standard item, other item or material, under a group
    // heading when a group of one name and document starts.
    void GroupHeadAndRowB(const QString& oboz, const QString& name, const QString& groupName,
                          const QString& rowText, const QString& document, const QString& note, qint32 step,
                          int emptyRows, bool materials);
    void DetailWithoutDrawing(int lastNameRow);
    void DetailDimensions();
};
