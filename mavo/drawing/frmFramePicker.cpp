// The format picker of the frame tool: the preview sized by format and
// orientation, the outline of what a click would choose, the regions around
// the preview that make the format larger or turn it, and the title-block
// marker. Sizes are in points unless they say twips (20 twips to the point).
#include "mavo/drawing/frmFrame.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "platform/basic/Like.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>

namespace {

constexpr double kTwipsPerPoint = 20;

struct Size {
    float width, height; // points
};

// The preview's portrait size by format; landscape swaps the sides. A5 is
// wider than high in both orientations.
const QHash<QString, Size>& PortraitSizes()
{
    static const QHash<QString, Size> sizes = {
        {"A5", {70, 50}},     {"A4", {70, 100}},    {"A3", {100, 140}},   {"A2", {140, 200}},
        {"A1", {200, 280}},   {"A0", {280, 400}},   {"A0x2", {400, 560}}, {"A0x3", {400, 840}},
        {"A1x3", {280, 600}}, {"A1x4", {280, 800}}, {"A2x3", {200, 420}}, {"A2x4", {200, 560}},
        {"A2x5", {200, 700}}, {"A3x3", {140, 300}}, {"A3x4", {140, 400}}, {"A3x5", {140, 500}},
        {"A3x6", {140, 600}}, {"A3x7", {140, 700}}, {"A4x3", {100, 210}}, {"A4x4", {100, 280}},
        {"A4x5", {100, 350}}, {"A4x6", {100, 420}}, {"A4x7", {100, 490}}, {"A4x8", {100, 560}},
        {"A4x9", {100, 630}},
    };
    return sizes;
}

Size PreviewSize(const QString& sKey)
{
    const QString orient = sKey.right(1);
    const auto found = PortraitSizes().constFind(sKey.chopped(sKey.isEmpty() ? 0 : 1));
    if (found == PortraitSizes().constEnd() || (orient != QLatin1String("v") && orient != QLatin1String("h")))
        return {0, 0};
    if (orient == QLatin1String("v") || found.key() == QLatin1String("A5"))
        return *found;
    return {found->height, found->width};
}

// The window (twips) by the format drawn; none leaves the window as it is.
std::optional<std::pair<double, double>> WindowSize(const QString& sFormat)
{
    static const QStringList large = {"A0",   "A0x2", "A0x3", "A1x3", "A1x4", "A2x3", "A2x4", "A2x5", "A3x4",
                                      "A3x5", "A3x6", "A3x7", "A4x5", "A4x6", "A4x7", "A4x8", "A4x9"};
    if (large.contains(sFormat))
        return std::pair{12900.0, 15200.0};
    if (sFormat == QLatin1String("A1") || sFormat == QLatin1String("A3x3") || sFormat == QLatin1String("A4x4"))
        return std::pair{8700.0, 11000.0};
    if (sFormat == QLatin1String("A2") || sFormat == QLatin1String("A4x3"))
        return std::pair{6500.0, 8800.0};
    if (sFormat == QLatin1String("A3"))
        return std::pair{4500.0, 6800.0};
    return std::nullopt;
}

// The longer format of the same short side (table A); the longest of each
// family, A4 and A5 stay.
QString LongerFormat(const QString& f)
{
    static const QHash<QString, QString> longer = {
        {"A0", "A1x3"},   {"A1x3", "A1x4"}, {"A0x2", "A0x3"}, {"A1", "A2x3"},   {"A2x3", "A2x4"}, {"A2x4", "A2x5"},
        {"A2", "A3x3"},   {"A3x3", "A3x4"}, {"A3x4", "A3x5"}, {"A3x5", "A3x6"}, {"A3x6", "A3x7"}, {"A3", "A4x3"},
        {"A4x3", "A4x4"}, {"A4x4", "A4x5"}, {"A4x5", "A4x6"}, {"A4x6", "A4x7"}, {"A4x7", "A4x8"}, {"A4x8", "A4x9"},
    };
    return longer.value(f, f);
}

// The smaller format (table C), which undoes tables A and B in each family;
// none for a format the table does not hold.
std::optional<QString> SmallerFormat(const QString& f)
{
    static const QHash<QString, QString> smaller = {
        {"A0", "A1"},     {"A1", "A2"},     {"A2", "A3"},     {"A3", "A4"},     {"A4", "A5"},     {"A5", "A5"},
        {"A0x2", "A0"},   {"A0x3", "A0x2"}, {"A1x3", "A0"},   {"A1x4", "A1x3"}, {"A2x3", "A1"},   {"A2x4", "A2x3"},
        {"A2x5", "A2x4"}, {"A3x3", "A2"},   {"A3x4", "A3x3"}, {"A3x5", "A3x4"}, {"A3x6", "A3x5"}, {"A3x7", "A3x6"},
        {"A4x3", "A3"},   {"A4x4", "A4x3"}, {"A4x5", "A4x4"}, {"A4x6", "A4x5"}, {"A4x7", "A4x6"}, {"A4x8", "A4x7"},
        {"A4x9", "A4x8"},
    };
    const auto found = smaller.constFind(f);
    if (found == smaller.constEnd())
        return std::nullopt;
    return *found;
}

// The next larger format (table B); A0 grows into A0x2 and turns.
void LargerFormat(QString& f, QString& o)
{
    static const QHash<QString, QString> larger = {{"A4", "A3"}, {"A3", "A2"}, {"A2", "A1"}, {"A1", "A0"}};
    if (f == QLatin1String("A0")) {
        f = QStringLiteral("A0x2");
        o = o == QLatin1String("h") ? QStringLiteral("v") : QStringLiteral("h");
        return;
    }
    f = larger.value(f, f);
}

enum class Region { None, Left, Above, AboveLeft };

// Where a window point (points) lies around the preview; its width is not
// used, so right of or below it is no region.
Region RegionOf(const forms::Label& preview, double X, double Y)
{
    const double L = preview.Left() / kTwipsPerPoint;
    const double T = preview.Top() / kTwipsPerPoint;
    const double Hp = preview.Height() / kTwipsPerPoint;
    if (X < L && T < Y && Y < T + Hp)
        return Region::Left;
    if (X < L && Y < T)
        return Region::AboveLeft;
    if (X > L && Y < T)
        return Region::Above;
    return Region::None;
}

void RegionApply(Region region, QString& f, QString& o)
{
    const bool portrait = o == QLatin1String("v");
    const bool landscape = o == QLatin1String("h");
    switch (region) {
    case Region::Left:
        if (portrait)
            o = QStringLiteral("h");
        else if (landscape)
            f = LongerFormat(f);
        break;
    case Region::Above:
        if (portrait)
            f = f == QLatin1String("A5") ? QStringLiteral("A4") : LongerFormat(f);
        else if (landscape)
            o = QStringLiteral("v");
        break;
    case Region::AboveLeft:
        LargerFormat(f, o);
        break;
    case Region::None:
        break;
    }
}

// Whether a point of the preview (twips from its top-left corner) is on
// it; there is no lower bound, so a drag that began on the preview stays on
// it to the left and above.
bool OnPreview(const forms::Label& preview, double X, double Y)
{
    return X / kTwipsPerPoint < preview.Width() / kTwipsPerPoint
        && Y / kTwipsPerPoint < preview.Height() / kTwipsPerPoint;
}

} // namespace

float frmFrame::FrameWidth(const QString& sKey) { return PreviewSize(sKey).width; }

float frmFrame::FrameHeight(const QString& sKey) { return PreviewSize(sKey).height; }

QString frmFrame::Orientation(const QString& sFormat, const QString& sOrient)
{
    sFrameKey = sFormat + sOrient;
    if (sFrameKey == QLatin1String("A5h") || basic::Like(sFrameKey, QStringLiteral("*#v")))
        return QStringLiteral("Портрет  ") + sFormat;
    if (basic::Like(sFrameKey, QStringLiteral("*#h")))
        return QStringLiteral("Альбом  ") + sFormat;
    return QString();
}

void frmFrame::Result(forms::Label* lbl, const QString& sFormat, const QString& sOrient, const QString& sForm)
{
    const double Hw = Height() / kTwipsPerPoint;
    const double Ww = Width() / kTwipsPerPoint;
    sFrameKey = sFormat + sOrient;
    const double height = FrameHeight(sFrameKey);
    const double width = FrameWidth(sFrameKey);
    lbl->Move((Ww - width - 10) * kTwipsPerPoint, (Hw - height - 115) * kTwipsPerPoint, width * kTwipsPerPoint,
              height * kTwipsPerPoint);
    // A format without a template (A4 landscape, A5) says so where it is
    // picked and in the outline, and cannot be inserted.
    const bool available =
        TitleBlockNamesList().contains(QStringLiteral("ESKD_") + sFormat + sOrient + sForm);
    lbl->Caption(Orientation(sFormat, sOrient) + (available ? QString() : QStringLiteral("\nне доступна")));
    if (lbl->Name() == QLatin1String("lblOrient")) {
        cmdInsert->Enabled(available);
        cmdAdd->Enabled(available);
    }

    if (sForm == QLatin1String("1"))
        lblTitle->Height(20 * kTwipsPerPoint);
    else if (sForm == QLatin1String("2"))
        lblTitle->Height(10 * kTwipsPerPoint);
    lblTitle->Top((Hw - lblTitle->Height() / kTwipsPerPoint - 115) * kTwipsPerPoint);
    lblTitle->Caption(QStringLiteral("Лист ") + sForm);
    lblFormat->Caption(QStringLiteral("Формат ") + sFrameFormat);

    if (lbl->Name() != QLatin1String("lblOrient"))
        return;
    if (const auto size = WindowSize(sFormat)) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->geometry() : QRect();
        const double screenWidth = forms::PixelsToTwipsX(area.width());
        const double screenHeight = forms::PixelsToTwipsY(area.height());
        Move((screenWidth - size->first) / 2, (screenHeight - size->second) / 2, size->first, size->second);
    }
    // The new size anchors the preview, the outline and the marker again.
    Layout();
}

QString frmFrame::TitleBlockNameFromForm()
{
    sFrameFormat = lblFormat->Caption();
    const int blank = sFrameFormat.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        sFrameFormat = sFrameFormat.mid(blank + 1);
    if (basic::Like(lblOrient->Caption(), QStringLiteral("Портрет*")))
        sFrameOrient = QStringLiteral("v");
    else if (basic::Like(lblOrient->Caption(), QStringLiteral("Альбом*")))
        sFrameOrient = QStringLiteral("h");
    if (basic::Like(lblTitle->Caption(), QStringLiteral("*1*")))
        sFrameForm = QStringLiteral("1");
    else if (basic::Like(lblTitle->Caption(), QStringLiteral("*2*")))
        sFrameForm = QStringLiteral("2");
    sFrameName = QStringLiteral("ESKD_") + sFrameFormat + sFrameOrient + sFrameForm;
    return sFrameName;
}

void frmFrame::Form_MouseMove(double X, double Y)
{
    TitleBlockNameFromForm();
    sPreFormat = sFrameFormat;
    sPreOrient = sFrameOrient;
    sPreForm = sFrameForm;
    RegionApply(RegionOf(*lblOrient, X, Y), sPreFormat, sPreOrient);
    Result(lblPre, sPreFormat, sPreOrient, sPreForm);
}

void frmFrame::Form_MouseUp(double X, double Y)
{
    RegionApply(RegionOf(*lblOrient, X, Y), sFrameFormat, sFrameOrient);
    Result(lblOrient, sFrameFormat, sFrameOrient, sFrameForm);
}

void frmFrame::lblOrient_MouseMove(double X, double Y)
{
    lblPre->Alignment(forms::vbLeftJustify);
    if (!OnPreview(*lblOrient, X, Y)) {
        forms::DoEvents();
        return;
    }
    if (const auto smaller = SmallerFormat(sFrameFormat))
        sPreFormat = *smaller;
    lblPre->Alignment(forms::vbCenter);
    Result(lblPre, sPreFormat, sFrameOrient, sFrameForm);
}

void frmFrame::lblOrient_MouseUp(double X, double Y)
{
    lblPre->Alignment(forms::vbLeftJustify);
    if (OnPreview(*lblOrient, X, Y)) {
        if (const auto smaller = SmallerFormat(sFrameFormat))
            sFrameFormat = *smaller;
        lblPre->Alignment(forms::vbCenter);
    }
    Result(lblOrient, sFrameFormat, sFrameOrient, sFrameForm);
}

void frmFrame::lblTitle_Click()
{
    if (lblTitle->Height() == 20 * kTwipsPerPoint)
        sFrameForm = QStringLiteral("2");
    else if (lblTitle->Height() == 10 * kTwipsPerPoint)
        sFrameForm = QStringLiteral("1");
    Result(lblOrient, sFrameFormat, sFrameOrient, sFrameForm);
}
