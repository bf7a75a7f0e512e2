#pragma once
// The placement controls of the technical-requirements editor as state: the
// rows box with its spin bar, the four offset boxes with theirs, the total
// of lines, and the exchange with the drawing (reading the requirements
// into the document's list, writing the list into the drawing). The window
// shows this state; every change runs the boxes' checks as typing does.
#include <QString>
#include <functional>
#include <vector>

class ITTDrawing;
class clsTTLibrary;
class clsTTPointList;
namespace forms { class Panel; }

struct TTNumberBox {
    QString text;
    bool red = false;
    bool visible = true;
    bool spinEnabled = true;
    int spinMax = 0;
    int spinValue = 0;
};

class clsTTPlacement {
public:
    enum BoxIndex { Rows = 0, TopUp, TopRight, LeftUp, LeftRight, BoxCount };

    clsTTPlacement();

    const TTNumberBox& Box(int index) const { return m_boxes.at(size_t(index)); }
    // A red box refuses Insert, shown or hidden.
    bool AnyRed() const;
    int Total() const { return m_total; }
    QString TotalCaption() const; // "из  " and the total
    bool bFirstInsert() const { return m_bFirstInsert; }
    const std::vector<int>& arrRefPoints() const { return m_arrRefPoints; }

    // A box's text typed or set: the check of the box, and for the rows box
    // which offset boxes show.
    void BoxText(int index, const QString& text);
    // A spin bar moved: its value, as a whole number, into its box.
    void SpinValue(int index, int value);

    // Recounts the lines of the list as the adapters join it (one per point
    // with text and one per line break inside it) and brings the rows
    // controls up to date; with
    // bKeepAllAbove a list that lay wholly above the title block stays so.
    void RowsCountUpdate(const clsTTPointList& list, bool bKeepAllAbove);

    // Reads the drawing's requirements into the list (library points get
    // their group and icon) and the boxes.
    void TT_FromDocToForm(ITTDrawing& drawing, clsTTPointList& list, const clsTTLibrary& library, bool bCheck,
                          forms::Panel* pnStatus);

    struct InsertSettings {
        bool bFirstXOffsetA4Only = false;
        double dFirstXOffset1 = 0; // mm
        QString sSheetView = QStringLiteral("Main View");
        bool bModelTT = false;
    };
    // Writes the list into the drawing. Nothing happens while a box is red or
    // when the active document is no drawing. Returns true when the adapter
    // wrote a text; the drawing has then been read back into the list.
    bool Insert(ITTDrawing& drawing, clsTTPointList& list, const clsTTLibrary& library,
                const InsertSettings& settings, forms::Panel* pnStatus);

    // Told after every change, so that the window can show it.
    std::function<void()> Changed;

private:
    void Check(int index);
    void SetSpinMax(int index, int max);
    void RowsShow();

    std::vector<TTNumberBox> m_boxes;
    int m_total = 0;
    bool m_bFirstInsert = true;
    std::vector<int> m_arrRefPoints{0};
};
