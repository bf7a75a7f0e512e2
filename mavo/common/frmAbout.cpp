#include "mavo/common/frmAbout.h"

#include "mavo/common/FixedDialog.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/Programs.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"

#include <QCoreApplication>
#include <QStringList>

const QString frmAbout::MakerLine = QStringLiteral("© Разработчики Mavo");
const QString frmAbout::WebAddress = QStringLiteral("mavo.example");
const QString frmAbout::WebPage = QStringLiteral("https://mavo.example/");

namespace {

constexpr quint32 LinkGreen = 0x00008000; // &H00008000&

// The revision is the third part of the program's version ("1.1.197").
QString AppRevision()
{
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    return parts.size() >= 3 && !parts.at(2).isEmpty() ? parts.at(2) : QStringLiteral("0");
}

using enum forms::ControlKind;
constexpr forms::FontSpec SansSerif{"MS Sans Serif", 8.25};
constexpr forms::FontSpec SansSerifBold{"MS Sans Serif", 8.25, true};
constexpr forms::FontSpec SansSerifUnderlined{"MS Sans Serif", 8.25, false, true};

// The address is wider than its design box in fonts wider than the
// original's; it may not wrap.
constexpr forms::ControlSpec AboutControls[] = {
    {Label, "lblProgName", -1, "", 75, 150, 3720, 255, "", "", "", SansSerifBold, forms::AlignCenter},
    {Label, "lblVer", -1, "", 75, 525, 3720, 255, "", "", "", SansSerif, forms::AlignCenter},
    {Label, "lblCopyRight", -1, "", 75, 900, 3765, 240, "", "", "", SansSerif, forms::AlignCenter},
    {Label, "lblW3", -1, "", 1350, 1200, 1215, 240, "", "", "", SansSerifUnderlined, forms::AlignCenter | forms::NoWrap},
    {CommandButton, "cmdExit", -1, "", 1425, 1575, 1095, 375, "OK", "", "", {}, forms::DefaultButton},
};

} // namespace

std::span<const forms::ControlSpec> frmAbout::Controls() { return AboutControls; }

frmAbout::frmAbout() : forms::Form(QStringLiteral("frmAbout"))
{
    Caption(QStringLiteral(" О программе"));
    FixedDialog(*this);
    StartUpPosition(forms::vbStartUpOwner);
    ClientSize(3915, 2100); // twips

    const forms::BuiltControls built = forms::BuildControls(*this, Controls());
    lblProgName = built.Get<forms::Label>("lblProgName");
    lblVer = built.Get<forms::Label>("lblVer");
    lblCopyRight = built.Get<forms::Label>("lblCopyRight");
    lblW3 = built.Get<forms::Label>("lblW3");
    cmdExit = built.Get<forms::CommandButton>("cmdExit");

    lblW3->ForeColor(LinkGreen);
    lblW3->Caption(WebAddress);
    lblW3->ToolTipText(WebPage);

    lblW3->MouseMove = [this](int, int, double, double) { lblW3_MouseMove(); };
    lblW3->Click = [this] { lblW3_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
}

QString frmAbout::FileVersionText()
{
    return QStringLiteral("Версия файла ") + gsAppVer + QLatin1Char('.') + AppRevision();
}

void frmAbout::Form_Load()
{
    lblProgName->Caption(gsProductTitle);
    lblCopyRight->Caption(MakerLine);
    lblVer->Caption(FileVersionText());
}

void frmAbout::lblW3_MouseMove()
{
    lblW3->setCursor(Qt::PointingHandCursor);
}

void frmAbout::lblW3_Click()
{
    desktop::ShellOpen(WebPage);
}

void frmAbout::cmdExit_Click()
{
    gbDialogClosed = true;
    Unload();
}

// Closed by its title bar the box is a closed dialog all the same: the editor
// that opened it must not read the document over what the user typed.
void frmAbout::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)Cancel;
    (void)UnloadMode;
    gbDialogClosed = true;
}
