#pragma once
// The two specification grids with their caption pictures and code strips,
// laid out as the window's control table lays them out, set up by
// SpecGridsFormat in the program's drafting font, and filled through the
// real rebuild from the records of the engine's test set-up.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/GridFormA.h"
#include "mavo/specification/builder/GridFormB.h"
#include "mavo/specification/builder/GridSetup.h"
#include "mavo/specification/builder/ISpecRebuildView.h"
#include "mavo/specification/builder/frmSpecRebuild.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "mavo/specification/window/SpecWindowState.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Application.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

namespace grid_test {

// The box around every pixel of ink that a picture's printing left on its
// surface (empty, or filled with the back colour).
inline QRect InkOf(const forms::PictureBox& picture)
{
    const QImage image = picture.Picture().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb back = picture.palette().color(QPalette::Window).rgba();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && pixel != back)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// The program folder's ISOCPEUR, which the fit rule measures with.
inline QFont GridFont()
{
    static const bool loaded = QFontDatabase::addApplicationFont(QStringLiteral(MAVO_PROGRAM_DIR "/isocpeur.ttf")) >= 0;
    EXPECT_TRUE(loaded) << "the drafting font of the program folder";
    return forms::MakeFont(QStringLiteral("ISOCPEUR"), 9.75);
}

// The grids and pictures of the window, as its control table would make
// them (positions are set by SpecGridsFormat).
inline std::vector<forms::ControlSpec> GridControlTable()
{
    using forms::ControlKind;
    std::vector<forms::ControlSpec> table = {
        {ControlKind::FlexGrid, "fgSpec", 0, "", 60, 0, 7770, 5000, "", "", "", {}, 0},
        {ControlKind::FlexGrid, "fgSpec", 1, "", 60, 0, 12330, 5000, "", "", "", {}, 0},
    };
    const forms::FontSpec iso{"ISOCPEUR", 9.75};
    for (int c = 0; c <= 6; ++c)
        table.push_back({ControlKind::PictureBox, "picHeadA", c, "fgSpec(0)", 0, 0, 300, 300, "", "", "", iso,
                         forms::Borderless});
    for (int c = 0; c <= 8; ++c)
        table.push_back({ControlKind::PictureBox, "picHeadB", c, "fgSpec(1)", 0, 0, 300, 300, "", "", "", iso,
                         forms::Borderless | (c == 5 ? unsigned(forms::Hidden) : 0u)});
    for (int k = 0; k <= 9; ++k)
        table.push_back({ControlKind::PictureBox, "picCode", k, "fgSpec(1)", 0, 0, 300, 300, "", "", "", iso,
                         forms::Borderless});
    return table;
}

// The window's rebuild view: both fillings on the real grids.
class GridView : public ISpecRebuildView {
public:
    explicit GridView(const forms::BuiltControls& built)
        : fgA(*built.Get<forms::FlexGrid>("fgSpec", 0)), fgB(*built.Get<forms::FlexGrid>("fgSpec", 1)),
          picCode(built.Array<forms::PictureBox>("picCode"))
    {
    }
    void LockWindowUpdate(bool) override {}
    void FillGridA(const SpecArray& arrSpA) override { ::FillGridA(arrSpA, fgA, gsArrVar, bGridFill); }
    void FillGridB(const SpecArray& arrSpB) override
    {
        ::FillGridB(arrSpB, fgB, fgA, picCode, gsArrVar, bGridFill);
    }
    void FillingOccu(const QString&, int) override {}

    forms::FlexGrid& fgA;
    forms::FlexGrid& fgB;
    forms::ControlArray<forms::PictureBox> picCode;
    bool bGridFill = false;
};

class GridTest : public engine_test::EngineTest {
protected:
    GridTest() { forms::EnsureApplication(); }
    void SetUp() override
    {
        EngineTest::SetUp();
        st.arrDoku.ReDim(11, 0);
        st.arrKomt.ReDim(8, 0);
        st.arrNote = QStringList{QString()};
        gsVariantSpec = QStringLiteral("0");
        form = std::make_unique<forms::Form>(QStringLiteral("frmSpec"));
        form->Move(0, 0, 12500, 5600);
        built = forms::BuildControls(*form, table);
        view = std::make_unique<GridView>(built);
        const forms::BuiltControls& b = built;
        SpecGridsFormat({view->fgA, view->fgB, b.Array<forms::PictureBox>("picHeadA"),
                         b.Array<forms::PictureBox>("picHeadB"), view->picCode},
                        GridFont(), 0, 5000);
    }
    void TearDown() override
    {
        view.reset();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EngineTest::TearDown();
    }
    // The rebuild of the window: records in order, both arrays, both grids.
    void Rebuild()
    {
        boxes.Clear();
        bool bSort = true;
        FillingSpecAndOccu(st, *view, bSort, QString(), false, false);
        EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
    }
    forms::FlexGrid& A() { return view->fgA; }
    forms::FlexGrid& B() { return view->fgB; }
    forms::PictureBox& Picture(const char* name, int index) { return *built.Get<forms::PictureBox>(name, index); }
    // Executions 00, 01, … of one base designation, each with its code and
    // litera.
    static void NumberedExecutions(int count)
    {
        std::vector<engine_test::Execution> executions;
        for (int e = 0; e < count; ++e)
            executions.push_back({QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("АБВГ.301121.001"), QStringLiteral("К%1").arg(e), QStringLiteral("О")});
        SetExecutions(executions);
    }
    // The grid row whose column holds the text, -1 when none.
    static int RowOf(const forms::FlexGrid& fg, int col, const QString& text, int from = 0)
    {
        for (int r = from; r < fg.Rows(); ++r)
            if (fg.TextMatrix(r, col) == text)
                return r;
        return -1;
    }
    // The cursor cell's format at (r, c), read through the grid's members.
    static QString Look(forms::FlexGrid& fg, int r, int c)
    {
        fg.Row(r);
        fg.Col(c);
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(fg.CellAlignment())
            .arg(fg.CellFontBold() ? "b" : "-")
            .arg(fg.CellFontUnderline() ? "u" : "-")
            .arg(fg.CellFontSize())
            .arg(fg.CellForeColor(), 8, 16, QLatin1Char('0'));
    }

    registry::TempPlatformRoot root;
    const std::vector<forms::ControlSpec> table = GridControlTable();
    std::unique_ptr<forms::Form> form;
    forms::BuiltControls built;
    std::unique_ptr<GridView> view;
    SpecWindowState st;
    desktop::MsgBoxRecorder boxes;
};

} // namespace grid_test
