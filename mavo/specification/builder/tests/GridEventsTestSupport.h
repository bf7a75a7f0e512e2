#pragma once
// The part of the specification window that the grid and duplicate
// handlers work on: both grids, the tab strip, the heading and record
// boxes, the pictures, the duplicate viewer with its page controls and
// menu, and a window whose list and thumbnails record what they are asked.
#include "mavo/specification/builder/frmSpecDuplicate.h"
#include "mavo/specification/builder/frmSpecGridEvents.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "platform/forms/Application.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PdfViewer.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"

#include <QRegularExpression>
#include <QStringList>
#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace grid_events_test {

// The list, menus and pictures of the window, recorded. An item is found
// by the test's rule; a picture shows what it was asked to (its tool tip).
class RecordingGridWindow : public ISpecGridWindow {
public:
    void LockWindowUpdate(bool locked) override
    {
        calls << (locked ? QStringLiteral("lock") : QStringLiteral("unlock"));
        lockDepth += locked ? 1 : -1;
    }
    int ListItemByNaim(const QString& sPozi, const QString& sOboz, const QString& sNaim) override
    {
        calls << QStringLiteral("item %1|%2|%3").arg(sPozi, sOboz, sNaim);
        return sPozi.isEmpty() || !itemFor ? 0 : itemFor(sPozi, sOboz, sNaim);
    }
    int ItemRecord(int item) override { return records.count(item) ? records.at(item) : -1; }
    void ItemSelectAndClick(int item) override
    {
        calls << QStringLiteral("itemclick %1").arg(item);
        if (onItemClick)
            onItemClick(item);
    }
    void MenuKoliVisible(int item) override { calls << QStringLiteral("menukoli %1").arg(item); }
    void PopupOccu() override { calls << QStringLiteral("popup"); }
    void ViewThumbnail(const QString& ffn, forms::PictureBox& picture) override
    {
        calls << QStringLiteral("thumb %1 %2").arg(picture.Name(), ffn);
        picture.ToolTipText(ffn);
    }
    // The calls that begin with the prefix.
    QStringList Calls(const QString& prefix) const { return calls.filter(QRegularExpression("^" + prefix)); }

    QStringList calls;
    int lockDepth = 0;
    std::function<int(const QString&, const QString&, const QString&)> itemFor;
    std::map<int, int> records; // item -> index in goArrOccu
    std::function<void(int)> onItemClick;
};

template <class T>
T* Make(QWidget* container, const char* name, double left, double top, double width, double height, int index = -1)
{
    T* control = new T(container, QString::fromUtf8(name));
    control->Index(index);
    control->Move(left, top, width, height);
    return control;
}

// The controls as the window's table lays them out (twips).
class SpecGridTestWindow {
public:
    SpecGridTestWindow() : form((forms::EnsureApplication(), QStringLiteral("frmSpec")))
    {
        form.Move(0, 0, 15600, 9800);
        fgA = Make<forms::FlexGrid>(&form, "fgSpec", 6300, 3900, 2955, 5355, 0);
        fgB = Make<forms::FlexGrid>(&form, "fgSpec", 9360, 3900, 3735, 5355, 1);
        tsVars = Make<forms::TabStrip>(&form, "tsVars", 600, 3540, 4515, 375);
        chkDoub = Make<forms::CheckBox>(&form, "chkDoub", 15180, 240, 195, 195);
        chkHead = Make<forms::CheckBox>(&form, "chkHead", 1740, 1140, 1575, 195);
        txtHead0 = Make<forms::MultiLineTextBox>(&form, "txtHead", 180, 2220, 3075, 375, 0);
        txtHead1 = Make<forms::MultiLineTextBox>(&form, "txtHead", 180, 2640, 3075, 375, 1);
        txtNaim = Make<forms::MultiLineTextBox>(&form, "txtNaim", 120, 1920, 3195, 1155);
        picOccu = Make<forms::PictureBox>(&form, "picOccu", 6660, 480, 2115, 2055);
        picOccuDraw = Make<forms::PictureBox>(&form, "picOccuDraw", 8880, 480, 2115, 2055);
        picTopSbor = Make<forms::PictureBox>(&form, "picTopSbor", 11100, 480, 2115, 2055);
        lblOccuMate = Make<forms::Label>(&form, "lblOccuMate", 6660, 2340, 1395, 195);
        lblOccuMass = Make<forms::Label>(&form, "lblOccuMass", 8055, 2340, 720, 195);
        lblAsseMass = Make<forms::Label>(&form, "lblAsseMass", 11100, 2340, 2115, 195);
        txtFileName = Make<forms::MultiLineTextBox>(&form, "txtFileName", 6660, 2545, 2115, 735);
        txtOccuDraw = Make<forms::MultiLineTextBox>(&form, "txtOccuDraw", 8880, 2545, 2115, 705);
        txtTopSbor = Make<forms::MultiLineTextBox>(&form, "txtTopSbor", 11100, 2545, 2115, 735);
        picDoub = Make<forms::PictureBox>(&form, "picDoub", 13320, 480, 2115, 2055);
        XpdfViewer1 = Make<forms::PdfViewer>(picDoub, "XpdfViewer1", 0, -200, 2115, 2455);
        txtNumPg = Make<forms::TextBox>(picDoub, "txtNumPg", 60, 1780, 700, 255);
        cmdPage0 = Make<forms::CommandButton>(picDoub, "cmdPage", 1320, 1780, 375, 255, 0);
        cmdPage1 = Make<forms::CommandButton>(picDoub, "cmdPage", 1680, 1780, 375, 255, 1);
        txtDoub = Make<forms::MultiLineTextBox>(&form, "txtDoub", 13320, 2545, 2115, 735);
        mnuDoub = new forms::Menu(form, QStringLiteral("mnuDoub"), QStringLiteral("mnuDoub"));
        mnuDoubOpenDir = new forms::Menu(form, QStringLiteral("mnuDoubOpenDir"),
                                         QStringLiteral("Открыть содержащую объект папку"), mnuDoub);
        // The page controls as designed.
        txtNumPg->BackColor(0x808080);
        txtNumPg->ForeColor(0xFFFFFF);
        txtNumPg->Alignment(1);
        txtNumPg->Locked(true);
        cmdPage0->setText(QStringLiteral("<"));
        cmdPage1->setText(QStringLiteral(">"));
        for (const char* numb : {"00", "01", "02"})
            tsVars->AddTab(QString::fromUtf8(numb), QString::fromUtf8(numb));
        cmdPage.Add(cmdPage0);
        cmdPage.Add(cmdPage1);
        fgSpec.Add(fgA);
        fgSpec.Add(fgB);
        txtHead.Add(txtHead0);
        txtHead.Add(txtHead1);
    }

    DuplicateViewer Viewer()
    {
        return {form, *XpdfViewer1, *picDoub, *txtNumPg, cmdPage, *txtDoub, *mnuDoub, *mnuDoubOpenDir};
    }
    SpecGridWindow Window(const SpecWindowState& st)
    {
        return {st,
                {bGridClick, bItemClick, bGridFill, sHeadGroup, sHeadSize, ffnTopSbor, sTopSborMass, sDirPj},
                {fgSpec, *tsVars, *chkDoub, *chkHead, txtHead, *txtNaim, *picOccu, *picOccuDraw, *picTopSbor,
                 *lblOccuMate, *lblOccuMass, *lblAsseMass, *txtFileName, *txtOccuDraw, *txtTopSbor},
                Viewer(),
                window};
    }

    forms::Form form;
    forms::FlexGrid *fgA, *fgB;
    forms::TabStrip* tsVars;
    forms::CheckBox *chkDoub, *chkHead;
    forms::MultiLineTextBox *txtHead0, *txtHead1, *txtNaim;
    forms::PictureBox *picOccu, *picOccuDraw, *picTopSbor, *picDoub;
    forms::Label *lblOccuMate, *lblOccuMass, *lblAsseMass;
    forms::MultiLineTextBox *txtFileName, *txtOccuDraw, *txtTopSbor, *txtDoub;
    forms::PdfViewer* XpdfViewer1;
    forms::TextBox* txtNumPg;
    forms::CommandButton *cmdPage0, *cmdPage1;
    forms::Menu *mnuDoub, *mnuDoubOpenDir;
    forms::ControlArray<forms::CommandButton> cmdPage;
    forms::ControlArray<forms::FlexGrid> fgSpec;
    forms::ControlArray<forms::MultiLineTextBox> txtHead;

    bool bGridClick = false, bItemClick = false, bGridFill = false;
    QString sHeadGroup, sHeadSize, ffnTopSbor, sTopSborMass, sDirPj;
    RecordingGridWindow window;
};

} // namespace grid_events_test
