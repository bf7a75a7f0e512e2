#include "mavo/common/CLogFont.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Numbers.h"
#include "platform/desktop/Gdi.h"
#include "platform/fs/Ansi.h"

#include <QFont>

#include <algorithm>

namespace {

constexpr quint8 kAnsiCharset = 0;
constexpr quint8 kOemCharset = 255;
constexpr quint8 kOutDefaultPrecis = 0;
constexpr quint8 kOutTtOnlyPrecis = 7;
constexpr quint8 kProofQuality = 2;

} // namespace

StdFont StdFontOf(const QFont& font)
{
    StdFont std;
    std.Name = font.family();
    std.Size = font.pointSizeF();
    std.Bold = font.bold();
    std.Italic = font.italic();
    std.Underline = font.underline();
    std.Strikethrough = font.strikeOut();
    std.Weight = qint16(font.bold() ? 700 : 400);
    std.Charset = 204; // Cyrillic
    return std;
}

CLogFont::~CLogFont()
{
    HandleDelete();
}

void CLogFont::HandleDelete()
{
    if (m_handle != 0) {
        desktop::DeleteObject(m_handle);
        m_handle = 0;
    }
}

void CLogFont::LogFont(const std::optional<StdFont>& NewFont)
{
    HandleDelete();
    m_font = NewFont;
    if (m_font)
        m_handle = RotatedFontCreate();
}

void CLogFont::Rotation(float NewVal)
{
    if (NewVal == m_rotation)
        return;
    m_rotation = NewVal;
    HandleDelete();
    if (m_font)
        m_handle = RotatedFontCreate();
}

qint32 CLogFont::RotatedFontCreate() const
{
    const desktop::GdiHandle desktopWindow = desktop::GetDesktopWindow();
    const desktop::GdiHandle dc = desktop::GetDC(desktopWindow);
    const qint32 pixelsPerInch = desktop::GetDeviceCaps(dc, desktop::LOGPIXELSY);

    desktop::GdiHandle handle = 0;
    try {
        desktop::LogFont lf;
        // Points to pixels: the product in fixed point with four decimals,
        // then divided by 72 points per inch and rounded half to even.
        const double product = basic::Round(m_font->Size * pixelsPerInch, 4);
        lf.lfHeight = -basic::CLng(product / 72.0);
        lf.lfWidth = 0;
        // Tenths of a degree, from the single-precision angle.
        const float tenths = m_rotation * 10.0f;
        lf.lfEscapement = basic::CLng(tenths);
        lf.lfOrientation = lf.lfEscapement;
        lf.lfWeight = m_font->Weight;
        lf.lfItalic = m_font->Italic ? 1 : 0;
        lf.lfUnderline = m_font->Underline ? 1 : 0;
        lf.lfStrikeOut = m_font->Strikethrough ? 1 : 0;
        const QByteArray face = fs::ToAnsi(m_font->Name);
        std::copy_n(face.constData(), std::min<qsizetype>(face.size(), desktop::LF_FACESIZE), lf.lfFaceName.begin());
        // A turned text needs a TrueType font; the OEM set has none.
        const bool turned = basic::CLng(m_rotation) % 360 != 0;
        lf.lfCharSet = quint8(m_font->Charset);
        if (turned && lf.lfCharSet == kOemCharset)
            lf.lfCharSet = kAnsiCharset;
        lf.lfOutPrecision = turned ? kOutTtOnlyPrecis : kOutDefaultPrecis;
        lf.lfClipPrecision = 0;
        lf.lfQuality = kProofQuality;
        lf.lfPitchAndFamily = 0;
        handle = desktop::CreateFontIndirect(lf);
    } catch (const basic::BasicError&) {
        // An angle or a size beyond the whole numbers makes no font.
        handle = 0;
    }
    desktop::ReleaseDC(desktopWindow, dc);
    return handle;
}
