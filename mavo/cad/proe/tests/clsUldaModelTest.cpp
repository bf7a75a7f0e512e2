// The model behind the current drawing, its first view's scale and the
// size of its first sheet.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

class UldaDrawingModel : public UldaTest {
protected:
    void OpenWith(const std::function<void(proe::ModelData&)>& change)
    {
        proe::ModelData data = KorpusDrawing();
        change(data);
        host.WriteModelFile(QStringLiteral("korpus.drw.4"), data);
        OpenDrawing();
    }
};

TEST_F(UldaDrawingModel, TheFirstViewsModelAndScale)
{
    OpenWith([](proe::ModelData& data) { data.views[0].scale = 0.5; });
    ASSERT_TRUE(ulda.IsDrawDoc());
    const std::optional<proe::Model> model = ulda.ComponentFromDraw();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->FileName().Value(), "korpus.prt");
    EXPECT_EQ(ulda.GetFirstDrawViewScale(), "1 : 2");
    EXPECT_FALSE(ulda.TT_IsFirstSheetSizeA4()) << "an A3";

    float xc = 0, yc = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Access::ViewOutlineCentre(*Access::FirstDrawView(ulda), xc, yc, x1, y1, x2, y2);
    EXPECT_EQ((std::array{xc, yc, x1, y1, x2, y2}), (std::array<float, 6>{140, 190, 60, 120, 220, 260}));
}

TEST_F(UldaDrawingModel, WithoutViewsTheSheetScaleAndNoModel)
{
    OpenWith([](proe::ModelData& data) {
        data.views.clear();
        data.dimensions.clear();
        data.sheets[0].scale = 2;
        data.sheets[0].paper = proe::kPaperA4;
        data.sheets[0].orientation = proe::kPortrait;
    });
    ASSERT_TRUE(ulda.IsDrawDoc());
    EXPECT_FALSE(ulda.ComponentFromDraw());
    EXPECT_EQ(ulda.GetFirstDrawViewScale(), "2 : 1");
    EXPECT_TRUE(ulda.TT_IsFirstSheetSizeA4());
}

TEST_F(UldaDrawingModel, AnEmptyFirstViewHasNoModelAndAPartNoScale)
{
    OpenWith([](proe::ModelData& data) { data.views[0].model.clear(); });
    ASSERT_TRUE(ulda.IsDrawDoc());
    EXPECT_FALSE(ulda.ComponentFromDraw());
    Open(QStringLiteral("korpus.prt"));
    EXPECT_EQ(ulda.GetFirstDrawViewScale(), "");
    EXPECT_FALSE(ulda.TT_IsFirstSheetSizeA4());
}

} // namespace
