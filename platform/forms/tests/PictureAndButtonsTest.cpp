// Picture boxes and buttons as the grid headers and the section buttons use
// them: line breaks in printed text, a turned caption centred by the
// callers' formula, the back colour of the surface, the look of the border,
// the custom pointer, graphical option and check buttons, and an option
// button that code switches off.
#include "FormsTestSupport.h"
#include "PrintInFont.h"

#include "platform/desktop/Gdi.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

using namespace forms;

namespace {

class PictureAndButtons : public FormsTest {};

// The rectangle of the pixels in rows top to bottom (excluded) that differ
// from the colour at (0, 0).
QRect InkOfRows(const QPixmap& picture, int top, int bottom)
{
    const QImage image = picture.toImage();
    const QRgb ground = image.pixel(0, 0);
    QRect ink;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ground)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

QRect InkOnSurface(const QPixmap& picture) { return InkOfRows(picture, 0, picture.height()); }

} // namespace

// A picture is read from a regular file only: a pipe under a picture's name
// is refused at once and leaves the box empty.
TEST_F(PictureAndButtons, APictureIsLoadedFromAFileAndNeverFromAPipe)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("logo.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(png));
    const QString pipe = dir.filePath("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Form form("frmTitle1");
    auto* box = new PictureBox(&form, "imgLogo");
    ASSERT_TRUE(box->LoadPicture(png));
    EXPECT_TRUE(box->HasPicture());
    EXPECT_FALSE(box->LoadPicture(pipe));
    EXPECT_FALSE(box->HasPicture());
}

TEST_F(PictureAndButtons, ALineBreakStartsTheNextLineAtTheLeftEdgeOneLineLower)
{
    Form form("frmSpec");
    auto* box = new PictureBox(&form, "picHeadA");
    box->BorderStyle(0);
    box->Move(0, 0, 3000, 900); // 200 x 60 pixels
    box->BackColor(0xFFFFFF);
    box->ForeColor(0x000000);
    form.Show();
    for (const char* text : {"АБВ\r\nГДЕ", "АБВ\nГДЕ", "АБВ\rГДЕ"}) {
        box->Cls();
        box->CurrentX = 1500; // 100 pixels
        box->CurrentY = 0;
        box->Print(QString::fromUtf8(text));
        const double line = TextHeight(box->font(), "Ag");
        const int split = int(line / 15);
        const QRect first = InkOfRows(box->Picture(), 0, split);
        const QRect second = InkOfRows(box->Picture(), split, 60);
        ASSERT_FALSE(first.isEmpty() || second.isEmpty()) << text;
        EXPECT_GE(first.left(), 100) << text;
        EXPECT_LE(second.left(), 3) << "the next line starts at x = 0: " << text;
        EXPECT_EQ(box->CurrentY, line) << "one line lower: " << text;
        EXPECT_EQ(box->CurrentX, TextWidth(box->font(), QString::fromUtf8("ГДЕ"))) << text;
        EXPECT_EQ(InkOnSurface(box->Picture()).width(), first.right() + 1 - second.left()) << "no box for the break";
    }
    form.Unload();
}

TEST_F(PictureAndButtons, ACaptionTurnedNinetyDegreesIsCentredInItsBoxByTheCallersFormula)
{
    Form form("frmSpec");
    auto* box = new PictureBox(&form, "picHeadA");
    box->BorderStyle(0);
    box->Move(0, 0, 320, 690); // a grid header box: column 340 wide, row 700 high
    QFont font = MakeFont("DejaVu Sans", 8);
    font.setPixelSize(11);
    box->SetFont(font);
    box->BackColor(0xFFFFFF);
    form.Show();
    box->Cls();
    const QString caption = QString::fromUtf8("Формат");
    const double W = 330, H = 690;
    const double TW = box->TextWidth(caption), TH = box->TextHeight(caption);
    box->CurrentX = (W - TH) * 0.5;
    box->CurrentY = (TW + H) * 0.5;
    const double cellLeft = box->CurrentX / 15; // the turned text cell starts there
    desktop::LogFont turned;
    std::strncpy(turned.lfFaceName.data(), "DejaVu Sans", turned.lfFaceName.size() - 1);
    turned.lfHeight = -11;
    turned.lfEscapement = 900;
    PrintInFont(*box, turned, caption);

    const QRect ink = InkOnSurface(box->Picture());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.height(), ink.width()) << "the caption runs upwards";
    const double boxCentreY = 690 / 15.0 / 2;
    const double inkCentreY = ink.top() + ink.height() / 2.0;
    EXPECT_NEAR(inkCentreY, boxCentreY, 1.0) << "along the caption";
    const double cellCentreX = ((W - TH) * 0.5 + TH * 0.5) / 15;
    EXPECT_NEAR(cellCentreX, 330 / 15.0 / 2, 0.01);
    EXPECT_GE(ink.left(), int(cellLeft) - 1);
    EXPECT_LE(ink.right(), int((W + TH) * 0.5 / 15) + 1) << "inside the turned text cell";
    form.Unload();
}

TEST_F(PictureAndButtons, TheBackColourFillsTheSurfaceAtClsAndTheBorderFollowsTheAppearance)
{
    Form form("frmSpec");
    auto* box = new PictureBox(&form, "picCode");
    box->Move(0, 0, 600, 600);
    form.Show();
    box->BackColor(0xF8F6F0); // RGB 240, 246, 248
    box->Cls();
    ASSERT_TRUE(box->HasPicture());
    EXPECT_EQ(box->Picture().toImage().pixelColor(3, 3), QColor(240, 246, 248));
    EXPECT_EQ(box->CurrentX, 0);
    EXPECT_EQ(box->frameShape(), QFrame::StyledPanel) << "three-dimensional by default";
    box->Appearance(vbFlat);
    EXPECT_EQ(box->frameShape(), QFrame::Box);
    box->BorderStyle(0);
    EXPECT_EQ(box->frameShape(), QFrame::NoFrame);
    box->Appearance(vb3D);
    EXPECT_EQ(box->frameShape(), QFrame::NoFrame) << "no border stays none";

    QPixmap arrows(16, 16);
    arrows.fill(Qt::red);
    box->MousePointer(vbCustom);
    box->MouseIcon(arrows);
    EXPECT_EQ(box->cursor().shape(), Qt::BitmapCursor);
    box->MousePointer(vbSizeWE);
    EXPECT_EQ(box->cursor().shape(), Qt::SizeHorCursor);
    box->MousePointer(vbSizeNS);
    EXPECT_EQ(box->cursor().shape(), Qt::SizeVerCursor);
    form.Unload();
}

TEST_F(PictureAndButtons, CodeSwitchesOffTheChosenOptionButtonAndGraphicalButtonsShowTheirState)
{
    Form form("frmSpec");
    auto* sbor = new OptionButton(&form, "optSbor");
    auto* deta = new OptionButton(&form, "optDeta");
    auto* head = new CheckBox(&form, "chkNaimToPnum");
    QPixmap glyph(12, 12);
    glyph.fill(Qt::darkBlue);
    for (auto* button : std::initializer_list<QAbstractButton*>{sbor, deta, head})
        button->resize(25, 29);
    sbor->Move(0, 0, 375, 435);
    deta->Move(375, 0, 375, 435);
    head->Move(750, 0, 375, 435);
    sbor->Style(vbButtonGraphical);
    sbor->Picture(QIcon(glyph));
    deta->Style(vbButtonGraphical);
    deta->Picture(QIcon(glyph));
    head->Style(vbButtonGraphical);
    head->Picture(QIcon(glyph));
    int clicks = 0;
    sbor->Click = [&] { ++clicks; };
    form.Show();

    const QImage off = sbor->grab().toImage();
    sbor->Value(true);
    EXPECT_EQ(clicks, 1);
    const QImage on = sbor->grab().toImage();
    EXPECT_NE(on, off) << "sunken while on";
    EXPECT_EQ(deta->grab().toImage(), off) << "drawn as a push button, not a round mark";
    sbor->Value(false);
    EXPECT_FALSE(sbor->Value()) << "code clears the chosen button";
    EXPECT_FALSE(deta->Value());
    EXPECT_EQ(clicks, 1) << "switching off raises no Click";
    deta->Value(true);
    EXPECT_FALSE(sbor->Value()) << "the group stays exclusive";

    const QImage unchecked = head->grab().toImage();
    head->Value(vbChecked);
    EXPECT_NE(head->grab().toImage(), unchecked);
    head->Value(vbUnchecked);
    QTest::mouseClick(head, Qt::LeftButton, {}, QPoint(22, 26));
    EXPECT_EQ(head->Value(), vbChecked) << "the whole button takes the click";
    form.Unload();
}

TEST_F(PictureAndButtons, ControlsInABorderlessFrameShowTheirBackColour)
{
    Form form("frmTitle1");
    auto* frame = new Frame(&form, "fraTitle1");
    frame->Move(0, 0, 3000, 3000);
    frame->BorderStyle(0);
    auto* oboz = new TextBox(frame, "txtOboz");
    oboz->Move(0, 0, 1500, 315);
    oboz->BorderStyle(0);
    oboz->Alignment(vbCenter);
    auto* naim = new MultiLineTextBox(frame, "txtNaim");
    naim->Move(0, 600, 1500, 900);
    auto* label = new Label(frame, "lblScal2");
    label->Move(0, 1800, 1500, 300);
    form.Show();
    const QColor changed(0xC0, 0xFF, 0xC0);
    for (ControlBase* control : std::initializer_list<ControlBase*>{oboz, naim, label}) {
        control->BackColor(0xC0FFC0);
        QApplication::processEvents();
        EXPECT_EQ(control->Widget().grab().toImage().pixelColor(4, 4), changed) << control->Name().toStdString();
    }
    EXPECT_TRUE(frame->isFlat());
    EXPECT_TRUE(frame->styleSheet().isEmpty());
    form.Unload();
}
