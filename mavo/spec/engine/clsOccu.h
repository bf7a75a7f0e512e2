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

    QStringList FinishedPaths() const { return mFinishedPaths; }
    void FinishedPaths(const QStringList& paths) { mFinishedPaths = paths; }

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
