#pragma once
// One line-giving item of an assembly's specification: a component
// occurrence, a virtual component, a leader note, a blank or a substitute.
// Values read from the model are kept beside the edited ones ("Old"/"New").
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class clsOccu {
public:
    clsOccu();

    qint32 OccuPosition = 0;
    qint32 OccuID = 0;
    QString Sect;
    QString Pozi;
    QString ObozProd;
    QString LineOld;
    QString LineNew;
    QString ObozOld;
    QString ObozNew;
    QString DescOld;
    QString DescNew;
    QString SnumOld;
    QString SnumNew;
    QString DirProjects;
    QString ProjName;
    QString FileName;
    QString FullFileName;
    QString Material;
    QString Mass;
    QString Density;
    QString Pieces;
    QString Area;
    QString Volume;
    qint32 ShIndex = 0;
    QString DrawPath;
    QString DrawOboz;
    QString DrawSize;
    QString DrawPrim;
    QString VarCode;
    QString VarNumb;
    QString VarLite;
    QString Qualifier;
    QString InstanceName;
    // The occurrence's own name in the model's browser as the walk read it
    // ("ЭМ " and the wire assembly's name included): what the write-back
    // finds the occurrence by. Empty: its line (LineOld) stands for it.
    QString OccuName;
    bool ThisLeaderNote = false;
    bool ThisVirtComp = false;
    bool ThisBulkItem = false;
    bool ThisFinished = false;
    QString ZagotPath;
    bool ThisZagot = false;
    qint32 ZagotID = 0;
    QString FinishedPath;
    qint16 ThisAdaptedAsse = 0;
    bool ThisDetachable = false;
    QString SubstitutePath;
    qint32 SubstituteID = 0;
    bool ThisSubstitute = false;
    QString DetachablePath;
    QString PoziAsPrev;
    QString ObozForWiring;
    qint32 SeeItemIndex = 0;
    bool ConstData = false;
    bool ModelIsUpdated = false;

    // The "Old" pairs: the adapters load a read value through the setter,
    // which sets the read copy and the current field together.
    QString PoziOld() const { return mPoziOld; }
    void PoziOld(const QString& v) { mPoziOld = v; Pozi = v; }
    QString PoziAsPrevOld() const { return mPoziAsPrevOld; }
    void PoziAsPrevOld(const QString& v) { mPoziAsPrevOld = v; PoziAsPrev = v; }
    QString ObozForWiringOld() const { return mObozForWiringOld; }
    void ObozForWiringOld(const QString& v) { mObozForWiringOld = v; ObozForWiring = v; }
    QString SubstitutePathOld() const { return mSubstitutePathOld; }
    void SubstitutePathOld(const QString& v) { mSubstitutePathOld = v; SubstitutePath = v; }
    qint16 ThisAdaptedAsseOld() const { return mThisAdaptedAsseOld; }
    void ThisAdaptedAsseOld(qint16 v) { mThisAdaptedAsseOld = v; ThisAdaptedAsse = v; }

    QStringList FinishedPaths() const { return mFinishedPaths; }
    void FinishedPaths(const QStringList& paths) { mFinishedPaths = paths; }

    bool ForWiring() const { return !ObozForWiring.isEmpty(); }
    // Whether the edited record differs from what was read in the parts the
    // adapters do not compare themselves (markers of the name line, flags).
    bool CompToUpdate() const;

    // A material without a quantity of its own is counted by its mass.
    QString Quantity() const { return mQuantity.isEmpty() ? Mass : mQuantity; }
    void Quantity(const QString& v) { mQuantity = v; }

    // Dimensions are stored normalised ("12.500 mm" as "12.5 мм").
    QString Lenght() const { return mLenght; }
    void Lenght(const QString& v) { mLenght = DimensionNormalize(v); }
    QString Width() const { return mWidth; }
    void Width(const QString& v) { mWidth = DimensionNormalize(v); }
    QString Height() const { return mHeight; }
    void Height(const QString& v) { mHeight = DimensionNormalize(v); }

    // Ten characters: the execution number, then the instance number after
    // the last ":" of the name line, right-aligned.
    QString QualifierForSort() const;

    static QString DimensionNormalize(const QString& text);

private:
    QString mPoziOld;
    QString mQuantity;
    QString mLenght;
    QString mWidth;
    QString mHeight;
    QStringList mFinishedPaths;
    qint16 mThisAdaptedAsseOld = 0;
    QString mSubstitutePathOld;
    QString mPoziAsPrevOld;
    QString mObozForWiringOld;
};

// The occurrences of the specification being built; element 0 stands for
// the specified assembly itself.
extern std::vector<std::unique_ptr<clsOccu>> goArrOccu;
