// The Word-document mode: without the Word document library the editor
// reads and writes nothing; with one (a stand-in of the test) it reads the
// record, tells a title page and hands the designation drawn upside down to
// Input.
#include "mavo/titleblock/tests/EditorOnDb.h"

#include "mavo/titleblock/IZefra.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"

#include <QImage>

namespace {

class WordLibrary : public IZefra {
public:
    bool IsZefraTemplate(QString& sTemplate) override
    {
        sTemplate = templateName;
        return known;
    }
    void AttribsFromWordDoc(IclsAttDoc& oAD, bool& gbWordLibFlag, bool& gbSpraField, bool&, bool&) override
    {
        oAD.aOboz(QStringLiteral("АБВГ.123456.001 ПЗ"));
        oAD.aDesi(QStringLiteral("Петров"));
        gbWordLibFlag = true;
        gbSpraField = true;
        ++reads;
    }
    void AttribsToWordDoc(IclsAttDoc& oAD, forms::PictureBox& picOboz180, bool gbApprovedLU,
                          const QString& gsApprovedLUText, const QString& sLogoPath) override
    {
        written = oAD.aOboz();
        picture = picOboz180.Picture().toImage();
        approved = gbApprovedLU;
        approvedText = gsApprovedLUText;
        logo = sLogoPath;
    }
    QString templateName = QStringLiteral("ESKD_ПЗ.dotx");
    bool known = true;
    int reads = 0;
    QString written;
    QImage picture;
    bool approved = false;
    QString approvedText;
    QString logo;
};

// Ink: an opaque dark pixel (the box has no back colour of its own).
bool Dark(QRgb pixel) { return qAlpha(pixel) > 128 && qGray(pixel) < 128; }

// The box around the dark pixels of a picture.
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class WordDocument : public EditorOnDb {
protected:
    void SetUp() override
    {
        EditorOnDb::SetUp();
        gbCatiaMode = false;
        gbWordMode = true;
    }
    void TearDown() override
    {
        goZefra.reset();
        gbWordMode = gbWordLibFlag = gbSpraField = false;
        gsApprovedLUText.clear();
        EditorOnDb::TearDown();
    }
    frmTitle1& Shown()
    {
        frmTitle1& editor = frmTitle1::Default();
        editor.Show();
        return editor;
    }
};

TEST_F(WordDocument, WithoutTheLibraryNothingIsReadOrWritten)
{
    goAttDoc->aOboz("АБВГ.123456.009");
    frmTitle1& editor = Shown();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Field("txtOboz")->Text(), "АБВГ.123456.009") << "the record stays as it was";
    EXPECT_FALSE(editor.MenuItem("mnuDocu")->Visible());
    EXPECT_TRUE(editor.MenuItem("mnuSettFrame")->Visible());
    editor.Field("txtOboz")->Text("АБВГ.123456.010");
    editor.cmdInput_Click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), "");
}

TEST_F(WordDocument, ADocumentOfAnotherTemplateClosesTheEditor)
{
    auto word = std::make_shared<WordLibrary>();
    word->known = false;
    goZefra = word;
    Shown();
    FlushDeletes();
    EXPECT_EQ(frmTitle1::Existing(), nullptr);
    EXPECT_EQ(word->reads, 0);
}

TEST_F(WordDocument, TheLibraryReadsTheRecordAndATitlePageIsTold)
{
    const struct {
        const char* templ;
        bool titlePage;
    } cases[] = {{"ESKD_ПЗ.dotx", false}, {"ESKD_Tit.dotx", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templ);
        auto word = std::make_shared<WordLibrary>();
        word->templateName = QString::fromUtf8(c.templ);
        goZefra = word;
        frmTitle1& editor = Shown();
        EXPECT_EQ(word->reads, 1);
        EXPECT_EQ(editor.Field("txtOboz")->Text(), "АБВГ.123456.001 ПЗ");
        EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
        EXPECT_EQ(editor.sbTitle1->Panels(2)->Text(), "ESKD_A4v1");
        EXPECT_EQ(editor.sbTitle1->Panels(1)->Text(), word->templateName) << "the template names the sheet";
        EXPECT_EQ(goAttDoc->TitYes(), c.titlePage ? "Да" : "");
        EXPECT_FALSE(editor.Control<forms::ControlBase>("chkTitPage")->Visible());
        EXPECT_EQ(editor.Control<forms::ControlBase>("cmdTitPage")->Visible(), c.titlePage);
        EXPECT_EQ(editor.Control<forms::ControlBase>("chkLU")->Visible(), !c.titlePage);
        EXPECT_TRUE(editor.Field("txtSpra")->Visible()) << "the library said the template has it";
        editor.Unload();
        FlushDeletes();
    }
}

TEST_F(WordDocument, InputHandsTheDesignationUpsideDownAndTheApproval)
{
    auto word = std::make_shared<WordLibrary>();
    goZefra = word;
    gbLogoAdd = false;
    frmTitle1& editor = Shown();
    auto* chkLU = editor.Control<forms::CheckBox>("chkLU");
    chkLU->Enabled(true);
    chkLU->Value(1);
    editor.Field("txtOboz")->Text("АБВГ.123456.002 ПЗ");
    editor.cmdInput_Click();
    EXPECT_EQ(word->written, "АБВГ.123456.002 ПЗ");
    EXPECT_TRUE(word->approved);
    EXPECT_EQ(gsApprovedLUText, "Утвержден\r\n" + editor.Field("txtObozLU")->Text());
    EXPECT_EQ(word->approvedText, gsApprovedLUText);
    EXPECT_FALSE(editor.Field("txtObozLU")->Text().isEmpty());
    EXPECT_EQ(word->logo, "");
    EXPECT_FALSE(InkBox(word->picture).isNull()) << "the designation is drawn";

    chkLU->Value(0);
    editor.cmdInput_Click();
    EXPECT_EQ(word->approvedText, "");
}

TEST_F(WordDocument, TheDesignationIsDrawnCentredUpsideDownInTheLargestSizeThatFits)
{
    frmTitle1& editor = Shown();
    auto* pic = editor.Control<forms::PictureBox>("picOboz180");
    EXPECT_DOUBLE_EQ(pic->Width(), 4500);
    EXPECT_DOUBLE_EQ(pic->Height(), 900);
    const struct {
        const char* text;
        double size;
    } cases[] = {
        {"АБ", 22},
        {"АБВГ.123456.001 ПЗ", -1}, // some size between
        {"АБВГ.123456.001-01 ПЗ АБВГ.123456.001-01 ПЗ АБВГ.123456.001-01 ПЗ АБВГ.123456.001-01 ПЗ", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        editor.ObozRotatedPicture(QString::fromUtf8(c.text));
        if (c.size > 0) {
            EXPECT_DOUBLE_EQ(pic->FontSize(), c.size);
        } else {
            EXPECT_LE(pic->FontSize(), 22);
            EXPECT_GE(pic->FontSize(), 8);
            EXPECT_LE(pic->TextWidth(QString::fromUtf8(c.text)), pic->Width()) << "it fits";
        }
        const QImage image = pic->Picture().toImage();
        const QRect ink = InkBox(image);
        ASSERT_FALSE(ink.isNull());
        if (c.size != 6) {
            EXPECT_NEAR(ink.center().x(), image.width() / 2.0, image.width() * 0.08) << "centred";
            EXPECT_NEAR(ink.center().y(), image.height() / 2.0, image.height() * 0.2);
        }
    }
    // Upside down: "Т" has its bar at the bottom once turned.
    editor.ObozRotatedPicture(QStringLiteral("ТТТТ"));
    const QImage image = pic->Picture().toImage();
    const QRect ink = InkBox(image);
    int top = 0, bottom = 0;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        top += Dark(image.pixel(x, ink.top() + 1));
        bottom += Dark(image.pixel(x, ink.bottom() - 1));
    }
    EXPECT_GT(bottom, 2 * top);
    if (const char* dir = getenv("MAVO_SCREENSHOTS"))
        image.save(QString::fromLocal8Bit(dir) + "/picOboz180.png");
}

TEST_F(WordDocument, TheDesignationFieldRedrawsThePicture)
{
    frmTitle1& editor = Shown();
    auto* pic = editor.Control<forms::PictureBox>("picOboz180");
    editor.Field("txtOboz")->Text("АБ");
    EXPECT_DOUBLE_EQ(pic->FontSize(), 22);
    gbWordMode = false;
    editor.Field("txtOboz")->Text("АБВГ.123456.001-01 ПЗ АБВГ.123456.001-01 ПЗ АБВГ.123456.001-01 ПЗ АБВГ.123456.001-01");
    EXPECT_DOUBLE_EQ(pic->FontSize(), 22) << "only the Word-document mode draws it";
    gbWordMode = true;
}

TEST_F(WordDocument, ATemplateOfTheConstructionSystemTakesItsVariantOfTheLayout)
{
    const struct {
        const char* templ;
        bool known;
        bool variant;
    } cases[] = {{"SPDS_ПЗ.dotx", true, true}, {"ESKD_ПЗ.dotx", true, false}, {"SPDS_ПЗ.dotx", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + (c.known ? "" : " unknown"));
        auto word = std::make_shared<WordLibrary>();
        word->templateName = QString::fromUtf8(c.templ);
        word->known = c.known;
        goZefra = word;
        frmTitle1 editor; // loaded, not shown: an unknown template would close a shown one
        editor.Load();
        const auto at = [&](const char* name) {
            const auto* control = editor.Control<forms::ControlBase>(name);
            return QPointF(control->Left(), control->Top());
        };
        EXPECT_EQ(editor.Control<forms::Label>("lblLite")->Caption(), c.variant ? "Стадия" : "Лит.");
        EXPECT_EQ(editor.Control<forms::Label>("lblNdoc")->Caption(), c.variant ? "№ док." : "№ докум.");
        if (!c.variant) {
            EXPECT_DOUBLE_EQ(editor.Control<forms::ControlBase>("lblAdju")->Top(), 5600) << "below the frame";
            continue;
        }
        const char* const upper[] = {"lblIzme2", "lblIzmk2", "lblIzml2", "lblNdoc2"};
        const char* const editable[] = {"txtIzme", "txtIzmk", "txtIzml", "txtNdoc"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(at(upper[i]).x(), 120 + 600 * i) << upper[i];
            EXPECT_DOUBLE_EQ(at(editable[i]).x(), 120 + 600 * i) << editable[i];
            EXPECT_DOUBLE_EQ(editor.Control<forms::ControlBase>(editable[i])->Width(), 600) << editable[i];
        }
        EXPECT_DOUBLE_EQ(at("txtIzmk").y(), at("txtIzme").y());
        EXPECT_DOUBLE_EQ(at("txtIzmd").x(), 2520) << "the date column keeps its place";
        EXPECT_DOUBLE_EQ(at("txtDesi").x(), 1320);
        EXPECT_DOUBLE_EQ(editor.Control<forms::ControlBase>("lblJob1")->Width(), 1200);
        EXPECT_EQ(at("lblAdju"), QPointF(4455, 4020));
        EXPECT_EQ(at("txtJob7"), QPointF(4455, 4335));
        EXPECT_EQ(at("txtFam8"), QPointF(5655, 4650));
        EXPECT_EQ(at("txtDat9"), QPointF(6855, 4965));
        for (const char* hidden : {"txtProj", "txtPerv", "txtSpra", "txtIndu", "txtIndd"})
            EXPECT_FALSE(editor.Control<forms::ControlBase>(hidden)->Visible()) << hidden;
        EXPECT_EQ(editor.Field("txtIzmk")->ToolTipText(), "Количество изменяемых участков");

        // A second load stands every control where the first put it.
        const QPointF adju = at("lblAdju"), izml = at("txtIzml"), desi = at("txtDesi");
        editor.mnuFileLoad_Click();
        EXPECT_EQ(at("lblAdju"), adju);
        EXPECT_EQ(at("txtIzml"), izml);
        EXPECT_EQ(at("txtDesi"), desi);
    }
}
