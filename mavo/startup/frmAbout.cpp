#include "mavo/startup/frmAbout.h"

#include "mavo/startup/modGlobals.h"
#include "mavo/startup/modPrimary.h"
#include "platform/desktop/Programs.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Font.h"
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

} // namespace

frmAbout::frmAbout() : forms::Form(QStringLiteral("frmAbout"))
{
    Caption(QStringLiteral(" О программе"));
    BorderStyle(forms::vbFixedDialog);
    MinButton(false);
    MaxButton(false);
    ShowInTaskbar(false);
    StartUpPosition(forms::vbStartUpOwner);
    ClientSize(3915, 2100); // twips

    const QFont sansSerif = forms::MakeFont(QStringLiteral("MS Sans Serif"), 8.25);

    lblProgName = new forms::Label(this, QStringLiteral("lblProgName"));
    lblProgName->Move(75, 150, 3720, 255);
    lblProgName->Alignment(forms::vbCenter);
    lblProgName->SetFont(forms::MakeFont(QStringLiteral("MS Sans Serif"), 8.25, true));

    lblVer = new forms::Label(this, QStringLiteral("lblVer"));
    lblVer->Move(75, 525, 3720, 255);
    lblVer->Alignment(forms::vbCenter);
    lblVer->SetFont(sansSerif);

    lblCopyRight = new forms::Label(this, QStringLiteral("lblCopyRight"));
    lblCopyRight->Move(75, 900, 3765, 240);
    lblCopyRight->Alignment(forms::vbCenter);
    lblCopyRight->SetFont(sansSerif);

    lblW3 = new forms::Label(this, QStringLiteral("lblW3"));
    lblW3->Move(1350, 1200, 1215, 240);
    lblW3->Alignment(forms::vbCenter);
    lblW3->SetFont(forms::MakeFont(QStringLiteral("MS Sans Serif"), 8.25, false, true));
    lblW3->ForeColor(LinkGreen);
    lblW3->Caption(WebAddress);
    lblW3->ToolTipText(WebPage);
    // The address is wider than its design box in fonts wider than the
    // original's; it may not wrap.
    lblW3->setWordWrap(false);

    cmdExit = new forms::CommandButton(this, QStringLiteral("cmdExit"));
    cmdExit->Move(1425, 1575, 1095, 375);
    cmdExit->Caption(QStringLiteral("OK"));
    cmdExit->Default(true);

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
